// The service worker: keeps this build's files in a cache named by the build, so the game
// starts offline after one visit. build.js names the build and its files; the browser
// looks at this script and build.js again on each visit, so a new build installs a new
// worker, which fills its own cache and then drops the older builds' caches.
'use strict';
importScripts('build.js');
const CACHE = 'ringside-' + self.RS_BUILD.id;
const FILES = Object.keys(self.RS_BUILD.files).concat(['build.js']);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('ringside-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files from the cache, the page for any address of it (the address carries
// the command line); anything else (a test's script) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  else if (url.search) name = null;
  if (name === null || !FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
    .then((hit) => hit || fetch(request)));
});
