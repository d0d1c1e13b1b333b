import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { CLI } from './commandLine';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import * as ui from './selectors';

let scratch: string;
let disk: string;
let session: Session | undefined;

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-e2e-image-'));
  disk = makeDisk(scratch);
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

function cliImage(format: string): Buffer {
  const out = join(mkdtempSync(join(scratch, 'cli-image-')), 'disk');
  execFileSync(CLI, ['make-image', disk, '--format', format, '--out', out], { stdio: ['ignore', 'pipe', 'pipe'] });
  return readFileSync(out);
}

describe('IMAGE: ALL on the DATA page', () => {
  it.each([
    ['720k', 'VEXMOOR.img'],
    ['hfe-720k', 'VEXMOOR.hfe'],
  ])('downloads the %s image the command line makes of the same folder', async (format, name) => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.folderInput(page).setInputFiles(disk);
    // Reading the folder takes a while on a busy machine; the image is what is compared.
    await expect.poll(() => ui.lcdStatsRight(page).textContent(), { timeout: 20_000 }).toBe(`${DISK_FILES.length} FILES`);
    await ui.modeButton(page, 'data').click();
    await ui.imageFormat(page).selectOption(format);
    const download = page.waitForEvent('download');
    await ui.imageButton(page, 'source').click();
    const saved = await download;
    expect(saved.suggestedFilename()).toBe(name);
    const mine = readFileSync((await saved.path())!);
    expect(mine.equals(cliImage(format)), 'the same bytes as vexmoor-cli make-image').toBe(true);
    await expect.poll(() => ui.lcdMessage(page).textContent(), { timeout: 20_000 }).toBe('IMAGE SAVED');
    expect(session.pageErrors).toEqual([]);
  });
});
