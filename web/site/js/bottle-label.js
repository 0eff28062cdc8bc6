// The bottle's label on the page: the core's bottle-label tool
// (tools/bottle_label_tool.h) computes C0 and Cm0 from w, d and M to the
// dilution's p, with the reasoning and, for a concentrated label, the safety
// line; "utiliser" hands C0, unrounded, to the dilution; "calculer M" takes
// the page's molar-mass tool and brings its total back into M.
"use strict";
(function (pages) {
  const PREFIX = "bl-";

  pages.setUpBottleLabel = function (core, dilution) {
    const byId = (id) => document.getElementById(PREFIX + id);
    const section = document.getElementById("etiquette");
    const tool = new core.BottleLabelTool();
    const face = pages.toolFace(PREFIX, JSON.parse(core.bottleLabelFields()), section);

    // Shown for the dilution's p; the data typed stay.
    const reopen = () => face.apply(tool.open(dilution.figures()));

    face.forwardEdits((id) => tool.edited(id));
    reopen();
    pages.onClick(dilution.bottleLabelButton, async () => {
      await reopen();
      section.scrollIntoView();
      byId("mass-percent").focus();
    });
    pages.onClick(byId("compute"), () => face.apply(tool.compute(face.values())));
    // The total's formula goes with C0 to name the dilution's solution.
    pages.onClick(byId("compute-molar-mass"), () =>
      pages.askMolarMass(byId("molar-mass"), (formula) => tool.molarMassFrom(formula)),
    );
    pages.onClick(byId("use"), async () => {
      if (!tool.canUse()) return;
      await dilution.handOver(tool);
    });
    pages.onClick(byId("cancel"), () => dilution.bottleLabelButton.focus());
  };
})((window.chemistryPages = window.chemistryPages || {}));
