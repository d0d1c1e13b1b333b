import type { KeyValueStorage } from '../storage/keyValueStorage';
import type { WorkflowState } from '../workflow/workflowState';
import { writeSnapshot, type BrowserSnapshot } from './snapshot';

/** The main window's fields the detached browser follows. */
const PUBLISHED_FIELDS = [
  'source',
  'files',
  'selectedId',
  'expandedIds',
  'language',
  'currentPackageName',
  'currentPackagePath',
] as const satisfies readonly (keyof WorkflowState)[];

type Published = Pick<WorkflowState, (typeof PUBLISHED_FIELDS)[number]>;

export function snapshotOf(state: Published, now: Date): BrowserSnapshot {
  return {
    source: state.source ?? null,
    files: state.files,
    selectedId: state.selectedId ?? null,
    expandedIds: [...state.expandedIds],
    language: state.language,
    currentPackageName: state.currentPackageName ?? null,
    currentPackagePath: state.currentPackagePath ?? null,
    savedAt: now.toISOString(),
  };
}

/** Every change replaces the values it touches, so a changed field is a different value. */
export function publishedFieldsChanged(previous: Published, next: Published): boolean {
  return PUBLISHED_FIELDS.some((field) => previous[field] !== next[field]);
}

/** `filesText` is `state.files` as JSON when the caller keeps it from an earlier write. */
export function publishSnapshot(storage: KeyValueStorage, state: Published, now: Date, filesText?: string): void {
  writeSnapshot(storage, snapshotOf(state, now), filesText);
}
