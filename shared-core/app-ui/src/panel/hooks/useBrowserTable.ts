import { useMemo } from 'react';
import type { ResultsView } from '../../engine/engine';
import type { CategoryItem, ResultNode, RowSummary, VisibleRow } from '../../engine/records';
import type { WorkflowState } from '../../workflow/workflowState';
import { rowCells, type RowCells } from '../rules/browserCells';
import { selectedFile } from '../rules/selectedFile';
import { toggledRows } from '../rules/toggledRows';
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

function tableRows(tree: ResultsView, rows: readonly VisibleRow[]): TableRow[] {
  return rows.map((row) => ({ row, cells: rowCells(row), summary: cachedSummary(tree, row.id) }));
}

interface ShownTable {
  readonly categoryFilter: string;
  readonly expandedIds: ReadonlySet<string>;
  readonly rows: readonly TableRow[];
}

// The rows last shown from each tree: an expand or collapse asks the tree only for the rows it opens.
const lastShown = new WeakMap<ResultsView, ShownTable>();

function shownRows(tree: ResultsView, categoryFilter: string, expandedIds: ReadonlySet<string>): readonly TableRow[] {
  const last = lastShown.get(tree);
  const toggled =
    last?.categoryFilter === categoryFilter
      ? toggledRows(last.rows, last.expandedIds, expandedIds, (id) =>
          tableRows(tree, tree.visibleRowsBelow(categoryFilter, id, [...expandedIds])),
        )
      : undefined;
  const rows = toggled ?? tableRows(tree, tree.visibleRows(categoryFilter, [...expandedIds]));
  lastShown.set(tree, { categoryFilter, expandedIds, rows });
  return rows;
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
    return { categories: loaded.categories(), rows: shownRows(loaded, categoryFilter, expandedIds) };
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
