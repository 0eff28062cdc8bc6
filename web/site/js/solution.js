// The solution-preparation tool: V, c and M, p with "vérifier ", the mass to
// weigh out in four boxes, and the help memo that receives the transcript.
"use strict";
(function (pages) {
  const RESET_TEXT = [
    "Remarque préliminaire",
    "le séparateur pour les nombres décimaux",
    "est  la virgule. ",
    "sa saisie s'obtient ",
    "soit par le point du pavé numérique, ",
    "soit par la virgule du bloc lettres.",
  ];

  pages.setUpSolution = function (core) {
    const byId = (id) => document.getElementById(id);
    const volume = byId("so-volume");
    const concentration = byId("so-concentration");
    const molarMass = byId("so-molar-mass");
    const p = byId("so-p");
    const memo = byId("so-memo");
    const live = byId("so-live");
    const boxes = {
      kilogramScientific: byId("so-kg-sci"),
      gramScientific: byId("so-g-sci"),
      kilogramDecimal: byId("so-kg-dec"),
      gramDecimal: byId("so-g-dec"),
    };

    function mazero() {
      for (const box of [volume, concentration, molarMass, ...Object.values(boxes)]) box.value = "";
      pages.setMemo(memo, RESET_TEXT);
    }

    async function validate() {
      const outcome = core.computeSoluteMass(volume.value, concentration.value, molarMass.value, pages.commitSpin(p));
      await pages.playBack(outcome, memo, (event) => {
        boxes[event.box].value = event.text;
      });
      if (outcome.events.some((event) => event.kind === "result")) {
        pages.announce(live, "masse de soluté solide nécessaire : " + boxes.gramScientific.value + " g, " + boxes.gramDecimal.value + " g");
      }
    }

    pages.onClick(byId("so-validate"), validate);
    pages.onClick(byId("so-reset"), mazero);
    // The check reads the concentration first, then the volume and the molar mass.
    pages.setUpCheck(core, byId("so-check"), {
      data: [concentration, volume, molarMass],
      dataBoxes: [volume, concentration, molarMass],
      p,
      mazero,
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
