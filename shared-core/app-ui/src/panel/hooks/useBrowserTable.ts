import { useMemo } from 'react';
import type { ResultsView } from '../../engine/engine';
import type { CategoryItem, ResultNode, TableRow } from '../../engine/records';
import type { WorkflowState } from '../../workflow/workflowState';
import { rowCells, type RowCells } from '../rules/browserCells';
import { selectedFile } from '../rules/selectedFile';
import { toggledRows } from '../rules/toggledRows';
import type { SelectionInput } from '../rules/selectionRows';

/** A row as the table draws it: the engine's row and its cells with the size worded. */
export interface DrawnRow {
  readonly row: TableRow;
  readonly cells: RowCells;
}

export interface BrowserTable {
  readonly categories: readonly CategoryItem[];
  readonly rows: readonly DrawnRow[];
}

function drawnRows(rows: readonly TableRow[]): DrawnRow[] {
  return rows.map((row) => ({ row, cells: rowCells(row) }));
}

interface ShownTable {
  readonly categoryFilter: string;
  readonly expandedIds: ReadonlySet<string>;
  readonly rows: readonly DrawnRow[];
}

// The rows last shown from each tree: an expand or collapse asks the tree only for the rows it opens.
const lastShown = new WeakMap<ResultsView, ShownTable>();

function shownRows(tree: ResultsView, categoryFilter: string, expandedIds: ReadonlySet<string>): readonly DrawnRow[] {
  const last = lastShown.get(tree);
  const toggled =
    last?.categoryFilter === categoryFilter
      ? toggledRows(last.rows, last.expandedIds, expandedIds, (id) =>
          drawnRows(tree.tableRowsBelow(categoryFilter, id, [...expandedIds])),
        )
      : undefined;
  const rows = toggled ?? drawnRows(tree.tableRows(categoryFilter, [...expandedIds]));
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
