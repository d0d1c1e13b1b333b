/** The parts of the WebAssembly namespace a compile uses; a test gives its own. */
export type WasmCompiler = Pick<typeof WebAssembly, 'compile'> & Partial<Pick<typeof WebAssembly, 'compileStreaming'>>;

export type Fetch = (url: string) => Promise<Response>;

async function wholeBytes(get: Fetch, url: string): Promise<ArrayBuffer> {
  const response = await get(url);
  if (!response.ok) throw new Error(`The engine module answered ${response.status} at ${url}.`);
  return response.arrayBuffer();
}

/**
 * Compiles the engine's WebAssembly module while its bytes arrive. A scheme that does not answer with
 * application/wasm makes the streaming compile refuse; the module is then fetched again and compiled from
 * its whole bytes.
 */
export async function compileEngineModule(
  url: string,
  wasm: WasmCompiler = WebAssembly,
  get: Fetch = (address) => fetch(address, { credentials: 'same-origin' }),
): Promise<WebAssembly.Module> {
  if (wasm.compileStreaming) {
    try {
      return await wasm.compileStreaming(get(url));
    } catch {
      // Fall through to the whole bytes.
    }
  }
  return wasm.compile(await wholeBytes(get, url));
}
