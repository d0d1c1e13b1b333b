import { comparePaths } from '../source/comparePaths';
import { pickedFileOf } from '../source/pickedFile';
import { sha256Hex } from '../source/sha256';
import type { Engine } from './engine';
import type { OffThread } from './offThread';
import type { PickedFile, ScannedFile } from './records';

// Enough reads in flight to overlap disk and digest, few enough that a large folder is not held whole.
const READS_IN_FLIGHT = 8;

async function readBytes(file: Blob): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await file.arrayBuffer());
}

function stopIfAbandoned(signal: AbortSignal | undefined): void {
  if (signal?.aborted) throw new DOMException('The load was replaced.', 'AbortError');
}

async function scanEach(
  engine: Engine,
  files: readonly Blob[],
  picked: readonly PickedFile[],
  signal: AbortSignal | undefined,
): Promise<ScannedFile[]> {
  const scanned: ScannedFile[] = new Array<ScannedFile>(files.length);
  let next = 0;
  async function reader(): Promise<void> {
    while (next < files.length) {
      stopIfAbandoned(signal);
      const index = next;
      next += 1;
      const file = files[index]!;
      const bytes = await readBytes(file);
      const digest = await sha256Hex(bytes);
      stopIfAbandoned(signal);
      scanned[index] = engine.scanFile(picked[index]!, bytes, digest);
    }
  }
  await Promise.all(Array.from({ length: Math.min(READS_IN_FLIGHT, files.length) }, reader));
  return scanned;
}

/** The calls answered by an engine on this thread: inside the worker, or in the page where none starts. */
export function offThreadOn(engine: Engine): OffThread {
  return {
    async scanFolder({ files, paths, recursive }, signal) {
      const picked = files.map((file, index) => pickedFileOf(file, paths[index]));
      const source = engine.describeFolderSource(picked);
      const chosen = engine.filesToScan(picked, recursive);
      const scanned = await scanEach(
        engine,
        chosen.map((index) => files[index]!),
        chosen.map((index) => picked[index]!),
        signal,
      );
      const order = scanned.map((_, at) => at).sort((a, b) => comparePaths(scanned[a]!.path, scanned[b]!.path));
      return { source, chosen: order.map((at) => chosen[at]!), records: order.map((at) => JSON.stringify(scanned[at])) };
    },
    async scanImage({ file, picked }, signal) {
      if (engine.filesToScan([picked], true).length === 0) return null;
      const bytes = await readBytes(file);
      const digest = await sha256Hex(bytes);
      stopIfAbandoned(signal);
      return engine.scanImage(picked, bytes, digest);
    },
  };
}
