import type { Language } from '../i18n/language';
import type {
  BackupMode,
  BackupRecord,
  CategoryItem,
  ImageFormat,
  ImageRecord,
  ImageRequest,
  ImageScan,
  LoadedReport,
  LocalDateTime,
  LogMessage,
  NodeDetails,
  PackageAction,
  PackageRequest,
  PackageResult,
  PackageStep,
  PickedFile,
  RawImageStatus,
  ReportRecord,
  ResultNode,
  ScannedFile,
  SourceFacts,
  SourceRecord,
  StepOutcome,
  TableRow,
} from './records';

/**
 * The engine as the page calls it: one door for intake, the result tree, the log lines of a load, the
 * facts that enable the controls, reports and the package actions. Every rule lives behind it; the page
 * only orders, reads and writes. A call the engine cannot answer throws an Error with the engine's reason.
 */
export interface Engine {
  describeFolderSource(pickedFiles: readonly PickedFile[]): SourceRecord;
  describeImageSource(pickedFile: PickedFile): SourceRecord;
  describeMockSource(): SourceRecord;
  /** Indices into `pickedFiles`, in picking order, of the files a scan reads. */
  filesToScan(pickedFiles: readonly PickedFile[], recursive: boolean): number[];
  /** `sha256` is 64 lower-case hex digits, or "" without a digest service. */
  scanFile(pickedFile: PickedFile, content: Uint8Array, sha256: string): ScannedFile;
  /**
   * An image file and the files of its FAT12 volume (raw sector image or HFE). An image without a volume
   * answers what describeImageSource and scanFile answer.
   */
  scanImage(pickedFile: PickedFile, content: Uint8Array, sha256: string): ImageScan;
  /** The bytes of a file read out of an image (a record with `imageEntry`), read again from the image's bytes. */
  imageEntryBytes(imageContent: Uint8Array, file: ScannedFile): Uint8Array;
  /** When the mock disk's first file was saved, in local time. */
  mockDiskFirstFileDate(): LocalDateTime;
  /** The mock disk in disk order; file i is dated `firstFileTime` + i minutes. */
  mockDiskFiles(firstFileTime: number): ScannedFile[];
  /** The bytes a package action copies for a mock file. */
  mockEntryBytes(file: ScannedFile): Uint8Array;

  /**
   * Hands a load to the engine once: its source and its records in source order. The handle answers
   * the tree, the facts, the load's log lines, reports and package runs until it is disposed.
   */
  loadSource(source: SourceRecord | null, files: readonly ScannedFile[]): LoadedSourceView;
  /**
   * The same hand-over a slice at a time, so that no one call reads every record: a large load's thread
   * may draw and take input between the slices.
   */
  beginLoad(source: SourceRecord | null): SourceLoadingView;

  actionStartMessages(action: PackageAction, mode: BackupMode): LogMessage[];
  packageMessages(result: PackageResult, packagePath: string): LogMessage[];
  /** A message in the language: a keyed text of the text tables, or its fixed English text. */
  renderMessage(language: Language, message: LogMessage): string;
  /** "[HH:MM:SS] text" with the local time of day of `time`. */
  logLine(time: Date, text: string): string;
  /** A new window's log: its opening lines in the language, stamped with `time`. */
  openingLines(language: Language, time: Date): string[];

  /** "disk_report.txt" of a report record. */
  reportText(record: ReportRecord): string;
  backupRecord(result: PackageResult): BackupRecord;

  /** The name of a new package folder for a moment (ms since 1970 UTC). */
  packageFolderName(now: number): string;
  /** The name to try for a package folder on attempt 1, 2, 3, ... when the earlier ones are taken. */
  packageFolderCandidate(name: string, attempt: number): string;
  /** A package's raw image status in the words the window shows. */
  rawImageStatusText(status: RawImageStatus): string;
  /** Throws the reason (the bytes needed and the capacity) when the request's files do not fit. */
  checkImageRoom(request: ImageRequest): void;
  /** The file name a save dialog suggests for the image. */
  imageFileName(request: ImageRequest): string;
  /** The image and where each file went; contents[i] belongs to request.files[i]. */
  makeImage(request: ImageRequest, contents: readonly Uint8Array[]): MadeImage;
}

export interface MadeImage {
  readonly record: ImageRecord;
  readonly bytes: Uint8Array;
}

/** The result tree of one load; holds engine memory until disposed. */
export interface ResultsView {
  /** Why the records did not read, or "". */
  readonly error: string;
  roots(): ResultNode[];
  categories(): CategoryItem[];
  initialSelection(): string | null;
  /** The visible rows as the browser table draws them: cell texts and their tooltips, no node records. */
  tableRows(categoryKey: string, expandedIds: readonly string[]): TableRow[];
  /** The rows right after the node in that list: its visible descendants while it is expanded, else none. */
  tableRowsBelow(categoryKey: string, id: string, expandedIds: readonly string[]): TableRow[];
  node(id: string): ResultNode | null;
  nodeDetails(id: string): NodeDetails | null;
  /** The selection panel's note for a file (by its id) when no node is selected; "" for an unknown id. */
  fileNote(fileId: string, language: Language): string;
  dispose(): void;
}

/** A package action's request without the source and records the handle already holds. */
export type LoadedPackageRequest = Omit<PackageRequest, 'source' | 'files'>;

/** One load inside the engine: its result tree and everything else asked of the same records. */
export interface LoadedSourceView extends ResultsView {
  facts(): SourceFacts;
  /** The lines a load logs after its reading. */
  loadMessages(): LogMessage[];
  /** The classification lines and the scan summary, as SCAN DISK logs them again. */
  classificationMessages(): LogMessage[];
  scanSummaryMessages(): LogMessage[];
  reportRecord(window: LoadedReport): ReportRecord;
  /** The bare report: no warnings and no backup record. */
  plainReportRecord(generatedAt: string): ReportRecord;
  packageRun(request: LoadedPackageRequest): PackageRunView;
  /** Indices into the load's files of those that go on a floppy image: the ones an instrument loads, or all. */
  filesForImage(all: boolean): number[];
  /** The request for an image of the load's files at `indices`, in that order. */
  imageRequest(format: ImageFormat, label: string, indices: readonly number[]): ImageRequest;
}

/** A load on its way into the engine: its records in source order, a slice at a time. */
export interface SourceLoadingView {
  /** The next records, each a `ScannedFile` as the JSON text the engine wrote. */
  add(recordTexts: readonly string[]): void;
  /** The handle of every record added; this one is spent. */
  finish(): LoadedSourceView;
  /** Drops the records added so far; nothing is loaded. */
  dispose(): void;
}

/** A package action as steps: the same step until it is completed. */
export interface PackageRunView {
  next(): PackageStep;
  /** The bytes of the current write step whose content is "bytes". */
  stepBytes(): Uint8Array;
  /** `bytes` answers a readEntry step. */
  complete(outcome: StepOutcome, bytes?: Uint8Array): void;
  /** The report record with the action's backup record, once finished. */
  report(): ReportRecord | null;
  dispose(): void;
}
