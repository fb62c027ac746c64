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
  // The build names the app's files by their content: their hashed names by their plain ones.
  var files = { @FILES@ };
  // The pictures for the screen: the @2x ones where the app draws at a scale of 1 or more (as
  // the app's content area is laid on the screen's pixels), else the plain ones.
  var ratio = window.devicePixelRatio || 1;
  var pw = Math.min(innerWidth, innerHeight) * ratio, ph = Math.max(innerWidth, innerHeight) * ratio;
  var portraitWidth = 2 * ph > 3 * pw ? 640 : Math.ceil(1024 * pw / ph);
  var portraitHeight = 2 * ph < 3 * pw ? 1024 : Math.ceil(640 * ph / pw);
  var high = Math.min(pw / portraitWidth, ph / portraitHeight) >= 1;
  var assets = high ? 'assets-hi' : 'assets-lo';
  var help = high ? ['help1@2x.jpg', 'help2@2x.jpg'] : ['help1.jpg', 'help2.jpg'];
  var used = [files[assets + '.js'], files[assets + '.data']].concat(help.map(function (n) { return files[n]; }));

  // The help pictures, after the app has started: the help window shows them once the splash
  // has gone.
  function fetchHelp() {
    help.forEach(function (name) {
      fetch(files[name]).then(function (answer) {
        if (!answer.ok) throw new Error(answer.status);
        return answer.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile('/assets/' + name, new Uint8Array(bytes));
      }).catch(function (e) { console.warn('no help picture ' + name + ': ' + e); });
    });
  }
  window.Module = {
    canvas: canvas,
    locateFile: function (name) { return files[name] || name; },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () { status.hidden = true; canvas.focus(); fetchHelp(); },
    onKorvaloEnded: function () { canvas.hidden = true; say('Korvalo has ended. Your plays are kept.', 'Start again'); },
    onKorvaloFailed: function (why) { say('Korvalo cannot start here: ' + why); },
    onAbort: function (why) { say('Korvalo stopped: ' + why, 'Start again'); }
  };
  // The assets' package first, then the app, in that order.
  [files[assets + '.js'], files['korvalo.js']].forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () { say('Korvalo could not be loaded. Check the connection and try again.', 'Try again'); };
    document.body.appendChild(script);
  });

  // The service worker keeps the page and the app; the files of this screen it is told.
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === 'localhost' ||
      location.hostname === '127.0.0.1'))
    navigator.serviceWorker.register('sw.js').then(function () { return navigator.serviceWorker.ready; })
      .then(function (registration) { registration.active.postMessage({ keep: used }); })
      .catch(function (e) { console.warn('no offline copy: ' + e); });
})();
