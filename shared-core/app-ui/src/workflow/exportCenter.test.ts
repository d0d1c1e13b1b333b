import { describe, expect, it } from 'vitest';
import {
  EXPORT_ACTIONS,
  exportActionButton,
  type ExportAction,
  type ExportActionButton,
  type ExportCenterInputs,
} from './exportCenter';

const noSource: ExportCenterInputs = {
  busy: false,
  canUseSource: false,
  canExportMidi: false,
  canRunSysexExport: false,
  hasSequenceLikeFiles: false,
  progressPhase: 'idle',
};
const loaded: ExportCenterInputs = { ...noSource, canUseSource: true, progressPhase: 'scan' };
const everything: ExportCenterInputs = { ...loaded, canExportMidi: true, canRunSysexExport: true, progressPhase: 'complete' };

type Row = Omit<ExportActionButton, 'tooltipKey'>;
const on: Row = { availability: 'available', disabled: false, busyMark: false };
const off: Row = { availability: 'unavailable', disabled: true, busyMark: false };

function rows(inputs: ExportCenterInputs): Record<ExportAction, Row> {
  return Object.fromEntries(
    EXPORT_ACTIONS.map((action) => {
      const { tooltipKey: _tooltip, ...row } = exportActionButton(action, inputs);
      return [action, row];
    }),
  ) as Record<ExportAction, Row>;
}

describe('Export Center buttons', () => {
  it.each<[string, ExportCenterInputs, Record<ExportAction, Row>]>([
    ['without a source only REFRESH SOURCE works', noSource,
      { readDisk: on, backupDisk: off, scanDisk: off, exportMidi: off, exportSysex: off, generateReport: off }],
    ['a loaded source without exportable data, still in the load\'s scan phase', loaded,
      { readDisk: on, backupDisk: on, scanDisk: { ...on, busyMark: true }, exportMidi: off, exportSysex: off, generateReport: on }],
    ['sequence data that cannot be exported keeps EXPORT MIDI clickable but amber', { ...loaded, hasSequenceLikeFiles: true },
      { readDisk: on, backupDisk: on, scanDisk: { ...on, busyMark: true }, exportMidi: { ...off, disabled: false },
        exportSysex: off, generateReport: on }],
    ['everything exportable', everything,
      { readDisk: on, backupDisk: on, scanDisk: on, exportMidi: on, exportSysex: on, generateReport: on }],
    ['MIDI exportable without a usable source stays off', { ...noSource, canExportMidi: true, canRunSysexExport: true },
      { readDisk: on, backupDisk: off, scanDisk: off, exportMidi: off, exportSysex: off, generateReport: off }],
    ['while busy every button is disabled and marked', { ...everything, busy: true, hasSequenceLikeFiles: true },
      Object.fromEntries(EXPORT_ACTIONS.map((action) => [action, { availability: 'available', disabled: true, busyMark: true }])) as
        Record<ExportAction, Row>],
  ])('%s', (_case, inputs, expected) => {
    expect(rows(inputs)).toEqual(expected);
  });

  it.each<[string, ExportAction[]]>([
    ['scan', ['scanDisk']],
    ['backup', ['backupDisk']],
    ['export', ['exportMidi', 'exportSysex']],
    ['report', ['generateReport']],
    ['file-backup', []],
    ['complete', []],
  ])('marks the buttons of phase %j', (progressPhase, marked) => {
    const busyMarks = EXPORT_ACTIONS.filter((action) => exportActionButton(action, { ...everything, progressPhase }).busyMark);
    expect(busyMarks).toEqual(marked);
  });

  it.each([
    [true, 'sysex.readyTooltip'],
    [false, 'sysex.noReadyTooltip'],
  ])('gives only the voice SysEx button a tooltip (ready: %s)', (canRunSysexExport, tooltipKey) => {
    const inputs = { ...loaded, canRunSysexExport };
    const tooltips = EXPORT_ACTIONS.map((action) => exportActionButton(action, inputs).tooltipKey);
    expect(tooltips).toEqual([undefined, undefined, undefined, undefined, tooltipKey, undefined]);
  });
});
