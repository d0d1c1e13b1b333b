// The static server answers files below its folder and nothing else.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import type { Server } from 'node:http';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startServer } from '../scripts/serve.mjs';

let scratch: string;
let server: Server;
let base: URL;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-serve-'));
  mkdirSync(join(scratch, 'dist/engine'), { recursive: true });
  writeFileSync(join(scratch, 'dist/index.html'), '<p>page</p>');
  writeFileSync(join(scratch, 'dist/engine/vexmoor-engine.wasm'), Uint8Array.of(0, 0x61, 0x73, 0x6d));
  writeFileSync(join(scratch, 'secret.txt'), 'outside');
  const started = await startServer({ root: join(scratch, 'dist') });
  server = started.server;
  base = new URL(started.url);
});
afterAll(async () => {
  await new Promise((done) => server.close(done));
  rmSync(scratch, { recursive: true, force: true });
});

// Raw paths, sent as written (no client-side normalising of "..").
function fetchRaw(path: string, method = 'GET'): Promise<{ status: number; type: string; body: string }> {
  return new Promise((resolve, reject) => {
    const sent = request({ host: base.hostname, port: base.port, path, method }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk: string) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode ?? 0, type: response.headers['content-type'] ?? '', body }));
    });
    sent.on('error', reject);
    sent.end();
  });
}

describe('the page server', () => {
  it.each([
    ['/', 200, 'text/html; charset=utf-8'],
    ['/index.html?x=1', 200, 'text/html; charset=utf-8'],
    ['/engine/vexmoor-engine.wasm', 200, 'application/wasm'],
    ['/engine/', 404, 'text/plain; charset=utf-8'],
    ['/missing.js', 404, 'text/plain; charset=utf-8'],
  ])('%s answers %i', async (path, status, type) => {
    const answer = await fetchRaw(path);
    expect([answer.status, answer.type]).toEqual([status, type]);
  });

  it.each(['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/engine/..%2f..%2fsecret.txt', '/%00', '/%E0%A4%A'])(
    'never answers a file outside its folder: %s',
    async (path) => {
      const answer = await fetchRaw(path);
      expect(answer.status).toBeGreaterThanOrEqual(400);
      expect(answer.body).not.toContain('outside');
    },
  );

  it('refuses methods other than GET and HEAD', async () => {
    expect((await fetchRaw('/', 'POST')).status).toBe(405);
    expect(await fetchRaw('/', 'HEAD')).toMatchObject({ status: 200, body: '' });
  });
});
