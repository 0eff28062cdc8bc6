// The molar-mass tool on the page: the module's MolarMassTool (tools/) holds
// its texts and its flow; the page renders what it returns (tool-face.js),
// announces the result to screen readers and marks the times the speed
// script reads.
"use strict";
(function (pages) {
  pages.setUpMolarMass = function (core) {
    const byId = (id) => document.getElementById(id);
    const section = byId("masse-molaire");
    const face = pages.toolFace("mm-", JSON.parse(core.molarMassFields()), section);
    const tool = new core.MolarMassTool(document.body.dataset.appTitle || document.title);
    const live = byId("mm-live");
    const resultLabel = document.querySelector('label[for="mm-result"]').textContent;
    const unit = section.querySelector('[data-unit-of="result"]').textContent;

    async function show(json) {
      await face.apply(json, (box, text) => {
        if (box !== "result") return;
        performance.mark("molar-mass-result");
        pages.announce(live, resultLabel + " " + text + " " + unit);
      });
      // The first calculation done, the pages can be kept for offline use.
      pages.registerServiceWorker();
    }

    face.forwardEdits((id) => tool.edited(id));
    pages.onClick(byId("mm-validate"), () => {
      performance.mark("molar-mass-validate");
      return show(tool.validate(face.values()));
    });
    pages.onClick(byId("mm-reset"), () => face.apply(tool.reset()));
    pages.onClick(byId("mm-fill"), () => show(tool.fill(face.values())));
    pages.setUpSheet(byId("mm-print"), () => tool.lastSheetHtml());
    byId("mm-formula").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        byId("mm-fill").click();
      }
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
