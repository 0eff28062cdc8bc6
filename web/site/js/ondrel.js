// The pupils' page: the molar-mass tool alone; its separator always follows
// the browser's language (there is no "vérifier " here).
"use strict";
(function (pages) {
  document.addEventListener("DOMContentLoaded", async () => {
    const core = await pages.loadCore();
    pages.setUpMolarMass(core);
    pages.setUpAbout(core, "ondrel");
    document.documentElement.dataset.ready = "true";
    pages.registerServiceWorkerSoon();
  });
})((window.chemistryPages = window.chemistryPages || {}));
