// Native against WebAssembly, in one run:
//  1. the container analysis of a 64 MiB buffer: the native Google Benchmark
//     (BM_AnalyzeContainer) and the same call in WebAssembly under Node
//     (the analysis bench module, built beside the engine's from the same
//     library), the bytes copied into the heap once. Rounds alternate
//     between the two so a busy machine slows both alike; the ratios of the
//     medians are printed, by wall time and by processor time (on a loaded
//     machine the second says more).
//  2. the engine module's scanFile of the same bytes as a .T01 file: the
//     analysis with detection, the song search and the JSON record, as the
//     page calls it.
//  3. a 1.44 MB disk of 64 files from bytes to tree through engine.mjs, as
//     the page does it: digest, heap copy and scan per file, sort, result
//     tree, roots and categories. Milliseconds per disk.
//
// Usage: node benchmarks/wasm/compare.mjs [--rounds N]
//   VEXMOOR_BENCH       the native benchmark (default build/bin/vexmoor_bench)
//   VEXMOOR_WASM        the module's folder (default build-wasm/wasm)
//   VEXMOOR_WASM_BENCH  the analysis bench module's folder (default: bench
//                       beside VEXMOOR_WASM)

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { mt19937_64 } from './mt19937_64.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const nativeBench = process.env.VEXMOOR_BENCH ?? path.join(root, 'build/bin/vexmoor_bench');
const wasmDir = process.env.VEXMOOR_WASM ?? path.join(root, 'build-wasm/wasm');
const benchDir = process.env.VEXMOOR_WASM_BENCH ?? path.join(wasmDir, '../bench');
const roundsArg = process.argv.indexOf('--rounds');
const rounds = roundsArg > 0 ? Number(process.argv[roundsArg + 1]) : 5;

const kFloppy = 1474560;
const kLarge = 64 * 1048576;

// The marker strings of the engine's container search, in its order.
const kMarkers = [
  'MThd', 'MTrk', 'SY80 ALL', 'SY80_SEQALL', 'SY1 SEQALL', 'SY1_SEQALL', 'SY1_SEQ', 'COM-KSEQ',
  'LM__KSEQ', 'LM__NSEQ', 'LM__SS', 'LM 8101', 'KSEQ', 'NSEQ', 'ESEQ', 'SONG',
  'SEQ', 'TMP', 'TEMPO', 'VOICE', 'VCED', 'VMEM', 'ACED', 'MULTI',
  'PERFORM', 'PCED', 'PMEM', 'SYSTEM', 'SETUP', 'DRUM', 'PATTERN',
];

