// A static server for the page on the loopback address, gzip as a web server sends it; counts
// the bytes sent.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.data': 'application/octet-stream', '.md': 'text/plain; charset=utf-8' };

function serve(pageDir) {
  const root = path.resolve(pageDir);
  const gzipped = new Map();
  const stats = { sent: 0 };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(req.url.split('?')[0]).replace(/^\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
    const body = gzipped.get(file);
    stats.sent += body.length;
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Encoding': 'gzip', 'Cache-Control': 'no-store' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    stats.url = `http://127.0.0.1:${server.address().port}/`;
    stats.close = () => server.close();
    resolve(stats);
  }));
}

// Debian's chromium, software WebGL where the machine has no graphics card.
const chromiumArgs = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox',
  '--autoplay-policy=user-gesture-required'];

module.exports = { serve, chromiumArgs };
