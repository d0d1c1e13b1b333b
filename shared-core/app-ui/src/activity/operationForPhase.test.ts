import { describe, expect, it } from 'vitest';
import { operationForPhase } from './operationForPhase';

describe('operationForPhase', () => {
  it.each([
    ['report', 'writingReport'],
    ['export', 'exportingMidi'],
    ['file-backup', 'copyingFiles'],
    ['backup', 'creatingPackage'],
    ['scan', 'scanningDisk'],
    ['idle', 'creatingPackage'],
    ['complete', 'creatingPackage'],
    ['failed', 'creatingPackage'],
  ] as const)('maps %j to %s', (phase, operation) => {
    expect(operationForPhase(phase)).toBe(operation);
  });
});
