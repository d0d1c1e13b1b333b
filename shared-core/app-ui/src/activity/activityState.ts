/** Operations that run: the codes a run begins with or switches to through progress updates. */
export type RunOperation =
  | 'selectingSource'
  | 'readingSource'
  | 'refreshingSource'
  | 'scanningDisk'
  | 'analyzingAllData'
  | 'analyzingFiles'
  | 'creatingPackage'
  | 'copyingFiles'
  | 'preservingRaw'
  | 'decodingKxx'
  | 'exportingMidi'
  | 'exportingSysex'
  | 'convertingVoices'
  | 'convertingSystem'
  | 'mappingVoices'
  | 'convertingSysex'
  | 'rawPreserved'
  | 'writingSysex'
  | 'writingReport'
  | 'writingLog'
  | 'makingImage'
  | 'openingMidiFolder';

export type ActivityOperation = 'idle' | RunOperation | 'complete' | 'error';

export type ActivityCompletion =
  | 'sourceReady'
  | 'scanComplete'
  | 'packageCreated'
  | 'backupComplete'
  | 'midiExportComplete'
  | 'midiFolderOpened'
  | 'noMidiExported'
  | 'noSysexFound'
  | 'noValidSysex'
  | 'sysexExportComplete'
  | 'fullExportComplete'
  | 'selectSourceFirst'
  | 'openFolderFailed'
  | 'copyFailed'
  | 'imageSaved'
  | 'done';

/** What the LCD reports about the current or last long operation. Replaced whole on every change. */
export interface ActivityState {
  readonly operation: ActivityOperation;
  readonly busy: boolean;
  readonly token: number;
  readonly current?: number;
  readonly total?: number;
  readonly detail?: string;
  readonly completion?: ActivityCompletion;
  readonly error?: string;
}

export interface ActivityProgress {
  readonly current?: number;
  readonly total?: number;
  readonly detail?: string;
}

export interface ActivityPatch extends ActivityProgress {
  readonly operation?: RunOperation;
}

export function idleActivity(token = 0): ActivityState {
  return { operation: 'idle', busy: false, token };
}

export function beginActivity(
  operation: RunOperation,
  token: number,
  progress: ActivityProgress = {},
): ActivityState {
  return { operation, busy: true, token, ...progress };
}

/** Applied only to the busy state of the same run: a late report of an ended or older run is dropped. */
export function updateActivity(state: ActivityState, token: number, patch: ActivityPatch): ActivityState {
  if (state.token !== token || !state.busy) return state;
  return { ...state, ...patch };
}

export function completeActivity(
  state: ActivityState,
  completion: ActivityCompletion,
  patch: ActivityProgress = {},
): ActivityState {
  // An outcome replaces a failure of the same run, so the failure message goes with it.
  const { error: _failure, ...rest } = state;
  return { ...rest, ...patch, busy: false, operation: 'complete', completion };
}

export function failActivity(state: ActivityState, message: string): ActivityState {
  const { completion: _outcome, ...rest } = state;
  return { ...rest, busy: false, operation: 'error', error: message };
}
