// The page in headless Chromium with the real engine: a 1.44 MB disk of 64 files from the pick to the
// finished tree, a backup of it into the stubbed picked folder, and a 1,000-file 100 MB folder loaded
// while the main thread's long tasks and the LCD spinner are watched. Each figure is set beside a bare
// baseline measured in the same page in the same run (reading and hashing the same files; writing the
// same bytes), since the machine is shared and absolute times drift.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Server } from 'node:http';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, readyPanel, type Session } from '../e2e/browser';
import { makeSizedDisk } from '../e2e/fixtureDisk';
import { startServer } from '../scripts/serve.mjs';
import * as ui from '../e2e/selectors';
import { countCrossings, describeCrossings, readCrossings, resetCrossings } from './crossings';

const RUNS = Number(process.env.VEXMOOR_BENCH_RUNS ?? 7);
// Another build of the page (a folder like dist/, for example an older commit's), measured beside this one
// in the same run, each figure taken in turn: VEXMOOR_BENCH_BEFORE=/path/to/dist.
const BEFORE = process.env.VEXMOOR_BENCH_BEFORE;
const FLOPPY = { files: 64, bytes: 1_474_560 };
const LARGE = { files: 1000, bytes: 100 * 1_048_576 };

let scratch: string;
let session: Session | undefined;
const figures: string[] = [];
/** The builds measured, by name: this one, and the one named by VEXMOOR_BENCH_BEFORE. */
const builds: [string, string][] = [];
let beforeServer: Server | undefined;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-bench-'));
  if (BEFORE) {
    const served = await startServer({ root: BEFORE });
    beforeServer = served.server;
    builds.push(['before', served.url]);
  }
  builds.push([BEFORE ? 'this' : '', inject('pageUrl')]);
});
afterAll(async () => {
  await session?.close();
  await new Promise((done) => (beforeServer ? beforeServer.close(done) : done(undefined)));
  rmSync(scratch, { recursive: true, force: true });
  console.log(['', 'Page benchmark (headless Chromium, real engine):', ...figures, ''].join('\n'));
});

const median = (values: readonly number[]): number => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? Number.NaN;
};
const ms = (value: number): string => `${value.toFixed(1)} ms`;

/**
 * The panel on its DATA page, where the result tree's rows are drawn: a pick is timed until they show.
 * `prepare` runs on the page before a reload that takes it in (a route for the engine's layer).
 */
async function openDataPage(url: string, prepare?: (page: Page) => Promise<void>): Promise<Session> {
  const opened = await openPanel(url);
  if (prepare) {
    await prepare(opened.page);
    await opened.page.reload();
    await readyPanel(opened.page);
  }
  await ui.modeButton(opened.page, 'data').click();
  return opened;
}

/**
 * Arms the page to time the next folder pick: from the input's change event to the first moment the
 * tree has rows and the LCD counts `files` files. Also watches long tasks and spinner frames meanwhile.
 */
async function armPickTimer(page: Page, files: number): Promise<void> {
  await page.evaluate((count) => {
    // The session's clock is fake and was moved past the start-up display, so performance.now() (and an
    // event's time stamp) runs ahead of the timeline long tasks are stamped on; a mark made by hand is on it.
    const realNow = (): number => new PerformanceMark('probe').startTime;
    const probe = {
      start: 0,
      end: 0,
      longest: 0,
      longestEnd: 0,
      rowsShown: 0,
      longTasks: 0,
      spinnerFrames: new Set<string>(),
      spinnerChanges: 0,
    };
    (window as unknown as { __probe: typeof probe }).__probe = probe;
    // Every long task is kept and judged once the load is over: entries arrive late, often after the tree.
    const tasks: { start: number; end: number }[] = [];
    const observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) tasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
    });
    observer.observe({ type: 'longtask', buffered: false });
    (window as unknown as { __probeTasks: typeof tasks }).__probeTasks = tasks;
    (window as unknown as { __probeObserver: PerformanceObserver }).__probeObserver = observer;
    let lastMessage = '';
    const done = (): boolean =>
      document.querySelectorAll('[data-node-id]').length > 0 &&
      document.querySelector('[data-testid="lcd-right"]')?.textContent === `${count} FILES`;
    const mutations = new MutationObserver(() => {
      if (probe.start === 0 || probe.end !== 0) return;
      if (probe.rowsShown === 0 && document.querySelectorAll('[data-node-id]').length > 0) probe.rowsShown = realNow();
      const message = document.querySelector('[data-testid="lcd-message"]')?.textContent ?? '';
      if (message !== lastMessage) {
        lastMessage = message;
        probe.spinnerChanges += 1;
        const frame = message.replace('▌', '').trim().split(' ').pop() ?? '';
        probe.spinnerFrames.add(frame);
      }
      if (done()) {
        // The long-task observer stays on: the task that drew the tree is reported only after it ends.
        probe.end = realNow();
        mutations.disconnect();
      }
    });
    mutations.observe(document.body, { subtree: true, childList: true, characterData: true });
    document.addEventListener('change', () => (probe.start ||= realNow()), { capture: true, once: true });
  }, files);
}

