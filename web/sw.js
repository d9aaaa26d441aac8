// The offline copy of the game: every file of the build is cached on the first visit, and
// later visits start from the cache (also without a network). The fonts of a language are
// fetched when the game first shows it and kept from then on. A new build changes VERSION,
// so the browser installs the new copy and drops the old one.
const VERSION = '@VERSION@';
const CACHE = 'tessaro-' + VERSION;
const FILES = @FILES@;

// The fonts an earlier copy had fetched (the player's languages) come along into the new copy,
// so that a player offline after an update still has them.
function fontsKeptBefore() {
  return caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('tessaro-') && n !== CACHE).map((n) =>
      caches.open(n).then((c) => c.keys()).then((requests) =>
        requests.map((r) => r.url).filter((u) => new URL(u).pathname.includes('/fonts/'))))))
    .then((lists) => Array.from(new Set([].concat(...lists))));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fontsKeptBefore().then((fonts) => caches.open(CACHE).then((cache) =>
    cache.addAll(FILES).then(() => Promise.all(fonts.map((u) => cache.add(u).catch(() => {}))))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tessaro-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const onDemand = url.pathname.includes('/fonts/');
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        return fetch(request).then((response) => {
          if (onDemand && response.ok) cache.put(request, response.clone());
          return response;
        });
      })));
});
