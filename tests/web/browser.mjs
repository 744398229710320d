// The web build in a real browser: Debian's Chromium, driven by playwright-core, on a local server.
// A child's first visit is played by taps and drags at screen positions, from the notice to a won level 1;
// the win must survive closing the page at once, and a reload. Positions and state come from the page's
// own answers (Module._minimart_web_locate and _dump), as the desktop's input scripts name objects.
//
// Then the page as an app: installable, its loading screen, the title before the rest of the files, offline
// play, an update, full screen on the first tap, and a cold visit over 4G; the page's screens over the game, in
// pictures.
//
//   node tests/web/browser.mjs WEB_DIR NODE_MODULES_PARENT BUILD_DIR
// Each concern is a file of its own: session.mjs (the browser and the server), game.mjs (a page and a finger),
// first-visit.mjs, app.mjs and overlays.mjs (the tests).
import './first-visit.mjs';
import './app.mjs';
import './overlays.mjs';

