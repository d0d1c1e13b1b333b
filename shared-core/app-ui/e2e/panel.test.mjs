// The front panel in Chromium: overlays at their stage places, the start-up display, every page on
// the mock disk and on a fixture folder, and screenshots of every page at FIT and 100% kept in
// test-artifacts/ for a person to look at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { writeFixtureFolder } from '../../../benchmarks/panel/fixtureFolder.mjs';
import { serveFolder } from '../../../benchmarks/panel/staticServer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import('playwright-core');
const artifacts = path.resolve(here, '../test-artifacts/panel');
const PAGES = ['RESCUE', 'DATA', 'TEST', 'LOG', 'INFO'];

let server;
let browser;
let work;

before(async () => {
  server = await serveFolder(path.resolve(here, '../dist'));
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmoor-panel-e2e-'));
  fs.mkdirSync(artifacts, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

/** A fresh window with its stored scale, its clock under the test's control and the boot display run out. */
async function openPanel({ scale = '1', width = 1664, height = 964, boot = true } = {}) {
  const page = await browser.newPage({ viewport: { width, height } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript((value) => localStorage.setItem('vexmoor.uiScale', value), scale);
  await page.clock.install();
  await page.goto(server.url);
  await page.waitForSelector('.instrument-shell');
  if (boot) await page.clock.fastForward(15000);
  return { page, errors };
}

async function stageBox(page, selector) {
  return page.evaluate((wanted) => {
    const stage = document.querySelector('.instrument-shell').getBoundingClientRect();
    const box = document.querySelector(wanted).getBoundingClientRect();
    return { left: box.left - stage.left, top: box.top - stage.top, width: box.width, height: box.height };
  }, selector);
}

function near(actual, expected, label) {
  for (const [key, value] of Object.entries(expected)) {
    assert.ok(Math.abs(actual[key] - value) <= 1, `${label} ${key}: ${actual[key]} instead of ${value}`);
  }
}

const showPage = (page, name) => page.getByRole('button', { name, exact: true }).click();

async function loadMock(page) {
  await showPage(page, 'TEST');
  await page.getByRole('button', { name: 'Mock Disk' }).click();
}

async function shootPages(page, label) {
  for (const name of PAGES) {
    await showPage(page, name);
    await page.mouse.move(0, 0);
    await page.screenshot({ path: path.join(artifacts, `${label}-${name.toLowerCase()}.png`) });
  }
}

describe('stage', () => {
  test('every overlay sits at its stage place at scale 1', async () => {
    const { page, errors } = await openPanel();
    await loadMock(page);
    const places = [
      ['.lcd-live', { left: 600, top: 88, width: 322, height: 114 }],
      ['.mode-strip', { left: 602, top: 223, width: 388, height: 30 }],
      ['.utility-live', { left: 1390, top: 82, width: 150 }],
      ['.status-leds', { left: 1295, top: 89, width: 10 }],
      ['.source-overlay', { left: 56, top: 386, width: 282 }],
      ['.export-overlay', { left: 1227, top: 296, width: 322 }],
      ['.page-bay', { left: 388, top: 304, width: 820, height: 540 }],
    ];
    for (const [selector, place] of places) near(await stageBox(page, selector), place, selector);
    assert.ok((await stageBox(page, '.export-overlay')).height >= 432);
    const leds = await page.$$eval('.status-led', (all) => all.map((led) => led.getBoundingClientRect()).map((box) => [box.top, box.width, box.height]));
    assert.deepEqual(leds.map(([top]) => Math.round(top - leds[0][0])), [0, 22, 44, 66, 88]);
    assert.ok(leds.every(([, width, height]) => width === 8 && height === 8));

    await showPage(page, 'RESCUE');
    near(await stageBox(page, '.detected-panel'), { left: 388, top: 304, width: 820, height: 420 }, 'Detected Data');
    await showPage(page, 'DATA');
    near(await stageBox(page, '.browser-panel'), { left: 388, top: 304, width: 820, height: 390 }, 'browser panel');
    near(await stageBox(page, '.selection-panel'), { left: 978, top: 728, width: 590, height: 106 }, 'selection panel');
    await showPage(page, 'TEST');
    near(await stageBox(page, '.test-tools'), { left: 388, top: 304, width: 400, height: 390 }, 'Test Tools');
    near(await stageBox(page, '.diagnostics'), { left: 813, top: 304, width: 395, height: 390 }, 'Diagnostics');
    await showPage(page, 'LOG');
    near(await stageBox(page, '.log-panel'), { left: 388, top: 304, width: 820, height: 540 }, 'Log');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('fit scales the whole stage to the window, 1.5 lets the viewport scroll', async () => {
    const { page } = await openPanel({ scale: 'fit', width: 1312, height: 766 });
    const box = await page.locator('.instrument-shell').boundingBox();
    near(box, { x: 32, y: 32, width: 1248, height: 702 }, 'stage at fit');
    await page.getByRole('combobox', { name: 'Scale' }).selectOption('1.5');
    const scroll = await page.$eval('.stage-viewport', (viewport) => [viewport.scrollWidth, viewport.scrollHeight]);
    assert.deepEqual(scroll, [2464, 1414]);
    assert.equal(await page.evaluate(() => localStorage.getItem('vexmoor.uiScale')), '1.5');
    await page.close();
  });
});

describe('start-up display', () => {
  test('runs the boot frames into the welcome text and then the standing status', async () => {
    const { page } = await openPanel({ boot: false });
    const lcd = (part) => page.getByTestId(`lcd-${part}`).textContent();
    assert.equal(await lcd('message'), 'INSERT DISK / SELECT IMAGE');
    assert.equal(await lcd('left'), 'POWER ON');
    await page.clock.fastForward(3000);
    assert.equal(await lcd('title'), 'YAMAHA SY-SERIES');
    await page.clock.fastForward(7000);
    assert.equal(await page.getByTestId('lcd-welcome').textContent(), 'Welcome!');
    const chime = page.waitForRequest(/\/audio\/startup-ready\.wav$/);
    await page.clock.fastForward(5000);
    await chime;
    assert.deepEqual([await lcd('title'), await lcd('message'), await lcd('right')], ['VEXMOOR', 'INSERT DISK / SELECT IMAGE', '0 FILES']);
    await page.close();
  });
});

describe('pages', () => {
  test('the mock disk on every page, with a container expanded and nodes selected', async () => {
    const { page, errors } = await openPanel();
    await loadMock(page);
    await showPage(page, 'RESCUE');
    const counters = await page.$$eval('.counter', (all) => all.map((counter) => counter.textContent));
    assert.deepEqual(counters, ['Files7', 'MIDI1', 'SEQ3', 'SysEx3', 'T011', 'RAW4']);
    assert.equal(await page.getByTestId('progress-count').textContent(), '0/48');

    await showPage(page, 'DATA');
    const container = page.locator('.browser-row', { hasText: 'DEMO_ALL.T01' });
    await container.click();
    assert.equal(await container.getAttribute('aria-expanded'), 'true');
    const folder = page.locator('.browser-row.folder').first();
    await folder.click();
    const child = page.locator('.browser-row.level-2').first();
    await child.click();
    const selection = await page.locator('.selection-panel').textContent();
    assert.match(selection, /ITEM/);
    assert.match(selection, /PARENT/);
    assert.ok((await page.getByTestId('hex-box').textContent()).length > 0);
    await page.locator('.browser-sidebar button', { hasText: 'Unknown' }).click();
    assert.match(await page.locator('.browser-rows').textContent(), /No files in this category\./);

    await showPage(page, 'TEST');
    assert.match(await page.locator('.diagnostics').textContent(), /Kxx files found/);
    await showPage(page, 'LOG');
    assert.match(await page.getByTestId('log').textContent(), /Source selected: mock disk MOCK_DISK/);
    await showPage(page, 'INFO');
    assert.match(await page.locator('.developer-card').textContent(), /1\.0\.0/);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a fixture folder in the browser, and screenshots of every page at 100% and FIT', async () => {
    const folder = writeFixtureFolder(work, 'DISK40', 40);
    // FIT in a window smaller than the stage, so that it really scales.
    for (const [scale, width, height] of [['1', 1664, 964], ['fit', 1312, 766]]) {
      const { page, errors } = await openPanel({ scale, width, height });
      await page.getByTestId('folder-input').setInputFiles(folder);
      await page.waitForFunction(() => /40 FILES/.test(document.querySelector('[data-testid="lcd-right"]')?.textContent ?? ''));
      await showPage(page, 'DATA');
      await page.locator('.browser-row', { hasText: 'ALL01.T01' }).click();
      assert.ok((await page.locator('.browser-row').count()) > 40);
      await shootPages(page, `folder-${scale === '1' ? '100' : 'fit'}`);
      assert.deepEqual(errors, []);
      await page.close();
    }
  });
});
