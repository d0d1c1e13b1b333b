// The WebAssembly module of the application interface, as emscripten's
// embind exposes it. Records are JSON text; bytes go in as a heap address
// and length (malloc, HEAPU8.set, free) and come out as a view of the heap
// that the caller copies before the next call on the same object.
// engine.mjs wraps all of this; import it rather than the module.

/** A JSON answer, or the one-line reason there is none. */
export interface Reply {
  ok: boolean;
  /** JSON text, compact as JSON.stringify writes it; "" when not ok. */
  json: string;
  /** Why there is no answer; "" when ok. */
  error: string;
}

/** Objects embind hands out live in the WebAssembly heap until deleted. */
/** A calendar date and time of day with no time zone; month 1..12. */
export interface LocalDateTime {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
}

export interface EmbindObject {
  delete(): void;
  isDeleted(): boolean;
}

export interface OwnedBytes extends EmbindObject {
  ok(): boolean;
  error(): string;
  size(): number;
  /** A view of the heap: copy it (slice) before anything else runs. */
  view(): Uint8Array;
}

export interface MadeImage extends EmbindObject {
  ok(): boolean;
  error(): string;
  /** The ImageRecord as JSON. */
  record(): string;
  /** A view of the heap: copy it (slice) before anything else runs. */
  view(): Uint8Array;
}

export interface Results extends EmbindObject {
  error(): string;
  roots(): string;
  categories(): string;
  initialSelection(): string;
  visibleRows(categoryKey: string, expandedIdsJson: string): Reply;
  visibleRowsBelow(categoryKey: string, id: string, expandedIdsJson: string): Reply;
  /** The JSON text's UTF-8 bytes. */
  tableRows(categoryKey: string, expandedIdsJson: string): OwnedBytes;
  tableRowsBelow(categoryKey: string, id: string, expandedIdsJson: string): OwnedBytes;
  node(id: string): string;
  nodeDetails(id: string): string;
  rowSummary(id: string): string;
  /** The selection panel's note for a file id in "en" or "ru"; "" for an unknown id. */
  fileNote(fileId: string, language: string): string;
}

/** One load handed in once: the tree's views, and everything else asked of the same records. */
export interface LoadedSource extends Results {
  facts(): Reply;
  loadMessages(): Reply;
  classificationMessages(): Reply;
  scanSummaryMessages(): Reply;
  /** windowJson: {"backup"?, "packageName"?, "generatedAt"}. */
  reportRecord(windowJson: string): Reply;
  plainReportRecord(generatedAt: string): Reply;
  /** requestJson: a package request without "source" and "files". */
  packageRun(requestJson: string): PackageRun;
  /** The indices of the files that go on a floppy image, as JSON. */
  filesForImage(all: boolean): Reply;
  /** The ImageRequest of the files at the indices (a JSON list) in the format (a JSON string). */
  imageRequest(formatJson: string, label: string, indicesJson: string): Reply;
}

/** A load handed in a slice at a time: the records in source order, then finish(). */
export interface LoadingSource extends EmbindObject {
  /** filesJson: the next ScannedFile records, a JSON list. */
  add(filesJson: string): void;
  /** The load of every record added; records that did not read give an empty load that says why. */
  finish(): LoadedSource;
}

export interface PackageRun extends EmbindObject {
  /** The current step as JSON text; the same until complete() is called. */
  next(): string;
  /** The bytes of a write step whose content is "bytes" (a heap view). */
  stepBytes(): Uint8Array;
  complete(outcomeJson: string): void;
  /** complete() for a readEntry step: the entry's bytes at address..address+size. */
  completeWithBytes(outcomeJson: string, address: number, size: number): void;
  report(): string;
}

export interface ConversionRouteValue {
  readonly value: number;
}

export interface ConversionRouteEnum {
  readonly voiceBank: ConversionRouteValue;
  readonly song: ConversionRouteValue;
  readonly kxx: ConversionRouteValue;
  readonly kseq: ConversionRouteValue;
  readonly none: ConversionRouteValue;
}

