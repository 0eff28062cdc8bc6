// The molar-mass tool: the five slots and the multiplier, "VALIDER", the
// typed formula with "remplir les cases", and the reset. The page holds no
// chemistry: every text it shows comes from the core, except the window's
// own fixed texts (the reset lines, "formule entrée : ").
"use strict";
(function (pages) {
  const SLOTS = [1, 2, 3, 4, 5];

  pages.setUpMolarMass = function (core) {
    const byId = (id) => document.getElementById(id);
    const symbols = SLOTS.map((k) => byId("mm-symbol-" + k));
    const counts = SLOTS.map((k) => byId("mm-count-" + k));
    const multiplier = byId("mm-multiplier");
    const result = byId("mm-result");
    const memo = byId("mm-memo");
    const formula = byId("mm-formula");
    const note = byId("mm-note");
    const live = byId("mm-live");
    const resultLabel = document.querySelector('label[for="mm-result"]').textContent;

    async function validate() {
      const outcome = core.calculateMolarMass({
        symbols: symbols.map((box) => box.value),
        counts: counts.map((box) => box.value),
        multiplier: multiplier.value,
      });
      await pages.playBack(outcome, memo, (event) => {
        result.value = event.text;
        pages.announce(live, resultLabel + " " + event.text + " g/mol");
      });
    }

    function reset() {
      pages.setMemo(memo, [" vous trouverez ici le détail des calculs ", "effectués par l ordinateur"]);
      for (const box of symbols) box.value = "";
      for (const box of [...counts, result, multiplier]) box.value = "0";
      formula.value = "";
      note.textContent = "";
    }

    async function fill() {
      // Read as typed, so that the positions in a refusal are those the pupil counts in the box.
      const reading = core.readFormulaText(formula.value);
      if (reading.refusal !== "") {
        await pages.boxes.showMessage(reading.refusal);
        return;
      }
      SLOTS.forEach((_, k) => {
        symbols[k].value = reading.symbols[k];
        counts[k].value = reading.counts[k];
      });
      multiplier.value = reading.multiplier;
      note.textContent = reading.note;
      pages.appendLines(memo, ["formule entrée : " + formula.value.trim()]);
      await validate();
    }

    pages.onClick(byId("mm-validate"), validate);
    pages.onClick(byId("mm-reset"), reset);
    pages.onClick(byId("mm-fill"), fill);
    formula.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        byId("mm-fill").click();
      }
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
