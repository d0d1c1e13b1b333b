import type { CallAnswer, CallArgs, CallName, OffThread } from './offThread';

/** What the page posts to the engine worker. */
export type ToWorker =
  /**
   * First: where the page lies, beside which the engine's files lie, and the module the page compiled,
   * so that it is compiled once; without it the worker compiles its own.
   */
  | { readonly kind: 'start'; readonly baseUri: string; readonly module?: WebAssembly.Module }
  | { readonly kind: 'call'; readonly id: number; readonly name: CallName; readonly args: CallArgs<CallName> }
  /** The call's load was replaced: the worker stops it between files. */
  | { readonly kind: 'abandon'; readonly id: number };

/** What the engine worker posts back. */
export type FromWorker =
  /** The worker's engine has loaded: calls may come. */
  | { readonly kind: 'ready' }
  | { readonly kind: 'answer'; readonly id: number; readonly value: CallAnswer<CallName> }
  | { readonly kind: 'failure'; readonly id: number; readonly message: string; readonly name: string }
  /** The worker's engine did not load; no call will be answered. */
  | { readonly kind: 'broken'; readonly message: string };

/** Either end of the channel: a Worker, the worker's own scope, or a MessagePort in a test. */
export interface Channel<Out, In> {
  postMessage(message: Out): void;
  addEventListener(type: 'message', listener: (event: MessageEvent<In>) => void): void;
}

/** Answers every call that arrives on `channel` with `calls`, once they are there. */
export function serveCalls(channel: Channel<FromWorker, ToWorker>, calls: Promise<OffThread>): void {
  const running = new Map<number, AbortController>();
  calls.then(
    () => channel.postMessage({ kind: 'ready' }),
    (failure: unknown) => channel.postMessage({ kind: 'broken', message: failure instanceof Error ? failure.message : String(failure) }),
  );
  channel.addEventListener('message', ({ data }) => {
    if (data.kind === 'start') return;
    if (data.kind === 'abandon') {
      running.get(data.id)?.abort();
      return;
    }
    const { id, name, args } = data;
    const abandon = new AbortController();
    running.set(id, abandon);
    // The table's types meet the message's here, at this one place: the name picks the call its args were made for.
    const call = async (): Promise<CallAnswer<CallName>> => {
      const table = await calls;
      return (table[name] as (args: CallArgs<CallName>, signal: AbortSignal) => Promise<CallAnswer<CallName>>)(
        args,
        abandon.signal,
      );
    };
    call()
      .then(
        (value) => channel.postMessage({ kind: 'answer', id, value }),
        (failure: unknown) =>
          channel.postMessage({
            kind: 'failure',
            id,
            message: failure instanceof Error ? failure.message : String(failure),
            name: failure instanceof Error ? failure.name : 'Error',
          }),
      )
      .finally(() => running.delete(id));
  });
}

export interface CallsThrough {
  readonly calls: OffThread;
  /** The worker died: every waiting call, and every later one, rejects with `reason`. */
  fail(reason: Error): void;
}

/**
 * The calls as the page makes them through `channel`. A failure rejects with an Error carrying the
 * worker's message (and its name); a broken worker rejects every call, waiting or later.
 */
export function callsThrough(channel: Channel<ToWorker, FromWorker>): CallsThrough {
  const waiting = new Map<number, { resolve: (value: never) => void; reject: (failure: Error) => void }>();
  let broken: Error | undefined;
  let nextId = 0;
  const fail = (reason: Error): void => {
    broken = reason;
    for (const call of waiting.values()) call.reject(reason);
    waiting.clear();
  };
  channel.addEventListener('message', ({ data }) => {
    if (data.kind === 'ready') return;
    if (data.kind === 'broken') {
      fail(new Error(data.message));
      return;
    }
    const call = waiting.get(data.id);
    if (!call) return;
    waiting.delete(data.id);
    if (data.kind === 'answer') call.resolve(data.value as never);
    else call.reject(Object.assign(new Error(data.message), { name: data.name }));
  });
  const send = <K extends CallName>(name: K, args: CallArgs<K>, signal?: AbortSignal): Promise<CallAnswer<K>> => {
    if (broken) return Promise.reject(broken);
    nextId += 1;
    const id = nextId;
    const answer = new Promise<CallAnswer<K>>((resolve, reject) => waiting.set(id, { resolve, reject }));
    channel.postMessage({ kind: 'call', id, name, args });
    signal?.addEventListener('abort', () => channel.postMessage({ kind: 'abandon', id }), { once: true });
    return answer;
  };
  return {
    calls: {
      describeFolder: (args, signal) => send('describeFolder', args, signal),
      scanFolder: (args, signal) => send('scanFolder', args, signal),
      scanImage: (args, signal) => send('scanImage', args, signal),
    },
    fail,
  };
}
