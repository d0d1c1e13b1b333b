import type { DiskSummary } from '../engine/records';
import type { BrowserSnapshot } from './snapshot';

// The detached window's toolbar and status bar speak English in both languages.

export interface StatusChip {
  readonly label: string;
  readonly active: boolean;
}

/** The three buttons that need the main window's file contents: always disabled, with the reason why. */
export interface DisabledTooltips {
  readonly savePackage: string;
  readonly exportSysex: string;
  readonly exportMidi: string;
}

export const SAVE_REPORT_DIALOG_TITLE = 'Save Vexmoor report';
export const REPORT_FILE_NAME = 'disk_report.txt';

export function toolbarSubtitle(snapshot: Pick<BrowserSnapshot, 'source' | 'files'>): string {
  return snapshot.source ? `${snapshot.source.label} / ${snapshot.files.length} files` : 'No source loaded';
}

/** Without a disk summary (no files) every count reads 0. */
export function statusChips(summary: DiskSummary | undefined): StatusChip[] {
  const count = (label: string, value: number): StatusChip => ({ label: `${label} ${value}`, active: value > 0 });
  const midiReady = summary?.canExportMidi ?? false;
  return [
    count('Containers', summary?.allDataContainers ?? 0),
    count('Sequences', summary?.sequenceContainers ?? 0),
    count('SysEx', summary?.sysexCandidates ?? 0),
    { label: midiReady ? 'MIDI ready' : 'MIDI pending', active: midiReady },
  ];
}

export function disabledTooltips(summary: DiskSummary | undefined): DisabledTooltips {
  return {
    savePackage: 'Use the main hardware window to save a rescue package with original file handles.',
    exportSysex: summary?.canExportSysex
      ? 'Use the main hardware window for SysEx export from source bytes.'
      : 'No SysEx export is available for the current source.',
    exportMidi: summary?.canExportMidi
      ? 'Use the main hardware window for validated MIDI export.'
      : 'MIDI conversion pending native Yamaha decoder.',
  };
}

/** The status bar's three texts; the view draws them in capitals. */
export function statusBarTexts(snapshot: Pick<BrowserSnapshot, 'currentPackageName' | 'savedAt'>): string[] {
  return [
    'Read-only source',
    `Package: ${snapshot.currentPackageName || 'not created'}`,
    `Updated: ${snapshot.savedAt || 'local'}`,
  ];
}
