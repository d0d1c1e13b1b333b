import { afterEach, describe, expect, it } from 'vitest';
import { memoryStorage, NOW, workflowHarness } from '../testing/workflowHarness';
import { DOCK_EVENT_STORAGE_KEY, SNAPSHOT_STORAGE_KEY } from './snapshot';
import { delivered, sharedStorage } from './testing/sharedStorage';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

const LABEL = 'container-browser';
const published = (values: Map<string, string>) => JSON.parse(values.get(SNAPSHOT_STORAGE_KEY) ?? 'null') as Record<string, unknown>;

describe('publishing the snapshot', () => {
  it('publishes once at start', () => {
    const storage = memoryStorage();
    harness = workflowHarness({ storage });
    expect(published(storage.values)).toEqual({
      source: null,
      files: [],
      selectedId: null,
      expandedIds: [],
      language: 'en',
      currentPackageName: null,
      currentPackagePath: null,
      savedAt: NOW.toISOString(),
    });
  });

  function countedHarness() {
    const writes: string[] = [];
    const storage = memoryStorage();
    harness = workflowHarness({
      storage: { getItem: storage.getItem, setItem: (key, value) => void (writes.push(key), storage.setItem(key, value)) },
    });
    return { storage, snapshotWrites: () => writes.filter((key) => key === SNAPSHOT_STORAGE_KEY).length };
  }

  it('writes nothing after start while no detached window is open', () => {
    const { snapshotWrites } = countedHarness();
    harness.workflow.loadMock();
    harness.workflow.select('file:NOTES.TXT-2048-0');
    harness.workflow.toggleExpanded('container:a');
    harness.frames.draw();
    expect(harness.frames.pending()).toBe(0);
    expect(snapshotWrites()).toBe(1);
  });

  it('publishes the latest of the fields it carries once per frame while the window is open, and no other change', async () => {
    const { storage, snapshotWrites } = countedHarness();
    await harness.workflow.openDetachedBrowser();
    await delivered();
    harness.frames.draw();
    const opened = snapshotWrites();
    harness.workflow.setPage('data');
    harness.workflow.setCategory('midi');
    harness.workflow.setRecursiveScan(false);
    expect(harness.frames.pending()).toBe(0);

    harness.workflow.loadMock();
    harness.workflow.select('file:NOTES.TXT-2048-0');
    harness.workflow.toggleExpanded('container:a');
    harness.workflow.setLanguage('ru');
    expect(snapshotWrites()).toBe(opened);
    harness.frames.draw();
    expect(snapshotWrites()).toBe(opened + 1);
    expect(published(storage.values)).toMatchObject({
      source: { kind: 'mock' },
      selectedId: 'file:NOTES.TXT-2048-0',
      expandedIds: ['container:a'],
      language: 'ru',
    });
    expect((published(storage.values).files as unknown[]).length).toBe(2);
  });

  it('sends a change made while the window was being opened once it is open', async () => {
    const { storage } = countedHarness();
    const opening = harness.workflow.openDetachedBrowser();
    harness.workflow.loadMock();
    await opening;
    expect(published(storage.values)).toMatchObject({ source: null });
    await delivered();
    harness.frames.draw();
    expect(published(storage.values)).toMatchObject({ source: { kind: 'mock' } });
  });

  it('stops publishing once docked, dropping a write that waited for its frame', async () => {
    const { storage, snapshotWrites } = countedHarness();
    await harness.workflow.openDetachedBrowser();
    await delivered();
    harness.frames.draw();
    harness.workflow.loadMock();
    await harness.workflow.dockBrowser();
    harness.workflow.select('file:NOTES.TXT-2048-0');
    const docked = snapshotWrites();
    harness.frames.draw();
    expect(snapshotWrites()).toBe(docked);
    expect(published(storage.values)).toMatchObject({ source: null });
  });

  it('goes on working when the snapshot does not fit in the storage', () => {
    const storage = memoryStorage();
    harness = workflowHarness({
      storage: {
        getItem: storage.getItem,
        setItem: (key, value) => {
          if (key === SNAPSHOT_STORAGE_KEY) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          storage.setItem(key, value);
        },
      },
    });
    harness.workflow.loadMock();
    harness.workflow.select('file:NOTES.TXT-2048-0');
    expect(harness.state().selectedId).toBe('file:NOTES.TXT-2048-0');
  });
});

