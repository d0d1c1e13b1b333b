// A large load's page-side work in slices short enough that the page draws and takes input between them.

type Scheduler = { yield?: () => Promise<void> };

/**
 * The next task: the scheduler's own yield where the browser offers it, else a message to this thread,
 * which no timer clamp delays.
 */
export function nextTask(): Promise<void> {
  const scheduler = (globalThis as { scheduler?: Scheduler }).scheduler;
  if (scheduler?.yield) return scheduler.yield();
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(undefined);
  });
}

// Long enough that a small folder goes through in one task and a large one in few; short enough that
// the page answers input well inside the 50 ms a user notices.
export const SLICE_MS = 24;

/**
 * One piece of work cut into slices by time: it runs on until its slice has had `SLICE_MS`, then yields
 * to the page. Work that never uses up a slice never yields.
 */
export interface Slices {
  /**
   * Yields when this slice has had its time (the next slice begins after it); answers whether the work is
   * still wanted, which only a yield can change. Once unwanted, always unwanted.
   */
  breathe(): Promise<boolean>;
}

/** Slices of work that stops being wanted once `wanted()` says so; the first slice begins now. */
export function timeSlices(wanted: () => boolean, now: () => number = () => performance.now()): Slices {
  let started = now();
  let abandoned = false;
  return {
    async breathe() {
      if (abandoned) return false;
      if (now() - started < SLICE_MS) return true;
      await nextTask();
      started = now();
      abandoned = !wanted();
      return !abandoned;
    },
  };
}

/**
 * `step(item, index)` for every item, in order, within `slices`. Answers the results, or undefined when
 * the work stopped being wanted at a yield.
 */
export async function mapInSlices<T, U>(
  items: readonly T[],
  step: (item: T, index: number) => U,
  slices: Slices,
): Promise<U[] | undefined> {
  const results: U[] = [];
  for (const item of items) {
    results.push(step(item, results.length));
    if (!(await slices.breathe())) return undefined;
  }
  return results;
}

/** The texts in runs of about `bytes` characters each (a longer text is a run of its own), in order. */
export function runsOf(texts: readonly string[], bytes: number): string[][] {
  const runs: string[][] = [];
  let run: string[] = [];
  let length = 0;
  for (const text of texts) {
    if (run.length > 0 && length + text.length > bytes) {
      runs.push(run);
      run = [];
      length = 0;
    }
    run.push(text);
    length += text.length;
  }
  if (run.length > 0) runs.push(run);
  return runs;
}
