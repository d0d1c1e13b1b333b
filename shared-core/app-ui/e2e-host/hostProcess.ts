// The browser host as a user starts it, with a stand-in browser: the program it is told to start writes
// the address it is given (with the key in its fragment) to a file, and the test opens that address.
// The host may be the Windows program under Wine ("wine vexmoor-test.exe"): then the stand-in is a batch
// file, and every path the host is handed or names is a Windows one on Wine's drive Z:.
import { spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { userInfo } from 'node:os';
import { basename, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

/** The command that starts the host's test build; VEXMOOR_BROWSER_HOST holds it, words split on spaces. */
export const HOST_COMMAND = (process.env.VEXMOOR_BROWSER_HOST ?? '').split(' ').filter(Boolean);

/** Whether the host is a Windows program run by Wine. */
export const UNDER_WINE = /^wine(64)?$/.test(basename(HOST_COMMAND[0] ?? ''));

/** A Linux path as the host names it: under Wine, on drive Z:, which is the Linux root. */
export function hostPath(linuxPath: string): string {
  return UNDER_WINE ? `Z:${linuxPath.replaceAll('/', '\\')}` : linuxPath;
}

/**
 * Where the host puts packages until told otherwise: below HOME, which the test sets, or on Windows below
 * the user's profile, which Wine makes C:\users\NAME (Wine hides HOME from Windows programs).
 */
export function defaultOutputFolder(home: string): string {
  return UNDER_WINE ? `C:\\users\\${userInfo().username}\\Documents\\Vexmoor\\Exports` : join(home, 'Documents', 'Vexmoor', 'Exports');
}

/** A stand-in browser that appends the address it is started with to `opened`. */
function writeStandInBrowser(work: string, opened: string): string {
  if (UNDER_WINE) {
    // The host quotes each argument; inside the quotes cmd takes the address's "&" as text.
    const browser = join(work, 'browser.bat');
    writeFileSync(browser, `@echo %1>>"${hostPath(opened)}"\r\n`);
    return hostPath(browser);
  }
  const browser = join(work, 'browser.sh');
  writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(browser, 0o755);
  return browser;
}

export interface RunningHost {
  readonly process: ChildProcess;
  /** Each address the host opened, in order; the first is the main window's. */
  addresses(): string[];
  readonly origin: string;
  readonly key: string;
  /** Standard output so far: the test platform notes each dialog there. */
  output(): string;
  /** Resolves with the exit code once the program has ended. */
  readonly ended: Promise<number | null>;
}

export async function startHost(work: string): Promise<RunningHost> {
  const home = join(work, 'home');
  mkdirSync(home, { recursive: true });
  const opened = join(work, 'opened.txt');
  const browser = writeStandInBrowser(work, opened);
  // The desktop's opener stands in too: it notes what it is handed.
  const bin = join(work, 'bin');
  mkdirSync(bin, { recursive: true });
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${join(work, 'xdg-open.txt')}'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  const [program, ...args] = HOST_COMMAND;
  if (!program) throw new Error('VEXMOOR_BROWSER_HOST names no program.');
  const child = spawn(program, args, {
    env: { ...process.env, PATH: `${bin}:${process.env.PATH ?? ''}`, HOME: home, VEXMOOR_BROWSER: browser, XDG_RUNTIME_DIR: work, DISPLAY: '', WAYLAND_DISPLAY: '' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  child.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  const ended = new Promise<number | null>((done) => child.on('exit', (code) => done(code)));
  // A batch file's echo keeps the quotes and ends its lines with CR LF.
  const addresses = () =>
    existsSync(opened)
      ? readFileSync(opened, 'utf8')
          .split('\n')
          .map((line) => line.trim().replace(/^"(.*)"$/, '$1'))
          .filter(Boolean)
      : [];
  for (let waited = 0; addresses().length === 0; waited += 100) {
    if (waited > 30_000 || child.exitCode !== null) throw new Error(`The host opened no window: ${output}`);
    await sleep(100);
  }
  const main = new URL(addresses()[0] ?? '');
  const key = new URLSearchParams(main.hash.slice(1)).get('key') ?? '';
  return { process: child, addresses, origin: main.origin, key, output: () => output, ended };
}
