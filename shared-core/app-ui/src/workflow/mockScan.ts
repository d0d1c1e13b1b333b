import type { ProgressState } from './progress';

export const MOCK_SCAN_STEPS = 48;
export const MOCK_SCAN_INTERVAL_MS = 125;

/** The stage the meter test claims to be in after `step` of the 48 steps. */
export function mockScanStageText(step: number): string {
  const fraction = step / MOCK_SCAN_STEPS;
  if (fraction >= 1) return 'Scan complete.';
  if (fraction >= 0.72) return 'Building report data...';
  if (fraction >= 0.48) return 'Classifying files...';
  if (fraction >= 0.24) return 'Reading directory...';
  return 'Scanning mock disk...';
}

export function mockScanProgress(step: number): ProgressState {
  return {
    phase: step >= MOCK_SCAN_STEPS ? 'complete' : 'scan',
    completed: step,
    total: MOCK_SCAN_STEPS,
    message: mockScanStageText(step),
  };
}
