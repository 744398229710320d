// Puts the page together from the link's index.js and index.wasm, the built assets and the scenes (run by
// `make web`, cmake/Web.cmake):
//   index.html             web/shell.html with web/loader.js, the file table and the loading screen's art inline
//   index.HASH.js/.wasm    the game; HASH is of the content, so two versions' files never meet
//   title.HASH.data        the first scene's files: the scenes, fonts, sizes, and the art and sounds the title names
//   rest.HASH.data         everything else, fetched after the first frame
//   voices-CODE.HASH.data  one language's voices, fetched after the rest when the game wants them
//   manifest.webmanifest, icon-180/192/512.png, sw.js (precaches this version's files)
// and FILE.br and FILE.gz beside every file that compresses, for a server that sends them as they are.
//
//   node web/pack.mjs --page DIR --assets DIR --art DIR --scenes DIR --icons DIR --icon512 PNG --iconsvg SVG
//                     --out DIR [--note TEXT]
// --note goes into the page (a new version with the same game; the browser test's update).
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const web = dirname(fileURLToPath(import.meta.url));
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['page', 'assets', 'art', 'scenes', 'icons', 'icon512', 'iconsvg', 'out'])
  if (!args[need]) throw new Error(`pack.mjs: --${need} is needed`);
// Kept beside the link's output: the browser test makes a second version of the page from the same inputs.
writeFileSync(join(args.page, 'pack-args.json'), JSON.stringify({ ...args, out: undefined, note: undefined }));

// The scene the game starts on without --scene, and its own "next" scenes are not its.
const TITLE = 'mainmenu';

const walk = (dir) => readdirSync(dir).flatMap((n) => {
  const p = join(dir, n);
  return statSync(p).isDirectory() ? walk(p) : [p];
});
const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 10);

// ---- the game's files, by the path the game opens them at
const files = new Map();  // '/assets/art/ui/btn_ok.webp' -> bytes
for (const f of walk(args.scenes)) files.set('/scenes/' + relative(args.scenes, f), readFileSync(f));
for (const f of walk(args.assets)) {
  const rel = relative(args.assets, f);
  if (rel.startsWith('art/') && rel.endsWith('.png')) continue;  // as WebP from --art
  files.set('/assets/' + rel, readFileSync(f));
}
for (const f of walk(args.art)) if (f.endsWith('.webp')) files.set('/assets/art/' + relative(args.art, f), readFileSync(f));

// What the title needs, by the engine's own rule: every string in its file and its includes that names an image
// or a sound; and every file that isn't art or a sound (scenes, fonts, sizes), which all scenes share.
const named = new Set();
const collect = (v) => {
  if (typeof v === 'string') named.add(v);
  else if (v && typeof v === 'object') Object.values(v).forEach(collect);
};
const titleDoc = JSON.parse(files.get(`/scenes/${TITLE}.json`));
const titleDocs = [titleDoc, ...(titleDoc.include || []).map((inc) => JSON.parse(files.get('/scenes/' + inc)))];
titleDocs.forEach(collect);
// A streamed track (the music) comes with the rest, after the first frame: no sound can start before the first
// tap, and it is the biggest file the title names. The game's music waits for it.
const streamed = new Set();
const findStreams = (v) => {
  if (Array.isArray(v)) v.forEach(findStreams);
  else if (v && typeof v === 'object') {
    if (v.type === 'AudioSource' && v.stream && typeof v.clip === 'string') streamed.add(v.clip);
    Object.values(v).forEach(findStreams);
  }
};
titleDocs.forEach(findStreams);
// The ads SDK names its banner's art in code; the banner may come up on the title once a grown-up has chosen.
const sdkArt = /^ads\/(banner_\d+|btn_close)$/;
const voices = /^\/assets\/sounds\/voices\/([a-z]+)\.pack$/;
const inTitle = (path) => {
  const m = path.match(/^\/assets\/(art|sounds)\/(.+)\.(webp|ogg)$/);
  return !voices.test(path) &&
         (!m || (named.has(m[2]) && !(m[1] === 'sounds' && streamed.has(m[2]))) || sdkArt.test(m[2]));
};

// ---- packages: the files one after another; the table in the page says where each one is
function pack(name, paths) {
  const parts = paths.map((p) => files.get(p));
  const bytes = Buffer.concat(parts);
  const table = [];
  let at = 0;
  paths.forEach((p, i) => {
    table.push([p, at, at + parts[i].length]);
    at += parts[i].length;
  });
  return { name: `${name}.${hash(bytes)}.data`, bytes, table };
}
const all = [...files.keys()].sort();
const title = pack('title', all.filter(inTitle));
const rest = pack('rest', all.filter((p) => !inTitle(p) && !voices.test(p)));
const later = all.filter((p) => voices.test(p)).map((p) => pack('voices-' + p.match(voices)[1], [p]));

