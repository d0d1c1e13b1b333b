import { describe, expect, it } from 'vitest';
import { compileEngineModule, type WasmCompiler } from './compileEngineModule';

const URL = 'vexmoor://app/engine/vexmoor-engine.wasm';
const BYTES = new Uint8Array([0, 97, 115, 109]);

/** A compiler that records how it was asked; `streaming` says what its streaming compile does. */
function compiler(streaming: 'compiles' | 'refuses' | 'absent') {
  const calls: string[] = [];
  const module = {} as WebAssembly.Module;
  const wasm: WasmCompiler = {
    compile: async (bytes) => {
      calls.push(`compile ${new Uint8Array(bytes as ArrayBuffer).length}`);
      return module;
    },
    ...(streaming === 'absent'
      ? {}
      : {
          compileStreaming: async (source: Response | PromiseLike<Response>) => {
            const response = await source;
            calls.push(`stream ${response.headers.get('content-type')}`);
            if (streaming === 'refuses') throw new TypeError('Incorrect response MIME type.');
            return module;
          },
        }),
  };
  return { wasm, calls, module };
}

function server(status: number, type = 'application/wasm') {
  const fetched: string[] = [];
  const get = async (url: string) => {
    fetched.push(url);
    return new Response(status === 200 ? BYTES : null, { status, headers: { 'content-type': type } });
  };
  return { get, fetched };
}

describe('compiling the engine module', () => {
  it.each([
    ['streams when the scheme answers application/wasm', 'compiles', 'application/wasm', ['stream application/wasm'], 1],
    ['compiles the whole bytes when the scheme answers another type', 'refuses', 'application/octet-stream', ['stream application/octet-stream', 'compile 4'], 2],
    ['compiles the whole bytes where streaming is missing', 'absent', 'application/wasm', ['compile 4'], 1],
  ] as const)('%s', async (_, streaming, type, calls, fetches) => {
    const wasm = compiler(streaming);
    const scheme = server(200, type);
    await expect(compileEngineModule(URL, wasm.wasm, scheme.get)).resolves.toBe(wasm.module);
    expect(wasm.calls).toEqual(calls);
    expect(scheme.fetched).toEqual(Array(fetches).fill(URL));
  });

  it('rejects with the status when the module is missing', async () => {
    const wasm = compiler('refuses');
    await expect(compileEngineModule(URL, wasm.wasm, server(404).get)).rejects.toThrow(`The engine module answered 404 at ${URL}.`);
  });
});
