import { canUseSource } from './derived';
import type { ExportCenterInputs } from './exportCenter';
import type { WorkflowState } from './workflowState';

export function exportCenterInputs(state: WorkflowState, busy: boolean): ExportCenterInputs {
  return {
    busy,
    canUseSource: canUseSource(state),
    canExportMidi: state.facts?.canExportMidi ?? false,
    canRunSysexExport: state.facts?.canRunSysexExport ?? false,
    hasSequenceLikeFiles: (state.facts?.sequenceLike ?? 0) > 0,
    progressPhase: state.progress.phase,
  };
}
