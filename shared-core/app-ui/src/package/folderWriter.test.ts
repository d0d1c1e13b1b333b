import { describe, expect, it } from 'vitest';
import { FakeFolder } from '../testing/fakeFolder';
import { folderPackageWriter } from './folderWriter';
import { newPackageFolder } from './newPackageFolder';

describe('folderPackageWriter', () => {
  it('makes the folders a path needs and replaces a file whole', async () => {
    const root = new FakeFolder('OUT');
    const writer = folderPackageWriter(root);
    await writer.writeText('debug/zi2da77-safe/A.manifest.json', 'first, longer text');
    await writer.writeText('debug/zi2da77-safe/A.manifest.json', 'second');
    await writer.writeBytes('original_files/D/A.T01', new Uint8Array([65, 66]));
    expect(root.listing()).toEqual({
      'debug/zi2da77-safe/A.manifest.json': 'second',
      'original_files/D/A.T01': 'AB',
    });
  });

  it('writes exactly the bytes of a view, not the rest of its buffer', async () => {
    const root = new FakeFolder('OUT');
    const buffer = new TextEncoder().encode('xxABxx');
    await folderPackageWriter(root).writeBytes('a.bin', buffer.subarray(2, 4));
    expect(root.listing()).toEqual({ 'a.bin': 'AB' });
  });

  it('fails with the write error', async () => {
    const root = new FakeFolder('OUT');
    root.failingWrites.add('manifest.json');
    await expect(folderPackageWriter(root).writeText('manifest.json', '{}')).rejects.toThrow(
      'disk full writing manifest.json',
    );
  });
});

describe('newPackageFolder', () => {
  const candidate = (attempt: number): string => `X-${attempt}`;

  it('gives each package its own folder, the first free candidate, stepping past a file of that name', async () => {
    const picked = new FakeFolder('OUT');
    await picked.getFileHandle('X-3', { create: true });
    const names = [];
    for (let count = 0; count < 3; count += 1) names.push((await newPackageFolder(picked, candidate)).name);
    expect(names).toEqual(['X-1', 'X-2', 'X-4']);
    expect([...picked.folders.keys()]).toEqual(['X-1', 'X-2', 'X-4']);
  });

  it('passes on a failure that is not about the name being free', async () => {
    const picked = new FakeFolder('OUT');
    picked.getDirectoryHandle = () => Promise.reject(Object.assign(new Error('denied'), { name: 'NotAllowedError' }));
    await expect(newPackageFolder(picked, candidate)).rejects.toThrow('denied');
  });
});
