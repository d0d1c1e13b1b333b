import type { PackageRunView } from '../engine/engine';
import type { PackageResult, PackageStep, ProgressState } from '../engine/records';
import { failureMessage } from '../host/hostBridge';

/** Writes one file of a package at a path relative to the package folder ("/"-separated, each part safe). */
export interface PackageWriter {
  writeText(path: string, text: string): Promise<void>;
  writeBytes(path: string, bytes: Uint8Array): Promise<void>;
}

/** The page's side of a package run: where bytes come from, where files go, who hears of progress. */
export interface PackageIo {
  readonly writer: PackageWriter;
  readEntry(entryIndex: number): Promise<Uint8Array>;
  readImage(): Promise<Uint8Array>;
  onProgress(progress: ProgressState): void;
}

export type PackageOutcome =
  | { readonly ok: true; readonly result: PackageResult }
  | { readonly ok: false; readonly failure: string };

async function perform(step: PackageStep, run: PackageRunView, io: PackageIo): Promise<Uint8Array | undefined> {
  switch (step.kind) {
    case 'readEntry':
      return io.readEntry(step.entryIndex);
    case 'progress':
      io.onProgress(step.progress);
      return undefined;
    case 'write':
      switch (step.content) {
        case 'text':
          await io.writer.writeText(step.path, step.text);
          return undefined;
        case 'bytes':
          await io.writer.writeBytes(step.path, run.stepBytes());
          return undefined;
        case 'entry':
          await io.writer.writeBytes(step.path, await io.readEntry(step.entryIndex));
          return undefined;
        case 'image':
          await io.writer.writeBytes(step.path, await io.readImage());
          return undefined;
      }
  }
  throw new Error(`Unknown package step: ${JSON.stringify(step)}`);
}

/**
 * Runs a package action to its end, one awaited step at a time, so files are written in the engine's
 * order. A step that fails is answered with its failure's message; the engine decides whether the
 * action goes on (a backup counts a failed copy) or fails.
 */
export async function drivePackageRun(run: PackageRunView, io: PackageIo): Promise<PackageOutcome> {
  try {
    for (;;) {
      const step = run.next();
      if (step.kind === 'finished') return { ok: true, result: step.result };
      if (step.kind === 'failed') return { ok: false, failure: step.failure };
      try {
        run.complete({ done: true }, await perform(step, run, io));
      } catch (failure) {
        run.complete({ done: false, message: failureMessage(failure) });
      }
    }
  } finally {
    run.dispose();
  }
}
