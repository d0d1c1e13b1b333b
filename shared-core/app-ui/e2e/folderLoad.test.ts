import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import * as ui from './selectors';

// The pick may come the moment the engine is there, while its code is still being optimised.
const LOADED = { timeout: 20_000 };

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-e2e-'));
  disk = makeDisk(scratch);
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

describe('a disk folder picked through the folder input', () => {
  it('shows every scanned file in the tree, the source on the LCD and the load in the log', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.folderInput(page).setInputFiles(disk);

    await expect.poll(() => ui.lcdStatsRight(page).textContent(), LOADED).toBe(`${DISK_FILES.length} FILES`);
    await ui.modeButton(page, 'data').click();
    const rows = await ui.resultRows(page).allTextContents();
    for (const name of ['ALLDATA.T01', 'VOICES.T02', '-Voice  Bank.J11', 'SONG.K01', 'A?B.K01', 'TUNE.MID', 'DUMP.SYX']) {
      expect(rows.some((row) => row.includes(name)), `${name} in the tree`).toBe(true);
    }
    // Mac clutter is picked by the browser but never scanned.
    expect(rows.some((row) => row.includes('DS_Store') || row.includes('._VOICES'))).toBe(false);
    expect(await ui.sourceControls(page).getByTestId('source-label').textContent()).toBe('MYDISK');

    await ui.modeButton(page, 'log').click();
    const log = (await ui.logView(page).textContent()) ?? '';
    expect(log).toMatch(/\] ALLDATA\.T01 — Yamaha SY All Data container — scanned for embedded sequencer data$/m);
    expect(log).toMatch(/\] TUNE\.MID — .+ — Exportable$/m);
    expect(log).toMatch(/\] Scan complete: \d+ sequence candidates, 1 MIDI files, \d+ SysEx files, \d+ unknown\.$/m);
    expect(session.pageErrors).toEqual([]);
  });

});
