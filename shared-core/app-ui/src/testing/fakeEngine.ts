import type { Engine, LoadedSourceView, PackageRunView, ResultsView } from '../engine/engine';
import type { Language } from '../i18n/language';
import { text } from '../i18n/text';
import type {
  CountersRecord,
  DetectionType,
  FullExportSummary,
  ImageRequest,
  LogMessage,
  MidiDecodeSummary,
  PackageRequest,
  PackageResult,
  PackageStep,
  ResultNode,
  ScannedFile,
  SourceFacts,
  SourceRecord,
  StepOutcome,
  SysexExportReport,
  TableRow,
} from '../engine/records';

/** What a fake package run is told after each step. */
export interface StepAnswer {
  readonly outcome: StepOutcome;
  readonly bytes: Uint8Array | undefined;
}

/** A request with the loaded source's records joined in, as the engine runs it. */
export type WholeRequest = PackageRequest & { readonly files: readonly ScannedFile[] };

export type FakeRunScript = (request: WholeRequest) => Generator<PackageStep, void, StepAnswer>;

// The window's texts stand in for the engine's renderer: the fake's log reads as the window's would.
function renderMessage(language: Language, message: LogMessage): string {
  // A fixed text wins over a key, as the engine reads a message.
  if (message.text !== undefined) return message.text;
  const values = Object.fromEntries(
    Object.entries(message.values ?? {}).map(([name, value]) => [
      name,
      typeof value === 'string' ? value : renderMessage(language, value),
    ]),
  );
  return text(language, message.key ?? '', values);
}

function stamped(time: Date, line: string): string {
  const clock = [time.getHours(), time.getMinutes(), time.getSeconds()].map((n) => String(n).padStart(2, '0'));
  return `[${clock.join(':')}] ${line}`;
}

export function scannedFile(path: string, size = 1, type: DetectionType = 'unknown'): ScannedFile {
  const name = path.split('/').pop() ?? path;
  return {
    id: `${name}-${size}-0`,
    name,
    path,
    extension: name.includes('.') ? (name.split('.').pop() ?? '').toUpperCase() : '',
    size,
    signature: 'empty',
    detection: { type, label: type, confidence: 'unknown', notes: [], unsupported: false },
    hexPreview: '',
  };
}

export function sysexExportReport(patch: Partial<SysexExportReport> = {}): SysexExportReport {
  return {
    attempted: false,
    readySysExFiles: 0,
    voiceSoundCandidates: 0,
    embeddedSysExExported: 0,
    voiceSoundConverted: 0,
    exported: 0,
    unsupportedVoiceSound: 0,
    status: 'not_available',
    message: '',
    files: [],
    ...patch,
  };
}

export function midiDecodeSummary(patch: Partial<MidiDecodeSummary> = {}): MidiDecodeSummary {
  return { attempted: false, kxxFilesFound: 0, successful: 0, failed: 0, lowConfidence: 0, exportedFiles: [], failedFiles: [], ...patch };
}

const noCounts: CountersRecord = { attempted: 0, exported: 0, unsupported: 0, failed: 0, files: [] };

function fullExportSummary(): FullExportSummary {
  return {
    attempted: true,
    status: 'success',
    sourceFilesScanned: 0,
    midi: noCounts,
    sysex: {
      ...noCounts,
      readySysExFiles: 0,
      embeddedSysExExported: 0,
      voiceSoundCandidates: 0,
      voiceSoundConverted: 0,
      performanceCandidates: 0,
      performanceConverted: 0,
      systemCandidates: 0,
      systemConverted: 0,
      unsupportedPreservedAsRaw: 0,
    },
    voiceSound: noCounts,
    performance: noCounts,
    system: noCounts,
    raw: { ...noCounts, preserved: 0 },
    debug: { filesWritten: [], candidateCount: 0, unsupportedReasons: [] },
    warnings: [],
  };
}

export function packageResult(patch: Partial<PackageResult> = {}): PackageResult {
  return {
    backupFolderName: 'PKG',
    fileBackupStatus: 'completed',
    copiedFiles: 0,
    failedFiles: 0,
    rawImageStatus: 'not-available',
    rawImageFailureReason: '',
    midiExported: 0,
    sysexExported: 0,
    sysexExport: sysexExportReport(),
    fullExport: fullExportSummary(),
    rawExported: 0,
    kseqAttempted: 0,
    kseqConverted: 0,
    kseqPreservedRaw: 0,
    kseqFailures: [],
    midiDecode: midiDecodeSummary(),
    messages: [],
    ...patch,
  };
}

