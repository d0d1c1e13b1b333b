import { canUseSource } from './derived';
import type { WorkflowContext } from './workflowContext';

/** SAVE REPORT: the disk report with the last package's record, saved where the user says. */
export async function generateReport(ctx: WorkflowContext): Promise<void> {
  const state = ctx.state();
  const { loaded } = state;
  if (!canUseSource(state) || !loaded) {
    ctx.log('Report save skipped: no source selected.');
    ctx.update({ lcdStatus: 'insertDisk' });
    ctx.activity.showNotice('selectSourceFirst');
    return;
  }
  const token = ctx.activity.startActivity('writingReport', { current: 0, total: 1 });
  ctx.update({ progress: { phase: 'report', completed: 0, total: 1, message: 'Saving report files.' } });
  try {
    const record = loaded.reportRecord({
      ...(state.lastPackageSummary ? { backup: state.lastPackageSummary } : {}),
      ...(state.currentPackageName ? { packageName: state.currentPackageName } : {}),
      generatedAt: ctx.now().toISOString(),
    });
    const path = await ctx.platform.saveText(
      ctx.text('report.saveDialogTitle'),
      'disk_report.txt',
      ctx.engine.reportText(record),
    );
    if (path === null) {
      ctx.update({ progress: { phase: 'idle', completed: 0, total: 0, message: 'Report save cancelled.' } });
      ctx.activity.finishActivity(token, 'done');
      ctx.logText('report.saveCancelled');
      return;
    }
    ctx.update({
      progress: { phase: 'complete', completed: 1, total: 1, message: 'Report saved.' },
      lcdStatus: 'reportSaved',
    });
    ctx.activity.finishActivity(token, 'done', { current: 1, total: 1 });
    ctx.logText('report.saved', { path });
  } catch (failure) {
    const reason = ctx.failureText(failure);
    ctx.update({
      progress: { phase: 'failed', completed: 0, total: 1, message: 'Report save failed.' },
      lcdStatus: 'backupFailed',
    });
    ctx.activity.failActivityRun(token, reason);
    ctx.logText('report.saveFailed', { reason });
  }
}

/** SAVE LOG: the log as it stood at the click; neither the progress nor the status changes. */
export async function saveLog(ctx: WorkflowContext): Promise<void> {
  const logText = ctx.state().logLines.join('\n');
  const token = ctx.activity.startActivity('writingLog', { current: 0, total: 1 });
  try {
    const path = await ctx.platform.saveText(ctx.text('log.saveDialogTitle'), 'session_log.txt', logText);
    if (path === null) {
      ctx.activity.finishActivity(token, 'done');
      ctx.logText('log.saveCancelled');
      return;
    }
    ctx.activity.finishActivity(token, 'done', { current: 1, total: 1 });
    ctx.logText('log.saved', { path });
  } catch (failure) {
    const reason = ctx.failureText(failure);
    ctx.activity.failActivityRun(token, reason);
    ctx.logText('log.saveFailed', { reason });
  }
}
