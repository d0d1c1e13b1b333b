// Puts the engine's WebAssembly module and its JavaScript layer, as `make wasm` leaves them, beside the
// built page (dist/engine/), where the page loads them at run time.
import { copyFileSync, existsSync, mkdirSync } from 'node:fs';
import { basename, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

export const ENGINE_FILES = [
  resolve(here, '../app/wasm/engine.mjs'),
  resolve(here, '../../build-wasm/wasm/vexmoor-engine.mjs'),
  resolve(here, '../../build-wasm/wasm/vexmoor-engine.wasm'),
];

export function engineBesidePage() {
  return {
    name: 'vexmoor-engine-beside-page',
    apply: 'build',
    closeBundle() {
      const missing = ENGINE_FILES.filter((file) => !existsSync(file));
      if (missing.length > 0) {
        this.warn(`engine not copied, missing: ${missing.join(', ')} (run make wasm)`);
        return;
      }
      const target = resolve(here, 'dist/engine');
      mkdirSync(target, { recursive: true });
      for (const file of ENGINE_FILES) copyFileSync(file, resolve(target, basename(file)));
    },
  };
}
