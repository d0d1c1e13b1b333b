import type { TextKey } from '../i18n/textTables';

export type ExportAction = 'readDisk' | 'backupDisk' | 'scanDisk' | 'exportMidi' | 'exportSysex' | 'generateReport';

export const EXPORT_ACTIONS: readonly ExportAction[] = [
  'readDisk',
  'backupDisk',
  'scanDisk',
  'exportMidi',
  'exportSysex',
  'generateReport',
];

/** The derived values of the workflow that decide the Export Center's buttons. */
export interface ExportCenterInputs {
  readonly busy: boolean;
  readonly canUseSource: boolean;
  readonly canExportMidi: boolean;
  readonly canRunSysexExport: boolean;
  readonly hasSequenceLikeFiles: boolean;
  readonly progressPhase: string;
}

export interface ExportActionButton {
  readonly availability: 'available' | 'unavailable';
  readonly disabled: boolean;
  readonly busyMark: boolean;
  readonly tooltipKey?: TextKey;
}

function isAvailable(action: ExportAction, inputs: ExportCenterInputs): boolean {
  switch (action) {
    case 'readDisk':
      return true;
    case 'scanDisk':
    case 'backupDisk':
    case 'generateReport':
      return inputs.canUseSource;
    case 'exportMidi':
      return inputs.canUseSource && inputs.canExportMidi;
    case 'exportSysex':
      return inputs.canUseSource && inputs.canRunSysexExport;
  }
}

const PHASE_OF_ACTION: Readonly<Partial<Record<ExportAction, string>>> = {
  scanDisk: 'scan',
  backupDisk: 'backup',
  exportMidi: 'export',
  exportSysex: 'export',
  generateReport: 'report',
};

export function exportActionButton(action: ExportAction, inputs: ExportCenterInputs): ExportActionButton {
  const available = isAvailable(action, inputs);
  // With sequence data loaded, EXPORT MIDI stays clickable so that it can explain why it cannot export.
  const clickable = available || (action === 'exportMidi' && inputs.hasSequenceLikeFiles);
  const button: ExportActionButton = {
    availability: available ? 'available' : 'unavailable',
    disabled: inputs.busy || !clickable,
    busyMark: inputs.busy || PHASE_OF_ACTION[action] === inputs.progressPhase,
  };
  if (action !== 'exportSysex') return button;
  return { ...button, tooltipKey: inputs.canRunSysexExport ? 'sysex.readyTooltip' : 'sysex.noReadyTooltip' };
}
