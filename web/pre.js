// Runs before the game starts: the store's folder on IndexedDB, the command line from the page's address,
// and the page's side of sound, pausing, hiding and ending.

// "?seed=42&level=1&offline" plays as "--seed 42 --level 1 --offline" would on the desktop. Only the options of
// play: a link must not reach the files a run writes, the headless run or a scene that is not one of the game's.
Module['arguments'] = ['--data-dir', '/data'];
(function () {
  var takes = {seed: 'value', level: 'value', scene: 'value', checkout: 'value', lang: 'value', offline: 'flag'};
  var scenes = ['mainmenu', 'selection', 'shopping', 'cashregister'];
  new URLSearchParams(location.search).forEach(function (value, key) {
    var kind = Object.prototype.hasOwnProperty.call(takes, key) ? takes[key] : null;
    if (!kind || (key === 'scene' && scenes.indexOf(value) < 0)) {
      console.error('minimart: the address option ' + JSON.stringify(key.slice(0, 80)) +
                    (kind ? ' can\'t be ' + JSON.stringify(value.slice(0, 80)) : '') + '; left out (the page takes seed, ' +
                    'level, scene (' + scenes.join(', ') + '), checkout, lang and offline)');
      return;
    }
    Module['arguments'].push('--' + key);
    if (kind === 'value') Module['arguments'].push(value);
  });
})();

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  // The browser's languages, best first: the game takes the first it has words for.
  ENV['MINIMART_LANGUAGES'] = (navigator.languages || [navigator.language || '']).join(',');
  // The settings store lives in /data; IndexedDB keeps it between visits. The game starts once it is read.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('minimart-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('minimart: the saved game could not be read: ' + err);
    removeRunDependency('minimart-store');
  });
}]);

// The first frame is on the screen: the loading page goes, the time it took is noted, and the rest of the files
// come (web/files.js).
Module['minimartFirstFrame'] = function () {
  document.getElementById('loading').style.display = 'none';
  Module['firstFrameMs'] = performance.now();
  console.log('minimart: first frame ' + Math.round(Module['firstFrameMs']) + ' ms after the page was opened');
  Module['minimartFetchRest']();
};

// Copies /data to IndexedDB; the game holds its frames until this calls back (every store write asks).
// Writes that come while a copy runs are taken by one more copy straight after. Module.minimartSaving is true
// meanwhile: a page closed then may lose the copy, as IndexedDB writes are never waited for.
(function () {
  var again = false;
  Module['minimartSaving'] = false;
  Module['minimartSync'] = function () {
    if (Module['minimartSaving']) { again = true; return; }
    Module['minimartSaving'] = true;
    FS.syncfs(false, function done(err) {
      if (err) console.error('minimart: the game could not be saved: ' + err);
      if (again) { again = false; FS.syncfs(false, done); return; }
      Module['minimartSaving'] = false;
      if (Module['_minimart_web_synced']) Module['_minimart_web_synced']();
    });
  };
})();

// Hidden (also on the way to being closed): the store goes to disk; it is there already after each write, so this
// is the last word. The game itself pauses through the window's hidden event.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module['calledRun']) Module['minimartSync']();
});

// Sound: browsers let audio start only from a gesture, and count a touchend, a pointerup or a click as one but
// not the touchstart that the library's own resume waits for (and SDL cancels the touch, so no click follows).
// Every gesture tries again until the context runs. A hidden page suspends it; it comes back with the page.
(function () {
  function context() { return Module['SDL2'] && Module['SDL2'].audioContext; }
  function resume() {
    var ctx = context();
    if (ctx && ctx.state !== 'running' && document.visibilityState !== 'hidden') ctx.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = context();
    if (ctx && document.visibilityState === 'hidden') ctx.suspend();
    else resume();
  });
})();

// Turned upright: the game can't be played so, and pauses as the pause button would.
(function () {
  var upright = window.matchMedia('(orientation: portrait)');
  function changed() {
    if (upright.matches && Module['_minimart_web_leave']) Module['_minimart_web_leave'](1);
  }
  if (upright.addEventListener) upright.addEventListener('change', changed);
  Module['postRun'] = (Module['postRun'] || []).concat([changed]);
})();

// The player left by the game's exit button: the loading screen's art again, with a button to play again.
Module['minimartEnded'] = function () {
  var screen = document.getElementById('loading');
  screen.className += ' ended';
  screen.style.display = 'flex';
};

// The safe-area insets (a notch, round corners), read off a probe the page pads with env(safe-area-inset-*):
// the game keeps its controls clear of them. Told at the start and whenever the page changes size or turns.
(function () {
  function tell() {
    var probe = document.getElementById('safe-area');
    if (!probe || !Module['_minimart_web_insets']) return;
    var s = getComputedStyle(probe), px = function (v) { return parseFloat(v) || 0; };
    // The probe fills the page, padding included: its client size is the page's.
    Module['_minimart_web_insets'](px(s.paddingLeft), px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom),
                                   probe.clientWidth || innerWidth, probe.clientHeight || innerHeight);
  }
  Module['minimartTellInsets'] = tell;
  addEventListener('resize', tell);
  addEventListener('orientationchange', tell);
  Module['postRun'] = (Module['postRun'] || []).concat([tell]);
})();
