// Serves the built page (dist/) on 127.0.0.1 and prints its address: the page in a plain browser, and the
// origin the browser tests load. Only files below the folder are answered; nothing is listed or written.
//
//   node scripts/serve.mjs [--port N] [--root FOLDER]      (port 0, the default, takes any free port)
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.wav': 'audio/wav',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// The file a request path names below `root`, or null when it would leave it or does not decode.
function fileFor(root, requestUrl) {
  let path;
  try {
    path = decodeURIComponent(new URL(requestUrl, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(root, `.${path.endsWith('/') ? `${path}index.html` : path}`);
  return file === root || file.startsWith(root + sep) ? file : null;
}

function answer(response, status, text) {
  response.writeHead(status, { 'content-type': 'text/plain; charset=utf-8' });
  response.end(`${text}\n`);
}

/** Starts serving `root`; resolves with the server and its address once it listens. */
export function startServer({ root, port = 0 }) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('allow', 'GET, HEAD');
      answer(response, 405, 'Method not allowed');
      return;
    }
    const file = fileFor(base, request.url ?? '/');
    if (!file) {
      answer(response, 400, 'Bad path');
      return;
    }
    let size;
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      size = info.size;
    } catch {
      answer(response, 404, 'Not found');
      return;
    }
    response.writeHead(200, {
      'content-type': TYPES[extname(file).toLowerCase()] ?? 'application/octet-stream',
      'content-length': size,
      'cache-control': 'no-store',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file)
      .on('error', () => response.destroy())
      .pipe(response);
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      resolveStart({ server, url: `http://127.0.0.1:${address.port}/` });
    });
  });
}

function option(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const root = resolve(option(args, '--root', fileURLToPath(new URL('../dist', import.meta.url))));
  const port = Number(option(args, '--port', '0'));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`Not a port: ${option(args, '--port', '')}`);
    process.exit(2);
  }
  try {
    await stat(resolve(root, 'index.html'));
  } catch {
    console.error(`No built page in ${root}: run "make page" first.`);
    process.exit(1);
  }
  const { url } = await startServer({ root, port });
  console.log(`Vexmoor is served at ${url} (Ctrl+C stops it)`);
}
