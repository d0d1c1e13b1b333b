import { describe, expect, it, vi } from 'vitest';
import type { PackageRunView } from '../engine/engine';
import type { PackageStep, StepOutcome } from '../engine/records';
import { packageResult } from '../testing/fakeEngine';
import { drivePackageRun, type PackageIo } from './packageDriver';

const bytes = (text: string): Uint8Array => new TextEncoder().encode(text);

/** A run that walks a fixed list of steps and records how each was answered. */
function listedRun(steps: PackageStep[]) {
  const answers: [StepOutcome, string | undefined][] = [];
  let index = 0;
  const run: PackageRunView & { disposed: boolean } = {
    disposed: false,
    next: () => steps[index] ?? { kind: 'failed', failure: 'past the end' },
    stepBytes: () => bytes('built'),
    complete(outcome, content) {
      answers.push([outcome, content && new TextDecoder().decode(content)]);
      index += 1;
    },
    report: () => null,
    dispose() {
      this.disposed = true;
    },
  };
  return { run, answers };
}

function recordingIo(failingPaths: readonly string[] = []) {
  const writes: [string, string][] = [];
  const progress: string[] = [];
  const write = async (path: string, content: string) => {
    if (failingPaths.includes(path)) throw new Error(`cannot write ${path}`);
    writes.push([path, content]);
  };
  const io: PackageIo = {
    writer: {
      writeText: (path, text) => write(path, text),
      writeBytes: (path, content) => write(path, new TextDecoder().decode(content)),
    },
    readEntry: async (index) => bytes(`entry ${index}`),
    readImage: async () => bytes('image'),
    onProgress: (state) => progress.push(state.message),
  };
  return { io, writes, progress };
}

describe('drivePackageRun', () => {
  it('performs every kind of step in order and hands a read entry back to the engine', async () => {
    const result = packageResult({ copiedFiles: 2 });
    const { run, answers } = listedRun([
      { kind: 'readEntry', entryIndex: 3 },
      { kind: 'write', path: 'original_files/D/A.T01', content: 'entry', entryIndex: 0 },
      { kind: 'progress', progress: { phase: 'file-backup', completed: 1, total: 2, message: 'Copied D/A.T01' } },
      { kind: 'write', path: 'image/disk.img', content: 'image' },
      { kind: 'write', path: 'midi/A.mid', content: 'bytes', size: 5 },
      { kind: 'write', path: 'manifest.json', content: 'text', text: '{}' },
      { kind: 'finished', result },
    ]);
    const { io, writes, progress } = recordingIo();
    await expect(drivePackageRun(run, io)).resolves.toEqual({ ok: true, result });
    expect(writes).toEqual([
      ['original_files/D/A.T01', 'entry 0'],
      ['image/disk.img', 'image'],
      ['midi/A.mid', 'built'],
      ['manifest.json', '{}'],
    ]);
    expect(progress).toEqual(['Copied D/A.T01']);
    expect(answers[0]).toEqual([{ done: true }, 'entry 3']);
    expect(run.disposed).toBe(true);
  });

  it('answers a failed write with its message and lets the engine decide what follows', async () => {
    const { run, answers } = listedRun([
      { kind: 'write', path: 'original_files/D/A.T01', content: 'entry', entryIndex: 0 },
      { kind: 'failed', failure: 'Could not write: cannot write original_files/D/A.T01' },
    ]);
    const { io } = recordingIo(['original_files/D/A.T01']);
    await expect(drivePackageRun(run, io)).resolves.toEqual({
      ok: false,
      failure: 'Could not write: cannot write original_files/D/A.T01',
    });
    expect(answers).toEqual([[{ done: false, message: 'cannot write original_files/D/A.T01' }, undefined]]);
    expect(run.disposed).toBe(true);
  });

  it('frees the run even when the engine itself throws', async () => {
    const { run } = listedRun([]);
    run.next = vi.fn(() => {
      throw new Error('engine fault');
    });
    await expect(drivePackageRun(run, recordingIo().io)).rejects.toThrow('engine fault');
    expect(run.disposed).toBe(true);
  });
});
