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
 * one's files. Two packages made within the same second get "_2", "_3", ... after the engine's name.
 */
export async function newPackageFolder(
  parent: FolderHandle,
  baseName: string,
): Promise<{ readonly name: string; readonly folder: FolderHandle }> {
  for (let attempt = 1; ; attempt += 1) {
    const name = attempt === 1 ? baseName : `${baseName}_${attempt}`;
    if (!(await isTaken(parent, name))) return { name, folder: await parent.getDirectoryHandle(name, { create: true }) };
  }
}
