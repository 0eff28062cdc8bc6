// The dilution tool: C0, C1 and V1, p with "vérifier ", the volume V0 to take
// in four boxes, the factor F, and the help memo that receives the
// transcript and the glassware. A refused dilution shows the core's message.
"use strict";
(function (pages) {
  const RESET_TEXT = [
    "remarque préliminaire:",
    "le séparateur décimal est d'abord celui de l'ordinateur",
    '(la virgule en France); après un appui sur "vérifier",',
    "c'est le point.",
  ];

  pages.setUpDilution = function (core) {
    const byId = (id) => document.getElementById(id);
    const stock = byId("di-stock");
    const target = byId("di-target");
    const volume = byId("di-volume");
    const p = byId("di-p");
    const memo = byId("di-memo");
    const live = byId("di-live");
    const boxes = {
      litreScientific: byId("di-l-sci"),
      millilitreScientific: byId("di-ml-sci"),
      litreDecimal: byId("di-l-dec"),
      millilitreDecimal: byId("di-ml-dec"),
      factor: byId("di-factor"),
    };

    function mazero() {
      for (const box of [stock, target, volume, ...Object.values(boxes)]) box.value = "";
      pages.setMemo(memo, RESET_TEXT);
    }

    async function validate() {
      const outcome = core.computeDilution(stock.value, target.value, volume.value, pages.commitSpin(p));
      await pages.playBack(outcome, memo, (event) => {
        boxes[event.box].value = event.text;
      });
      if (outcome.refusal !== "") {
        await pages.boxes.showMessage(outcome.refusal);
      } else if (outcome.error === null) {
        pages.announce(live, "volume de solution mère à prélever : " + boxes.millilitreDecimal.value + " mL, F = " + boxes.factor.value);
      }
    }

    pages.onClick(byId("di-validate"), validate);
    pages.onClick(byId("di-reset"), mazero);
    // The check reads C1, V1 and then C0, as the desktop's dilution window
    // hands them over.
    pages.setUpCheck(core, byId("di-check"), {
      data: [target, volume, stock],
      dataBoxes: [stock, target, volume],
      p,
      mazero,
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
