import { describe, expect, it } from 'vitest';
import { MOCK_SCAN_INTERVAL_MS, MOCK_SCAN_STEPS, mockScanProgress, mockScanStageText } from './mockScan';

const stages: ReadonlyArray<[number, number, string]> = [
  [1, 11, 'Scanning mock disk...'],
  [12, 23, 'Reading directory...'],
  [24, 34, 'Classifying files...'],
  [35, 47, 'Building report data...'],
  [48, 48, 'Scan complete.'],
];

describe('mock scan', () => {
  it('runs 48 steps of 125 ms, six seconds in all', () => {
    expect(MOCK_SCAN_STEPS * MOCK_SCAN_INTERVAL_MS).toBe(6000);
  });

  it.each(stages)('names steps %i to %i %j', (first, last, stage) => {
    for (let step = first; step <= last; step += 1) expect(mockScanStageText(step), `step ${step}`).toBe(stage);
  });

  it.each([
    [1, { phase: 'scan', completed: 1, total: 48, message: 'Scanning mock disk...' }],
    [47, { phase: 'scan', completed: 47, total: 48, message: 'Building report data...' }],
    [48, { phase: 'complete', completed: 48, total: 48, message: 'Scan complete.' }],
  ])('reports step %i as progress', (step, expected) => {
    expect(mockScanProgress(step)).toEqual(expected);
  });
});
