// Keeps the app for use without a network: the page and the app's files are cached on the
// first visit (the assets' package and help pictures of its screen as the page names them) and
// answered from the cache afterwards (the page itself network first, so a new
// version shows as soon as there is a connection). Sharing always goes to the network.
'use strict';
var CACHE = 'korvalo-app-@VERSION@';
var FILES = ['./', 'index.html', 'app.js', 'app.css', 'manifest.webmanifest', 'icon.png', @FILES@];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith('korvalo-app-') && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (e) {
  var keep = e.data && Array.isArray(e.data.keep) ? e.data.keep.filter(function (n) { return typeof n === 'string'; }) : [];
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(keep); }));
});

self.addEventListener('fetch', function (e) {
  var url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(new URL('./', location).pathname))
    return;
  var page = e.request.mode === 'navigate' || /\/(index\.html|app\.js|sw\.js)?$/.test(url.pathname);
  if (page) {
    e.respondWith(fetch(e.request).then(function (answer) {
      if (answer.ok) { var copy = answer.clone(); caches.open(CACHE).then(function (c) { c.put(e.request, copy); }); }
      return answer;
    }).catch(function () {
      return caches.match(e.request, { ignoreSearch: true }).then(function (hit) { return hit || caches.match('index.html'); });
    }));
  } else {
    e.respondWith(caches.match(e.request).then(function (hit) { return hit || fetch(e.request); }));
  }
});