interface PickFigures {
  readonly pickToTree: number;
  readonly longest: number;
  /** When the longest task ended, from the moment the tree's rows were first drawn (negative: before). */
  readonly longestEndFromRows: number;
  readonly longTasks: number;
  readonly spinnerChanges: number;
  readonly spinnerFrames: number;
}

async function timedPick(page: Page, folder: string, files: number): Promise<PickFigures> {
  await armPickTimer(page, files);
  await ui.folderInput(page).setInputFiles(folder);
  await page.waitForFunction(() => (window as unknown as { __probe: { end: number } }).__probe.end > 0, null, {
    timeout: 300_000,
    polling: 100,
  });
  await page.waitForTimeout(500);
  return page.evaluate(() => {
    const observer = (window as unknown as { __probeObserver: PerformanceObserver }).__probeObserver;
    const tasks = (window as unknown as { __probeTasks: { start: number; end: number }[] }).__probeTasks;
    // Entries still queued for the observer are lost by a bare disconnect.
    for (const entry of observer.takeRecords()) tasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
    observer.disconnect();
    const probe = (window as unknown as {
      __probe: {
        start: number;
        end: number;
        longest: number;
        longestEnd: number;
        rowsShown: number;
        longTasks: number;
        spinnerChanges: number;
        spinnerFrames: Set<string>;
      };
    }).__probe;
    // Each task from the pick on, up to the one that drew the tree (counted whole). The task that dispatches
    // the change event began before the pick (the browser making the file list): only its part after counts.
    for (const task of tasks) {
      if (task.start > probe.end) continue;
      const blocked = task.end - Math.max(task.start, probe.start);
      if (blocked <= 0) continue;
      if (blocked > 50) probe.longTasks += 1;
      if (blocked > probe.longest) {
        probe.longest = blocked;
        probe.longestEnd = task.end;
      }
    }
    return {
      pickToTree: probe.end - probe.start,
      longest: probe.longest,
      longestEndFromRows: probe.longestEnd - probe.rowsShown,
      longTasks: probe.longTasks,
      spinnerChanges: probe.spinnerChanges,
      spinnerFrames: probe.spinnerFrames.size,
    };
  });
}

/** Picks `folder` into a hidden folder input of the baselines' own, outside the page's workflow. */
async function pickIntoBaselineInput(page: Page, folder: string): Promise<void> {
  await page.evaluate(() => {
    const input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.setAttribute('webkitdirectory', '');
    input.dataset.testid = 'baseline-input';
    input.hidden = true;
    document.body.append(input);
  });
  await page.getByTestId('baseline-input').setInputFiles(folder);
}

/** The bare baseline: the same picked files read whole and hashed with crypto.subtle, nothing else. */
async function timedReadAndHash(page: Page, folder: string): Promise<number> {
  await pickIntoBaselineInput(page, folder);
  return page.evaluate(async () => {
    const input = document.querySelector<HTMLInputElement>('[data-testid="baseline-input"]')!;
    const files = Array.from(input.files ?? []);
    const start = performance.now();
    await Promise.all(files.map(async (file) => crypto.subtle.digest('SHA-256', await file.arrayBuffer())));
    const elapsed = performance.now() - start;
    input.remove();
    return elapsed;
  });
}

/** The bare baseline of a backup: the same bytes written as files into a fresh origin-private folder. */
async function timedPlainWrite(page: Page, folder: string, run: number): Promise<number> {
  await pickIntoBaselineInput(page, folder);
  return page.evaluate(async (name) => {
    const input = document.querySelector<HTMLInputElement>('[data-testid="baseline-input"]')!;
    const files = Array.from(input.files ?? []);
    const root = await (await navigator.storage.getDirectory()).getDirectoryHandle(name, { create: true });
    const start = performance.now();
    for (const [index, file] of files.entries()) {
      const writable = await (await root.getFileHandle(`f${index}`, { create: true })).createWritable();
      await writable.write(new Uint8Array(await file.arrayBuffer()));
      await writable.close();
    }
    const elapsed = performance.now() - start;
    input.remove();
    return elapsed;
  }, `baseline-${run}`);
}

