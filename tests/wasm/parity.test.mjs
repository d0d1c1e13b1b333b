// The WebAssembly module under Node against the native command line: the
// same sources read the way a folder picker delivers them must give the
// same scan, tree and report JSON, byte for byte, and a package run driven
// from JavaScript must write the same files as `vexmoor-cli backup`.
//
//   VEXMOOR_CLI   the command line (default build/bin/vexmoor-cli)
//   VEXMOOR_WASM  the module's folder (default build-wasm/wasm)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { allDataContainer, convertibleKxx, markersAtEveryPhase, standardMidi, voiceBank } from '../support/sample_files.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const cli = path.resolve(process.env.VEXMOOR_CLI ?? path.join(root, 'build/bin/vexmoor-cli'));
const wasmDir = path.resolve(process.env.VEXMOOR_WASM ?? path.join(root, 'build-wasm/wasm'));
const fixtures = path.join(root, 'tests/fixtures');

const { loadEngine, comparePaths, EngineError } = await import(pathToFileURL(path.join(wasmDir, 'engine.mjs')).href);
const engine = await loadEngine({ wasmBinary: fs.readFileSync(path.join(wasmDir, 'vexmoor-engine.wasm')) });
const m = engine.module;

// ---------------------------------------------------------------------------
// Reading a source the way the page does.

const utf8 = new TextEncoder();

// Every regular file below the folder, as a folder picker delivers it:
// "FOLDER/sub/file", symbolic links and special files left out, in byte
// order of the relative path (the order the command line picks in).
function pickFolder(folder) {
  const name = path.basename(path.resolve(folder));
  const found = [];
  const walk = (dir, relative) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const location = path.join(dir, entry.name);
      const below = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(location, below);
      else if (entry.isFile()) found.push({ picked: pickedFile(location, `${name}/${below}`), location });
    }
  };
  walk(folder, '');
  return found.sort((a, b) => Buffer.compare(utf8.encode(a.picked.relativePath), utf8.encode(b.picked.relativePath)));
}

function pickedFile(location, relativePath) {
  const stat = fs.statSync(location, { bigint: true });
  return {
    name: path.basename(location),
    size: Number(stat.size),
    lastModified: Number(stat.mtimeNs / 1000000n),
    relativePath,
  };
}

function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

function replyJson(reply) {
  assert.equal(reply.error, '', 'the engine answered with an error');
  assert.ok(reply.ok);
  return reply.json;
}

// The mock disk's first file: 2026-05-17 00:30 local time.
const mockFirstFileTime = new Date(2026, 4, 17, 0, 30).getTime();

// A loaded source: its SourceRecord text, the ScannedFile texts in the
// window's order and the bytes behind each.
function load(args) {
  const [where, ...flags] = args;
  const recursive = !flags.includes('--no-recursive');
  if (where === '--mock') {
    const files = JSON.parse(m.mockDiskFiles(mockFirstFileTime));
    return {
      kind: 'mock',
      sourceJson: m.describeMockSource(),
      fileTexts: files.map((file) => JSON.stringify(file)),
      contents: files.map((file) => engine.mockEntryBytes(file)),
    };
  }
  if (!fs.statSync(where).isDirectory()) return loadImage(where);
  let found;
  let sourceJson;
  let kind;
  if (fs.statSync(where).isDirectory()) {
    kind = 'folder';
    found = pickFolder(where);
    sourceJson = replyJson(m.describeFolderSource(JSON.stringify(found.map((f) => f.picked))));
  } else {
    kind = 'image';
    found = [{ picked: pickedFile(where, ''), location: where }];
    sourceJson = replyJson(m.describeImageSource(JSON.stringify(found[0].picked)));
  }
  const indices = JSON.parse(replyJson(m.filesToScan(JSON.stringify(found.map((f) => f.picked)), recursive)));
  const scanned = indices.map((index) => {
    const { picked, location } = found[index];
    const bytes = fs.readFileSync(location);
    const text = replyJson(
      engine.withHeapBytes(bytes, (address, size) => m.scanFile(JSON.stringify(picked), address, size, sha256(bytes))),
    );
    return { text, path: JSON.parse(text).path, bytes };
  });
  // Array.prototype.sort is stable, as the command line's order is.
  scanned.sort((a, b) => comparePaths(a.path, b.path));
  return {
    kind,
    imageLocation: kind === 'image' ? where : undefined,
    imageName: kind === 'image' ? found[0].picked.name : undefined,
    sourceJson,
    fileTexts: scanned.map((s) => s.text),
    contents: scanned.map((s) => s.bytes),
  };
}

