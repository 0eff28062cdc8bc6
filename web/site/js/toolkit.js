// The toolkit page: molar mass, solution preparation, dilution with the
// bottle's label, the series of standards and the calibration curve, sharing
// one core, so that "vérifier " makes "." the separator of every tool, as it
// does in every window of the desktop program.
//
// The page is painted before the module is ready (its scripts are deferred);
// then the molar mass, at the top, is set up first
// (html[data-molar-mass-ready=true]) and the other tools right after it, in
// the same task: set up later, one at a time, they made the first press on
// "VALIDER" wait behind them (web/bench/first-result.mjs measured it).
// html[data-ready=true] once every tool is set up.
"use strict";
(function (pages) {
  document.addEventListener("DOMContentLoaded", async () => {
    const core = await pages.loadCore();
    pages.setUpMolarMass(core);
    document.documentElement.dataset.molarMassReady = "true";
    pages.setUpSolution(core);
    pages.setUpBottleLabel(core, pages.setUpDilution(core));
    pages.setUpSeries(core);
    pages.setUpCalibration(core);
    pages.setUpAbout(core, "vialune");
    // The links to the tools read as the tools' own titles.
    for (const link of document.querySelectorAll('nav a[href^="#"]')) {
      const heading = document.querySelector(`${link.getAttribute("href")} h2`);
      if (heading !== null) link.textContent = heading.textContent;
    }
    document.documentElement.dataset.ready = "true";
    pages.registerServiceWorkerSoon();
  });
})((window.chemistryPages = window.chemistryPages || {}));
