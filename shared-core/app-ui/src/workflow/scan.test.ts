import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pickedFile } from '../testing/pickedFiles';
import { workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

describe('SCAN DISK on a read source', () => {
  it('reports the classification and the summary again and ends SCAN COMPLETE', async () => {
    harness = workflowHarness();
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a'), pickedFile('DISK/B.K01', 'b')]);
    await harness.workflow.runAction('scanDisk');
    expect(harness.log().slice(-5)).toEqual(['Scan started.', 'Scanning 2 files...', 'A.T01 classified', 'B.K01 classified', 'summary']);
    expect(harness.state().progress).toEqual({ phase: 'complete', completed: 2, total: 2, message: 'Scan complete.' });
    expect(harness.state().lcdStatus).toBe('sourceSelected');
    expect(harness.lcd()).toEqual({ message: 'SCAN COMPLETE', detail: '2 / 2', busy: false });
  });

  it('ends UNSUPPORTED FORMAT when a file can only be preserved', async () => {
    harness = workflowHarness({ facts: { unsupported: 1 } });
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a')]);
    await harness.workflow.runAction('scanDisk');
    expect(harness.state().lcdStatus).toBe('unsupportedFormat');
  });

  it('without a source logs one line and shows INSERT DISK, no notice', async () => {
    harness = workflowHarness();
    await harness.workflow.runAction('scanDisk');
    expect(harness.log().at(-1)).toBe('No source selected. Use folder, image, or mock mode.');
    expect(harness.state().lcdStatus).toBe('insertDisk');
    expect(harness.activity.getSnapshot().state.operation).toBe('idle');
  });
});

describe('the mock scan', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('runs 48 steps of 125 ms through the stage texts and finishes once', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    await harness.workflow.runAction('scanDisk');
    expect(harness.log().at(-1)).toBe(
      'Mock scan started. Progress meter test sequence is safe and uses synthetic data only.',
    );
    const stages: string[] = [];
    for (let step = 1; step <= 48; step += 1) {
      vi.advanceTimersByTime(125);
      stages.push(harness.state().progress.message);
    }
    const firstStepOf = (text: string) => stages.indexOf(text) + 1;
    expect([
      firstStepOf('Scanning mock disk...'),
      firstStepOf('Reading directory...'),
      firstStepOf('Classifying files...'),
      firstStepOf('Building report data...'),
      firstStepOf('Scan complete.'),
    ]).toEqual([1, 12, 24, 35, 48]);
    expect(harness.state().progress.phase).toBe('complete');
    expect(harness.lcd()).toEqual({ message: 'SCAN COMPLETE', detail: 'Scan complete.', busy: false });
    vi.advanceTimersByTime(1000);
    expect(harness.log().filter((line) => line.startsWith('Mock scan complete'))).toEqual([
      'Mock scan complete: 2 synthetic files classified. Progress meter reached 100%.',
    ]);
  });

  it('shows the stage on the LCD while it runs', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    await harness.workflow.runAction('scanDisk');
    vi.advanceTimersByTime(125 * 12);
    expect(harness.lcd()).toMatchObject({ detail: 'Reading directory...', busy: true });
    expect(harness.lcd().message).toMatch(/^SCANNING DISK /);
  });

  it('is stopped by a new load', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    await harness.workflow.runAction('scanDisk');
    vi.advanceTimersByTime(125 * 3);
    harness.workflow.loadMock();
    vi.advanceTimersByTime(125 * 60);
    expect(harness.state().progress.completed).toBe(0);
    expect(harness.log().some((line) => line.startsWith('Mock scan complete'))).toBe(false);
  });
});

describe("the test page's SCAN DISK", () => {
  it.each([
    [false, 'No source selected. Use folder, image, or mock mode.'],
    [true, 'Current listing: 2 files, 1 unsupported preserved as raw.'],
  ])('with a source loaded: %s, logs one line', (loaded, line) => {
    harness = workflowHarness({ facts: { unsupported: 1 } });
    if (loaded) harness.workflow.loadMock();
    const before = harness.state();
    harness.workflow.logListing();
    expect(harness.log().at(-1)).toBe(line);
    expect({ ...harness.state(), logLines: before.logLines }).toEqual(before);
  });
});
