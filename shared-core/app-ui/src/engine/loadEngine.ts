import type { Engine } from './engine';
import type { EngineLayer } from './engineLayer';
import { wasmEngine } from './wasmEngine';

interface EngineModuleLayer {
  loadEngine(): Promise<EngineLayer>;
}

/** Where the build puts the module's layer, its module and .wasm: beside the page, in engine/. */
export const ENGINE_MODULE_PATH = 'engine/engine.mjs';

/**
 * Loads the WebAssembly engine from beside the page. It is fetched at run time rather than bundled, so
 * the page builds and its tests run without the module; the build copies it in when it has been made.
 */
export async function loadEngine(baseUri: string = document.baseURI): Promise<Engine> {
  const url = new URL(ENGINE_MODULE_PATH, baseUri).href;
  const layer = (await import(/* @vite-ignore */ url)) as EngineModuleLayer;
  return wasmEngine(await layer.loadEngine());
}