// An image source: the image and the files of its volume, whose bytes the
// engine reads again from the image's.
function loadImage(where) {
  const picked = pickedFile(where, '');
  const image = fs.readFileSync(where);
  const scan = JSON.parse(
    replyJson(
      engine.withHeapBytes(image, (address, size) => m.scanImage(JSON.stringify(picked), address, size, sha256(image))),
    ),
  );
  const scanned = scan.files.map((file, index) => ({
    text: JSON.stringify(file),
    path: file.path,
    bytes: index === 0 ? image : engine.imageEntryBytes(image, file),
  }));
  scanned.sort((a, b) => comparePaths(a.path, b.path));
  return {
    kind: 'image',
    imageLocation: where,
    imageName: picked.name,
    sourceJson: JSON.stringify(scan.source),
    fileTexts: scanned.map((s) => s.text),
    contents: scanned.map((s) => s.bytes),
  };
}

const filesJsonOf = (loaded) => `[${loaded.fileTexts.join(',')}]`;

function pretty(jsonText) {
  return `${replyJson(m.prettyJson(jsonText))}\n`;
}

function runCli(...args) {
  return execFileSync(cli, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// ---------------------------------------------------------------------------
// A disk folder with every kind of file the engine tells apart, names that
// need care, and files a picker delivers that the scan must leave out.

function makeDisk(parent) {
  const disk = path.join(parent, 'MYDISK');
  const put = (relative, bytes) => {
    const location = path.join(disk, relative);
    fs.mkdirSync(path.dirname(location), { recursive: true });
    fs.writeFileSync(location, bytes);
  };
  put('ALLDATA.T01', allDataContainer());
  put('VOICES.T02', voiceBank('SY1 ALL', 5));
  put('-Voice  Bank.J11', voiceBank('SY1 SYNALL', 1));
  put('SONG.K01', convertibleKxx());
  put('A?B.K01', convertibleKxx());
  put('TUNE.MID', standardMidi);
  put('DUMP.SYX', Uint8Array.from([0xf0, 0x43, 0x00, 0x7a, 0x00, 0x01, 0xf7]));
  put('ONE_NOTE.M01', fs.readFileSync(path.join(fixtures, 'kseq/ONE_NOTE.M01')));
  put('UNKNOWN_BYTE.M02', fs.readFileSync(path.join(fixtures, 'kseq/UNKNOWN_BYTE.M02')));
  put('EMPTY.DAT', new Uint8Array(0));
  put('README.TXT', utf8.encode('copied from the floppy on a Mac\n'));
  // Collation against code point order: b before C, e É é in root order.
  put('SONGS/b.T01', allDataContainer().subarray(0, 5000));
  put('SONGS/C.T01', allDataContainer().subarray(0, 6000));
  put('SONGS/e.K02', convertibleKxx());
  put('SONGS/é.K02', convertibleKxx());
  put('SONGS/E.K02', convertibleKxx());
  // What a Mac and earlier packages leave behind: picked, never scanned.
  put('.DS_Store', new Uint8Array(16));
  put('._VOICES.T02', new Uint8Array(8));
  put('__MACOSX/X.T01', new Uint8Array(8));
  put('exports/OLD.K01', convertibleKxx());
  // A symbolic link out of the folder is neither followed nor picked.
  fs.writeFileSync(path.join(parent, 'OUTSIDE.K03'), convertibleKxx());
  fs.symlinkSync(path.join(parent, 'OUTSIDE.K03'), path.join(disk, 'LINK.K03'));
  return disk;
}

// A 720 KB FAT12 floppy image of some of the disk's files, made by mtools.
function makeImage(parent, from) {
  const image = path.join(parent, 'SYDISK.IMG');
  const env = { ...process.env, TZ: 'UTC', MTOOLS_SKIP_CHECK: '1' };
  execFileSync('/usr/sbin/mkfs.fat', ['-C', '-F', '12', '-n', 'SYDISK', image, '720'], { env, stdio: 'ignore' });
  execFileSync('mmd', ['-i', image, '::/SONGS'], { env });
  for (const name of ['ALLDATA.T01', 'VOICES.T02', '-Voice  Bank.J11', 'SONG.K01', 'TUNE.MID', 'SONGS/b.T01']) {
    execFileSync('mcopy', ['-m', '-i', image, path.join(from, name), `::/${name}`], { env });
  }
  return image;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmoor-wasm-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));
const disk = makeDisk(scratch);
const fatImage = makeImage(scratch, disk);
const emptyFolder = path.join(scratch, 'BLANK');
fs.mkdirSync(emptyFolder);
const phaseFolder = path.join(scratch, 'PHASES');
fs.mkdirSync(phaseFolder);
fs.writeFileSync(path.join(phaseFolder, 'MARKERS.T01'), markersAtEveryPhase());

const sources = [
  { name: 'the test fixtures folder', args: [fixtures] },
  { name: 'the test fixtures folder, top level only', args: [fixtures, '--no-recursive'] },
  { name: 'a disk folder with every kind of file', args: [disk] },
  { name: 'a disk folder, top level only', args: [disk, '--no-recursive'] },
  { name: 'an empty folder', args: [emptyFolder] },
  { name: 'markers at every offset modulo 32 and across the search\'s chunk edges', args: [phaseFolder] },
  { name: 'a disk image', args: [path.join(disk, 'ALLDATA.T01')] },
  { name: 'a voice bank picked alone', args: [path.join(disk, 'VOICES.T02')] },
  { name: 'a FAT12 floppy image', args: [fatImage] },
  { name: 'the mock disk', args: ['--mock'] },
];

// ---------------------------------------------------------------------------

describe('scan, tree and report equal the command line byte for byte', () => {
  for (const source of sources) {
    test(source.name, async (t) => {
      const loaded = load(source.args);

      await t.test(`scan: ${source.name}`, () => {
        const mine = pretty(`{"source":${loaded.sourceJson},"files":${filesJsonOf(loaded)}}`);
        assert.equal(mine, runCli('scan', ...source.args));
      });

      await t.test(`tree: ${source.name}`, () => {
        const results = new m.Results(filesJsonOf(loaded));
        try {
          assert.equal(results.error(), '');
          const mine = pretty(`{"roots":${results.roots()},"categories":${results.categories()}}`);
          assert.equal(mine, runCli('tree', ...source.args));
        } finally {
          results.delete();
        }
      });

      await t.test(`a loaded source answers the same tree, report, facts and lines: ${source.name}`, () => {
        const handle = new m.LoadedSource(loaded.sourceJson, filesJsonOf(loaded));
        try {
          assert.equal(handle.error(), '');
          const tree = pretty(`{"roots":${handle.roots()},"categories":${handle.categories()}}`);
          assert.equal(tree, runCli('tree', ...source.args));
          const theirs = runCli('report', ...source.args, '--json');
          const record = replyJson(handle.plainReportRecord(JSON.parse(theirs).generatedAt));
          assert.equal(`${replyJson(m.reportJsonText(record))}\n`, theirs);
          assert.equal(replyJson(handle.facts()), replyJson(m.sourceFacts(filesJsonOf(loaded))));
          assert.equal(replyJson(handle.loadMessages()), replyJson(m.loadMessages(loaded.sourceJson, filesJsonOf(loaded))));
        } finally {
          handle.delete();
        }
      });

      await t.test(`a load handed in slices answers as one handed in whole: ${source.name}`, () => {
        const whole = new m.LoadedSource(loaded.sourceJson, filesJsonOf(loaded));
        try {
          for (const size of [1, 3, loaded.fileTexts.length + 1]) {
            const loading = engine.beginLoad(JSON.parse(loaded.sourceJson));
            for (let at = 0; at < loaded.fileTexts.length; at += size) loading.add(loaded.fileTexts.slice(at, at + size));
            const sliced = loading.finish();
            try {
              assert.equal(sliced.results.error(), '');
              assert.equal(sliced.results.roots(), whole.roots(), `slices of ${size}`);
              assert.equal(sliced.results.categories(), whole.categories());
              assert.deepEqual(sliced.facts(), JSON.parse(replyJson(whole.facts())));
              assert.deepEqual(sliced.loadMessages(), JSON.parse(replyJson(whole.loadMessages())));
            } finally {
              sliced.dispose();
            }
          }
        } finally {
          whole.delete();
        }
      });

      await t.test(`report --json: ${source.name}`, () => {
        const theirs = runCli('report', ...source.args, '--json');
        const generatedAt = JSON.parse(theirs).generatedAt;
        const record = replyJson(m.plainReportRecord(loaded.sourceJson, filesJsonOf(loaded), generatedAt));
        assert.equal(`${replyJson(m.reportJsonText(record))}\n`, theirs);
      });

      await t.test(`report text: ${source.name}`, () => {
        const theirs = runCli('report', ...source.args);
        const generatedAt = /^Generated: (.*)$/m.exec(theirs)?.[1];
        assert.ok(generatedAt, 'the text report names its time');
        const record = replyJson(m.plainReportRecord(loaded.sourceJson, filesJsonOf(loaded), generatedAt));
        assert.equal(`${replyJson(m.reportText(record))}\n`, theirs);
      });
    });
  }
});

describe('records', () => {
  test('every record the module answers is compact JSON as JSON.stringify writes it', () => {
    const loaded = load([disk]);
    const results = new m.Results(filesJsonOf(loaded));
    try {
      const texts = [
        loaded.sourceJson,
        ...loaded.fileTexts,
        results.roots(),
        results.categories(),
        replyJson(m.sourceFacts(filesJsonOf(loaded))),
        replyJson(m.loadMessages(loaded.sourceJson, filesJsonOf(loaded))),
        replyJson(m.plainReportRecord(loaded.sourceJson, filesJsonOf(loaded), '2026-05-17T00:30:00.000Z')),
      ];
      for (const text of texts) assert.equal(JSON.stringify(JSON.parse(text)), text);
    } finally {
      results.delete();
    }
  });

  test('the page order: root collation first, then code points for paths it holds equal', () => {
    const paths = ['D/C.T01', 'D/b.T01', 'D/é.K02', 'D/E.K02', 'D/e.K02', 'D/a', 'D/A'];
    assert.deepEqual([...paths].sort(comparePaths), ['D/a', 'D/A', 'D/b.T01', 'D/C.T01', 'D/e.K02', 'D/E.K02', 'D/é.K02']);
    assert.equal(comparePaths('D/x', 'D/x'), 0);
  });
});

describe('bytes through the heap', () => {
  test('a buffer larger than the heap holds (memory grows during the copy) reads intact', () => {
    const bytes = new Uint8Array(48 * 1048576);
    for (let i = 0; i < bytes.length; i += 4099) bytes[i] = i & 0xff;
    assert.equal(engine.sha256Hex(bytes), sha256(bytes));
    const record = engine.scanFile({ name: 'BIG.T01', size: bytes.length, lastModified: 0, relativePath: '' }, bytes);
    assert.equal(record.size, bytes.length);
  });

  test('digests agree with node:crypto, the empty content included', () => {
    for (const bytes of [new Uint8Array(0), Uint8Array.of(0x61, 0x62, 0x63), voiceBank('SY1 ALL', 5)]) {
      assert.equal(engine.sha256Hex(bytes), sha256(bytes));
    }
  });

  test('every conversion route of the module has its own name', () => {
    const values = Object.keys(m.ConversionRoute).filter((key) => key !== 'values');
    assert.deepEqual(values.sort(), ['kseq', 'kxx', 'none', 'song', 'voiceBank']);
    const song = fs.readFileSync(path.join(fixtures, 'kseq', 'ONE_NOTE.M01'));
    assert.equal(engine.convertFile('ONE_NOTE.M01', song).route, 'kseq');
    assert.equal(engine.convertFile('README.TXT', Uint8Array.of(0x61)).route, 'none');
  });

  test('converted files come out as copies that outlive the conversion', () => {
    const converted = engine.convertFile('VOICES.T02', voiceBank('SY1 ALL', 5));
    assert.equal(converted.route, 'voiceBank');
    assert.ok(converted.produced);
    assert.ok(converted.files.length > 0);
    // The heap is reused by later calls; a view would change under us.
    const before = converted.files.map((file) => sha256(file.bytes));
    engine.sha256Hex(new Uint8Array(1048576).fill(0xaa));
    assert.deepEqual(converted.files.map((file) => sha256(file.bytes)), before);
  });
});

// ---------------------------------------------------------------------------
// Package actions: the module's steps, performed in memory, against the
// command line's package folder.

// Every file below a folder, by "/"-separated relative path.
function filesBelow(folder) {
  const files = new Map();
  const walk = (dir, relative) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const below = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(path.join(dir, entry.name), below);
      else files.set(below, new Uint8Array(fs.readFileSync(path.join(dir, entry.name))));
    }
  };
  walk(folder, '');
  return files;
}

