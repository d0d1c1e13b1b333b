// Disk folders written for the browser tests and the benchmark: the kinds of file the engine tells apart,
// names that need care, and the clutter a copied floppy brings along.
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const KSEQ_FIXTURES = join(REPO, 'tests/fixtures/kseq');
const utf8 = new TextEncoder();

function voiceBank(header: string, mode: number): Uint8Array {
  const bank = new Uint8Array(65024);
  bank.set(utf8.encode(header), 0);
  let offset = 8192;
  for (let slot = 0; slot < 64; ++slot) {
    bank[offset] = mode;
    offset += slot < 47 ? 720 : slot === 47 ? 976 : 1376;
  }
  return bank;
}

// A Kxx song the experimental decoder converts: notes on tracks 1 and 3.
function convertibleKxx(): Uint8Array {
  const bytes = new Uint8Array(48);
  bytes.set([0xf0, 0x00, 0xc4, 0x3c, 0x64, 0x84, 0xc4, 0x3e, 0x64, 0x84, 0xc4, 0x40, 0x64, 0x84, 0xf2,
    0xf0, 0x02, 0xc8, 0x30, 0x50, 0x84, 0xc8, 0x32, 0x50, 0x84, 0xc8, 0x34, 0x50, 0xf2]);
  return bytes;
}

const STANDARD_MIDI = Uint8Array.from([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
  0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, 4, 0x00, 0xff, 0x2f, 0x00]);

// Sequencer markers, an embedded MIDI file and a Yamaha SysEx frame inside filler.
function allDataContainer(size = 40000): Uint8Array {
  const bytes = new Uint8Array(Math.max(size, 30008)).fill(0x20);
  bytes.set(utf8.encode('SY1_SEQALL'), 128);
  bytes.set(utf8.encode('COM-KSEQSY'), 4096);
  bytes.set(STANDARD_MIDI, 9000);
  bytes.set([0xf0, 0x43, 0x00, 0x7a, 0x01, 0x02, 0x03, 0xf7], 20000);
  bytes.set(utf8.encode('VOICE'), 30000);
  return bytes.subarray(0, size);
}

// A one-song file as the instrument saves it: the song block's header (name, tempo, channels, bar
// signatures, an unused pattern entry with stale bytes, an empty chain), two linear tracks of short notes,
// the end byte, F8 padding to a whole KiB.
function songFile(name: string): Uint8Array {
  const header = new Uint8Array(0xc00);
  const put = (offset: number, bytes: readonly number[]): void => header.set(bytes, offset);
  put(0x00, [...utf8.encode('COM-KSEQSY1_SEQ ')]);
  put(0x10, [0x00, 0x00, 0x00, 0x00, 0x0b, 0xe0, 0xff, 0xff, 0xff, 0xff, 0x10, 0x00]);
  header[0x1c] = 100;
  put(0x1d, [0x03, 0x04, 0x00, 0x00]);
  put(0x22, [...utf8.encode(name.padEnd(8, ' ').slice(0, 8))]);
  header[0x2a] = 0b11;
  for (let track = 0; track < 16; ++track) header[0x2c + track] = track;
  header.fill(0x1c, 0x3c, 0x3c + 999);
  put(0x426, [0x00, 0x1c, 0x01, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x22]);
  put(0x7a1, [0xff, 0x63, 0x63, 0x63]);
  put(0xb88, [0xff, 0x00, 0x00, 0x7d, 0x44, 0x1c, 0x00, 0x00]);
  const tracks = [0xf0, 0x00, 0xc1, 60, 64, 0xa3, 0x00, 0xc1, 62, 64, 0xf2, 0xf0, 0x01, 0xc1, 48, 64, 0xf2, 0xf1];
  const bytes = new Uint8Array(Math.ceil((0xc00 + tracks.length) / 0x400) * 0x400).fill(0xf8);
  bytes.set(header, 0);
  bytes.set(tracks, 0xc00);
  return bytes;
}