/** From the click on BACKUP DISK to the panel naming the finished package, timed in the page. */
async function timedBackup(page: Page): Promise<number> {
  const before = await ui.packageName(page).textContent();
  await page.evaluate(() => {
    const timing = { start: 0, end: 0 };
    (window as unknown as { __backup: typeof timing }).__backup = timing;
    const shown = document.querySelector('[data-testid="package-name"]');
    const before = shown?.textContent;
    const observer = new MutationObserver(() => {
      if (timing.start > 0 && shown?.textContent !== before) {
        timing.end = performance.now();
        observer.disconnect();
      }
    });
    if (shown) observer.observe(shown, { subtree: true, childList: true, characterData: true });
    document.addEventListener('click', () => (timing.start ||= performance.now()), { capture: true, once: true });
  });
  await ui.actionButton(page, 'backupDisk').click();
  await expect.poll(() => ui.packageName(page).textContent(), { timeout: 60_000 }).not.toBe(before);
  return page.evaluate(() => {
    const timing = (window as unknown as { __backup: { start: number; end: number } }).__backup;
    return timing.end - timing.start;
  });
}

/**
 * The same load once more in a session of its own whose engine layer counts the calls into the module,
 * from the pick until the load is told finished (its log lines included).
 */
async function countedLoad(url: string, folder: string): Promise<Awaited<ReturnType<typeof readCrossings>>> {
  await session?.close();
  session = await openDataPage(url, countCrossings);
  const { page } = session;
  await resetCrossings(page);
  await ui.folderInput(page).setInputFiles(folder);
  await expect.poll(() => ui.lcdMessage(page).textContent(), { timeout: 300_000 }).toBe('SOURCE READY');
  await expect.poll(() => ui.resultRows(page).count()).toBeGreaterThan(0);
  return readCrossings(page);
}

describe('page benchmark', () => {
  it('a 64-file 1.44 MB folder: pick to tree, and a backup of it', async () => {
    const floppy = makeSizedDisk(scratch, 'FLOPPY', FLOPPY.files, FLOPPY.bytes);
    for (const [name, url] of builds) {
      await session?.close();
      session = await openDataPage(url);
      const { page } = session;
      await ui.outputFolderButton(page).click();
      await expect.poll(() => ui.outputDisplay(page).textContent()).toBe('picked');

      const picks: number[] = [];
      const reads: number[] = [];
      const backups: number[] = [];
      const writes: number[] = [];
      for (let run = 0; run < RUNS; ++run) {
        reads.push(await timedReadAndHash(page, floppy));
        picks.push((await timedPick(page, floppy, FLOPPY.files)).pickToTree);
        backups.push(await timedBackup(page));
        writes.push(await timedPlainWrite(page, floppy, run));
      }
      const pick = median(picks);
      const read = median(reads);
      const label = name ? `[${name}] ` : '';
      figures.push(
        `${label}64 files, 1.44 MB, pick to tree: median ${ms(pick)} of ${RUNS} runs (goal 150 ms: ${(pick / 150).toFixed(2)}x the goal); ` +
          `${(pick / read).toFixed(1)}x a bare read and SHA-256 of the same files (${ms(read)})`,
        `${label}backup of it into the picked folder: median ${ms(median(backups))}; ` +
          `${(median(backups) / median(writes)).toFixed(1)}x writing the same bytes as plain files (${ms(median(writes))})`,
      );
    }
  });

  it('a 1,000-file 100 MB folder: the main thread stays responsive while it loads', async () => {
    const large = makeSizedDisk(scratch, 'LARGE', LARGE.files, LARGE.bytes);
    for (const [name, url] of builds) {
      await session?.close();
      session = await openDataPage(url);
      const { page } = session;
      const read = await timedReadAndHash(page, large);
      const load = await timedPick(page, large, LARGE.files);
      const crossings = await countedLoad(url, large);
      const expectedTicks = Math.floor(load.pickToTree / 280);
      const label = name ? `[${name}] ` : '';
      figures.push(
        `${label}1,000 files, 100 MB, pick to tree: ${ms(load.pickToTree)}; ${(load.pickToTree / read).toFixed(1)}x a bare read and SHA-256 (${ms(read)})`,
        `  longest main-thread task while loading: ${ms(load.longest)}, ending ${ms(load.longestEndFromRows)} after the ` +
          `tree's rows were first drawn (${load.longTasks} tasks over 50 ms); ` +
          `LCD message changed ${load.spinnerChanges} times, ${load.spinnerFrames} spinner frames seen, ` +
          `${expectedTicks} ticks of 280 ms fit in the load`,
        ...describeCrossings(crossings),
      );
    }
  });
});