// The moments a package holds differ between two runs a moment apart: the
// ISO times, the log's clock stamps and the folder name made from the time.
function withoutTimes(text) {
  return text
    .replace(/\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z/g, '<iso time>')
    .replace(/\[\d\d:\d\d:\d\d\]/g, '[<clock>]')
    .replace(/Vexmoor_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d/g, '<package folder>');
}

// The window's session log up to the action's start, as the command line
// writes it: the opening lines, the load's messages and the action's own.
function sessionLog(loaded, action, mode, clock) {
  const [h, mi, s] = clock;
  const lines = JSON.parse(m.startLines(h, mi, s));
  const messages = [
    ...JSON.parse(replyJson(m.loadMessages(loaded.sourceJson, filesJsonOf(loaded)))),
    ...JSON.parse(replyJson(m.actionStartMessages(action, mode))),
  ];
  for (const message of messages) {
    lines.push(m.logLine(h, mi, s, replyJson(m.renderMessage('en', JSON.stringify(message)))));
  }
  return lines;
}

// A driver that keeps the package in memory and refuses to write a path twice.
function memoryDriver(loaded) {
  const written = new Map();
  const keep = (where, bytes) => {
    if (written.has(where)) throw new Error(`wrote ${where} twice`);
    written.set(where, Uint8Array.from(bytes));
  };
  return {
    written,
    progressSeen: 0,
    readEntry: (index) => loaded.contents[index],
    writeText: (where, text) => keep(where, utf8.encode(text)),
    writeBytes: (where, bytes) => keep(where, bytes),
    copyEntry: (where, index) => keep(where, loaded.contents[index]),
    copyImage: (where) => keep(where, fs.readFileSync(loaded.imageLocation)),
    progress() {
      this.progressSeen += 1;
    },
  };
}

