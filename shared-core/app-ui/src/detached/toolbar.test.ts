import { describe, expect, it } from 'vitest';
import type { DiskSummary } from '../engine/records';
import { disabledTooltips, statusBarTexts, statusChips, toolbarSubtitle } from './toolbar';

function summary(patch: Partial<DiskSummary>): DiskSummary {
  return {
    states: [],
    diskRead: true,
    filesFound: 3,
    allDataContainers: 0,
    sequenceContainers: 0,
    sysexCandidates: 0,
    voiceSoundCandidates: 0,
    standardMidiFiles: 0,
    embeddedMidiFiles: 0,
    canExportMidi: false,
    canExportSysex: false,
    canSaveRescuePackage: true,
    availableNow: [],
    future: [],
    ...patch,
  };
}

describe('the toolbar', () => {
  it.each([
    ['a source', { kind: 'folder', label: 'SY77_DISK', fileCount: 3, note: '' } as const, 3, 'SY77_DISK / 3 files'],
    ['a source without files', { kind: 'image', label: 'disk.img', fileCount: 0, note: '' } as const, 0, 'disk.img / 0 files'],
    ['no source', null, 0, 'No source loaded'],
  ])('reads the subtitle for %s', (_case, source, count, expected) => {
    expect(toolbarSubtitle({ source, files: Array.from({ length: count }, () => ({}) as never) })).toBe(expected);
  });

  it('counts the chips from the disk summary, active above 0', () => {
    expect(statusChips(summary({ allDataContainers: 2, sequenceContainers: 0, sysexCandidates: 5, canExportMidi: true }))).toEqual([
      { label: 'Containers 2', active: true },
      { label: 'Sequences 0', active: false },
      { label: 'SysEx 5', active: true },
      { label: 'MIDI ready', active: true },
    ]);
  });

  it.each([
    [
      'nothing to export',
      summary({}),
      'No SysEx export is available for the current source.',
      'MIDI conversion pending native Yamaha decoder.',
    ],
    [
      'SysEx and MIDI found',
      summary({ canExportSysex: true, canExportMidi: true }),
      'Use the main hardware window for SysEx export from source bytes.',
      'Use the main hardware window for validated MIDI export.',
    ],
    [
      'no files at all',
      undefined,
      'No SysEx export is available for the current source.',
      'MIDI conversion pending native Yamaha decoder.',
    ],
  ])('explains the disabled buttons for %s', (_case, disk, exportSysex, exportMidi) => {
    expect(disabledTooltips(disk)).toEqual({
      savePackage: 'Use the main hardware window to save a rescue package with original file handles.',
      exportSysex,
      exportMidi,
    });
  });
});

describe('the status bar', () => {
  it.each([
    [{ currentPackageName: 'Vexmoor_2026-05-17_12-03-27', savedAt: '2026-05-17T12:03:27.123Z' }, 'Package: Vexmoor_2026-05-17_12-03-27', 'Updated: 2026-05-17T12:03:27.123Z'],
    [{ currentPackageName: null, savedAt: '' }, 'Package: not created', 'Updated: local'],
  ])('reads %j', (snapshot, packageText, updatedText) => {
    expect(statusBarTexts(snapshot)).toEqual(['Read-only source', packageText, updatedText]);
  });
});
