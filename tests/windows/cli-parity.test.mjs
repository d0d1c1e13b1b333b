// vexmoor-cli.exe under Wine against the Linux vexmoor-cli: on the same
// disk folder and floppy image, scan, tree, report, convert, backup and both
// exports must give the same output and write the same files byte for byte,
// the moments and the package folder's own path aside. The names are the
// hard part: Cyrillic and accented letters at every system boundary
// (arguments, folders, files), and files named like Windows devices inside
// the image, which every system must write under names Windows accepts.
//
//   VEXMOOR_CLI      the Linux command line (default build/bin/vexmoor-cli)
//   VEXMOOR_CLI_EXE  the Windows one (default build-windows/bin/vexmoor-cli.exe)
//   WINEPREFIX       the Wine folder to run it in (made by the caller)

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { allDataContainer, convertibleKxx, standardMidi, voiceBank } from '../support/sample_files.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const linuxCli = path.resolve(process.env.VEXMOOR_CLI ?? path.join(root, 'build/bin/vexmoor-cli'));
const windowsCli = path.resolve(process.env.VEXMOOR_CLI_EXE ?? path.join(root, 'build-windows/bin/vexmoor-cli.exe'));
const fixtures = path.join(root, 'tests/fixtures');

// Wine's drive Z: is the Linux root.
const wineName = (linuxPath) => `Z:${linuxPath.replaceAll('/', '\\')}`;
const linuxName = (wineName) => wineName.replace(/^Z:/, '').replaceAll('\\', '/');
const isPath = (arg) => arg.startsWith('/');

function run(program, args) {
  const ran = spawnSync(program, args, { encoding: 'utf8', env: { ...process.env, WINEDEBUG: '-all' } });
  if (ran.error) throw ran.error;
  return { code: ran.status, out: ran.stdout, err: ran.stderr };
}

const linux = (args) => run(linuxCli, args);
const windows = (args) => run('wine', [windowsCli, ...args.map((arg) => (isPath(arg) ? wineName(arg) : arg))]);

// ---------------------------------------------------------------------------
// A disk folder whose own name and file names are Cyrillic and accented, and
// a floppy image holding files named like Windows devices.

const writtenAt = new Date(Date.UTC(2024, 2, 5, 14, 7, 9, 421));

function makeDisk(parent) {
  const disk = path.join(parent, 'Диск Café');
  const put = (relative, bytes) => {
    const location = path.join(disk, relative);
    fs.mkdirSync(path.dirname(location), { recursive: true });
    fs.writeFileSync(location, bytes);
    // A time with milliseconds: each file's id carries them.
    fs.utimesSync(location, writtenAt, writtenAt);
  };
  put('ALLDATA.T01', allDataContainer());
  put('VOICES.T02', voiceBank('SY1 ALL', 5));
  put('-Voice  Bank.J11', voiceBank('SY1 SYNALL', 1));
  put('Голоса.T03', voiceBank('SY1 ALL', 5));
  put('SONG.K01', convertibleKxx());
  put('Песня.K01', convertibleKxx());
  put('TUNE.MID', standardMidi);
  put('Mélodie.MID', standardMidi);
  put('DUMP.SYX', Uint8Array.from([0xf0, 0x43, 0x00, 0x7a, 0x00, 0x01, 0xf7]));
  put('ONE_NOTE.M01', fs.readFileSync(path.join(fixtures, 'kseq/ONE_NOTE.M01')));
  put('UNKNOWN_BYTE.M02', fs.readFileSync(path.join(fixtures, 'kseq/UNKNOWN_BYTE.M02')));
  put('EMPTY.DAT', new Uint8Array(0));
  // Collation against code point order, in both systems' own comparison.
  put('SONGS/b.T01', allDataContainer().subarray(0, 5000));
  put('SONGS/C.T01', allDataContainer().subarray(0, 6000));
  put('SONGS/e.K02', convertibleKxx());
  put('SONGS/é.K02', convertibleKxx());
  put('SONGS/E.K02', convertibleKxx());
  put('Ёлка/Zoë.J12', voiceBank('SY1 SYNALL', 3));
  put('._VOICES.T02', new Uint8Array(8));
  return disk;
}

// A 720 KB FAT12 image, made by mtools: its long names may be what no
// Windows folder can hold.
function makeImage(parent) {
  const image = path.join(parent, 'Дискета.img');
  const env = { ...process.env, TZ: 'UTC', MTOOLS_SKIP_CHECK: '1' };
  const files = {
    'AUX.K01': convertibleKxx(),
    'COM1.T02': voiceBank('SY1 ALL', 5),
    'Nul.MID': standardMidi,
    'lpt9.J11': voiceBank('SY1 SYNALL', 1),
    'Песня.K02': convertibleKxx(),
    'Été.T01': allDataContainer(),
  };
  execFileSync('/usr/sbin/mkfs.fat', ['-C', '-F', '12', '-n', 'SYDISK', image, '720'], { env, stdio: 'ignore' });
  for (const [name, bytes] of Object.entries(files)) {
    const local = path.join(parent, 'image-file');
    fs.writeFileSync(local, bytes);
    execFileSync('mcopy', ['-i', image, local, `::/${name}`], { env });
  }
  const listed = execFileSync('mdir', ['-b', '-i', image, '::/'], { env, encoding: 'utf8' });
  for (const name of Object.keys(files)) assert.ok(listed.includes(name), `mtools kept ${name}: ${listed}`);
  return image;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmoor-windows-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));
const disk = makeDisk(scratch);
const image = makeImage(scratch);

