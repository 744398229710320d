// The web build in a real browser: Debian's Chromium, driven by playwright-core, on a local server.
// A child's first visit is played by taps and drags at screen positions, from the notice to a won level 1;
// the win must survive closing the page at once, and a reload. Positions and state come from the page's
// own answers (Module._minimart_web_locate and _dump), as the desktop's input scripts name objects.
//
// Then the page as an app: installable, its loading screen, the title before the rest of the files, offline
// play, an update, full screen on the first tap, and a cold visit over 4G.
//
//   node tests/web/browser.mjs WEB_DIR NODE_MODULES_PARENT BUILD_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { inflateSync } from 'node:zlib';

import { chromiumOptions, coldFirstFrame } from './firstframe.mjs';
import { serve } from './server.mjs';

const [webDir, depsDir, buildDir] = process.argv.slice(2).map((p) => resolve(p));
const { chromium } = createRequire(join(depsDir, 'package.json'))('playwright-core');

// ---- pictures: the PNG of a screenshot, as pixels
function pixels(png) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      assert.equal(body[8], 8, 'screenshots are 8 bits a channel');
    }
    if (kind === 'IDAT') data.push(body);
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(data)), bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0, b = y ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y ? out[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  return { at: (x, y) => [...out.subarray(y * stride + x * bpp, y * stride + x * bpp + 3)] };
}
const near = (got, want, slack = 12) => got.every((v, i) => Math.abs(v - want[i]) <= slack);

// ---- one page of the game and a finger on it
class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('page error: ' + e.message));
  }

  static async open(context, query = '') {
    const game = new Game(await context.newPage());
    await game.page.goto(`${context.base}/index.html${query}`);
    await game.page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 })
      .catch(async (e) => {
        const where = await game.page.evaluate(() => window.Module && (Module.calledRun ? 'the game started'
          : 'the saved game or the files were still loading')).catch(() => '?');
        throw new Error(`no first frame in 60 s (${where}); the log: ${game.log.join(' | ')}`, { cause: e });
      });
    return game;
  }

  call(fn, ...args) {
    return this.page.evaluate(([fn, args]) => Module.ccall(fn, fn === 'minimart_web_time' || fn === 'minimart_web_frames'
      ? 'number' : 'string', args.map(() => 'string'), args), [fn, args]);
  }
  async dump() { return JSON.parse(await this.call('minimart_web_dump')).objects; }
  async get(path) { return (await this.dump()).find((o) => o.path === path); }
  async matching(pattern) {
    const re = new RegExp(`^${pattern}$`);
    return (await this.dump()).flatMap((o) => { const m = o.path.match(re); return m ? [[m, o]] : []; });
  }
  // An object's place on the screen, in page pixels.
  async at(target) {
    const p = await this.page.evaluate((t) => {
      const p = JSON.parse(Module.ccall('minimart_web_locate', 'string', ['string'], [t]));
      if (!p) return null;
      const c = Module.canvas, r = c.getBoundingClientRect();
      return { x: r.left + p[0] * r.width / c.width, y: r.top + (c.height - p[1]) * r.height / c.height };
    }, target);
    assert.ok(p, `no "${target}" on the screen`);
    return p;
  }

  async until(what, check, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      const got = await check();
      if (got) return got;
      if (Date.now() > end) {
        const shot = join(tmpdir(), 'minimart-browser-failure.png');
        await this.page.screenshot({ path: shot }).catch(() => {});
        assert.fail(`waited ${timeout / 1000} s for ${what} (the screen: ${shot}); the log ends:\n  ` +
                    this.log.slice(-15).join('\n  '));
      }
      await new Promise((ok) => setTimeout(ok, 30));
    }
  }
  // Real time only bounds a wait for a game that has stopped: at a few frames a second a level takes minutes.
  logged(text) {
    return this.until(`the log line "${text}"`, () => this.log.some((l) => l.includes(text)), 180000);
  }
  // Waits in game time, whatever pace the browser draws at: a loaded machine's software renderer may manage only
  // a few frames a second, so the limits allow for 4.
  async wait(seconds) {
    const end = (await this.call('minimart_web_time')) + seconds;
    await this.until(`${seconds} s of game time`, async () => (await this.call('minimart_web_time')) >= end,
                     30000 + seconds * 15000);
  }
  async frames(n) {
    const end = (await this.call('minimart_web_frames')) + n;
    await this.until(`${n} frames`, async () => (await this.call('minimart_web_frames')) >= end, 30000 + n * 250);
  }

  // The finger: the mouse, or a touch screen ('touch'), which the game must take the same way.
  async press(p, how) {
    if (how === 'touch') await this.touch('touchStart', [p]);
    else { await this.page.mouse.move(p.x, p.y); await this.page.mouse.down(); }
  }
  async moveTo(p, how) {
    if (how === 'touch') await this.touch('touchMove', [p]);
    else await this.page.mouse.move(p.x, p.y);
  }
  async release(how) {
    if (how === 'touch') await this.touch('touchEnd', []);
    else await this.page.mouse.up();
  }
  async touch(type, points) {
    this.cdp ??= await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y })) });
  }
  // Where a target is once it has stopped moving (buttons bounce in): as a child waits to tap it.
  async still(target) {
    let last = await this.at(target);
    return this.until(`"${target}" to stand still`, async () => {
      await this.frames(2);
      const p = await this.at(target), still = Math.hypot(p.x - last.x, p.y - last.y) < 1;
      last = p;
      return still && p;
    }, 60000);
  }
  async tap(target, how = 'mouse') {
    const p = typeof target === 'string' ? await this.still(target) : target;
    await this.press(p, how);
    await this.frames(2);
    await this.release(how);
    await this.frames(2);
  }
  async hold(target, seconds, how = 'mouse') {
    await this.press(await this.still(target), how);
    await this.wait(seconds);
    await this.release(how);
    await this.frames(2);
  }
  // As a grown-up reads it: "Tap the numbers: seven, two, five, one", then each number's key by its label.
  async answerCheck(how = 'mouse', check = 'Canvas/GrownUpCheck') {
    const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
    const objects = await this.dump();
    const label = (path) => objects.find((o) => o.path === path)?.text;
    const task = label(`${check}/Box/Task`);
    assert.match(task ?? '', /^Tap the numbers: /, `the check's task: ${task}`);
    for (const word of task.replace('Tap the numbers: ', '').split(', ')) {
      const digit = String(words.indexOf(word));
      const key = objects.find((o) => o.path.startsWith(`${check}/Box/Keys/Key`) && o.path.split('/').length ===
        check.split('/').length + 3 && label(`${o.path}/Label`) === digit);
      assert.ok(key, `no key shows ${digit} for "${word}"`);
      await this.tap(await this.at(key.path), how);
    }
  }
  async drag(from, to, how = 'mouse') {
    const a = await this.at(from), b = await this.at(to);
    await this.press(a, how);
    await this.frames(1);
    for (let i = 1; i <= 4; i++) await this.moveTo({ x: a.x + (b.x - a.x) * i / 4, y: a.y + (b.y - a.y) * i / 4 }, how);
    await this.wait(0.2);
    await this.release(how);
  }
  async picture() { return pixels(await this.page.screenshot()); }
  async stars(level) {
    const lit = await this.matching(`.*/Level${level}/Star[0-2]/Lit`);
    return lit.filter(([, o]) => o.activeInHierarchy).length;
  }
}

