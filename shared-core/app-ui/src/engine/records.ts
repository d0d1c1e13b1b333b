// The engine's records as the page reads them. The engine answers JSON; these are its shapes, parsed.
import type { ProgressState } from '../workflow/progress';

export type { ProgressState };

/** A file as a picker delivers it; `relativePath` is "" for a lone file. */
export interface PickedFile {
  readonly name: string;
  readonly size: number;
  /** ms since 1970 UTC; 0 when unknown */
  readonly lastModified: number;
  readonly relativePath: string;
}

/** A calendar date and time of day with no time zone; `month` is 1..12. */
export interface LocalDateTime {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly hour: number;
  readonly minute: number;
}

export type SourceKind = 'folder' | 'image' | 'mock';

export interface SourceRecord {
  readonly kind: SourceKind;
  readonly label: string;
  readonly fileCount: number;
  readonly byteSize?: number;
  readonly note: string;
}

export interface Detection {
  readonly type: string;
  readonly label: string;
  readonly confidence: string;
  readonly notes: readonly string[];
  readonly unsupported: boolean;
  readonly supportedExport?: string;
  readonly futureDecoder?: string;
}

export interface ContainerMarker {
  readonly marker: string;
  readonly offset: number;
  readonly [field: string]: unknown;
}

export interface ContainerBlock {
  readonly type: string;
  readonly offset: number;
  readonly length: number;
  readonly confidence: number;
  readonly marker: string;
  readonly rawPreview: string;
  readonly extractedFileName: string;
  readonly status: string;
}

export interface ContainerAnalysis {
  readonly sourceFileName: string;
  readonly containerType: string;
  readonly fileSize: number;
  readonly markers: readonly ContainerMarker[];
  readonly blocks: readonly ContainerBlock[];
  readonly warnings: readonly string[];
  readonly conversionStatus: string;
  readonly [field: string]: unknown;
}

/** What intake learned of a file's song; only files whose song block validated have one. */
export interface SongFacts {
  readonly container: 'one-song' | 'sequencer-all' | 'all-data' | 'other';
  readonly blockOffset: number;
  /** Trimmed; may be empty. */
  readonly name: string;
  readonly tracks: number;
  readonly notes: number;
  readonly bars: number;
  /** Names of the decoding rules no known sample confirms that the song relied on. */
  readonly unverifiedRules: readonly string[];
}

export interface ScannedFile {
  readonly id: string;
  readonly name: string;
  readonly path: string;
  readonly extension: string;
  readonly size: number;
  readonly modified?: string;
  readonly signature: string;
  readonly detection: Detection;
  readonly hexPreview: string;
  readonly sha256?: string;
  readonly containerAnalysis?: ContainerAnalysis;
  readonly song?: SongFacts;
  /** Present on a file read out of a disk image's volume. */
  readonly imageEntry?: ImageEntry;
}

/** Damage met reading a file out of a disk image: a code ("chain-loop", "bad-sectors", ...) and its sentence. */
export interface ImageWarning {
  readonly code: string;
  readonly text: string;
}

/** Where a file read out of a disk image lies in the image's volume. */
export interface ImageEntry {
  readonly volumePath: string;
  readonly shortName: string;
  readonly warnings: readonly ImageWarning[];
}

/** A picked image file read down to its volume: the image's own record first, then the volume's files. */
export interface ImageScan {
  readonly source: SourceRecord;
  readonly files: ScannedFile[];
}

export interface ResultNode {
  readonly id: string;
  readonly parentId?: string;
  readonly name: string;
  readonly kind: string;
  readonly marker?: string;
  readonly sourceFile: string;
  readonly offset?: number;
  readonly length?: number;
  readonly size?: number;
  readonly typeLabel: string;
  readonly status: string;
  readonly exportState: string;
  readonly confidence?: string;
  readonly depth: number;
  readonly file?: ScannedFile;
  readonly block?: ContainerBlock;
  /** Song nodes only: the decoded song of their file. */
  readonly song?: SongFacts;
  readonly children?: readonly ResultNode[];
}

/** A row of the browser: the node without its subtree. */
/** The short texts of a row's table cells; the size cell is the window's to format. */
export interface RowCells {
  readonly kind: string;
  readonly offset: string;
  readonly status: string;
  readonly export: string;
}

export interface VisibleRow extends Omit<ResultNode, 'children'> {
  readonly hasChildren: boolean;
  readonly cells: RowCells;
}

