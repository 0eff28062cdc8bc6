// The molar-mass tool: the five slots and the multiplier, "VALIDER", the
// typed formula with "remplir les cases", and the reset. The page holds no
// chemistry: every text it shows comes from the core, except the window's
// own fixed texts (the reset lines, "formule entrée : ").
//
// VALIDER leaves out an element box whose symbol the table does not know
// ("na", "Xy") and marks it: its text in red, the core's mark ("symbole
// inconnu : « na » (attention aux majuscules)") as its title and its
// description for screen readers, until its text changes or the reset.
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
    // What each element box shows when it is not marked.
    const hints = symbols.map((box) => ({ title: box.getAttribute("title"), description: box.getAttribute("aria-description") }));

    function restore(box, name, text) {
      if (text === null) box.removeAttribute(name);
      else box.setAttribute(name, text);
    }

    function unmark(k) {
      const box = symbols[k];
      if (!box.classList.contains("unknown-symbol")) return;
      box.classList.remove("unknown-symbol");
      restore(box, "title", hints[k].title);
      restore(box, "aria-description", hints[k].description);
    }

    function markUnknownSymbols() {
      symbols.forEach((box, k) => {
        const mark = core.unknownSymbolMark(box.value);
        if (mark === null) {
          unmark(k);
          return;
        }
        box.classList.add("unknown-symbol");
        box.setAttribute("title", mark);
        box.setAttribute("aria-description", mark);
      });
    }

    // A new text in an element box, typed or put there by the page.
    function setSymbol(k, text) {
      if (symbols[k].value === text) return;
      symbols[k].value = text;
      unmark(k);
    }

    async function validate() {
      performance.mark("molar-mass-validate");
      const outcome = core.calculateMolarMass({
        symbols: symbols.map((box) => box.value),
        counts: counts.map((box) => box.value),
        multiplier: multiplier.value,
      });
      await pages.playBack(outcome, memo, (event) => {
        result.value = event.text;
        performance.mark("molar-mass-result");
        pages.announce(live, resultLabel + " " + event.text + " g/mol");
      });
      // A refused count stops the calculation before any box is left out.
      if (outcome.error === null) markUnknownSymbols();
    }

    function reset() {
      pages.setMemo(memo, [" vous trouverez ici le détail des calculs ", "effectués par l ordinateur"]);
      for (const box of symbols) box.value = "";
      SLOTS.forEach((_, k) => unmark(k));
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
        setSymbol(k, reading.symbols[k]);
        counts[k].value = reading.counts[k];
      });
      multiplier.value = reading.multiplier;
      note.textContent = reading.note;
      pages.appendLines(memo, ["formule entrée : " + formula.value.trim()]);
      await validate();
    }

    symbols.forEach((box, k) => box.addEventListener("input", () => unmark(k)));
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
