// Runs before the game starts (a --pre-js beside pre.js): the game's files from the downloads web/loader.js
// started. The wasm compiles as it streams in; the first scene's package is unpacked into the file system
// before main(); the rest's after the first frame, while the title plays. Until it is there the game holds any
// other scene back (Module.minimartFilesReady, read by the game each frame) and the bar shows it coming.
(function () {
  var files = window.minimartFiles, load = window.minimartLoad;

  Module['instantiateWasm'] = function (imports, done) {
    load.wasm.then(function (res) {
      // A server that doesn't say application/wasm can't stream: compiled once it is all there.
      return WebAssembly.instantiateStreaming(res.clone(), imports).catch(function () {
        return res.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      });
    }).then(function (r) { done(r.instance, r.module); }, load.failed);
    return {};
  };

  function unpack(pkg, buffer) {
    var bytes = new Uint8Array(buffer);
    pkg.files.forEach(function (f) {
      FS.mkdirTree(f[0].slice(0, f[0].lastIndexOf('/')));
      FS.writeFile(f[0], bytes.subarray(f[1], f[2]), { canOwn: true });
    });
  }

  var rest = null;  // the rest's download, once started
  function fetchRest() {
    rest = rest || load.rest().then(function (buffer) {
      unpack(files.rest, buffer);
      Module['minimartFilesReady'] = true;
      var screen = document.getElementById('loading');
      if (!/\bended\b/.test(screen.className)) screen.style.display = 'none';
      // Offline after this visit: the service worker keeps this version's files (web/sw.js).
      if (navigator.serviceWorker) navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.error('minimart: no offline play: ' + err);
      });
    }, function (err) {
      // No network just now: asked again a little later, while the title plays on.
      console.error('minimart: the rest of the game is not here yet: ' + err);
      rest = null;
      setTimeout(fetchRest, 3000);
    });
    early.splice(0).forEach(function (path) { Module['minimartWant'](path); });
    return rest;
  }
  Module['minimartFetchRest'] = fetchRest;

  // A file the game wants soon (a language's voices, mm::wantFile): its package, once, after the rest, which
  // comes after the first frame. Until it is there the game reads the file as missing.
  var wanted = {}, early = [];
  Module['minimartWant'] = function (path) {
    if (!rest) return early.push(path);
    path = '/' + path.replace(/^(\.?\/)+/, '');
    var pkg = files.later.find(function (p) { return p.files.some(function (f) { return f[0] === path; }); });
    if (!pkg) return console.error('minimart: no package holds ' + path);
    if (wanted[pkg.url]) return;
    wanted[pkg.url] = rest.then(function () {
      return fetch(pkg.url);
    }).then(function (res) {
      if (!res.ok) throw new Error(pkg.url + ': HTTP ' + res.status);
      return res.arrayBuffer();
    }).then(function (buffer) { unpack(pkg, buffer); }, function (err) {
      console.error('minimart: ' + path + ' is not here yet: ' + err);
      delete wanted[pkg.url];
      setTimeout(function () { Module['minimartWant'](path); }, 3000);
    });
  };
  // A scene waits for the rest: the loading screen is back over the game until it is there.
  Module['minimartWaiting'] = function () {
    if (!Module['minimartFilesReady']) document.getElementById('loading').style.display = 'flex';
  };

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    addRunDependency('minimart-files');
    // Started on another scene than the title (the address's scene=): its files are in the rest.
    var scene = new URLSearchParams(location.search).get('scene');
    var needed = [load.title, load.checked];
    if (scene && scene !== files.title.scene) needed.push(fetchRest());
    Promise.all(needed).then(function (got) {
      unpack(files.title, got[0]);
      removeRunDependency('minimart-files');
    }, load.failed);
  }]);
})();
