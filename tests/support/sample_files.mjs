// The bytes of the kinds of file the engine tells apart, for the tests that
// build a disk folder and compare two programs on it.

const utf8 = new TextEncoder();

export function voiceBank(header, mode) {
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
export function convertibleKxx() {
  const bytes = new Uint8Array(48);
  bytes.set([0xf0, 0x00, 0xc4, 0x3c, 0x64, 0x84, 0xc4, 0x3e, 0x64, 0x84, 0xc4, 0x40, 0x64, 0x84, 0xf2,
    0xf0, 0x02, 0xc8, 0x30, 0x50, 0x84, 0xc8, 0x32, 0x50, 0x84, 0xc8, 0x34, 0x50, 0xf2]);
  return bytes;
}

export const standardMidi = Uint8Array.from([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
  0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, 4, 0x00, 0xff, 0x2f, 0x00]);

// An All Data container: sequencer markers, an embedded MIDI file and a
// Yamaha SysEx frame inside filler.
export function allDataContainer() {
  const bytes = new Uint8Array(40000).fill(0x20);
  bytes.set(utf8.encode('SY1_SEQALL'), 128);
  bytes.set(utf8.encode('COM-KSEQSY'), 4096);
  bytes.set(standardMidi, 9000);
  bytes.set([0xf0, 0x43, 0x00, 0x7a, 0x01, 0x02, 0x03, 0xf7], 20000);
  bytes.set(utf8.encode('VOICE'), 30000);
  return bytes;
}
