import { rememberOutputFolder } from './rememberedOutput';
import type { WorkflowContext } from './workflowContext';

// Names the button as the window draws it.
function logDefaultFolder(ctx: WorkflowContext, path: string): void {
  ctx.logText('log.defaultOutputFolder', { path, button: ctx.text('input.output') });
}

/** OUTPUT FOLDER: asks for a folder and remembers it; the chosen path, or undefined. */
export async function chooseOutputFolder(ctx: WorkflowContext): Promise<string | undefined> {
  let path: string | null;
  try {
    path = await ctx.platform.chooseOutputFolder();
  } catch (failure) {
    ctx.log(`Native output folder picker failed: ${ctx.failureText(failure)}`);
    return undefined;
  }
  if (path === null) {
    ctx.log('Output folder selection was cancelled.');
    return undefined;
  }
  const rememberedOutput = rememberOutputFolder(ctx.storage, path, ctx.now());
  ctx.update({
    outputFolder: path,
    rememberedOutput,
    destinationPromptVisible: false,
    ...(ctx.state().source ? { lcdStatus: 'sourceSelected' as const } : {}),
  });
  ctx.log(`Output folder selected: ${path}.`);
  return path;
}

/** The folder an action writes below: the chosen one, the remembered one, the host's default, or a new choice. */
export async function resolveOutputFolder(ctx: WorkflowContext): Promise<string | undefined> {
  const { outputFolder, rememberedOutput } = ctx.state();
  if (outputFolder) {
    ctx.update({ destinationPromptVisible: false });
    ctx.log(`Using output folder: ${outputFolder}.`);
    return outputFolder;
  }
  if (rememberedOutput) {
    // A browser remembers only the folder's name; the folder itself has to be picked again.
    if (!ctx.platform.reopensRememberedFolder) {
      ctx.logText('prompt.lastUnavailable');
      return chooseOutputFolder(ctx);
    }
    ctx.update({ outputFolder: rememberedOutput.label, destinationPromptVisible: false });
    ctx.log(`Using remembered output folder: ${rememberedOutput.label}.`);
    return rememberedOutput.label;
  }
  if (ctx.platform.defaultOutputFolder) {
    try {
      const path = await ctx.platform.defaultOutputFolder();
      ctx.update({ defaultOutputFolder: path, outputFolder: path, destinationPromptVisible: false });
      logDefaultFolder(ctx, path);
      return path;
    } catch (failure) {
      ctx.log(`Default output folder unavailable: ${ctx.failureText(failure)}`);
    }
  }
  return chooseOutputFolder(ctx);
}

/**
 * At start in the host: learns the host's default folder and, with nothing remembered or chosen, uses it.
 * `isOpen` turns false when the window goes, and a late answer is then ignored.
 */
export async function fetchDefaultOutputFolder(ctx: WorkflowContext, isOpen: () => boolean): Promise<void> {
  if (!ctx.platform.defaultOutputFolder) return;
  try {
    const path = await ctx.platform.defaultOutputFolder();
    if (!isOpen()) return;
    ctx.update({ defaultOutputFolder: path });
    const { rememberedOutput, outputFolder } = ctx.state();
    if (rememberedOutput || outputFolder) return;
    ctx.update({ outputFolder: path });
    logDefaultFolder(ctx, path);
  } catch (failure) {
    if (isOpen()) ctx.log(`Default output folder unavailable: ${ctx.failureText(failure)}`);
  }
}
