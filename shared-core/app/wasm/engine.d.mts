// Types of engine.mjs, the layer the page imports. Records are typed as
// `unknown` here: they are the engine's JSON records, parsed; the page types
// the ones it reads.

import type { VexmoorEngineModule, VexmoorEngineOptions } from './vexmoor-engine.mjs';

export type { VexmoorEngineModule, VexmoorEngineOptions } from './vexmoor-engine.mjs';

/** A file as a picker delivers it. */
export interface PickedFile {
  name: string;
  size: number;
  /** ms since 1970 UTC */
  lastModified: number;
  /** "FOLDER/sub/file" below a picked folder, "" for a lone file. */
  relativePath: string;
}

/** The fields of a ScannedFile this layer reads; the rest pass through. */
export interface ScannedFileRecord {
  path: string;
  [field: string]: unknown;
}

export type ConversionRouteName = 'voiceBank' | 'song' | 'kxx' | 'kseq' | 'none';

export interface ConvertedFile {
  /** Relative, "/"-separated, as in a package. */
  path: string;
  bytes: Uint8Array;
}

export interface ConversionResult {
  route: ConversionRouteName;
  produced: boolean;
  record: unknown;
  files: ConvertedFile[];
}

export type PackageStep =
  | { kind: 'readEntry'; entryIndex: number }
  | { kind: 'write'; path: string; content: 'text'; text: string }
  | { kind: 'write'; path: string; content: 'bytes'; size: number }
  | { kind: 'write'; path: string; content: 'entry'; entryIndex: number }
  | { kind: 'write'; path: string; content: 'image' }
  | { kind: 'progress'; progress: unknown }
  | { kind: 'finished'; result: unknown }
  | { kind: 'failed'; failure: string };

export type StepOutcome = { done: true } | { done: false; message: string };

/** Does a package action's I/O. A call that throws fails its step with the error's message. */
export interface PackageDriver {
  readEntry(entryIndex: number): Uint8Array | Promise<Uint8Array>;
  writeText(path: string, text: string): void | Promise<void>;
  writeBytes(path: string, bytes: Uint8Array): void | Promise<void>;
  copyEntry(path: string, entryIndex: number): void | Promise<void>;
  copyImage(path: string): void | Promise<void>;
  progress?(progress: unknown): void;
}

export type PackageOutcome =
  | { ok: true; result: unknown; report: unknown }
  | { ok: false; failure: string; report: unknown };

export class EngineError extends Error {}

/** Root collation at default strength, then code point order. */
export function comparePaths(a: string, b: string): number;

export class ResultsView {
  /** Why the records did not read, or "". */
  readonly error: string;
  roots(): unknown[];
  categories(): unknown[];
  initialSelection(): string | null;
  visibleRows(categoryKey: string, expandedIds?: string[]): unknown[];
  /** The rows right after the node: its visible descendants while it is expanded. */
  visibleRowsBelow(categoryKey: string, id: string, expandedIds?: string[]): unknown[];
  /** The same rows as the browser table draws them: cell texts and tooltips, no node records. */
  tableRows(categoryKey: string, expandedIds?: string[]): unknown[];
  tableRowsBelow(categoryKey: string, id: string, expandedIds?: string[]): unknown[];
  node(id: string): unknown | null;
  nodeDetails(id: string): unknown | null;
  rowSummary(id: string): unknown | null;
  /** The selection panel's note for a file id in "en" or "ru"; "" for an unknown id. */
  fileNote(fileId: string, language: string): string;
  /** Frees the tree in the engine's memory. */
  dispose(): void;
}

/** A load handed to the engine once; frees its records and tree in the engine's memory on dispose(). */
export class LoadedSourceView extends ResultsView {
  facts(): unknown;
  loadMessages(): unknown[];
  classificationMessages(): unknown[];
  scanSummaryMessages(): unknown[];
  /** window: {backup?, packageName?, generatedAt}; the source and files are the handle's. */
  reportRecord(window: unknown): unknown;
  plainReportRecord(generatedAt: string): unknown;
  /** request: a package request without source and files. */
  packageRun(request: unknown): PackageRunView;
  runPackage(request: unknown, driver: PackageDriver): Promise<PackageOutcome>;
  /** Indices into the load's files of those that go on a floppy image: the instrument's files, or all. */
  filesForImage(all?: boolean): number[];
  /** The ImageRequest of the load's files at the indices, in that order. */
  imageRequest(format: string, label: string, indices: number[]): unknown;
}

/** A load handed in a slice at a time; finish() makes its LoadedSourceView, dispose() drops it unfinished. */
export class SourceLoading {
  /** The next records in source order, each the JSON text of a ScannedFile record. */
  add(recordTexts: string[]): void;
  finish(): LoadedSourceView;
  dispose(): void;
}

