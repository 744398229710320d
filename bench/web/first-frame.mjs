// The first frame of a cold visit over a phone network (`make bench` runs it): the page from `make web` on the
// browser test's server (it sends the precompressed files), in Debian's Chromium throttled by DevTools, RUNS
// fresh visits a profile. Prints a table of the medians; fails when 4G misses the budget: the first frame
// within 2.5 s, at most 2.0 MB before it.
//
//   node bench/web/first-frame.mjs WEB_DIR NODE_MODULES_PARENT [RUNS]
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

import { chromiumOptions, coldFirstFrame, profiles } from '../../tests/web/firstframe.mjs';
import { serve } from '../../tests/web/server.mjs';

const [webDir, depsDir] = process.argv.slice(2, 4).map((p) => resolve(p));
const runs = Number(process.argv[4] || 5);
const { chromium } = createRequire(join(depsDir, 'package.json'))('playwright-core');
const budget = { ms: 2500, bytes: 2.0e6 };

const site = await serve(webDir);
const browser = await chromium.launch(chromiumOptions());
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const rows = [];
try {
  for (const name of Object.keys(profiles)) {
    const got = [];
    for (let i = 0; i < runs; i++) got.push(await coldFirstFrame(browser, site.base, name));
    const p = profiles[name];
    rows.push({ name, network: `${p.downloadThroughput * 8 / 1e6} Mb/s, ${p.latency} ms`,
                ms: median(got.map((g) => g.firstFrameMs)), all: got.map((g) => Math.round(g.firstFrameMs)),
                bytes: median(got.map((g) => g.bytes)), allIn: median(got.map((g) => g.allInMs)) });
  }
} finally {
  await browser.close();
  await site.close();
}
console.log(`\nFirst frame of a cold visit, median of ${runs} (each run's in brackets):\n`);
console.log('| network | first frame | sent before it | all of it in by |');
console.log('|---|---|---|---|');
for (const r of rows)
  console.log(`| ${r.name} (${r.network}) | ${(r.ms / 1e3).toFixed(2)} s [${r.all.join(', ')} ms] | ` +
              `${(r.bytes / 1e6).toFixed(2)} MB | ${(r.allIn / 1e3).toFixed(2)} s |`);
const g4 = rows.find((r) => r.name === '4G');
if (g4.ms > budget.ms || g4.bytes > budget.bytes) {
  console.log(`\n4G misses the budget (${budget.ms / 1e3} s, ${budget.bytes / 1e6} MB)`);
  process.exit(1);
}
console.log(`\n4G is within the budget (${budget.ms / 1e3} s, ${budget.bytes / 1e6} MB)`);
