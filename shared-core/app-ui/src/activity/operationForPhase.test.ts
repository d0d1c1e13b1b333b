import { describe, expect, it } from 'vitest';
import { operationForPhase } from './operationForPhase';

describe('operationForPhase', () => {
  it.each([
    ['report', 'writingReport'],
    ['export', 'exportingMidi'],
    ['native-file-backup', 'copyingFiles'],
    ['file-backup', 'copyingFiles'],
    ['backup', 'creatingPackage'],
    ['scan', 'scanningDisk'],
    ['manifest', 'creatingPackage'],
    ['', 'creatingPackage'],
    ['REPORT', 'creatingPackage'],
  ])('maps %j to %s', (phase, operation) => {
    expect(operationForPhase(phase)).toBe(operation);
  });
});
