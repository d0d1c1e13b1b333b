import { useMemo, useSyncExternalStore } from 'react';
import { shownSelectedId, type DetachedBrowser, type DetachedState } from './detachedBrowser';
import { detachedView, type DetachedView } from './detachedView';

export function useDetachedState(browser: DetachedBrowser): DetachedState {
  return useSyncExternalStore(browser.subscribe, browser.getSnapshot);
}

/** Asks the result tree again only when the tree or the window's view of it changes. */
export function useDetachedView(state: DetachedState): DetachedView {
  const { results, facts, categoryFilter, expandedIds } = state;
  const selectedId = shownSelectedId(state);
  return useMemo(
    () => detachedView({ results, facts, categoryFilter, expandedIds, selectedId }),
    [results, facts, categoryFilter, expandedIds, selectedId],
  );
}
