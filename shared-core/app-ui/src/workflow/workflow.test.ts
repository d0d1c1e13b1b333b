import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LANGUAGE_STORAGE_KEY } from '../i18n/language';
import { text } from '../i18n/text';
import { pickedFile } from '../testing/pickedFiles';
import { memoryStorage, workflowHarness } from '../testing/workflowHarness';
import { UI_SCALE_STORAGE_KEY } from './uiScale';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

describe('the main window', () => {
  it('starts with the two start lines, stamped with the local time', () => {
    harness = workflowHarness();
    expect(harness.state().logLines).toEqual([
      '[14:03:27] Ready. Select a folder, image, or mock disk.',
      '[14:03:27] Read-only mode is active.',
    ]);
  });

  it('refuses an action while another runs, with one log line', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    const saving = harness.workflow.saveLog();
    await harness.workflow.runAction('backupDisk');
    await saving;
    expect(harness.log().slice(-2)).toEqual(['OPERATION IN PROGRESS', 'Log saved: session_log.txt']);
    expect(harness.engine.requests).toEqual([]);
  });

  it('renders the engine’s keyed lines in the chosen language and stores the choice', () => {
    const storage = memoryStorage();
    harness = workflowHarness({ storage });
    harness.workflow.setLanguage('ru');
    harness.workflow.loadMock();
    const russian = text('ru', 'log.filesDiscovered', { count: '2' });
    expect(russian).not.toBe(text('en', 'log.filesDiscovered', { count: '2' }));
    expect(harness.log().at(-1)).toBe(russian);
    expect(storage.values.get(LANGUAGE_STORAGE_KEY)).toBe('ru');
  });

  it('reads and stores the scale, writing "fit" over anything unknown', () => {
    const storage = memoryStorage({ [UI_SCALE_STORAGE_KEY]: '3' });
    harness = workflowHarness({ storage });
    expect(harness.state().uiScale).toBe('fit');
    expect(storage.values.get(UI_SCALE_STORAGE_KEY)).toBe('fit');
    harness.workflow.setUiScale('1.2');
    expect(storage.values.get(UI_SCALE_STORAGE_KEY)).toBe('1.2');
  });

  it('toggles expanded rows one id at a time', () => {
    harness = workflowHarness();
    harness.workflow.toggleExpanded('container:a');
    harness.workflow.toggleExpanded('group:a:songs');
    harness.workflow.toggleExpanded('container:a');
    expect([...harness.state().expandedIds]).toEqual(['group:a:songs']);
  });
});

describe('an engine that cannot answer', () => {
  const fault = () => {
    throw new Error('records do not read');
  };
  type Run = (workflow: typeof harness.workflow) => Promise<void> | void;

  const nothing: Run = () => undefined;
  const folder: Run = (workflow) => workflow.loadFolder([pickedFile('DISK/A.T01', 'a')]);

  // The engine itself, or the handle of the load it was given.
  const engine = () => harness.engine;
  const loaded = () => harness.state().loaded;

  it.each<[string, string, () => object | undefined, Run, Run]>([
    ['the mock load', 'mockEntryBytes', engine, nothing, (workflow) => workflow.loadMock()],
    ['SCAN DISK', 'scanSummaryMessages', loaded, folder, (workflow) => workflow.runAction('scanDisk')],
    ['an export recording its package', 'backupRecord', engine, folder, (workflow) => workflow.runAction('exportMidi')],
  ])('leaves the LCD on ERROR after %s, never busy', async (_case, method, answering, load, run) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    harness = workflowHarness({ facts: { canExportMidi: true } });
    await harness.workflow.chooseOutputFolder();
    await load(harness.workflow);
    Object.assign(answering() ?? {}, { [method]: fault });
    await run(harness.workflow);
    expect(harness.lcd()).toEqual({ message: 'ERROR', detail: 'records do not read', busy: false });
    warn.mockRestore();
  });
});

describe('the log page', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('copies the whole log and reads "Log copied" for 1200 ms', async () => {
    harness = workflowHarness();
    const lines = harness.state().logLines;
    await harness.workflow.copyLog();
    expect(harness.clipboard).toEqual([lines.join('\n')]);
    expect(harness.log().at(-1)).toBe('Log copied.');
    expect(harness.state().logCopied).toBe(true);
    vi.advanceTimersByTime(1199);
    expect(harness.state().logCopied).toBe(true);
    vi.advanceTimersByTime(1);
    expect(harness.state().logCopied).toBe(false);
  });

  it('says so on the LCD and in the log when the clipboard refuses the copy', async () => {
    harness = workflowHarness({ copyText: () => Promise.reject(new Error('The browser refused to copy the log.')) });
    await harness.workflow.copyLog();
    expect(harness.state().logCopied).toBe(false);
    expect(harness.log().at(-1)).toBe('Copy failed: The browser refused to copy the log.');
    expect(harness.lcd().message).toBe('COPY FAILED');
  });

  it('clears the log to one stamped line', () => {
    harness = workflowHarness();
    harness.workflow.clearLog();
    expect(harness.state().logLines).toEqual(['[14:03:27] Log cleared.']);
  });
});
