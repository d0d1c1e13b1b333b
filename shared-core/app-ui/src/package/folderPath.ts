/** A folder path joined with a relative path: trailing "/" and "\" of the folder dropped, then "/". */
export function joinFolderPath(folder: string, relative: string): string {
  return `${folder.replace(/[/\\]+$/, '')}/${relative}`;
}
