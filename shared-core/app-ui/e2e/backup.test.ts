import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { cliPackage } from './commandLine';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import { originalCopies } from './manifest';
import { packageDifferences } from './packageComparison';
import { runPackageAction } from './packageAction';
import { packageFiles, packageNames, readPickedFolder } from './pickedFolder';
import * as ui from './selectors';

let scratch: string;
let disk: string;
let session: Session | undefined;
// The one line the window logs that the command line has no step for.
const PICKED_OUTPUT_LINE = 'Output folder selected: picked.';

beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-e2e-'));
  disk = makeDisk(scratch);
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));
afterEach(async () => {
  await session?.close();
  session = undefined;
});

async function loadDiskAndPickOutput(session: Session): Promise<void> {
  const { page } = session;
  await ui.folderInput(page).setInputFiles(disk);
  await expect.poll(() => ui.lcdStatsRight(page).textContent()).toBe(`${DISK_FILES.length} FILES`);
  await ui.outputFolderButton(page).click();
  await expect.poll(() => ui.outputDisplay(page).textContent()).toBe('picked');
}

describe('BACKUP DISK into a picked folder', () => {
  it('writes the originals byte for byte and the package the command line writes for the same folder', async () => {
    session = await openPanel(inject('pageUrl'));
    await loadDiskAndPickOutput(session);
    const { files: mine } = await runPackageAction(session.page, 'backupDisk');

    const copies = originalCopies(mine);
    expect(copies.map((copy) => copy.path).sort()).toEqual(DISK_FILES.map((path) => `MYDISK/${path}`).sort());
    for (const { path, sha256, copy } of copies) {
      const original = readFileSync(join(scratch, path));
      expect(mine.get(copy)?.equals(original), `${path} copied unchanged to ${copy}`).toBe(true);
      expect(sha256).toBe(createHash('sha256').update(original).digest('hex'));
    }
    const theirs = cliPackage('backup', disk, scratch);
    expect(packageDifferences(mine, theirs, [PICKED_OUTPUT_LINE])).toEqual([]);
    expect(session.pageErrors).toEqual([]);
  });

  it('gives a second package its own folder and leaves the first one as it was', async () => {
    session = await openPanel(inject('pageUrl'));
    await loadDiskAndPickOutput(session);
    const first = await runPackageAction(session.page, 'backupDisk');
    const second = await runPackageAction(session.page, 'backupDisk');
    expect(second.name).toMatch(/^Vexmoor_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?$/);
    expect(second.name).not.toBe(first.name);
    expect(second.files.size).toBe(first.files.size);
    const picked = await readPickedFolder(session.page);
    expect(packageNames(picked)).toEqual([first.name, second.name].sort());
    expect(packageFiles(picked, first.name)).toEqual(first.files);
  });
});