/** A backup as the engine runs it, reduced: every entry copied, failures counted, then the report. */
export const backupScript: FakeRunScript = function* (request) {
  let copied = 0;
  let failed = 0;
  for (const [index, file] of request.files.entries()) {
    const { outcome } = yield { kind: 'write', path: `original_files/${file.path}`, content: 'entry', entryIndex: index };
    if (outcome.done) {
      copied += 1;
      yield { kind: 'progress', progress: { phase: 'file-backup', completed: index + 1, total: request.files.length, message: `Copied ${file.path}` } };
    } else {
      failed += 1;
    }
  }
  const report = yield { kind: 'write', path: 'reports/disk_report.txt', content: 'text', text: `log:${request.sessionLog.length}` };
  if (!report.outcome.done) {
    yield { kind: 'failed', failure: report.outcome.message ?? 'The step failed.' };
    return;
  }
  yield {
    kind: 'finished',
    result: packageResult({
      backupFolderName: request.backupFolderName,
      copiedFiles: copied,
      failedFiles: failed,
      fileBackupStatus: failed > 0 ? 'completed-with-errors' : 'completed',
    }),
  };
};

export interface FakeEngineOptions {
  readonly facts?: Partial<SourceFacts>;
  readonly script?: FakeRunScript;
  readonly mockFiles?: readonly ScannedFile[];
}

export interface FakeEngine extends Engine {
  readonly requests: WholeRequest[];
  readonly imageRequests: ImageRequest[];
  readonly disposedResults: number;
}

function results(files: readonly ScannedFile[], onDispose: () => void): ResultsView {
  const nodes: ResultNode[] = files.map((file) => ({
    id: `file:${file.id}`,
    name: file.name,
    kind: 'file',
    sourceFile: file.path,
    typeLabel: file.detection.label,
    status: 'Found',
    exportState: 'none',
    depth: 0,
  }));
  const rows: TableRow[] = nodes.map((node) => ({
    id: node.id,
    name: node.name,
    kind: node.kind,
    depth: node.depth,
    status: node.status,
    hasChildren: false,
    cells: { kind: 'File', offset: 'file', status: 'Found', export: '' },
    summary: { name: node.name, kind: node.typeLabel, offset: '', size: '', status: node.status, export: '' },
  }));
  return {
    error: '',
    roots: () => nodes,
    categories: () => [{ key: 'all', label: 'All Items', count: `0 containers / ${files.length} items` }],
    initialSelection: () => rows[0]?.id ?? null,
    tableRows: () => rows,
    // Its rows are files without children.
    tableRowsBelow: () => [],
    node: (id) => {
      const node = nodes.find((candidate) => candidate.id === id);
      if (!node) return null;
      // As the engine answers: a top-level node carries its file, read afresh on every call.
      const file = files.find((candidate) => candidate.path === node.sourceFile);
      return file ? { ...node, file: structuredClone(file) } : node;
    },
    nodeDetails: (id) => ({ title: id, type: '', status: '', midiExport: '', sysex: '', availableNow: '', note: '' }),
    fileNote: (fileId, language) => `note on ${fileId} in ${language}`,
    dispose: onDispose,
  };
}

function loadMessages(source: SourceRecord, files: readonly ScannedFile[]): LogMessage[] {
  return [
    { key: `log.source${source.kind === 'folder' ? 'Folder' : source.kind === 'image' ? 'Image' : 'Mock'}Selected`, values: { label: source.label } },
    { key: 'log.filesDiscovered', values: { count: String(files.length) } },
  ];
}

function scriptedRun(script: FakeRunScript, request: WholeRequest): PackageRunView {
  const steps = script(request);
  let current = steps.next({ outcome: { done: true }, bytes: undefined });
  return {
    next: () => (current.done ? { kind: 'failed', failure: 'script ended' } : current.value),
    stepBytes: () => new TextEncoder().encode('step bytes'),
    complete(outcome, bytes) {
      current = steps.next({ outcome, bytes });
    },
    report: () => null,
    dispose: () => undefined,
  };
}

