import type { ProgressPhase } from '../engine/records';
import type { RunOperation } from './activityState';

/** The LCD operation for a progress phase reported by the backup writer. */
export function operationForPhase(phase: ProgressPhase): RunOperation {
  switch (phase) {
    case 'report':
      return 'writingReport';
    case 'export':
      return 'exportingMidi';
    case 'file-backup':
      return 'copyingFiles';
    case 'scan':
      return 'scanningDisk';
    default:
      return 'creatingPackage';
  }
}
