// Offline use: over http(s) the service worker keeps a copy of every file on
// the first visit; opened from a folder (file://) the pages need no network.
"use strict";
(function (pages) {
  // Registered once, after the first result or a few seconds after the page
  // is ready, whichever comes first: the worker's copying of every file would
  // otherwise compete with the first calculation.
  let registered = false;
  pages.registerServiceWorker = function () {
    if (registered) return;
    registered = true;
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without it the pages still work, online.
    });
  };

  pages.registerServiceWorkerSoon = function () {
    window.setTimeout(pages.registerServiceWorker, 3000);
  };
})((window.chemistryPages = window.chemistryPages || {}));
