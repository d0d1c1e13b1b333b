// Where the main thread's time goes while a 1,000-file 100 MB folder loads: a Chromium trace of one load,
// from the pick until the tree and the LCD's file count show. Prints every main-thread task over 40 ms with
// what ran inside it, and the JavaScript functions with the most time of their own over the whole load.
// Run on its own: VEXMOOR_PROFILE=1 npx vitest run --config vitest.bench.config.ts bench/loadProfile.bench.test.ts
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, inject, it } from 'vitest';
import { openPanel, type Session } from '../e2e/browser';
import { makeSizedDisk } from '../e2e/fixtureDisk';
import * as ui from '../e2e/selectors';
import { startServer } from '../scripts/serve.mjs';

const FILES = Number(process.env.VEXMOOR_PROFILE_FILES ?? 1000);
const BYTES = FILES === 1000 ? 100 * 1_048_576 : 1_474_560;

interface TraceEvent {
  readonly name: string;
  readonly cat: string;
  readonly ph: string;
  readonly ts: number;
  readonly dur?: number;
  readonly pid: number;
  readonly tid: number;
  readonly args?: { readonly name?: string; readonly data?: Record<string, unknown> };
}

interface CpuProfile {
  readonly nodes: { id: number; callFrame: { functionName: string; url: string; lineNumber: number }; children?: number[] }[];
  readonly samples: number[];
  readonly timeDeltas: number[];
  readonly startTime: number;
}

let scratch: string;
let session: Session | undefined;
beforeAll(() => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-profile-'));
});
afterAll(async () => {
  await session?.close();
  rmSync(scratch, { recursive: true, force: true });
});

const ms = (micros: number): string => `${(micros / 1000).toFixed(1)} ms`;

// The trace's events nested in a task, as the time each name took in all (its own and its children's).
function inside(events: readonly TraceEvent[], task: TraceEvent): string {
  const end = task.ts + (task.dur ?? 0);
  const byName = new Map<string, number>();
  for (const event of events) {
    if (event === task || event.ts < task.ts || event.ts >= end || !event.dur) continue;
    const detail =
      event.name === 'FunctionCall' || event.name === 'TimerFire' || event.name === 'EventDispatch'
        ? `${event.name} ${String(event.args?.data?.functionName ?? event.args?.data?.type ?? '')}`
        : event.name;
    byName.set(detail, (byName.get(detail) ?? 0) + event.dur);
  }
  return [...byName]
    .sort((a, b) => b[1] - a[1])
    .slice(0, 8)
    .map(([name, dur]) => `${name} ${ms(dur)}`)
    .join('; ');
}

// Every sample's function, weighted by the time until the next sample, inside [from, to] (trace micros).
function selfTimes(profile: CpuProfile, within: readonly TraceEvent[]): [string, number][] {
  const inside = (at: number): boolean => within.some((task) => at >= task.ts && at <= task.ts + (task.dur ?? 0));
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const totals = new Map<string, number>();
  let at = profile.startTime;
  profile.samples.forEach((id, index) => {
    at += profile.timeDeltas[index] ?? 0;
    if (!inside(at)) return;
    const frame = byId.get(id)!.callFrame;
    if (frame.functionName === '(idle)' || frame.functionName === '(program)') return;
    const where = frame.url ? `${frame.url.split('/').pop()}:${frame.lineNumber}` : '';
    const name = `${frame.functionName || '(anonymous)'} ${where}`;
    totals.set(name, (totals.get(name) ?? 0) + (profile.timeDeltas[index + 1] ?? 0));
  });
  return [...totals].sort((a, b) => b[1] - a[1]);
}

describe.runIf(process.env.VEXMOOR_PROFILE)('load profile', () => {
  it(`the main thread during a ${FILES}-file load`, async () => {
    const folder = makeSizedDisk(scratch, 'LARGE', FILES, BYTES);
    // Another build may be profiled, for example one built without minifying: VEXMOOR_PROFILE_DIST=/path/to/dist.
    const other = process.env.VEXMOOR_PROFILE_DIST ? await startServer({ root: process.env.VEXMOOR_PROFILE_DIST }) : undefined;
    session = await openPanel(other?.url ?? inject('pageUrl'));
    const { page } = session;
    await ui.modeButton(page, 'data').click();
    const cdp = await page.context().newCDPSession(page);
    const events: TraceEvent[] = [];
    cdp.on('Tracing.dataCollected', ({ value }) => events.push(...(value as unknown as TraceEvent[])));
    const traced = new Promise<void>((done) => cdp.once('Tracing.tracingComplete', () => done()));
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Tracing.start', {
      transferMode: 'ReportEvents',
      traceConfig: {
        includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'v8'],
      },
    });
    await cdp.send('Profiler.start');
    await ui.folderInput(page).setInputFiles(folder);
    // Polled by the page itself, seldom: the driver's own queries would show in the profile.
    await page.waitForFunction(
      (count) =>
        document.querySelector('[data-testid="lcd-right"]')?.textContent === `${count} FILES` &&
        document.querySelectorAll('[data-node-id]').length > 0,
      FILES,
      { timeout: 300_000, polling: 500 },
    );
    await page.waitForTimeout(300);
    const { profile } = (await cdp.send('Profiler.stop')) as unknown as { profile: CpuProfile };
    await cdp.send('Tracing.end');
    await traced;

    const main = events.find((event) => event.name === 'thread_name' && event.args?.name === 'CrRendererMain');
    const onMain = events.filter((event) => main && event.pid === main.pid && event.tid === main.tid);
    // The pick is the folder input's change event: times are given from its start.
    const pick = onMain.find((event) => event.name === 'EventDispatch' && event.args?.data?.type === 'change')?.ts ?? 0;
    const tasks = onMain.filter((event) => event.name === 'RunTask' && event.ts + (event.dur ?? 0) >= pick && (event.dur ?? 0) > 40_000);
    const lines = [`Main-thread tasks over 40 ms after the pick (${FILES} files):`];
    for (const task of tasks) lines.push(`  +${ms(task.ts - pick)} ${ms(task.dur ?? 0)}: ${inside(onMain, task)}`);
    lines.push('JavaScript functions by their own time inside those tasks:');
    for (const [name, micros] of selfTimes(profile, tasks).slice(0, 25)) lines.push(`  ${ms(micros)} ${name}`);
    console.log(lines.join('\n'));
    other?.server.close();
  });
});
