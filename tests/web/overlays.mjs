// The page's own screens over the game, read by a child who can't read yet: the ask to turn the phone and the
// screen after the game's exit button are pictures, with no words on them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Game } from './game.mjs';
import { newContext } from './session.mjs';

async function open(viewport) {
  const context = await newContext(viewport);
  const { page } = await Game.open(context, '?seed=1');
  return { context, page };
}

// What a screen shows: its visible words (letters: an arrow is a picture; the art's own lettering is drawn) and
// the sizes of the parts named.
function shown(page, screen, parts) {
  return page.evaluate(([screen, parts]) => {
    const root = document.querySelector(screen);
    const box = (e) => [e.offsetWidth, e.offsetHeight];  // as laid out, before the phone's turning
    return {
      display: getComputedStyle(root).display,
      words: [root, ...root.querySelectorAll('*:not(svg, svg *)')].flatMap((e) =>
        [...e.childNodes].filter((n) => n.nodeType === 3 && /\p{L}/u.test(n.textContent) && e.checkVisibility())
          .map((n) => n.textContent.trim())).join(' '),
      parts: Object.fromEntries(parts.map((p) => {
        const e = root.querySelector(p);
        return [p, e && e.checkVisibility() ? box(e) : null];
      })),
    };
  }, [screen, parts]);
}

describe('the page\'s screens over the game', () => {
  test('a phone held upright sees a phone turning, and no words', async () => {
    const { context, page } = await open({ width: 600, height: 900 });
    const got = await shown(page, '#turn', ['.phone']);
    assert.equal(got.display, 'flex', 'the ask to turn is up');
    assert.equal(got.words, '', 'words on the ask to turn');
    const [w, h] = got.parts['.phone'];
    assert.ok(w > 40 && h > w, `the phone, upright: ${w}x${h}`);
    const turning = await page.evaluate(() => getComputedStyle(document.querySelector('#turn .phone')).animationName);
    assert.equal(turning, 'turn');
    await page.setViewportSize({ width: 900, height: 600 });
    assert.equal((await shown(page, '#turn', [])).display, 'none', 'the ask goes once the phone is sideways');
    await context.close();
  });

  test('after the exit button: the game\'s name and picture, a button to play again, and no words', async () => {
    const { context, page } = await open({ width: 1200, height: 800 });
    // What the game calls once its exit dialog's yes has ended the run.
    await page.evaluate(() => Module.minimartEnded());
    const got = await shown(page, '#loading', ['.logo', '.picture', '.again', '.track']);
    assert.equal(got.display, 'flex');
    assert.equal(got.words, '', 'words on the closing screen');
    for (const part of ['.logo', '.picture', '.again'])
      assert.ok(got.parts[part] && got.parts[part][0] > 50, `${part}: ${got.parts[part]}`);
    assert.equal(got.parts['.track'], null, 'no loading bar once the game is over');
    await Promise.all([page.waitForEvent('load'), page.click('#loading .again')]);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
    await context.close();
  });
});
