// The front panel itself: overlays at their stage places, scaling, the start-up display, and every page
// on the mock disk and on a disk folder; screenshots of every page at 100% and FIT are kept in
// test-artifacts/panel for a person to look at (not committed).
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, openSession, readyPanel, type Session } from './browser';
import { makeDisk } from './fixtureDisk';
import * as ui from './selectors';

const ARTIFACTS = resolve(fileURLToPath(new URL('.', import.meta.url)), '../test-artifacts/panel');
const PAGES: ui.ModePage[] = ['rescue', 'data', 'test', 'log', 'info'];

interface Place {
  readonly left?: number;
  readonly top?: number;
  readonly width?: number;
  readonly height?: number;
}

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-panel-'));
  disk = makeDisk(scratch);
  mkdirSync(ARTIFACTS, { recursive: true });
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

/** The panel at a stored scale in a window of the given size, the start-up display run out. */
async function panelAt(scale: string, width: number, height: number): Promise<Page> {
  session = await openPanel(inject('pageUrl'));
  const { page } = session;
  await page.setViewportSize({ width, height });
  await page.getByRole('combobox', { name: /scale/i }).selectOption(scale);
  return page;
}

/** An element's box in stage pixels, from the stage's top-left corner. */
async function stageBox(page: Page, selector: string): Promise<Required<Place>> {
  return page.evaluate((wanted) => {
    const stage = document.querySelector('.instrument-shell')!.getBoundingClientRect();
    const box = document.querySelector(wanted)!.getBoundingClientRect();
    return { left: box.left - stage.left, top: box.top - stage.top, width: box.width, height: box.height };
  }, selector);
}

async function expectPlace(page: Page, selector: string, place: Place): Promise<void> {
  const box = await stageBox(page, selector);
  for (const [key, value] of Object.entries(place) as [keyof Place, number][]) {
    expect(Math.abs(box[key] - value), `${selector} ${key} is ${box[key]}, not ${value}`).toBeLessThanOrEqual(1);
  }
}

async function loadMock(page: Page): Promise<void> {
  await ui.modeButton(page, 'test').click();
  await ui.mockDiskButton(page).click();
}

describe('the stage', () => {
  it('puts every overlay and panel at its stage place at 100%', async () => {
    const page = await panelAt('1', 1664, 964);
    await loadMock(page);
    await expectPlace(page, '.lcd-live', { left: 600, top: 88, width: 322, height: 114 });
    await expectPlace(page, '.mode-strip', { left: 602, top: 223, width: 388, height: 30 });
    await expectPlace(page, '.utility-live', { left: 1390, top: 82, width: 150 });
    await expectPlace(page, '.status-leds', { left: 1295, top: 89, width: 10 });
    await expectPlace(page, '.source-overlay', { left: 56, top: 386, width: 282 });
    await expectPlace(page, '.export-overlay', { left: 1227, top: 296, width: 322 });
    await expectPlace(page, '.page-bay', { left: 388, top: 304, width: 820, height: 540 });
    expect((await stageBox(page, '.export-overlay')).height).toBeGreaterThanOrEqual(432);
    const leds = await page.$$eval('.status-led', (all) => all.map((led) => led.getBoundingClientRect()));
    expect(leds.map((led) => Math.round(led.top - leds[0]!.top))).toEqual([0, 22, 44, 66, 88]);
    expect(leds.every((led) => led.width === 8 && led.height === 8)).toBe(true);

    // The skin's LOG and SELECTION INFO frames are filled under every page that leaves them free.
    const frames = async () => {
      await expectPlace(page, '.log-strip', { left: 388, top: 734, width: 570, height: 106 });
      await expectPlace(page, '.selection-panel', { left: 978, top: 728, width: 590, height: 106 });
    };
    await ui.modeButton(page, 'rescue').click();
    await expectPlace(page, '.detected-panel', { left: 388, top: 304, width: 820, height: 420 });
    await frames();
    await ui.modeButton(page, 'data').click();
    await expectPlace(page, '.browser-panel', { left: 388, top: 304, width: 820, height: 390 });
    await frames();
    await ui.modeButton(page, 'test').click();
    await expectPlace(page, '.test-tools', { left: 388, top: 304, width: 400, height: 390 });
    await expectPlace(page, '.diagnostics', { left: 813, top: 304, width: 395, height: 390 });
    await frames();
    await ui.modeButton(page, 'log').click();
    await expectPlace(page, '.log-panel', { left: 388, top: 304, width: 820, height: 540 });
    expect(session!.pageErrors).toEqual([]);
  });

  it('scales the whole stage to fit the window and lets the viewport scroll at 150%', async () => {
    const page = await panelAt('fit', 1312, 766);
    // The page sees a new window size on its next resize event, which may come after the call returns.
    const stageBox = async () => {
      const stage = await ui.panel(page).boundingBox();
      return [stage!.x, stage!.y, stage!.width, stage!.height].map(Math.round);
    };
    await expect.poll(stageBox).toEqual([32, 32, 1248, 702]);
    await page.getByRole('combobox', { name: /scale/i }).selectOption('1.5');
    await expect
      .poll(() => page.$eval('.stage-viewport', (viewport) => [viewport.scrollWidth, viewport.scrollHeight]))
      .toEqual([2464, 1414]);
    expect(await page.evaluate(() => localStorage.getItem('vexmoor.uiScale'))).toBe('1.5');
  });
});

