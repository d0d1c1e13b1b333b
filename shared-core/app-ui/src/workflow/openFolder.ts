import type { WorkflowContext } from './workflowContext';

/** Shows a folder in the file manager (host only); with `useLcd` false the running activity is left alone. */
export async function openFolder(ctx: WorkflowContext, path: string, label: string, useLcd = true): Promise<void> {
  const detail = label.toUpperCase();
  const token = useLcd ? ctx.activity.startActivity('openingMidiFolder', { detail }) : undefined;
  try {
    await ctx.platform.revealFolder(path);
    if (token !== undefined) ctx.activity.finishActivity(token, 'midiFolderOpened');
    ctx.log(`Opened ${label} folder: ${path}.`);
  } catch (failure) {
    if (token !== undefined) ctx.activity.finishActivity(token, 'openFolderFailed', { detail });
    ctx.log(`Export complete; could not open output folder (${label}): ${ctx.failureText(failure)}.`);
  }
}
