// The page as an app: installable, its loading screen, the title before the rest of the files, offline play,
// an update, full screen on the first tap, and a cold visit over 4G.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

import { coldFirstFrame } from './firstframe.mjs';
import { Game, near, pixels } from './game.mjs';
import { browser, buildDir, chromium, launchOptions, newContext, site, webDir } from './session.mjs';

// ---- the page as an app: installed, offline, updated, loading over a phone network
const cdpOf = (page) => page.context().newCDPSession(page);
// The service worker runs this version and the page is in its hands: the next load is served from the cache.
async function offlineReady(game) {
  await game.until('the service worker in charge', () => game.page.evaluate(async () =>
    !!navigator.serviceWorker.controller && (await caches.keys()).some((k) => k.startsWith('minimart-'))), 60000);
}
const versionOf = (page) => page.evaluate(() => document.querySelector('meta[name=minimart-version]').content);
// Through the notice on a fresh store: OK, then the grown-up check; the store has it once this is done.
async function acceptNotice(game) {
  await game.wait(1);
  await game.tap('Canvas/start_Privacy/Panel/OK', 'touch');
  await game.frames(2);
  await game.answerCheck('touch');
  await game.wait(1.5);
  await game.page.waitForFunction(() => !Module.minimartSaving);
}
// Opened again in the same context (the same store and service worker): no notice means the store kept it.
async function reopen(game) {
  game.log.length = 0;
  await game.page.reload();
  // An update loads the page once more on its way.
  await game.until('the first frame', () => game.page.evaluate(() => !!(window.Module && Module.firstFrameMs))
    .catch(() => false), 60000);
  await game.wait(1.5);
  assert.equal((await game.get('Canvas/start_Privacy')).activeInHierarchy, false,
               'the notice came again: the store lost what was done');
}

