import type { LcdStatus } from '../activity/lcdStatus';
import type { WorkflowState } from './workflowState';

export function canUseSource(state: WorkflowState): boolean {
  return state.source !== undefined && state.files.length > 0;
}

export function hasOutput(state: WorkflowState): boolean {
  return Boolean(state.outputFolder || state.defaultOutputFolder);
}

/** The standing status once files are loaded: Kxx files or T01 containers are flagged as experimental. */
export function lcdStatusAfterLoad(state: WorkflowState): LcdStatus {
  if (state.facts?.lcdStatusAfterLoad === 'kseqExperimental') return 'kseqExperimental';
  return hasOutput(state) ? 'sourceSelected' : 'chooseSaveLocation';
}
