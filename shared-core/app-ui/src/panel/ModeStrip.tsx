import { text } from '../i18n/text';
import type { Workflow } from '../workflow/workflow';
import type { Page, WorkflowState } from '../workflow/workflowState';

const PAGES: readonly Page[] = ['rescue', 'data', 'test', 'log', 'info'];

export function ModeStrip({ workflow, state }: { readonly workflow: Workflow; readonly state: WorkflowState }) {
  return (
    <nav className="mode-strip" aria-label="Mode pages">
      {PAGES.map((page) => (
        <button
          key={page}
          type="button"
          className={state.page === page ? 'active' : undefined}
          aria-pressed={state.page === page}
          data-page={page}
          onClick={() => workflow.setPage(page)}
        >
          {text(state.language, `page.${page}`)}
        </button>
      ))}
    </nav>
  );
}
