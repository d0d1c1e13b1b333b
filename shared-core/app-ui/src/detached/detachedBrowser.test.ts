import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Engine } from '../engine/engine';
import type { ReportRecord } from '../engine/records';
import { LANGUAGE_STORAGE_KEY } from '../i18n/language';
import { browserPlatform } from '../platform/browserPlatform';
import { hostPlatform } from '../platform/hostPlatform';
import { fakeEngine, scannedFile, type FakeEngine } from '../testing/fakeEngine';
import { fakeHost } from '../testing/fakeHost';
import { pickedFile } from '../testing/pickedFiles';
import { NOW, workflowHarness } from '../testing/workflowHarness';
import { createDetachedBrowser, shownSelectedId, type DetachedBrowser, type DetachedDeps, type DetachedState } from './detachedBrowser';
import { DOCK_EVENT_STORAGE_KEY, SNAPSHOT_STORAGE_KEY } from './snapshot';
import { delivered, sharedStorage, type StorageWindow } from './testing/sharedStorage';
import { fakeWindows } from './testing/fakeWindows';
import { statusBarTexts, statusChips, toolbarSubtitle } from './toolbar';

const LABEL = 'container-browser';
const PERFORM = 'file:PERFORM1.X01-34816-0';
const NOTES = 'file:NOTES.TXT-2048-0';

let disposers: (() => void)[] = [];
afterEach(() => {
  for (const dispose of disposers) dispose();
  disposers = [];
});

interface DetachedOptions extends Partial<DetachedDeps> {
  readonly side: StorageWindow;
}

function detachedWindow({ side, ...deps }: DetachedOptions) {
  let clock = Date.UTC(2026, 4, 17, 12, 0, 0, 0);
  const engine = (deps.engine ?? fakeEngine()) as FakeEngine;
  const downloads: [string, string][] = [];
  const browser = createDetachedBrowser({
    engine,
    storage: side.storage,
    notifications: side.notifications,
    platformLanguage: 'en-GB',
    platform: browserPlatform({ pickFolder: () => Promise.reject(new Error('no')), download: (name, content) => void downloads.push([name, String(content)]) }),
    windows: { closeOwnWindow: async () => undefined },
    closePage: () => undefined,
    now: () => new Date((clock += 1000)),
    ...deps,
  });
  disposers.push(() => browser.dispose());
  return { browser, engine, downloads, state: () => browser.getSnapshot(), view: () => viewOf(browser.getSnapshot()) };
}

/** What the window draws from its state: the visible rows, the shown node's details and the disk summary. */
function viewOf(state: DetachedState) {
  const { loaded } = state;
  const selectedId = shownSelectedId(state);
  return {
    rows: loaded?.tableRows(state.categoryFilter, [...state.expandedIds]) ?? [],
    details: loaded && selectedId !== undefined ? loaded.nodeDetails(selectedId) : null,
    diskSummary: state.facts?.diskSummary,
  };
}

/**
 * The main window and the detached one it opened, on one shared storage, with the host's windows between
 * them. The main window draws its frames at once, so each change is published as it is made.
 */
async function twoWindows(deps: Partial<DetachedDeps> = {}) {
  const shared = sharedStorage();
  const windows = fakeWindows();
  const main = workflowHarness({ ...shared.window(), windows, afterFrame: (step) => step() });
  disposers.push(() => main.dispose());
  await main.workflow.openDetachedBrowser();
  await delivered();
  const detached = detachedWindow({ side: shared.window(), windows: windows.shellOf(LABEL), ...deps });
  return { shared, windows, main, detached };
}

const rowIds = (browser: DetachedBrowser) => viewOf(browser.getSnapshot()).rows.map((row) => row.id);

