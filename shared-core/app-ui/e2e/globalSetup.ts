// Serves the built page on 127.0.0.1 for the whole run; the tests read its address with inject('pageUrl').
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { TestProject } from 'vitest/node';
import { startServer } from '../scripts/serve.mjs';

declare module 'vitest' {
  export interface ProvidedContext {
    pageUrl: string;
  }
}

const DIST = fileURLToPath(new URL('../dist', import.meta.url));

export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  for (const needed of ['index.html', 'engine/engine.mjs', 'engine/vexmoor-engine.wasm']) {
    if (!existsSync(`${DIST}/${needed}`)) throw new Error(`dist/${needed} is missing: run "make wasm page" first.`);
  }
  const { server, url } = await startServer({ root: DIST });
  project.provide('pageUrl', url);
  return () => new Promise((done) => server.close(() => done()));
}
