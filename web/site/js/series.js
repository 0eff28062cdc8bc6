// The series of standards on the page: the core's series tool
// (tools/series_tool.h) does every press (" valider les données",
// "vérifier ", the reset) and gives what to show, in order, the table's rows
// included; the page shows it. Its texts (labels, hints, headings, the help
// memo) are the tool's fields. "exploiter la gamme : courbe d'étalonnage"
// hands the concentrations the table shows, and their unit, to the
// calibration curve: window.vialuneCalibrate(concentrations, unit).
"use strict";
(function (pages) {
  const PREFIX = "se-";

  pages.setUpSeries = function (core) {
    const section = document.getElementById("gamme");
    const byId = (id) => document.getElementById(PREFIX + id);
    const p = byId("p");
    const listed = byId("listed");
    const live = byId("live");
    const tool = new core.SeriesTool(document.body.dataset.appTitle || document.title);
    const fields = JSON.parse(core.seriesFields());
    const field = (id) => fields.find((f) => f.id === id);
    const label = (id) => field(id).label;
    const face = pages.toolFace(PREFIX, fields, section, {
      p: (text) => {
        p.value = text;
        pages.commitSpin(p);
      },
    });
    p.dataset.lastValue = p.value;

    // Only the boxes of the chosen spacing take input.
    const showSpacing = () => {
      byId("lowest").disabled = listed.checked;
      byId("highest").disabled = listed.checked;
      byId("list").disabled = !listed.checked;
    };
    for (const radio of [byId("even"), listed]) radio.addEventListener("change", showSpacing);
    showSpacing();

    // The boxes as typed, the spacing chosen, n as typed, p as the desktop's spin box reads it when left.
    const typed = () => ({
      ...face.values(),
      spacing: listed.checked ? "listed" : "even",
      count: byId("count").value,
      p: String(pages.commitSpin(p)),
    });

    pages.onClick(byId("validate"), async () => {
      await face.apply(tool.validate(typed()));
      if (byId("stock-used").value !== "") {
        const stock = ["stock-used", "stock-needed"].map((id) => `${label(id)} ${byId(id).value} ${field(id).unit}`);
        pages.announce(live, stock.join(", "));
      }
      pages.registerServiceWorker();
    });
    pages.onClick(byId("check"), () => face.apply(tool.check(typed())));
    pages.onClick(byId("reset"), () => face.apply(tool.reset()));
    pages.setUpSheet(byId("print"), () => tool.lastSheetHtml());
    pages.onClick(byId("calibrate"), () => window.vialuneCalibrate?.(tool.concentrations(), tool.concentrationUnit()));
  };
})((window.chemistryPages = window.chemistryPages || {}));
