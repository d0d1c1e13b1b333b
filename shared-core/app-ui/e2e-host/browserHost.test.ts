// The browser host end to end: the real program, its real server, and the page in Debian's Chromium
// driving it. Requests that are not its page's are refused and write nothing; the page's backup and
// exports through the host's commands write what the command line writes.
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openPanel, type Session } from '../e2e/browser';
import { cliPackage, filesBelow, type CliCommand } from '../e2e/commandLine';
import { DISK_FILES, makeDisk } from '../e2e/fixtureDisk';
import { packageDifferences } from '../e2e/packageComparison';
import * as ui from '../e2e/selectors';
import { defaultOutputFolder, hostPath, startHost, type RunningHost } from './hostProcess';

let scratch: string;
let disk: string;
let host: RunningHost;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-browser-host-'));
  disk = makeDisk(scratch);
  host = await startHost(scratch);
});
afterAll(async () => {
  if (host?.process.exitCode === null) {
    host.process.kill();
    await host.ended;
  }
  rmSync(scratch, { recursive: true, force: true, maxRetries: 3 });
});

interface Reply {
  readonly status: number;
  readonly headers: Record<string, string | string[] | undefined>;
  readonly body: string;
}

/** One raw request, every header as given (a browser would not let a page set Host). */
function send(path: string, headers: Record<string, string>, body = '', method = 'POST'): Promise<Reply> {
  const { hostname, port } = new URL(host.origin);
  return new Promise((done, fail) => {
    const call = request({ hostname, port, path, method, headers, setHost: false }, (response) => {
      let text = '';
      response.on('data', (chunk: Buffer) => (text += chunk.toString()));
      response.on('end', () => done({ status: response.statusCode ?? 0, headers: response.headers, body: text }));
    });
    call.on('error', fail);
    call.end(body);
  });
}

describe('who may call the browser host', () => {
  const own = () => ({ Host: new URL(host.origin).host, Origin: host.origin, 'X-Vexmoor-Key': host.key, 'X-Vexmoor-Window': 'main' });
  const writeCommand = (path: string) => JSON.stringify({ command: 'write_text_file', args: { path: hostPath(path), contents: 'written' } });

  it.each<[string, (headers: Record<string, string>) => Record<string, string>]>([
    ['no secret', ({ 'X-Vexmoor-Key': _key, ...rest }) => rest],
    ['a wrong secret', (headers) => ({ ...headers, 'X-Vexmoor-Key': [...host.key].reverse().join('') })],
    ['a foreign Origin', (headers) => ({ ...headers, Origin: 'https://evil.example' })],
    ['a foreign Host', (headers) => ({ ...headers, Host: `evil.example:${new URL(host.origin).port}` })],
  ])('refuses a command with %s: 403, and nothing is written', async (_case, change) => {
    const target = join(scratch, `refused-${_case.replace(/\W+/g, '-')}.txt`);
    for (const path of ['/host/command', '/host/window', '/host/events', '/host/test']) {
      const reply = await send(path, change(own()), path === '/host/command' ? writeCommand(target) : '{"op":"current"}');
      expect(reply.status, path).toBe(403);
    }
    expect(existsSync(target)).toBe(false);
  });

  it('answers its own page, with no CORS header and no cookie, and serves the page files only under its own name', async () => {
    const target = join(scratch, 'granted.txt');
    const reply = await send('/host/command', own(), writeCommand(target));
    expect(reply.status).toBe(200);
    expect(existsSync(target)).toBe(true);
    for (const answered of [reply, await send('/index.html', { Host: new URL(host.origin).host }, '', 'GET')]) {
      expect(answered.status).toBe(200);
      expect(Object.keys(answered.headers).filter((name) => /^access-control-|^set-cookie$/i.test(name))).toEqual([]);
    }
    expect((await send('/index.html', { Host: 'evil.example' }, '', 'GET')).status).toBe(403);
    expect(host.output()).not.toContain(host.key);
  });
});

describe('the page in a browser, through the host', () => {
  const out = () => join(scratch, 'out');
  // The window's own log lines, for steps the command line never takes.
  const windowLines = () => [
    `Using default output folder: ${defaultOutputFolder(join(scratch, 'home'))}. Change it with OUTPUT FOLDER.`,
    `Output folder selected: ${hostPath(out())}.`,
  ];

  /** A fresh page from the host with the disk loaded and the output folder taken from the host's dialog. */
  async function readyPage(): Promise<Session> {
    const session = await openPanel(host.addresses()[0] ?? '');
    const { page } = session;
    expect(page.url()).toBe(`${host.origin}/index.html`);
    const answered = await page.evaluate(
      async ({ key, folder }) =>
        (await fetch('/host/test', { method: 'POST', headers: { 'X-Vexmoor-Key': key, 'X-Vexmoor-Window': 'main' }, body: JSON.stringify({ op: 'answerDialog', value: folder }) })).status,
      { key: host.key, folder: hostPath(out()) },
    );
    expect(answered).toBe(200);
    await ui.outputFolderButton(page).click();
    await expect.poll(() => ui.outputDisplay(page).textContent(), { timeout: 10_000 }).toBe(hostPath(out()));
    await ui.folderInput(page).setInputFiles(disk);
    await expect.poll(() => ui.lcdStatsRight(page).textContent(), { timeout: 30_000 }).toBe(`${DISK_FILES.length} FILES`);
    return session;
  }

  it('shows the panel from the host, and its MOCK DISK loads', async () => {
    const session = await openPanel(host.addresses()[0] ?? '');
    try {
      const { page } = session;
      await ui.modeButton(page, 'test').click();
      await ui.mockDiskButton(page).click();
      await ui.modeButton(page, 'data').click();
      await expect.poll(() => ui.resultRows(page).count(), { timeout: 30_000 }).toBeGreaterThan(0);
      expect(await ui.lcdStatsRight(page).textContent()).toMatch(/^[1-9]\d* FILES$/);
      expect(session.pageErrors).toEqual([]);
    } finally {
      await session.close();
    }
  });

  const ACTIONS: { action: ui.ExportAction; command: CliCommand }[] = [
    { action: 'backupDisk', command: 'backup' },
    { action: 'exportMidi', command: 'export-midi' },
    { action: 'exportSysex', command: 'export-sysex' },
  ];
  for (const { action, command } of ACTIONS) {
    it(`${action} writes what vexmoor-cli ${command} writes for the same folder`, async () => {
      const session = await readyPage();
      try {
        const { page } = session;
        const shown = await ui.packageName(page).textContent();
        await ui.actionButton(page, action).click();
        await expect.poll(() => ui.packageName(page).textContent(), { timeout: 30_000 }).not.toBe(shown);
        // The package is a new folder of that name somewhere below the chosen folder.
        const name = (await ui.packageName(page).textContent()) ?? '';
        const found = readdirSync(out(), { recursive: true, encoding: 'utf8' }).filter((path) => basename(path) === name);
        expect(found).toHaveLength(1);
        const mine = filesBelow(join(out(), found[0] ?? ''));
        expect(packageDifferences(mine, cliPackage(command, disk, scratch), windowLines())).toEqual([]);
        expect(session.pageErrors).toEqual([]);
      } finally {
        await session.close();
      }
    });
  }
});

describe('the end of the program', () => {
  it('ends by itself once its last page has gone', async () => {
    const code = await host.ended;
    expect(code).toBe(0);
  }, 40_000);
});
