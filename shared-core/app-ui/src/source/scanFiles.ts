import type { Engine } from '../engine/engine';
import { comparePaths } from './comparePaths';
import { pickedFileOf } from './pickedFile';
import { sha256Hex } from './sha256';
import { readFileBytes, type SourceEntry } from './sourceEntry';

// Enough reads in flight to overlap disk and digest, few enough that a large folder is not held whole.
const READS_IN_FLIGHT = 8;

async function scanOne(engine: Engine, file: File): Promise<SourceEntry> {
  const picked = pickedFileOf(file);
  const bytes = await readFileBytes(file);
  const digest = await sha256Hex(bytes);
  return { scanned: engine.scanFile(picked, bytes, digest), file };
}

/**
 * Reads the files a scan takes (the engine drops ignored paths and, unless recursive, the subfolders)
 * and answers their entries sorted by path. A read that fails rejects the whole scan with its error.
 */
export async function scanFiles(engine: Engine, files: readonly File[], recursive: boolean): Promise<SourceEntry[]> {
  const chosen = engine.filesToScan(files.map(pickedFileOf), recursive).map((index) => files[index]);
  const entries: SourceEntry[] = [];
  let next = 0;
  async function worker(): Promise<void> {
    while (next < chosen.length) {
      const file = chosen[next];
      next += 1;
      if (file) entries.push(await scanOne(engine, file));
    }
  }
  await Promise.all(Array.from({ length: Math.min(READS_IN_FLIGHT, chosen.length) }, worker));
  return entries.sort((a, b) => comparePaths(a.scanned.path, b.scanned.path));
}