describe('the page as an app', () => {
  test('installable: no installability errors, the manifest full screen in landscape with its icons', async () => {
    // Chromium never offers to install from an incognito profile, which a plain context is.
    const profile = mkdtempSync(join(tmpdir(), 'minimart-profile-'));
    const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: { width: 1200, height: 800 } });
    context.base = site.base;
    const game = await Game.open(context, '?seed=1');
    await offlineReady(game);
    const cdp = await cdpOf(game.page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], JSON.stringify(installabilityErrors));
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Minimart');
    assert.equal(manifest.short_name, 'Minimart');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    // The title's sky, in the page's theme colour too.
    assert.equal(manifest.theme_color, '#6ecbff');
    assert.equal(manifest.background_color, '#6ecbff');
    assert.equal(await game.page.evaluate(() => document.querySelector('meta[name=theme-color]').content), '#6ecbff');
    for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['192x192', 'maskable'], ['512x512', 'maskable']])
      assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === purpose), `no ${purpose} ${size} icon`);
    // Each icon, and Apple's, is a picture of that size with the sky in its corner.
    const apple = await game.page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
    for (const src of [...manifest.icons.map((i) => new URL(i.src, url).href), apple]) {
      const res = await context.request.get(src);
      assert.equal(res.status(), 200, src);
      const png = await res.body();
      const side = png.readUInt32BE(16);
      assert.ok([180, 192, 512].includes(side) && png.readUInt32BE(20) === side, `${src}: ${side} px`);
      assert.ok(near(pixels(png).at(2, 2), [0x6e, 0xcb, 0xff], 24), `${src}: corner ${pixels(png).at(2, 2)}`);
    }
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  });

  test('the loading screen shows the game\'s name and picture from the first paint, and no words', async () => {
    const release = site.hold(/\.wasm$/);
    const context = await newContext();
    const page = await context.newPage();
    try {
      await page.goto(`${site.base}/index.html?seed=1`);
      const shot = await page.screenshot({ path: join(tmpdir(), 'minimart-loading.png') });
      console.log(`# the loading screen: ${join(tmpdir(), 'minimart-loading.png')}`);
      const picture = pixels(shot);
      assert.ok(near(picture.at(10, 10), [0x6e, 0xcb, 0xff], 16), `sky: ${picture.at(10, 10)}`);
      // The logo's white card with its letters, and the bar's track.
      const box = await page.evaluate(() => {
        const r = (s) => { const b = document.querySelector(s).getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; };
        return { logo: r('#loading .logo'), picture: r('#loading .picture'), track: r('#loading .track'),
                 // Words outside the art (the logo's name is drawn, not written).
                 words: [...document.querySelectorAll('#loading *:not(svg, svg *)')].flatMap((e) =>
                   [...e.childNodes].filter((n) => n.nodeType === 3 && n.textContent.trim() && e.checkVisibility())
                     .map((n) => n.textContent.trim())).join(' ') };
      });
      assert.equal(box.words, '', 'the loading screen has words on it');
      const [lx, ly, lw, lh] = box.logo;
      assert.ok(lw > 400 && lh > 100, `the logo is ${lw}x${lh}`);
      assert.ok(near(picture.at(Math.round(lx + lw * 0.2), Math.round(ly + lh * 0.3)), [255, 255, 255], 12), 'the logo\'s card');
      const [px, py, pw, ph] = box.picture;
      assert.ok(pw > 100 && ph > 100 && py > ly + lh, `the picture is ${pw}x${ph} at ${px},${py}`);
      const [tx, ty, tw] = box.track;
      assert.ok(near(picture.at(Math.round(tx + tw / 2), Math.round(ty + 8)), [0xff, 0xf6, 0xe0], 16), 'the bar\'s track');
    } finally {
      release();
    }
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
    await context.close();
  });

  test('the title plays on its own files; another scene waits for the rest, then comes', async () => {
    const release = site.hold(/\/rest\.[0-9a-f]+\.data$/);
    const context = await newContext();
    let game;
    try {
      game = await Game.open(context, '?seed=5');
      await acceptNotice(game);
      await game.tap('Play');
      await game.frames(30);
      assert.equal(await game.page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'flex',
                   'the loading screen is back while the level selection waits');
      assert.ok(!game.log.some((l) => l.includes('levelstars')), 'the level selection came without its files');
    } finally {
      release();
    }
    await game.logged('levelstars0');
    assert.equal(await game.page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
    const missing = game.log.filter((l) => /missing|not loaded|could not/i.test(l));
    assert.deepEqual(missing, [], 'nothing was missing while the rest was on its way');
    await context.close();
  });

  test("a language's voices come after the first frame and the rest, and only that language's", async () => {
    const context = await newContext();
    const page = await context.newPage();
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    let came = false;
    page.on('requestfinished', (r) => { came = came || /voices-de\./.test(r.url()); });
    const game = new Game(page);
    await page.goto(`${context.base}/index.html?lang=de`);
    await game.until('the German voices', () => came, 60000);
    const firstFrame = asked.findIndex((p) => /\/rest\./.test(p));  // asked for at the first frame
    const wanted = asked.filter((p) => /\/voices-/.test(p));
    assert.deepEqual(wanted.map((p) => p.match(/voices-([a-z]+)/)[1]), ['de'], asked.join(' '));
    assert.ok(firstFrame >= 0 && asked.indexOf(wanted[0]) > firstFrame, `asked in this order: ${asked.join(' ')}`);
    assert.ok(!game.log.some((l) => /not here yet|no package holds/.test(l)), game.log.join(' | '));
    await context.close();
  });

  test('offline after one visit: the title and a level play, and what is done offline is kept', async () => {
    const context = await newContext();
    const game = await Game.open(context, '?seed=7');
    await offlineReady(game);
    await context.setOffline(true);
    game.log.length = 0;
    await game.page.reload();
    await game.page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
    await acceptNotice(game);
    await game.tap('Play');
    await game.logged('levelstars0');
    await game.tap('Level1');
    await game.logged('time for level120');
    await game.logged('HandleInterstitialOpened event received');
    await game.wait(2.5);
    await game.tap('AdsOverlay/Interstitial/Card/Close');
    await game.logged('------------- Game is in the starting state ---------------');
    // The shop floor is drawn: its start page over the shop, not the loading screen or a blank canvas.
    const picture = await game.picture();
    assert.ok(!near(picture.at(600, 400), [0, 0, 0], 24), `the shop floor: ${picture.at(600, 400)}`);
    await reopen(game);
    await context.close();
  });

  test('an update: the next start takes the new version, never the one running; progress is kept', async () => {
    // The same game packed again with a note: a new version, as a new build would be.
    const v2 = join(tmpdir(), `minimart-web-v2-${process.pid}`);
    const packArgs = JSON.parse(readFileSync(join(buildDir, 'web-page', 'pack-args.json'), 'utf8'));
    execFileSync('node', [fileURLToPath(new URL('../../web/pack.mjs', import.meta.url)),
      ...Object.entries(packArgs).flatMap(([k, v]) => [`--${k}`, v]), '--out', v2, '--note', 'v2'], { stdio: 'pipe' });
    const context = await newContext();
    const game = await Game.open(context, '?seed=9');
    const v1 = await versionOf(game.page);
    await offlineReady(game);
    await acceptNotice(game);
    try {
      site.dir = v2;
      // A start: the browser finds the new service worker, which fetches the new files while the old version plays.
      // (It is held back until the old one has started, as a slow network would.)
      const releaseWorker = site.hold(/\/sw\.js$/);
      game.log.length = 0;
      await game.page.reload();
      await game.page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
      releaseWorker();
      await game.until('the new version waiting', () => game.page.evaluate(async () =>
        !!(await navigator.serviceWorker.getRegistration()).waiting), 60000);
      await game.tap('Play');
      await game.logged('levelstars0');
      assert.equal(await versionOf(game.page), v1, 'the running game changed version');
      // The start after: the new version, its cache alone, the store as it was.
      await reopen(game);
      assert.match(await versionOf(game.page), / v2$/);
      const caches = await game.page.evaluate(() => caches.keys());
      assert.equal(caches.length, 1, `caches: ${caches}`);
      assert.ok(caches[0].endsWith((await versionOf(game.page)).split(' ')[0]), `caches: ${caches}`);
    } finally {
      site.dir = webDir;
      rmSync(v2, { recursive: true, force: true });
    }
    await context.close();
  });

  // By touch and by mouse (a tablet may have both): the tap that asks still counts in the game.
  for (const how of ['touch', 'mouse']) test(`the first tap on a touch screen (${how}) asks for the whole screen, turned to landscape`, async () => {
    const context = await browser.newContext({ viewport: { width: 900, height: 420 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    // What the browser was asked for: headless Chromium has no screen to lock.
    await page.addInitScript(() => {
      window.asked = [];
      const full = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (o) { window.asked.push('fullscreen'); return full.call(this, o); };
      if (screen.orientation) screen.orientation.lock = (o) => { window.asked.push('lock ' + o); return Promise.resolve(); };
    });
    const game = new Game(page);
    await page.goto(`${site.base}/index.html?seed=1`);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
    await game.wait(1);
    await game.tap('Canvas/start_Privacy/Panel/OK', how);
    await game.until('the ask', () => page.evaluate(() => window.asked.length === 2), 5000);
    assert.deepEqual(await page.evaluate(() => window.asked), ['fullscreen', 'lock landscape']);
    await game.wait(1);
    assert.ok((await game.get('Canvas/GrownUpCheck/Box')).activeInHierarchy, 'the tap on OK was lost');
    await context.close();
  });

  test('a cold first visit over 4G (reported; the benchmark holds it to the budget)', async () => {
    const { firstFrameMs, bytes, requests } = await coldFirstFrame(browser, site.base, '4G');
    console.log(`# 4G (9 Mb/s, 150 ms), cold: first frame after ${Math.round(firstFrameMs)} ms, ` +
                `${(bytes / 1e6).toFixed(2)} MB in ${requests} requests before it`);
    assert.ok(bytes <= 2.0e6, `${bytes} bytes before the first frame`);
  });
});
