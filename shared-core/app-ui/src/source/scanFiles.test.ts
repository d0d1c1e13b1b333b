import { describe, expect, it } from 'vitest';
import { offThreadOn } from '../engine/offThreadOn';
import type { ScannedFile } from '../engine/records';
import { fakeEngine } from '../testing/fakeEngine';
import { pickedFile as picked } from '../testing/pickedFiles';
import { scanFiles } from './scanFiles';

// The scan as the page runs it where no worker starts; the worker runs the same calls.
const scan = async (files: File[]) => {
  const { read } = await scanFiles(offThreadOn(fakeEngine()), files, true);
  return read.texts.map((text, index) => read.entry(index, JSON.parse(text) as ScannedFile));
};

describe('scanFiles', () => {
  it('reads only the files the engine keeps and sorts them by path whatever order the reads end in', async () => {
    const files = [
      picked('D/C.T01', 'c', 8),
      picked('D/._C.T01', 'x'),
      picked('D/b.T01', 'b', 20),
      picked('D/a.T01', 'a', 3),
    ];
    const entries = await scan(files);
    expect(entries.map((entry) => entry.scanned.path)).toEqual(['D/a.T01', 'D/b.T01', 'D/C.T01']);
    // Each record stays paired with the picked file it was read from.
    expect(entries.map((entry) => 'file' in entry && entry.file.webkitRelativePath)).toEqual([
      'D/a.T01',
      'D/b.T01',
      'D/C.T01',
    ]);
  });

  it('hands the engine the SHA-256 of the whole content', async () => {
    const [entry] = await scan([picked('D/abc.bin', 'abc')]);
    expect(entry?.scanned.sha256).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });

  it('fails as a whole with the read error when one file cannot be read', async () => {
    const broken = picked('D/gone.T01', 'x');
    broken.arrayBuffer = () => Promise.reject(new Error('NotReadableError: the file changed'));
    await expect(scan([picked('D/a.T01', 'a'), broken])).rejects.toThrow(
      'NotReadableError: the file changed',
    );
  });
});
