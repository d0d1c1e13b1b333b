// Navigation to the panel's first drawn frame in headless Chromium, beside a bare static page (the skin
// picture and one text line) from the same server, in one run. Each load is a fresh browser context, so
// nothing comes from a cache. Other builds of the page may be named to be measured in the same run, for
// example the main branch's before a change:
//
//   node bench/firstFrame.mjs [NAME=DIST ...]     (after `make wasm page`; default: this=dist)
//   VEXMOOR_BENCH_RUNS=9 node bench/firstFrame.mjs main=/tmp/main-dist this=dist
import { mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve.mjs';

const RUNS = Number(process.env.VEXMOOR_BENCH_RUNS ?? 7);
const ARGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const builds = (process.argv.length > 2 ? process.argv.slice(2) : ['this=dist']).map((pair) => {
  const [name, folder] = pair.split('=');
  if (!name || !folder) throw new Error(`Name each build as NAME=DIST, not "${pair}".`);
  return { name, folder: resolve(folder) };
});

// The page under test and the bare page share one server root: each build is a folder linked in below it.
const root = mkdtempSync(join(tmpdir(), 'vexmoor-first-frame-'));
for (const build of builds) symlinkSync(build.folder, join(root, build.name));
writeFileSync(
  join(root, 'bare.html'),
  `<!doctype html><html><head><meta charset="UTF-8"><title>bare</title></head><body>
<main class="instrument-shell"><img class="skin" src="${builds[0].name}/gui/MainPage.jpg" alt=""><section class="lcd-live">VEXMOOR</section></main>
</body></html>`,
);

// Runs in every page before its own scripts: notes the first frame in which the panel, its skin picture
// and its LCD are all there, and (for the panel) the frame in which the engine is ready.
function watchFrames() {
  const marks = { firstFrame: 0, engineReady: 0 };
  window.__marks = marks;
  const look = (time) => {
    const skin = document.querySelector('.instrument-shell img.skin');
    if (!marks.firstFrame && skin?.complete && skin.naturalWidth > 0 && document.querySelector('.lcd-live')) marks.firstFrame = time;
    // A build that draws the panel only after the engine has loaded has no engine mark.
    const shell = document.querySelector('.instrument-shell');
    if (!marks.engineReady && shell && (shell.dataset.engine ?? 'ready') === 'ready') marks.engineReady = time;
    if (!marks.firstFrame || !marks.engineReady) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function load(browser, url, waitForEngine) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__marks.firstFrame > 0, null, { polling: 50 });
  // An engine that is not ready within the time leaves its mark at 0.
  if (waitForEngine) await page.waitForFunction(() => window.__marks.engineReady > 0, null, { polling: 50, timeout: 20_000 }).catch(() => undefined);
  const marks = await page.evaluate(() => window.__marks);
  await context.close();
  return marks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { server, url } = await startServer({ root });
const browser = await chromium.launch({ executablePath: process.env.VEXMOOR_CHROMIUM ?? '/usr/bin/chromium', args: ARGS });
try {
  const bare = [];
  const panels = new Map(builds.map((build) => [build.name, { first: [], engine: [] }]));
  // Interleaved, so a busy moment on the shared machine falls on every page alike.
  for (let run = 0; run < RUNS; run += 1) {
    bare.push((await load(browser, `${url}bare.html`, false)).firstFrame);
    for (const build of builds) {
      const marks = await load(browser, `${url}${build.name}/index.html`, true);
      panels.get(build.name).first.push(marks.firstFrame);
      panels.get(build.name).engine.push(marks.engineReady);
    }
  }
  const bareMedian = median(bare);
  console.log(`Navigation to first drawn frame, headless Chromium, median of ${RUNS} fresh loads each:`);
  console.log(`  bare static page (skin picture and one line): ${bareMedian.toFixed(0)} ms`);
  for (const [name, figures] of panels) {
    const first = median(figures.first);
    const engine = median(figures.engine);
    console.log(`  panel, ${name}: first frame ${first.toFixed(0)} ms (${(first / bareMedian).toFixed(2)}x the bare page); engine ready ${engine.toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
  rmSync(root, { recursive: true, force: true });
}
