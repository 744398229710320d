// Inlined into index.html (web/pack.mjs), after the table `minimartFiles` of this version's files. It starts
// the downloads the first frame needs at once, before the game's script has arrived, and moves one bar over
// all of them, each part by its share of the bytes sent. web/pre.js takes the downloads from here.
(function () {
  var files = window.minimartFiles, shown = [files.wasm, files.title];
  var loading = document.getElementById('loading'), bar = document.getElementById('bar');
  function show() {
    var got = 0, all = 0;
    shown.forEach(function (p) { got += p.weight * Math.min(1, (p.got || 0) / p.size); all += p.weight; });
    bar.style.transform = 'scaleX(' + (all ? got / all : 0) + ')';
  }
  function failed(err) {
    console.error('minimart: the game could not be loaded: ' + err);
    loading.className += ' failed';  // a button to try again, no words
  }
  // A part's response, counted as its bytes come; the body still streams to whoever reads it.
  function fetchCounted(part) {
    part.got = 0;
    return fetch(part.url).then(function (res) {
      if (!res.ok) throw new Error(part.url + ': HTTP ' + res.status);
      if (!res.body || !window.ReadableStream) return res;
      var reader = res.body.getReader();
      return new Response(new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (r) {
            if (r.done) return out.close();
            part.got += r.value.length;
            show();
            out.enqueue(r.value);
          });
        },
      }), { headers: { 'Content-Type': res.headers.get('Content-Type') || 'application/octet-stream' } });
    });
  }
  // An update the service worker fetched last time is taken now, before anything has started: the page loads
  // again as the new version. Resolves when there is none.
  var checked = new Promise(function (go) {
    var sw = navigator.serviceWorker;
    if (!sw || !sw.controller) return go();
    sw.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting) return go();
      sw.addEventListener('controllerchange', function () { location.reload(); });
      reg.waiting.postMessage('minimart-update');
    }, go);
  });
  window.minimartLoad = {
    wasm: fetchCounted(files.wasm),
    title: fetchCounted(files.title).then(function (res) { return res.arrayBuffer(); }),
    checked: checked,
    // The rest, after the first frame; the bar follows it when a scene waits for it.
    rest: function () {
      shown = [files.rest];
      return fetchCounted(files.rest).then(function (res) { return res.arrayBuffer(); });
    },
    failed: failed,
  };
  window.minimartLoad.title.catch(failed);
  window.minimartLoad.wasm.catch(failed);
})();
