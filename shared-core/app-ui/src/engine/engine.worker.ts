// The engine's module in a worker of its own, so that a load's reading, hashing and scanning never hold
// up the page: the page posts calls of the off-thread table and gets their records back.
import { loadEngine } from './loadEngine';
import { offThreadOn } from './offThreadOn';
import { serveCalls, type Channel, type FromWorker, type ToWorker } from './workerMessages';

const scope = self as unknown as Channel<FromWorker, ToWorker>;

// The engine's files lie beside the page, which says where it is in its first message, with the module
// it compiled when it could hand it over.
const started = new Promise<{ baseUri: string; module?: WebAssembly.Module }>((resolve) =>
  scope.addEventListener('message', ({ data }) => {
    if (data.kind === 'start') resolve(data);
  }),
);

serveCalls(
  scope,
  started.then(({ baseUri, module }) => loadEngine(baseUri, module ? Promise.resolve(module) : undefined)).then(offThreadOn),
);
