import { useMemo } from 'react';
import type { ResultsView } from '../../engine/engine';
import type { CategoryItem, ResultNode, RowSummary, VisibleRow } from '../../engine/records';
import type { WorkflowState } from '../../workflow/workflowState';
import { rowCells, type RowCells } from '../rules/browserCells';
import { selectedFile } from '../rules/selectedFile';
import type { SelectionInput } from '../rules/selectionRows';

export interface TableRow {
  readonly row: VisibleRow;
  readonly cells: RowCells;
  readonly summary: RowSummary | null;
}

export interface BrowserTable {
  readonly categories: readonly CategoryItem[];
  readonly rows: readonly TableRow[];
}

// A row's summary does not change with the expansion, so each tree answers it once per row.
const summaryCache = new WeakMap<ResultsView, Map<string, RowSummary | null>>();

function cachedSummary(tree: ResultsView, id: string): RowSummary | null {
  let summaries = summaryCache.get(tree);
  if (!summaries) {
    summaries = new Map();
    summaryCache.set(tree, summaries);
  }
  if (!summaries.has(id)) summaries.set(id, tree.rowSummary(id));
  return summaries.get(id) ?? null;
}

/**
 * The browser table's rows with their cell texts, asked of the result tree only when the tree or view
 * changes. Before any source the sidebar still lists every category, at zero.
 */
export function useBrowserTable(
  state: Pick<WorkflowState, 'loaded' | 'categoryFilter' | 'expandedIds'>,
  noSourceCategories: () => readonly CategoryItem[],
): BrowserTable {
  const { loaded, categoryFilter, expandedIds } = state;
  return useMemo(() => {
    if (!loaded) return { categories: noSourceCategories(), rows: [] };
    const rows = loaded.visibleRows(categoryFilter, [...expandedIds]).map((row) => ({
      row,
      cells: rowCells(row),
      summary: cachedSummary(loaded, row.id),
    }));
    return { categories: loaded.categories(), rows };
  }, [loaded, categoryFilter, expandedIds, noSourceCategories]);
}

/** What the selection panel draws from: the selected node, its details and the file it belongs to. */
export function useSelection(
  state: Pick<WorkflowState, 'loaded' | 'selectedId' | 'files' | 'language'>,
): SelectionInput {
  const { loaded, selectedId, files, language } = state;
  return useMemo(() => {
    const node: ResultNode | null = loaded && selectedId !== undefined ? loaded.node(selectedId) : null;
    const details = loaded && node ? loaded.nodeDetails(node.id) : null;
    const file = selectedFile(node, (id) => loaded?.node(id) ?? null, files);
    const fileNote = loaded && file && !(node && details) ? loaded.fileNote(file.id, language) : undefined;
    return {
      language,
      ...(node && details ? { node, details } : {}),
      ...(file ? { file } : {}),
      ...(fileNote !== undefined ? { fileNote } : {}),
    };
  }, [loaded, selectedId, files, language]);
}
