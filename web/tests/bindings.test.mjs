// The WebAssembly module under node: the bindings hand over what the desktop
// windows show, in their order, and a failure as the desktop's error display.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { join } from "node:path";
import { siteDir } from "./support.mjs";

const require = createRequire(import.meta.url);
// The .wasm handed over as bytes, as the pages opened from a folder do: the
// loader would fetch it, and node's fetch does not read plain paths.
const core = await require(join(siteDir, "js", "chemistry.js"))({
  wasmBinary: await readFile(join(siteDir, "js", "chemistry.wasm")),
});

const DEFAULT_FORMULA = {
  symbols: ["Cu", "S", "O", "H", "O"],
  counts: ["1", "1", "4", "2", "1"],
  multiplier: "5",
};

const lines = (outcome) => outcome.events.filter((event) => event.kind === "line").map((event) => event.text);

test("the molar mass of the default formula, with its partial lines, then the total, with either separator", () => {
  for (const [separator, total, copper] of [
    [".", "249.6", "63.5"],
    [",", "249,6", "63,5"],
  ]) {
    core.setDecimalSeparator(separator);
    assert.equal(core.decimalSeparator(), separator);
    const outcome = core.calculateMolarMass(DEFAULT_FORMULA);
    assert.equal(outcome.error, null);
    assert.deepEqual(outcome.events.slice(0, 6), [
      { kind: "line", text: ` calcul partiel de  M {Cu}X 1=${copper}` },
      { kind: "line", text: ` calcul partiel de  M {S}  X 1=${separator === "." ? "32.1" : "32,1"}` },
      { kind: "line", text: " calcul partiel de  M {O}  X 4=64" },
      { kind: "line", text: " calcul partiel de  M {H}  X 10=10" },
      { kind: "line", text: " calcul partiel de  M {O}  X 5=80" },
      { kind: "total", text: total },
    ]);
    assert.equal(lines(outcome)[8], `on trouve M =${total} g/mol`);
  }
  core.setDecimalSeparator(".");
});

test("a refused count reaches JavaScript as the desktop's error display, nothing delivered", () => {
  const outcome = core.calculateMolarMass({ ...DEFAULT_FORMULA, multiplier: "x" });
  assert.deepEqual(outcome.events, []);
  assert.equal(outcome.error, "'x' is not a valid integer value.");
});

test("a typed formula fills the slots, or is refused with its French message", () => {
  const read = core.readFormulaText("Ca(OH)2");
  assert.deepEqual(read, {
    refusal: "",
    symbols: ["Ca", "", "", "O", "H"],
    counts: ["1", "0", "0", "1", "1"],
    multiplier: "2",
    note: "",
  });
  const refused = core.readFormulaText("Fe3+");
  assert.match(refused.refusal, /^«\u00A0\+\u00A0» \(position 4\)\u00A0: le programme ne lit pas les charges\./);
});

test("the solution mass: four results in the desktop's order, then the transcript; an overflow after line 7", () => {
  core.setDecimalSeparator(".");
  const outcome = core.computeSoluteMass("3.0", "0.01", "249.6", 2);
  assert.equal(outcome.error, null);
  assert.deepEqual(
    outcome.events.slice(0, 4).map((event) => [event.box, event.text]),
    [
      ["kilogramScientific", "7.5E-03"],
      ["gramScientific", "7.5E+00"],
      ["kilogramDecimal", "0.0075"],
      ["gramDecimal", "7.5"],
    ],
  );
  assert.equal(lines(outcome).length, 21);
  assert.equal(lines(outcome)[19], "ou m =7.5 g en notation décimale");

  const overflow = core.computeSoluteMass("1e200", "1e200", "1e-300", 2);
  assert.equal(overflow.error, "Floating point overflow.");
  assert.equal(lines(overflow).length, 7, "what came before the failure stays delivered");
});

