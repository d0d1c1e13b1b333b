import { createBrowserLink } from '../detached/browserLink';
import { publishSnapshot } from '../detached/publishing';
import { storeLanguage, type Language } from '../i18n/language';
import { noSourceCategories } from '../engine/noSourceCategories';
import type { BackupMode, CategoryItem, ImageFormat } from '../engine/records';
import { exportSysex } from './exports';
import type { ExportAction } from './exportCenter';
import { clearLog, copyLog } from './logActions';
import { makeImage, type ImageScope } from './makeImage';
import { openFolder } from './openFolder';
import { chooseOutputFolder, fetchDefaultOutputFolder, resolveOutputFolder } from './outputFolder';
import { INITIAL_DEFAULT_OUTPUT_FOLDER } from './outputDisplay';
import { readRememberedOutput } from './rememberedOutput';
import { runAction } from './runAction';
import { generateReport, saveLog } from './saving';
import { logListing } from './scan';
import { loadFolderSource, loadImageSource, loadMockSource } from './sourceLoading';
import { readUiScale, storeUiScale, type UiScale } from './uiScale';
import { holdEngine } from './engineHolder';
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
  /** IMAGE: ALL and IMAGE: SELECTED. */
  makeImage(format: ImageFormat, scope: ImageScope): Promise<void>;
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
  // The panel draws while the engine's module loads; what needs the engine comes in once it is there.
  const holder = holdEngine(deps.engine, (engine) => {
    if (!open) return;
    ctx.update({
      engineReady: true,
      rawImageStatusText: engine.rawImageStatusText(RAW_IMAGE_PLAN_STATUS),
      logLines: [...engine.openingLines(state.language, deps.now()), ...state.logLines],
    });
  });
  const engine = holder.current();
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
    engineReady: engine !== undefined,
    rawImageStatusText: engine?.rawImageStatusText(RAW_IMAGE_PLAN_STATUS) ?? '',
    logLines: engine?.openingLines(language, deps.now()) ?? [],
    logCopied: false,
    sourceGeneration: 0,
  };
  const listeners = new Set<() => void>();
  const timers = new Set<ReturnType<typeof setTimeout>>();
  let open = true;
  const ctx = createWorkflowContext(
    deps,
    {
      get: () => state,
      set(next) {
        const previous = state;
        state = next;
        browserLink.stateChanged(previous, next);
        for (const listener of listeners) listener();
      },
    },
    holder.engine,
  );
  const schedule = (done: () => void, ms: number): void => {
    const timer = setTimeout(() => {
      timers.delete(timer);
      done();
    }, ms);
    timers.add(timer);
  };

  const browserLink = createBrowserLink(ctx);
  publishSnapshot(deps.storage, state, deps.now());

  const whenReady = holder.whenReady;
  void whenReady(() => fetchDefaultOutputFolder(ctx, () => open));

  return {
    getSnapshot: () => state,
    noSourceCategories() {
      const loaded = holder.current();
      return loaded ? noSourceCategories(loaded) : [];
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    loadFolder: (files) => whenReady(() => loadFolderSource(ctx, files, false)),
    loadImage: (file) => whenReady(() => loadImageSource(ctx, file, false)),
    loadMock: () => void whenReady(() => loadMockSource(ctx, false)),
    runAction: (action) => whenReady(() => runAction(ctx, action)),
    exportSysex: () => whenReady(() => exportSysex(ctx)),
    generateReport: () => whenReady(() => generateReport(ctx)),
    saveLog: () => whenReady(() => saveLog(ctx)),
    makeImage: (format, scope) => whenReady(() => makeImage(ctx, format, scope)),
    chooseOutputFolder: () => whenReady(() => chooseOutputFolder(ctx)),
    useLastDestination: () => whenReady(() => resolveOutputFolder(ctx)),
    hideDestinationPrompt: () => ctx.update({ destinationPromptVisible: false }),
    openFolder: (path, label) => whenReady(() => openFolder(ctx, path, label)),
    logListing: () => void whenReady(() => logListing(ctx)),
    copyLog: () => whenReady(() => copyLog(ctx, schedule)),
    clearLog: () => void whenReady(() => clearLog(ctx)),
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
      void whenReady(() =>
        ctx.update({ backupMode, rawImageStatusText: ctx.engine.rawImageStatusText(RAW_IMAGE_PLAN_STATUS) }),
      ),
    setCategory: (categoryFilter) => ctx.update({ categoryFilter }),
    select: (selectedId) => ctx.update({ selectedId }),
    toggleExpanded(id) {
      const expandedIds = new Set(state.expandedIds);
      if (!expandedIds.delete(id)) expandedIds.add(id);
      ctx.update({ expandedIds });
    },
    openDetachedBrowser: () => whenReady(() => browserLink.open()),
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
