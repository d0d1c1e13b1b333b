import { text } from '../i18n/text';
import { EXPORT_ACTIONS, exportActionButton } from '../workflow/exportCenter';
import { exportCenterInputs } from '../workflow/views';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

export function ExportCenter({ workflow, state, busy }: { workflow: Workflow; state: WorkflowState; busy: boolean }) {
  const inputs = exportCenterInputs(state, busy);
  const { language } = state;
  return (
    <section aria-label="Export center">
      {EXPORT_ACTIONS.map((action) => {
        const button = exportActionButton(action, inputs);
        return (
          <button
            key={action}
            type="button"
            data-action={action}
            data-state={button.availability}
            data-busy={button.busyMark ? 'true' : undefined}
            disabled={button.disabled}
            title={button.tooltipKey ? text(language, button.tooltipKey) : text(language, `actions.${action}.sub`)}
            onClick={() => void workflow.runAction(action)}
          >
            {text(language, `actions.${action}.label`)}
          </button>
        );
      })}
    </section>
  );
}
