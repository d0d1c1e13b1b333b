import type { NodeDetails, ResultNode, ScannedFile } from '../../engine/records';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import { confidenceText } from './confidenceText';
import { sizeText } from './sizeText';

export interface InfoRow {
  readonly label: string;
  readonly value: string;
  /** The value's tooltip when it is shown shortened. */
  readonly title?: string;
  readonly testId?: string;
}

/** What the selection panel shows: a node's details, the first file's facts, or nothing yet. */
export type SelectionView =
  | { readonly kind: 'node'; readonly rows: readonly InfoRow[]; readonly hex?: string }
  | { readonly kind: 'file'; readonly rows: readonly InfoRow[]; readonly hex?: string }
  | { readonly kind: 'empty' };

export type SelectedNode = Pick<ResultNode, 'parentId' | 'sourceFile' | 'marker' | 'offset' | 'length'>;

export interface SelectionInput {
  readonly language: Language;
  readonly node?: SelectedNode;
  readonly details?: NodeDetails;
  /** The file the selected node belongs to, else the first scanned file. */
  readonly file?: ScannedFile;
  /** The engine's note on that file, shown when no node is selected. */
  readonly fileNote?: string;
}

function nodeRows(language: Language, node: SelectedNode, details: NodeDetails): InfoRow[] {
  const rows: InfoRow[] = [
    { label: node.parentId === undefined ? text(language, 'selection.file') : 'ITEM', value: details.title },
    { label: text(language, 'selection.type'), value: details.type },
    { label: 'STATUS', value: details.status },
    { label: 'MIDI', value: details.midiExport },
    { label: 'SYSEX', value: details.sysex },
    { label: 'AVAILABLE', value: details.availableNow },
  ];
  if (node.sourceFile) rows.push({ label: 'PARENT', value: node.sourceFile });
  if (node.marker) rows.push({ label: 'MARKER', value: node.marker });
  if (node.offset !== undefined) rows.push({ label: 'OFFSET', value: String(node.offset) });
  if (node.length !== undefined) rows.push({ label: 'LENGTH', value: String(node.length) });
  rows.push({ label: text(language, 'selection.note'), value: details.note });
  return rows;
}

function fileRows(language: Language, file: ScannedFile, note: string): InfoRow[] {
  return [
    { label: text(language, 'selection.file'), value: file.name },
    { label: text(language, 'selection.type'), value: file.detection.label },
    { label: text(language, 'selection.size'), value: sizeText(file.size) },
    { label: text(language, 'selection.path'), value: file.path },
    { label: text(language, 'selection.ext'), value: file.extension || 'None' },
    { label: text(language, 'selection.conf'), value: confidenceText(file.detection) },
    { label: text(language, 'selection.sig'), value: file.signature },
    { label: text(language, 'selection.note'), value: note },
  ];
}

export function selectionView(input: SelectionInput): SelectionView {
  const { language, node, details, file, fileNote } = input;
  const hex = file?.hexPreview ? { hex: file.hexPreview } : {};
  if (node && details) return { kind: 'node', rows: nodeRows(language, node, details), ...hex };
  if (file) return { kind: 'file', rows: fileRows(language, file, fileNote ?? ''), ...hex };
  return { kind: 'empty' };
}
