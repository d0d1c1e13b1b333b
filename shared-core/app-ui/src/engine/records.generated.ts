// The engine's records as the page reads them, written from the engine's field lists by
// vexmoor-record-types (`make record-types`). Do not edit: a test fails when this file is stale.

export type SourceKind =
  | 'folder'
  | 'image'
  | 'mock';

export type DetectionType =
  | 'midi'
  | 'sysex'
  | 'all-data'
  | 'kseq-candidate'
  | 'voice-bank'
  | 'sequence'
  | 'sample'
  | 'card'
  | 'mdr'
  | 'disk-image'
  | 'unknown';

export type DetectionConfidence =
  | 'confirmed'
  | 'likely'
  | 'unsupported'
  | 'unknown';

export type SupportedExport =
  | 'midi'
  | 'sysex'
  | 'raw-preservation';

export type FutureDecoder =
  | 'TXX_CONTAINER_ANALYSIS'
  | 'KSEQ_TO_MIDI_PLANNED';

export type SongContainer =
  | 'one-song'
  | 'sequencer-all'
  | 'all-data'
  | 'other';

export type NodeKind =
  | 'file'
  | 'container'
  | 'folder'
  | 'all-data-header'
  | 'sequencer-header'
  | 'sequence-container'
  | 'sequence-payload'
  | 'voice-data'
  | 'multi-data'
  | 'system-data'
  | 'raw-block'
  | 'sysex'
  | 'embedded-midi'
  | 'song'
  | 'unknown';

export type ExportState =
  | 'midi-ready'
  | 'sysex-ready'
  | 'raw-ready'
  | 'midi-pending'
  | 'rescue-ready'
  | 'none';

export type ProgressPhase =
  | 'idle'
  | 'scan'
  | 'backup'
  | 'file-backup'
  | 'export'
  | 'report'
  | 'complete'
  | 'failed';

export type FileBackupStatus =
  | 'completed'
  | 'completed-with-errors'
  | 'not-started'
  | 'running';

export type RawImageStatus =
  | 'available'
  | 'not-available'
  | 'permission-required'
  | 'failed'
  | 'created';

export type PackageAction =
  | 'backup'
  | 'midi'
  | 'voice-sysex';

export type BackupMode =
  | 'file'
  | 'file-plus-raw';

export type KxxConfidence =
  | 'high'
  | 'medium'
  | 'low';

export type KxxDecodeMode =
  | 'loose-resync'
  | 'strict-reference'
  | 'loose-marker';

export type KxxExportStatus =
  | 'success'
  | 'low_confidence'
  | 'failed'
  | 'unsupported';

export type SysexStatus =
  | 'success'
  | 'unsupported'
  | 'ready'
  | 'not_available';

export type FullExportStatus =
  | 'failed'
  | 'partial'
  | 'success';

export type DiskState =
  | 'rescue-ready'
  | 'nothing-found'
  | 'sysex-ready'
  | 'midi-ready'
  | 'decoder-pending';

export type BlockType =
  | 'embedded-standard-midi'
  | 'yamaha-sysex'
  | 'embedded-kseq'
  | 'embedded-nseq'
  | 'embedded-eseq'
  | 'possible-pattern'
  | 'voice-data'
  | 'multi-data'
  | 'performance-data'
  | 'system-setup'
  | 'possible-sequence'
  | 'unknown';

export type BlockStatus =
  | 'embedded MIDI exported if package/export workflow is used'
  | 'Yamaha SysEx candidate extracted'
  | 'sequence suspected, parser incomplete'
  | 'sound/performance/system data suspected';

export interface PickedFile {
  readonly name: string;
  readonly size: number;
  readonly lastModified: number;
  readonly relativePath: string;
}

export interface SourceRecord {
  readonly kind: SourceKind;
  readonly label: string;
  readonly fileCount: number;
  readonly byteSize?: number;
  readonly note: string;
}

export interface Detection {
  readonly type: DetectionType;
  readonly label: string;
  readonly confidence: DetectionConfidence;
  readonly notes: readonly string[];
  readonly unsupported: boolean;
  readonly supportedExport?: SupportedExport;
  readonly futureDecoder?: FutureDecoder;
}

