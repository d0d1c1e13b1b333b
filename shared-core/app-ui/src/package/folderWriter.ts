import type { FolderHandle } from './folderHandle';
import type { PackageWriter } from './packageDriver';

async function folderOf(root: FolderHandle, folders: readonly string[]): Promise<FolderHandle> {
  let folder = root;
  for (const name of folders) folder = await folder.getDirectoryHandle(name, { create: true });
  return folder;
}

async function writeFile(root: FolderHandle, path: string, data: string | Uint8Array<ArrayBuffer>): Promise<void> {
  const parts = path.split('/');
  const name = parts.pop() ?? '';
  const folder = await folderOf(root, parts);
  const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
  try {
    await writable.write(data);
  } catch (failure) {
    // Leaves the old content (or none) rather than a half-written file.
    await writable.abort().catch(() => undefined);
    throw failure;
  }
  await writable.close();
}

/** Writes a package into a folder handle, making the folders its paths need; a file is replaced whole. */
export function folderPackageWriter(root: FolderHandle): PackageWriter {
  return {
    writeText: (path, text) => writeFile(root, path, text),
    // A copy of exactly the bytes, never a view into a larger buffer that may change meanwhile.
    writeBytes: (path, bytes) => writeFile(root, path, new Uint8Array(bytes)),
  };
}
