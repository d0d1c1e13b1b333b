import { text } from '../i18n/text';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

interface DestinationPromptProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
}

export function DestinationPrompt({ workflow, state, busy }: DestinationPromptProps) {
  if (!state.destinationPromptVisible) return null;
  const { language } = state;
  const hasLast = Boolean(state.outputFolder || state.defaultOutputFolder || state.rememberedOutput);
  return (
    <section className="destination-prompt" role="dialog" aria-label={text(language, 'prompt.title')}>
      <h2>{text(language, 'prompt.title')}</h2>
      <p>{text(language, 'prompt.body')}</p>
      <div className="prompt-buttons">
        <button type="button" disabled={busy} onClick={() => void workflow.chooseOutputFolder()}>
          {text(language, 'prompt.choose')}
        </button>
        <button type="button" disabled={busy || !hasLast} onClick={() => void workflow.useLastDestination()}>
          {text(language, 'prompt.useLast')}
        </button>
        <button type="button" onClick={() => workflow.hideDestinationPrompt()}>
          {text(language, 'prompt.cancel')}
        </button>
      </div>
    </section>
  );
}
