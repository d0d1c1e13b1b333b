import type { RunOperation } from '../activity/activityState';
import type { LoadedSourceView } from '../engine/engine';
import type { SourceFacts, SourceRecord } from '../engine/records';
import { compactPath } from '../format/compactPath';
import { pickedFileOf } from '../source/pickedFile';
import { scanFiles } from '../source/scanFiles';
import { scanImage } from '../source/scanImage';
import type { SourceEntry } from '../source/sourceEntry';
import { hasOutput, lcdStatusAfterLoad } from './derived';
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

// Lets the page draw and the spinner tick: on a large source each of the engine's steps takes a while.
const nextTask = (): Promise<void> => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * Takes read entries in as `completeLoad` does, each long step in a task of its own. A newer load may
 * begin between the steps: this one then stops and leaves no trace.
 */
async function completeLoadInSteps(
  ctx: WorkflowContext,
  load: Load,
  source: SourceRecord,
  entries: readonly SourceEntry[],
): Promise<void> {
  const loaded = handOver(ctx, source, entries);
  let facts: SourceFacts | undefined;
  try {
    await nextTask();
    if (isCurrent(ctx, load)) facts = loaded.facts();
    await nextTask();
  } catch (failure) {
    loaded.dispose();
    throw failure;
  }
  if (!facts || !isCurrent(ctx, load)) {
    loaded.dispose();
    return;
  }
  // From here the state owns the handle: a newer load disposes it as it begins.
  showLoad(ctx, entries, loaded, facts);
  await nextTask();
  if (isCurrent(ctx, load)) finishLoad(ctx, load, loaded, entries.length);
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
  source: SourceRecord,
  read: () => Promise<SourceEntry[]>,
): Promise<void> {
  try {
    const entries = await read();
    if (isCurrent(ctx, load)) await completeLoadInSteps(ctx, load, source, entries);
  } catch (failure) {
    // A newer load has begun: this one's outcome, failure included, is dropped without a trace.
    if (isCurrent(ctx, load)) failLoad(ctx, load, failure);
  }
}

export async function loadFolderSource(ctx: WorkflowContext, files: readonly File[], refresh: boolean): Promise<void> {
  if (files.length === 0) return;
  const picked = files.map(pickedFileOf);
  const source = ctx.engine.describeFolderSource(picked);
  const load = refresh
    ? beginSourceLoad(ctx, source, 'Refreshing source folder.', 'refreshingSource')
    : beginSourceLoad(ctx, source, 'Loading source folder.', 'readingSource');
  const recursive = ctx.state().recursiveScan;
  await readAndComplete(ctx, load, source, () => scanFiles(ctx.offThread, files, picked, recursive, load.signal));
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
    ctx.update({ source: read.source });
    await readAndComplete(ctx, load, read.source, () => Promise.resolve(read.entries));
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
