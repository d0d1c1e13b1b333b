import type { BackupRecord } from '../../engine/records';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import type { InfoRow } from './selectionRows';

export function diagnosticsRows(language: Language, kxxFiles: number, summary: BackupRecord | undefined): InfoRow[] {
  return [
    { label: 'KSEQ', value: kxxFiles > 0 ? text(language, 'midi.experimentalExport') : 'Planned / not found' },
    { label: text(language, 'midi.kxxFilesFound'), value: String(kxxFiles) },
    { label: text(language, 'midi.filesExported'), value: String(summary?.midiDecode?.successful ?? 0) },
    { label: 'Tempo', value: 'Planned' },
    { label: 'Program', value: 'Planned' },
    { label: 'CC / Pedal', value: 'Planned' },
    { label: 'Pitch Bend', value: 'Planned' },
    { label: 'Raw Image', value: 'Experimental / not implemented' },
  ];
}