describe('the detached window at start', () => {
  it('shows the defaults when nothing was published', () => {
    const { view, state } = detachedWindow({ side: sharedStorage().window() });
    const { snapshot } = state();
    expect(toolbarSubtitle(snapshot)).toBe('No source loaded');
    expect(statusChips(view().diskSummary)).toEqual([
      { label: 'Containers 0', active: false },
      { label: 'Sequences 0', active: false },
      { label: 'SysEx 0', active: false },
      { label: 'MIDI pending', active: false },
    ]);
    expect(view().rows).toEqual([]);
    expect(view().details).toBeNull();
    expect(statusBarTexts(snapshot)).toEqual(['Read-only source', 'Package: not created', 'Updated: local']);
  });

  it.each([
    ['the stored language', { [LANGUAGE_STORAGE_KEY]: 'ru' }, 'en-US', 'ru'],
    ['the platform language', {}, 'ru-RU', 'ru'],
    ['English otherwise', { [LANGUAGE_STORAGE_KEY]: 'de' }, 'fr-FR', 'en'],
  ])('takes %s for the defaults', (_case, stored, platformLanguage, language) => {
    const { state } = detachedWindow({ side: sharedStorage(stored).window(), platformLanguage });
    expect(state().snapshot.language).toBe(language);
  });

  it('shows the defaults for unparsable text', () => {
    const { state } = detachedWindow({ side: sharedStorage({ [SNAPSHOT_STORAGE_KEY]: '{"files": [' }).window() });
    expect(state().snapshot).toMatchObject({ source: null, files: [], savedAt: '' });
  });

  it('takes the published selection and expanded nodes as its own', async () => {
    const { shared, main } = await twoWindows();
    main.workflow.loadMock();
    main.workflow.toggleExpanded(NOTES);
    const { state, view } = detachedWindow({ side: shared.window() });
    expect(shownSelectedId(state())).toBe(PERFORM);
    expect([...state().expandedIds]).toEqual([NOTES]);
    expect(view().details?.title).toBe(PERFORM);
    expect(toolbarSubtitle(state().snapshot)).toBe('Mock SY disk folder / 2 files');
  });
});

describe('following the main window', () => {
  it('replaces its tree at once with a new source, keeping its category', async () => {
    const { main, detached } = await twoWindows();
    detached.browser.setCategory('midi');
    main.workflow.loadMock();
    await delivered();
    expect(rowIds(detached.browser)).toEqual([PERFORM, NOTES]);
    expect(detached.state().categoryFilter).toBe('midi');
  });

  it('follows the main window’s selection until the user selects here', async () => {
    const { main, detached } = await twoWindows();
    main.workflow.loadMock();
    await delivered();
    expect(shownSelectedId(detached.state())).toBe(PERFORM);
    main.workflow.select(NOTES);
    await delivered();
    expect(shownSelectedId(detached.state())).toBe(NOTES);

    detached.browser.select(PERFORM);
    main.workflow.select(NOTES + 'x');
    await delivered();
    expect(shownSelectedId(detached.state())).toBe(PERFORM);
    expect(detached.state().snapshot.selectedId).toBe(NOTES + 'x');
  });

  it('keeps its own expanded nodes while it has any, else takes the published ones', async () => {
    const { main, detached } = await twoWindows();
    main.workflow.toggleExpanded('container:a');
    await delivered();
    expect([...detached.state().expandedIds]).toEqual(['container:a']);

    detached.browser.toggleExpanded('container:b');
    main.workflow.toggleExpanded('container:c');
    await delivered();
    expect([...detached.state().expandedIds]).toEqual(['container:a', 'container:b']);

    detached.browser.toggleExpanded('container:a');
    detached.browser.toggleExpanded('container:b');
    main.workflow.toggleExpanded('container:d');
    await delivered();
    expect([...detached.state().expandedIds]).toEqual(['container:a', 'container:c', 'container:d']);
  });

  it('follows the language and the package', async () => {
    const { main, detached } = await twoWindows();
    main.workflow.loadMock();
    await main.workflow.chooseOutputFolder();
    await main.workflow.runAction('backupDisk');
    main.workflow.setLanguage('ru');
    await delivered();
    expect(detached.state().snapshot.language).toBe('ru');
    expect(statusBarTexts(detached.state().snapshot)).toEqual([
      'Read-only source',
      `Package: ${main.state().currentPackageName}`,
      `Updated: ${NOW.toISOString()}`,
    ]);
  });

  it('ignores notifications for other keys and re-reads on one naming no key', async () => {
    const { shared, main, detached } = await twoWindows();
    main.workflow.loadMock();
    await delivered();
    shared.values.set(SNAPSHOT_STORAGE_KEY, 'not JSON');
    shared.window().storage.setItem(LANGUAGE_STORAGE_KEY, 'ru');
    shared.window().storage.setItem(DOCK_EVENT_STORAGE_KEY, '2026-05-17T12:00:00.000Z');
    await delivered();
    expect(detached.state().snapshot.files).toHaveLength(2);

    shared.clear();
    await delivered();
    expect(detached.state().snapshot).toMatchObject({ source: null, files: [] });
    expect(rowIds(detached.browser)).toEqual([]);
  });

  it('shows the defaults when another writer leaves unparsable text', async () => {
    const { shared, main, detached } = await twoWindows();
    main.workflow.loadMock();
    await delivered();
    shared.window().storage.setItem(SNAPSHOT_STORAGE_KEY, '{"source": {"label": "X", "kind"');
    await delivered();
    expect(toolbarSubtitle(detached.state().snapshot)).toBe('No source loaded');
    expect(rowIds(detached.browser)).toEqual([]);
  });

  it('keeps its copy when the main window cannot write a new snapshot', async () => {
    const { shared, main, detached } = await twoWindows();
    main.workflow.loadMock();
    await delivered();
    shared.setFull(true);
    main.workflow.select(NOTES);
    await delivered();
    expect(detached.state().snapshot.selectedId).toBe(PERFORM);
  });

  it('builds the tree once per set of files and lets the old one go', async () => {
    const { main, detached } = await twoWindows();
    const built = vi.spyOn(detached.engine, 'loadSource');
    main.workflow.loadMock();
    await delivered();
    main.workflow.select(NOTES);
    main.workflow.toggleExpanded(PERFORM);
    await delivered();
    expect(built).toHaveBeenCalledTimes(1);
    await main.workflow.loadFolder([pickedFile('DISK/A.T01', 'AAA')]);
    await delivered();
    expect(built).toHaveBeenCalledTimes(2);
    expect(detached.engine.disposedResults).toBe(1);
    expect(rowIds(detached.browser)).toEqual(['file:A.T01-3-0']);
  });

  it('leaves the browser empty when the engine cannot read the published files', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const engine: Engine = {
      ...fakeEngine(),
      loadSource: () => {
        throw new Error('records do not read');
      },
    };
    const { main, detached } = await twoWindows({ engine });
    main.workflow.loadMock();
    await delivered();
    expect(detached.view().rows).toEqual([]);
    expect(toolbarSubtitle(detached.state().snapshot)).toBe('Mock SY disk folder / 2 files');
    warn.mockRestore();
  });
});