function packageRequest(loaded, action, mode, now) {
  const clock = [new Date(now).getHours(), new Date(now).getMinutes(), new Date(now).getSeconds()];
  const request = {
    action,
    mode,
    backupFolderName: m.packageFolderName(now),
    source: JSON.parse(loaded.sourceJson),
    files: loaded.fileTexts.map((text) => JSON.parse(text)),
    sessionLog: sessionLog(loaded, action, mode, clock),
    now,
  };
  if (loaded.kind === 'image') request.imageFileName = loaded.imageName;
  return request;
}

describe('a package run from JavaScript writes what the command line writes', () => {
  const cases = [
    { command: 'backup', action: 'backup', mode: 'file', args: [disk] },
    { command: 'backup', action: 'backup', mode: 'file', args: [fixtures] },
    { command: 'backup', action: 'backup', mode: 'file-plus-raw', args: [path.join(disk, 'ALLDATA.T01')] },
    { command: 'backup', action: 'backup', mode: 'file', args: ['--mock'] },
    { command: 'backup', action: 'backup', mode: 'file-plus-raw', args: [fatImage] },
    { command: 'export-midi', action: 'midi', mode: 'file', args: [fatImage] },
    { command: 'export-midi', action: 'midi', mode: 'file', args: [disk] },
    { command: 'export-sysex', action: 'voice-sysex', mode: 'file', args: [disk] },
  ];
  for (const { command, action, mode, args } of cases) {
    test(`${command} --mode ${mode} ${args[0] === '--mock' ? 'of the mock disk' : path.basename(args[0])}`, async () => {
      const out = fs.mkdtempSync(path.join(scratch, 'out-'));
      const cliArgs = [command, ...args, '--out', out];
      if (mode !== 'file') cliArgs.push('--mode', mode);
      const packagePath = runCli(...cliArgs).trim();
      const theirs = filesBelow(packagePath);
      assert.ok(theirs.size >= 3, `the command line wrote a package: ${[...theirs.keys()]}`);

      // As the page runs it: through the load's handle, the request naming no records.
      const loaded = load(args);
      const driver = memoryDriver(loaded);
      const { source, files, ...request } = packageRequest(loaded, action, mode, Date.now());
      const handle = engine.loadSource(source, files);
      const outcome = await handle.runPackage(request, driver).finally(() => handle.dispose());
      assert.equal(outcome.failure, undefined);
      assert.ok(outcome.ok);
      assert.ok(driver.progressSeen > 0, 'the run reports progress');

      assert.deepEqual([...driver.written.keys()].sort(), [...theirs.keys()].sort());
      for (const [where, bytes] of theirs) {
        const mine = driver.written.get(where);
        if (Buffer.compare(mine, bytes) === 0) continue;
        const decoder = new TextDecoder('utf-8', { fatal: true });
        assert.equal(withoutTimes(decoder.decode(mine)), withoutTimes(decoder.decode(bytes)), `${where} differs`);
      }
    });
  }

  test('a write the driver cannot do fails the action with its message', async () => {
    const loaded = load([disk]);
    const driver = memoryDriver(loaded);
    driver.writeText = (where) => {
      throw new Error(`disk full at ${where}`);
    };
    const outcome = await engine.runPackage(packageRequest(loaded, 'backup', 'file', Date.now()), driver);
    assert.equal(outcome.ok, false);
    assert.match(outcome.failure, /disk full at /);
  });
});

