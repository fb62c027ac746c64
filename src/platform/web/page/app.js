// Starts the app in the page: the canvas, the messages around it, the offline strip and the
// service worker that keeps the app for use without a network.
'use strict';
(function () {
  var status = document.getElementById('status');
  var offline = document.getElementById('offline');
  function say(text, button) {
    status.textContent = text;
    if (button) {
      var b = document.createElement('button');
      b.textContent = button;
      b.onclick = function () { location.reload(); };
      status.appendChild(document.createElement('br'));
      status.appendChild(b);
    }
    status.hidden = false;
  }
  function showOnline() { offline.hidden = navigator.onLine; }
  window.addEventListener('online', showOnline);
  window.addEventListener('offline', showOnline);
  showOnline();

  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    say('The display was lost. Your plays are kept.', 'Start again');
  });
  // The build names the app's files by their content.
  var files = { 'korvalo.wasm': '@KORVALO_WASM@', 'korvalo.data': '@KORVALO_DATA@' };
  window.Module = {
    canvas: canvas,
    locateFile: function (name) { return files[name] || name; },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () { status.hidden = true; canvas.focus(); },
    onKorvaloEnded: function () { canvas.hidden = true; say('Korvalo has ended. Your plays are kept.', 'Start again'); },
    onKorvaloFailed: function (why) { say('Korvalo cannot start here: ' + why); },
    onAbort: function (why) { say('Korvalo stopped: ' + why, 'Start again'); }
  };
  var script = document.createElement('script');
  script.src = '@KORVALO_JS@';
  script.onerror = function () { say('Korvalo could not be loaded. Check the connection and try again.', 'Try again'); };
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === 'localhost' ||
      location.hostname === '127.0.0.1'))
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
})();
