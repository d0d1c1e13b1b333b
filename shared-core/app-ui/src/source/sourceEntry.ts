import type { ScannedFile } from '../engine/records';

/** A scanned file with where its bytes come from: the picked file, or the mock disk's synthetic bytes. */
export type SourceEntry =
  | { readonly scanned: ScannedFile; readonly file: File }
  | { readonly scanned: ScannedFile; readonly bytes: Uint8Array };

export async function readFileBytes(file: File): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await file.arrayBuffer());
}

export function readEntryBytes(entry: SourceEntry): Promise<Uint8Array> {
  return 'file' in entry ? readFileBytes(entry.file) : Promise.resolve(entry.bytes);
}