describe('Save Report', () => {
  const files = [scannedFile('DISK/A.T01', 8, 'all-data')];
  const source = { kind: 'folder', label: 'DISK', fileCount: 1, note: 'folder' } as const;
  const published = () => sharedStorage({ [SNAPSHOT_STORAGE_KEY]: JSON.stringify({ source, files, currentPackageName: 'PKG' }) });

  function recordingEngine() {
    const engine = fakeEngine();
    const records: ReportRecord[] = [];
    const reportText = engine.reportText;
    engine.reportText = (record) => (records.push(record), reportText(record));
    return { engine, records };
  }

  it('saves the plain report through the host’s save dialog', async () => {
    const host = fakeHost();
    const { engine, records } = recordingEngine();
    const { browser } = detachedWindow({ side: published().window(), engine, platform: hostPlatform(host.invoke) });
    await browser.saveReport();
    expect(host.calls[0]).toEqual(['choose_save_file', { title: 'Save Vexmoor report', defaultName: 'disk_report.txt' }]);
    expect([...host.written.keys()]).toEqual(['C:/saved/disk_report.txt']);
    expect(records).toEqual([{ app: 'Vexmoor', generatedAt: '2026-05-17T12:00:01.000Z', source, files, warnings: [] }]);
  });

  it('offers the report as a download without the host', async () => {
    const { engine, records } = recordingEngine();
    const { browser, downloads } = detachedWindow({ side: published().window(), engine });
    await browser.saveReport();
    expect(downloads.map(([name]) => name)).toEqual(['disk_report.txt']);
    expect(records[0]?.backup).toBeUndefined();
  });

  it.each([
    ['the dialog fails', { choose_save_file: () => Promise.reject(new Error('dialog failed')) }],
    ['the write fails', { write_text_file: () => Promise.reject(new Error('disk full')) }],
    ['the user cancels', { choose_save_file: () => null }],
  ])('stays silent when %s', async (_case, handlers) => {
    const host = fakeHost(handlers);
    const { browser } = detachedWindow({ side: published().window(), platform: hostPlatform(host.invoke) });
    await expect(browser.saveReport()).resolves.toBeUndefined();
  });
});

describe('Dock Back', () => {
  it('docks the main window and closes this one', async () => {
    const { main, windows, detached } = await twoWindows();
    main.workflow.setPage('log');
    await main.workflow.openDetachedBrowser();
    await delivered();
    expect(main.state().browserDetached).toBe(true);

    await detached.browser.dockBack();
    expect(windows.open.has(LABEL)).toBe(false);
    await delivered();
    expect(main.state()).toMatchObject({ browserDetached: false, page: 'data' });
  });

  it('is heard again at every later Dock Back', async () => {
    const { main, detached } = await twoWindows();
    await detached.browser.dockBack();
    await delivered();
    main.workflow.setPage('log');
    await detached.browser.dockBack();
    await delivered();
    expect(main.state().page).toBe('data');
  });

  it('closes the page by the browser’s own means when the shell cannot', async () => {
    const closePage = vi.fn();
    const { windows, detached } = await twoWindows({ closePage });
    windows.failures.closeOwn = 'not allowed';
    await detached.browser.dockBack();
    expect(closePage).toHaveBeenCalledOnce();
  });
});
