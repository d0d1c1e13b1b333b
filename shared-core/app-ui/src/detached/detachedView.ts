import type { DiskSummary, ResultNode } from '../engine/records';
import { browserView, type BrowserView } from '../workflow/views';
import type { DetachedState } from './detachedBrowser';

/** What the detached window draws, derived from its state the way the main window derives its own. */
export interface DetachedView {
  readonly browser: BrowserView;
  readonly selectedNode: ResultNode | null;
  /** Absent while there are no files. */
  readonly diskSummary: DiskSummary | undefined;
}

export type DetachedViewInputs = Pick<DetachedState, 'results' | 'facts' | 'categoryFilter' | 'expandedIds'> & {
  /** The selection shown (`shownSelectedId`). */
  readonly selectedId: string | undefined;
};

export function detachedView(inputs: DetachedViewInputs): DetachedView {
  const { results, facts, selectedId } = inputs;
  return {
    browser: browserView(inputs),
    selectedNode: results && selectedId !== undefined ? results.node(selectedId) : null,
    diskSummary: facts?.diskSummary,
  };
}
