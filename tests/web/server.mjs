// The page's folder on a local server, as the README asks a web server to serve it: FILE.br or FILE.gz sent as
// FILE when the browser takes that encoding, the hashed names cached for good and the others asked again.
// Used by the browser test and the first-frame benchmark.
//
//   const site = await serve(dir);   site.base, site.dir = other, site.hold(/rest\./) -> release(), site.close()
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

export async function serve(dir) {
  const held = [];  // [pattern, promise] pairs: requests whose path matches wait for their promise
  const site = { dir, held };
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const root = site.dir;
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    for (const [pattern, wait] of held) if (pattern.test(path)) await wait;
    const accepts = String(req.headers['accept-encoding'] || '');
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': /\.[0-9a-f]{10}\.[a-z]+$/.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(encoding) && existsSync(file + suffix)) {
        body = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    headers['Content-Length'] = statSync(body).size;
    res.writeHead(200, headers);
    createReadStream(body).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  site.base = `http://127.0.0.1:${server.address().port}`;
  // Requests for paths matching `pattern` wait until the returned function is called.
  site.hold = (pattern) => {
    let release;
    const entry = [pattern, new Promise((ok) => { release = ok; })];
    held.push(entry);
    return () => {
      held.splice(held.indexOf(entry), 1);
      release();
    };
  };
  site.close = () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); });
  return site;
}
