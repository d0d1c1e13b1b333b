import type { ScannedFile } from '../../engine/records';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';

const NOTED_MARKERS = ['SY80_SEQALL', 'COM-KSEQ', 'KSEQ', 'SY1_SEQ'];
const KXX_EXTENSION = /^k\d\d$/i;

export type NoteFile = Pick<ScannedFile, 'extension' | 'detection' | 'containerAnalysis'>;

function containerNote(file: NoteFile): string {
  const analysis = file.containerAnalysis;
  const found = new Set(analysis?.markers.map((marker) => marker.marker) ?? []);
  const markers = NOTED_MARKERS.filter((marker) => found.has(marker));
  const blocks = analysis?.blocks ?? [];
  const sysex = blocks.filter((block) => block.type === 'yamaha-sysex').length;
  const midi = blocks.filter((block) => block.type === 'embedded-standard-midi').length;
  return (
    `Container status: sequence blocks found. Markers: ${markers.length > 0 ? markers.join(', ') : 'none'}. ` +
    'Native event decoding: incomplete. MIDI export: not yet available for native Yamaha sequence blocks. ' +
    `SysEx candidates: ${sysex}. Embedded MIDI: ${midi}.`
  );
}

/** The note the selection panel shows for a file when no node is selected. */
export function selectionNote(file: NoteFile, language: Language): string {
  if (file.detection.type === 'all-data') return containerNote(file);
  const extension = file.extension.replace(/^\./, '');
  if (file.detection.type === 'kseq-candidate' || KXX_EXTENSION.test(extension)) {
    return text(language, 'selection.kseqNote');
  }
  if (file.detection.unsupported) return text(language, 'selection.preserveRaw');
  return text(language, 'selection.exportable');
}
