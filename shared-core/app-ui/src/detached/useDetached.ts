import { useSyncExternalStore } from 'react';
import type { CategoryItem, DiskSummary } from '../engine/records';
import { useBrowserTable, useSelection, type BrowserTable } from '../panel/hooks/useBrowserTable';
import type { SelectionInput } from '../panel/rules/selectionRows';
import { shownSelectedId, type DetachedBrowser, type DetachedState } from './detachedBrowser';

export function useDetachedState(browser: DetachedBrowser): DetachedState {
  return useSyncExternalStore(browser.subscribe, browser.getSnapshot);
}

/** What the detached window draws, asked of the snapshot's tree through the front panel's own hooks. */
export interface DetachedView {
  readonly table: BrowserTable;
  readonly selection: SelectionInput;
  /** Absent while there are no files. */
  readonly diskSummary: DiskSummary | undefined;
}

export function useDetachedView(state: DetachedState, noSourceCategories: () => readonly CategoryItem[]): DetachedView {
  const { loaded, snapshot } = state;
  const table = useBrowserTable(state, noSourceCategories);
  const selection = useSelection({
    loaded,
    selectedId: shownSelectedId(state),
    files: snapshot.files,
    language: snapshot.language,
  });
  return { table, selection, diskSummary: state.facts?.diskSummary };
}
