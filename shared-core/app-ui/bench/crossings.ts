// Counts what the page hands into the engine module: every call of the module's functions, classes and
// their methods (embind's, below the page's JavaScript layer) with the bytes of the JSON records among its
// arguments.
// The served layer is rewritten on its way into this one session only, so the page and the module run
// unchanged and a timed load elsewhere pays nothing for the counting.
import type { Page } from 'playwright-core';

/** One entry point of the module: how often it was called and the UTF-8 bytes of the records it carried. */
export interface Crossing {
  readonly name: string;
  readonly calls: number;
  readonly bytes: number;
  /** Calls with a JSON list among their arguments (a file list, a picked-file list). */
  readonly listCalls: number;
  readonly listBytes: number;
}

const FACTORY_IMPORT = "import createEngine from './vexmoor-engine.mjs';";

// Runs in the page, in place of the layer's import of the module's factory.
const COUNTING_FACTORY = `
import createCountedEngine from './vexmoor-engine.mjs';
const utf8 = new TextEncoder();
const tally = new Map();
globalThis.__crossings = {
  reset: () => tally.clear(),
  read: () => [...tally.entries()].map(([name, t]) => ({ name, ...t })),
};
function note(name, args) {
  const t = tally.get(name) ?? { calls: 0, bytes: 0, listCalls: 0, listBytes: 0 };
  let bytes = 0;
  let listBytes = 0;
  for (const arg of args) {
    if (typeof arg !== 'string' || !(arg.startsWith('{') || arg.startsWith('['))) continue;
    const size = utf8.encode(arg).length;
    bytes += size;
    if (arg.startsWith('[')) listBytes += size;
  }
  t.calls += 1;
  t.bytes += bytes;
  if (listBytes > 0) {
    t.listCalls += 1;
    t.listBytes += listBytes;
  }
  tally.set(name, t);
}
const counted = (name, fn) =>
  new Proxy(fn, {
    apply(target, self, args) {
      note(name, args);
      return Reflect.apply(target, self, args);
    },
    construct(target, args) {
      note(name, args);
      return Reflect.construct(target, args);
    },
  });
// An embind class's methods are counted on its prototype: a load handed in slices crosses through them.
function countMethods(module) {
  for (const [className, value] of Object.entries(module)) {
    if (typeof value !== 'function' || !value.prototype || className.startsWith('_')) continue;
    for (const method of Object.getOwnPropertyNames(value.prototype)) {
      const descriptor = Object.getOwnPropertyDescriptor(value.prototype, method);
      if (method === 'constructor' || typeof descriptor?.value !== 'function') continue;
      value.prototype[method] = counted(className + '.' + method, descriptor.value);
    }
  }
}
async function createEngine(options) {
  const module = await createCountedEngine(options);
  countMethods(module);
  const wrapped = new Map();
  return new Proxy(module, {
    get(target, key) {
      const value = Reflect.get(target, key);
      // The heap views and malloc/free are the byte path, not records.
      if (typeof value !== 'function' || typeof key !== 'string' || key.startsWith('_') || key.startsWith('HEAP')) return value;
      if (!wrapped.has(key)) wrapped.set(key, counted(key, value));
      return wrapped.get(key);
    },
  });
}
`;

/** Serves this session's engine layer with the counting factory in place of the module's own. */
export async function countCrossings(page: Page): Promise<void> {
  await page.route('**/engine/engine.mjs', async (route) => {
    const response = await route.fetch();
    const layer = await response.text();
    if (!layer.includes(FACTORY_IMPORT)) throw new Error(`engine.mjs no longer has "${FACTORY_IMPORT}"`);
    await route.fulfill({ response, body: layer.replace(FACTORY_IMPORT, COUNTING_FACTORY) });
  });
}

export async function resetCrossings(page: Page): Promise<void> {
  await page.evaluate(() => (globalThis as unknown as { __crossings: { reset(): void } }).__crossings.reset());
}

export async function readCrossings(page: Page): Promise<Crossing[]> {
  const crossings = await page.evaluate(() =>
    (globalThis as unknown as { __crossings: { read(): Crossing[] } }).__crossings.read(),
  );
  return crossings.sort((a, b) => b.bytes - a.bytes || b.calls - a.calls);
}

const kB = (bytes: number): string => `${(bytes / 1000).toFixed(1)} kB`;

/** "N calls with records, B; of them L with a list, LB" and the entry points that carried records. */
export function describeCrossings(crossings: readonly Crossing[]): string[] {
  const carrying = crossings.filter((c) => c.bytes > 0);
  const total = (pick: (c: Crossing) => number): number => carrying.reduce((sum, c) => sum + pick(c), 0);
  return [
    `  records into the module during the load: ${total((c) => c.calls)} calls carrying ${kB(total((c) => c.bytes))}; ` +
      `${total((c) => c.listCalls)} of them carry a list (${kB(total((c) => c.listBytes))}); ` +
      `${crossings.reduce((sum, c) => sum + c.calls, 0)} module calls in all`,
    ...carrying.map(
      (c) => `    ${c.name}: ${c.calls} calls, ${kB(c.bytes)}` + (c.listCalls > 0 ? ` (${c.listCalls} with a list, ${kB(c.listBytes)})` : ''),
    ),
  ];
}
