// Offline use: over http(s) the service worker keeps a copy of every file on
// the first visit; opened from a folder (file://) the pages need no network.
"use strict";
(function (pages) {
  pages.registerServiceWorker = function () {
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without it the pages still work, online.
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
