import type { OffThread } from '../engine/offThread';
import type { SourceRecord } from '../engine/records';
import { pickedFileOf } from './pickedFile';
import type { SourceEntry } from './sourceEntry';

export interface ImageRead {
  /** The image source as read: what its volume holds, when the image is a readable floppy volume. */
  readonly source: SourceRecord;
  readonly entries: SourceEntry[];
}

/**
 * Reads a picked disk image: the image's own record first, then every file of its volume, whose bytes
 * stay inside the image. An image whose name the scan ignores gives no entries.
 */
export async function scanImage(
  offThread: OffThread,
  file: File,
  fallbackSource: SourceRecord,
  signal?: AbortSignal,
): Promise<ImageRead> {
  const scan = await offThread.scanImage({ file, picked: pickedFileOf(file) }, signal);
  if (!scan) return { source: fallbackSource, entries: [] };
  const entries = scan.files.map((scanned, index): SourceEntry =>
    index === 0 ? { scanned, file } : { scanned, imageFile: file },
  );
  return { source: scan.source, entries };
}