test("the solution tool: what the page shows of each press, as JSON, from the texts typed by name", () => {
  core.setDecimalSeparator(".");
  const fields = JSON.parse(core.solutionFields());
  const memo = fields.find((field) => field.id === "memo");
  assert.equal(memo.text.split("\n").length, 55);
  assert.ok(memo.text.includes("\nV=3.0 L\n"), "the help's worked example");

  const tool = new core.SolutionTool();
  const typed = { volume: "3.0", concentration: "0.01", "molar-mass": "249.6", p: "2" };
  const shown = JSON.parse(tool.validate(typed)).effects;
  assert.deepEqual(shown.slice(0, 4), [
    { effect: "text", box: "kg-sci", text: "7.5E-03" },
    { effect: "text", box: "g-sci", text: "7.5E+00" },
    { effect: "text", box: "kg-dec", text: "0.0075" },
    { effect: "text", box: "g-dec", text: "7.5" },
  ]);
  assert.equal(shown[4].effect, "lines");
  assert.equal(shown[4].lines[19], "ou m =7.5 g en notation décimale");
  assert.deepEqual(shown[5], { effect: "enable", control: "print", enabled: true });

  // A negative datum: refused before calculating, the results emptied and
  // nothing left to print first.
  const refused = JSON.parse(tool.validate({ ...typed, volume: "-0.25" })).effects;
  assert.deepEqual(
    refused.map((effect) => effect.text),
    ["", "", "", "", undefined, "nombre négatif ou nul  non autorisé ", " recommencez avec des valeurs positives"],
  );
  assert.deepEqual(refused[4], { effect: "enable", control: "print", enabled: false });
  assert.equal(
    JSON.parse(tool.validate({ ...typed, concentration: "abc" })).effects.at(-1).text,
    "'abc' is not a valid floating point value.",
  );

  // "vérifier ": p corrected, then the separator is "." for good.
  core.setDecimalSeparator(",");
  assert.deepEqual(JSON.parse(tool.check(typed)).effects, [
    {
      effect: "message",
      kind: "plain",
      title: "",
      text: "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 1",
    },
    { effect: "text", box: "p", text: "1" },
  ]);
  assert.equal(core.decimalSeparator(), ".");
  const memoAfterReset = JSON.parse(tool.reset()).effects.at(-2);
  assert.deepEqual(
    [memoAfterReset.effect, memoAfterReset.memo, memoAfterReset.replace, memoAfterReset.lines[0]],
    ["lines", "memo", true, "Remarque préliminaire"],
  );
  tool.delete();
});

test("the dilution: results, glassware, and its refusals as messages", () => {
  core.setDecimalSeparator(".");
  const outcome = core.computeDilution("0.10", "0.010", "0.100", 2);
  assert.equal(outcome.error, null);
  assert.equal(outcome.refusal, "");
  const results = Object.fromEntries(
    outcome.events.filter((event) => event.kind === "result").map((event) => [event.box, event.text]),
  );
  assert.deepEqual(results, {
    litreScientific: "1.0E-02",
    millilitreScientific: "1.0E+01",
    litreDecimal: "0.010",
    millilitreDecimal: "10",
    factor: "10",
  });
  assert.ok(lines(outcome).includes("pour prélever V0 = 10 mL : une pipette jaugée de 10 mL."));

  const refused = core.computeDilution("0.010", "0.10", "0.100", 2);
  assert.deepEqual(refused.events, []);
  assert.match(refused.refusal, /^la concentration C1 de la solution fille doit être plus petite/);
  assert.equal(core.computeDilution("a", "0.1", "1", 2).error, "'a' is not a valid floating point value.");
});

test("the check of p calls the page's window back, reading the data in the page's order", () => {
  core.setDecimalSeparator(",");
  const calls = [];
  const reads = [];
  // The solution tool's data as the check reads them: concentration, volume, molar mass.
  const data = ["0.010", "3.0", "249.6"];
  const page = {
    p: 5,
    data,
    dataCount() {
      return this.data.length;
    },
    dataText(index) {
      reads.push(index);
      return this.data[index];
    },
    significantFigures() {
      return this.p;
    },
    setSignificantFigures(p) {
      calls.push(["setSignificantFigures", p]);
      this.p = p;
    },
    showMessage: (text) => calls.push(["showMessage", text]),
    showInformation: (text) => calls.push(["showInformation", text]),
    mazero: () => calls.push(["mazero"]),
    emptyDataBoxes: () => calls.push(["emptyDataBoxes"]),
  };
  assert.equal(core.checkSignificantFigures(page), null);
  assert.deepEqual(calls, [
    ["showMessage", "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 2"],
    ["setSignificantFigures", 2],
  ]);
  assert.deepEqual(reads, [0, 1, 2, 0, 1, 2], "each datum checked, then each counted, in the page's order");
  assert.equal(core.decimalSeparator(), ".", "the check makes \".\" the separator for good");

  // A datum that cannot be counted: the long message, then the data boxes emptied.
  calls.length = 0;
  assert.equal(core.checkSignificantFigures({ ...page, p: 2, data: ["0.010", "3.0", "2.0e3"] }), null);
  assert.deepEqual(calls.map((call) => call[0]), ["showMessage", "emptyDataBoxes"]);

  assert.equal(core.checkSignificantFigures({ ...page, p: 2, data: ["0.010", "1e400", "249.6"] }), "Floating point overflow.");
});

