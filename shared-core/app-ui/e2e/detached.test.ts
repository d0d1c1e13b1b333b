// The detached container browser in a plain browser: the main page and the page DETACH opens, two pages
// of one profile that hear each other's storage writes. A screenshot of the detached page with a loaded
// source is kept in test-artifacts/detached for a person to look at (not committed).
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import * as ui from './selectors';

const ARTIFACTS = resolve(fileURLToPath(new URL('.', import.meta.url)), '../test-artifacts/detached');
const SNAPSHOT_KEY = 'vexmoor.containerBrowserSnapshot';

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-detached-'));
  disk = makeDisk(scratch);
  mkdirSync(ARTIFACTS, { recursive: true });
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

/** The main page on its DATA page, with the detached page DETACH opened beside it. */
async function mainAndDetached(): Promise<{ main: Page; detached: Page }> {
  session = await openPanel(inject('pageUrl'));
  const main = session.page;
  await ui.modeButton(main, 'data').click();
  const [detached] = await Promise.all([main.waitForEvent('popup'), ui.browserHeaderAction(main, 'DETACH').click()]);
  await ui.detachedToolbar(detached).waitFor();
  return { main, detached };
}

const loadDisk = (main: Page) => ui.folderInput(main).setInputFiles(disk);
/** A load reads every file first: longer than a poll's default second on a busy machine. */
const LOADED = { timeout: 20_000 };
const diskShown = (detached: Page) => expect.poll(() => subtitle(detached), LOADED).toBe(`MYDISK / ${DISK_FILES.length} files`);
const subtitle = (page: Page) => ui.detachedSubtitle(page).textContent();
const chips = (page: Page) =>
  ui.detachedChips(page).evaluateAll((all) => all.map((chip) => [chip.textContent, chip.classList.contains('active')]));
const selectedIds = (page: Page) =>
  ui.resultRows(page).evaluateAll((rows) =>
    rows.filter((row) => row.getAttribute('aria-selected') === 'true').map((row) => row.getAttribute('data-node-id')),
  );
const published = (main: Page, field: string) =>
  main.evaluate(([key, name]) => String(JSON.parse(localStorage.getItem(key!) ?? '{}')[name!]), [SNAPSHOT_KEY, field]);
/** Waits until the detached page shows the snapshot the main page wrote last: its status bar names the time. */
async function drawnLatest(main: Page, detached: Page): Promise<void> {
  const savedAt = await published(main, 'savedAt');
  await expect.poll(() => ui.detachedStatusBar(detached).textContent()).toContain(`UPDATED: ${savedAt.toUpperCase()}`);
}
const rowNamed = (page: Page, name: string) => ui.resultRows(page).filter({ has: page.getByText(name, { exact: true }) });

