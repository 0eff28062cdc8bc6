// The calibration curve on the page: the core's calibration tool
// (tools/calibration_tool.h) does every press ("tracer la courbe", the reset,
// the headings that follow the quantity, the series' concentrations) and
// gives what to show, in order; the page shows it, and draws the figure in
// SVG from the tool's description of it (tools/calibration_plot.h), the
// same description the desktop's window draws: the points, the line, the
// unknown's point with its dashed reading lines, the axes with their ticks,
// labels and titles, the equation and R². The figure's <title> and <desc>
// are its text alternative; the points are read in the table above it.
// The drawing carries its own sizes and colours (presentation attributes),
// so that it looks the same wherever it is put: in the section, and on the
// printed sheet, whose print view has none of the section's style.
//
// The series of standards hands its concentrations over with
//   window.vialuneCalibrate(["0.0010", "0.0020", ...], "mol/L")
// which fills the table, chooses the unit and brings the section into view
// (after a question when measures typed would be lost).
"use strict";
(function (pages) {
  const PREFIX = "ca-";
  const SVG = "http://www.w3.org/2000/svg";

  // The figure's frame in the SVG's own units: room for the labels and the
  // axis titles on the left and below, for the equation above.
  const WIDTH = 560;
  const HEIGHT = 380;
  const FRAME = { left: 72, top: 40, right: WIDTH - 16, bottom: HEIGHT - 56 };
  // The page's teal and red (style.css), the ink, the light grid.
  const TEAL = "#006d6f";
  const RED = "#b00000";
  const INK = "#1b1b1b";
  const GRID = "#d0d8d8";
  // The figure on the printed sheet: a little over half the page's width, as
  // the desktop's sheet places it (sheets/calibration_figure.h).
  const SHEET_WIDTH_MM = 100;

  function element(name, attributes = {}, text) {
    const made = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // Draws `plot` (the description, read) into `svg`, or empties it for null.
  pages.drawCalibrationPlot = function (svg, plot, description) {
    svg.replaceChildren();
    svg.setAttribute("viewBox", `0 0 ${WIDTH} ${HEIGHT}`);
    const title = element("title", { id: svg.id + "-title" }, "courbe d'étalonnage");
    const desc = element("desc", { id: svg.id + "-desc" }, description || "");
    svg.append(title, desc);
    svg.setAttribute("aria-labelledby", `${title.id} ${desc.id}`);
    if (!plot) {
      svg.classList.add("empty");
      return;
    }
    svg.classList.remove("empty");
    const X = (x) => FRAME.left + ((x - plot.x.minimum) / (plot.x.maximum - plot.x.minimum)) * (FRAME.right - FRAME.left);
    const Y = (y) => FRAME.bottom - ((y - plot.y.minimum) / (plot.y.maximum - plot.y.minimum)) * (FRAME.bottom - FRAME.top);
    const segment = ([from, to], className, look) =>
      element("line", { x1: X(from[0]), y1: Y(from[1]), x2: X(to[0]), y2: Y(to[1]), class: className, ...look });

    const TICK = { class: "tick", stroke: INK, "stroke-width": 1.5 };
    const grid = element("g", { class: "grid", "aria-hidden": "true", stroke: GRID, "stroke-width": 1 });
    const labels = element("g", { class: "tick-labels", "aria-hidden": "true", fill: INK, "font-size": 14 });
    for (const [value, label] of plot.x.ticks) {
      grid.append(element("line", { x1: X(value), y1: FRAME.top, x2: X(value), y2: FRAME.bottom }));
      grid.append(element("line", { x1: X(value), y1: FRAME.bottom, x2: X(value), y2: FRAME.bottom + 5, ...TICK }));
      labels.append(element("text", { x: X(value), y: FRAME.bottom + 19, "text-anchor": "middle" }, label));
    }
    for (const [value, label] of plot.y.ticks) {
      grid.append(element("line", { x1: FRAME.left, y1: Y(value), x2: FRAME.right, y2: Y(value) }));
      grid.append(element("line", { x1: FRAME.left - 5, y1: Y(value), x2: FRAME.left, y2: Y(value), ...TICK }));
      labels.append(element("text", { x: FRAME.left - 8, y: Y(value) + 4, "text-anchor": "end" }, label));
    }
    const axes = element("g", { class: "axes", "aria-hidden": "true", stroke: INK, "stroke-width": 1.5 });
    const axisTitle = { "text-anchor": "middle", class: "axis-title", fill: INK, stroke: "none", "font-size": 14, "font-weight": "bold" };
    axes.append(
      element("line", { x1: FRAME.left, y1: FRAME.bottom, x2: FRAME.right, y2: FRAME.bottom }),
      element("line", { x1: FRAME.left, y1: FRAME.bottom, x2: FRAME.left, y2: FRAME.top }),
      element("text", { x: (FRAME.left + FRAME.right) / 2, y: HEIGHT - 14, ...axisTitle }, plot.x.title),
      element("text", { x: 0, y: 0, transform: `translate(18 ${(FRAME.top + FRAME.bottom) / 2}) rotate(-90)`, ...axisTitle }, plot.y.title),
    );
    const marks = element("g", { class: "marks", "aria-hidden": "true" });
    const reading = { stroke: RED, "stroke-width": 1.5, "stroke-dasharray": "6 4" };
    marks.append(
      segment(plot.line, "line", { stroke: TEAL, "stroke-width": 2 }),
      segment(plot.readingToX, "reading", reading),
      segment(plot.readingToY, "reading", reading),
    );
    for (const [x, y] of plot.points) marks.append(element("circle", { cx: X(x), cy: Y(y), r: 4.5, class: "point", fill: TEAL }));
    const [ux, uy] = plot.unknown;
    marks.append(element("rect", { x: X(ux) - 5, y: Y(uy) - 5, width: 10, height: 10, class: "unknown", fill: RED }));
    const caption = element("text", { x: FRAME.left, y: 24, class: "equation", fill: INK, "font-size": 14, "font-weight": "bold" });
    caption.append(element("tspan", {}, plot.equation), element("tspan", { dx: 28 }, plot.r2));
    svg.append(grid, labels, axes, marks, caption);
  };

  // The figure of the printed sheet: a drawing of its own, with ids of its
  // own (the section's stays in the page while it prints), at its size on paper.
  pages.drawSheetPlot = function (plot) {
    const svg = element("svg", {
      id: PREFIX + "sheet-plot",
      role: "img",
      width: `${SHEET_WIDTH_MM}mm`,
      height: `${(SHEET_WIDTH_MM * HEIGHT) / WIDTH}mm`,
    });
    pages.drawCalibrationPlot(svg, plot, "");
    return svg;
  };

  pages.setUpCalibration = function (core) {
    const byId = (id) => document.getElementById(PREFIX + id);
    const section = document.getElementById("etalonnage");
    const tool = new core.CalibrationTool(document.body.dataset.appTitle || "");
    const fields = JSON.parse(core.calibrationFields());
    const rows = section.querySelector("#ca-rows");
    const rowCount = fields.filter((field) => field.id.startsWith("concentration-") && /\d$/.test(field.id)).length;
    for (let row = 1; row <= rowCount; ++row) {
      const tr = document.createElement("tr");
      const number = document.createElement("th");
      number.scope = "row";
      number.textContent = String(row);
      tr.append(number);
      for (const kind of ["concentration", "measure"]) {
        const cell = document.createElement("td");
        const box = document.createElement("input");
        box.id = `${PREFIX}${kind}-${row}`;
        box.type = "text";
        box.inputMode = "decimal";
        box.autocomplete = "off";
        cell.append(box);
        tr.append(cell);
      }
      rows.append(tr);
    }
    const unit = byId("concentration-unit");
    for (const text of JSON.parse(core.calibrationUnits())) unit.append(new Option(text, text));
    const p = byId("p");
    const face = pages.toolFace(PREFIX, fields, section, {
      "concentration-unit": (text) => {
        unit.value = text;
      },
      p: (text) => {
        p.value = text;
        pages.commitSpin(p);
      },
    });
    unit.value = fields.find((field) => field.id === "concentration-unit").text;
    p.dataset.lastValue = p.value;
    const svg = byId("plot");
    const live = byId("live");

    // The boxes as typed, the choices as the tool reads them, p as the
    // desktop's spin box reads it when left.
    const typed = () => ({
      ...face.values(),
      "concentration-unit": unit.value,
      quantity: section.querySelector('input[name="ca-quantity"]:checked').dataset.quantity,
      affine: byId("affine").checked ? "1" : "0",
      p: String(pages.commitSpin(p)),
    });
    const showPlot = () => {
      const plot = JSON.parse(tool.plot());
      pages.drawCalibrationPlot(svg, plot, plot ? tool.plotText() : "");
    };
    // Other headings (another unit, another quantity) take the curve away.
    const showHeadings = async () => {
      const drawn = !svg.classList.contains("empty");
      await face.apply(tool.headings(typed()));
      if (drawn && tool.plot() === "null") showPlot();
    };

    pages.onClick(byId("draw"), async () => {
      const outcome = tool.draw(typed());
      // The figure follows the press: gone after a refusal, drawn once the curve is.
      showPlot();
      await face.apply(outcome);
      if (byId("result").value !== "") {
        // The cautions beside the result are said with it.
        const cautions = byId("cautions").textContent;
        pages.announce(
          live,
          `${byId("result").labels[0].textContent} : ${byId("result").value} ${byId("result-unit").textContent}` +
            (cautions === "" ? "" : `. ${cautions.replace(/\n/g, " ")}`),
        );
      }
      pages.registerServiceWorker();
    });
    pages.onClick(byId("reset"), async () => {
      await face.apply(tool.reset());
      showPlot();
    });
    // The sheet's figure is the one of its curve, drawn as on the page.
    pages.setUpSheet(byId("print"), () => tool.lastSheetHtml(), () => pages.drawSheetPlot(JSON.parse(tool.lastSheetPlot())));
    unit.addEventListener("change", showHeadings);
    for (const choice of section.querySelectorAll('input[name="ca-quantity"]')) choice.addEventListener("change", showHeadings);
    for (const box of [byId("measure-name"), byId("measure-unit")]) box.addEventListener("input", showHeadings);

    // The same series again keeps what was typed; another one that would
    // empty measures typed is asked about first, and the table stays as it
    // is when the user keeps the measures.
    window.vialuneCalibrate = async (concentrations, unitText) => {
      const texts = Array.from(concentrations || [], String);
      const unitName = String(unitText || "");
      const question = JSON.parse(tool.concentrationsQuestion(typed(), texts, unitName));
      if (question === null || (await pages.boxes.ask(question.text, question.replace, question.keep))) {
        await face.apply(tool.setConcentrations(typed(), texts, unitName));
        await showHeadings();
        showPlot();
      }
      section.scrollIntoView();
    };
    showHeadings();
    showPlot();
  };
})((window.chemistryPages = window.chemistryPages || {}));
