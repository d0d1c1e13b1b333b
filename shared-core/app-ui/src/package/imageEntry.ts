import type { Engine } from '../engine/engine';
import type { ScannedFile } from '../engine/records';

/**
 * The bytes of a file read out of a disk image, for a package's readEntry: read again from the picked
 * image file through the engine, never from a path of their own.
 */
export async function readImageEntry(engine: Engine, imageFile: Blob, file: ScannedFile): Promise<Uint8Array> {
  const image = new Uint8Array(await imageFile.arrayBuffer());
  return engine.imageEntryBytes(image, file);
}
