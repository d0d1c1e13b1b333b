import { createBrowserLink } from '../detached/browserLink';
import { publishedFieldsChanged, publishSnapshot } from '../detached/publishing';
import { storeLanguage, type Language } from '../i18n/language';
import { noSourceCategories } from '../engine/noSourceCategories';
import type { BackupMode, CategoryItem } from '../engine/records';
import { exportSysex } from './exports';
import type { ExportAction } from './exportCenter';
import { clearLog, copyLog } from './logActions';
import { openFolder } from './openFolder';
import { chooseOutputFolder, fetchDefaultOutputFolder, resolveOutputFolder } from './outputFolder';
import { INITIAL_DEFAULT_OUTPUT_FOLDER } from './outputDisplay';
import { readRememberedOutput } from './rememberedOutput';
import { runAction } from './runAction';
import { generateReport, saveLog } from './saving';
import { logListing } from './scan';
import { loadFolderSource, loadImageSource, loadMockSource } from './sourceLoading';
import { readUiScale, storeUiScale, type UiScale } from './uiScale';
import { createWorkflowContext, type WorkflowDeps } from './workflowContext';
import { IDLE_PROGRESS, RAW_IMAGE_PLAN_STATUS, type Page, type WorkflowState } from './workflowState';

/** The main window's controller: its state for drawing, and one command per control. */
export interface Workflow {
  getSnapshot(): WorkflowState;
  /** The sidebar's categories, each at zero, while no source is loaded. */
  noSourceCategories(): readonly CategoryItem[];
  subscribe(listener: () => void): () => void;
  loadFolder(files: readonly File[]): Promise<void>;
  loadImage(file: File | undefined): Promise<void>;
  loadMock(): void;
  runAction(action: ExportAction): Promise<void>;
  exportSysex(): Promise<void>;
  generateReport(): Promise<void>;
  saveLog(): Promise<void>;
  chooseOutputFolder(): Promise<string | undefined>;
  useLastDestination(): Promise<string | undefined>;
  hideDestinationPrompt(): void;
  openFolder(path: string, label: string): Promise<void>;
  logListing(): void;
  copyLog(): Promise<void>;
  clearLog(): void;
  setLanguage(language: Language): void;
  setPage(page: Page): void;
  setUiScale(scale: UiScale): void;
  setRecursiveScan(recursive: boolean): void;
  setBackupMode(mode: BackupMode): void;
  setCategory(key: string): void;
  select(id: string): void;
  toggleExpanded(id: string): void;
  /** DETACH / FOCUS BROWSER. */
  openDetachedBrowser(): Promise<void>;
  /** DOCK. */
  dockBrowser(): Promise<void>;
  /** Stops the timers and ignores answers that arrive later. */
  dispose(): void;
}

export function createWorkflow(deps: WorkflowDeps, language: Language): Workflow {
  const remembered = readRememberedOutput(deps.storage);
  let state: WorkflowState = {
    language,
    page: 'rescue',
    uiScale: readUiScale(deps.storage),
    source: undefined,
    files: [],
    sourceEntries: [],
    imageFile: undefined,
    facts: undefined,
    loaded: undefined,
    selectedId: undefined,
    expandedIds: new Set(),
    categoryFilter: 'all',
    browserDetached: false,
    recursiveScan: true,
    backupMode: 'file',
    // A browser remembers a folder's name only; it cannot write there until the folder is picked again.
    outputFolder: deps.platform.reopensRememberedFolder ? remembered?.label : undefined,
    defaultOutputFolder: INITIAL_DEFAULT_OUTPUT_FOLDER,
    rememberedOutput: remembered,
    destinationPromptVisible: false,
    currentPackageName: undefined,
    currentPackagePath: undefined,
    progress: IDLE_PROGRESS,
    lcdStatus: 'insertDisk',
    lastPackageSummary: undefined,
    rawImageStatusText: deps.engine.rawImageStatusText(RAW_IMAGE_PLAN_STATUS),
    logLines: deps.engine.openingLines(language, deps.now()),
    logCopied: false,
    sourceGeneration: 0,
  };
  const listeners = new Set<() => void>();
  const timers = new Set<ReturnType<typeof setTimeout>>();
  let open = true;
  const ctx = createWorkflowContext(deps, {
    get: () => state,
    set(next) {
      const previous = state;
      state = next;
      if (publishedFieldsChanged(previous, next)) publishSnapshot(deps.storage, next, deps.now());
      for (const listener of listeners) listener();
    },
  });
  const schedule = (done: () => void, ms: number): void => {
    const timer = setTimeout(() => {
      timers.delete(timer);
      done();
    }, ms);
    timers.add(timer);
  };

  const browserLink = createBrowserLink(ctx);
  publishSnapshot(deps.storage, state, deps.now());

  void fetchDefaultOutputFolder(ctx, () => open);

  return {
    getSnapshot: () => state,
    noSourceCategories: () => noSourceCategories(deps.engine),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    loadFolder: (files) => loadFolderSource(ctx, files, false),
    loadImage: (file) => loadImageSource(ctx, file, false),
    loadMock: () => loadMockSource(ctx, false),
    runAction: (action) => runAction(ctx, action),
    exportSysex: () => exportSysex(ctx),
    generateReport: () => generateReport(ctx),
    saveLog: () => saveLog(ctx),
    chooseOutputFolder: () => chooseOutputFolder(ctx),
    useLastDestination: () => resolveOutputFolder(ctx),
    hideDestinationPrompt: () => ctx.update({ destinationPromptVisible: false }),
    openFolder: (path, label) => openFolder(ctx, path, label),
    logListing: () => logListing(ctx),
    copyLog: () => copyLog(ctx, schedule),
    clearLog: () => clearLog(ctx),
    setLanguage(next) {
      storeLanguage(deps.storage, next);
      ctx.update({ language: next });
    },
    setPage: (page) => ctx.update({ page }),
    setUiScale(scale) {
      storeUiScale(deps.storage, scale);
      ctx.update({ uiScale: scale });
    },
    setRecursiveScan: (recursiveScan) => ctx.update({ recursiveScan }),
    setBackupMode: (backupMode) =>
      ctx.update({ backupMode, rawImageStatusText: ctx.engine.rawImageStatusText(RAW_IMAGE_PLAN_STATUS) }),
    setCategory: (categoryFilter) => ctx.update({ categoryFilter }),
    select: (selectedId) => ctx.update({ selectedId }),
    toggleExpanded(id) {
      const expandedIds = new Set(state.expandedIds);
      if (!expandedIds.delete(id)) expandedIds.add(id);
      ctx.update({ expandedIds });
    },
    openDetachedBrowser: () => browserLink.open(),
    dockBrowser: () => browserLink.dock(),
    dispose() {
      open = false;
      browserLink.dispose();
      ctx.stopMockScan();
      for (const timer of timers) clearTimeout(timer);
      timers.clear();
      state.loaded?.dispose();
      listeners.clear();
    },
  };
}
