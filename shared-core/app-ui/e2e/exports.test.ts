import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from 'vitest';
import { openPanel, type Session } from './browser';
import { cliPackage, type CliCommand } from './commandLine';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import { packageDifferences } from './packageComparison';
import { runPackageAction } from './packageAction';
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

const EXPORTS: { action: ui.ExportAction; command: CliCommand; outputs: RegExp }[] = [
  { action: 'exportMidi', command: 'export-midi', outputs: /^midi\/.+\.mid$/i },
  { action: 'exportSysex', command: 'export-sysex', outputs: /\.syx$/i },
];

describe('exports into a picked folder', () => {
  for (const { action, command, outputs } of EXPORTS) {
    it(`${action} writes what vexmoor-cli ${command} writes for the same folder`, async () => {
      session = await openPanel(inject('pageUrl'));
      const { page } = session;
      await ui.folderInput(page).setInputFiles(disk);
      await expect.poll(() => ui.lcdStatsRight(page).textContent()).toBe(`${DISK_FILES.length} FILES`);
      await ui.outputFolderButton(page).click();
      await expect.poll(() => ui.outputDisplay(page).textContent()).toBe('picked');

      const { files: mine } = await runPackageAction(page, action);
      expect([...mine.keys()].some((path) => outputs.test(path)), `${action} wrote its files`).toBe(true);
      expect(packageDifferences(mine, cliPackage(command, disk, scratch), [PICKED_OUTPUT_LINE])).toEqual([]);
      expect(session.pageErrors).toEqual([]);
    });
  }
});
