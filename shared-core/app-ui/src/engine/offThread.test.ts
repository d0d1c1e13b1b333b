import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeEngine } from '../testing/fakeEngine';
import { pickedFile } from '../testing/pickedFiles';
import { pickedFileOf, relativePathsOf } from '../source/pickedFile';
import { offThreadEngine } from './engineWorker';
import type { OffThread } from './offThread';
import type { ScannedFile } from './records';
import { offThreadOn } from './offThreadOn';
import { fakeWorker } from './testing/fakeWorker';
import { callsThrough, serveCalls } from './workerMessages';

afterEach(() => vi.restoreAllMocks());

const MODULE = {} as WebAssembly.Module;

const read = (text: string) => JSON.parse(text) as ScannedFile;

const folder = (...paths: string[]) => {
  const files = paths.map((path) => pickedFile(path, path));
  return { files, paths: relativePathsOf(files), recursive: true };
};

/** The calls on a fake engine, each marking who answered it. */
function answeredBy(who: string): OffThread {
  const calls = offThreadOn(fakeEngine());
  return {
    scanFolder: async (args, signal) => {
      const answer = await calls.scanFolder(args, signal);
      const renamed = (text: string) => {
        const record = JSON.parse(text) as ScannedFile;
        return JSON.stringify({ ...record, name: `${who}:${record.name}` });
      };
      return { ...answer, records: answer.records.map(renamed) };
    },
    scanImage: (args, signal) => calls.scanImage(args, signal),
  };
}

describe('the worker’s messages', () => {
  it('carry a call to the worker’s table and its answer back', async () => {
    const worker = fakeWorker();
    serveCalls(worker.scope, Promise.resolve(answeredBy('worker')));
    const { calls } = callsThrough(worker.page);
    const answer = await calls.scanFolder(folder('D/b.T01', 'D/._x', 'D/a.T01'));
    expect(answer.chosen).toEqual([2, 0]);
    expect(answer.records.map((record) => read(record).name)).toEqual(['worker:a.T01', 'worker:b.T01']);
  });

  it('send a large folder’s files ahead of its call, a few a message, and the worker hands the call them all', async () => {
    const worker = fakeWorker();
    serveCalls(worker.scope, Promise.resolve(answeredBy('worker')));
    const paths = Array.from({ length: 40 }, (_, index) => `D/F${String(index).padStart(2, '0')}.T01`);
    const answer = await callsThrough(worker.page).calls.scanFolder(folder(...paths));
    expect(answer.records.map((record) => read(record).path)).toEqual(paths);
    const kinds = worker.sent.map((message) => message.kind);
    expect(kinds.filter((kind) => kind === 'files').length).toBeGreaterThan(1);
    expect(kinds.at(-1)).toBe('call');
    expect(worker.sent.at(-1)).toMatchObject({ args: { files: [] } });
  });

  it('stop sending a folder’s files once its load is replaced, and never make the call', async () => {
    const worker = fakeWorker();
    serveCalls(worker.scope, Promise.resolve(answeredBy('worker')));
    const replaced = new AbortController();
    const post = worker.page.postMessage.bind(worker.page);
    worker.page.postMessage = (message) => {
      post(message);
      if (message.kind !== 'files') return;
      // Each part takes a while, so that the slice runs out and yields; the load is replaced meanwhile.
      const until = performance.now() + 10;
      while (performance.now() < until);
      replaced.abort();
    };
    const paths = Array.from({ length: 200 }, (_, index) => `D/F${index}.T01`);
    await expect(callsThrough(worker.page).calls.scanFolder(folder(...paths), replaced.signal)).rejects.toMatchObject({
      name: 'AbortError',
    });
    const kinds = worker.sent.map((message) => message.kind);
    expect(kinds).not.toContain('call');
    expect(kinds.filter((kind) => kind === 'files').length).toBeLessThan(200 / 8);
    expect(kinds).toContain('abandon');
  });

  it('carry a failure back as an Error with the worker’s message and name', async () => {
    const worker = fakeWorker();
    const table: OffThread = {
      ...answeredBy('worker'),
      scanImage: () => Promise.reject(Object.assign(new Error('The file changed.'), { name: 'NotReadableError' })),
    };
    serveCalls(worker.scope, Promise.resolve(table));
    const failure = callsThrough(worker.page).calls.scanImage({ file: pickedFile('x.img', 'x'), picked: pickedFileOf(pickedFile('x.img', 'x')) });
    await expect(failure).rejects.toMatchObject({ message: 'The file changed.', name: 'NotReadableError' });
  });

  it('abandon a call in the worker when its load is replaced', async () => {
    const worker = fakeWorker();
    let seen: AbortSignal | undefined;
    const table: OffThread = {
      ...answeredBy('worker'),
      scanFolder: (_args, signal) =>
        new Promise((_, reject) => {
          seen = signal;
          signal?.addEventListener('abort', () => reject(new DOMException('replaced', 'AbortError')));
        }),
    };
    serveCalls(worker.scope, Promise.resolve(table));
    const replaced = new AbortController();
    const call = callsThrough(worker.page).calls.scanFolder(folder('D/a.T01'), replaced.signal);
    await vi.waitFor(() => expect(seen).toBeDefined());
    replaced.abort();
    await expect(call).rejects.toMatchObject({ name: 'AbortError' });
    expect(seen?.aborted).toBe(true);
  });

  it('reject every call, waiting or later, once the worker dies', async () => {
    const worker = fakeWorker();
    const through = callsThrough(worker.page);
    const waiting = through.calls.scanFolder(folder('D/a.T01'));
    through.fail(new Error('The engine worker stopped.'));
    await expect(waiting).rejects.toThrow('The engine worker stopped.');
    await expect(through.calls.scanFolder(folder('D/a.T01'))).rejects.toThrow('The engine worker stopped.');
  });
});