test("an element box the table does not know is marked with its text quoted; a known or empty box is not", () => {
  for (const [symbol, mark] of [
    ["Na", null],
    ["", null],
    ["na", "symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)"],
    ["Cé", "symbole inconnu\u00A0: «\u00A0Cé\u00A0» (attention aux majuscules)"],
  ]) {
    assert.equal(core.unknownSymbolMark(symbol), mark, symbol);
  }
});

// The tools are bound as they run natively (tools/tests has their flows);
// here, what crosses into JavaScript: the boxes by field id, the outcome and
// the fields as JSON, texts outside ASCII intact.
test("the molar-mass tool takes the boxes by field id and returns its outcome as JSON", () => {
  core.setDecimalSeparator(".");
  const fields = JSON.parse(core.molarMassFields());
  const boxes = Object.fromEntries(fields.map((field) => [field.id, field.text]));
  assert.equal(boxes["symbol-1"], "Cu");
  assert.equal(fields.find((field) => field.id === "symbol-1").hint, "entrer le premier  élément");

  const tool = new core.MolarMassTool("Vialune 1.7");
  try {
    const { effects } = JSON.parse(tool.validate({ ...boxes, "symbol-1": "na" }));
    assert.deepEqual(effects[0].lines[0], " calcul partiel de  M {S}  X 1=32.1");
    assert.deepEqual(effects.filter((effect) => effect.effect !== "lines"), [
      { effect: "text", box: "result", text: "186.1" },
      { effect: "mark", box: "symbol-1", text: "symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)" },
      { effect: "enable", control: "print", enabled: true },
    ]);
    assert.deepEqual(JSON.parse(tool.edited("symbol-1")).effects, [{ effect: "mark", box: "symbol-1", text: "" }]);

    assert.equal(tool.formulaText(), "naSO4(H2O)5");
    // A box left out reads as empty: here the multiplier, refused, the total emptied first.
    const { multiplier, ...withoutMultiplier } = boxes;
    assert.equal(multiplier, "5");
    assert.deepEqual(JSON.parse(tool.validate(withoutMultiplier)).effects, [
      { effect: "text", box: "result", text: "" },
      { effect: "enable", control: "print", enabled: false },
      { effect: "message", kind: "error", title: "", text: "'' is not a valid integer value." },
    ]);
    assert.equal(tool.formulaText(), "");

    const filled = JSON.parse(tool.fill({ ...boxes, formula: " CuSO₄·5H₂O " })).effects;
    assert.deepEqual(filled.find((effect) => effect.effect === "lines").lines[0], "formule entrée : CuSO₄·5H₂O");
    assert.equal(tool.formulaText(), "CuSO₄·5H₂O");
    assert.equal(JSON.parse(tool.reset()).effects[0].replace, true);
  } finally {
    tool.delete();
  }
});

test("the About texts of both programs are bound", () => {
  const label = (program, id) => JSON.parse(core.aboutFields(program)).find((field) => field.id === id).label;
  assert.equal(label("vialune", "contact"), "pour contacter l'auteur :  vialune@example.org");
  assert.equal(label("ondrel", "product"), "produit: Ondrel            version3.0");
  assert.deepEqual(JSON.parse(core.aboutFields("autre")), []);
});

