// One expand in the DATA page's table at 1,000 files, click to next frame, in headless Chromium: without
// a detached browser, and with one open (the main window then publishes its snapshot for it). Other
// builds of the page may be named to be measured in the same run, for example the main branch's:
//
//   node bench/expandFrame.mjs [NAME=DIST ...]    (after `make wasm page`; default: this=dist)
//
// "to next frame" is the click's Event Timing duration: from the input to the paint that follows its
// handlers, as the browser reports it (in steps of 8 ms; under 16 ms it reports nothing). "to next task"
// is from the click to a task queued after that frame's callbacks, so work done right after the frame
// (a snapshot write) shows there.
import { mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { writeFixtureFolder } from '../../../benchmarks/panel/fixtureFolder.mjs';
import { startServer } from '../scripts/serve.mjs';

const RUNS = Number(process.env.VEXMOOR_BENCH_RUNS ?? 15);
const FILES = 1000;
const ARGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const builds = (process.argv.length > 2 ? process.argv.slice(2) : ['this=dist']).map((pair) => {
  const [name, folder] = pair.split('=');
  if (!name || !folder) throw new Error(`Name each build as NAME=DIST, not "${pair}".`);
  return { name, folder: resolve(folder) };
});

const root = mkdtempSync(join(tmpdir(), 'vexmoor-expand-frame-'));
for (const build of builds) symlinkSync(build.folder, join(root, build.name));
const work = mkdtempSync(join(tmpdir(), 'vexmoor-expand-files-'));
const folder = writeFixtureFolder(work, 'DISK1000', FILES);

function watchClicks() {
  window.__clicks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (entry.name === 'click') window.__clicks.push(entry.duration);
  }).observe({ type: 'event', durationThreshold: 16, buffered: false });
}

async function expands(browser, url, detached) {
  const context = await browser.newContext({ viewport: { width: 1664, height: 964 } });
  await context.addInitScript(watchClicks);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('.instrument-shell');
  await page.getByTestId('folder-input').setInputFiles(folder);
  await page.waitForFunction((count) => new RegExp(`FILES\\s*${count}`).test(document.querySelector('[data-testid="drive-readout"]')?.textContent ?? ''), FILES, { timeout: 300_000 });
  await page.getByRole('button', { name: 'DATA', exact: true }).click();
  await page.waitForSelector('.browser-row');
  // Only the rows in view are drawn: the list scrolls on until a row that expands is among them.
  await page.evaluate(async () => {
    const list = document.querySelector('.browser-rows');
    while (!document.querySelector('.browser-row[aria-expanded]') && list.scrollTop + list.clientHeight < list.scrollHeight - 1) {
      list.scrollTop += list.clientHeight;
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    }
  });
  if (detached) {
    const opened = context.waitForEvent('page');
    await page.getByRole('button', { name: 'DETACH' }).click();
    await (await opened).waitForSelector('.detached-browser');
  }
  const row = page.locator('.browser-row[aria-expanded]').first();
  const toNextTask = [];
  for (let run = 0; run < RUNS; run += 1) {
    await page.evaluate(() => {
      window.__clicked = 0;
      window.__nextTask = new Promise((done) => {
        document.addEventListener('click', () => {
          window.__clicked = performance.now();
          requestAnimationFrame(() => setTimeout(() => done(performance.now() - window.__clicked), 0));
        }, { capture: true, once: true });
      });
    });
    await row.click();
    toNextTask.push(await page.evaluate(() => window.__nextTask));
    await page.waitForTimeout(150);
  }
  await page.waitForTimeout(300);
  const toNextFrame = await page.evaluate(() => window.__clicks);
  await context.close();
  return { toNextFrame, toNextTask };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const frameText = (durations) => {
  // Clicks under the 16 ms threshold are not reported: they count as under 16 ms.
  const all = [...durations, ...Array(Math.max(0, RUNS - durations.length)).fill(0)];
  const value = median(all);
  return `${value < 16 ? '<16' : value.toFixed(0)} ms (worst ${Math.max(0, ...durations).toFixed(0) || '<16'} ms)`;
};

const { server, url } = await startServer({ root });
const browser = await chromium.launch({ executablePath: process.env.VEXMOOR_CHROMIUM ?? '/usr/bin/chromium', args: ARGS });
try {
  console.log(`One expand in the table at ${FILES} files, median of ${RUNS} clicks each:`);
  for (const build of builds) {
    for (const detached of [false, true]) {
      const { toNextFrame, toNextTask } = await expands(browser, `${url}${build.name}/index.html`, detached);
      const where = detached ? 'detached browser open' : 'no detached browser';
      console.log(`  ${build.name}, ${where}: to next frame ${frameText(toNextFrame)}; to next task ${median(toNextTask).toFixed(1)} ms (worst ${Math.max(...toNextTask).toFixed(1)} ms)`);
    }
  }
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
  rmSync(root, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
}
