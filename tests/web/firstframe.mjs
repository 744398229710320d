// A cold first visit over a phone network, as Chromium's DevTools throttle it: how long until the game's first
// frame is on the screen, and how many bytes came over the wire before it. The browser test reports the 4G
// figure; the benchmark (bench/web/first-frame.mjs) holds it to the budget.
import { execFileSync } from 'node:child_process';

// Debian's Chromium, found on PATH, drawing WebGL in software.
export function chromiumOptions() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium refuses its sandbox to root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath, args };
}

export const profiles = {
  '4G': { latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
  'slow 3G': { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};

// A fresh context (no cache, no service worker) on `base`, throttled to `profile`. Returns
// { firstFrameMs, bytes, requests, allInMs }: bytes as sent (encoded), counted up to the first frame, and when the
// last of them had come (from the page's request; the rest of the time to the first frame is the game's start).
export async function coldFirstFrame(browser, base, profile, { viewport = { width: 1200, height: 800 } } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: true });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...profiles[profile] });
    const bytes = new Map();  // request id -> encoded bytes so far
    let counting = true, asked = null, allIn = null;
    cdp.on('Network.requestWillBeSent', (e) => { asked ??= e.timestamp; });
    cdp.on('Network.dataReceived', (e) => {
      if (counting) bytes.set(e.requestId, (bytes.get(e.requestId) || 0) + e.encodedDataLength);
    });
    cdp.on('Network.loadingFinished', (e) => {
      if (!counting) return;
      bytes.set(e.requestId, Math.max(bytes.get(e.requestId) || 0, e.encodedDataLength));
      allIn = Math.max(allIn ?? 0, e.timestamp);
    });
    await page.goto(`${base}/index.html?seed=1`);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 180000, polling: 20 });
    counting = false;
    const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
    return { firstFrameMs, bytes: [...bytes.values()].reduce((a, b) => a + b, 0), requests: bytes.size,
             allInMs: (allIn - asked) * 1e3 };
  } finally {
    await context.close();
  }
}