test("each tool gives the HTML of its last sheet, and nothing before a calculation or after the reset", () => {
  core.setDecimalSeparator(".");
  const cases = [
    {
      tool: new core.MolarMassTool("Ondrel"),
      press: (tool) =>
        tool.validate({
          ...Object.fromEntries([1, 2, 3, 4, 5].flatMap((k) => [[`symbol-${k}`, ""], [`count-${k}`, "0"]])),
          "symbol-1": "Na",
          "count-1": "1",
          "symbol-2": "Cl",
          "count-2": "1",
          multiplier: "1",
        }),
      pieces: ["<td>Ondrel</td>", "Calcul d'une masse molaire</h1>", "NaCl</span>", "<i>M</i> = "],
    },
    {
      tool: new core.SolutionTool("Vialune 1.7"),
      press: (tool) => tool.validate({ volume: "3.0", concentration: "0.01", "molar-mass": "249.6", p: "2" }),
      pieces: ["<td>Vialune 1.7</td>", "Préparation d'une solution de concentration donnée</h1>", "7.5E-03", "notes du préparateur :"],
    },
    {
      tool: new core.DilutionTool("Vialune 1.7"),
      press: (tool) => tool.validate({ stock: "0.10", target: "0.010", volume: "0.1000", p: "3", "molar-mass": "" }),
      pieces: ["<td>Vialune 1.7</td>", "Préparation d'une solution par dilution</h1>", "10.0", "notes du préparateur :"],
    },
    {
      tool: new core.SeriesTool("Vialune 1.7"),
      press: (tool) =>
        tool.validate({ stock: "0.0100", flask: "0.0500", count: "5", spacing: "even", lowest: "0.0010", highest: "0.0050", list: "", p: "2" }),
      pieces: ["<td>Vialune 1.7</td>", "Préparation d'une gamme de solutions étalons</h1>", "0.0050", "notes du préparateur :"],
    },
  ];
  for (const { tool, press, pieces } of cases) {
    try {
      assert.equal(tool.lastSheetHtml(), "");
      press(tool);
      const html = tool.lastSheetHtml();
      for (const piece of pieces) assert.ok(html.includes(piece), piece + " in " + html);
      tool.reset();
      assert.equal(tool.lastSheetHtml(), "");
    } finally {
      tool.delete();
    }
  }
});

test("the dilution tool and the bottle's label: units by their item, C0 handed over unrounded, a refusal named", () => {
  core.setDecimalSeparator(".");
  const units = JSON.parse(core.dilutionUnits());
  assert.deepEqual(
    units.map((unit) => unit.plain),
    ["mol/L", "g/L"],
  );
  const dilution = new core.DilutionTool("Vialune 1.7");
  const gram = JSON.parse(dilution.setUnit("stock-unit", "g/L")).effects;
  assert.ok(gram.some((effect) => effect.effect === "enable" && effect.control === "molar-mass" && effect.enabled));
  assert.equal(dilution.nameOf("stock"), "concentration de la solution mère C0 (g/L)");

  const label = new core.BottleLabelTool();
  label.open(3);
  assert.equal(label.canUse(), false);
  label.compute({ "mass-percent": "37", density: "1.19", "molar-mass": "36.5" });
  assert.equal(label.canUse(), true);
  const handed = JSON.parse(dilution.handOver(label, {})).effects;
  assert.ok(handed.some((effect) => effect.effect === "text" && effect.box === "stock-unit" && effect.text === "mol/L"));
  assert.ok(handed.some((effect) => effect.effect === "text" && effect.box === "stock" && effect.text === "12.0630136986301"));

  const typed = { stock: "12.0630136986301", target: "0.100", volume: "0.1000", p: "3", "molar-mass": "" };
  const shown = JSON.parse(dilution.validate(typed)).effects;
  assert.deepEqual(shown[3], { effect: "text", box: "ml-dec", text: "0.829" });

  const refused = JSON.parse(dilution.validate({ ...typed, target: "20" })).effects;
  assert.deepEqual(
    refused.slice(0, 5).map((effect) => effect.text),
    ["", "", "", "", ""],
  );
  assert.deepEqual(refused[5], { effect: "enable", control: "print", enabled: false });
  assert.match(refused[6].text, /^C1\u00A0: /);
  assert.deepEqual(refused[7], { effect: "focus", box: "target" });
  // "calculer M": its formula names the solution unless a name was typed.
  assert.deepEqual(JSON.parse(dilution.molarMassFrom("HCl", { ...typed, name: "" })).effects, [
    { effect: "text", box: "name", text: "HCl" },
  ]);
  assert.deepEqual(JSON.parse(dilution.molarMassFrom("NaCl", { ...typed, name: "acide" })).effects, []);
  assert.equal(core.isMolarMass("36.5"), true);
  assert.equal(core.isMolarMass("0.0"), false);
});
