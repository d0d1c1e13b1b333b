// Every element the browser tests touch, in one place. The names are the panel's accessible names and a
// few data attributes; a new layout keeps the tests by keeping these.
import type { Locator, Page } from 'playwright-core';

export type ModePage = 'rescue' | 'data' | 'test' | 'log' | 'info';
export type ExportAction = 'readDisk' | 'backupDisk' | 'scanDisk' | 'exportMidi' | 'exportSysex' | 'generateReport';
export type Language = 'en' | 'ru';

/** The sidebar's nine categories before any source: every label, every count zero. */
export const NO_SOURCE_CATEGORIES = [
  'All Items0 containers / 0 items',
  'Containers0',
  'Songs / Sequences0',
  'SysEx0',
  'Voices / Sounds0',
  'MIDI Ready0',
  'MIDI Pending0',
  'Technical / Raw0',
  'Unknown0',
];

const named = (page: Page, name: string): Locator => page.getByLabel(name, { exact: true });

export const panel = (page: Page): Locator => named(page, 'Vexmoor instrument panel');

export const lcd = (page: Page): Locator => named(page, 'Disk status display');
export const lcdTitle = (page: Page): Locator => lcd(page).getByTestId('lcd-title');
export const lcdMessage = (page: Page): Locator => lcd(page).getByTestId('lcd-message');
export const lcdStatsLeft = (page: Page): Locator => lcd(page).getByTestId('lcd-left');
export const lcdStatsRight = (page: Page): Locator => lcd(page).getByTestId('lcd-right');

/** The progress meter (on the rescue page); its accessible name reads "Progress {completed} of {total}". */
export const progressMeter = (page: Page): Locator => page.getByRole('meter', { name: /^Progress -?\d+ of -?\d+$/ });

export const modeButton = (page: Page, which: ModePage): Locator =>
  named(page, 'Mode pages').locator(`[data-page="${which}"]`);

export const languageButton = (page: Page, language: Language): Locator =>
  named(page, 'Utility controls').getByRole('group', { name: 'Language', exact: true }).locator(`[data-language="${language}"]`);

export const sourceControls = (page: Page): Locator => named(page, 'Source controls');
/** The folder picker's input (`webkitdirectory`); it may be hidden behind the Source Folder button. */
export const folderInput = (page: Page): Locator => page.getByTestId('folder-input');
export const imageInput = (page: Page): Locator => page.getByTestId('image-input');
export const outputFolderButton = (page: Page): Locator => sourceControls(page).getByTestId('output-folder');
export const outputDisplay = (page: Page): Locator => page.getByTestId('output-display');
/** The last package's folder name, shown once the package is complete. */
export const packageName = (page: Page): Locator => page.getByTestId('package-name');

export const actionButton = (page: Page, action: ExportAction): Locator =>
  named(page, 'Export center').locator(`[data-action="${action}"]`);
/** The bold label of an action button, without its sub-text. */
export const actionLabel = (page: Page, action: ExportAction): Locator => actionButton(page, action).locator('.action-label');

export const destinationPrompt = (page: Page): Locator => page.getByRole('dialog');

/** The result tree's rows (on the data page); each carries its node id in `data-node-id`. */
export const resultRows = (page: Page): Locator => page.getByTestId('file-browser').locator('[data-node-id]');
export const resultRow = (page: Page, nodeId: string): Locator =>
  page.getByTestId('file-browser').locator(`[data-node-id="${nodeId}"]`);

/** On the test page. */
export const mockDiskButton = (page: Page): Locator => page.getByTestId('mock-disk');

/** On the log page: the session log, one line per line. */
export const logView = (page: Page): Locator => page.getByTestId('log');

/** The main page's controls in the title strip of the DATA page's browser panel. */
export type BrowserHeaderAction = 'DETACH' | 'FOCUS BROWSER' | 'DOCK';
export const browserHeaderAction = (page: Page, label: BrowserHeaderAction): Locator =>
  panel(page).getByRole('button', { name: label, exact: true });

/** The floppy image controls in the same title strip: the format, and IMAGE: ALL or IMAGE: SELECTED. */
export const imageFormat = (page: Page): Locator => panel(page).locator('select.image-format');
export const imageButton = (page: Page, scope: 'source' | 'selection'): Locator =>
  panel(page).locator(`[data-image-scope="${scope}"]`);

// The detached browser window, a page of its own.
export const detachedToolbar = (page: Page): Locator => named(page, 'Toolbar');
/** "{label} / {count} files", or "No source loaded". */
export const detachedSubtitle = (page: Page): Locator => detachedToolbar(page).getByTestId('detached-subtitle');
export const detachedChips = (page: Page): Locator => named(page, 'Source status').locator('.status-chip');
export const detachedButton = (page: Page, label: string): Locator =>
  detachedToolbar(page).getByRole('button', { name: label, exact: true });
export const detachedStatusBar = (page: Page): Locator => named(page, 'Status bar');

/** The selection panel, in either window. */
export const selectionPanel = (page: Page): Locator => page.locator('.selection-panel');
export const categoryButton = (page: Page, key: string): Locator =>
  page.getByTestId('file-browser').locator(`[data-category="${key}"]`);
/** The sidebar's category buttons, each reading label and count. */
export const categoryButtons = (page: Page): Locator => page.getByTestId('file-browser').locator('.browser-sidebar [data-category]');
export const columnHeadings = (page: Page): Locator => page.getByTestId('file-browser').getByRole('columnheader');
