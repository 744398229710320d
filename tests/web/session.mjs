// The browser session every browser test shares: Debian's Chromium (found on PATH), driven by playwright-core,
// and the page from make web on a local server; both started before the first test and closed after the last.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';

import { chromiumOptions } from './firstframe.mjs';
import { serve } from './server.mjs';

export const [webDir, depsDir, buildDir] = process.argv.slice(2).map((p) => resolve(p));
export const { chromium } = createRequire(join(depsDir, 'package.json'))('playwright-core');
// Set by before(): importers see them once it has run.
export let site, browser;
export const launchOptions = chromiumOptions();
before(async () => {
  assert.ok(existsSync(join(webDir, 'index.html')), `${webDir}/index.html is missing: run make web`);
  site = await serve(webDir);
  browser = await chromium.launch(launchOptions);
});
after(async () => {
  await browser?.close();
  await site?.close();
});
export async function newContext(viewport = { width: 1200, height: 800 }) {
  const context = await browser.newContext({ viewport, hasTouch: true });
  context.base = site.base;
  return context;
}
