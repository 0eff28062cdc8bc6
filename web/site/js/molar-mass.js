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

    // The box waiting for a molar mass ("calculer M" of another tool), and
    // who is told of the formula of the total brought back.
    let asking = null;
    let broughtBack = () => {};
    pages.askMolarMass = function (box, onBack = () => {}) {
      asking = box;
      broughtBack = onBack;
      section.scrollIntoView();
      byId("mm-symbol-1").focus();
    };

    let pendingFormula = null;
    async function show(json) {
      await face.apply(json, (box, text) => {
        if (box !== "result") return;
        performance.mark("molar-mass-result");
        pages.announce(live, resultLabel + " " + text + " " + unit);
        // The total goes back to the box that asked for it, as an edit of that box.
        if (asking !== null && core.isMolarMass(text)) {
          const back = asking;
          asking = null;
          back.value = text;
          back.dispatchEvent(new Event("input", { bubbles: true }));
          back.scrollIntoView({ block: "center" });
          back.focus();
          pendingFormula = broughtBack;
        }
      });
      // Once the calculation is shown whole, its formula is the tool's.
      if (pendingFormula !== null) {
        const tell = pendingFormula;
        pendingFormula = null;
        await tell(tool.formulaText());
      }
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
