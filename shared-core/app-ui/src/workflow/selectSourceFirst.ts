import type { WorkflowContext } from './workflowContext';

/** An action without a loaded source: its own log line, INSERT DISK and the SELECT SOURCE FIRST notice. */
export function selectSourceFirst(ctx: WorkflowContext, logLine: () => void): void {
  logLine();
  ctx.update({ lcdStatus: 'insertDisk' });
  ctx.activity.showNotice('selectSourceFirst');
}
