// A small static server for the browser build: serves one folder (the site)
// on one address, gzipped when the browser takes it, and prints the address.
//   node web/serve.mjs --root build/web/site [--host 127.0.0.1] [--port 8080]
// --port 0 takes any free port. Only files inside the root are served.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  if (i + 1 >= args.length) {
    console.error(`serve: ${name} needs a value`);
    process.exit(2);
  }
  return args[i + 1];
}
const root = path.resolve(option('--root', 'build/web/site'));
const host = option('--host', '127.0.0.1');
const port = Number(option('--port', '8080'));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: bad port ${option('--port')}`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const compressed = new Map();  // path -> { mtimeMs, body }: each file is compressed once

async function serve(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    // The page's progress bar counts the bytes it unpacks.
    'X-Unpacked-Length': String(info.size),
  };
  let body;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    let entry = compressed.get(file);
    if (!entry || entry.mtimeMs !== info.mtimeMs) {
      entry = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
      compressed.set(file, entry);
    }
    body = entry.body;
    headers['Content-Encoding'] = 'gzip';
  } else {
    body = await readFile(file);
  }
  headers['Content-Length'] = String(body.length);
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

const server = createServer((req, res) => {
  serve(req, res).catch((e) => {
    console.error(`serve: ${req.url}: ${e.message}`);
    if (!res.headersSent) res.writeHead(500);
    res.end();
  });
});
server.on('error', (e) => {
  console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const a = server.address();
  const shown = a.family === 'IPv6' ? `[${a.address}]` : a.address;
  console.log(`Huvari Rush in a browser: http://${shown}:${a.port}/`);
});
