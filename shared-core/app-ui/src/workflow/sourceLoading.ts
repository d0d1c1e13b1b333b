import type { RunOperation } from '../activity/activityState';
import type { LoadedSourceView, SourceLoadingView } from '../engine/engine';
import type { ScannedFile, SourceFacts, SourceRecord } from '../engine/records';
import { compactPath } from '../format/compactPath';
import { pickedFileOf, relativePathsOf } from '../source/pickedFile';
import { scanFiles } from '../source/scanFiles';
import { scanImage } from '../source/scanImage';
import { recordsOf, type ReadRecords, type SourceEntry } from '../source/sourceEntry';
import { hasOutput, lcdStatusAfterLoad } from './derived';
import { mapInSlices, runsOf, timeSlices, type Slices } from './slices';
import type { WorkflowContext } from './workflowContext';
import { RAW_IMAGE_PLAN_STATUS } from './workflowState';

interface Load {
  readonly generation: number;
  readonly token: number;
  /** Aborted when a newer load begins: the engine worker then stops reading this one. */
  readonly signal: AbortSignal;
}

// The running load of each window's workflow, so that the next one can abandon it.
const running = new WeakMap<WorkflowContext, AbortController>();

/** Resets everything that belongs to the previous source and starts the load's activity. */
export function beginSourceLoad(
  ctx: WorkflowContext,
  source: SourceRecord,
  message: string,
  operation: RunOperation,
): Load {
  ctx.stopMockScan();
  const previous = ctx.state();
  previous.loaded?.dispose();
  const generation = previous.sourceGeneration + 1;
  ctx.update({
    sourceGeneration: generation,
    source,
    files: [],
    sourceEntries: [],
    imageFile: undefined,
    facts: undefined,
    loaded: undefined,
    selectedId: undefined,
    expandedIds: new Set(),
    categoryFilter: 'all',
    currentPackageName: undefined,
    currentPackagePath: undefined,
    lastPackageSummary: undefined,
    rawImageStatusText: ctx.engine.rawImageStatusText(RAW_IMAGE_PLAN_STATUS),
    progress: { phase: 'scan', completed: 0, total: 0, message },
    lcdStatus: 'scanningFiles',
  });
  const token = ctx.activity.startActivity(operation, { detail: compactPath(source.label) });
  running.get(ctx)?.abort();
  const abandon = new AbortController();
  running.set(ctx, abandon);
  return { generation, token, signal: abandon.signal };
}

function isCurrent(ctx: WorkflowContext, load: Load): boolean {
  return ctx.state().sourceGeneration === load.generation;
}

/** Shows the loaded source: its entries, the engine's tree and facts, the first root selected. */
function showLoad(ctx: WorkflowContext, entries: readonly SourceEntry[], loaded: LoadedSourceView, facts: SourceFacts): void {
  ctx.update({
    files: entries.map((entry) => entry.scanned),
    sourceEntries: entries,
    facts,
    loaded,
    expandedIds: new Set(),
    selectedId: loaded.initialSelection() ?? undefined,
  });
  const state = ctx.state();
  ctx.update({
    lcdStatus: lcdStatusAfterLoad(state),
    destinationPromptVisible: state.destinationPromptVisible || !hasOutput(state),
  });
}

function finishLoad(ctx: WorkflowContext, load: Load, loaded: LoadedSourceView, count: number): void {
  ctx.logMessages(loaded.loadMessages());
  ctx.activity.finishActivity(load.token, 'sourceReady', { current: count, total: count });
}

/** `finishLoad` with the load's lines (one a file) made within the load's slices; they still go into the log in one change. */
async function finishLoadInSlices(
  ctx: WorkflowContext,
  load: Load,
  loaded: LoadedSourceView,
  count: number,
  slices: Slices,
): Promise<void> {
  const now = ctx.now();
  const lines = await mapInSlices(loaded.loadMessages(), (message) => ctx.messageLine(message, now), slices);
  if (!lines) return;
  ctx.appendLogLines(lines);
  ctx.activity.finishActivity(load.token, 'sourceReady', { current: count, total: count });
}

