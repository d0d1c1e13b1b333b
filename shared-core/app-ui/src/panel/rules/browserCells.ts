import type { TableRow } from '../../engine/records';
import { sizeText } from './sizeText';

/** The fields of a result row the browser table's cells are drawn from. */
export type CellRow = Pick<TableRow, 'kind' | 'size' | 'length' | 'cells'>;

export interface RowCells {
  readonly kind: string;
  readonly offset: string;
  readonly size: string;
  readonly status: string;
  readonly export: string;
}

/** A folder counts its children (the tree gives it their number as its size when they are not at hand). */
export function sizeCell(row: CellRow, childCount?: number): string {
  if (row.kind === 'folder') return String(childCount ?? row.size ?? 0);
  if (row.length !== undefined) return sizeText(row.length);
  if (row.size !== undefined) return sizeText(row.size);
  return '';
}

/** The engine words every cell but the size, which is a byte count the window formats. */
export function rowCells(row: CellRow, childCount?: number): RowCells {
  return { ...row.cells, size: sizeCell(row, childCount) };
}

/** The whole row's tooltip: its name, an em dash and its status. */
export function rowTooltip(row: Pick<TableRow, 'name' | 'status'>): string {
  return `${row.name} — ${row.status}`;
}
