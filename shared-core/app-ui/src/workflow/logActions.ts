import type { WorkflowContext } from './workflowContext';

export const LOG_COPIED_MS = 1200;

/**
 * Copy: the whole log on the clipboard, and "Log copied" on the button for 1200 ms. A clipboard that
 * refuses both ways is told on the LCD and in the log, so the user does not paste an old text.
 */
export async function copyLog(ctx: WorkflowContext, schedule: (done: () => void, ms: number) => void): Promise<void> {
  try {
    await ctx.copyText(ctx.state().logLines.join('\n'));
  } catch (failure) {
    ctx.activity.showNotice('copyFailed');
    ctx.logText('log.copyFailed', { reason: ctx.failureText(failure) });
    return;
  }
  ctx.update({ logCopied: true });
  schedule(() => ctx.update({ logCopied: false }), LOG_COPIED_MS);
  ctx.logText('log.logCopied');
}

export function clearLog(ctx: WorkflowContext): void {
  ctx.update({ logLines: [ctx.engine.logLine(ctx.now(), ctx.text('log.logCleared'))] });
}
