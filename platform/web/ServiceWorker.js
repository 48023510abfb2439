// The browser game offline: this build's files are kept in one cache named after the build.
// Installing caches the shell (page, loader, program, manifest, icons) where the page has not
// already put it (hashed files from an older build's cache when it has them); the page puts the
// data files there as they arrive (Loader.js). Hashed files are answered from the cache first,
// the page from the network first (so a new build is seen as soon as there is a network), from
// the cache without one. A new build's worker takes the files of the old cache that it still
// lists, then deletes the old cache.

// Written by Package.mjs: the version, the shell and every hashed file of the build.
const Build = {};
const CacheName = `tilegame-${Build.version}`;
const Page = 'tilegame.html';

const here = (name) => new URL(name, self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    for (const name of Build.shell) {
      const url = here(name);
      if (await cache.match(url)) continue;
      // A hashed file of an older build's cache is this very file; the page and the manifest
      // come afresh.
      const older = Build.everyFile.includes(name) && /\.[0-9a-f]{16}\./.test(name)
                        ? await caches.match(url) : undefined;
      if (older) await cache.put(url, older);
      else await cache.add(url);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    const wanted = new Set(Build.everyFile.map(here));
    for (const name of await caches.keys()) {
      if (name === CacheName || !name.startsWith('tilegame-')) continue;
      const old = await caches.open(name);
      for (const request of await old.keys()) {
        if (wanted.has(request.url) && !(await cache.match(request)))
          await cache.put(request, await old.match(request));
      }
      await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const path = new URL(request.url).pathname;
  const isPage = request.mode === 'navigate' || path.endsWith(`/${Page}`) || path.endsWith('/');
  event.respondWith((async () => {
    const cache = await caches.open(CacheName);
    if (isPage) {
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put(here(Page), response.clone());
        return response;
      } catch (error) {
        const cached = await cache.match(here(Page));
        if (cached) return cached;
        throw error;
      }
    }
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    const response = await fetch(request);
    if (response.ok && Build.everyFile.some((name) => request.url === here(name)))
      await cache.put(request, response.clone());
    return response;
  })());
});
