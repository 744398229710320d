// On a phone or tablet the first tap asks for the whole screen, turned to landscape, where the browser allows
// it; where it doesn't (iPhones, desktop windows, an app already started full screen) nothing else happens.
// Asked once the tap is over (a touch's end, a mouse's click): asked at a pointer's release, the browser drops
// the mouse release that follows, and the game never sees the tap end.
(function () {
  var touch = window.matchMedia('(pointer: coarse)');
  var installed = window.matchMedia('(display-mode: fullscreen)');
  function ask() {
    window.removeEventListener('touchend', ask, true);
    window.removeEventListener('click', ask, true);
    var page = document.documentElement;
    if (!touch.matches || installed.matches || document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  window.addEventListener('touchend', ask, true);
  window.addEventListener('click', ask, true);
})();
