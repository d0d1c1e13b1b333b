// The engine's records as the page reads them. The engine answers JSON; the records' shapes are written
// from the engine's own field lists into records.generated.ts. The shapes here are those the engine
// reads and writes key by key (log messages, package requests, steps and outcomes).
import type {
  BackupMode,
  BackupRecord,
  PackageAction,
  PackageResult,
  ProgressState,
  ScannedFile,
  SourceRecord,
} from './records.generated';

export type * from './records.generated';

/**
 * A session-log message: a keyed text of the text tables with its values, or a fixed English text. A value
 * is a text or itself a message (a file's status reads "Exportable" or its Russian), rendered first.
 */
export type LogMessage =
  | { readonly key: string; readonly values?: Readonly<Record<string, string | LogMessage>> }
  | { readonly text: string };

export interface PackageRequest {
  readonly action: PackageAction;
  readonly mode?: BackupMode;
  readonly backupFolderName: string;
  readonly source: SourceRecord;
  readonly files: readonly ScannedFile[];
  readonly entriesWithoutData?: readonly number[];
  readonly imageFileName?: string;
  readonly sessionLog: readonly string[];
  readonly lastPackage?: BackupRecord;
  /** ms since 1970 UTC */
  readonly now: number;
}

export type PackageStep =
  | { readonly kind: 'readEntry'; readonly entryIndex: number }
  | { readonly kind: 'write'; readonly path: string; readonly content: 'text'; readonly text: string }
  | { readonly kind: 'write'; readonly path: string; readonly content: 'bytes'; readonly size: number }
  | { readonly kind: 'write'; readonly path: string; readonly content: 'entry'; readonly entryIndex: number }
  | { readonly kind: 'write'; readonly path: string; readonly content: 'image' }
  | { readonly kind: 'progress'; readonly progress: ProgressState }
  | { readonly kind: 'finished'; readonly result: PackageResult }
  | { readonly kind: 'failed'; readonly failure: string };

export type StepOutcome = { readonly done: true } | { readonly done: false; readonly message: string };
