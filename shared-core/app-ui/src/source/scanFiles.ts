import type { OffThread } from '../engine/offThread';
import type { PickedFile } from '../engine/records';
import type { ReadRecords } from './sourceEntry';

/**
 * Reads the files a scan takes (the engine drops ignored paths and, unless recursive, the subfolders)
 * and answers their records sorted by path, each entry with its picked file. A read that fails rejects
 * the whole scan with its error. `picked[i]` is the record of `files[i]`.
 */
export async function scanFiles(
  offThread: OffThread,
  files: readonly File[],
  picked: readonly PickedFile[],
  recursive: boolean,
  signal?: AbortSignal,
): Promise<ReadRecords> {
  const { chosen, records } = await offThread.scanFolder({ files, picked, recursive }, signal);
  return { texts: records, entry: (index, scanned) => ({ scanned, file: files[chosen[index]!]! }) };
}