const sources = [
  { name: 'a disk folder with Cyrillic and accented names', args: [disk] },
  { name: 'the same folder, top level only', args: [disk, '--no-recursive'] },
  { name: 'a floppy image with device names', args: [image] },
];

// ---------------------------------------------------------------------------
// Comparing what two runs wrote.

// Every file below a folder, by "/"-separated relative path.
function filesBelow(folder) {
  const files = new Map();
  const walk = (dir, relative) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const below = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(path.join(dir, entry.name), below);
      else files.set(below, fs.readFileSync(path.join(dir, entry.name)));
    }
  };
  walk(folder, '');
  return files;
}

// A path as it is written in text and as JSON writes it.
const spellings = (where) => [where, JSON.stringify(where).slice(1, -1)];

// The moments differ between two runs, and each system names its own folders
// its own way ("Z:\..." under Wine): those become placeholders.
function normalised(text, places) {
  let out = text;
  for (const [where, placeholder] of places) {
    for (const spelling of spellings(where)) out = out.replaceAll(spelling, placeholder);
  }
  return out
    .replace(/\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z/g, '<iso time>')
    .replace(/\[\d\d:\d\d:\d\d\]/g, '[<clock>]')
    .replace(/Vexmoor_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?/g, '<package folder>');
}

const isText = (name) => /\.(json|txt)$/.test(name);

function assertSameFiles(linuxFolder, linuxPlaces, windowsFolder, windowsPlaces) {
  const mine = filesBelow(linuxFolder);
  const theirs = filesBelow(windowsFolder);
  assert.deepEqual([...theirs.keys()].sort(), [...mine.keys()].sort());
  for (const [name, bytes] of mine) {
    if (isText(name)) {
      assert.equal(normalised(theirs.get(name).toString('utf8'), windowsPlaces),
        normalised(bytes.toString('utf8'), linuxPlaces), name);
    } else {
      assert.ok(theirs.get(name).equals(bytes), `${name} differs`);
    }
  }
  return mine;
}

let outputs = 0;
const freshFolder = (system) => {
  outputs += 1;
  return path.join(scratch, `${system}-out-${outputs}`);
};

// ---------------------------------------------------------------------------

describe('what is printed', () => {
  for (const source of sources) {
    for (const command of [['scan'], ['tree'], ['report'], ['report', '--json']]) {
      const args = [command[0], ...source.args, ...command.slice(1)];
      test(`${command.join(' ')}: ${source.name}`, () => {
        const mine = linux(args);
        const theirs = windows(args);
        assert.equal(mine.code, 0, mine.err);
        assert.equal(theirs.code, 0, theirs.err);
        const places = (where) => [[source.args[0], '<source>'], [where, '<source>']];
        assert.equal(normalised(theirs.out, places(wineName(source.args[0]))), normalised(mine.out, places(source.args[0])));
      });
    }
  }
});

describe('convert', () => {
  for (const file of ['Голоса.T03', 'Песня.K01', 'ONE_NOTE.M01', 'Ёлка/Zoë.J12']) {
    test(file, () => {
      const linuxOut = freshFolder('linux');
      const windowsOut = freshFolder('windows');
      const mine = linux(['convert', path.join(disk, file), '--out', linuxOut]);
      const theirs = windows(['convert', path.join(disk, file), '--out', windowsOut]);
      assert.equal(mine.code, 0, mine.err);
      assert.equal(theirs.code, 0, theirs.err);
      const linuxPlaces = [[linuxOut, '<out>'], [disk, '<disk>']];
      const windowsPlaces = [[wineName(windowsOut), '<out>'], [wineName(disk), '<disk>']];
      assert.equal(normalised(theirs.out, windowsPlaces), normalised(mine.out, linuxPlaces));
      assert.ok(assertSameFiles(linuxOut, linuxPlaces, windowsOut, windowsPlaces).size > 0);
    });
  }
});

describe('packages', () => {
  const runs = [
    ['backup', disk],
    ['backup', image, '--mode', 'file-plus-raw'],
    ['export-midi', disk],
    ['export-midi', image],
    ['export-sysex', disk],
    ['export-sysex', image],
  ];
  for (const [command, where, ...options] of runs) {
    test(`${command} ${options.join(' ')}: ${path.basename(where)}`, () => {
      const linuxOut = freshFolder('linux');
      const windowsOut = freshFolder('windows');
      const mine = linux([command, where, ...options, '--out', linuxOut]);
      const theirs = windows([command, where, ...options, '--out', windowsOut]);
      assert.equal(mine.code, 0, mine.err);
      assert.equal(theirs.code, 0, theirs.err);
      const linuxPackage = mine.out.trim();
      const windowsPackage = theirs.out.trim();
      assert.ok(windowsPackage.startsWith(`${wineName(windowsOut)}\\`), windowsPackage);
      // The package path first: it holds the output folder.
      const linuxPlaces = [[linuxPackage, '<package>'], [linuxOut, '<out>'], [where, '<source>']];
      const windowsPlaces = [[windowsPackage, '<package>'], [wineName(windowsOut), '<out>'], [wineName(where), '<source>']];
      const written = assertSameFiles(linuxPackage, linuxPlaces, linuxName(windowsPackage), windowsPlaces);
      // Names Windows refuses were written under names it takes.
      for (const name of written.keys()) {
        for (const component of name.split('/')) {
          assert.doesNotMatch(component, /^(CON|PRN|AUX|NUL|COM\d|LPT\d)(\.|$)/i, name);
          assert.doesNotMatch(component, /[<>:"\\|?*\x00-\x1f]|[. ]$/, name);
        }
      }
    });
  }
});
