import { compileEngineModule } from './compileEngineModule';
import type { Engine } from './engine';
import type { EngineLayer } from './engineLayer';
import { wasmEngine } from './wasmEngine';

/** The factory's hook that lets the page instantiate a module it compiled itself. */
type InstantiateWasm = (imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => object;

interface EngineModuleLayer {
  loadEngine(options: { instantiateWasm: InstantiateWasm }): Promise<EngineLayer>;
}

/** Where the build puts the module's layer, its module and .wasm: beside the page, in engine/. */
export const ENGINE_MODULE_PATH = 'engine/engine.mjs';
export const ENGINE_WASM_PATH = 'engine/vexmoor-engine.wasm';

export function engineWasmUrl(baseUri: string): string {
  return new URL(ENGINE_WASM_PATH, baseUri).href;
}

/**
 * Loads the WebAssembly engine from beside the page. It is fetched at run time rather than bundled, so
 * the page builds and its tests run without the module; the build copies it in when it has been made.
 * The module's bytes are fetched and compiled at once, beside the import of its JavaScript layer, rather
 * than after it. A module compiled already (the page's, handed to its worker) is instantiated as it is.
 */
export async function loadEngine(
  baseUri: string = document.baseURI,
  compiled: Promise<WebAssembly.Module> = compileEngineModule(engineWasmUrl(baseUri)),
): Promise<Engine> {
  // Heard below once the layer has loaded; a layer that fails first reports its own failure.
  compiled.catch(() => undefined);
  // The factory's own promise never settles when the hook fails, so the failure is raced beside it.
  let failed: (reason: unknown) => void = () => undefined;
  const failure = new Promise<never>((_, reject) => (failed = reject));
  const instantiateWasm: InstantiateWasm = (imports, receive) => {
    compiled
      .then(async (module) => receive(await WebAssembly.instantiate(module, imports), module))
      .catch(failed);
    return {};
  };
  const layer = (await import(/* @vite-ignore */ new URL(ENGINE_MODULE_PATH, baseUri).href)) as EngineModuleLayer;
  return wasmEngine(await Promise.race([layer.loadEngine({ instantiateWasm }), failure]));
}