describe('the detached page', () => {
  it('opens at the detached address and shows the defaults before a source', async () => {
    const { detached } = await mainAndDetached();
    expect(new URL(detached.url()).search).toBe('?browser=detached');
    expect(await subtitle(detached)).toBe('No source loaded');
    expect(await chips(detached)).toEqual([
      ['Containers 0', false],
      ['Sequences 0', false],
      ['SysEx 0', false],
      ['MIDI pending', false],
    ]);
    expect(await ui.resultRows(detached).count()).toBe(0);
    expect(await ui.categoryButtons(detached).allTextContents()).toEqual(ui.NO_SOURCE_CATEGORIES);
    expect(await detached.getByTestId('file-browser').textContent()).toContain('No items in this category.');
    expect(await ui.detachedStatusBar(detached).textContent()).toContain('PACKAGE: NOT CREATED');
  });

  it('follows the main page’s source and language, and keeps a selection of its own', async () => {
    const { main, detached } = await mainAndDetached();
    await loadDisk(main);
    await diskShown(detached);
    expect(await ui.resultRows(detached).allTextContents()).toEqual(await ui.resultRows(main).allTextContents());
    // The chip counts what the main page's T01 counter counts.
    await ui.modeButton(main, 'rescue').click();
    const t01 = (await main.locator('.counter').filter({ hasText: /^T01/ }).textContent())?.replace('T01', '');
    await ui.modeButton(main, 'data').click();
    expect((await chips(detached))[0]).toEqual([`Containers ${t01}`, true]);
    expect(await selectedIds(detached)).toEqual(await selectedIds(main));

    // Until a row is chosen here, the main page's choice is shown.
    await rowNamed(main, 'README.TXT').click();
    await expect.poll(() => published(main, 'selectedId')).toContain('README.TXT');
    await drawnLatest(main, detached);
    expect(await selectedIds(detached)).toEqual(await selectedIds(main));

    // A row chosen here stays chosen; the main page keeps its own, and its later choices do not reach here.
    const mainSelection = await selectedIds(main);
    await rowNamed(detached, 'TUNE.MID').click();
    const ownSelection = await selectedIds(detached);
    expect(ownSelection).toHaveLength(1);
    expect(ownSelection).not.toEqual(mainSelection);
    expect(await ui.selectionPanel(detached).textContent()).toContain('TUNE.MID');
    expect(await selectedIds(main)).toEqual(mainSelection);
    await rowNamed(main, 'DUMP.SYX').click();
    await expect.poll(() => published(main, 'selectedId')).toContain('DUMP.SYX');
    await drawnLatest(main, detached);
    expect(await selectedIds(detached)).toEqual(ownSelection);

    // Russian reaches the selection panel only: toolbar, headings and status bar stay English.
    await ui.languageButton(main, 'ru').click();
    await expect.poll(() => detached.getByRole('region', { name: 'Сведения о выбранном' }).count()).toBe(1);
    expect(await ui.columnHeadings(detached).allTextContents()).toEqual(['Name', 'Kind', 'Offset', 'Size', 'Status', 'Export']);
    expect(await ui.detachedButton(detached, 'Save Report').isEnabled()).toBe(true);
    expect(await detached.getByRole('region', { name: 'File Browser - Disk Contents' }).count()).toBe(1);
    expect(await ui.detachedStatusBar(detached).textContent()).toContain('READ-ONLY SOURCE');

    await detached.mouse.move(0, 0);
    await detached.screenshot({ path: join(ARTIFACTS, 'detached-ru.png') });
    await ui.languageButton(main, 'en').click();
    await expect.poll(() => detached.getByRole('region', { name: 'Selection Info' }).count()).toBe(1);
    await detached.screenshot({ path: join(ARTIFACTS, 'detached-en.png') });

    // At the window's minimum size the toolbar takes a second line; every button stays in the window.
    await detached.setViewportSize({ width: 900, height: 600 });
    const dockBack = await ui.detachedButton(detached, 'Dock Back').boundingBox();
    expect(dockBack!.x + dockBack!.width).toBeLessThanOrEqual(900);
    const table = await detached.getByTestId('file-browser').boundingBox();
    expect(table!.y + table!.height).toBeLessThanOrEqual(600);
    await detached.screenshot({ path: join(ARTIFACTS, 'detached-smallest.png') });
    expect(session!.pageErrors).toEqual([]);
  });

  it('keeps its category when the main page loads another source, and its tree follows at once', async () => {
    const { main, detached } = await mainAndDetached();
    await loadDisk(main);
    await diskShown(detached);
    const category = ui.categoryButton(detached, 'containers');
    await category.click();
    await ui.modeButton(main, 'test').click();
    await ui.mockDiskButton(main).click();
    await expect.poll(() => subtitle(detached), LOADED).toMatch(/^Mock SY disk folder \/ \d+ files$/);
    expect(await category.getAttribute('aria-pressed')).toBe('true');
    const rows = (await ui.resultRows(detached).allTextContents()).join('\n');
    expect(rows).toContain('DEMO_ALL.T01');
    expect(rows).not.toContain('ALLDATA.T01');
  });

  it('shows the defaults when the snapshot key holds text that does not parse', async () => {
    const { main, detached } = await mainAndDetached();
    await loadDisk(main);
    await diskShown(detached);
    await main.evaluate((key) => localStorage.setItem(key, '{"source": {"label": "X"'), SNAPSHOT_KEY);
    await expect.poll(() => subtitle(detached)).toBe('No source loaded');
    expect(await ui.resultRows(detached).count()).toBe(0);
  });

  it('saves the plain disk report as a download', async () => {
    const { main, detached } = await mainAndDetached();
    await loadDisk(main);
    await diskShown(detached);
    const [download] = await Promise.all([detached.waitForEvent('download'), ui.detachedButton(detached, 'Save Report').click()]);
    expect(download.suggestedFilename()).toBe('disk_report.txt');
    const report = readFileSync((await download.path())!, 'utf8');
    expect(report).toContain('MYDISK');
    expect(report).toContain('ALLDATA.T01');
  });

  it('keeps the three writing buttons disabled, each with its reason', async () => {
    const { main, detached } = await mainAndDetached();
    await loadDisk(main);
    await diskShown(detached);
    const reasons = await Promise.all(
      ['Save Package', 'Export SysEx', 'Export MIDI'].map(async (label) => {
        const button = ui.detachedButton(detached, label);
        return [label, await button.isDisabled(), await button.getAttribute('title')];
      }),
    );
    expect(reasons).toEqual([
      ['Save Package', true, 'Use the main hardware window to save a rescue package with original file handles.'],
      ['Export SysEx', true, 'Use the main hardware window for SysEx export from source bytes.'],
      ['Export MIDI', true, 'Use the main hardware window for validated MIDI export.'],
    ]);
  });
});

describe('the main page’s controls', () => {
  it('opens one detached page however often DETACH is pressed, and docks from either side', async () => {
    const { main, detached } = await mainAndDetached();
    const context = session!.context;
    await ui.browserHeaderAction(main, 'FOCUS BROWSER').click();
    expect(context.pages()).toHaveLength(2);
    expect(await ui.browserHeaderAction(main, 'DOCK').isVisible()).toBe(true);

    // Dock Back in the detached page: it closes, and the main page shows DATA with DETACH again.
    await ui.modeButton(main, 'log').click();
    // The page closes itself within the click, so the click's own answer may never come back.
    const closed = detached.waitForEvent('close');
    await ui
      .detachedButton(detached, 'Dock Back')
      .click()
      .catch((error: unknown) => {
        if (!detached.isClosed()) throw error;
      });
    await closed;
    await ui.browserHeaderAction(main, 'DETACH').waitFor();
    expect(await ui.modeButton(main, 'data').getAttribute('aria-pressed')).toBe('true');
    expect(await ui.browserHeaderAction(main, 'DOCK').count()).toBe(0);

    // DOCK in the main page closes the page it opened.
    const [again] = await Promise.all([main.waitForEvent('popup'), ui.browserHeaderAction(main, 'DETACH').click()]);
    await ui.detachedToolbar(again).waitFor();
    await Promise.all([again.waitForEvent('close'), ui.browserHeaderAction(main, 'DOCK').click()]);
    expect(await ui.browserHeaderAction(main, 'DETACH').isVisible()).toBe(true);
    expect(context.pages()).toEqual([main]);
    expect(session!.pageErrors).toEqual([]);
  });
});
