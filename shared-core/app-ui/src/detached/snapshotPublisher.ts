import type { KeyValueStorage } from '../storage/keyValueStorage';
import type { WorkflowState } from '../workflow/workflowState';
import { publishedFieldsChanged, publishSnapshot } from './publishing';

/** Runs a step once the next frame has been drawn. */
export type AfterFrame = (step: () => void) => void;

const NO_FRAME_WAIT_MS = 100;

/**
 * The write comes after the frame that shows the change, never before it. A window that draws no frames
 * (hidden, minimised, or behind the detached window in some hosts) still writes, after a short wait.
 */
export const afterNextFrame: AfterFrame = (step) => {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    step();
  };
  requestAnimationFrame(() => setTimeout(once, 0));
  setTimeout(once, NO_FRAME_WAIT_MS);
};

export interface SnapshotPublisher {
  /** The main window's state went from `previous` to `next`. */
  stateChanged(previous: WorkflowState, next: WorkflowState): void;
  /** Writes the snapshot now: a reader is about to appear. */
  publishNow(): void;
  /** Drops a write still waiting for its frame. */
  dispose(): void;
}

export interface SnapshotPublisherDeps {
  readonly storage: KeyValueStorage;
  readonly state: () => WorkflowState;
  readonly now: () => Date;
  readonly afterFrame: AfterFrame;
}

/**
 * Publishes the main window's snapshot for the detached browser only while that window is open: a large
 * source's snapshot costs a serialisation and a storage write that no one reads otherwise. Changes within
 * one frame share one write of the latest state; opening the window publishes at once.
 */
export function createSnapshotPublisher(deps: SnapshotPublisherDeps): SnapshotPublisher {
  let waiting = false;
  let open = true;
  // The files' text is kept from write to write while the files are the same array.
  let written: { readonly files: WorkflowState['files']; readonly text: string } | undefined;
  const publishNow = () => {
    const state = deps.state();
    if (written?.files !== state.files) written = { files: state.files, text: JSON.stringify(state.files) };
    publishSnapshot(deps.storage, state, deps.now(), written.text);
  };
  return {
    stateChanged(previous, next) {
      if (waiting || !next.browserDetached) return;
      // A change made while the window was being opened is sent once it is known to be open.
      if (!publishedFieldsChanged(previous, next) && previous.browserDetached) return;
      waiting = true;
      deps.afterFrame(() => {
        waiting = false;
        if (open && deps.state().browserDetached) publishNow();
      });
    },
    publishNow,
    dispose() {
      open = false;
    },
  };
}
