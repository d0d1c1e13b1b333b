import type { FolderHandle } from './folderHandle';

async function isTaken(parent: FolderHandle, name: string): Promise<boolean> {
  try {
    await parent.getDirectoryHandle(name);
    return true;
  } catch (failure) {
    const kind = (failure as { name?: unknown }).name;
    if (kind === 'NotFoundError') return false;
    // A file of that name takes the name as well.
    if (kind === 'TypeMismatchError') return true;
    throw failure;
  }
}

/**
 * A new folder for one package inside the picked folder, so a later package never replaces an earlier
 * one's files: the first free name of `candidate` for attempt 1, 2, 3, ...
 */
export async function newPackageFolder(
  parent: FolderHandle,
  candidate: (attempt: number) => string,
): Promise<{ readonly name: string; readonly folder: FolderHandle }> {
  for (let attempt = 1; ; attempt += 1) {
    const name = candidate(attempt);
    if (!(await isTaken(parent, name))) return { name, folder: await parent.getDirectoryHandle(name, { create: true }) };
  }
}
