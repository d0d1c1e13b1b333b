import { memo } from 'react';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';
import { DataPage } from './pages/DataPage';
import { InfoPage } from './pages/InfoPage';
import { LogPage } from './pages/LogPage';
import { RescuePage } from './pages/RescuePage';
import { TestPage } from './pages/TestPage';

export interface PageBayProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
  readonly hostMode: boolean;
  readonly openExternalUrl?: (url: string) => void;
}

/** Drawn again only when the workflow state or busy changes, not on every spinner tick. */
export const PageBay = memo(function PageBay({ workflow, state, busy, hostMode, openExternalUrl }: PageBayProps) {
  return (
    <div className="page-bay" data-page={state.page}>
      {state.page === 'rescue' && <RescuePage state={state} />}
      {state.page === 'data' && <DataPage workflow={workflow} state={state} />}
      {state.page === 'test' && <TestPage workflow={workflow} state={state} busy={busy} hostMode={hostMode} />}
      {state.page === 'log' && <LogPage workflow={workflow} state={state} busy={busy} />}
      {state.page === 'info' && <InfoPage language={state.language} {...(openExternalUrl ? { openExternalUrl } : {})} />}
    </div>
  );
});
