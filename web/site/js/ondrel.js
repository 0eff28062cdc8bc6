// The pupils' page: the molar-mass tool alone; its separator always follows
// the browser's language (there is no "vérifier " here).
"use strict";
(function (pages) {
  document.addEventListener("DOMContentLoaded", async () => {
    pages.registerServiceWorker();
    const core = await pages.loadCore();
    pages.setUpMolarMass(core);
    document.documentElement.dataset.ready = "true";
  });
})((window.chemistryPages = window.chemistryPages || {}));