rmSync(args.out, { recursive: true, force: true });
mkdirSync(args.out, { recursive: true });
const out = new Map();  // name in the page's folder -> bytes
const js = readFileSync(join(args.page, 'index.js')), wasm = readFileSync(join(args.page, 'index.wasm'));
const jsName = `index.${hash(js)}.js`, wasmName = `index.${hash(wasm)}.wasm`;
out.set(jsName, js).set(wasmName, wasm).set(title.name, title.bytes).set(rest.name, rest.bytes);
for (const p of later) out.set(p.name, p.bytes);
out.set('icon-180.png', readFileSync(join(args.icons, 'icon-180.png')));
out.set('icon-192.png', readFileSync(join(args.icons, 'icon-192.png')));
out.set('icon-512.png', readFileSync(args.icon512));

const br = (bytes) => brotliCompressSync(bytes, { params: {
  [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });

// ---- the web app manifest: full screen, landscape, the title's sky
const SKY = '#6ecbff';
out.set('manifest.webmanifest', Buffer.from(JSON.stringify({
  id: './', name: 'Minimart', short_name: 'Minimart', description: 'A supermarket game for children',
  start_url: './', scope: './', display: 'fullscreen', orientation: 'landscape',
  theme_color: SKY, background_color: SKY,
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    // The icon's picture keeps inside the middle 80% circle, so launchers may cut it to any shape.
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'maskable' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 1)));

// ---- index.html: the file table the loader reads (sizes decoded; weights as sent, brotli), and the art
const part = (name, extra = {}) => ({ url: name, size: out.get(name).length, weight: br(out.get(name)).length, ...extra });
const table = {
  js: jsName,
  wasm: part(wasmName),
  title: part(title.name, { scene: TITLE, files: title.table }),
  rest: part(rest.name, { files: rest.table }),
  later: later.map((p) => part(p.name, { files: p.table })),
};
// The art as the page shows it at once: the SVGs without their XML prologue.
const svg = (file) => readFileSync(file, 'utf8').replace(/<\?xml[^>]*\?>\s*/, '').trim();
const artDir = join(web, '..', 'assets', 'art');
const shell = readFileSync(join(web, 'shell.html'), 'utf8');
const loader = readFileSync(join(web, 'loader.js'), 'utf8');
const version = hash(Buffer.from(JSON.stringify(table) + shell + loader + (args.note || '')));
const html = shell
  .replace('{{{ VERSION }}}', version + (args.note ? ' ' + args.note : ''))
  .replace('{{{ LOGO }}}', () => svg(join(artDir, 'menus', 'title_logo.svg')))
  .replace('{{{ PICTURE }}}', () => svg(args.iconsvg))
  .replace('{{{ SCRIPT }}}', () => `<script>var minimartFiles = ${JSON.stringify(table)};\n${loader}</script>\n` +
                                   `<script async src="${jsName}"></script>`);
for (const mark of html.match(/\{\{\{ [A-Z]+ \}\}\}/g) || []) throw new Error(`pack.mjs: ${mark} left in the page`);
out.set('index.html', Buffer.from(html));

// ---- the service worker: this version's files under one cache
const precache = ['index.html', 'manifest.webmanifest', 'icon-180.png', 'icon-192.png', 'icon-512.png',
                  jsName, wasmName, title.name, rest.name];
out.set('sw.js', Buffer.from(readFileSync(join(web, 'sw.js'), 'utf8')
  .replace('{{{ VERSION }}}', version).replace('{{{ FILES }}}', JSON.stringify(precache))));

for (const [name, bytes] of out) {
  writeFileSync(join(args.out, name), bytes);
  if (name.endsWith('.png')) continue;  // compressed already
  writeFileSync(join(args.out, name + '.br'), br(bytes));
  writeFileSync(join(args.out, name + '.gz'), gzipSync(bytes, { level: 9 }));
}
const kb = (n) => `${(n / 1e3).toFixed(0)} kB`;
console.log(`pack.mjs: version ${version}; first frame ${kb(table.wasm.weight + table.title.weight)} as brotli ` +
            `(wasm ${kb(table.wasm.weight)}, title ${kb(table.title.weight)}), rest ${kb(table.rest.weight)}`);
