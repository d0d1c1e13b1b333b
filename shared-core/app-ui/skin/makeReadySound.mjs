// Writes the short ready chime played when the start-up display ends: two soft sine notes
// (E5 then A5) with a quick attack and an exponential fade, as 16-bit mono WAV on standard output.
const RATE = 22050;
const NOTES = [
  { hz: 659.25, start: 0, length: 0.22 },
  { hz: 880, start: 0.12, length: 0.42 },
];
const total = Math.ceil(RATE * 0.6);
const samples = new Float64Array(total);
for (const note of NOTES) {
  const first = Math.floor(note.start * RATE);
  const count = Math.floor(note.length * RATE);
  for (let i = 0; i < count && first + i < total; i += 1) {
    const t = i / RATE;
    const envelope = Math.min(1, t / 0.008) * Math.exp(-t * 7);
    samples[first + i] += 0.32 * envelope * (Math.sin(2 * Math.PI * note.hz * t) + 0.18 * Math.sin(4 * Math.PI * note.hz * t));
  }
}
const data = Buffer.alloc(total * 2);
samples.forEach((value, i) => data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, value)) * 32767), i * 2));
const header = Buffer.alloc(44);
header.write('RIFF', 0, 'latin1');
header.writeUInt32LE(36 + data.length, 4);
header.write('WAVEfmt ', 8, 'latin1');
header.writeUInt32LE(16, 16);
header.writeUInt16LE(1, 20);
header.writeUInt16LE(1, 22);
header.writeUInt32LE(RATE, 24);
header.writeUInt32LE(RATE * 2, 28);
header.writeUInt16LE(2, 32);
header.writeUInt16LE(16, 34);
header.write('data', 36, 'latin1');
header.writeUInt32LE(data.length, 40);
process.stdout.write(Buffer.concat([header, data]));
