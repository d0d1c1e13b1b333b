import type { PickedFile } from './records';

/**
 * The module's own JavaScript layer (engine.mjs beside the WebAssembly module): JSON in and out as plain
 * values, bytes copied into the heap once per call, embind objects deleted for the caller. Its records
 * are untyped; `wasmEngine` gives them their types.
 */
export interface EngineLayer {
  describeFolderSource(pickedFiles: PickedFile[]): unknown;
  describeImageSource(pickedFile: PickedFile): unknown;
  describeMockSource(): unknown;
  filesToScan(pickedFiles: PickedFile[], recursive?: boolean): number[];
  scanFile(pickedFile: PickedFile, bytes: Uint8Array, sha256?: string): unknown;
  scanImage(pickedFile: PickedFile, bytes: Uint8Array, sha256?: string): unknown;
  imageEntryBytes(imageBytes: Uint8Array, scannedFile: unknown): Uint8Array;
  mockDiskFirstFileDate(): unknown;
  mockDiskFiles(firstFileTime: number): unknown[];
  mockEntryBytes(scannedFile: unknown): Uint8Array;
  loadSource(source: unknown, files: unknown[]): LoadedSourceLayer;
  beginLoad(source: unknown): SourceLoadingLayer;
  actionStartMessages(action: string, mode?: string): unknown[];
  packageMessages(packageResult: unknown, packagePath: string): unknown[];
  renderMessage(language: string, message: unknown): string;
  logLine(hour: number, minute: number, second: number, line: string): string;
  openingLines(language: string, hour: number, minute: number, second: number): string[];
  reportText(reportRecord: unknown): unknown;
  backupRecord(packageResult: unknown): unknown;
  packageFolderName(now: number): string;
  packageFolderCandidate(name: string, attempt: number): string;
  rawImageStatusText(status: string): string;
  checkImageRoom(request: unknown): void;
  imageFileName(request: unknown): string;
  makeImage(request: unknown, contents: Uint8Array[]): { record: unknown; bytes: Uint8Array };
}

export interface ResultsLayer {
  readonly error: string;
  roots(): unknown[];
  categories(): unknown[];
  initialSelection(): string | null;
  tableRows(categoryKey: string, expandedIds?: string[]): unknown[];
  tableRowsBelow(categoryKey: string, id: string, expandedIds?: string[]): unknown[];
  node(id: string): unknown;
  nodeDetails(id: string): unknown;
  fileNote(fileId: string, language: string): string;
  dispose(): void;
}

export interface LoadedSourceLayer extends ResultsLayer {
  facts(): unknown;
  loadMessages(): unknown[];
  classificationMessages(): unknown[];
  scanSummaryMessages(): unknown[];
  reportRecord(window: unknown): unknown;
  plainReportRecord(generatedAt: string): unknown;
  packageRun(request: unknown): PackageRunLayer;
  filesForImage(all?: boolean): number[];
  imageRequest(format: string, label: string, indices: number[]): unknown;
}

export interface SourceLoadingLayer {
  add(recordTexts: string[]): void;
  finish(): LoadedSourceLayer;
  dispose(): void;
}

export interface PackageRunLayer {
  next(): unknown;
  stepBytes(): Uint8Array;
  complete(outcome: unknown, bytes?: Uint8Array): void;
  report(): unknown;
  dispose(): void;
}
