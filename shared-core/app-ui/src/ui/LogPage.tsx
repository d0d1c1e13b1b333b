import { useEffect, useRef } from 'react';
import { text } from '../i18n/text';
import { canUseSource } from '../workflow/derived';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

export function LogPage({ workflow, state, busy }: { workflow: Workflow; state: WorkflowState; busy: boolean }) {
  const { language, logLines } = state;
  const view = useRef<HTMLPreElement>(null);
  // The view follows the newest line.
  useEffect(() => {
    if (view.current) view.current.scrollTop = view.current.scrollHeight;
  }, [logLines]);
  return (
    <section aria-label={text(language, 'panel.log')}>
      <button type="button" onClick={() => void workflow.copyLog()}>
        {text(language, state.logCopied ? 'log.copied' : 'log.copy')}
      </button>
      <button type="button" disabled={busy} onClick={() => void workflow.saveLog()}>
        {text(language, 'log.save')}
      </button>
      <button type="button" onClick={() => workflow.clearLog()}>
        {text(language, 'log.clear')}
      </button>
      <button type="button" disabled={busy || !canUseSource(state)} onClick={() => void workflow.generateReport()}>
        {text(language, 'actions.generateReport.label')}
      </button>
      <pre ref={view} data-testid="log" style={{ maxHeight: '20em', overflow: 'auto' }}>
        {logLines.join('\n')}
      </pre>
    </section>
  );
}