export interface ContainerMarker {
  readonly marker: string;
  readonly offset: number;
  readonly kind: string;
}

export interface ContainerBlock {
  readonly type: BlockType;
  readonly offset: number;
  readonly length: number;
  readonly confidence: number;
  readonly marker: string;
  readonly rawPreview: string;
  readonly extractedFileName: string;
  readonly status: BlockStatus;
}

export interface ContainerAnalysis {
  readonly sourceFileName: string;
  readonly containerType: string;
  readonly fileSize: number;
  readonly headerHex: string;
  readonly headerAscii: string;
  readonly printableStrings: readonly string[];
  readonly markers: readonly ContainerMarker[];
  readonly blocks: readonly ContainerBlock[];
  readonly warnings: readonly string[];
  readonly conversionStatus: string;
}

export interface SongFacts {
  readonly container: SongContainer;
  readonly blockOffset: number;
  readonly name: string;
  readonly tracks: number;
  readonly notes: number;
  readonly bars: number;
  readonly unverifiedRules: readonly string[];
}

export interface ImageWarning {
  readonly code: string;
  readonly text: string;
}

export interface ImageEntry {
  readonly volumePath: string;
  readonly shortName: string;
  readonly warnings: readonly ImageWarning[];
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
  readonly imageEntry?: ImageEntry;
}

export interface ImageScan {
  readonly source: SourceRecord;
  readonly files: readonly ScannedFile[];
}

export interface LocalDateTime {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly hour: number;
  readonly minute: number;
}