describe('reduced motion', () => {
  it('stops the LCD, LED and scrolling-text animations when the platform asks', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await loadMock(page);
    await ui.modeButton(page, 'info').click();
    const running = () =>
      page.$$eval('.lcd-cursor, .status-led.green, .terms-scroll', (all) => all.map((element) => getComputedStyle(element).animationName));
    expect((await running()).every((name) => name !== 'none')).toBe(true);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    expect(await running()).toEqual(['none', 'none', 'none', 'none']);
  });
});

// The start-up frames run from the panel's first frame, which comes before the engine has loaded: the
// page's clock stands still from the start, so the first frame is still on when the engine is there.
const stillClock = async (context: BrowserContext) => context.clock.pauseAt(Date.now() + 1000);

describe('the start-up display', () => {
  it('runs the boot frames, the welcome text and the ready chime into the normal lines', async () => {
    session = await openSession(inject('pageUrl'), { controlClock: true, beforeLoad: stillClock });
    const { page } = session;
    await page.locator('[aria-label="Vexmoor instrument panel"][data-engine="ready"]').waitFor();
    expect([await ui.lcdMessage(page).textContent(), await ui.lcdStatsLeft(page).textContent()]).toEqual([
      'INSERT DISK / SELECT IMAGE',
      'POWER ON',
    ]);
    await page.clock.fastForward(3000);
    expect(await ui.lcdTitle(page).textContent()).toBe('YAMAHA SY-SERIES');
    await page.clock.fastForward(7000);
    expect(await page.getByTestId('lcd-welcome').textContent()).toBe('Welcome!');
    const chime = page.waitForRequest(/\/audio\/startup-ready\.wav$/);
    await readyPanel(page);
    await chime;
    expect([await ui.lcdTitle(page).textContent(), await ui.lcdStatsRight(page).textContent()]).toEqual(['VEXMOOR', '0 FILES']);
  });
});

describe('the start before the engine', () => {
  it('draws the panel with its controls waiting while the engine module is held back, then loads a folder', async () => {
    let release: () => void = () => undefined;
    const held = new Promise<void>((done) => (release = done));
    session = await openSession(inject('pageUrl'), {
      controlClock: true,
      beforeLoad: async (context) => {
        await stillClock(context);
        await context.route(/\/engine\/vexmoor-engine\.wasm$/, async (route) => {
          await held;
          await route.continue();
        });
      },
    });
    const { page } = session;
    await ui.panel(page).waitFor();
    await page.waitForFunction(() => document.querySelector<HTMLImageElement>('img.skin')?.complete);
    expect(await ui.panel(page).getAttribute('data-engine')).toBe('loading');
    expect([await ui.lcdMessage(page).textContent(), await ui.lcdStatsLeft(page).textContent()]).toEqual(['ENGINE LOADING...', 'POWER ON']);
    expect(await ui.sourceControls(page).getByRole('button').evaluateAll((buttons) => buttons.map((button) => (button as HTMLButtonElement).disabled))).toEqual([true, true, true]);
    await page.screenshot({ path: join(ARTIFACTS, 'engine-loading-en.png') });
    await ui.languageButton(page, 'ru').click();
    expect(await ui.lcdMessage(page).textContent()).toBe('ЗАГРУЗКА ДВИЖКА...');
    await page.screenshot({ path: join(ARTIFACTS, 'engine-loading-ru.png') });
    await ui.languageButton(page, 'en').click();

    release();
    await readyPanel(page);
    await page.clock.resume();
    await ui.folderInput(page).setInputFiles(disk);
    await expect.poll(() => ui.lcdStatsRight(page).textContent()).toMatch(/^[1-9]\d* FILES$/);
  });
});