export interface Conversion extends EmbindObject {
  route(): ConversionRouteValue;
  produced(): boolean;
  json(): string;
  fileCount(): number;
  filePath(index: number): string;
  /** A view of the heap: copy it before the conversion is deleted. */
  fileBytes(index: number): Uint8Array;
}

export interface VexmoorEngineModule {
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(address: number): void;

  prettyJson(json: string): Reply;

  describeFolderSource(pickedFilesJson: string): Reply;
  describeImageSource(pickedFileJson: string): Reply;
  describeMockSource(): string;
  filesToScan(pickedFilesJson: string, recursive: boolean): Reply;
  scanFile(pickedFileJson: string, address: number, size: number, sha256: string): Reply;
  scanImage(pickedFileJson: string, address: number, size: number, sha256: string): Reply;
  sha256Hex(address: number, size: number): string;
  /** When the mock disk's first file was saved, in local time (month 1..12). */
  mockDiskFirstFileDate(): LocalDateTime;
  /** ms since 1970 UTC of the first file (mockDiskFirstFileDate in local time). */
  mockDiskFiles(firstFileTime: number): string;
  mockEntryBytes(scannedFileJson: string): OwnedBytes;
  imageEntryBytes(address: number, size: number, scannedFileJson: string): OwnedBytes;

  sourceFacts(filesJson: string): Reply;

  loadMessages(sourceJson: string, filesJson: string): Reply;
  classificationMessages(filesJson: string): Reply;
  scanSummaryMessages(filesJson: string): Reply;
  actionStartMessages(action: string, mode: string): Reply;
  packageMessages(packageResultJson: string, packagePath: string): Reply;
  /** The rendered text itself in `json`. */
  renderMessage(language: string, messageJson: string): Reply;
  text(language: string, key: string, valuesJson: string): string;
  logLine(hour: number, minute: number, second: number, text: string): string;
  /** A JSON list of the opening lines. */
  startLines(hour: number, minute: number, second: number): string;
  /** A JSON list of the opening lines in "en" or "ru". */
  openingLines(language: string, hour: number, minute: number, second: number): string;

  reportRecord(windowJson: string): Reply;
  plainReportRecord(sourceJson: string, filesJson: string, generatedAt: string): Reply;
  /** The file's text itself in `json` (not JSON-encoded). */
  reportText(reportRecordJson: string): Reply;
  /** The file's text itself in `json`. */
  reportJsonText(reportRecordJson: string): Reply;
  backupRecord(packageResultJson: string): Reply;

  Results: new (filesJson: string) => Results;
  PackageRun: new (requestJson: string) => PackageRun;
  /** sourceJson: a SourceRecord or null; filesJson: the ScannedFile records in source order. */
  LoadedSource: new (sourceJson: string, filesJson: string) => LoadedSource;
  /** sourceJson: a SourceRecord or null. */
  LoadingSource: new (sourceJson: string) => LoadingSource;
  /** "Vexmoor_YYYY-MM-DD_HH-MM-SS" for a UTC moment in ms since 1970. */
  packageFolderName(now: number): string;
  /** The folder name to try on attempt 1, 2, 3, ...: the name, then "{name}_2", "{name}_3", ... */
  packageFolderCandidate(name: string, attempt: number): string;
  /** A raw image status ("not-available", "created", ...) in the window's words. */
  rawImageStatusText(status: string): string;

  ConversionRoute: ConversionRouteEnum;
  convertFile(name: string, address: number, size: number): Conversion;

  /** "null" when the request's files fit, else the failure names the bytes needed and the capacity. */
  imageRefusal(requestJson: string): Reply;
  /** The file name a save dialog suggests, as a JSON string. */
  imageFileName(requestJson: string): Reply;
  /** The bytes are the request's files' contents one after another. */
  makeImage(requestJson: string, address: number, size: number): MadeImage;
}

export interface VexmoorEngineOptions {
  /** The .wasm's bytes; needed under Node, where the module cannot fetch a path. */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where the .wasm is, when it is not beside the module. */
  locateFile?(path: string, prefix: string): string;
}

export default function createEngine(options?: VexmoorEngineOptions): Promise<VexmoorEngineModule>;