function put(folder: string, relative: string, bytes: Uint8Array): void {
  const location = join(folder, relative);
  mkdirSync(dirname(location), { recursive: true });
  writeFileSync(location, bytes);
}

/** The files a scan reads from `makeDisk`'s folder (the clutter left out), by path below it. */
export const DISK_FILES = [
  'ALLDATA.T01', 'VOICES.T02', '-Voice  Bank.J11', 'SONG.K01', 'A?B.K01', 'TUNE.MID', 'DUMP.SYX', 'ONE_NOTE.M01',
  'README.TXT', 'SONGS/b.T01', 'SONGS/C.T01', 'SONGS/é.K02', 'SONGS/TUNE.M03',
] as const;

/** "MYDISK" below `parent`: every kind of file, odd names, and what a Mac leaves behind. */
export function makeDisk(parent: string, name = 'MYDISK'): string {
  const disk = join(parent, name);
  put(disk, 'ALLDATA.T01', allDataContainer());
  put(disk, 'VOICES.T02', voiceBank('SY1 ALL', 5));
  put(disk, '-Voice  Bank.J11', voiceBank('SY1 SYNALL', 1));
  put(disk, 'SONG.K01', convertibleKxx());
  put(disk, 'A?B.K01', convertibleKxx());
  put(disk, 'TUNE.MID', STANDARD_MIDI);
  put(disk, 'DUMP.SYX', Uint8Array.from([0xf0, 0x43, 0x00, 0x7a, 0x00, 0x01, 0xf7]));
  copyFileSync(join(KSEQ_FIXTURES, 'ONE_NOTE.M01'), join(disk, 'ONE_NOTE.M01'));
  put(disk, 'README.TXT', utf8.encode('copied from the floppy on a Mac\n'));
  put(disk, 'SONGS/b.T01', allDataContainer(5000));
  put(disk, 'SONGS/C.T01', allDataContainer(6000));
  put(disk, 'SONGS/é.K02', convertibleKxx());
  put(disk, 'SONGS/TUNE.M03', songFile('TUNE'));
  // Picked by the browser, never scanned.
  put(disk, '.DS_Store', new Uint8Array(16));
  put(disk, '._VOICES.T02', new Uint8Array(8));
  put(disk, '__MACOSX/X.T01', new Uint8Array(8));
  return disk;
}

/**
 * A folder of `count` files of `totalBytes` together, a repeating mix of the disk's kinds (All Data
 * containers, voice banks, Kxx songs, MIDI and SysEx files, unknown data), each cut or padded to its share.
 */
export function makeSizedDisk(parent: string, name: string, count: number, totalBytes: number): string {
  const disk = join(parent, name);
  const share = Math.floor(totalBytes / count);
  const kinds: ((size: number) => [string, Uint8Array])[] = [
    (size) => ['T01', allDataContainer(size)],
    (size) => ['T02', fitted(voiceBank('SY1 ALL', 5), size)],
    (size) => ['K01', fitted(convertibleKxx(), size)],
    (size) => ['MID', fitted(STANDARD_MIDI, size)],
    (size) => ['SYX', fitted(Uint8Array.from([0xf0, 0x43, 0x00, 0x7a, 0x00, 0x01, 0xf7]), size)],
    (size) => ['DAT', new Uint8Array(size).fill(0x5a)],
  ];
  for (let index = 0; index < count; ++index) {
    const size = index === count - 1 ? totalBytes - share * (count - 1) : share;
    const [extension, bytes] = kinds[index % kinds.length]!(size);
    const folder = `DISK${String(Math.floor(index / 100)).padStart(2, '0')}`;
    put(disk, `${folder}/FILE${String(index).padStart(4, '0')}.${extension}`, bytes);
  }
  return disk;
}

// The bytes at the front of a file of `size` bytes, zero-padded or cut.
function fitted(head: Uint8Array, size: number): Uint8Array {
  const bytes = new Uint8Array(size);
  bytes.set(head.subarray(0, size));
  return bytes;
}