// ---- the browser: Debian's Chromium, found on PATH
let site, browser;
const launchOptions = chromiumOptions();
before(async () => {
  assert.ok(existsSync(join(webDir, 'index.html')), `${webDir}/index.html is missing: run make web`);
  site = await serve(webDir);
  browser = await chromium.launch(launchOptions);
});
after(async () => {
  await browser?.close();
  await site?.close();
});
async function newContext(viewport = { width: 1200, height: 800 }) {
  const context = await browser.newContext({ viewport, hasTouch: true });
  context.base = site.base;
  return context;
}

describe('the web build', () => {
  test('a first visit: the notice, level 1 played by taps and drags, a win that outlives closing the page', async () => {
    const context = await newContext();
    // A fixed frame time: walking goes a step a frame, so at a slow machine's frame rate real frame times would
    // spend the countdown; this way the game sees the same run at any pace.
    const play = '?seed=42&dt=0.0166667';
    let game = await Game.open(context, play);
    const { page } = game;
    console.log(`# first frame after ${Math.round(await page.evaluate(() => Module.firstFrameMs))} ms`);

    // The notice on a fresh store: its cream card over the blue sky.
    await game.logged('Not initialize');
    await game.wait(1);
    let picture = await game.picture();
    assert.ok(near(picture.at(600, 560), [255, 247, 222], 24), `notice card: ${picture.at(600, 560)}`);
    const sky = picture.at(600, 20);
    assert.ok(sky[2] > sky[0] + 30, `sky: ${sky}`);
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

    // A finger on a touch screen: OK (audio is on after it), then the grown-up check: its task read off the
    // screen and its numbers tapped in order, found by the digits the keys show.
    await game.tap('Canvas/start_Privacy/Panel/OK', 'touch');
    await game.until('audio on after the first tap', async () => (await audio()) === 'running', 5000);
    await game.frames(2);
    await game.answerCheck('touch');
    await game.wait(1.5);

    // The mouse from here: play, level 1, the interstitial closed, the shop floor's start page.
    await game.tap('Play');
    await game.logged('levelstars0');
    await game.tap('Level1');
    await game.logged('time for level120');
    await game.logged('HandleInterstitialOpened event received');
    await game.wait(2.5);
    await game.tap('AdsOverlay/Interstitial/Card/Close');
    await game.logged('------------- Game is in the starting state ---------------');

    // The shop floor: what the first customer wants, and where each good is shelved.
    await game.wait(0.7);
    await game.tap('PlayButton');
    await game.wait(2.2);
    const listed = (await game.matching('Main Camera/DemandPanel/Grid/([^/]+)')).map(([m]) => m[1]);
    const shelves = Object.fromEntries((await game.matching('Shelves/[^/]+/([^/]+)')).map(([m, o]) => [m[1], o]));
    assert.ok(listed.length >= 2 && listed.length <= 4, `level 1 lists 2 to 4 goods, got ${listed}`);

    // Leaving the page pauses the game as its pause button would; so does a phone turned upright.
    const pausePage = async () => (await game.get('Canvas/PausePage')).scale[0];
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await game.wait(0.6);
    assert.equal(await pausePage(), 1, 'the pause page is up after the page was hidden');
    await page.evaluate(() => {
      delete document.visibilityState; delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await game.tap('ResumeButton');
    await game.wait(0.6);
    assert.equal(await pausePage(), 0);
    await page.setViewportSize({ width: 600, height: 900 });
    await game.until('the ask to turn the phone', () => page.evaluate(() =>
      getComputedStyle(document.getElementById('turn')).display === 'flex'), 5000);
    await game.wait(0.6);
    assert.equal(await pausePage(), 1, 'the pause page is up after the phone was turned upright');
    await page.setViewportSize({ width: 1200, height: 800 });
    await game.until('the canvas back at the window size', () => page.evaluate(() => Module.canvas.width === 1200));
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none');
    await game.tap('ResumeButton');
    await game.wait(0.6);

    // Each listed good: walk until it is 1.5 units right of the view's centre, then drag it into the trolley.
    for (const good of listed) {
      const camera = (await game.get('Main Camera')).position[0];
      const target = Math.min(Math.max(shelves[good].position[0] - 1.5, -0.15), 86.18);
      const steps = Math.round((target - camera) / 0.1);
      if (steps) {
        await game.press(await game.at(steps > 0 ? 'RightButton' : 'LeftButton'));
        await game.frames(Math.abs(steps));
        await game.release();
        await game.wait(0.1);
      }
      await game.drag(shelves[good].path, 'Trolley');
      await game.wait(1.3);
    }
    await game.logged('chracter call with next button');
    await game.logged('nextBtn');
    picture = await game.picture();

    // The counter: the prices it gave the items, keyed on the calculator; each item into the bag.
    await game.tap('NextButton');
    await game.logged(`Size Of Current Character Items${listed.length}`);
    await game.wait(2.3);
    const prices = Object.fromEntries((await game.matching('CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price'))
      .map(([m, o]) => [m[1], o.text.replace(/[^0-9]/g, '')]));  // the digits a child keys, without the sign
    const calculator = 'CounterCanvas/Counter/Calculator';
    let total = 0;
    for (const [k, good] of listed.entries()) {
      total += Number(prices[good]);
      for (const digit of prices[good]) await game.tap(`${calculator}/Button (${digit})`);
      const last = k === listed.length - 1;
      await game.tap(`${calculator}/Button (${last ? 'Equal' : 'Plus'})`);
      if (!last) await game.logged('Values are matched');
      await game.drag(`CounterCanvas/Counter/ItemsParent/${good}`, 'Bag');
      await game.wait(last ? 2.8 : 2.2);
    }
    // The notes for the total, largest first: a column per value from x 1.201 leftwards 0.41 apart, each
    // note from y -0.55 upwards 0.21 apart, tapped low (the view is 6.7 units tall on 800 pixels).
    const pixel = (x, y) => ({ x: 600 + x * 800 / 6.7, y: 400 - y * 800 / 6.7 });
    let rest = total, column = 1.201;
    for (const [i, value] of [100, 50, 20, 10, 5, 2, 1].entries()) {
      const count = Math.floor(rest / value);
      rest %= value;
      if (!count) continue;
      if (i) column -= 0.41;
      for (let n = 0; n < count; n++) await game.tap(pixel(column, -0.55 + 0.21 * n - 0.2));
    }
    await game.wait(2);
    await game.drag('CashierMachine/receipt', 'Purse');
    await game.logged('User Earned Coins Until Now50');
    await game.logged('Players Pref level value2');

    // Closed as soon as the win is on IndexedDB (the game shows no frame until then): reopened, the selection
    // shows level 1's stars and level 2 open.
    await page.waitForFunction(() => !Module.minimartSaving);
    await page.close();
    game = await Game.open(context, play);
    await game.wait(2.5);  // the play button has bounced into its place
    assert.ok(!game.log.includes('Not initialize'), 'no notice on a second visit');
    await game.tap('Play');
    await game.logged('levelstars0');
    const stars = await game.stars(1);
    assert.ok(stars >= 1, `level 1 shows ${stars} stars after closing the page`);
    await game.logged(`levelstars${stars}`);  // the selection read them from the store

    // And after a reload.
    game.log.length = 0;
    await game.page.reload();
    await game.page.waitForFunction(() => Module.firstFrameMs);
    await game.wait(2.5);
    await game.tap('Play');
    await game.logged(`levelstars${stars}`);
    assert.equal(await game.stars(1), stars);
    await context.close();
  });

  test('one finger tap starts the sound: the music on the title, silence while the page is hidden', async () => {
    const context = await newContext();
    // A tap on the page's audio graph, set up before the page's own scripts: every buffer SDL hands the speaker
    // is measured on its way out. Nothing is evaluated in the page before the finger (the browser would count
    // that as a gesture and let the sound start without one).
    await context.addInitScript(() => {
      const tap = window.minimartTap = { frames: 0, squares: 0 };
      const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
      const create = AudioContext.prototype.createScriptProcessor;
      AudioContext.prototype.createScriptProcessor = function (...args) {
        const node = create.apply(this, args);
        Object.defineProperty(node, 'onaudioprocess', {
          get: () => handler.get.call(node),
          set: (fn) => handler.set.call(node, function (e) {
            fn.call(this, e);
            const out = e.outputBuffer;
            for (let c = 0; c < out.numberOfChannels; c++)
              for (const v of out.getChannelData(c)) tap.squares += v * v / out.numberOfChannels;
            tap.frames += out.length;
          }),
        });
        return node;
      };
    });
    const page = await context.newPage();
    const game = new Game(page);
    const shown = new Promise((ok) => page.on('console', (m) => m.text().includes('minimart: first frame') && ok()));
    await page.goto(`${site.base}/index.html?seed=1`);
    await shown;

    // One finger, lifted: touchend is the gesture (touchstart is not, and no mouse event follows a touch here).
    await game.touch('touchStart', [{ x: 100, y: 400 }]);
    await game.touch('touchEnd', []);
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await game.until('the audio context running after one tap', async () => (await audio()) === 'running', 5000);

    // What went to the speaker over some output time: the music from the title's keeper.
    const tapped = () => page.evaluate(() => ({ ...window.minimartTap, rate: Module.SDL2.audioContext.sampleRate }));
    const listen = async (seconds) => {
      const from = await tapped();
      await game.until(`${seconds} s of output`, async () => (await tapped()).frames - from.frames >= seconds * from.rate);
      const to = await tapped();
      return Math.sqrt((to.squares - from.squares) / (to.frames - from.frames));
    };
    const music = await listen(1);
    assert.ok(music > 0.03, `the title's output: RMS ${music}`);

    // Hidden: the context is suspended and nothing more reaches the speaker, for as long as the game runs on.
    const hide = (hidden) => page.evaluate((hidden) => {
      if (hidden) {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      } else {
        delete document.visibilityState; delete document.hidden;
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await game.until('the audio context suspended', async () => (await audio()) === 'suspended', 5000);
    const before = await tapped();
    await game.frames(30);
    const after = await tapped();
    assert.equal(after.squares - before.squares, 0, `sound while hidden over ${after.frames - before.frames} frames`);

    await hide(false);
    await game.until('the audio context running again', async () => (await audio()) === 'running', 5000);
    const back = await listen(0.5);
    assert.ok(back > 0.03, `the music back with the page: RMS ${back}`);
    await context.close();
  });

  test('the address takes only the options of play; the rest is refused on the console', async () => {
    const context = await newContext({ width: 1200, height: 800 });
    const game = await Game.open(context, '?log=/data/settings.db&stats=/data/settings.db&scene=adstest&headless' +
                                          '&seed=3&offline');
    for (const [key, value] of [['log', ''], ['stats', ''], ['scene', 'adstest'], ['headless', '']]) {
      const said = `minimart: the address option "${key}"${value ? ` can't be "${value}"` : ''}; left out`;
      assert.ok(game.log.some((l) => l.startsWith(said)), `"${said}" in: ${game.log.join(' | ')}`);
    }
    // The game started as if none of them had been given: on its title screen.
    assert.equal(JSON.parse(await game.call('minimart_web_dump')).scene, 'mainmenu');
    await context.close();
  });

  test('what is sent before the first frame is at most 2.0 MB, and all of it at most 8 MB (brotli)', () => {
    // As the server sends them: each file's .br where there is one.
    const sent = (f) => readFileSync(join(webDir, existsSync(join(webDir, f + '.br')) ? f + '.br' : f)).length;
    const files = readdirSync(webDir).filter((f) => !/\.(br|gz)$/.test(f));
    const { js, wasm, title } = JSON.parse(readFileSync(join(webDir, 'index.html'), 'utf8')
      .match(/var minimartFiles = (\{.*\});/)[1]);
    const first = ['index.html', js, wasm.url, title.url];
    for (const f of first) assert.ok(files.includes(f), `${f} is named by the page but not there`);
    const before = first.reduce((sum, f) => sum + sent(f), 0);
    const total = files.reduce((sum, f) => sum + sent(f), 0);
    console.log(`# sent (brotli): ${first.map((f) => `${f} ${(sent(f) / 1e6).toFixed(2)} MB`).join(', ')}: ` +
                `${(before / 1e6).toFixed(2)} MB before the first frame, ${(total / 1e6).toFixed(2)} MB in all`);
    assert.ok(before <= 2.0e6, `${before} bytes before the first frame`);
    assert.ok(total <= 8e6, `${total} bytes in all`);
    // Every file that compresses has both encodings beside it.
    for (const f of files.filter((f) => !f.endsWith('.png')))
      for (const suffix of ['.br', '.gz']) assert.ok(existsSync(join(webDir, f + suffix)), `${f}${suffix} is missing`);
  });

  test('on a notched phone the corner buttons keep clear of the safe-area insets the page reports', async () => {
    // A phone held sideways at three device pixels a page pixel, as Chromium emulates one.
    const context = await browser.newContext({ viewport: { width: 740, height: 360 }, deviceScaleFactor: 3,
                                               hasTouch: true });
    context.base = site.base;
    const game = await Game.open(context, '?scene=shopping&level=1&seed=1');
    await game.wait(0.5);
    const pause = await game.at('PauseButton'), walk = await game.at('Canvas/MovementButtonContainer/LeftButton');
    // Chromium on a desktop has no notch: the page's probe is padded as a notched phone's env() would pad it.
    await game.page.addStyleTag({ content: '#safe-area { padding: 0 44px 21px 44px !important; }' });
    await game.page.evaluate(() => Module.minimartTellInsets());
    await game.frames(3);
    const pause2 = await game.at('PauseButton'), walk2 = await game.at('Canvas/MovementButtonContainer/LeftButton');
    const moved = (a, b) => [Math.round(b.x - a.x), Math.round(b.y - a.y)];
    assert.deepEqual(moved(pause, pause2), [-44, 0], 'the pause button, top right, in from the notch');
    assert.deepEqual(moved(walk, walk2), [44, -21], 'the walk button, bottom left, in from the corner');
    await context.close();
  });

  test('the canvas fills a wide window, and the shop floor keeps its shape inside bars', async () => {
    const context = await newContext({ width: 1500, height: 600 });
    const game = await Game.open(context, '?scene=shopping&level=1&seed=1');
    await game.wait(1);
    const size = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [1500, 600]);
    // The view is 1.5 times as wide as high: 900 pixels in the middle, bars of 300 on each side.
    const picture = await game.picture();
    // (The bars are the engine's near-black, under the start page's shade.)
    const bar = picture.at(10, 300);
    assert.ok(bar.every((v) => v <= 24), `bar: ${bar}`);
    for (const x of [290, 1210, 1490]) assert.deepEqual(picture.at(x, 300), bar, `bar at ${x}`);
    for (const x of [310, 750, 1190]) assert.ok(!near(picture.at(x, 300), bar, 4), `shop floor at ${x}: ${picture.at(x, 300)}`);
    await context.close();
  });
});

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