describe('the engine on this thread', () => {
  it('stops reading a replaced load before its next file', async () => {
    const engine = fakeEngine();
    const scanFile = vi.spyOn(engine, 'scanFile');
    const replaced = new AbortController();
    replaced.abort();
    await expect(offThreadOn(engine).scanFolder(folder('D/a.T01', 'D/b.T01'), replaced.signal)).rejects.toMatchObject({
      name: 'AbortError',
    });
    expect(scanFile).not.toHaveBeenCalled();
  });

  it('answers records sorted by path, each beside its file, whatever order the reads end in', async () => {
    const files = [pickedFile('D/b-slow.T01', 's', 20), pickedFile('D/._x', 'x'), pickedFile('D/a-fast.T01', 'f')];
    const answer = await offThreadOn(fakeEngine()).scanFolder({ files, paths: relativePathsOf(files), recursive: true });
    expect(answer.records.map((record) => read(record).path)).toEqual(['D/a-fast.T01', 'D/b-slow.T01']);
    expect(answer.chosen).toEqual([2, 0]);
  });

  it('reads the files’ sizes itself and takes their paths from the page, which a crossing may drop', async () => {
    // Files as a browser may hand them to a worker: with their bytes and dates, without their paths.
    const files = [new File(['abcd'], 'a.T01', { lastModified: 7 }), new File(['ef'], '._x', { lastModified: 9 })];
    const answer = await offThreadOn(fakeEngine()).scanFolder({ files, paths: ['DISK/SUB/a.T01', 'DISK/._x'], recursive: true });
    expect(answer.source).toMatchObject({ kind: 'folder', label: 'DISK', fileCount: 2, byteSize: 6 });
    expect(answer.records.map(read).map(({ path, size }) => [path, size])).toEqual([['DISK/SUB/a.T01', 4]]);
  });
});

describe('where the worker cannot serve', () => {
  const inPage = () => Promise.resolve(answeredBy('page'));
  const names = async (calls: OffThread) => (await calls.scanFolder(folder('D/a.T01'))).records.map((record) => read(record).name);

  it.each([
    [
      'the worker serves once its engine is ready',
      (worker: ReturnType<typeof fakeWorker>) => serveCalls(worker.scope, Promise.resolve(answeredBy('worker'))),
      ['worker:a.T01'],
    ],
    [
      'its engine did not load',
      (worker: ReturnType<typeof fakeWorker>) => serveCalls(worker.scope, Promise.reject(new Error('no module'))),
      ['page:a.T01'],
    ],
    ['its script did not load', (worker: ReturnType<typeof fakeWorker>) => worker.crash(), ['page:a.T01']],
  ])('%s', async (_case, behave, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const worker = fakeWorker();
    const calls = offThreadEngine('http://page/', inPage, Promise.resolve(MODULE), () => worker.page);
    // A pick before the worker's engine is there does not wait for it.
    expect(await names(calls)).toEqual(['page:a.T01']);
    behave(worker);
    await new Promise((settled) => setTimeout(settled, 20));
    expect(await names(calls)).toEqual(expected);
    // The worker learns where the page lies, and gets its compiled module, before anything else.
    expect(worker.sent[0]).toEqual({ kind: 'start', baseUri: 'http://page/', module: MODULE });
  });

  it.each([
    ['the page’s compile failed', () => Promise.reject(new Error('no module')), () => undefined],
    [
      'the module cannot be handed to a worker',
      () => Promise.resolve(MODULE),
      (message: unknown) => {
        if ((message as { module?: unknown }).module) throw new DOMException('no clone', 'DataCloneError');
      },
    ],
  ])('starts a worker that compiles its own module when %s', async (_case, compiled, refuse) => {
    const worker = fakeWorker();
    const post = worker.page.postMessage.bind(worker.page);
    worker.page.postMessage = (message) => (refuse(message), post(message));
    offThreadEngine('http://page/', inPage, compiled(), () => worker.page);
    await vi.waitFor(() => expect(worker.sent).toEqual([{ kind: 'start', baseUri: 'http://page/' }]));
  });

  it('runs the calls in the page when no worker may start (a page opened from a file, a policy)', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const calls = offThreadEngine('file:///page/', inPage, Promise.resolve(MODULE), () => {
      throw new DOMException('Workers are not allowed here.', 'SecurityError');
    });
    expect(await names(calls)).toEqual(['page:a.T01']);
    expect(warn.mock.calls[0]?.[0]).toMatch(/^\[Vexmoor\] /);
  });
});
