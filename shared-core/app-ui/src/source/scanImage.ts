import type { Engine } from '../engine/engine';
import type { SourceRecord } from '../engine/records';
import { pickedFileOf } from './pickedFile';
import { sha256Hex } from './sha256';
import { readFileBytes, type SourceEntry } from './sourceEntry';

export interface ImageRead {
  /** The image source as read: what its volume holds, when the image is a readable floppy volume. */
  readonly source: SourceRecord;
  readonly entries: SourceEntry[];
}

/**
 * Reads a picked disk image: the image's own record first, then every file of its volume, whose bytes
 * stay inside the image. An image whose name the scan ignores gives no entries.
 */
export async function scanImage(engine: Engine, file: File, fallbackSource: SourceRecord): Promise<ImageRead> {
  const picked = pickedFileOf(file);
  if (engine.filesToScan([picked], true).length === 0) return { source: fallbackSource, entries: [] };
  const bytes = await readFileBytes(file);
  const scan = engine.scanImage(picked, bytes, await sha256Hex(bytes));
  const entries = scan.files.map((scanned, index): SourceEntry =>
    index === 0 ? { scanned, file } : { scanned, imageFile: file },
  );
  return { source: scan.source, entries };
}
