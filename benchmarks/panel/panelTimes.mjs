// Time until the front panel is drawn, and the redraw of the browser table after an expand, in
// Chromium: a 200-file folder against the mock disk side by side in one run, quoted as ratios.
//   node benchmarks/panel/panelTimes.mjs   (after `make wasm page`; needs Debian's chromium)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { writeFixtureFolder } from './fixtureFolder.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = await import(path.join(root, 'shared-core/app-ui/node_modules/playwright-core/index.mjs'));
const { startServer } = await import(path.join(root, 'shared-core/app-ui/scripts/serve.mjs'));
const RUNS = Number(process.env.PANEL_RUNS ?? 5);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstPaint(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1664, height: 964 } });
  await page.goto(url);
  await page.waitForSelector('.instrument-shell');
  await page.waitForFunction(() => document.querySelector('img.skin')?.complete);
  const drawn = await page.evaluate(() => performance.now());
  await page.close();
  return drawn;
}

/**
 * Expands every collapsed row, one click at a time, timing each from click to the next painted frame. Only
 * the rows in view are drawn: when none of them is collapsed, the list scrolls on by a view's height.
 */
async function expandAll(page) {
  return page.evaluate(async () => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const list = document.querySelector('.browser-rows');
    const times = [];
    for (;;) {
      const row = document.querySelector('.browser-row[aria-expanded="false"]');
      if (!row) {
        if (list.scrollTop + list.clientHeight >= list.scrollHeight - 1) break;
        list.scrollTop += list.clientHeight;
        await frame();
        continue;
      }
      const start = performance.now();
      row.click();
      await frame();
      times.push(performance.now() - start);
    }
    return { times, rows: Number(document.querySelector('[aria-label="Disk contents"]').getAttribute('aria-rowcount')) - 1 };
  });
}

async function loaded(browser, url, load) {
  const page = await browser.newPage({ viewport: { width: 1664, height: 964 } });
  await page.goto(url);
  await page.waitForSelector('.instrument-shell');
  await load(page);
  await page.getByRole('button', { name: 'DATA', exact: true }).click();
  await page.waitForSelector('.browser-row');
  const result = await expandAll(page);
  await page.close();
  return result;
}

const dist = path.join(root, 'shared-core/app-ui/dist');
if (!fs.existsSync(path.join(dist, 'engine/vexmoor-engine.wasm'))) throw new Error('Build the page with the engine first: make wasm page');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmoor-panel-times-'));
const folder = writeFixtureFolder(work, 'DISK200', 200);
const { server, url } = await startServer({ root: dist });
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const paints = [];
  for (let i = 0; i < RUNS; i += 1) paints.push(await firstPaint(browser, url));
  const mock = [];
  const big = [];
  let bigRows = 0;
  for (let i = 0; i < RUNS; i += 1) {
    mock.push(...(await loaded(browser, url, async (page) => {
      await page.getByRole('button', { name: 'TEST', exact: true }).click();
      await page.getByRole('button', { name: 'Mock Disk' }).click();
    })).times);
    const run = await loaded(browser, url, async (page) => {
      await page.getByTestId('folder-input').setInputFiles(folder);
      await page.waitForFunction(() => /FILES\s*200/.test(document.querySelector('[data-testid="drive-readout"]')?.textContent ?? ''));
    });
    big.push(...run.times);
    bigRows = run.rows;
  }
  const panel = median(paints);
  console.log(`panel drawn with its skin after navigation: median ${panel.toFixed(0)} ms (${RUNS} loads; the engine loads first)`);
  console.log(`expand redraw, mock disk: median ${median(mock).toFixed(1)} ms over ${mock.length} expands`);
  console.log(`expand redraw, 200 files (${bigRows} rows at the end): median ${median(big).toFixed(1)} ms, worst ${Math.max(...big).toFixed(1)} ms over ${big.length} expands`);
  console.log(`ratio 200 files / mock disk: ${(median(big) / median(mock)).toFixed(2)}; 200-file worst / 16.7 ms frame: ${(Math.max(...big) / 16.7).toFixed(2)}`);
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
  fs.rmSync(work, { recursive: true, force: true });
}
