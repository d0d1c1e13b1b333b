import type { Engine, LoadedSourceView } from '../engine/engine';
import { noSourceCategories } from '../engine/noSourceCategories';
import type { CategoryItem, SourceFacts } from '../engine/records';
import { LANGUAGE_STORAGE_KEY, pickLanguage } from '../i18n/language';
import type { Platform } from '../platform/platform';
import type { WindowShell } from '../platform/windowShell';
import type { KeyValueStorage } from '../storage/keyValueStorage';
import { defaultSnapshot, SNAPSHOT_STORAGE_KEY, writeDockEvent, type BrowserSnapshot } from './snapshot';
import { createSnapshotReader } from './snapshotReader';
import type { StorageNotifications } from './storageNotifications';
import { REPORT_FILE_NAME, SAVE_REPORT_DIALOG_TITLE } from './toolbar';

/** What the detached window is given: the engine, the shared storage, its window and the clock. */
export interface DetachedDeps {
  readonly engine: Engine;
  readonly storage: KeyValueStorage;
  readonly notifications: StorageNotifications;
  /** The platform's language tag, for the language of the defaults. */
  readonly platformLanguage: string | undefined;
  readonly platform: Pick<Platform, 'saveText'>;
  readonly windows: Pick<WindowShell, 'closeOwnWindow'>;
  /** Closes the page's window by the browser's own means, when the shell cannot. */
  readonly closePage: () => void;
  readonly now: () => Date;
}

/** The detached window's state: a copy of the main window's snapshot, and its own view of it. */
export interface DetachedState {
  readonly snapshot: BrowserSnapshot;
  readonly categoryFilter: string;
  /** Chosen by the user in this window; until then the snapshot's selection is shown. */
  readonly ownSelectedId: string | undefined;
  readonly expandedIds: ReadonlySet<string>;
  /** The snapshot's load handed to this window's engine, and its facts; undefined while there are no files. */
  readonly loaded: LoadedSourceView | undefined;
  readonly facts: SourceFacts | undefined;
}

export interface DetachedBrowser {
  getSnapshot(): DetachedState;
  /** The sidebar's categories, each at zero, while the snapshot holds no files. */
  noSourceCategories(): readonly CategoryItem[];
  subscribe(listener: () => void): () => void;
  setCategory(key: string): void;
  select(id: string): void;
  toggleExpanded(id: string): void;
  /** Save Report: the plain disk report of the snapshot; any failure is dropped without a message. */
  saveReport(): Promise<void>;
  /** Dock Back: the dock event, then this window closed. */
  dockBack(): Promise<void>;
  dispose(): void;
}

/** The selection the window shows: its own, else the main window's. */
export function shownSelectedId(state: Pick<DetachedState, 'ownSelectedId' | 'snapshot'>): string | undefined {
  return state.ownSelectedId ?? state.snapshot.selectedId ?? undefined;
}

interface Analysis {
  readonly loaded: LoadedSourceView | undefined;
  readonly facts: SourceFacts | undefined;
}

// The records come from storage, not from a scan: an engine that cannot read them leaves an empty browser.
function analyse(engine: Engine, snapshot: BrowserSnapshot): Analysis {
  if (snapshot.files.length === 0) return { loaded: undefined, facts: undefined };
  let loaded: LoadedSourceView | undefined;
  try {
    loaded = engine.loadSource(snapshot.source, snapshot.files);
    return { loaded, facts: loaded.facts() };
  } catch (failure) {
    loaded?.dispose();
    console.warn('[Vexmoor] The detached browser cannot read the published files:', failure);
    return { loaded: undefined, facts: undefined };
  }
}

export function createDetachedBrowser(deps: DetachedDeps): DetachedBrowser {
  const { engine, storage } = deps;
  // A storage that refuses to be read leaves the window on its previous copy.
  const stored = (key: string): string | null | undefined => {
    try {
      return storage.getItem(key);
    } catch {
      return undefined;
    }
  };
  const parse = createSnapshotReader();
  const read = (): BrowserSnapshot | undefined => {
    const text = stored(SNAPSHOT_STORAGE_KEY);
    if (text === undefined) return undefined;
    return parse(text, defaultSnapshot(pickLanguage(stored(LANGUAGE_STORAGE_KEY), deps.platformLanguage)));
  };

  const first = read() ?? defaultSnapshot(pickLanguage(undefined, deps.platformLanguage));
  let state: DetachedState = {
    snapshot: first,
    categoryFilter: 'all',
    ownSelectedId: undefined,
    expandedIds: new Set(first.expandedIds),
    ...analyse(engine, first),
  };
  const listeners = new Set<() => void>();
  const update = (patch: Partial<DetachedState>) => {
    state = { ...state, ...patch };
    for (const listener of listeners) listener();
  };

  function take(snapshot: BrowserSnapshot): void {
    // The reader hands back the same source and files while their text is unchanged: the load is handed
    // in again only when they change, not for every selection published.
    const sameLoad = snapshot.source === state.snapshot.source && snapshot.files === state.snapshot.files;
    let analysis: Analysis = state;
    if (!sameLoad) {
      state.loaded?.dispose();
      analysis = analyse(engine, snapshot);
    }
    update({
      snapshot,
      loaded: analysis.loaded,
      facts: analysis.facts,
      expandedIds: state.expandedIds.size > 0 ? state.expandedIds : new Set(snapshot.expandedIds),
    });
  }

  const stopHearing = deps.notifications((key) => {
    if (key !== null && key !== SNAPSHOT_STORAGE_KEY) return;
    const snapshot = read();
    if (snapshot) take(snapshot);
  });

  return {
    getSnapshot: () => state,
    noSourceCategories: () => noSourceCategories(engine),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    setCategory: (categoryFilter) => update({ categoryFilter }),
    select: (ownSelectedId) => update({ ownSelectedId }),
    toggleExpanded(id) {
      const expandedIds = new Set(state.expandedIds);
      if (!expandedIds.delete(id)) expandedIds.add(id);
      update({ expandedIds });
    },
    async saveReport() {
      let passing: LoadedSourceView | undefined;
      try {
        // Without files there is no handle: the bare source's report is asked of a passing one.
        const loaded = state.loaded ?? (passing = engine.loadSource(state.snapshot.source, state.snapshot.files));
        const record = loaded.plainReportRecord(deps.now().toISOString());
        await deps.platform.saveText(SAVE_REPORT_DIALOG_TITLE, REPORT_FILE_NAME, engine.reportText(record));
      } catch {
        // A viewer's report is a convenience: a refused dialog or write changes nothing here.
      } finally {
        passing?.dispose();
      }
    },
    async dockBack() {
      writeDockEvent(storage, deps.now());
      try {
        await deps.windows.closeOwnWindow();
      } catch {
        deps.closePage();
      }
    },
    dispose() {
      stopHearing();
      state.loaded?.dispose();
      listeners.clear();
    },
  };
}
