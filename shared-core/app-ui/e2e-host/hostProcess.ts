// The browser host as a user starts it, with a stand-in browser: the program it is told to start writes
// the address it is given (with the key in its fragment) to a file, and the test opens that address.
import { spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

/** The command that starts the host's test build; VEXMOOR_BROWSER_HOST holds it, words split on spaces. */
export const HOST_COMMAND = (process.env.VEXMOOR_BROWSER_HOST ?? '').split(' ').filter(Boolean);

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
  const browser = join(work, 'browser.sh');
  writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(browser, 0o755);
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
  const addresses = () => (existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []);
  for (let waited = 0; addresses().length === 0; waited += 100) {
    if (waited > 30_000 || child.exitCode !== null) throw new Error(`The host opened no window: ${output}`);
    await sleep(100);
  }
  const main = new URL(addresses()[0] ?? '');
  const key = new URLSearchParams(main.hash.slice(1)).get('key') ?? '';
  return { process: child, addresses, origin: main.origin, key, output: () => output, ended };
}
