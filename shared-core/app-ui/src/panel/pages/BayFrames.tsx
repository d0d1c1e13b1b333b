import type { WorkflowState } from '../../workflow/workflowState';
import { useSelection } from '../hooks/useBrowserTable';
import { selectionView } from '../rules/selectionRows';
import { LogStrip } from './LogStrip';
import { SelectionPanel } from './SelectionPanel';

/**
 * What fills the skin's LOG and SELECTION INFO frames under the pages that leave them free (RESCUE, DATA,
 * TEST), so that no painted frame stays empty: the newest log lines and the selected node.
 */
export function BayFrames({ state }: { readonly state: WorkflowState }) {
  const selection = useSelection(state);
  return (
    <>
      <LogStrip lines={state.logLines} language={state.language} />
      <SelectionPanel view={selectionView(selection)} language={state.language} />
    </>
  );
}
