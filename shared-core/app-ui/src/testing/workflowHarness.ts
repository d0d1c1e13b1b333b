import { createActivityStore } from '../activity/activityStore';
import { lcdView } from '../activity/lcdView';
import type { AfterFrame } from '../detached/snapshotPublisher';
import type { StorageNotifications } from '../detached/storageNotifications';
import { fakeWindows } from '../detached/testing/fakeWindows';
import type { OffThread } from '../engine/offThread';
import type { HostInvoke } from '../host/hostBridge';
import { browserPlatform } from '../platform/browserPlatform';
import { hostPlatform } from '../platform/hostPlatform';
import type { Platform } from '../platform/platform';
import type { KeyValueStorage } from '../storage/keyValueStorage';
import { createWorkflow } from '../workflow/workflow';
import { fakeEngine, type FakeEngineOptions } from './fakeEngine';
import { FakeFolder } from './fakeFolder';

export function memoryStorage(initial: Record<string, string> = {}): KeyValueStorage & { values: Map<string, string> } {
  const values = new Map(Object.entries(initial));
  return { values, getItem: (key) => values.get(key) ?? null, setItem: (key, value) => void values.set(key, value) };
}

/** Frames drawn when a test says so: `draw()` runs what waited for the next frame. */
export function manualFrames() {
  let waiting: (() => void)[] = [];
  return {
    afterFrame: (step: () => void) => void waiting.push(step),
    pending: () => waiting.length,
    draw() {
      const steps = waiting;
      waiting = [];
      for (const step of steps) step();
    },
  };
}

/** 2026-05-17 14:03:27 local time. */
export const NOW = new Date(2026, 4, 17, 14, 3, 27, 123);

export interface HarnessOptions extends FakeEngineOptions {
  /** The engine's module still loading: the workflow gets this promise in place of the engine. */
  readonly engineLoading?: (engine: ReturnType<typeof fakeEngine>) => Promise<ReturnType<typeof fakeEngine>>;
  /** Host mode through this bridge; without it, a plain browser with an in-memory picked folder. */
  readonly invoke?: HostInvoke;
  readonly storage?: KeyValueStorage;
  /** When a published snapshot is written; by default after `frames.draw()`. */
  readonly afterFrame?: AfterFrame;
  /** The other windows' storage writes; none by default. */
  readonly notifications?: StorageNotifications;
  readonly windows?: ReturnType<typeof fakeWindows>;
  readonly pickFolder?: () => Promise<FakeFolder>;
  /** The clipboard; by default it takes every text. */
  readonly copyText?: (text: string) => Promise<void>;
  /** The engine worker's calls; by default the workflow runs them on the engine. */
  readonly offThread?: (engine: ReturnType<typeof fakeEngine>) => OffThread;
}

export function workflowHarness(options: HarnessOptions = {}) {
  const engine = fakeEngine(options);
  const activity = createActivityStore();
  const storage = options.storage ?? memoryStorage();
  const picked = new FakeFolder('Picked');
  const downloads: [string, string | Uint8Array][] = [];
  const clipboard: string[] = [];
  const windows = options.windows ?? fakeWindows();
  const frames = manualFrames();
  const browserWindows = {
    shell: windows.shellOf('main'),
    notifications: options.notifications ?? (() => () => undefined),
    address: 'index.html?browser=detached',
    afterFrame: options.afterFrame ?? frames.afterFrame,
  };
  const platform: Platform = options.invoke
    ? hostPlatform(options.invoke)
    : browserPlatform({
        pickFolder: options.pickFolder ?? (async () => picked),
        download: (name, content) => void downloads.push([name, content]),
      });
  const workflow = createWorkflow(
    {
      engine: options.engineLoading ? options.engineLoading(engine) : engine,
      ...(options.offThread ? { offThread: options.offThread(engine) } : {}),
      platform,
      activity,
      storage,
      copyText: options.copyText ?? (async (text) => void clipboard.push(text)),
      now: () => NOW,
      browserWindows,
    },
    'en',
  );
  return {
    workflow,
    engine,
    activity,
    storage,
    picked,
    downloads,
    clipboard,
    windows,
    frames,
    state: () => workflow.getSnapshot(),
    /** The log without its time stamps. */
    log: () => workflow.getSnapshot().logLines.map((line) => line.replace(/^\[\d\d:\d\d:\d\d\] /, '')),
    lcd() {
      const { state, frameCounter } = activity.getSnapshot();
      const view = lcdView(state, workflow.getSnapshot().language, frameCounter);
      return { message: view.message, detail: view.detail, busy: view.busy };
    },
    dispose() {
      workflow.dispose();
      activity.dispose();
    },
  };
}
