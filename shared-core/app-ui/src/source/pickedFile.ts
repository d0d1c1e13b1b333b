import type { PickedFile } from '../engine/records';

/** A picked file as the engine reads it; a folder picker gives every file its path below the folder. */
export function pickedFileOf(file: File): PickedFile {
  return {
    name: file.name,
    size: file.size,
    lastModified: file.lastModified,
    relativePath: file.webkitRelativePath ?? '',
  };
}
