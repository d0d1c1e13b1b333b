import type { BackupRecord } from '../../engine/records';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import type { InfoRow } from './selectionRows';

/** The successful Kxx conversions of the last package, read defensively: the record is the engine's JSON. */
function exportedMidi(summary: BackupRecord | undefined): number {
  const decode = summary?.['midiDecode'];
  if (typeof decode !== 'object' || decode === null) return 0;
  const successful = (decode as { readonly successful?: unknown }).successful;
  return typeof successful === 'number' ? successful : 0;
}

export function diagnosticsRows(language: Language, kxxFiles: number, summary: BackupRecord | undefined): InfoRow[] {
  return [
    { label: 'KSEQ', value: kxxFiles > 0 ? text(language, 'midi.experimentalExport') : 'Planned / not found' },
    { label: text(language, 'midi.kxxFilesFound'), value: String(kxxFiles) },
    { label: text(language, 'midi.filesExported'), value: String(exportedMidi(summary)) },
    { label: 'Tempo', value: 'Planned' },
    { label: 'Program', value: 'Planned' },
    { label: 'CC / Pedal', value: 'Planned' },
    { label: 'Pitch Bend', value: 'Planned' },
    { label: 'Raw Image', value: 'Experimental / not implemented' },
  ];
}
