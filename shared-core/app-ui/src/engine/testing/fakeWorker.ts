import type { WorkerChannel } from '../engineWorker';
import type { Channel, FromWorker, ToWorker } from '../workerMessages';

type Listener<T> = (event: MessageEvent<T>) => void;

/**
 * Both ends of a worker's channel in one thread: each message is delivered in a later task, as a real
 * worker's are. `page` is what the page holds; `scope` is the worker's side, served by the test.
 */
export function fakeWorker() {
  const toScope = new Set<Listener<ToWorker>>();
  const toPage = new Set<Listener<FromWorker>>();
  const errors = new Set<(event: Event) => void>();
  const sent: ToWorker[] = [];
  const deliver = <T>(listeners: Set<Listener<T>>, data: T): void =>
    void setTimeout(() => {
      for (const listener of listeners) listener({ data } as MessageEvent<T>);
    }, 0);
  const page: WorkerChannel = {
    postMessage(message: ToWorker) {
      sent.push(message);
      deliver(toScope, message);
    },
    addEventListener(type: 'message' | 'error', listener: Listener<FromWorker> | ((event: Event) => void)) {
      if (type === 'message') toPage.add(listener as Listener<FromWorker>);
      else errors.add(listener as (event: Event) => void);
    },
  };
  const scope: Channel<FromWorker, ToWorker> = {
    postMessage: (message) => deliver(toPage, message),
    addEventListener: (_type, listener) => void toScope.add(listener),
  };
  return {
    page,
    scope,
    sent,
    /** The worker's script failed or it died. */
    crash: () => setTimeout(() => errors.forEach((listener) => listener(new Event('error'))), 0),
  };
}
