import { failureMessage } from '../host/hostBridge';
import type { WindowShell } from '../platform/windowShell';
import type { WorkflowContext } from '../workflow/workflowContext';
import type { WorkflowState } from '../workflow/workflowState';
import { DETACHED_WINDOW_LABEL, detachedWindow } from './detachedWindow';
import { DOCK_EVENT_STORAGE_KEY, writeDockEvent } from './snapshot';
import { createSnapshotPublisher, type AfterFrame } from './snapshotPublisher';
import type { StorageNotifications } from './storageNotifications';

/** What the main window needs to open, find and dock the detached browser. */
export interface BrowserWindows {
  readonly shell: WindowShell;
  readonly notifications: StorageNotifications;
  /** The detached page's address (`detachedAddress` of this page's location). */
  readonly address: string;
  /** When the snapshot is written after a change: once the next frame is drawn (`afterNextFrame`). */
  readonly afterFrame: AfterFrame;
}

/** The main window's side of the detached browser. */
export interface BrowserLink {
  /** DETACH / FOCUS BROWSER: creates the window once, then shows and focuses it. */
  open(): Promise<void>;
  /** DOCK: back to the DATA page, and the detached window closed. */
  dock(): Promise<void>;
  /** The main window's state changed: the open detached browser gets the new snapshot. */
  stateChanged(previous: WorkflowState, next: WorkflowState): void;
  /** Stops hearing dock events and publishing. */
  dispose(): void;
}

function payloadText(payload: unknown): string {
  if (typeof payload === 'string') return payload;
  if (payload instanceof Error) return payload.message;
  return JSON.stringify(payload) ?? String(payload);
}

export function createBrowserLink(ctx: WorkflowContext): BrowserLink {
  const { shell, notifications, address, afterFrame } = ctx.browserWindows;
  const publisher = createSnapshotPublisher({ storage: ctx.storage, state: ctx.state, now: ctx.now, afterFrame });
  const setDetached = (browserDetached: boolean) => ctx.update({ browserDetached });
  const fail = (message: string) => {
    ctx.log(`Detached browser window failed: ${message}`);
    setDetached(false);
  };
  // A second press while the first is still asking the shell joins it, so one window is ever made.
  let opening: Promise<void> | undefined;

  async function openOrFocus(): Promise<void> {
    publisher.publishNow();
    try {
      const existing = await shell.findWindow(DETACHED_WINDOW_LABEL);
      if (existing) {
        await existing.show();
        await existing.setFocus();
        setDetached(true);
        return;
      }
      await shell.createWindow(detachedWindow(address), {
        created: () => setDetached(true),
        destroyed: () => setDetached(false),
        error: (payload) => fail(payloadText(payload)),
      });
    } catch (failure) {
      fail(failureMessage(failure));
    }
  }

  const stopHearing = notifications((key) => {
    if (key === DOCK_EVENT_STORAGE_KEY) ctx.update({ browserDetached: false, page: 'data' });
  });

  return {
    open() {
      opening ??= openOrFocus().finally(() => {
        opening = undefined;
      });
      return opening;
    },
    async dock() {
      ctx.update({ browserDetached: false, page: 'data' });
      writeDockEvent(ctx.storage, ctx.now());
      try {
        await (await shell.findWindow(DETACHED_WINDOW_LABEL))?.close();
      } catch {
        // Already gone or refused: the main window has taken the browser back either way.
      }
    },
    stateChanged: publisher.stateChanged,
    dispose() {
      stopHearing();
      publisher.dispose();
    },
  };
}