// The bytes of benchmarks/containers_bench.cpp's container(size): random
// words (fixed seed), a marker every 8 KB, a Yamaha SysEx frame every 64 KB
// and one small Standard MIDI File near the start.
function container(size) {
  const bytes = new Uint8Array(size);
  const next = mt19937_64(0x5359373737);
  const word = [0, 0];
  const view = new DataView(bytes.buffer);
  for (let i = 0; i + 8 <= size; i += 8) {
    next(word);
    view.setUint32(i, word[1], true);
    view.setUint32(i + 4, word[0], true);
  }
  let marker = 0;
  for (let at = 4096; at + 64 < size; at += 8192) {
    const text = kMarkers[marker++ % kMarkers.length];
    for (let c = 0; c < text.length; ++c) bytes[at + c] = text.charCodeAt(c);
  }
  for (let at = 40000; at + 32 < size; at += 65536) {
    bytes[at] = 0xf0;
    bytes[at + 1] = 0x43;
    for (let i = at + 2; i < at + 31; ++i) bytes[i] &= 0x7f;
    bytes[at + 31] = 0xf7;
  }
  const smf = [0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, 4, 0, 0xff, 0x2f, 0];
  bytes.set(smf, 1000);
  return bytes;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// One native measurement: Google Benchmark's own timing of the 64 MiB case,
// wall and processor time per call.
function nativeRound() {
  const out = execFileSync(nativeBench, [
    `--benchmark_filter=^BM_AnalyzeContainer/${kLarge}$`,
    '--benchmark_format=json',
    '--benchmark_min_time=1',
  ], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const run = JSON.parse(out).benchmarks.find((b) => b.run_type !== 'aggregate');
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[run.time_unit];
  return { wall: run.real_time * scale, cpu: run.cpu_time * scale };
}

// One module measurement: `call` repeated for about a second; the median
// wall time per call and the process's processor time per call.
function wasmRound(call) {
  const times = [];
  const cpuBefore = process.cpuUsage();
  const started = performance.now();
  while (performance.now() - started < 1000 || times.length < 3) {
    const t0 = performance.now();
    call();
    times.push(performance.now() - t0);
  }
  const cpu = process.cpuUsage(cpuBefore);
  return { wall: median(times), cpu: (cpu.user + cpu.system) / 1000 / times.length };
}

// The 64 files of a 1.44 MB disk (23 040 bytes each): All Data containers
// with markers, Kxx songs, Standard MIDI Files and SysEx dumps.
function floppyFiles() {
  const disk = container(kFloppy);
  const size = kFloppy / 64;
  const kinds = ['T01', 'K01', 'MID', 'SYX'];
  const files = [];
  for (let i = 0; i < 64; ++i) {
    const kind = kinds[i % kinds.length];
    const bytes = disk.slice(i * size, (i + 1) * size);
    if (kind === 'MID') bytes.set([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60], 0);
    if (kind === 'SYX') bytes.set([0xf0, 0x43, 0x00, 0x7a], 0);
    const name = `FILE${String(i + 1).padStart(2, '0')}.${kind}`;
    files.push({ picked: { name, size, lastModified: 1779000000000 + i * 60000, relativePath: `DISK/${name}` }, bytes });
  }
  return files;
}

function loadDisk(engine, files) {
  const picked = files.map((f) => f.picked);
  engine.describeFolderSource(picked);
  const records = engine.filesToScan(picked, true).map((i) => {
    const sha = createHash('sha256').update(files[i].bytes).digest('hex');
    return engine.scanFile(files[i].picked, files[i].bytes, sha);
  });
  const sorted = engine.sortByPath(records);
  const results = engine.results(sorted);
  try {
    return { roots: results.roots().length, categories: results.categories().length };
  } finally {
    results.dispose();
  }
}

async function main() {
  const { loadEngine } = await import(pathToFileURL(path.join(wasmDir, 'engine.mjs')).href);
  const engine = await loadEngine({ wasmBinary: fs.readFileSync(path.join(wasmDir, 'vexmoor-engine.wasm')) });
  const { module } = engine;
  const { default: createAnalysisBench } = await import(
    pathToFileURL(path.join(benchDir, 'vexmoor-analysis-bench.mjs')).href
  );
  const bench = await createAnalysisBench({
    wasmBinary: fs.readFileSync(path.join(benchDir, 'vexmoor-analysis-bench.wasm')),
  });

  const large = container(kLarge);
  const sha = createHash('sha256').update(large).digest('hex');
  const benchAddress = bench._malloc(large.length);
  bench.HEAPU8.set(large, benchAddress);
  const analysis = () => bench._analyzeContainerBlocks(benchAddress, large.length);
  const address = module._malloc(large.length);
  module.HEAPU8.set(large, address);
  const picked = JSON.stringify({ name: 'BENCH.T01', size: large.length, lastModified: 0, relativePath: '' });
  const scan = () => {
    const reply = module.scanFile(picked, address, large.length, '');
    if (!reply.ok) throw new Error(reply.error);
  };
  // Once each before timing: a first call runs V8's baseline code and has
  // the optimised code made for the next.
  analysis();
  scan();

  console.log(`64 MiB container (sha256 ${sha.slice(0, 16)}…, ${analysis()} blocks), ${rounds} alternating rounds`);
  const nativeTimes = [];
  const analysisTimes = [];
  const scanTimes = [];
  for (let round = 0; round < rounds; ++round) {
    nativeTimes.push(nativeRound());
    analysisTimes.push(wasmRound(analysis));
    scanTimes.push(wasmRound(scan));
    const [n, a, f] = [nativeTimes, analysisTimes, scanTimes].map((t) => t.at(-1));
    console.log(
      `  round ${round + 1}: native ${n.wall.toFixed(1)} ms (cpu ${n.cpu.toFixed(1)}), ` +
        `wasm analysis ${a.wall.toFixed(1)} ms (cpu ${a.cpu.toFixed(1)}), wasm scanFile ${f.wall.toFixed(1)} ms`,
    );
  }
  bench._free(benchAddress);
  module._free(address);
  const wall = (times) => median(times.map((t) => t.wall));
  const cpu = (times) => median(times.map((t) => t.cpu));
  const rate = (ms) => (kLarge / 1048576 / (ms / 1000)).toFixed(0);
  const line = (label, times) =>
    console.log(`${label} ${wall(times).toFixed(1)} ms  (${rate(wall(times))} MiB/s; cpu ${cpu(times).toFixed(1)} ms)`);
  line('native analyzeContainer        ', nativeTimes);
  line('wasm analyzeContainer under Node', analysisTimes);
  line('wasm scanFile under Node       ', scanTimes);
  console.log(
    `wasm analysis / native speed ${(wall(nativeTimes) / wall(analysisTimes)).toFixed(2)} wall, ` +
      `${(cpu(nativeTimes) / cpu(analysisTimes)).toFixed(2)} cpu  (goal: at least 0.6)`,
  );
  console.log(
    `wasm scanFile / native analysis speed ${(wall(nativeTimes) / wall(scanTimes)).toFixed(2)} wall ` +
      '(adds detection, the song search and the JSON record)',
  );

  const files = floppyFiles();
  const shape = loadDisk(engine, files);
  const diskTimes = [];
  const started = performance.now();
  while (performance.now() - started < 3000 || diskTimes.length < 10) {
    const t0 = performance.now();
    loadDisk(engine, files);
    diskTimes.push(performance.now() - t0);
  }
  console.log(
    `1.44 MB disk of 64 files, bytes to tree (${shape.roots} roots, ${shape.categories} categories): ` +
      `${median(diskTimes).toFixed(2)} ms per disk (median of ${diskTimes.length})`,
  );
}

await main();
