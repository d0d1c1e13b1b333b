import type { Engine } from '../engine/engine';
import type { ScannedFile } from '../engine/records';
import { readImageEntry } from '../package/imageEntry';

/**
 * A scanned file with where its bytes come from: the picked file, the mock disk's synthetic bytes, or
 * the picked disk image the file lies in (read out of the image again whenever it is needed).
 */
export type SourceEntry =
  | { readonly scanned: ScannedFile; readonly file: File }
  | { readonly scanned: ScannedFile; readonly bytes: Uint8Array }
  | { readonly scanned: ScannedFile; readonly imageFile: File };

/**
 * A source's records on their way into a load: each `ScannedFile` as the engine's JSON text, in source
 * order, and the entry each becomes once read back, so that the page reads them a slice at a time.
 */
export interface ReadRecords {
  readonly texts: readonly string[];
  entry(index: number, scanned: ScannedFile): SourceEntry;
}

/** Entries already read, as records on their way into a load. */
export function recordsOf(entries: readonly SourceEntry[]): ReadRecords {
  return { texts: entries.map((entry) => JSON.stringify(entry.scanned)), entry: (index) => entries[index]! };
}

export async function readFileBytes(file: File): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await file.arrayBuffer());
}

export function readEntryBytes(engine: Engine, entry: SourceEntry): Promise<Uint8Array> {
  if ('file' in entry) return readFileBytes(entry.file);
  if ('imageFile' in entry) return readImageEntry(engine, entry.imageFile, entry.scanned);
  return Promise.resolve(entry.bytes);
}
