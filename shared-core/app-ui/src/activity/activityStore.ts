import * as holderOps from './activityHolder';
import type { ActivityHolder } from './activityHolder';
import type { ActivityCompletion, ActivityPatch, ActivityProgress, RunOperation } from './activityState';
import { SPINNER_INTERVAL_MS } from './spinner';

export interface ActivityStore {
  getSnapshot(): ActivityHolder;
  subscribe(listener: () => void): () => void;
  startActivity(operation: RunOperation, progress?: ActivityProgress): number;
  progressActivity(token: number, patch: ActivityPatch): void;
  finishActivity(token: number, completion: ActivityCompletion, patch?: ActivityProgress): void;
  failActivityRun(token: number, message: string): void;
  showNotice(completion: ActivityCompletion, detail?: string): void;
  isBusy(): boolean;
  /** Stops the spinner ticker when the window goes away. */
  dispose(): void;
}

/**
 * Holds the main window's activity for the workflow and the LCD. The spinner ticks every 280 ms while the
 * state is busy; the ticker restarts whenever `busy` or the token changes, so each run starts its own beat.
 */
export function createActivityStore(): ActivityStore {
  let holder = holderOps.initialActivityHolder;
  let ticker: ReturnType<typeof setInterval> | undefined;
  const listeners = new Set<() => void>();

  function stopTicker(): void {
    if (ticker !== undefined) clearInterval(ticker);
    ticker = undefined;
  }

  function set(next: ActivityHolder): void {
    if (next === holder) return;
    const previous = holder.state;
    holder = next;
    if (previous.busy !== next.state.busy || previous.token !== next.state.token) {
      stopTicker();
      if (next.state.busy) ticker = setInterval(() => set(holderOps.advanceSpinner(holder)), SPINNER_INTERVAL_MS);
    }
    for (const listener of listeners) listener();
  }

  return {
    getSnapshot: () => holder,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    startActivity(operation, progress) {
      const started = holderOps.startActivity(holder, operation, progress);
      set(started.holder);
      return started.token;
    },
    progressActivity: (token, patch) => set(holderOps.progressActivity(holder, token, patch)),
    finishActivity: (token, completion, patch) => set(holderOps.finishActivity(holder, token, completion, patch)),
    failActivityRun: (token, message) => set(holderOps.failActivityRun(holder, token, message)),
    showNotice: (completion, detail) => set(holderOps.showNotice(holder, completion, detail)),
    isBusy: () => holderOps.isBusy(holder),
    dispose: stopTicker,
  };
}
