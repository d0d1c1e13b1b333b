import { memo } from 'react';
import type { Workflow } from '../workflow/workflow';
import type { Page, WorkflowState } from '../workflow/workflowState';
import { BayFrames } from './pages/BayFrames';
import { DataPage } from './pages/DataPage';
import { InfoPage } from './pages/InfoPage';
import { LogPage } from './pages/LogPage';
import { RescuePage } from './pages/RescuePage';
import { TestPage } from './pages/TestPage';

// The LOG and INFO pages cover the whole bay, frames included.
const FRAMED_PAGES: ReadonlySet<Page> = new Set(['rescue', 'data', 'test']);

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
      {state.page === 'data' && <DataPage workflow={workflow} state={state} busy={busy} />}
      {state.page === 'test' && <TestPage workflow={workflow} state={state} busy={busy} hostMode={hostMode} />}
      {state.page === 'log' && <LogPage workflow={workflow} state={state} busy={busy} />}
      {state.page === 'info' && <InfoPage language={state.language} {...(openExternalUrl ? { openExternalUrl } : {})} />}
      {FRAMED_PAGES.has(state.page) && <BayFrames state={state} />}
    </div>
  );
});
