// The load's reading and scanning in the engine worker, and the page's own engine taking them over where
// the worker's script cannot load. The page's module is counted (its layer rewritten on the way in), so
// a scan that ran on the page shows as calls of its scanFile.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { countCrossings, readCrossings, resetCrossings } from '../bench/crossings';
import { openPanel, readyPanel, type Session } from './browser';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import * as ui from './selectors';

const LOADED = { timeout: 20_000 };

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-worker-'));
  disk = makeDisk(scratch);
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

/** A panel whose page engine is counted; `prepare` may hold back a request first. */
async function countedPanel(prepare: (page: Page) => Promise<void> = async () => undefined): Promise<Session> {
  const opened = await openPanel(inject('pageUrl'));
  await countCrossings(opened.page);
  await prepare(opened.page);
  await opened.page.reload();
  await readyPanel(opened.page);
  await resetCrossings(opened.page);
  return opened;
}

/** Picks the disk and answers the tree's rows and how often the page's own engine scanned a file. */
async function loadDisk(page: Page): Promise<{ rows: string[]; pageScans: number }> {
  await ui.folderInput(page).setInputFiles(disk);
  await expect.poll(() => ui.lcdStatsRight(page).textContent(), LOADED).toBe(`${DISK_FILES.length} FILES`);
  await ui.modeButton(page, 'data').click();
  const rows = await ui.resultRows(page).allTextContents();
  const scans = (await readCrossings(page)).find((crossing) => crossing.name === 'scanFile')?.calls ?? 0;
  return { rows, pageScans: scans };
}

describe('the engine worker', () => {
  it('reads and scans a picked folder off the page, and the page draws the same tree as without it', async () => {
    session = await countedPanel();
    // A pick before the worker's engine is there runs in the page: wait for the worker to have its layer.
    // Its module is the page's, handed over compiled: the worker never fetches the .wasm itself.
    const fetchedByWorker = () =>
      session?.page
        .workers()
        .find((found) => /engine\.worker/.test(found.url()))
        ?.evaluate(() => performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname));
    await expect.poll(async () => (await fetchedByWorker())?.some((path) => path.endsWith('/engine/engine.mjs')), LOADED).toBe(true);
    await session.page.waitForTimeout(1000);
    expect((await fetchedByWorker())?.filter((path) => path.endsWith('.wasm'))).toEqual([]);
    const inWorker = await loadDisk(session.page);
    expect(inWorker.pageScans).toBe(0);
    expect(session.pageErrors).toEqual([]);
    await session.close();

    // The worker's script cannot load: the page's own engine reads the same folder.
    session = await countedPanel(async (page) => void (await page.route('**/assets/engine.worker-*.js', (route) => route.abort())));
    const inPage = await loadDisk(session.page);
    expect(inPage.pageScans).toBe(DISK_FILES.length);
    expect(inPage.rows).toEqual(inWorker.rows);
  });
});
