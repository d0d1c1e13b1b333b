// A large load's page-side work in slices short enough that the page draws and takes input between them.

/** The next task: one of its own where the browser offers it, else a timer (clamped when timers nest). */
export function nextTask(): Promise<void> {
  const scheduler = (globalThis as { scheduler?: { yield?: () => Promise<void> } }).scheduler;
  if (scheduler?.yield) return scheduler.yield();
  return new Promise((resolve) => setTimeout(resolve, 0));
}

// Well inside one frame, with room left for the page's own drawing.
const SLICE_MS = 8;

/**
 * `step(item, index)` for every item, in order, as many in a task as fit in a slice, yielding between the
 * slices. Answers the results, or undefined when `wanted()` says after a yield that they no longer are.
 */
export async function mapInSlices<T, U>(
  items: readonly T[],
  step: (item: T, index: number) => U,
  wanted: () => boolean,
): Promise<U[] | undefined> {
  const results: U[] = [];
  while (results.length < items.length) {
    const started = performance.now();
    do results.push(step(items[results.length]!, results.length));
    while (results.length < items.length && performance.now() - started < SLICE_MS);
    await nextTask();
    if (!wanted()) return undefined;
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