describe('DETACH and FOCUS BROWSER', () => {
  it('creates the window once, then shows and focuses it', async () => {
    harness = workflowHarness();
    await harness.workflow.openDetachedBrowser();
    expect(harness.state().browserDetached).toBe(false);
    await delivered();
    expect(harness.state().browserDetached).toBe(true);
    expect(harness.windows.created).toEqual([
      {
        label: LABEL,
        url: 'index.html?browser=detached',
        title: 'Vexmoor — Container Browser',
        width: 1350,
        height: 860,
        minWidth: 900,
        minHeight: 600,
        resizable: true,
        maximizable: true,
      },
    ]);

    await harness.workflow.openDetachedBrowser();
    expect(harness.windows.created).toHaveLength(1);
    expect(harness.windows.open.get(LABEL)).toMatchObject({ shown: 1, focused: 1 });
    expect(harness.state().browserDetached).toBe(true);
  });

  it('makes one window when pressed twice before the shell answers', async () => {
    harness = workflowHarness();
    await Promise.all([harness.workflow.openDetachedBrowser(), harness.workflow.openDetachedBrowser()]);
    await delivered();
    expect(harness.windows.created).toHaveLength(1);
    expect(harness.log().filter((line) => line.startsWith('Detached'))).toEqual([]);
  });

  it('publishes the snapshot before it opens the window', async () => {
    const storage = memoryStorage();
    harness = workflowHarness({ storage });
    storage.values.delete(SNAPSHOT_STORAGE_KEY);
    await harness.workflow.openDetachedBrowser();
    expect(published(storage.values)).toMatchObject({ source: null, savedAt: NOW.toISOString() });
  });

  it('is cleared, on the same page, when the user closes the window', async () => {
    harness = workflowHarness();
    harness.workflow.setPage('log');
    await harness.workflow.openDetachedBrowser();
    await delivered();
    harness.windows.closeByUser(LABEL);
    expect(harness.state()).toMatchObject({ browserDetached: false, page: 'log' });
  });

  it('logs the error the shell reports for the new window', async () => {
    harness = workflowHarness();
    await harness.workflow.openDetachedBrowser();
    harness.windows.fail(LABEL, 'webview could not start');
    await delivered();
    expect(harness.state().browserDetached).toBe(false);
    expect(harness.log().at(-1)).toBe('Detached browser window failed: webview could not start');
  });

  it.each([
    ['find', 'window list refused'],
    ['create', 'a window with label container-browser already exists'],
  ] as const)('logs a failure to %s the window and stays docked', async (step, message) => {
    harness = workflowHarness();
    harness.windows.failures[step] = message;
    await harness.workflow.openDetachedBrowser();
    await delivered();
    expect(harness.state().browserDetached).toBe(false);
    expect(harness.log().at(-1)).toBe(`Detached browser window failed: ${message}`);
  });
});

describe('DOCK and dock events', () => {
  it('docks from the main window: DATA page, dock event, the window closed', async () => {
    const storage = memoryStorage();
    harness = workflowHarness({ storage });
    await harness.workflow.openDetachedBrowser();
    await delivered();
    await harness.workflow.dockBrowser();
    expect(harness.state()).toMatchObject({ browserDetached: false, page: 'data' });
    expect(storage.values.get(DOCK_EVENT_STORAGE_KEY)).toBe(NOW.toISOString());
    expect(harness.windows.open.has(LABEL)).toBe(false);
  });

  it('docks even when the window will not close', async () => {
    harness = workflowHarness();
    await harness.workflow.openDetachedBrowser();
    await delivered();
    harness.windows.failures.close = 'refused';
    await harness.workflow.dockBrowser();
    expect(harness.state()).toMatchObject({ browserDetached: false, page: 'data' });
    expect(harness.log().filter((line) => line.startsWith('Detached'))).toEqual([]);
  });

  it('hears the dock event of the other window and ignores other keys', async () => {
    const shared = sharedStorage();
    const main = shared.window();
    const other = shared.window();
    harness = workflowHarness(main);
    await harness.workflow.openDetachedBrowser();
    await delivered();

    other.storage.setItem('vexmoor.language', 'ru');
    shared.clear();
    await delivered();
    expect(harness.state()).toMatchObject({ browserDetached: true, page: 'rescue' });

    other.storage.setItem(DOCK_EVENT_STORAGE_KEY, '2026-05-17T12:05:00.000Z');
    await delivered();
    expect(harness.state()).toMatchObject({ browserDetached: false, page: 'data' });
  });

  it('stops hearing dock events once disposed', async () => {
    const shared = sharedStorage();
    const other = shared.window();
    harness = workflowHarness(shared.window());
    harness.workflow.dispose();
    other.storage.setItem(DOCK_EVENT_STORAGE_KEY, '2026-05-17T12:05:00.000Z');
    await delivered();
    expect(harness.state().page).toBe('rescue');
  });
});
