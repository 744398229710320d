// One page of the game in the browser and a finger on it, and screenshots read as pixels: what every browser
// test drives the page with.
import assert from 'node:assert/strict';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
// ---- pictures: the PNG of a screenshot, as pixels
export function pixels(png) {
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
export const near = (got, want, slack = 12) => got.every((v, i) => Math.abs(v - want[i]) <= slack);

// ---- one page of the game and a finger on it
export class Game {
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
