// Writes a disk folder of `count` files of the kinds a real SY disk holds, for the panel's browser
// tests and timings: All Data containers with sequence markers, an embedded MIDI file and a SysEx
// frame; Standard MIDI files; SysEx dumps; Kxx files; and a text file the program only preserves.
import fs from 'node:fs';
import path from 'node:path';

const ascii = (text) => Buffer.from(text, 'latin1');

function midiFile() {
  const track = Buffer.from([0x00, 0x90, 0x3c, 0x64, 0x60, 0x80, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00]);
  const header = Buffer.from([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0, 96]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(track.length);
  return Buffer.concat([header, ascii('MTrk'), length, track]);
}

const sysexFrame = () => Buffer.from([0xf0, 0x43, 0x00, 0x7e, 0x00, 0x02, 0x01, 0x02, 0x7d, 0xf7]);

function container(index) {
  const filler = (size) => Buffer.alloc(size, index & 0x7f);
  return Buffer.concat([
    ascii('SY80_SEQALL'),
    filler(200),
    ascii('COM-KSEQ'),
    filler(120),
    ascii('KSEQ'),
    filler(300),
    ascii('SY1_SEQ'),
    filler(256),
    midiFile(),
    filler(64),
    sysexFrame(),
    filler(512),
  ]);
}

/** Files of the folder by relative path; the kinds repeat in a fixed cycle. */
export function fixtureFiles(count) {
  const files = [];
  for (let i = 0; i < count; i += 1) {
    const number = String((i % 99) + 1).padStart(2, '0');
    const group = Math.floor(i / 99);
    switch (i % 5) {
      case 0:
        files.push([`SONGS${group}/ALL${number}.T${number}`, container(i)]);
        break;
      case 1:
        files.push([`MIDI${group}/TUNE${number}.MID`, midiFile()]);
        break;
      case 2:
        files.push([`SYSEX${group}/BANK${number}.SYX`, sysexFrame()]);
        break;
      case 3:
        files.push([`SEQ${group}/SEQ${number}.K${number}`, Buffer.concat([ascii('KSEQ'), Buffer.alloc(400, i & 0x7f)])]);
        break;
      default:
        files.push([`NOTES${group}/NOTE${number}.TXT`, ascii(`Notes for disk ${i}\n`)]);
    }
  }
  return files;
}

/** Writes the folder below `parent` under `name` and returns its path. */
export function writeFixtureFolder(parent, name, count) {
  const root = path.join(parent, name);
  fs.rmSync(root, { recursive: true, force: true });
  for (const [relative, bytes] of fixtureFiles(count)) {
    const file = path.join(root, relative);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
  }
  return root;
}
