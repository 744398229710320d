// The page's service worker (web/pack.mjs writes this version and its files in): after one visit the game
// plays offline. Each version's files are in a cache of its own, filled whole before the version is used; a
// new version waits until the page next starts (web/loader.js asks it then), so a level never changes under a
// child, and the old caches go when it takes over.
const VERSION = '{{{ VERSION }}}';
const FILES = {{{ FILES }}};
const CACHE = 'minimart-' + VERSION;
// Names with a content hash never change; the others are asked of the server again, past any HTTP cache.
const hashed = (name) => /\.[0-9a-f]{10}\.[a-z]+$/.test(name);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of FILES) {
      const res = await fetch(new Request(name, { cache: hashed(name) ? 'default' : 'no-cache' }));
      if (!res.ok) throw new Error(`${name}: HTTP ${res.status}`);
      // A page of another version (the server changed meanwhile) would name files this cache doesn't have.
      if (name === 'index.html' && !(await res.clone().text()).includes(`content="${VERSION}`))
        throw new Error('index.html is of another version');
      await cache.put(name, res);
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('minimart-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'minimart-update') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page, whatever its address asks the game to do, is this version's index.html.
  const key = req.mode === 'navigate' ? 'index.html' : req;
  // A file fetched only when the game wants it (a language's voices) is kept too, for play offline after.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((hit) => hit || fetch(req).then((res) => {
    if (res.ok && hashed(url.pathname)) cache.put(req, res.clone());
    return res;
  }))));
});
