import {
  beginActivity,
  completeActivity,
  failActivity,
  idleActivity,
  updateActivity,
  type ActivityCompletion,
  type ActivityPatch,
  type ActivityProgress,
  type ActivityState,
  type RunOperation,
} from './activityState';

/** The main window's activity with its token counter (only grows) and spinner frame counter. */
export interface ActivityHolder {
  readonly state: ActivityState;
  readonly lastToken: number;
  readonly frameCounter: number;
}

export const initialActivityHolder: ActivityHolder = { state: idleActivity(0), lastToken: 0, frameCounter: 0 };

export interface StartedActivity {
  readonly holder: ActivityHolder;
  readonly token: number;
}

export function startActivity(
  holder: ActivityHolder,
  operation: RunOperation,
  progress: ActivityProgress = {},
): StartedActivity {
  const token = holder.lastToken + 1;
  return { holder: { state: beginActivity(operation, token, progress), lastToken: token, frameCounter: 0 }, token };
}

export function progressActivity(holder: ActivityHolder, token: number, patch: ActivityPatch): ActivityHolder {
  const state = updateActivity(holder.state, token, patch);
  return state === holder.state ? holder : { ...holder, state };
}

// Completion and failure test the token only: a run may end after its last progress report.
export function finishActivity(
  holder: ActivityHolder,
  token: number,
  completion: ActivityCompletion,
  patch?: ActivityProgress,
): ActivityHolder {
  if (holder.state.token !== token) return holder;
  return { ...holder, state: completeActivity(holder.state, completion, patch) };
}

export function failActivityRun(holder: ActivityHolder, token: number, message: string): ActivityHolder {
  if (holder.state.token !== token) return holder;
  return { ...holder, state: failActivity(holder.state, message) };
}

/** An outcome message with no busy phase; it takes a token so that older runs can no longer end over it. */
export function showNotice(holder: ActivityHolder, completion: ActivityCompletion, detail?: string): ActivityHolder {
  const token = holder.lastToken + 1;
  const begun = beginActivity('selectingSource', token, detail === undefined ? {} : { detail });
  return { ...holder, state: completeActivity(begun, completion), lastToken: token };
}

export function isBusy(holder: ActivityHolder): boolean {
  return holder.state.busy;
}

export function advanceSpinner(holder: ActivityHolder): ActivityHolder {
  return { ...holder, frameCounter: holder.frameCounter + 1 };
}