// ---------------------------------------------------------------------------
// Bad input: every call answers, none aborts the module.

describe('bad input gives error replies, never an abort', () => {
  const picked = JSON.stringify({ name: 'A.T01', size: 3, lastModified: 0, relativePath: 'D/A.T01' });
  const badJson = ['', '{', 'not json', '[1,2', '{"name":"A.T01",}', '\u0000'];
  const wrongTypes = ['null', '42', '"text"', '[]', '{}', '{"name":5,"size":"3","lastModified":null,"relativePath":[]}'];

  const calls = [
    ['prettyJson', (j) => m.prettyJson(j)],
    ['describeFolderSource', (j) => m.describeFolderSource(j)],
    ['describeImageSource', (j) => m.describeImageSource(j)],
    ['filesToScan', (j) => m.filesToScan(j, true)],
    ['scanFile', (j) => engine.withHeapBytes(Uint8Array.of(1, 2, 3), (a, n) => m.scanFile(j, a, n, ''))],
    ['scanImage', (j) => engine.withHeapBytes(Uint8Array.of(1, 2, 3), (a, n) => m.scanImage(j, a, n, ''))],
    ['sourceFacts', (j) => m.sourceFacts(j)],
    ['loadMessages (source)', (j) => m.loadMessages(j, '[]')],
    ['loadMessages (files)', (j) => m.loadMessages(m.describeMockSource(), j)],
    ['classificationMessages', (j) => m.classificationMessages(j)],
    ['scanSummaryMessages', (j) => m.scanSummaryMessages(j)],
    ['packageMessages', (j) => m.packageMessages(j, 'OUT/Vexmoor_2026-05-17_00-30-00')],
    ['renderMessage', (j) => m.renderMessage('en', j)],
    ['reportRecord', (j) => m.reportRecord(j)],
    ['plainReportRecord (source)', (j) => m.plainReportRecord(j, '[]', '2026-05-17T00:30:00.000Z')],
    ['plainReportRecord (files)', (j) => m.plainReportRecord(m.describeMockSource(), j, '2026-05-17T00:30:00.000Z')],
    ['reportText', (j) => m.reportText(j)],
    ['reportJsonText', (j) => m.reportJsonText(j)],
    ['backupRecord', (j) => m.backupRecord(j)],
    ['visibleRows', (j) => withResults('[]', (results) => results.visibleRows('all', j))],
    ['LoadedSource (source)', (j) => withLoaded(j, '[]', (handle) => handle.facts())],
    ['LoadedSource (files)', (j) => withLoaded(m.describeMockSource(), j, (handle) => handle.facts())],
    ['LoadedSource.reportRecord', (j) => withLoaded(m.describeMockSource(), '[]', (handle) => handle.reportRecord(j))],
    ['LoadedSource.imageRequest',
      (j) => withLoaded(m.describeMockSource(), '[]', (handle) => handle.imageRequest('"720k"', '', j))],
  ];
  // Some of those texts are answers for some calls ("[]" is an empty file
  // list, a report may have no source): those calls only have to answer.
  const emptyList = ['filesToScan', 'describeFolderSource', 'sourceFacts', 'loadMessages (files)',
    'classificationMessages', 'scanSummaryMessages', 'plainReportRecord (files)', 'visibleRows', 'LoadedSource (files)',
    'LoadedSource.imageRequest'];
  const readsAs = new Map([...emptyList.map((name) => [name, ['[]']]), ['plainReportRecord (source)', ['null']],
    ['LoadedSource (source)', ['null']]]);

  function withResults(filesJson, fn) {
    const results = new m.Results(filesJson);
    try {
      return fn(results);
    } finally {
      results.delete();
    }
  }

  function withLoaded(sourceJson, filesJson, fn) {
    const handle = new m.LoadedSource(sourceJson, filesJson);
    try {
      return fn(handle);
    } finally {
      handle.delete();
    }
  }

  for (const [name, call] of calls) {
    test(name, () => {
      for (const text of badJson) {
        const reply = call(text);
        assert.equal(reply.ok, false, `${name}(${JSON.stringify(text)}) answered`);
        assert.notEqual(reply.error, '', `${name}(${JSON.stringify(text)}) says why`);
      }
      for (const text of wrongTypes) {
        const reply = call(text);
        if (name === 'prettyJson' || readsAs.get(name)?.includes(text)) continue;
        assert.equal(reply.ok, false, `${name}(${text}) answered`);
        assert.notEqual(reply.error, '', `${name}(${text}) says why`);
      }
    });
  }

  test('a tree of records that do not read is empty and says why', () => {
    for (const text of [...badJson, 'null', '{}', '[{"name":1}]']) {
      withResults(text, (results) => {
        assert.notEqual(results.error(), '', text);
        assert.equal(results.roots(), '[]');
        assert.equal(results.initialSelection(), 'null');
      });
    }
  });

  test('a load whose records do not read is empty, and every answer gives the reason', () => {
    for (const [sourceJson, filesJson] of [['{', '[]'], ['{}', '[]'], ['null', '[{"name":1}]'], ['null', 'null']]) {
      withLoaded(sourceJson, filesJson, (handle) => {
        const why = handle.error();
        assert.notEqual(why, '', `${sourceJson} ${filesJson}`);
        assert.equal(handle.roots(), '[]');
        assert.equal(handle.initialSelection(), 'null');
        for (const reply of [handle.facts(), handle.loadMessages(), handle.classificationMessages(),
          handle.scanSummaryMessages(), handle.plainReportRecord('t'), handle.reportRecord('{"generatedAt":"t"}')]) {
          assert.deepEqual([reply.ok, reply.error], [false, why]);
        }
      });
    }
  });

  test('a load handed in slices of which one does not read is empty, and gives the reason', () => {
    const good = JSON.parse(m.mockDiskFiles(0)).map((file) => JSON.stringify(file));
    for (const [sourceJson, slices] of [['{', [good]], ['null', [good.slice(0, 2), ['{"name":1}'], good.slice(2)]],
      ['null', [good, ['not json']]]]) {
      const loading = new m.LoadingSource(sourceJson);
      for (const slice of slices) loading.add(`[${slice.join(',')}]`);
      const handle = loading.finish();
      loading.delete();
      try {
        assert.notEqual(handle.error(), '', `${sourceJson} ${slices}`);
        assert.equal(handle.roots(), '[]');
        assert.deepEqual([handle.facts().ok, handle.facts().error], [false, handle.error()]);
      } finally {
        handle.delete();
      }
    }
  });

  test('a load without a source answers everything but its load lines', () => {
    withLoaded('null', m.mockDiskFiles(0), (handle) => {
      assert.equal(handle.error(), '');
      assert.equal(handle.facts().ok, true);
      const lines = handle.loadMessages();
      assert.equal(lines.ok, false);
      assert.notEqual(lines.error, '');
    });
  });

  test('a package request that does not read fails at its first step', () => {
    const good = { action: 'backup', mode: 'file', backupFolderName: 'Vexmoor_2026-05-17_00-30-00',
      source: JSON.parse(m.describeMockSource()), files: [], sessionLog: [], now: 0 };
    const requests = [
      ...badJson,
      'null',
      '[]',
      JSON.stringify({ ...good, action: 'delete-everything' }),
      JSON.stringify({ ...good, mode: 'raw-only' }),
      JSON.stringify({ ...good, action: 'voice-sysex', mode: 'file-plus-raw' }),
      JSON.stringify({ ...good, files: 'none' }),
      JSON.stringify({ ...good, now: 'today' }),
    ];
    // A loaded source's run reads no "files" of the request: the load's are taken.
    const loadedRequests = requests.filter((request) => !request.includes('"files":"none"'));
    const runs = [
      ...requests.map((request) => [request, () => new m.PackageRun(request)]),
      ...loadedRequests.map((request) => [`loaded ${request}`,
        () => withLoaded(m.describeMockSource(), '[]', (handle) => handle.packageRun(request))]),
    ];
    for (const [name, start] of runs) {
      const run = start();
      try {
        const step = JSON.parse(run.next());
        assert.equal(step.kind, 'failed', name);
        assert.notEqual(step.failure, '', name);
      } finally {
        run.delete();
      }
    }
  });

  test('an outcome that does not read counts as a failed step, never as a done one', () => {
    const loaded = load(['--mock']);
    const request = JSON.stringify(packageRequest(loaded, 'backup', 'file', Date.parse('2026-05-17T00:30:00Z')));
    // The steps a run takes when its first write is answered with `outcome`
    // and every other step succeeds.
    const trace = (outcome) => {
      const run = new m.PackageRun(request);
      const steps = [];
      let answered = false;
      try {
        for (;;) {
          const step = JSON.parse(run.next());
          steps.push(`${step.kind} ${step.path ?? ''}`);
          if (step.kind === 'finished' || step.kind === 'failed') return { steps, last: step };
          if (step.kind === 'readEntry') {
            engine.withHeapBytes(loaded.contents[step.entryIndex], (a, n) => run.completeWithBytes('{"done":true}', a, n));
          } else if (step.kind === 'write' && !answered) {
            answered = true;
            run.complete(outcome);
          } else {
            run.complete('{"done":true}');
          }
        }
      } finally {
        run.delete();
      }
    };
    const failed = trace('{"done":false,"message":"refused"}');
    const done = trace('{"done":true}');
    assert.notDeepEqual(failed, done, 'a failed write shows in the run');
    for (const outcome of ['', '{', '{"done":"yes"}', '[]', '{"message":"no done"}']) {
      const bad = trace(outcome);
      assert.deepEqual(bad.steps, failed.steps, `outcome ${JSON.stringify(outcome)}`);
      assert.equal(bad.last.kind, failed.last.kind, `outcome ${JSON.stringify(outcome)}`);
    }
  });

  test('empty bytes and empty names are answered, not aborted on', () => {
    const none = new Uint8Array(0);
    const reply = m.scanFile(picked, 0, 0, '');
    assert.ok(reply.ok || reply.error !== '');
    for (const name of ['', 'VOICES.T02', 'SONG.K01', 'ONE_NOTE.M01']) {
      assert.equal(engine.convertFile(name, none).produced, false, name);
    }
    assert.equal(engine.sha256Hex(none), sha256(none));
    assert.throws(() => engine.mockEntryBytes({ name: 'NOT_ON_THE_MOCK_DISK' }), EngineError);
  });

  test('the module still answers after all of the above', () => {
    const loaded = load([disk]);
    assert.ok(loaded.fileTexts.length > 10);
  });
});
