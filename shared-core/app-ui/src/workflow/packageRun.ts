import type { LoadedPackageRequest } from '../engine/engine';
import type { PackageAction, PackageResult, ProgressState } from '../engine/records';
import { drivePackageRun } from '../package/packageDriver';
import { readEntryBytes, readFileBytes } from '../source/sourceEntry';
import type { WorkflowContext } from './workflowContext';

export interface WrittenPackage {
  readonly result: PackageResult;
  readonly path: string;
}

// The source and its records are the loaded source's own: the request names only the action's terms.
function request(ctx: WorkflowContext, action: PackageAction, backupFolderName: string, now: number): LoadedPackageRequest {
  const state = ctx.state();
  if (!state.source) throw new Error('No source selected.');
  return {
    action,
    ...(action === 'backup' ? { mode: state.backupMode } : {}),
    backupFolderName,
    ...(state.source.kind === 'image' && state.imageFile ? { imageFileName: state.imageFile.name } : {}),
    sessionLog: state.logLines,
    // A backup's report starts from its own provisional record; an export's report carries the last package.
    ...(action !== 'backup' && state.lastPackageSummary ? { lastPackage: state.lastPackageSummary } : {}),
    now,
  };
}

/**
 * Writes one package of the loaded source below the output folder: a new package folder, then the
 * engine's steps. Rejects with the action's failure message.
 */
export async function writePackage(
  ctx: WorkflowContext,
  action: PackageAction,
  outputFolder: string,
  onProgress: (progress: ProgressState) => void,
): Promise<WrittenPackage> {
  const { sourceEntries, imageFile, loaded } = ctx.state();
  if (!loaded) throw new Error('No source selected.');
  const now = ctx.now().getTime();
  const baseName = ctx.engine.packageFolderName(now);
  const target = await ctx.platform.createPackage(outputFolder, (attempt) =>
    ctx.engine.packageFolderCandidate(baseName, attempt),
  );
  const run = loaded.packageRun(request(ctx, action, target.name, now));
  const outcome = await drivePackageRun(run, {
    writer: target.writer,
    readEntry(index) {
      const entry = sourceEntries[index];
      return entry ? readEntryBytes(ctx.engine, entry) : Promise.reject(new Error('No readable file bytes are available.'));
    },
    readImage: () =>
      imageFile ? readFileBytes(imageFile) : Promise.reject(new Error('No readable file bytes are available.')),
    onProgress,
  });
  if (!outcome.ok) throw new Error(outcome.failure);
  return { result: outcome.result, path: target.path };
}
