import { operationForPhase } from '../activity/operationForPhase';
import { canUseSource } from './derived';
import { resolveOutputFolder } from './outputFolder';
import { writePackage } from './packageRun';
import { recordPackage } from './recordPackage';
import { selectSourceFirst } from './selectSourceFirst';
import type { WorkflowContext } from './workflowContext';

/** BACKUP DISK: the original files copied unchanged into a new package, with its reports, log and manifest. */
export async function backupDisk(ctx: WorkflowContext): Promise<void> {
  if (!canUseSource(ctx.state())) {
    selectSourceFirst(ctx, () =>
      ctx.log('No source selected. Choose a folder, mounted disk, image, or mock source first.'),
    );
    return;
  }
  const folder = ctx.state().outputFolder ?? (await resolveOutputFolder(ctx));
  if (!folder) {
    ctx.update({ lcdStatus: 'chooseSaveLocation', destinationPromptVisible: true });
    return;
  }
  const total = ctx.state().sourceEntries.length;
  const token = ctx.activity.startActivity('creatingPackage', { current: 0, total });
  ctx.update({ progress: { phase: 'backup', completed: 0, total, message: 'Starting backup.' } });
  ctx.logMessages(ctx.engine.actionStartMessages('backup', ctx.state().backupMode));
  try {
    const { result, path } = await writePackage(ctx, 'backup', folder, (progress) => {
      ctx.update({ progress });
      ctx.activity.progressActivity(token, {
        operation: operationForPhase(progress.phase),
        current: progress.completed,
        total: progress.total,
        detail: progress.message,
      });
    });
    recordPackage(ctx, result, path);
    ctx.activity.finishActivity(token, 'packageCreated', { current: result.copiedFiles, total });
  } catch (failure) {
    const message = ctx.failureText(failure);
    ctx.update({
      lcdStatus: 'backupFailed',
      progress: { phase: 'failed', completed: 0, total, message: 'Backup failed.' },
    });
    ctx.activity.failActivityRun(token, message);
    ctx.log(`Backup failed: ${message}`);
  }
}
