// Runs one Export Center action that writes a package and waits for it to be complete.
import type { Page } from 'playwright-core';
import { expect } from 'vitest';
import { packageFiles, readPickedFolder } from './pickedFolder';
import * as ui from './selectors';

/** Clicks the action, waits until the panel names a new package, and reads that package back. */
export async function runPackageAction(
  page: Page,
  action: ui.ExportAction,
): Promise<{ readonly name: string; readonly files: Map<string, Buffer> }> {
  const before = await ui.packageName(page).textContent();
  await ui.actionButton(page, action).click();
  await expect.poll(() => ui.packageName(page).textContent(), { timeout: 30_000 }).not.toBe(before);
  const name = (await ui.packageName(page).textContent()) ?? '';
  return { name, files: packageFiles(await readPickedFolder(page), name) };
}