/** An engine with the interface's shapes and just enough behaviour to drive the workflow. */
export function fakeEngine(options: FakeEngineOptions = {}): FakeEngine {
  const requests: WholeRequest[] = [];
  const imageRequests: ImageRequest[] = [];
  let disposedResults = 0;
  const mockFiles = options.mockFiles ?? [scannedFile('MOCK_DISK/PERFORM1.X01', 34816), scannedFile('MOCK_DISK/NOTES.TXT', 2048)];
  const loadSource = (source: SourceRecord | null, files: readonly ScannedFile[]): LoadedSourceView => ({
    ...results(files, () => {
      disposedResults += 1;
    }),
    facts: () => ({
      diskSummary: { canExportMidi: false } as SourceFacts['diskSummary'],
      sysexSummary: { voiceSoundCandidates: 2 } as SourceFacts['sysexSummary'],
      canExportMidi: false,
      midiDecoderPending: false,
      canRunSysexExport: false,
      sequenceLike: 0,
      kxxFiles: 0,
      t01Containers: 0,
      unsupported: files.filter((file) => file.detection.unsupported).length,
      voiceBankFiles: 0,
      lcdStatusAfterLoad: 'sourceSelected',
      ...options.facts,
    }),
    loadMessages: () => (source ? loadMessages(source, files) : []),
    classificationMessages: () => files.map((file) => ({ text: `${file.name} classified` })),
    scanSummaryMessages: () => [{ text: 'summary' }],
    reportRecord: (window) => ({
      app: 'Vexmoor',
      generatedAt: window.generatedAt,
      source,
      files,
      warnings: [],
      backup: { ...window.backup, ...(window.packageName ? { backupFolderName: window.packageName } : {}) },
    }),
    plainReportRecord: (generatedAt) => ({ app: 'Vexmoor', generatedAt, source, files, warnings: [] }),
    packageRun(request) {
      if (!source) throw new Error('The fake engine runs packages of a source only.');
      const whole = { ...request, source, files };
      requests.push(whole);
      return scriptedRun(options.script ?? backupScript, whole);
    },
    filesForImage: (all) =>
      source ? files.flatMap((file, index) => (all || /^[TJKMXLAWCB]\d\d$/.test(file.extension) ? [index] : [])) : [],
    imageRequest: (format, label, indices) => ({
      format,
      label,
      files: indices.map((index) => {
        const { path, name, size, modified } = files[index]!;
        return { path, name, size, ...(modified ? { modified } : {}) };
      }),
    }),
  });
  return {
    requests,
    imageRequests,
    get disposedResults() {
      return disposedResults;
    },
    describeFolderSource: (picked) => ({
      kind: 'folder',
      label: picked[0]?.relativePath.split('/')[0] || 'Selected folder',
      fileCount: picked.length,
      byteSize: picked.reduce((sum, file) => sum + file.size, 0),
      note: 'folder',
    }),
    describeImageSource: (picked) => ({ kind: 'image', label: picked.name, fileCount: 1, byteSize: picked.size, note: 'image' }),
    describeMockSource: () => ({ kind: 'mock', label: 'Mock SY disk folder', fileCount: mockFiles.length, note: 'mock' }),
    filesToScan: (picked) =>
      picked.flatMap((file, index) => ((file.relativePath || file.name).split('/').pop()?.startsWith('._') ? [] : [index])),
    scanFile: (picked, content, sha256) => ({
      ...scannedFile(picked.relativePath || picked.name, content.length),
      hexPreview: Array.from(content.slice(0, 4), (byte) => byte.toString(16).toUpperCase().padStart(2, '0')).join(' '),
      ...(sha256 ? { sha256 } : {}),
    }),
    scanImage: (picked, content, sha256) => ({
      source: { kind: 'image', label: picked.name, fileCount: 1, byteSize: picked.size, note: 'image' },
      files: [{ ...scannedFile(picked.name, content.length), ...(sha256 ? { sha256 } : {}) }],
    }),
    imageEntryBytes: () => {
      throw new Error('The fake image holds no files.');
    },
    mockDiskFirstFileDate: () => ({ year: 2026, month: 5, day: 17, hour: 0, minute: 30 }),
    mockDiskFiles: () => [...mockFiles],
    mockEntryBytes: (file) => new TextEncoder().encode(`Synthetic mock content for ${file.name}\n`),
    loadSource,
    beginLoad(source) {
      const texts: string[] = [];
      return {
        add: (recordTexts) => void texts.push(...recordTexts),
        finish: () => loadSource(source, texts.map((record) => JSON.parse(record) as ScannedFile)),
        dispose: () => undefined,
      };
    },
    actionStartMessages: (action, mode) => (action === 'backup' ? [{ text: `Backup started in ${mode} mode.` }] : []),
    packageMessages: (result, path) => [{ text: `Backup complete: ${path}.` }, { text: `copied ${result.copiedFiles}` }],
    renderMessage,
    logLine: stamped,
    openingLines: (language, time) => [stamped(time, text(language, 'log.ready')), stamped(time, text(language, 'log.readOnly'))],
    reportText: (record) => `REPORT ${JSON.stringify(record.backup)}`,
    backupRecord: (result) => ({ backupFolderName: result.backupFolderName }),
    packageFolderName: (now) => `Vexmoor_${new Date(now).toISOString().slice(0, 19).replace('T', '_').replaceAll(':', '-')}`,
    packageFolderCandidate: (name, attempt) => (attempt === 1 ? name : `${name}_${attempt}`),
    rawImageStatusText: (status) => `raw image ${status}`,
    // A 720 KB disk holds 730112 bytes; a file's short name is its name in upper case, and the image is
    // the contents one after another, so a test sees which bytes went in.
    checkImageRoom(request) {
      const needed = request.files.reduce((sum, file) => sum + file.size, 0);
      if (needed > 730112) throw new Error(`The files need ${needed} bytes on the disk; a 720 KB disk holds 730112 bytes.`);
    },
    imageFileName: (request) => (request.format.startsWith('hfe') ? 'VEXMOOR.hfe' : 'VEXMOOR.img'),
    makeImage(request, contents) {
      imageRequests.push(request);
      const bytes = new Uint8Array(contents.reduce((sum, content) => sum + content.length, 0));
      contents.reduce((at, content) => (bytes.set(content, at), at + content.length), 0);
      const files = request.files.map((file) => ({ path: file.path, shortName: file.name.toUpperCase(), size: file.size }));
      return { record: { format: request.format, label: request.label, byteSize: bytes.length, files }, bytes };
    },
  };
}
