// The web build played as a child plays it: a first visit from the notice to a won level 1 by taps and drags,
// the win kept through closing the page and a reload; what the page sends, and a phone held sideways.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { Game, near } from './game.mjs';
import { browser, newContext, site, webDir } from './session.mjs';

// ---- a first visit, step by step
// The notice on a fresh store: its cream card over the blue sky. Then a finger on a touch screen: OK (audio is on
// after it), then the grown-up check: its task read off the screen and its numbers tapped in order, found by the
// digits the keys show.
async function throughTheNotice(game) {
  const { page } = game;
  await game.logged('Not initialize');
  await game.wait(1);
  const picture = await game.picture();
  assert.ok(near(picture.at(600, 560), [255, 247, 222], 24), `notice card: ${picture.at(600, 560)}`);
  const sky = picture.at(600, 20);
  assert.ok(sky[2] > sky[0] + 30, `sky: ${sky}`);
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await game.tap('Canvas/start_Privacy/Panel/OK', 'touch');
  await game.until('audio on after the first tap', async () => (await audio()) === 'running', 5000);
  await game.frames(2);
  await game.answerCheck('touch');
  await game.wait(1.5);
}

// The mouse from here: play, level 1, the interstitial closed, the shop floor's start page. What the first
// customer wants, and where each good is shelved.
async function toTheShopFloor(game) {
  await game.tap('Play');
  await game.logged('levelstars0');
  await game.tap('Level1');
  await game.logged('time for level120');
  await game.logged('HandleInterstitialOpened event received');
  await game.wait(2.5);
  await game.tap('AdsOverlay/Interstitial/Card/Close');
  await game.logged('------------- Game is in the starting state ---------------');
  await game.wait(0.7);
  await game.tap('PlayButton');
  await game.wait(2.2);
  const listed = (await game.matching('Main Camera/DemandPanel/Grid/([^/]+)')).map(([m]) => m[1]);
  const shelves = Object.fromEntries((await game.matching('Shelves/[^/]+/([^/]+)')).map(([m, o]) => [m[1], o]));
  assert.ok(listed.length >= 2 && listed.length <= 4, `level 1 lists 2 to 4 goods, got ${listed}`);
  return { listed, shelves };
}

// Leaving the page pauses the game as its pause button would; so does a phone turned upright.
async function pausedWhenHiddenOrUpright(game) {
  const { page } = game;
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
}

// Each listed good: walk until it is 1.5 units right of the view's centre, then drag it into the trolley.
async function shop(game, { listed, shelves }) {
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
  await game.picture();
}

// The counter: the prices it gave the items, keyed on the calculator; each item into the bag; the notes for the
// total, the receipt into the purse.
async function checkout(game, listed) {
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
}

// Closed as soon as the win is on IndexedDB (the game shows no frame until then): reopened, the selection shows
// level 1's stars and level 2 open; and the same after a reload.
async function starsKept(game, context, play) {
  await game.page.waitForFunction(() => !Module.minimartSaving);
  await game.page.close();
  game = await Game.open(context, play);
  await game.wait(2.5);  // the play button has bounced into its place
  assert.ok(!game.log.includes('Not initialize'), 'no notice on a second visit');
  await game.tap('Play');
  await game.logged('levelstars0');
  const stars = await game.stars(1);
  assert.ok(stars >= 1, `level 1 shows ${stars} stars after closing the page`);
  await game.logged(`levelstars${stars}`);  // the selection read them from the store

  game.log.length = 0;
  await game.page.reload();
  await game.page.waitForFunction(() => Module.firstFrameMs);
  await game.wait(2.5);
  await game.tap('Play');
  await game.logged(`levelstars${stars}`);
  assert.equal(await game.stars(1), stars);
}

describe('the web build', () => {
  test('a first visit: the notice, level 1 played by taps and drags, a win that outlives closing the page', async () => {
    const context = await newContext();
    // A fixed frame time: walking goes a step a frame, so at a slow machine's frame rate real frame times would
    // spend the countdown; this way the game sees the same run at any pace.
    const play = '?seed=42&dt=0.0166667';
    const game = await Game.open(context, play);
    console.log(`# first frame after ${Math.round(await game.page.evaluate(() => Module.firstFrameMs))} ms`);
    await throughTheNotice(game);
    const level = await toTheShopFloor(game);
    await pausedWhenHiddenOrUpright(game);
    await shop(game, level);
    await checkout(game, level.listed);
    await starsKept(game, context, play);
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
