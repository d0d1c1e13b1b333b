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

// The engine's marker strings, in its search order.
const markerStrings = [
  'MThd', 'MTrk', 'SY80 ALL', 'SY80_SEQALL', 'SY1 SEQALL', 'SY1_SEQALL', 'SY1_SEQ', 'COM-KSEQ',
  'LM__KSEQ', 'LM__NSEQ', 'LM__SS', 'LM 8101', 'KSEQ', 'NSEQ', 'ESEQ', 'SONG',
  'SEQ', 'TMP', 'TEMPO', 'VOICE', 'VCED', 'VMEM', 'ACED', 'MULTI',
  'PERFORM', 'PCED', 'PMEM', 'SYSTEM', 'SETUP', 'DRUM', 'PATTERN',
];

// An All Data container for the marker search's SIMD filters, which test 16
// to 64 offsets at once in chunks of 64 KiB: every marker and the pair F0 43
// at every offset modulo 32 (a stride of 33 against 33 slots, one a gap,
// meets every pairing in 1,056 steps), a marker and the pair across the two
// chunk edges and a marker in the last bytes, over filler drawn from the
// markers' own letters with some F0 and F7.
export function markersAtEveryPhase() {
  const chunk = 65536;
  const bytes = new Uint8Array(2 * chunk + 40);
  const alphabet = utf8.encode('SEQKMThdrYL_ 18ACOVIDRUPNTF');
  let state = 32;
  for (let i = 0; i < bytes.length; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    const draw = (state >>> 16) % 64;
    bytes[i] = draw === 0 ? 0xf0 : draw === 1 ? 0xf7 : alphabet[draw % alphabet.length];
  }
  const patterns = [...markerStrings.map((m) => utf8.encode(m)), Uint8Array.of(0xf0, 0x43), new Uint8Array(0)];
  // From offset 32 on: a file that begins "MThd" would be read as a MIDI file.
  for (let k = 0; k < 32 * patterns.length; ++k) bytes.set(patterns[k % patterns.length], 33 * k + 32);
  bytes.set(utf8.encode('SY80_SEQALL'), chunk - 5);
  bytes.set(Uint8Array.of(0xf0, 0x43), 2 * chunk - 1);
  bytes.set(utf8.encode('PATTERN'), bytes.length - 7);
  return bytes;
}
