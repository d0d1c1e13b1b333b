// Debian's Chromium, headless, driven by playwright-core; each session gets a fresh profile folder so
// storage and origin-private files never leak from one test into another.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';

export const CHROMIUM = process.env.VEXMOOR_CHROMIUM ?? '/usr/bin/chromium';

const ARGS = [
  '--headless=new',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export interface Session {
  readonly context: BrowserContext;
  readonly page: Page;
  /** Problems the page reported: uncaught errors and console errors. */
  readonly pageErrors: string[];
  close(): Promise<void>;
}

/**
 * Makes `showDirectoryPicker` answer with the origin-private folder "picked", the one folder a test can
 * read back; headless Chromium has the picker but no way to drive its dialog.
 */
function stubDirectoryPicker(): void {
  Object.defineProperty(window, 'showDirectoryPicker', {
    configurable: true,
    value: async () => (await navigator.storage.getDirectory()).getDirectoryHandle('picked', { create: true }),
  });
}

export interface SessionOptions {
  readonly controlClock?: boolean;
  /** Runs before the page is loaded, for example to hold back one of its requests. */
  readonly beforeLoad?: (context: BrowserContext) => Promise<void>;
}

export async function openSession(url: string, options: SessionOptions = {}): Promise<Session> {
  const profile = await mkdtemp(join(tmpdir(), 'vexmoor-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ARGS,
    acceptDownloads: true,
    viewport: { width: 1400, height: 1000 },
    locale: 'en-US',
  });
  await context.addInitScript(stubDirectoryPicker);
  const page = context.pages()[0] ?? (await context.newPage());
  const pageErrors: string[] = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(message.text());
  });
  if (options.controlClock) await page.clock.install();
  await options.beforeLoad?.(context);
  await page.goto(url);
  return {
    context,
    page,
    pageErrors,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** The start-up display takes the LCD for 15 s; the page's clock is moved past it. */
export const STARTUP_MS = 15_000;

/**
 * Waits for the panel and its engine (the panel is drawn first), then runs the start-up display out so
 * that the LCD shows its normal lines.
 */
export async function readyPanel(page: Page): Promise<void> {
  await page.locator('[aria-label="Vexmoor instrument panel"][data-engine="ready"]').waitFor();
  await page.clock.fastForward(STARTUP_MS);
}

/**
 * A session on the page once the engine has loaded, the panel is drawn and the start-up display is over.
 * The page's clock is installed before the page loads; it runs on in real time after the jump.
 */
export async function openPanel(url: string): Promise<Session> {
  const session = await openSession(url, { controlClock: true });
  await readyPanel(session.page);
  return session;
}
