import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createActivityStore, type ActivityStore } from './activityStore';
import { lcdView } from './lcdView';

let store: ActivityStore;

function message(): string {
  const { state, frameCounter } = store.getSnapshot();
  return lcdView(state, 'en', frameCounter).message;
}

beforeEach(() => {
  vi.useFakeTimers();
  store = createActivityStore();
});

afterEach(() => {
  store.dispose();
  vi.useRealTimers();
});

describe('activity store spinner', () => {
  it('cycles the Kxx disc every 280 ms, starting with the first frame', () => {
    store.startActivity('decodingKxx');
    const seen = [message()];
    for (let step = 0; step < 4; step += 1) {
      vi.advanceTimersByTime(280);
      seen.push(message());
    }
    expect(seen).toEqual(['DECODING KXX ◐', 'DECODING KXX ◓', 'DECODING KXX ◑', 'DECODING KXX ◒', 'DECODING KXX ◐']);
  });

  it('stops ticking once the run completes, and shows no spinner', () => {
    const token = store.startActivity('decodingKxx');
    vi.advanceTimersByTime(560);
    store.finishActivity(token, 'midiExportComplete');
    vi.advanceTimersByTime(2800);
    expect(store.getSnapshot().frameCounter).toBe(2);
    expect(message()).toBe('MIDI EXPORT COMPLETE');
    expect(vi.getTimerCount()).toBe(0);
  });

  it('restarts the beat for a new run', () => {
    store.startActivity('readingSource');
    vi.advanceTimersByTime(200);
    store.startActivity('refreshingSource');
    vi.advanceTimersByTime(200);
    expect(store.getSnapshot().frameCounter).toBe(0);
    vi.advanceTimersByTime(80);
    expect(store.getSnapshot().frameCounter).toBe(1);
  });

  it('keeps the beat through progress updates of the same run', () => {
    const token = store.startActivity('creatingPackage', { total: 4 });
    vi.advanceTimersByTime(200);
    store.progressActivity(token, { operation: 'copyingFiles', current: 1 });
    vi.advanceTimersByTime(80);
    expect(store.getSnapshot().frameCounter).toBe(1);
  });

  it('keeps a newer run spinning when an older one reports its end', () => {
    const older = store.startActivity('readingSource');
    store.startActivity('readingSource');
    store.finishActivity(older, 'sourceReady');
    vi.advanceTimersByTime(280);
    expect(store.isBusy()).toBe(true);
    expect(message()).toBe('READING SOURCE /');
  });

  it('tells subscribers of every change, ticks included, until they leave', () => {
    const listener = vi.fn();
    const leave = store.subscribe(listener);
    store.startActivity('scanningDisk');
    vi.advanceTimersByTime(280);
    leave();
    vi.advanceTimersByTime(280);
    expect(listener).toHaveBeenCalledTimes(2);
  });

  it('stops the ticker when disposed', () => {
    store.startActivity('scanningDisk');
    store.dispose();
    expect(vi.getTimerCount()).toBe(0);
  });
});