export interface CategoryItem {
  readonly key: string;
  readonly label: string;
  readonly count: string;
}

export interface NodeDetails {
  readonly title: string;
  readonly type: string;
  readonly status: string;
  readonly midiExport: string;
  readonly sysex: string;
  readonly availableNow: string;
  readonly note: string;
}

export interface RowSummary {
  readonly name: string;
  readonly kind: string;
  readonly offset: string;
  readonly size: string;
  readonly status: string;
  readonly export: string;
}

export interface DiskSummary {
  readonly states: readonly string[];
  readonly diskRead: boolean;
  readonly filesFound: number;
  readonly allDataContainers: number;
  readonly sequenceContainers: number;
  readonly sysexCandidates: number;
  readonly voiceSoundCandidates: number;
  readonly standardMidiFiles: number;
  readonly embeddedMidiFiles: number;
  readonly canExportMidi: boolean;
  readonly canExportSysex: boolean;
  readonly canSaveRescuePackage: boolean;
  readonly availableNow: readonly string[];
  readonly future: readonly string[];
}

export interface SysexSummary {
  readonly canExport: boolean;
  readonly readySysExFiles: number;
  readonly voiceSoundCandidates: number;
  readonly exported: number;
  readonly status: string;
  readonly message: string;
  readonly report: Readonly<Record<string, unknown>>;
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

export interface MidiDecodeSummary {
  readonly attempted: boolean;
  readonly kxxFilesFound: number;
  readonly successful: number;
  readonly failed: number;
  readonly lowConfidence: number;
  readonly [field: string]: unknown;
}

export interface SysexExportReport {
  readonly readySysExFiles: number;
  readonly voiceSoundCandidates: number;
  readonly voiceSoundConverted: number;
  readonly unsupportedVoiceSound: number;
  readonly [field: string]: unknown;
}

/** One song file a MIDI export read with the song-block decoder. */
export interface SongExportedFile {
  readonly source: string;
  /** "midi/{name}"; absent when no MIDI file could be written. */
  readonly midi?: string;
  readonly debug: string;
  readonly debugText: string;
  /** "decoded", "decoded, unverified rules used", or "failed" when no MIDI file was written. */
  readonly outcome: string;
  readonly song: SongFacts;
  readonly reason?: string;
}

/** The song part of a MIDI export, present only when a song file was decoded. */
export interface SongDecodeSummary {
  readonly exported: number;
  readonly unverifiedRulesUsed: number;
  readonly failed: number;
  readonly files: readonly SongExportedFile[];
}

/** An output written somewhere other than its natural path, because another output of the run had it. */
export interface PackagePathChange {
  readonly source: string;
  readonly intended: string;
  readonly written: string;
}

export interface PackageResult {
  readonly backupFolderName: string;
  readonly fileBackupStatus: string;
  readonly copiedFiles: number;
  readonly failedFiles: number;
  readonly rawImageStatus: string;
  /** "" when there is none. */
  readonly rawImageFailureReason: string;
  readonly rawImageFilename?: string;
  readonly midiExported: number;
  readonly sysexExported: number;
  readonly sysexExport: SysexExportReport;
  readonly rawExported: number;
  readonly kseqAttempted: number;
  readonly kseqConverted: number;
  readonly kseqPreservedRaw: number;
  readonly kseqFailures: readonly string[];
  readonly midiDecode: MidiDecodeSummary;
  readonly songDecode?: SongDecodeSummary;
  readonly messages: readonly string[];
  readonly packagePathChanges?: readonly PackagePathChange[];
  readonly [field: string]: unknown;
}

/** The record a window keeps of its last package; later reports carry it. All fields optional. */
export interface BackupRecord {
  readonly backupFolderName?: string;
  readonly fileBackup?: { readonly status: string; readonly copiedFiles: number; readonly failedFiles: number };
  readonly rawImage?: { readonly status: string; readonly filename?: string; readonly reason?: string };
  readonly exports?: { readonly midiFiles: number; readonly sysexFiles: number; readonly rawFiles: number };
  readonly midiDecode?: MidiDecodeSummary;
  readonly songDecode?: SongDecodeSummary;
  readonly packagePathChanges?: readonly PackagePathChange[];
  readonly [field: string]: unknown;
}

export interface ReportRecord {
  readonly app: string;
  readonly generatedAt: string;
  readonly source: SourceRecord | null;
  readonly files: readonly ScannedFile[];
  readonly warnings: readonly string[];
  readonly backup?: BackupRecord;
}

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