export interface ResultNode {
  readonly id: string;
  readonly parentId?: string;
  readonly name: string;
  readonly kind: NodeKind;
  readonly marker?: string;
  readonly sourceFile: string;
  readonly offset?: number;
  readonly length?: number;
  readonly size?: number;
  readonly typeLabel: string;
  readonly status: string;
  readonly exportState: ExportState;
  readonly confidence?: string;
  readonly depth: number;
  readonly file?: ScannedFile;
  readonly block?: ContainerBlock;
  readonly song?: SongFacts;
  readonly children?: readonly ResultNode[];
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

export interface RowCells {
  readonly kind: string;
  readonly offset: string;
  readonly status: string;
  readonly export: string;
}

export interface VisibleRow extends ResultNode {
  readonly hasChildren: boolean;
  readonly cells: RowCells;
}

export interface TableRow {
  readonly id: string;
  readonly name: string;
  readonly kind: NodeKind;
  readonly depth: number;
  readonly length?: number;
  readonly size?: number;
  readonly status: string;
  readonly hasChildren: boolean;
  readonly cells: RowCells;
  readonly summary: RowSummary;
}

export interface DiskSummary {
  readonly states: readonly DiskState[];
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

export interface ExportedBankRecord {
  readonly source: string;
  readonly offset?: number;
  readonly sysex: string;
  readonly manifest?: string;
  readonly blockType: string;
  readonly confidence: string;
  readonly warnings: readonly string[];
}

export interface SysexExportReport {
  readonly attempted: boolean;
  readonly readySysExFiles: number;
  readonly voiceSoundCandidates: number;
  readonly embeddedSysExExported: number;
  readonly voiceSoundConverted: number;
  readonly exported: number;
  readonly unsupportedVoiceSound: number;
  readonly status: SysexStatus;
  readonly message: string;
  readonly files: readonly ExportedBankRecord[];
}

export interface SysexSummary {
  readonly canExport: boolean;
  readonly readySysExFiles: number;
  readonly voiceSoundCandidates: number;
  readonly exported: number;
  readonly status: SysexStatus;
  readonly message: string;
  readonly report: SysexExportReport;
}

export interface KxxExportedFile {
  readonly source: string;
  readonly midi: string;
  readonly debug: string;
  readonly confidence: KxxConfidence;
  readonly parserMode?: KxxDecodeMode;
  readonly chunkId?: string;
  readonly notesDecoded?: number;
  readonly tracksDecoded?: number;
  readonly midiFormat?: number;
  readonly warnings: readonly string[];
}

export interface KxxFailedFile {
  readonly source: string;
  readonly status: KxxExportStatus;
  readonly reason?: string;
  readonly debug?: string;
}

export interface MidiDecodeSummary {
  readonly attempted: boolean;
  readonly kxxFilesFound: number;
  readonly successful: number;
  readonly failed: number;
  readonly lowConfidence: number;
  readonly exportedFiles: readonly KxxExportedFile[];
  readonly failedFiles: readonly KxxFailedFile[];
}

export interface SongExportedFile {
  readonly source: string;
  readonly midi?: string;
  readonly debug: string;
  readonly debugText: string;
  readonly outcome: string;
  readonly song: SongFacts;
  readonly reason?: string;
}

export interface SongDecodeSummary {
  readonly exported: number;
  readonly unverifiedRulesUsed: number;
  readonly failed: number;
  readonly files: readonly SongExportedFile[];
}

export interface PackagePathChange {
  readonly source: string;
  readonly intended: string;
  readonly written: string;
}

export interface CounterFileRecord {
  readonly source: string;
  readonly output: string;
  readonly category: string;
  readonly confidence: string;
  readonly warnings: readonly string[];
}

export interface CountersRecord {
  readonly attempted: number;
  readonly exported: number;
  readonly unsupported: number;
  readonly failed: number;
  readonly files: readonly CounterFileRecord[];
}

export interface FullExportSysex extends CountersRecord {
  readonly readySysExFiles: number;
  readonly embeddedSysExExported: number;
  readonly voiceSoundCandidates: number;
  readonly voiceSoundConverted: number;
  readonly performanceCandidates: number;
  readonly performanceConverted: number;
  readonly systemCandidates: number;
  readonly systemConverted: number;
  readonly unsupportedPreservedAsRaw: number;
}

export interface FullExportRaw extends CountersRecord {
  readonly preserved: number;
}

export interface FullExportDebug {
  readonly filesWritten: readonly string[];
  readonly candidateCount: number;
  readonly unsupportedReasons: readonly string[];
}

export interface FullExportSummary {
  readonly attempted: boolean;
  readonly status: FullExportStatus;
  readonly sourceFilesScanned: number;
  readonly midi: CountersRecord;
  readonly sysex: FullExportSysex;
  readonly voiceSound: CountersRecord;
  readonly performance: CountersRecord;
  readonly system: CountersRecord;
  readonly raw: FullExportRaw;
  readonly debug: FullExportDebug;
  readonly warnings: readonly string[];
}

export interface PackageResult {
  readonly backupFolderName: string;
  readonly fileBackupStatus: FileBackupStatus;
  readonly copiedFiles: number;
  readonly failedFiles: number;
  readonly rawImageStatus: RawImageStatus;
  readonly rawImageFilename?: string;
  readonly rawImageFailureReason: string;
  readonly midiExported: number;
  readonly sysexExported: number;
  readonly sysexExport: SysexExportReport;
  readonly fullExport: FullExportSummary;
  readonly rawExported: number;
  readonly kseqAttempted: number;
  readonly kseqConverted: number;
  readonly kseqPreservedRaw: number;
  readonly kseqFailures: readonly string[];
  readonly midiDecode: MidiDecodeSummary;
  readonly songDecode?: SongDecodeSummary;
  readonly messages: readonly string[];
  readonly packagePathChanges?: readonly PackagePathChange[];
}

export interface FileBackupRecord {
  readonly status: FileBackupStatus;
  readonly copiedFiles: number;
  readonly failedFiles: number;
}

export interface RawImageRecord {
  readonly status: RawImageStatus;
  readonly filename?: string;
  readonly reason?: string;
}

export interface ExportsRecord {
  readonly midiFiles: number;
  readonly sysexFiles: number;
  readonly rawFiles: number;
}

export interface KseqRecord {
  readonly attempted: number;
  readonly converted: number;
  readonly preservedRaw: number;
  readonly failures: readonly string[];
}

export interface BackupRecord {
  readonly backupFolderName?: string;
  readonly fileBackup?: FileBackupRecord;
  readonly rawImage?: RawImageRecord;
  readonly exports?: ExportsRecord;
  readonly sysexExport?: SysexExportReport;
  readonly fullExport?: FullExportSummary;
  readonly kseq?: KseqRecord;
  readonly midiDecode?: MidiDecodeSummary;
  readonly songDecode?: SongDecodeSummary;
  readonly packagePathChanges?: readonly PackagePathChange[];
}

export interface ReportRecord {
  readonly app: string;
  readonly generatedAt: string;
  readonly source: SourceRecord | null;
  readonly files: readonly ScannedFile[];
  readonly warnings: readonly string[];
  readonly backup?: BackupRecord;
}

export interface ProgressState {
  readonly phase: ProgressPhase;
  readonly completed: number;
  readonly total: number;
  readonly message: string;
}

export interface LogMessage {
  readonly key?: string;
  readonly values?: Readonly<Record<string, MessageValue>>;
  readonly text?: string;
}

export type MessageValue =
  | string
  | LogMessage;

export interface PackageRequest {
  readonly action: string;
  readonly mode?: string;
  readonly backupFolderName: string;
  readonly source?: SourceRecord;
  readonly files?: readonly ScannedFile[];
  readonly entriesWithoutData?: readonly number[];
  readonly imageFileName?: string;
  readonly sessionLog: readonly string[];
  readonly lastPackage?: BackupRecord;
  readonly now: number;
}

export type PackageStep =
  | ReadEntryStep
  | WriteTextStep
  | WriteBytesStep
  | WriteEntryStep
  | WriteImageStep
  | ProgressStep
  | FinishedStep
  | FailedStep;

export interface ReadEntryStep {
  readonly kind: 'readEntry';
  readonly entryIndex: number;
}

export interface WriteTextStep {
  readonly kind: 'write';
  readonly path: string;
  readonly content: 'text';
  readonly text: string;
}

export interface WriteBytesStep {
  readonly kind: 'write';
  readonly path: string;
  readonly content: 'bytes';
  readonly size: number;
}

export interface WriteEntryStep {
  readonly kind: 'write';
  readonly path: string;
  readonly content: 'entry';
  readonly entryIndex: number;
}

export interface WriteImageStep {
  readonly kind: 'write';
  readonly path: string;
  readonly content: 'image';
}

export interface ProgressStep {
  readonly kind: 'progress';
  readonly progress: ProgressState;
}

export interface FinishedStep {
  readonly kind: 'finished';
  readonly result: PackageResult;
}

export interface FailedStep {
  readonly kind: 'failed';
  readonly failure: string;
}

export interface StepOutcome {
  readonly done: boolean;
  readonly message?: string;
}

export type LoadLcdStatus =
  | 'sourceSelected'
  | 'kseqExperimental';

export interface SourceFacts {
  readonly diskSummary: DiskSummary;
  readonly sysexSummary: SysexSummary;
  readonly canExportMidi: boolean;
  readonly midiDecoderPending: boolean;
  readonly canRunSysexExport: boolean;
  readonly sequenceLike: number;
  readonly kxxFiles: number;
  readonly t01Containers: number;
  readonly unsupported: number;
  readonly voiceBankFiles: number;
  readonly lcdStatusAfterLoad: LoadLcdStatus;
}

export interface LoadedReport {
  readonly backup?: BackupRecord;
  readonly packageName?: string;
  readonly generatedAt: string;
}

export type ImageFormat =
  | '720k'
  | '1440k'
  | 'hfe-720k'
  | 'hfe-1440k';

export interface ImageFileRequest {
  readonly path: string;
  readonly name: string;
  readonly size: number;
  readonly modified?: string;
}

export interface ImageRequest {
  readonly format: ImageFormat;
  readonly label: string;
  readonly files: readonly ImageFileRequest[];
}

export interface ImagePlacement {
  readonly path: string;
  readonly shortName: string;
  readonly size: number;
}

export interface ImageRecord {
  readonly format: ImageFormat;
  readonly label: string;
  readonly byteSize: number;
  readonly files: readonly ImagePlacement[];
}
