// Keeps every file of the pages on the first visit, and answers from that copy
// from then on, so that the pages work with no network. A copy is refreshed
// in the background whenever the network answers; a new version of this file
// (a new CACHE name) replaces the whole copy.
"use strict";
const CACHE = "vialune-web-6";
const FILES = [
  "./",
  "index.html",
  "ondrel.html",
  "style.css",
  "vialune.webmanifest",
  "ondrel.webmanifest",
  "js/chemistry.js",
  "js/chemistry.wasm",
  "js/boxes.js",
  "js/core.js",
  "js/tool-face.js",
  "js/molar-mass.js",
  "js/offline.js",
  "js/significant-figures.js",
  "js/solution.js",
  "js/dilution.js",
  "js/series.js",
  "js/bottle-label.js",
  "js/toolkit.js",
  "js/calibration.js",
  "js/ondrel.js",
  "icons/vialune.svg",
  "icons/ondrel.svg",
  "icons/vialune-192.png",
  "icons/vialune-512.png",
  "icons/ondrel-192.png",
  "icons/ondrel-512.png",
  "js/sheet.js",
  "js/about.js",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(request, { ignoreSearch: true });
      const fresh = fetch(request)
        .then((response) => {
          if (response.ok) cache.put(request, response.clone());
          return response;
        })
        .catch(() => undefined);
      if (kept) {
        event.waitUntil(fresh);
        return kept;
      }
      return (await fresh) || Response.error();
    }),
  );
});