describe('the pages', () => {
  it('list every category at zero, with the chip row, before a source loads', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.modeButton(page, 'data').click();
    expect(await ui.categoryButtons(page).allTextContents()).toEqual(ui.NO_SOURCE_CATEGORIES);
    expect(await page.locator('.browser-panel .chip-row .status-chip').allTextContents()).toEqual(
      ui.NO_SOURCE_CATEGORIES.slice(0, 5).map((item) => item.replace(/(\D)(\d)/, '$1 $2')),
    );
    expect(await ui.resultRows(page).count()).toBe(0);
  });

  it('show the mock disk: counters, tree, selection, diagnostics, log and info', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await loadMock(page);
    await ui.modeButton(page, 'rescue').click();
    expect(await page.locator('.counter').allTextContents()).toEqual(['Files7', 'MIDI1', 'SEQ3', 'SysEx3', 'T011', 'RAW4']);
    expect(await ui.progressMeter(page).getAttribute('aria-label')).toBe('Progress 0 of 48');

    await ui.modeButton(page, 'data').click();
    const container = ui.resultRows(page).filter({ hasText: 'DEMO_ALL.T01' });
    await container.click();
    expect(await container.getAttribute('aria-expanded')).toBe('true');
    await page.locator('.browser-row.folder').first().click();
    await page.locator('.browser-row.level-2').first().click();
    const selection = (await page.locator('.selection-panel').textContent()) ?? '';
    expect(selection).toMatch(/ITEM.*PARENT/s);
    expect((await page.getByTestId('hex-box').textContent())?.length).toBeGreaterThan(0);
    await page.locator('.browser-sidebar [data-category]').last().click();
    await page.locator('.browser-sidebar [data-category="all"]').click();
    expect(await ui.resultRows(page).count()).toBeGreaterThan(7);

    await ui.modeButton(page, 'test').click();
    expect(await page.locator('.diagnostics').textContent()).toMatch(/Kxx files found/);
    await ui.modeButton(page, 'log').click();
    expect(await ui.logView(page).textContent()).toMatch(/Source selected: mock disk MOCK_DISK/);
    await ui.modeButton(page, 'info').click();
    expect(await page.locator('.developer-card').textContent()).toMatch(/1\.0\.0/);
    expect(session.pageErrors).toEqual([]);
  });

  it('show the hex of the container a node belongs to', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.folderInput(page).setInputFiles(disk);
    await ui.modeButton(page, 'data').click();
    const container = ui.resultRows(page).filter({ hasText: 'C.T01' });
    await container.click();
    const containerHex = await page.getByTestId('hex-box').textContent();
    await page.locator('.browser-row.folder').first().click();
    await page.locator('.browser-row.level-2').first().click();
    expect(await page.locator('.selection-panel').textContent()).toMatch(/PARENT\s*MYDISK\/SONGS\/C\.T01|PARENTSONGS\/C\.T01/);
    expect(await page.getByTestId('hex-box').textContent()).toBe(containerHex);
  });

  for (const [label, scale, width, height] of [['100', '1', 1664, 964], ['fit', 'fit', 1312, 766]] as const) {
    it(`are drawn for a person to look at, at ${label === '100' ? '100%' : 'FIT'}`, async () => {
      const page = await panelAt(scale, width, height);
      await ui.folderInput(page).setInputFiles(disk);
      await ui.modeButton(page, 'data').click();
      await ui.resultRows(page).filter({ hasText: 'ALLDATA.T01' }).click();
      await page.locator('.browser-row.folder').first().click();
      for (const which of PAGES) {
        await ui.modeButton(page, which).click();
        await page.mouse.move(0, 0);
        await page.screenshot({ path: join(ARTIFACTS, `${label}-${which}.png`) });
      }
      expect(session!.pageErrors).toEqual([]);
    });
  }
});
