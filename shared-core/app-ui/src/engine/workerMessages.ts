import { timeSlices } from '../workflow/slices';
import type { CallAnswer, CallArgs, CallName, OffThread } from './offThread';

// Files cloned in one message: a few ms of the page's time in Chromium, which asks the file system for each.
const FILES_PER_MESSAGE = 8;

/** What the page posts to the engine worker. */
export type ToWorker =
  /**
   * First: where the page lies, beside which the engine's files lie, and the module the page compiled,
   * so that it is compiled once; without it the worker compiles its own.
   */
  | { readonly kind: 'start'; readonly baseUri: string; readonly module?: WebAssembly.Module }
  /**
   * Files of the call `id`, sent a few at a time ahead of it: cloning a picked file asks the file system
   * (a wait of its own in some browsers), so no one task of the page clones a whole folder. The call then
   * comes with no files of its own and takes these.
   */
  | { readonly kind: 'files'; readonly id: number; readonly files: readonly File[] }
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
  const arriving = new Map<number, File[]>();
  calls.then(
    () => channel.postMessage({ kind: 'ready' }),
    (failure: unknown) => channel.postMessage({ kind: 'broken', message: failure instanceof Error ? failure.message : String(failure) }),
  );
  channel.addEventListener('message', ({ data }) => {
    if (data.kind === 'start') return;
    if (data.kind === 'files') {
      arriving.set(data.id, [...(arriving.get(data.id) ?? []), ...data.files]);
      return;
    }
    if (data.kind === 'abandon') {
      arriving.delete(data.id);
      running.get(data.id)?.abort();
      return;
    }
    const { id, name } = data;
    const files = arriving.get(id);
    arriving.delete(id);
    const args = files ? { ...data.args, files } : data.args;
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
  // The files a call takes, posted ahead of it within slices of time; answers whether the call is still to be made.
  const postFiles = async (id: number, files: readonly File[], signal: AbortSignal | undefined): Promise<boolean> => {
    const slices = timeSlices(() => !broken && !signal?.aborted);
    for (let at = 0; at < files.length; at += FILES_PER_MESSAGE) {
      channel.postMessage({ kind: 'files', id, files: files.slice(at, at + FILES_PER_MESSAGE) });
      if (!(await slices.breathe())) return false;
    }
    return true;
  };
  const send = async <K extends CallName>(name: K, args: CallArgs<K>, signal?: AbortSignal): Promise<CallAnswer<K>> => {
    if (broken) throw broken;
    nextId += 1;
    const id = nextId;
    const answer = new Promise<CallAnswer<K>>((resolve, reject) => waiting.set(id, { resolve, reject }));
    signal?.addEventListener('abort', () => channel.postMessage({ kind: 'abandon', id }), { once: true });
    const files = 'files' in args ? args.files : undefined;
    if (files && files.length > FILES_PER_MESSAGE) {
      if (!(await postFiles(id, files, signal))) {
        // Replaced, or the worker died (which has rejected the call already), before the call went.
        waiting.get(id)?.reject(new DOMException('The load was replaced.', 'AbortError'));
        waiting.delete(id);
        return answer;
      }
      channel.postMessage({ kind: 'call', id, name, args: { ...args, files: [] } });
    } else {
      channel.postMessage({ kind: 'call', id, name, args });
    }
    return answer;
  };
  return {
    calls: {
      scanFolder: (args, signal) => send('scanFolder', args, signal),
      scanImage: (args, signal) => send('scanImage', args, signal),
    },
    fail,
  };
}
