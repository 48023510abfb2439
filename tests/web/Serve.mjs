// Serves the browser build on 127.0.0.1: each file as it is, or its precompressed .br or .gz
// copy beside it with Content-Encoding when the browser accepts that encoding, and the type
// that lets the browser compile WebAssembly while it streams in. Hashed file names never
// change their bytes and may be kept for a year; the page, the worker and the manifest are
// asked for afresh each time.
//
// node Serve.mjs FOLDER [PORT]   (as a program: what `make play-web` runs)

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.data': 'application/octet-stream',
};
const Hashed = /\.[0-9a-f]{16}\.[a-z]+$|^\/data\/[0-9a-f]{16}$/;

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// The encodings the request accepts (q=0 refuses one), best first.
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => accepted.has(name));
}

// `options.cache`: false sends every answer with no-store (tests measure first visits).
export async function serve(folder, { port = 0, cache = false } = {}) {
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.includes('..')) {
      response.writeHead(403).end();
      return;
    }
    if (path === '/') path = '/tilegame.html';
    const file = join(folder, path);
    if (!(await isFile(file))) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[extname(path)] ?? 'application/octet-stream',
      'Cache-Control': !cache ? 'no-store'
                     : Hashed.test(path) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let body = null;
    for (const [encoding, suffix] of acceptedEncodings(request.headers['accept-encoding'])) {
      if (await isFile(file + suffix)) {
        body = await readFile(file + suffix);
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    body ??= await readFile(file);
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node Serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, { port: Number(port), cache: true });
  console.log(`The game is at ${url}tilegame.html (Ctrl+C stops the server)`);
}
