import type { PackageResult } from '../engine/records';
import type { WorkflowContext } from './workflowContext';

/** Keeps a finished package for the next reports and the PACKAGE field, and logs its outcome. */
export function recordPackage(ctx: WorkflowContext, result: PackageResult, path: string): void {
  ctx.update({
    lastPackageSummary: ctx.engine.backupRecord(result),
    rawImageStatusText: ctx.engine.rawImageStatusText(result.rawImageStatus),
    currentPackageName: result.backupFolderName,
    currentPackagePath: path,
    lcdStatus: result.failedFiles > 0 ? 'unsupportedFormat' : 'diskPackageCreated',
    progress: {
      phase: 'complete',
      completed: result.copiedFiles,
      total: ctx.state().sourceEntries.length,
      message: `Backup complete: ${result.backupFolderName}`,
    },
  });
  ctx.logMessages(ctx.engine.packageMessages(result, path));
}
