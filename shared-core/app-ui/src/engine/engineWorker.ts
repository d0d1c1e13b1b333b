import type { OffThread } from './offThread';
import { callsThrough, type Channel, type FromWorker, type ToWorker } from './workerMessages';

/** A started engine worker as the page talks to it; a test gives a channel of its own. */
export type WorkerChannel = Channel<ToWorker, FromWorker> & {
  addEventListener(type: 'error', listener: (event: Event) => void): void;
};

function startWorker(): WorkerChannel {
  return new Worker(new URL('./engine.worker.ts', import.meta.url), { type: 'module' });
}

/**
 * The load's heavy calls in the engine worker. Where no worker starts (a page opened from a file, a
 * policy that forbids workers, a worker whose engine does not load) the same calls run on the page's
 * own engine, `inPage`, as they did before there was a worker; so do calls made while the worker's
 * engine is still loading, since a pick never waits for the worker. The worker is handed the module the
 * page compiled, `compiled`, once it is there, rather than compiling it again.
 */
export function offThreadEngine(
  baseUri: string,
  inPage: () => Promise<OffThread>,
  compiled: Promise<WebAssembly.Module>,
  start: () => WorkerChannel = startWorker,
): OffThread {
  let worker: WorkerChannel;
  try {
    worker = start();
  } catch (failure) {
    console.warn('[Vexmoor] The engine worker did not start; loads run in the page:', failure);
    return whenThere(inPage());
  }
  const through = callsThrough(worker);
  const page = whenThere(inPage());
  let route: OffThread = page;
  const fallBack = (why: unknown): void => {
    console.warn('[Vexmoor] The engine worker failed; loads run in the page:', why);
    route = page;
  };
  worker.addEventListener('message', ({ data }) => {
    if (data.kind === 'ready') route = through.calls;
    if (data.kind === 'broken') fallBack(data.message);
  });
  worker.addEventListener('error', (event) => {
    fallBack(event);
    // A worker that dies after it was ready leaves no call waiting for ever.
    through.fail(new Error('The engine worker stopped.'));
  });
  compiled.then(
    (module) => {
      try {
        worker.postMessage({ kind: 'start', baseUri, module });
      } catch {
        // A browser that cannot hand a module to a worker: the worker compiles its own.
        worker.postMessage({ kind: 'start', baseUri });
      }
    },
    () => worker.postMessage({ kind: 'start', baseUri }),
  );
  return {
    scanFolder: (args, signal) => route.scanFolder(args, signal),
    scanImage: (args, signal) => route.scanImage(args, signal),
  };
}

function whenThere(route: Promise<OffThread>): OffThread {
  return {
    scanFolder: async (args, signal) => (await route).scanFolder(args, signal),
    scanImage: async (args, signal) => (await route).scanImage(args, signal),
  };
}
