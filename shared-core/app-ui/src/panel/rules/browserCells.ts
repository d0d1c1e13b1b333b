import type { VisibleRow } from '../../engine/records';
import { sizeText } from './sizeText';

/** The fields of a result row the browser table's cells are drawn from. */
export type CellRow = Pick<
  VisibleRow,
  'kind' | 'marker' | 'typeLabel' | 'offset' | 'parentId' | 'size' | 'length' | 'status' | 'exportState'
>;

export interface RowCells {
  readonly kind: string;
  readonly offset: string;
  readonly size: string;
  readonly status: string;
  readonly export: string;
}

const KIND_WORDS: Readonly<Record<string, string>> = {
  file: 'File',
  'all-data-header': 'Header',
  'sequencer-header': 'SEQ header',
  'sequence-container': 'KSEQ',
  'sequence-payload': 'SY1_SEQ',
  'embedded-midi': 'MIDI',
  'voice-data': 'VOICE',
  'multi-data': 'MULTI',
  'system-data': 'SYSTEM',
  'raw-block': 'Raw',
  unknown: 'Unknown',
};

const STATUS_OF_EXPORT: Readonly<Record<string, string>> = {
  'midi-ready': 'MIDI ready',
  'midi-pending': 'MIDI pending',
  'sysex-ready': 'SysEx ready',
  'raw-ready': 'Raw',
  'rescue-ready': 'Opened',
};

const EXPORT_WORDS: Readonly<Record<string, string>> = {
  'midi-ready': 'MIDI',
  'sysex-ready': 'SysEx',
  'raw-ready': 'Raw',
  'midi-pending': 'MIDI pending',
  'rescue-ready': 'Rescue / SysEx / MIDI pending',
};

function lookup(table: Readonly<Record<string, string>>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

export function kindCell(row: CellRow): string {
  if (row.kind === 'container') return 'Container';
  if (row.kind === 'folder') return 'Folder';
  if (row.kind === 'sysex') return 'F0 43';
  if (row.marker) return row.marker;
  return lookup(KIND_WORDS, row.kind) ?? row.typeLabel;
}

export function offsetCell(row: CellRow): string {
  if (row.offset !== undefined) return String(row.offset);
  return row.parentId === undefined ? 'file' : '';
}

/** A folder counts its children (the tree gives it their number as its size when they are not at hand). */
export function sizeCell(row: CellRow, childCount?: number): string {
  if (row.kind === 'folder') return String(childCount ?? row.size ?? 0);
  if (row.length !== undefined) return sizeText(row.length);
  if (row.size !== undefined) return sizeText(row.size);
  return '';
}

export function statusCell(row: CellRow): string {
  if (row.kind === 'folder') return row.status.replace('Native Yamaha ', '').replace(' data found', '');
  const byExport = lookup(STATUS_OF_EXPORT, row.exportState);
  if (byExport) return byExport;
  if (row.status.includes('Not convertible')) return 'Pending';
  return row.status.length > 18 ? 'Found' : row.status;
}

export function exportCell(row: CellRow): string {
  return lookup(EXPORT_WORDS, row.exportState) ?? '';
}

export function rowCells(row: CellRow, childCount?: number): RowCells {
  return {
    kind: kindCell(row),
    offset: offsetCell(row),
    size: sizeCell(row, childCount),
    status: statusCell(row),
    export: exportCell(row),
  };
}

/** The whole row's tooltip: its name, an em dash and its status. */
export function rowTooltip(row: Pick<VisibleRow, 'name' | 'status'>): string {
  return `${row.name} — ${row.status}`;
}
