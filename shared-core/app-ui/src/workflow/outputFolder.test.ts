import { afterEach, describe, expect, it } from 'vitest';
import { fakeHost } from '../testing/fakeHost';
import { memoryStorage, NOW, workflowHarness } from '../testing/workflowHarness';
import { OUTPUT_FOLDER_STORAGE_KEY } from './rememberedOutput';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const remembered = (label: string) =>
  memoryStorage({ [OUTPUT_FOLDER_STORAGE_KEY]: JSON.stringify({ label, savedAt: '2026-05-01T10:00:00.000Z' }) });
const DEFAULT = 'C:\\Users\\u\\Documents\\Vexmoor\\Exports';

describe('the output folder at start in the host', () => {
  it('takes the host default when nothing is remembered, and says so', async () => {
    harness = workflowHarness({ invoke: fakeHost().invoke });
    await settle();
    expect(harness.state().outputFolder).toBe(DEFAULT);
    expect(harness.state().defaultOutputFolder).toBe(DEFAULT);
    expect(harness.log().at(-1)).toBe(`Using default output folder: ${DEFAULT}. Change it with OUTPUT FOLDER.`);
  });

  it('keeps a remembered folder and logs nothing', async () => {
    harness = workflowHarness({ invoke: fakeHost().invoke, storage: remembered('D:/Rescue') });
    await settle();
    expect(harness.state().outputFolder).toBe('D:/Rescue');
    expect(harness.state().defaultOutputFolder).toBe(DEFAULT);
    expect(harness.log()).toHaveLength(2);
  });

  it('logs a default the host cannot give', async () => {
    const host = fakeHost({
      default_output_folder: () => Promise.reject('Could not determine the home directory for the default output folder.'),
    });
    harness = workflowHarness({ invoke: host.invoke });
    await settle();
    expect(harness.log().at(-1)).toBe(
      'Default output folder unavailable: Could not determine the home directory for the default output folder.',
    );
    expect(harness.state().outputFolder).toBeUndefined();
  });

  it('ignores an answer that arrives after the window has gone', async () => {
    harness = workflowHarness({ invoke: fakeHost().invoke });
    harness.workflow.dispose();
    await settle();
    expect(harness.state().outputFolder).toBeUndefined();
  });
});

describe('choosing the output folder', () => {
  it('remembers a chosen folder and selects the source status', async () => {
    const storage = memoryStorage();
    harness = workflowHarness({ invoke: fakeHost().invoke, storage });
    await settle();
    harness.workflow.loadMock();
    await expect(harness.workflow.chooseOutputFolder()).resolves.toBe('C:/Out');
    expect(JSON.parse(storage.values.get(OUTPUT_FOLDER_STORAGE_KEY) ?? '')).toEqual({
      label: 'C:/Out',
      savedAt: NOW.toISOString(),
    });
    expect(harness.state()).toMatchObject({ outputFolder: 'C:/Out', lcdStatus: 'sourceSelected' });
    expect(harness.log().at(-1)).toBe('Output folder selected: C:/Out.');
  });

  it.each([
    ['a cancel', () => Promise.reject('Output folder selection was cancelled.'), 'Output folder selection was cancelled.'],
    ['a failure', () => Promise.reject('no display'), 'Native output folder picker failed: no display'],
  ])('logs %s and keeps the folder', async (_case, answer, line) => {
    harness = workflowHarness({ invoke: fakeHost({ choose_backup_destination: answer }).invoke });
    await settle();
    await expect(harness.workflow.chooseOutputFolder()).resolves.toBeUndefined();
    expect(harness.log().at(-1)).toBe(line);
    expect(harness.state().outputFolder).toBe(DEFAULT);
  });
});

describe('Use Last Destination', () => {
  it('uses the remembered folder in the host', async () => {
    harness = workflowHarness({ invoke: fakeHost().invoke, storage: remembered('D:/Rescue') });
    await settle();
    await expect(harness.workflow.useLastDestination()).resolves.toBe('D:/Rescue');
    expect(harness.log().at(-1)).toBe('Using output folder: D:/Rescue.');
  });

  it('in a browser asks for the remembered folder to be picked again', async () => {
    harness = workflowHarness({ storage: remembered('Rescue') });
    expect(harness.state().outputFolder).toBeUndefined();
    await expect(harness.workflow.useLastDestination()).resolves.toBe('Picked');
    expect(harness.log().slice(-2)).toEqual([
      'Last destination needs to be selected again in this browser session.',
      'Output folder selected: Picked.',
    ]);
  });

  it('in a browser with nothing remembered goes straight to the folder picker', async () => {
    harness = workflowHarness();
    await expect(harness.workflow.useLastDestination()).resolves.toBe('Picked');
    expect(harness.log().slice(2)).toEqual(['Output folder selected: Picked.']);
  });

  it('in a browser counts a closed folder picker as a cancel', async () => {
    harness = workflowHarness({
      pickFolder: () => Promise.reject(Object.assign(new Error('The user aborted a request.'), { name: 'AbortError' })),
    });
    await expect(harness.workflow.chooseOutputFolder()).resolves.toBeUndefined();
    expect(harness.log().at(-1)).toBe('Output folder selection was cancelled.');
  });
});
