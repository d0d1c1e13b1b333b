import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PackageResult } from '../engine/records';
import { midiDecodeSummary, packageResult, sysexExportReport, type FakeRunScript } from '../testing/fakeEngine';
import { fakeHost } from '../testing/fakeHost';
import { workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

const PACKAGE_PATH = 'C:\\Users\\u\\Documents\\Vexmoor\\Exports/Vexmoor_1';

/** An export that writes its report and ends with the given result. */
function exportScript(patch: Partial<PackageResult>): FakeRunScript {
  return function* (request) {
    yield { kind: 'progress', progress: { phase: 'export', completed: 1, total: 2, message: 'checked' } };
    yield { kind: 'write', path: 'reports/disk_report.txt', content: 'text', text: 'report' };
    yield { kind: 'finished', result: packageResult({ backupFolderName: request.backupFolderName, ...patch }) };
  };
}

const midiReady = { canExportMidi: true };
const sysexReady = { canRunSysexExport: true };

describe('EXPORT MIDI', () => {
  it.each([
    [
      'a T01 container waiting for its decoder',
      { midiDecoderPending: true },
      [
        'MIDI export unavailable: Yamaha SY .T01 sequence candidates were found, but MIDI event decoding is not implemented yet.',
        'Next decoder step: implement .T01 marker extraction for SY80_SEQALL / COM-KSEQ / SY1_SEQ, then decode events to Standard MIDI.',
      ],
    ],
    ['no MIDI or sequence data', {}, ['MIDI export unavailable: no supported MIDI or sequence data found.']],
  ])('explains %s and writes nothing', async (_case, facts, lines) => {
    harness = workflowHarness({ facts });
    harness.workflow.loadMock();
    await harness.workflow.runAction('exportMidi');
    expect(harness.log().slice(-lines.length)).toEqual(lines);
    expect(harness.state()).toMatchObject({
      lcdStatus: 'unsupportedFormat',
      progress: { phase: 'failed', completed: 0, total: 2, message: lines[0] },
    });
    expect(harness.lcd().message).toBe('NO MIDI EXPORTED');
    expect(harness.engine.requests).toEqual([]);
  });

  it('in the host logs the outcome, opens the midi folder without the LCD and ends MIDI EXPORT COMPLETE', async () => {
    const host = fakeHost();
    harness = workflowHarness({
      invoke: host.invoke,
      facts: midiReady,
      script: exportScript({
        midiExported: 2,
        kseqAttempted: 1,
        kseqConverted: 1,
        rawExported: 0,
        kseqFailures: ['DISK/S.K02: no notes'],
        midiDecode: midiDecodeSummary({ attempted: true, kxxFilesFound: 3, successful: 1, failed: 1 }),
      }),
    });
    harness.workflow.loadMock();
    const seen = new Set<string>();
    harness.activity.subscribe(() => seen.add(harness.lcd().message.split(' ◐')[0]?.replace(/ [▓░]+$/, '') ?? ''));
    await harness.workflow.runAction('exportMidi');
    expect(harness.log().slice(-5)).toEqual([
      `Backup complete: ${PACKAGE_PATH}.`,
      'copied 0',
      'MIDI export complete: 2 MIDI file(s) available, including 1 KSEQ conversion(s). 0 unsupported/raw file(s) preserved.',
      'KSEQ preserved as raw; conversion unsupported: DISK/S.K02: no notes',
      `Opened MIDI folder: ${PACKAGE_PATH}/midi.`,
    ]);
    expect(host.calls.at(-1)).toEqual(['reveal_in_finder', { path: `${PACKAGE_PATH}/midi` }]);
    expect([...seen]).toEqual(['DECODING KXX', 'EXPORTING MIDI', 'MIDI EXPORT COMPLETE']);
    expect(harness.lcd()).toMatchObject({ message: 'MIDI EXPORT COMPLETE', detail: 'checked' });
    expect(harness.state()).toMatchObject({
      lcdStatus: 'kseqExperimental',
      progress: { phase: 'export', completed: 2, total: 2, message: 'MIDI export complete.' },
      currentPackageName: 'Vexmoor_1',
    });
  });

  it('carries the last package into the export and opens nothing when no MIDI was written', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke, facts: midiReady, script: exportScript({}) });
    harness.workflow.loadMock();
    await harness.workflow.runAction('exportMidi');
    await harness.workflow.runAction('exportMidi');
    expect(harness.engine.requests[1]).toMatchObject({ action: 'midi', lastPackage: { backupFolderName: 'Vexmoor_1' } });
    expect(harness.engine.requests[1]).not.toHaveProperty('mode');
    expect(host.commands()).not.toContain('reveal_in_finder');
    expect(harness.lcd().message).toBe('NO MIDI EXPORTED');
    expect(harness.state().lcdStatus).toBe('exportComplete');
  });

  it('in a browser opens no folder', async () => {
    harness = workflowHarness({ facts: midiReady, script: exportScript({ midiExported: 1 }) });
    harness.workflow.loadMock();
    await harness.workflow.chooseOutputFolder();
    await harness.workflow.runAction('exportMidi');
    expect(harness.log().at(-1)).toMatch(/^MIDI export complete: 1 MIDI file/);
    expect(harness.lcd().message).toBe('MIDI EXPORT COMPLETE');
  });

  it('shows a failed export as ERROR only: no log line, status and progress kept', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const host = fakeHost({ create_export_package: () => Promise.reject('Could not create package folder: denied') });
    harness = workflowHarness({ invoke: host.invoke, facts: midiReady });
    await new Promise((resolve) => setTimeout(resolve, 0));
    harness.workflow.loadMock();
    const before = harness.state();
    await harness.workflow.runAction('exportMidi');
    expect(harness.lcd()).toEqual({ message: 'ERROR', detail: 'Could not create package folder: denied', busy: false });
    expect(harness.state().logLines).toEqual(before.logLines);
    expect([harness.state().lcdStatus, harness.state().progress]).toEqual([before.lcdStatus, before.progress]);
    expect(warn).toHaveBeenCalledWith('[Vexmoor] midi export failed: Could not create package folder: denied');
    warn.mockRestore();
  });

  it('logs a folder that cannot be opened and still ends the export', async () => {
    const host = fakeHost({ reveal_in_finder: () => Promise.reject('Open folder command failed with status: exit code: 1') });
    harness = workflowHarness({ invoke: host.invoke, facts: midiReady, script: exportScript({ midiExported: 1 }) });
    harness.workflow.loadMock();
    await harness.workflow.runAction('exportMidi');
    expect(harness.log().at(-1)).toBe(
      'Export complete; could not open output folder (MIDI): Open folder command failed with status: exit code: 1.',
    );
    expect(harness.lcd().message).toBe('MIDI EXPORT COMPLETE');
  });
});

