// Where a backup put each original, as its manifest says.

interface ManifestFile {
  readonly path: string;
  readonly sha256?: string;
  /** Present when the original could not go to "original_files/{path}" exactly. */
  readonly packagePath?: string;
}

export interface OriginalCopy {
  /** The source path, "FOLDER/sub/file". */
  readonly path: string;
  readonly sha256: string | undefined;
  /** The copy's path in the package. */
  readonly copy: string;
}

export function originalCopies(packageFiles: ReadonlyMap<string, Buffer>): OriginalCopy[] {
  const manifest = packageFiles.get('manifest.json');
  if (!manifest) throw new Error('The package has no manifest.json.');
  const { files } = JSON.parse(manifest.toString('utf8')) as { files: ManifestFile[] };
  return files.map((file) => ({
    path: file.path,
    sha256: file.sha256,
    copy: file.packagePath ?? `original_files/${file.path}`,
  }));
}
