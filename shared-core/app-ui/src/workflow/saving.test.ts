import { afterEach, describe, expect, it } from 'vitest';
import { fakeHost } from '../testing/fakeHost';
import { workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

describe('SAVE REPORT', () => {
  it('saves the report with the last package under the current package name', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke });
    harness.workflow.loadMock();
    await harness.workflow.runAction('backupDisk');
    await harness.workflow.generateReport();
    expect(host.calls.slice(-2)).toEqual([
      ['choose_save_file', { title: 'Save Vexmoor report', defaultName: 'disk_report.txt' }],
      ['write_text_file', { path: 'C:/saved/disk_report.txt', contents: 'REPORT {"backupFolderName":"Vexmoor_1"}' }],
    ]);
    expect(harness.state()).toMatchObject({
      lcdStatus: 'reportSaved',
      progress: { phase: 'complete', completed: 1, total: 1, message: 'Report saved.' },
    });
    expect(harness.log().at(-1)).toBe('Report saved: C:/saved/disk_report.txt');
    expect(harness.lcd()).toMatchObject({ message: 'DONE', busy: false });
  });

  it('in a browser saves the report as a download', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    await harness.workflow.runAction('generateReport');
    expect(harness.downloads).toEqual([['disk_report.txt', 'REPORT {}']]);
    expect(harness.log().at(-1)).toBe('Report saved: disk_report.txt');
  });

  it.each([
    ['cancelled', () => null, 'Report save cancelled.', { phase: 'idle', completed: 0, total: 0, message: 'Report save cancelled.' }, 'DONE'],
    ['failing', () => Promise.reject('No space left on device'), 'Report save failed: No space left on device', { phase: 'failed', completed: 0, total: 1, message: 'Report save failed.' }, 'ERROR'],
  ])('logs a %s save', async (_case, answer, line, progress, lcdMessage) => {
    harness = workflowHarness({ invoke: fakeHost({ choose_save_file: answer }).invoke });
    harness.workflow.loadMock();
    await harness.workflow.generateReport();
    expect(harness.log().at(-1)).toBe(line);
    expect(harness.state().progress).toEqual(progress);
    expect(harness.lcd().message).toBe(lcdMessage);
  });

  it('without a source logs that it skipped', async () => {
    harness = workflowHarness();
    await harness.workflow.generateReport();
    expect(harness.log().at(-1)).toBe('Report save skipped: no source selected.');
    expect(harness.lcd().message).toBe('SELECT SOURCE FIRST');
  });
});

describe('SAVE LOG', () => {
  it('saves the log as it stood before the click, and logs the save after it', async () => {
    harness = workflowHarness();
    const before = harness.state();
    await harness.workflow.saveLog();
    expect(harness.downloads).toEqual([['session_log.txt', before.logLines.join('\n')]]);
    expect(harness.log().at(-1)).toBe('Log saved: session_log.txt');
    expect([harness.state().progress, harness.state().lcdStatus]).toEqual([before.progress, before.lcdStatus]);
  });

  it.each([
    ['cancelled', () => null, 'Log save cancelled.', 'DONE'],
    ['failing', () => Promise.reject('denied'), 'Log save failed: denied', 'ERROR'],
  ])('logs a %s save', async (_case, answer, line, lcdMessage) => {
    harness = workflowHarness({ invoke: fakeHost({ choose_save_file: answer }).invoke });
    await harness.workflow.saveLog();
    expect(harness.log().at(-1)).toBe(line);
    expect(harness.lcd().message).toBe(lcdMessage);
  });
});

describe('open folder buttons', () => {
  it('show OPENING on the LCD with the label, then the outcome', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke });
    const opening = harness.workflow.openFolder('C:/Out/P/debug', 'debug');
    expect(harness.lcd()).toMatchObject({ message: 'OPENING MIDI FOLDER |', detail: 'DEBUG' });
    await opening;
    expect(harness.lcd().message).toBe('MIDI FOLDER OPENED');
    expect(harness.log().at(-1)).toBe('Opened debug folder: C:/Out/P/debug.');
  });

  it('show OPEN FOLDER FAILED when the host cannot open it', async () => {
    harness = workflowHarness({ invoke: fakeHost({ reveal_in_finder: () => Promise.reject('Open folder command failed: no explorer') }).invoke });
    await harness.workflow.openFolder('C:/Out/P', 'package');
    expect(harness.lcd()).toMatchObject({ message: 'OPEN FOLDER FAILED', detail: 'PACKAGE' });
    expect(harness.log().at(-1)).toBe('Export complete; could not open output folder (package): Open folder command failed: no explorer.');
  });
});
