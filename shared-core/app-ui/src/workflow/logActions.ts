import type { WorkflowContext } from './workflowContext';

export const LOG_COPIED_MS = 1200;

/** Copy: the whole log on the clipboard, and "Log copied" on the button for 1200 ms. */
export async function copyLog(ctx: WorkflowContext, schedule: (done: () => void, ms: number) => void): Promise<void> {
  await ctx.copyText(ctx.state().logLines.join('\n'));
  ctx.update({ logCopied: true });
  schedule(() => ctx.update({ logCopied: false }), LOG_COPIED_MS);
  ctx.logText('log.logCopied');
}

export function clearLog(ctx: WorkflowContext): void {
  ctx.update({ logLines: [ctx.engine.logLine(ctx.now(), ctx.text('log.logCleared'))] });
}
