import { Clipboard, Download, Save, Trash2 } from 'lucide-react';
import { useLayoutEffect, useRef } from 'react';
import { text } from '../../i18n/text';
import { canUseSource } from '../../workflow/derived';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';
import { Panel } from '../parts/Panel';

export function LogPage({ workflow, state, busy }: { workflow: Workflow; state: WorkflowState; busy: boolean }) {
  const { language, logLines } = state;
  const view = useRef<HTMLPreElement>(null);
  // Shown at the newest line, and kept there as lines arrive.
  useLayoutEffect(() => {
    if (view.current) view.current.scrollTop = view.current.scrollHeight;
  }, [logLines]);
  return (
    <Panel title={text(language, 'panel.log')} className="log-panel">
      <pre ref={view} className="log-view" data-testid="log" tabIndex={0}>
        {logLines.length > 0 ? logLines.join('\n') : text(language, 'log.cleared')}
      </pre>
      <div className="log-buttons">
        <button type="button" onClick={() => void workflow.copyLog()}>
          <Clipboard size={14} aria-hidden />
          {text(language, state.logCopied ? 'log.copied' : 'log.copy')}
        </button>
        <button type="button" disabled={busy} onClick={() => void workflow.saveLog()}>
          <Save size={14} aria-hidden />
          {text(language, 'log.save')}
        </button>
        <button type="button" onClick={() => workflow.clearLog()}>
          <Trash2 size={14} aria-hidden />
          {text(language, 'log.clear')}
        </button>
        <button type="button" disabled={busy || !canUseSource(state)} onClick={() => void workflow.generateReport()}>
          <Download size={14} aria-hidden />
          {text(language, 'actions.generateReport.label')}
        </button>
      </div>
    </Panel>
  );
}
