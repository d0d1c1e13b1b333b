// Native against WebAssembly, in one run:
//  1. the container analysis of a 64 MiB buffer: the native Google Benchmark
//     (BM_AnalyzeContainer) and the module's scanFile of the same bytes as a
//     .T01 file under Node, the bytes copied into the heap once. Rounds
//     alternate between the two so a busy machine slows both alike; the
//     ratio of the medians is printed.
//  2. a 1.44 MB disk of 64 files from bytes to tree through engine.mjs, as
//     the page does it: digest, heap copy and scan per file, sort, result
//     tree, roots and categories. Milliseconds per disk.
//
// Usage: node benchmarks/wasm/compare.mjs [--rounds N]
//   VEXMOOR_BENCH  the native benchmark (default build/bin/vexmoor_bench)
//   VEXMOOR_WASM   the module's folder (default build-wasm/wasm)

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { mt19937_64 } from './mt19937_64.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const nativeBench = process.env.VEXMOOR_BENCH ?? path.join(root, 'build/bin/vexmoor_bench');
const wasmDir = process.env.VEXMOOR_WASM ?? path.join(root, 'build-wasm/wasm');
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

// One native measurement: Google Benchmark's own timing of the 64 MiB case.
function nativeRound() {
  const out = execFileSync(nativeBench, [
    `--benchmark_filter=^BM_AnalyzeContainer/${kLarge}$`,
    '--benchmark_format=json',
    '--benchmark_min_time=1',
  ], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const run = JSON.parse(out).benchmarks.find((b) => b.run_type !== 'aggregate');
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[run.time_unit];
  return run.real_time * scale;
}

// One module measurement: scanFile on bytes already in the heap, repeated
// for about a second; the best-of-round time per call.
function wasmRound(module, address, size) {
  const picked = JSON.stringify({ name: 'BENCH.T01', size, lastModified: 0, relativePath: '' });
  const times = [];
  const started = performance.now();
  while (performance.now() - started < 1000 || times.length < 3) {
    const t0 = performance.now();
    const reply = module.scanFile(picked, address, size, '');
    times.push(performance.now() - t0);
    if (!reply.ok) throw new Error(reply.error);
  }
  return median(times);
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

  const large = container(kLarge);
  const address = module._malloc(large.length);
  module.HEAPU8.set(large, address);
  const sha = createHash('sha256').update(large).digest('hex');
  const first = module.scanFile(JSON.stringify({ name: 'BENCH.T01', size: large.length, lastModified: 0, relativePath: '' }), address, large.length, '');
  if (!first.ok) throw new Error(first.error);

  console.log(`64 MiB container (sha256 ${sha.slice(0, 16)}…), ${rounds} alternating rounds`);
  const nativeTimes = [];
  const wasmTimes = [];
  for (let round = 0; round < rounds; ++round) {
    nativeTimes.push(nativeRound());
    wasmTimes.push(wasmRound(module, address, large.length));
    console.log(`  round ${round + 1}: native ${nativeTimes.at(-1).toFixed(1)} ms, wasm ${wasmTimes.at(-1).toFixed(1)} ms`);
  }
  module._free(address);
  const native = median(nativeTimes);
  const wasm = median(wasmTimes);
  const rate = (ms) => (kLarge / 1048576 / (ms / 1000)).toFixed(0);
  console.log(`native analyzeContainer   ${native.toFixed(1)} ms  (${rate(native)} MiB/s)`);
  console.log(`wasm scanFile under Node  ${wasm.toFixed(1)} ms  (${rate(wasm)} MiB/s)`);
  console.log(`wasm speed / native speed ${(native / wasm).toFixed(2)}  (goal: at least 0.6)`);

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
