// The engine's records as the page reads them. The engine answers JSON; the records' shapes are written
// from the engine's own field lists into records.generated.ts, and the page's own shapes follow them here.
import type {
  BackupRecord,
  DiskSummary,
  PackageResult,
  ProgressState,
  ResultNode,
  RowCells,
  ScannedFile,
  SourceRecord,
  SysexSummary,
} from './records.generated';

export type * from './records.generated';

/** A calendar date and time of day with no time zone; `month` is 1..12. */
export interface LocalDateTime {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly hour: number;
  readonly minute: number;
}

/** A picked image file read down to its volume: the image's own record first, then the volume's files. */
export interface ImageScan {
  readonly source: SourceRecord;
  readonly files: ScannedFile[];
}

/** A row of the browser: the node without its subtree. */
export interface VisibleRow extends Omit<ResultNode, 'children'> {
  readonly hasChildren: boolean;
  readonly cells: RowCells;
}

/** What the window derives from its loaded files to enable its controls and choose its LCD words. */
export interface SourceFacts {
  readonly diskSummary: DiskSummary;
  readonly sysexSummary: SysexSummary;
  readonly canExportMidi: boolean;
  /** MIDI export is not possible and the disk summary's states include "decoder-pending". */
  readonly midiDecoderPending: boolean;
  readonly canRunSysexExport: boolean;
  readonly sequenceLike: number;
  readonly kxxFiles: number;
  readonly t01Containers: number;
  readonly unsupported: number;
  readonly voiceBankFiles: number;
  readonly lcdStatusAfterLoad: 'kseqExperimental' | 'sourceSelected';
}

/**
 * A session-log message: a keyed text of the text tables with its values, or a fixed English text. A value
 * is a text or itself a message (a file's status reads "Exportable" or its Russian), rendered first.
 */
export type LogMessage =
  | { readonly key: string; readonly values?: Readonly<Record<string, string | LogMessage>> }
  | { readonly text: string };

export type PackageAction = 'backup' | 'midi' | 'voice-sysex';
export type BackupMode = 'file' | 'file-plus-raw';

/** What a window hands in to have its report record built. */
export interface ReportWindow {
  readonly source: SourceRecord | null;
  readonly files: readonly ScannedFile[];
  readonly backup?: BackupRecord;
  readonly packageName?: string;
  readonly generatedAt: string;
}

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