export class PackageRunView {
  next(): PackageStep;
  /** A copy of the current write step's bytes (content "bytes"). */
  stepBytes(): Uint8Array;
  /** `bytes` answers a readEntry step. */
  complete(outcome: StepOutcome, bytes?: Uint8Array): void;
  report(): unknown | null;
  dispose(): void;
}

/** Every method throws EngineError where the engine answers with an error. */
export class Engine {
  constructor(module: VexmoorEngineModule);
  readonly module: VexmoorEngineModule;
  withHeapBytes<T>(bytes: Uint8Array, fn: (address: number, size: number) => T): T;
  prettyJson(jsonText: string): string;

  describeFolderSource(pickedFiles: PickedFile[]): unknown;
  describeImageSource(pickedFile: PickedFile): unknown;
  describeMockSource(): unknown;
  /** Indices into pickedFiles, in picking order. */
  filesToScan(pickedFiles: PickedFile[], recursive?: boolean): number[];
  scanFile(pickedFile: PickedFile, bytes: Uint8Array, sha256?: string): ScannedFileRecord;
  /** An image file and the files of its FAT12 volume, the image's own record first. */
  scanImage(
    pickedFile: PickedFile,
    bytes: Uint8Array,
    sha256?: string,
  ): { source: unknown; files: ScannedFileRecord[] };
  sha256Hex(bytes: Uint8Array): string;
  /** When the mock disk's first file was saved, in local time (month 1..12). */
  mockDiskFirstFileDate(): { year: number; month: number; day: number; hour: number; minute: number };
  mockDiskFiles(firstFileTime: number): ScannedFileRecord[];
  mockEntryBytes(scannedFile: ScannedFileRecord): Uint8Array;
  /** A file of an image's volume (a record with imageEntry), read again from the image's bytes. */
  imageEntryBytes(imageBytes: Uint8Array, scannedFile: ScannedFileRecord): Uint8Array;
  sortByPath<T extends ScannedFileRecord>(files: T[]): T[];

  /** The source and its records handed in once; the handle answers everything about that load. */
  loadSource(source: unknown, files: ScannedFileRecord[]): LoadedSourceView;
  /** The same load handed in a slice at a time. */
  beginLoad(source: unknown): SourceLoading;
  sourceFacts(files: ScannedFileRecord[]): unknown;
  results(files: ScannedFileRecord[]): ResultsView;

  loadMessages(source: unknown, files: ScannedFileRecord[]): unknown[];
  classificationMessages(files: ScannedFileRecord[]): unknown[];
  scanSummaryMessages(files: ScannedFileRecord[]): unknown[];
  actionStartMessages(action: string, mode?: string): unknown[];
  packageMessages(packageResult: unknown, packagePath: string): unknown[];
  /** The message's text in the language, unstamped. */
  renderMessage(language: string, message: unknown): string;
  text(language: string, key: string, values?: Record<string, string>): string;
  logLine(hour: number, minute: number, second: number, line: string): string;
  /** A new window's opening lines, stamped. */
  startLines(hour: number, minute: number, second: number): string[];
  /** The opening lines in "en" or "ru", stamped. */
  openingLines(language: string, hour: number, minute: number, second: number): string[];

  reportRecord(window: unknown): unknown;
  plainReportRecord(source: unknown, files: ScannedFileRecord[], generatedAt: string): unknown;
  /** disk_report.txt of a report record. */
  reportText(reportRecord: unknown): string;
  /** disk_report.json of a report record. */
  reportJsonText(reportRecord: unknown): string;
  backupRecord(packageResult: unknown): unknown;

  packageFolderName(now: number): string;
  /** The folder name to try on attempt 1, 2, 3, ...: the name, then "{name}_2", "{name}_3", ... */
  packageFolderCandidate(name: string, attempt: number): string;
  /** A raw image status ("not-available", "created", ...) in the window's words. */
  rawImageStatusText(status: string): string;
  packageRun(request: unknown): PackageRunView;
  runPackage(request: unknown, driver: PackageDriver): Promise<PackageOutcome>;

  convertFile(name: string, bytes: Uint8Array): ConversionResult;

  /** Throws the reason (bytes needed and the capacity) when the request's files do not fit. */
  checkImageRoom(request: unknown): void;
  imageFileName(request: unknown): string;
  /** contents[i] belongs to the request's files[i]. */
  makeImage(request: unknown, contents: Uint8Array[]): { record: unknown; bytes: Uint8Array };
}

export function loadEngine(options?: VexmoorEngineOptions): Promise<Engine>;
