import type { Engine, LoadedSourceView, PackageRunView, ResultsView, SourceLoadingView } from './engine';
import type { EngineLayer, LoadedSourceLayer, PackageRunLayer, ResultsLayer, SourceLoadingLayer } from './engineLayer';
import type {
  BackupRecord,
  CategoryItem,
  ImageRecord,
  ImageRequest,
  ImageScan,
  LocalDateTime,
  LogMessage,
  NodeDetails,
  PackageStep,
  ReportRecord,
  ResultNode,
  ScannedFile,
  SourceFacts,
  SourceRecord,
  TableRow,
} from './records';

// The layer parses the engine's JSON; the engine owns the shapes, so the types are taken as given here,
// at this one place, and nowhere else.
function as<T>(value: unknown): T {
  return value as T;
}

function resultsView(layer: ResultsLayer): ResultsView {
  return {
    get error() {
      return layer.error;
    },
    roots: () => as<ResultNode[]>(layer.roots()),
    categories: () => as<CategoryItem[]>(layer.categories()),
    initialSelection: () => layer.initialSelection(),
    tableRows: (categoryKey, expandedIds) => as<TableRow[]>(layer.tableRows(categoryKey, [...expandedIds])),
    tableRowsBelow: (categoryKey, id, expandedIds) =>
      as<TableRow[]>(layer.tableRowsBelow(categoryKey, id, [...expandedIds])),
    node: (id) => as<ResultNode | null>(layer.node(id)),
    nodeDetails: (id) => as<NodeDetails | null>(layer.nodeDetails(id)),
    fileNote: (fileId, language) => layer.fileNote(fileId, language),
    dispose: () => layer.dispose(),
  };
}

function loadedSourceView(layer: LoadedSourceLayer): LoadedSourceView {
  return {
    ...resultsView(layer),
    get error() {
      return layer.error;
    },
    facts: () => as<SourceFacts>(layer.facts()),
    loadMessages: () => as<LogMessage[]>(layer.loadMessages()),
    classificationMessages: () => as<LogMessage[]>(layer.classificationMessages()),
    scanSummaryMessages: () => as<LogMessage[]>(layer.scanSummaryMessages()),
    reportRecord: (window) => as<ReportRecord>(layer.reportRecord(window)),
    plainReportRecord: (generatedAt) => as<ReportRecord>(layer.plainReportRecord(generatedAt)),
    packageRun: (request) => packageRunView(layer.packageRun(request)),
    filesForImage: (all) => layer.filesForImage(all),
    imageRequest: (format, label, indices) => as<ImageRequest>(layer.imageRequest(format, label, [...indices])),
  };
}

function sourceLoadingView(layer: SourceLoadingLayer): SourceLoadingView {
  return {
    add: (recordTexts) => layer.add([...recordTexts]),
    finish: () => loadedSourceView(layer.finish()),
    dispose: () => layer.dispose(),
  };
}

function packageRunView(layer: PackageRunLayer): PackageRunView {
  return {
    next: () => as<PackageStep>(layer.next()),
    stepBytes: () => layer.stepBytes(),
    complete: (outcome, bytes) => layer.complete(outcome, bytes),
    report: () => as<ReportRecord | null>(layer.report()),
    dispose: () => layer.dispose(),
  };
}

/** The engine of the WebAssembly module, through its JavaScript layer. */
export function wasmEngine(layer: EngineLayer): Engine {
  return {
    describeFolderSource: (picked) => as<SourceRecord>(layer.describeFolderSource([...picked])),
    describeImageSource: (picked) => as<SourceRecord>(layer.describeImageSource(picked)),
    describeMockSource: () => as<SourceRecord>(layer.describeMockSource()),
    filesToScan: (picked, recursive) => layer.filesToScan([...picked], recursive),
    scanFile: (picked, content, sha256) => as<ScannedFile>(layer.scanFile(picked, content, sha256)),
    scanImage: (picked, content, sha256) => as<ImageScan>(layer.scanImage(picked, content, sha256)),
    imageEntryBytes: (image, file) => layer.imageEntryBytes(image, file),
    mockDiskFirstFileDate: () => as<LocalDateTime>(layer.mockDiskFirstFileDate()),
    mockDiskFiles: (firstFileTime) => as<ScannedFile[]>(layer.mockDiskFiles(firstFileTime)),
    mockEntryBytes: (file) => layer.mockEntryBytes(file),
    loadSource: (source, files) => loadedSourceView(layer.loadSource(source, [...files])),
    beginLoad: (source) => sourceLoadingView(layer.beginLoad(source)),
    actionStartMessages: (action, mode) => as<LogMessage[]>(layer.actionStartMessages(action, mode)),
    packageMessages: (result, path) => as<LogMessage[]>(layer.packageMessages(result, path)),
    renderMessage: (language, message) => layer.renderMessage(language, message),
    logLine: (time, line) => layer.logLine(time.getHours(), time.getMinutes(), time.getSeconds(), line),
    openingLines: (language, time) =>
      layer.openingLines(language, time.getHours(), time.getMinutes(), time.getSeconds()),
    reportText: (record) => as<string>(layer.reportText(record)),
    backupRecord: (result) => as<BackupRecord>(layer.backupRecord(result)),
    packageFolderName: (now) => layer.packageFolderName(now),
    packageFolderCandidate: (name, attempt) => layer.packageFolderCandidate(name, attempt),
    rawImageStatusText: (status) => layer.rawImageStatusText(status),
    checkImageRoom: (request) => layer.checkImageRoom(request),
    imageFileName: (request) => layer.imageFileName(request),
    makeImage(request, contents) {
      const made = layer.makeImage(request, [...contents]);
      return { record: as<ImageRecord>(made.record), bytes: made.bytes };
    },
  };
}
