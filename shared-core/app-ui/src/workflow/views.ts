import type { CategoryItem, NodeDetails, VisibleRow } from '../engine/records';
import { canUseSource } from './derived';
import type { ExportCenterInputs } from './exportCenter';
import type { WorkflowState } from './workflowState';

export interface BrowserView {
  readonly categories: readonly CategoryItem[];
  readonly rows: readonly VisibleRow[];
  readonly details: NodeDetails | null;
}

const EMPTY_BROWSER: BrowserView = { categories: [], rows: [], details: null };

/** The file browser's lists, answered by the load's result tree. */
export function browserView(
  state: Pick<WorkflowState, 'results' | 'categoryFilter' | 'expandedIds' | 'selectedId'>,
): BrowserView {
  const { results, categoryFilter, expandedIds, selectedId } = state;
  if (!results) return EMPTY_BROWSER;
  return {
    categories: results.categories(),
    rows: results.visibleRows(categoryFilter, [...expandedIds]),
    details: selectedId === undefined ? null : results.nodeDetails(selectedId),
  };
}

export function exportCenterInputs(state: WorkflowState, busy: boolean): ExportCenterInputs {
  return {
    busy,
    canUseSource: canUseSource(state),
    canExportMidi: state.facts?.canExportMidi ?? false,
    canRunSysexExport: state.facts?.canRunSysexExport ?? false,
    hasSequenceLikeFiles: (state.facts?.sequenceLike ?? 0) > 0,
    progressPhase: state.progress.phase,
  };
}
