// One expand in the DATA page's table at 1,000 files, click to next frame, in headless Chromium: without
// a detached browser, and with one open (the main window then publishes its snapshot for it). Other
// builds of the page may be named to be measured in the same run, for example the main branch's:
//
//   node bench/expandFrame.mjs [NAME=DIST ...]    (after `make wasm page`; default: this=dist)
//
// "to next frame" is the click's Event Timing duration: from the input to the paint that follows its
// handlers, as the browser reports it (in steps of 8 ms; under 16 ms it reports nothing). "to next task"
// is from the click to a task queued after that frame's callbacks, so work done right after the frame
// (a snapshot write) shows there. With the detached browser open it also counts the snapshot text the
// main window writes per expand and the time its storage write takes, and in the detached window the
// time from the storage notification to the next task (reading and taking the snapshot) and to the next
// frame.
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

// Storage writes and notifications seen from outside the page, so any build is measured alike.
function watchSnapshots() {
  const key = 'vexmoor.containerBrowserSnapshot';
  window.__writes = [];
  window.__heard = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (name, value) {
    if (name !== key) return setItem.call(this, name, value);
    const start = performance.now();
    try {
      return setItem.call(this, name, value);
    } finally {
      window.__writes.push({ chars: String(value).length, ms: performance.now() - start });
    }
  };
  // Registered before the page's own listener, so it sees the notification first.
  window.addEventListener('storage', (event) => {
    if (event.key !== key) return;
    const start = performance.now();
    const heard = { toTask: 0, toFrame: 0 };
    window.__heard.push(heard);
    setTimeout(() => (heard.toTask = performance.now() - start), 0);
    requestAnimationFrame(() => setTimeout(() => (heard.toFrame = performance.now() - start), 0));
  }, { capture: true });
}

async function expands(browser, url, detached) {
  const context = await browser.newContext({ viewport: { width: 1664, height: 964 } });
  await context.addInitScript(watchClicks);
  await context.addInitScript(watchSnapshots);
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
  let detachedPage;
  if (detached) {
    const opened = context.waitForEvent('page');
    await page.getByRole('button', { name: 'DETACH' }).click();
    detachedPage = await opened;
    await detachedPage.waitForSelector('.detached-browser');
    await detachedPage.waitForFunction(() => /1000 files/.test(document.body.textContent ?? ''));
    await page.waitForTimeout(300);
    await page.evaluate(() => (window.__writes = []));
    await detachedPage.evaluate(() => (window.__heard = []));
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
  const writes = await page.evaluate(() => window.__writes);
  const heard = detachedPage ? await detachedPage.evaluate(() => window.__heard) : [];
  await context.close();
  return { toNextFrame, toNextTask, writes, heard };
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
      const { toNextFrame, toNextTask, writes, heard } = await expands(browser, `${url}${build.name}/index.html`, detached);
      const where = detached ? 'detached browser open' : 'no detached browser';
      console.log(`  ${build.name}, ${where}: to next frame ${frameText(toNextFrame)}; to next task ${median(toNextTask).toFixed(1)} ms (worst ${Math.max(...toNextTask).toFixed(1)} ms)`);
      if (!detached) continue;
      const chars = writes.reduce((sum, write) => sum + write.chars, 0);
      console.log(`    snapshot: ${writes.length} writes for ${RUNS} expands, ${(chars / RUNS / 1e6).toFixed(3)} M characters per expand, storage write median ${median(writes.map((write) => write.ms)).toFixed(1)} ms`);
      console.log(`    detached window, ${heard.length} notifications: to next task median ${median(heard.map((one) => one.toTask)).toFixed(1)} ms (worst ${Math.max(...heard.map((one) => one.toTask)).toFixed(1)} ms), to next frame median ${median(heard.map((one) => one.toFrame)).toFixed(1)} ms`);
    }
  }
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
  rmSync(root, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
}