/** The read load handed to the engine, once: every later question about it goes to this handle. */
function handOver(ctx: WorkflowContext, source: SourceRecord, entries: readonly SourceEntry[]): LoadedSourceView {
  return ctx.engine.loadSource(source, entries.map((entry) => entry.scanned));
}

/** Takes the entries in at once: the engine's facts and tree, the first root selected, the load's log lines. */
function completeLoad(ctx: WorkflowContext, load: Load, source: SourceRecord, entries: readonly SourceEntry[]): void {
  const loaded = handOver(ctx, source, entries);
  try {
    showLoad(ctx, entries, loaded, loaded.facts());
  } catch (failure) {
    loaded.dispose();
    throw failure;
  }
  finishLoad(ctx, load, loaded, entries.length);
}

// Each call hands over about this many characters of records: a few ms of the engine's reading.
const RECORD_CHARS_PER_CALL = 32_768;

/**
 * Hands the read records to the engine and reads them back for the page, within the load's slices.
 * Answers the entries, or nothing when a newer load began meanwhile (the caller then drops the hand-over).
 */
async function handOverInSlices(
  loading: SourceLoadingView,
  read: ReadRecords,
  slices: Slices,
): Promise<SourceEntry[] | undefined> {
  let next = 0;
  const runs = await mapInSlices(
    runsOf(read.texts, RECORD_CHARS_PER_CALL),
    (run) => {
      loading.add(run);
      return run.map((text) => read.entry(next++, JSON.parse(text) as ScannedFile));
    },
    slices,
  );
  return runs?.flat();
}

/**
 * Takes read records in as `completeLoad` takes entries, in slices of time: a small source in one task, a
 * large one yielding to the page whenever a slice has had its time. A newer load may begin at a yield:
 * this one then stops and leaves no trace.
 */
async function completeLoadInSlices(ctx: WorkflowContext, load: Load, source: SourceRecord, read: ReadRecords): Promise<void> {
  const slices = timeSlices(() => isCurrent(ctx, load));
  const loading = ctx.engine.beginLoad(source);
  let entries: SourceEntry[] | undefined;
  try {
    entries = await handOverInSlices(loading, read, slices);
  } catch (failure) {
    loading.dispose();
    throw failure;
  }
  if (!entries) {
    loading.dispose();
    return;
  }
  const loaded = loading.finish();
  let facts: SourceFacts | undefined;
  try {
    facts = loaded.facts();
    // The tree is made when first asked for: here, rather than while drawing.
    if (await slices.breathe()) loaded.initialSelection();
  } catch (failure) {
    loaded.dispose();
    throw failure;
  }
  if (!(await slices.breathe())) {
    loaded.dispose();
    return;
  }
  // From here the state owns the handle: a newer load disposes it as it begins.
  showLoad(ctx, entries, loaded, facts);
  if (await slices.breathe()) await finishLoadInSlices(ctx, load, loaded, entries.length, slices);
}

// A read that fails ends the load: the failure's own message in the log and on the LCD, nothing loaded.
function failLoad(ctx: WorkflowContext, load: Load, failure: unknown): void {
  const message = ctx.failureText(failure);
  ctx.update({ progress: { phase: 'failed', completed: 0, total: 0, message }, lcdStatus: 'insertDisk' });
  ctx.log(message);
  ctx.activity.failActivityRun(load.token, message);
}

async function readAndComplete(
  ctx: WorkflowContext,
  load: Load,
  read: () => Promise<{ readonly source: SourceRecord; readonly read: ReadRecords }>,
): Promise<void> {
  try {
    const { source, read: records } = await read();
    if (!isCurrent(ctx, load)) return;
    ctx.update({ source });
    await completeLoadInSlices(ctx, load, source, records);
  } catch (failure) {
    // A newer load has begun: this one's outcome, failure included, is dropped without a trace.
    if (isCurrent(ctx, load)) failLoad(ctx, load, failure);
  }
}

