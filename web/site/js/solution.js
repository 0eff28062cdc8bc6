// The solution-preparation tool on the page: the core's solution tool
// (tools/solution_tool.h) does every press (" valider les données",
// "vérifier ", the reset) and gives what to show, in order; the page shows
// it. Its texts (labels, hints, the help memo) are the tool's fields.
"use strict";
(function (pages) {
  const PREFIX = "so-";

  pages.setUpSolution = function (core) {
    const byId = (id) => document.getElementById(PREFIX + id);
    const p = byId("p");
    const live = byId("live");
    const tool = new core.SolutionTool(document.body.dataset.appTitle || document.title);
    const fields = JSON.parse(core.solutionFields());
    const face = pages.toolFace(PREFIX, fields, document.getElementById("solution"), {
      p: (text) => {
        p.value = text;
        pages.commitSpin(p);
      },
    });
    p.dataset.lastValue = p.value;
    const results = fields.find((field) => field.id === "results").label;

    // The boxes as typed, p as the desktop's spin box reads it when left.
    const typed = () => ({ ...face.values(), p: String(pages.commitSpin(p)) });

    pages.onClick(byId("validate"), async () => {
      const shown = await face.apply(tool.validate(typed()));
      if (shown.effects.some((effect) => effect.effect === "text" && effect.box === "g-sci" && effect.text !== "")) {
        pages.announce(live, results + " : " + byId("g-sci").value + " g, " + byId("g-dec").value + " g");
      }
      // The first calculation done, the pages can be kept for offline use.
      pages.registerServiceWorker();
    });
    pages.onClick(byId("check"), () => face.apply(tool.check(typed())));
    pages.onClick(byId("reset"), () => face.apply(tool.reset()));
    pages.setUpSheet(byId("print"), () => tool.lastSheetHtml());
  };
})((window.chemistryPages = window.chemistryPages || {}));