describe('Voice SysEx Bank (.syx)', () => {
  it('explains that nothing converts', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    await harness.workflow.exportSysex();
    expect(harness.log().slice(-3)).toEqual([
      'SysEx export skipped: no real Yamaha SysEx frames found.',
      'Voice/Sound candidates found: 2. Native records are not wrapped as SysEx.',
      'Raw files preserved.',
    ]);
    expect(harness.state().progress.message).toBe('No real Yamaha SysEx frames found. Raw data preserved.');
    expect(harness.lcd()).toMatchObject({ message: 'NO VALID SYSEX', detail: 'RAW DATA PRESERVED' });
  });

  const summary = (converted: number) =>
    sysexExportReport({ voiceSoundCandidates: 4, voiceSoundConverted: converted, unsupportedVoiceSound: 4 - converted });

  it('ends SYSEX EXPORT COMPLETE with the count and opens the sysex folder', async () => {
    const host = fakeHost();
    harness = workflowHarness({
      invoke: host.invoke,
      facts: sysexReady,
      script: exportScript({ sysexExported: 3, sysexExport: summary(3) }),
    });
    harness.workflow.loadMock();
    await harness.workflow.runAction('exportSysex');
    expect(harness.log().slice(-7)).toEqual([
      'SysEx export started.',
      'Ready SysEx blocks: 0.',
      'Voice/Sound candidates: 4.',
      'Voice/Sound converted: 3.',
      'Unsupported Voice/Sound preserved as raw: 1.',
      'SysEx export complete: 3 files.',
      `Opened SysEx folder: ${PACKAGE_PATH}/sysex.`,
    ]);
    expect(harness.lcd()).toEqual({ message: 'SYSEX EXPORT COMPLETE', detail: '3 FILES EXPORTED', busy: false });
    expect(harness.engine.requests[0]?.action).toBe('voice-sysex');
  });

  it('ends NO VALID SYSEX when no bank could be made', async () => {
    harness = workflowHarness({ invoke: fakeHost().invoke, facts: sysexReady, script: exportScript({ sysexExport: summary(0) }) });
    harness.workflow.loadMock();
    await harness.workflow.exportSysex();
    expect(harness.log().slice(-3)).toEqual([
      'No valid SysEx could be created',
      'Voice/Sound candidates found: 4. Native records are not wrapped as SysEx.',
      'Raw files preserved.',
    ]);
    expect(harness.lcd()).toEqual({ message: 'NO VALID SYSEX', detail: 'RAW DATA PRESERVED', busy: false });
  });

  it('shows WRITING SYSEX while the engine writes and CONVERTING VOICES otherwise', async () => {
    const script: FakeRunScript = function* (request) {
      yield { kind: 'progress', progress: { phase: 'file-backup', completed: 1, total: 2, message: 'a' } };
      yield { kind: 'progress', progress: { phase: 'export', completed: 2, total: 2, message: 'b' } };
      yield { kind: 'finished', result: packageResult({ backupFolderName: request.backupFolderName }) };
    };
    harness = workflowHarness({ invoke: fakeHost().invoke, facts: sysexReady, script });
    harness.workflow.loadMock();
    const operations: string[] = [];
    harness.activity.subscribe(() => operations.push(harness.activity.getSnapshot().state.operation));
    await harness.workflow.exportSysex();
    expect([...new Set(operations)]).toEqual(['exportingSysex', 'convertingVoices', 'writingSysex', 'complete']);
  });
});
