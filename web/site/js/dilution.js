// The dilution tool on the page: the core's dilution tool
// (tools/dilution_tool.h) does every press (" valider les données",
// "vérifier ", the reset, a change of unit, C0 handed over by the bottle's
// label) and gives what to show, in order; the page shows it. Its texts
// (labels, hints, units, the help memo) are the tool's fields.
"use strict";
(function (pages) {
  const PREFIX = "di-";

  // A unit label's mark-up ("$mol.L$>-$>1": segments after "$", a raised
  // one starting with ">") drawn into `element`.
  function drawUnit(element, markup) {
    element.replaceChildren();
    for (const segment of markup.split("$")) {
      if (segment.startsWith(">")) {
        const raised = document.createElement("sup");
        raised.textContent = segment.slice(1);
        element.append(raised);
      } else if (segment !== "") {
        element.append(segment);
      }
    }
  }

  pages.setUpDilution = function (core) {
    const byId = (id) => document.getElementById(PREFIX + id);
    const p = byId("p");
    const live = byId("live");
    const tool = new core.DilutionTool(document.body.dataset.appTitle || document.title);
    const fields = JSON.parse(core.dilutionFields());
    const units = JSON.parse(core.dilutionUnits());
    for (const choice of [byId("stock-unit"), byId("target-unit")]) {
      for (const unit of units) choice.append(new Option(unit.plain, unit.plain));
    }
    const face = pages.toolFace(PREFIX, fields, document.getElementById("dilution"), {
      p: (text) => {
        p.value = text;
        pages.commitSpin(p);
      },
      "stock-unit": (text) => {
        byId("stock-unit").value = text;
      },
      "target-unit": (text) => {
        byId("target-unit").value = text;
      },
      "stock-symbol": (markup) => drawUnit(byId("stock-symbol"), markup),
      "target-symbol": (markup) => drawUnit(byId("target-symbol"), markup),
    });
    p.dataset.lastValue = p.value;
    const results = fields.find((field) => field.id === "results").label;

    // The names of the boxes and unit labels follow their unit.
    function nameUnits() {
      for (const id of ["stock", "target"]) {
        byId(id).setAttribute("aria-label", tool.nameOf(id));
        byId(id + "-symbol-name").textContent = tool.nameOf(id + "-symbol");
      }
    }
    async function show(outcome) {
      const shown = await face.apply(outcome);
      nameUnits();
      return shown;
    }

    // The boxes as typed, p as the desktop's spin box reads it when left.
    const typed = () => ({ ...face.values(), p: String(pages.commitSpin(p)) });

    for (const id of ["stock-unit", "target-unit"]) {
      byId(id).addEventListener("change", () => show(tool.setUnit(id, byId(id).value)));
    }
    byId("stock").addEventListener("input", () => tool.edited("stock", byId("stock").value));
    pages.onClick(byId("validate"), async () => {
      const shown = await show(tool.validate(typed()));
      if (shown.effects.some((effect) => effect.effect === "text" && effect.box === "ml-dec" && effect.text !== "")) {
        pages.announce(live, results + " : " + byId("ml-dec").value + " mL, F = " + byId("factor").value);
      }
      pages.registerServiceWorker();
    });
    pages.setUpSheet(byId("print"), () => tool.lastSheetHtml());
    pages.onClick(byId("check"), () => show(tool.check(typed())));
    pages.onClick(byId("reset"), () => show(tool.reset()));
    // The total comes back into M, and its formula names the solution unless a name was typed.
    pages.onClick(byId("compute-molar-mass"), () =>
      pages.askMolarMass(byId("molar-mass"), (formula) => show(tool.molarMassFrom(formula, typed()))),
    );
    show(tool.showUnits());

    return {
      // p as the dilution reads it, for the bottle's label.
      figures: () => pages.commitSpin(p),
      // "utiliser" of the bottle's label: C0 into its box, the reasoning into the memo.
      async handOver(label) {
        await show(tool.handOver(label, typed()));
        const stock = byId("stock");
        stock.focus();
        // Its first figures in sight, not the last of fifteen.
        stock.setSelectionRange(0, 0);
        stock.scrollLeft = 0;
      },
      bottleLabelButton: byId("bottle-label"),
    };
  };
})((window.chemistryPages = window.chemistryPages || {}));
