// The file browser table with more rows than fit: only the rows in view are drawn, yet scrolling shows
// rows edge to edge anywhere in the list, with the scrollbar as long as the whole list needs; in the front
// panel (the list scrolls inside the table) and in the detached window (the whole table scrolls). Each
// window scrolled to the middle is kept in test-artifacts/table for a person to look at (not committed).
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { makeSizedDisk } from './fixtureDisk';
import * as ui from './selectors';

const ARTIFACTS = resolve(fileURLToPath(new URL('.', import.meta.url)), '../test-artifacts/table');
const FILES = 300;
/** A load reads every file first: longer than a poll's default second on a busy machine. */
const LOADED = { timeout: 20_000 };

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-table-'));
  disk = makeSizedDisk(scratch, 'WIDE', FILES, FILES * 1024);
  mkdirSync(ARTIFACTS, { recursive: true });
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

interface TableView {
  /** Rows in the whole list, as the table tells assistive technology. */
  readonly rowCount: number;
  readonly drawn: number;
  /** The list's scrollable height against the height of all its rows at the height of a drawn one. */
  readonly listHeight: number;
  readonly allRowsHeight: number;
  /** Drawn rows cover what shows of the list, top to bottom, without a gap. */
  readonly covered: boolean;
  /** The position (aria-rowindex) of the row at the top of what shows. */
  readonly topIndex: number;
}

/** Scrolls whatever scrolls the table's rows to `fraction` of the way down, and reports what shows. */
async function scrollTable(page: Page, fraction: number): Promise<TableView> {
  const table = page.getByTestId('file-browser').getByRole('table', { name: 'Disk contents' });
  return table.evaluate(async (element, part) => {
    const group = element.querySelector<HTMLElement>('[role="rowgroup"]')!;
    let scroller: HTMLElement = group;
    while (scroller.scrollHeight <= scroller.clientHeight && scroller.parentElement) scroller = scroller.parentElement;
    scroller.scrollTop = (scroller.scrollHeight - scroller.clientHeight) * part;
    const look = () => {
      const rows = [...group.querySelectorAll<HTMLElement>('[role="row"]')];
      const boxes = rows.map((row) => row.getBoundingClientRect());
      const view = scroller.getBoundingClientRect();
      const head = element.querySelector('[role="columnheader"]')!.parentElement!.getBoundingClientRect();
      const viewTop = Math.max(view.top, head.bottom);
      const viewBottom = Math.min(view.bottom, group.getBoundingClientRect().bottom);
      const touching = boxes.every((box, at) => at === 0 || Math.abs(box.top - boxes[at - 1]!.bottom) < 0.5);
      const top = rows.find((_, at) => boxes[at]!.bottom > viewTop + 0.5);
      const rowCount = Number(element.getAttribute('aria-rowcount')) - 1;
      return {
        rowCount,
        drawn: rows.length,
        listHeight: group.scrollHeight,
        allRowsHeight: rowCount * (rows[0]?.offsetHeight ?? 0),
        covered: touching && boxes[0]!.top <= viewTop + 0.5 && boxes.at(-1)!.bottom >= viewBottom - 0.5,
        topIndex: Number(top?.getAttribute('aria-rowindex')),
      };
    };
    // The scroll event redraws a frame or so later; a busy machine may take a few more.
    for (let frame = 0; frame < 60 && !look().covered; ++frame) {
      await new Promise((done) => requestAnimationFrame(done));
    }
    return look();
  }, fraction);
}

/** Scrolls to the top, the middle and the end of the list, and checks what shows at each. */
async function checkScrolling(page: Page, screenshot: string): Promise<void> {
  for (const fraction of [0, 0.5, 1]) {
    const view = await scrollTable(page, fraction);
    expect(view.rowCount, `rows at ${fraction}`).toBe(FILES);
    expect(view.drawn, `rows drawn at ${fraction}`).toBeLessThan(FILES / 3);
    expect(Math.abs(view.listHeight - view.allRowsHeight), `list height at ${fraction}`).toBeLessThan(1);
    expect(view.covered, `rows cover the view at ${fraction}`).toBe(true);
    if (fraction === 0) expect(view.topIndex).toBe(2);
    if (fraction === 0.5) {
      expect(Math.abs(view.topIndex - FILES / 2)).toBeLessThan(FILES / 6);
      await page.mouse.move(0, 0);
      await page.screenshot({ path: join(ARTIFACTS, screenshot) });
    }
  }
}

describe('the file browser table with a large folder', () => {
  it('draws the rows in view in the front panel; Tab walks the rows and a row scrolled to can be chosen', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.folderInput(page).setInputFiles(disk);
    await expect.poll(() => ui.lcdStatsRight(page).textContent(), LOADED).toBe(`${FILES} FILES`);
    await ui.modeButton(page, 'data').click();
    await checkScrolling(page, 'panel-middle.png');

    // Tab walks on past the rows drawn at first: each focused row scrolls into view, and the rows after it follow.
    await scrollTable(page, 0);
    await ui.resultRows(page).first().focus();
    for (let step = 0; step < 40; ++step) await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-rowindex'))).toBe('42');

    await scrollTable(page, 0.5);
    const row = ui.resultRows(page).nth(10);
    const name = (await row.locator('.cell-text').textContent()) ?? '';
    await row.click();
    expect(await row.getAttribute('aria-selected')).toBe('true');
    expect(await ui.selectionPanel(page).textContent()).toContain(name);
    expect(session.pageErrors).toEqual([]);
  });

  it('draws the rows in view in the detached window, where the whole table scrolls', async () => {
    session = await openPanel(inject('pageUrl'));
    const main = session.page;
    await ui.modeButton(main, 'data').click();
    const [detached] = await Promise.all([main.waitForEvent('popup'), ui.browserHeaderAction(main, 'DETACH').click()]);
    await ui.detachedToolbar(detached).waitFor();
    await ui.folderInput(main).setInputFiles(disk);
    await expect.poll(() => ui.detachedSubtitle(detached).textContent(), LOADED).toBe(`WIDE / ${FILES} files`);
    await checkScrolling(detached, 'detached-middle.png');
    expect(session.pageErrors).toEqual([]);
  });
});
