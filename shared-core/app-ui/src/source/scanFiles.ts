import type { OffThread } from '../engine/offThread';
import type { SourceRecord } from '../engine/records';
import { relativePathsOf } from './pickedFile';
import type { ReadRecords } from './sourceEntry';

/**
 * The folder source the picked files make, and the records of the files a scan reads (the engine drops
 * ignored paths and, unless recursive, the subfolders), sorted by path, each entry with its picked file.
 * A read that fails rejects the whole scan with its error.
 */
export async function scanFiles(
  offThread: OffThread,
  files: readonly File[],
  recursive: boolean,
  signal?: AbortSignal,
): Promise<{ readonly source: SourceRecord; readonly read: ReadRecords }> {
  const { source, chosen, records } = await offThread.scanFolder({ files, paths: relativePathsOf(files), recursive }, signal);
  return { source, read: { texts: records, entry: (index, scanned) => ({ scanned, file: files[chosen[index]!]! }) } };
}