export async function loadFolderSource(ctx: WorkflowContext, files: readonly File[], refresh: boolean): Promise<void> {
  if (files.length === 0) return;
  // The load shows at once under the folder's name, which the first file's path gives. The files' sizes and
  // dates (a query of the file system each) are read in the worker with their bytes, which also describes
  // the source; until then the record counts only the first file, and nothing reads the counts.
  const [first] = relativePathsOf(files.slice(0, 1));
  const shown = ctx.engine.describeFolderSource([{ name: files[0]!.name, size: 0, lastModified: 0, relativePath: first! }]);
  const load = refresh
    ? beginSourceLoad(ctx, shown, 'Refreshing source folder.', 'refreshingSource')
    : beginSourceLoad(ctx, shown, 'Loading source folder.', 'readingSource');
  const recursive = ctx.state().recursiveScan;
  await readAndComplete(ctx, load, () => scanFiles(ctx.offThread, files, recursive, load.signal));
}

export async function loadImageSource(ctx: WorkflowContext, file: File | undefined, refresh: boolean): Promise<void> {
  if (!file) return;
  const source = ctx.engine.describeImageSource(pickedFileOf(file));
  const load = refresh
    ? beginSourceLoad(ctx, source, 'Refreshing disk image.', 'refreshingSource')
    : beginSourceLoad(ctx, source, 'Loading disk image.', 'readingSource');
  ctx.update({ imageFile: file });
  try {
    const read = await scanImage(ctx.offThread, file, source, load.signal);
    if (!isCurrent(ctx, load)) return;
    // The volume's label, geometry and file count are known only once the image is read.
    await readAndComplete(ctx, load, () => Promise.resolve({ source: read.source, read: recordsOf(read.entries) }));
  } catch (failure) {
    if (isCurrent(ctx, load)) failLoad(ctx, load, failure);
  }
}

/** The engine dates the mock disk in local time; only the page knows which moment that is. */
function mockFirstFileTime(ctx: WorkflowContext): number {
  const date = ctx.engine.mockDiskFirstFileDate();
  return new Date(date.year, date.month - 1, date.day, date.hour, date.minute).getTime();
}

export function loadMockSource(ctx: WorkflowContext, refresh: boolean): void {
  const files = ctx.engine.mockDiskFiles(mockFirstFileTime(ctx));
  const source = ctx.engine.describeMockSource();
  const load = refresh
    ? beginSourceLoad(ctx, source, 'Refreshing mock source.', 'refreshingSource')
    : beginSourceLoad(ctx, source, 'Loading mock disk.', 'readingSource');
  try {
    const entries = files.map((scanned) => ({ scanned, bytes: ctx.engine.mockEntryBytes(scanned) }));
    ctx.update({
      progress: {
        phase: 'idle',
        completed: 0,
        total: 48,
        message: ctx.text('log.mockDiskReady', { button: ctx.text('actions.scanDisk.label') }),
      },
    });
    completeLoad(ctx, load, source, entries);
  } catch (failure) {
    failLoad(ctx, load, failure);
  }
}

function cannotRefresh(ctx: WorkflowContext, message: string): void {
  ctx.log(message);
  ctx.update({ lcdStatus: 'insertDisk' });
  ctx.activity.showNotice('selectSourceFirst');
}

/** REFRESH SOURCE: reads the current source again and rebuilds everything; the output folder stays. */
export async function refreshSource(ctx: WorkflowContext): Promise<void> {
  const { source, imageFile, sourceEntries } = ctx.state();
  if (!source) {
    cannotRefresh(ctx, 'Please select source first.');
    return;
  }
  switch (source.kind) {
    case 'mock':
      loadMockSource(ctx, true);
      return;
    case 'image':
      if (!imageFile) {
        cannotRefresh(
          ctx,
          'Current image source cannot be refreshed because its file handle is unavailable. Select the image again.',
        );
        return;
      }
      await loadImageSource(ctx, imageFile, true);
      return;
    case 'folder': {
      const files = sourceEntries.flatMap((entry) => ('file' in entry ? [entry.file] : []));
      if (files.length === 0) {
        cannotRefresh(
          ctx,
          'Current folder source cannot be refreshed because its file handles are unavailable. Select the source folder again.',
        );
        return;
      }
      await loadFolderSource(ctx, files, true);
    }
  }
}
