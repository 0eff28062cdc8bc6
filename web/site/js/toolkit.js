// The toolkit page: molar mass, solution preparation, dilution with the
// bottle's label, the series of standards and the calibration curve, sharing
// one core, so that "vérifier " makes "." the separator of every tool, as it
// does in every window of the desktop program.
//
// The molar mass, at the top of the page, is set up first
// (html[data-molar-mass-ready=true]); the other tools follow, one at a time
// when the page is idle, so that a press on "VALIDER" is answered before
// them, and a tool whose section is reached first (a focus, a press or a key
// inside it) is set up at that moment. html[data-ready=true] once every tool
// is set up.
"use strict";
(function (pages) {
  // The links to the tools read as the tools' own titles, once they have them.
  function nameLinks() {
    for (const link of document.querySelectorAll('nav a[href^="#"]')) {
      const heading = document.querySelector(`${link.getAttribute("href")} h2`);
      if (heading !== null && heading.textContent !== "") link.textContent = heading.textContent;
    }
  }

  // The next moment the page has nothing else to do (a press, a frame to
  // paint), where the browser says so; else the next task.
  const whenIdle = () =>
    new Promise((resolve) =>
      "requestIdleCallback" in window ? window.requestIdleCallback(resolve, { timeout: 500 }) : window.setTimeout(resolve, 0),
    );

  document.addEventListener("DOMContentLoaded", async () => {
    const core = await pages.loadCore();
    pages.setUpMolarMass(core);
    nameLinks();
    document.documentElement.dataset.molarMassReady = "true";

    // Each tool: the sections it serves and its set-up, run once.
    const later = [
      [["solution"], () => pages.setUpSolution(core)],
      [["dilution", "etiquette"], () => pages.setUpBottleLabel(core, pages.setUpDilution(core))],
      [["gamme"], () => pages.setUpSeries(core)],
      [["etalonnage"], () => pages.setUpCalibration(core)],
      [["about-open"], () => pages.setUpAbout(core, "vialune")],
    ].map(([ids, setUp]) => ({ ids, setUp, done: false }));
    const run = (tool) => {
      if (tool.done) return;
      tool.done = true;
      tool.setUp();
    };
    const reached = (event) => {
      for (const tool of later) {
        if (!tool.done && tool.ids.some((id) => document.getElementById(id)?.contains(event.target))) run(tool);
      }
    };
    for (const type of ["focusin", "pointerdown", "keydown"]) document.addEventListener(type, reached, true);

    for (const tool of later) {
      await whenIdle();
      run(tool);
    }
    for (const type of ["focusin", "pointerdown", "keydown"]) document.removeEventListener(type, reached, true);
    nameLinks();
    document.documentElement.dataset.ready = "true";
    pages.registerServiceWorkerSoon();
  });
})((window.chemistryPages = window.chemistryPages || {}));
