import type { OffThread } from '../engine/offThread';
import type { PickedFile } from '../engine/records';
import { comparePaths } from './comparePaths';
import type { SourceEntry } from './sourceEntry';

/**
 * Reads the files a scan takes (the engine drops ignored paths and, unless recursive, the subfolders)
 * and answers their entries sorted by path. A read that fails rejects the whole scan with its error.
 * `picked[i]` is the record of `files[i]`.
 */
export async function scanFiles(
  offThread: OffThread,
  files: readonly File[],
  picked: readonly PickedFile[],
  recursive: boolean,
  signal?: AbortSignal,
): Promise<SourceEntry[]> {
  const { chosen, scanned } = await offThread.scanFolder({ files, picked, recursive }, signal);
  const entries = scanned.map((record, index): SourceEntry => ({ scanned: record, file: files[chosen[index]!]! }));
  return entries.sort((a, b) => comparePaths(a.scanned.path, b.scanned.path));
}
