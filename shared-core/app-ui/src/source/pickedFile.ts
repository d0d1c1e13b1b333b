import type { PickedFile } from '../engine/records';

/**
 * A picked file as the engine reads it; a folder picker gives every file its path below the folder,
 * `relativePath` when the file was handed on without it.
 */
export function pickedFileOf(file: File, relativePath: string = file.webkitRelativePath ?? ''): PickedFile {
  return { name: file.name, size: file.size, lastModified: file.lastModified, relativePath };
}

/** The picked files' relative paths: properties the picker set, read without asking the file system. */
export function relativePathsOf(files: readonly File[]): string[] {
  return files.map((file) => file.webkitRelativePath ?? '');
}
