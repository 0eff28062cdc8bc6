// The pages in Chromium: the worked examples give the desktop's texts and
// digits, refusals show their messages, the formula box fills the slots,
// "vérifier " corrects p, the pages work offline after a first visit and
// from a folder, a phone shows every line and every box whole, and the
// message boxes draw their icons.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { join } from "node:path";
import {
  dismissMessage,
  eventually,
  launchChromium,
  memoLines,
  messageOrSettled,
  openPage,
  serveSite,
  settled,
  siteDir,
} from "./support.mjs";

let browser;
let site;

before(async () => {
  site = await serveSite();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// A page in a browser whose language is `locale` ("en-GB": ".", "fr-FR": ",").
async function toolkit(locale = "en-GB", path = "index.html", options = {}) {
  const context = await browser.newContext({ locale, ...options });
  const page = await openPage(context, site.url, path);
  return { context, page };
}

const value = (page, id) => page.$eval(id, (box) => box.value);

async function fill(page, values) {
  for (const [id, text] of Object.entries(values)) await page.fill(id, text);
}

describe("molar mass", () => {
  test("the default formula gives 249.6 and the transcript lines, with the language's separator", async () => {
    for (const [locale, total, copper, sulfur] of [
      ["en-GB", "249.6", "63.5", "32.1"],
      ["fr-FR", "249,6", "63,5", "32,1"],
    ]) {
      const { context, page } = await toolkit(locale);
      await page.click("#mm-validate");
      await page.waitForFunction((t) => document.getElementById("mm-result").value === t, total);
      const memo = await memoLines(page, "#mm-memo");
      assert.deepEqual(memo.slice(0, 7), [
        "déroulement des calculs de cette masse molaire",
        "",
        ` calcul partiel de  M {Cu}X 1=${copper}`,
        ` calcul partiel de  M {S}  X 1=${sulfur}`,
        " calcul partiel de  M {O}  X 4=64",
        " calcul partiel de  M {H}  X 10=10",
        " calcul partiel de  M {O}  X 5=80",
      ]);
      assert.ok(memo.includes(`on trouve M =${total} g/mol`), memo.join("\n"));
      // The live region is written a moment after the result (pages.announce), for screen readers to notice.
      const announced = new RegExp(`${total} g/mol$`);
      const live = await eventually("the live region announces the total", () => page.textContent("#mm-live"), (text) =>
        announced.test(text),
      );
      assert.match(live, announced);
      await context.close();
    }
  });

  test("the formula box fills the slots and calculates; Enter does the same; the reset empties the slots", async () => {
    const { context, page } = await toolkit();
    await page.fill("#mm-formula", "Ca(OH)2");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "74.1");
    const slots = await page.$$eval(".slots input", (boxes) => boxes.map((box) => box.value));
    assert.deepEqual(slots, ["Ca", "1", "", "0", "", "0", "O", "1", "H", "1", "2"]);
    assert.ok((await memoLines(page, "#mm-memo")).includes("formule entrée : Ca(OH)2"));

    await page.fill("#mm-formula", " CH3COOH ");
    await page.press("#mm-formula", "Enter");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "60.0");
    assert.notEqual(await page.textContent("#mm-note"), "", "the merged repeated elements are told");
    assert.ok((await memoLines(page, "#mm-memo")).includes("formule entrée : CH3COOH"));

    await page.click("#mm-reset");
    await settled(page);
    assert.deepEqual(await memoLines(page, "#mm-memo"), [
      " vous trouverez ici le détail des calculs ",
      "effectués par l ordinateur",
    ]);
    assert.deepEqual(
      await page.$$eval(".slots input, #mm-result", (boxes) => boxes.map((box) => box.value)),
      ["", "0", "", "0", "", "0", "", "0", "", "0", "0", "0"],
    );
    await context.close();
  });

  test("NaHCO3: the fourth and fifth elements in the group's slots, 84.0", async () => {
    const { context, page } = await toolkit();
    await page.fill("#mm-formula", "NaHCO3");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "84.0");
    const slots = await page.$$eval(".slots input", (boxes) => boxes.map((box) => box.value));
    assert.deepEqual(slots, ["Na", "1", "H", "1", "C", "1", "O", "3", "", "0", "1"]);
    assert.notEqual(await page.textContent("#mm-note"), "", "the group's slots taken for want of room are told");
    await context.close();
  });

  test("an unknown symbol is left out and marked in red until its box changes or the reset", async () => {
    const { context, page } = await toolkit();
    const mark = "symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)";
    const looks = (id) =>
      page.$eval(id, (box) => ({
        color: getComputedStyle(box).color,
        title: box.getAttribute("title"),
        description: box.getAttribute("aria-description"),
      }));
    const plain = await looks("#mm-symbol-1");
    const validateWith = async (symbol, total) => {
      await page.fill("#mm-symbol-1", symbol);
      await page.click("#mm-validate");
      await page.waitForFunction((t) => document.getElementById("mm-result").value === t, total);
    };

    await validateWith("na", "186.1");
    const marked = await looks("#mm-symbol-1");
    assert.deepEqual({ title: marked.title, description: marked.description }, { title: mark, description: mark });
    assert.equal(marked.color, "rgb(176, 0, 0)");
    assert.deepEqual(await looks("#mm-symbol-2"), { ...plain, title: "entrer  le second élément" }, "a known symbol is not marked");

    // Typed into: the mark goes at once.
    await page.press("#mm-symbol-1", "x");
    assert.deepEqual(await looks("#mm-symbol-1"), plain);

    // Marked again, then a formula put into the slots.
    await validateWith("na", "186.1");
    await page.fill("#mm-formula", "NaCl");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "58.5");
    assert.deepEqual(await looks("#mm-symbol-1"), plain);

    // Marked again, then the reset.
    await validateWith("na", "35.5");
    assert.equal((await looks("#mm-symbol-1")).title, mark);
    await page.click("#mm-reset");
    await settled(page);
    assert.deepEqual(await looks("#mm-symbol-1"), plain);
    await context.close();
  });

  test("a refused formula and a refused count show their messages, empty the total and change nothing else", async () => {
    const { context, page } = await toolkit();
    await page.fill("#mm-formula", "Fe3+");
    await page.click("#mm-fill");
    const refusal = await dismissMessage(page);
    assert.equal(refusal.title, "Vialune 1.7");
    assert.equal(refusal.kind, "plain");
    assert.match(refusal.text, /^«\u00A0\+\u00A0» \(position 4\)\u00A0: le programme ne lit pas les charges\./);
    assert.equal(await value(page, "#mm-symbol-1"), "Cu");
    assert.equal(await value(page, "#mm-result"), "");
    await page.click("#mm-validate");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6");

    const before = await value(page, "#mm-memo");
    await page.fill("#mm-count-2", "abc");
    await page.click("#mm-validate");
    const error = await dismissMessage(page);
    assert.deepEqual(error, { title: "Vialune 1.7", text: "'abc' is not a valid integer value.", kind: "error" });
    assert.equal(await value(page, "#mm-memo"), before);
    // No molar mass beside the refused count, nothing to print.
    assert.equal(await value(page, "#mm-result"), "");
    assert.equal(await page.$eval("#mm-print", (button) => button.disabled), true);
    await context.close();
  });

  test("the pupils' page: its own title on the boxes, an editable memo", async () => {
    const { context, page } = await toolkit("fr-FR", "ondrel.html");
    assert.equal(await page.textContent("h1"), "calcul d'une masse molaire");
    await page.click("#mm-validate");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
    assert.equal(await page.$eval("#mm-memo", (memo) => memo.readOnly), false);
    await page.fill("#mm-count-1", "");
    await page.click("#mm-validate");
    assert.deepEqual(await dismissMessage(page), {
      title: "Ondrel",
      text: "'' is not a valid integer value.",
      kind: "error",
    });
    await context.close();
  });
});

describe("solution preparation", () => {
  test("3.0 L, 0.01 mol/L, 249.6 g/mol at p = 2 gives the four masses and the transcript", async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#so-volume": "3.0", "#so-concentration": "0.01", "#so-molar-mass": "249.6", "#so-p": "2" });
    await page.click("#so-validate");
    await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7.5");
    assert.deepEqual(
      await Promise.all(["#so-kg-sci", "#so-g-sci", "#so-kg-dec", "#so-g-dec"].map((id) => value(page, id))),
      ["7.5E-03", "7.5E+00", "0.0075", "7.5"],
    );
    const memo = await memoLines(page, "#so-memo");
    // The 21 lines after the 55 of the help, then the bench's.
    assert.deepEqual(memo.slice(55 + 12, 55 + 21), [
      "vous avez entré la masse molaire suivante",
      "M=249.6g/mol",
      "_______________________________________________________",
      "la masse de soluté solide nécessaire est donnée par:",
      " m = M x n ",
      "ici on a : m =249.6g/molx0.03mol",
      "Soit : m = 7.5E+00g  en notation scientfique normalisée",
      "ou m =7.5 g en notation décimale",
      "vous pouvez utiliser la calculatrice de windows pour vérifier les calculs",
    ]);
    assert.equal(memo[55], "voici le détail des calculs effectués par l ordinateur", "after the 55 help lines");
    assert.deepEqual(memo.slice(55 + 21, 55 + 23), ["_______________________________________________________", "au laboratoire:"]);
    assert.equal(
      memo.at(-1),
      "aucune fiole jaugée standard ne contient V = 3000 mL : choisissez si possible 25, 50, 100, 200, 250, 500 ou 1000 mL.",
    );
    await context.close();
  });

  test("0,2925 g by hand, to 3 figures: 0,293 g and 0,000293 kg alike, in the boxes and the transcript", async () => {
    const { context, page } = await toolkit("fr-FR");
    await fill(page, { "#so-volume": "0,5000", "#so-concentration": "0,0100", "#so-molar-mass": "58,5", "#so-p": "3" });
    await page.click("#so-validate");
    await page.waitForFunction(() => document.getElementById("so-g-dec").value !== "0");
    assert.deepEqual(
      await Promise.all(["#so-kg-sci", "#so-g-sci", "#so-kg-dec", "#so-g-dec"].map((id) => value(page, id))),
      ["2,93E-04", "2,93E-01", "0,000293", "0,293"],
    );
    const memo = await memoLines(page, "#so-memo");
    assert.ok(memo.includes("ou m =0,293 g en notation décimale"), memo.join("\n"));
    await context.close();
  });

  test('"vérifier " corrects p and makes "." the separator of every tool', async () => {
    const { context, page } = await toolkit("fr-FR");
    await fill(page, { "#so-volume": "3.0", "#so-concentration": "0.010", "#so-molar-mass": "249.6", "#so-p": "5" });
    await page.click("#so-check");
    assert.deepEqual(await dismissMessage(page), {
      title: "Vialune 1.7",
      text: "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 2",
      kind: "plain",
    });
    assert.equal(await value(page, "#so-p"), "2");
    await page.click("#so-validate");
    await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7.5");
    assert.deepEqual(
      await Promise.all(["#so-kg-sci", "#so-g-sci", "#so-kg-dec", "#so-g-dec"].map((id) => value(page, id))),
      ["7.5E-03", "7.5E+00", "0.0075", "7.5"],
    );
    await page.click("#mm-validate");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6");

    await page.click("#so-check");
    assert.equal(
      (await dismissMessage(page)).text,
      " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.",
    );
    await context.close();
  });

  test("the help is the tool's, and a negative datum is refused before calculating, the results emptied", async () => {
    const { context, page } = await toolkit();
    const help = await memoLines(page, "#so-memo");
    assert.equal(help.length, 55);
    assert.deepEqual([help[33], help[43], help[45]], [
      "V=3.0 L",
      "ici:  n= 0.01mol/L x 3.0L =0.03 mol",
      "la quantité de matière nécessaire est 0.03 mol.",
    ]);
    assert.equal(await page.$eval("#so-validate", (button) => button.textContent), " valider les données");
    await fill(page, { "#so-volume": "3.0", "#so-concentration": "0.01", "#so-molar-mass": "249.6", "#so-p": "2" });
    await page.click("#so-validate");
    await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7.5");

    const lines = (await memoLines(page, "#so-memo")).length;
    assert.ok(lines > 55 + 21, "the 21 lines, then the bench");

    await fill(page, { "#so-volume": "-0.25" });
    await page.click("#so-validate");
    assert.equal((await dismissMessage(page)).text, "nombre négatif ou nul  non autorisé ");
    assert.equal((await dismissMessage(page)).text, " recommencez avec des valeurs positives");
    assert.deepEqual(
      await Promise.all(["#so-kg-sci", "#so-g-sci", "#so-kg-dec", "#so-g-dec", "#so-volume"].map((id) => value(page, id))),
      ["", "", "", "", "-0.25"],
    );
    assert.equal((await memoLines(page, "#so-memo")).length, lines, "no line added");
    await context.close();
  });

  // No mass beside data it was not computed from: the four results empty
  // and "imprimer la fiche" disabled while the error box shows.
  test("an unreadable datum empties the results and the sheet before the error box shows", async () => {
    for (const [locale, good, bad, shown] of [
      ["fr-FR", { "#so-volume": "3,0", "#so-concentration": "0,01", "#so-molar-mass": "249,6" }, { "#so-volume": "0.5000" }, "'0.5000' is not a valid floating point value."],
      ["en-GB", { "#so-volume": "3.0", "#so-concentration": "0.01", "#so-molar-mass": "249.6" }, { "#so-concentration": "" }, "'' is not a valid floating point value."],
      ["en-GB", { "#so-volume": "3.0", "#so-concentration": "0.01", "#so-molar-mass": "249.6" }, { "#so-volume": "1/4" }, "'1/4' is not a valid floating point value."],
    ]) {
      const { context, page } = await toolkit(locale);
      await fill(page, { ...good, "#so-p": "2" });
      await page.click("#so-validate");
      await page.waitForFunction(() => document.getElementById("so-g-sci").value !== "");
      assert.equal(await page.$eval("#so-print", (button) => button.disabled), false);
      await fill(page, bad);
      await page.click("#so-validate");
      await page.waitForSelector("#message-box[open]");
      const whileShown = await page.evaluate(() => ({
        results: ["so-kg-sci", "so-g-sci", "so-kg-dec", "so-g-dec"].map((id) => document.getElementById(id).value),
        print: document.getElementById("so-print").disabled,
      }));
      assert.deepEqual(whileShown, { results: ["", "", "", ""], print: true }, shown);
      assert.equal((await dismissMessage(page)).text, shown);
      await context.close();
    }
  });

  test("the name of the solution heads the transcript; a new solution empties it", async () => {
    const { context, page } = await toolkit();
    assert.equal(await page.textContent('label[for="so-name"]'), "nom de la solution");
    assert.equal(await page.getAttribute("#so-name", "maxlength"), "64");
    await fill(page, { "#so-volume": "3.0", "#so-concentration": "0.01", "#so-molar-mass": "249.6", "#so-p": "2" });
    await fill(page, { "#so-name": "sulfate de cuivre(II)" });
    await page.click("#so-validate");
    await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7.5");
    const memo = await memoLines(page, "#so-memo");
    assert.equal(memo[55], "nom de la solution : sulfate de cuivre(II)");
    assert.equal(memo[56], "voici le détail des calculs effectués par l ordinateur");
    assert.ok(memo.includes("au laboratoire:"), memo.join("\n"));
    await page.click("#so-reset");
    assert.equal(await value(page, "#so-name"), "");
    await context.close();
  });

  test("a value not above zero: the message, the reset, the second message", async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#so-volume": "-1", "#so-concentration": "0.1", "#so-molar-mass": "10" });
    await page.click("#so-check");
    assert.equal((await dismissMessage(page)).text, "nombre négatif ou nul  non autorisé ");
    assert.equal((await dismissMessage(page)).text, " recommencez avec des valeurs positives");
    assert.equal(await value(page, "#so-volume"), "");
    assert.equal((await memoLines(page, "#so-memo"))[0], "Remarque préliminaire");
    await context.close();
  });
});

describe("dilution", () => {
  test("C0 0.10, C1 0.010, V1 0.100 at p = 2: V0 10 mL with a 10 mL pipette", async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#di-stock": "0.10", "#di-target": "0.010", "#di-volume": "0.100", "#di-p": "2" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-factor").value === "10");
    assert.deepEqual(
      await Promise.all(["#di-l-sci", "#di-ml-sci", "#di-l-dec", "#di-ml-dec", "#di-factor"].map((id) => value(page, id))),
      ["1.0E-02", "1.0E+01", "0.010", "10", "10"],
    );
    const memo = await memoLines(page, "#di-memo");
    assert.ok(memo.includes("pour prélever V0 = 10 mL : une pipette jaugée de 10 mL."), memo.join("\n"));
    assert.ok(memo.includes("pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."));
    await context.close();
  });

  test('"vérifier " reads C0 too: p brought down to its one figure', async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#di-stock": "0.1", "#di-target": "0.010", "#di-volume": "0.100", "#di-p": "3" });
    await page.click("#di-check");
    assert.equal((await dismissMessage(page)).text, "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 1");
    assert.equal(await value(page, "#di-p"), "1");
    await context.close();
  });

  test("under French settings the dilution reads the keypad's point, and \"vérifier \" counts its figures", async () => {
    const { context, page } = await toolkit("fr-FR");
    await fill(page, { "#di-stock": "0.5", "#di-target": "0,02", "#di-volume": "0.3", "#di-p": "3" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-factor").value === "25,0");
    assert.deepEqual(
      await Promise.all(["#di-l-sci", "#di-ml-sci", "#di-l-dec", "#di-ml-dec", "#di-factor"].map((id) => value(page, id))),
      ["1,20E-02", "1,20E+01", "0,0120", "12,0", "25,0"],
    );
    await page.click("#di-check");
    assert.equal((await dismissMessage(page)).text, "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 1");
    // p is corrected once the message is closed; what was typed stays.
    await page.waitForFunction(() => document.getElementById("di-p").value === "1", null, { timeout: 10000 });
    assert.deepEqual(
      await Promise.all(["#di-stock", "#di-target", "#di-volume"].map((id) => value(page, id))),
      ["0.5", "0,02", "0.3"],
    );
    await context.close();
  });

  test("a refused datum empties the five results, is named in the message and takes the focus", async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#di-stock": "0.10", "#di-target": "0.010", "#di-volume": "0.100", "#di-p": "2" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-factor").value === "10");
    for (const [data, text, box] of [
      [
        { "#di-stock": "0.010", "#di-target": "0.10" },
        "C1\u00A0: la concentration C1 de la solution fille doit être plus petite que la concentration C0 " +
          "de la solution mère : une dilution ne peut pas augmenter la concentration.",
        "di-target",
      ],
      [{ "#di-stock": "", "#di-target": "0.010" }, "C0\u00A0: il faut entrer des nombres positifs", "di-stock"],
    ]) {
      await fill(page, data);
      await page.click("#di-validate");
      const refusal = await dismissMessage(page);
      assert.equal(refusal.kind, "plain");
      assert.equal(refusal.text, text);
      assert.deepEqual(
        await Promise.all(["#di-l-sci", "#di-ml-sci", "#di-l-dec", "#di-ml-dec", "#di-factor"].map((id) => value(page, id))),
        ["", "", "", "", ""],
      );
      await page.waitForFunction((id) => document.activeElement?.id === id, box);
    }
    await context.close();
  });

  test("C0 in g/L with M: the conversion's lines, then V0 of its equivalent in mol/L", async () => {
    const { context, page } = await toolkit();
    assert.equal(await page.$eval("#di-molar-mass", (box) => box.disabled), true);
    await page.selectOption("#di-stock-unit", "g/L");
    assert.equal(await page.$eval("#di-molar-mass", (box) => box.disabled), false);
    assert.equal(await page.textContent("#di-stock-unit-label"), "g/L");
    assert.equal(await page.getAttribute("#di-stock", "aria-label"), "concentration de la solution mère C0 (g/L)");
    await fill(page, { "#di-stock": "365", "#di-target": "0.100", "#di-volume": "0.1000", "#di-molar-mass": "36.5", "#di-p": "3" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-ml-dec").value === "1.00");
    const memo = await memoLines(page, "#di-memo");
    const converted = memo.indexOf("vous avez entré la concentration C0 en g/L: Cm0 = 365 g/L");
    assert.ok(converted >= 0, memo.join("\n"));
    assert.equal(
      memo[converted + 1],
      "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C0 = Cm0 / M = 365 g/L / 36.5 g/mol = 10 mol/L",
    );
    // Without M, refused by its name.
    await page.fill("#di-molar-mass", "");
    await page.click("#di-validate");
    assert.equal((await dismissMessage(page)).text, "M\u00A0: il faut entrer des nombres positifs");
    assert.equal(await value(page, "#di-ml-dec"), "");
    await context.close();
  });

  // Hydrochloric acid, 37 %, d = 1.19, M = 36.5: C0 = 12.0630136986301 mol/L
  // handed over with all its figures; 100.0 mL at 0.100 mol/L take 0.829 mL.
  test("the bottle's label: C0 from HCl 37 %, utiliser, then the volume of acid to pipette", async () => {
    const { context, page } = await toolkit();
    await page.fill("#di-p", "3");
    await page.click("#di-bottle-label");
    await settled(page);
    assert.equal(await page.textContent("#bl-figures"), "résultats à 3 chiffres significatifs");
    await fill(page, { "#bl-mass-percent": "37", "#bl-density": "1.19", "#bl-molar-mass": "36.5" });
    await page.click("#bl-compute");
    await page.waitForFunction(() => document.getElementById("bl-c0-dec").value === "12.1");
    assert.deepEqual(
      await Promise.all(["#bl-c0-sci", "#bl-cm0-sci", "#bl-cm0-dec"].map((id) => value(page, id))),
      ["1.21E+01", "4.40E+02", "440"],
    );
    assert.match(await page.textContent("#bl-safety"), /^attention : une solution commerciale/);
    assert.equal(await page.$eval("#bl-use", (button) => button.disabled), false);
    await page.click("#bl-use");
    await page.waitForFunction(() => document.getElementById("di-stock").value === "12.0630136986301");
    assert.equal(await value(page, "#di-stock-unit"), "mol/L");
    // The label's reasoning, which gives C0 with all its figures, in the dilution's memo.
    assert.ok((await memoLines(page, "#di-memo")).some((line) => line.includes("12.0630136986301")));
    await fill(page, { "#di-target": "0.100", "#di-volume": "0.1000" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-ml-dec").value === "0.829");
    assert.deepEqual(
      await Promise.all(["#di-l-sci", "#di-ml-sci", "#di-l-dec", "#di-factor"].map((id) => value(page, id))),
      ["8.29E-04", "8.29E-01", "0.000829", "121"],
    );
    // A concentrated label: the water goes into the flask first.
    assert.ok(
      (await memoLines(page, "#di-memo")).includes(
        "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 = 100 mL;",
      ),
    );
    // A datum edited forgets the results and "utiliser".
    await page.fill("#bl-density", "1.18");
    assert.equal(await value(page, "#bl-c0-dec"), "");
    assert.equal(await page.$eval("#bl-use", (button) => button.disabled), true);
    await context.close();
  });

  test('the bottle\'s label refuses a w above 100 by its name; "calculer M" brings the molar mass back', async () => {
    const { context, page } = await toolkit();
    await fill(page, { "#bl-mass-percent": "137", "#bl-density": "1.19", "#bl-molar-mass": "36.5" });
    await page.click("#bl-compute");
    const refusal = await dismissMessage(page);
    assert.match(refusal.text, /^w\u00A0: /);
    await page.waitForFunction(() => document.activeElement?.id === "bl-mass-percent");
    assert.equal(await value(page, "#bl-c0-sci"), "");

    await page.click("#bl-compute-molar-mass");
    await page.fill("#mm-formula", "HCl");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("bl-molar-mass").value === "36.5");
    await page.waitForFunction(() => document.activeElement?.id === "bl-molar-mass");
    // The formula goes with C0 and names the dilution's solution.
    await page.fill("#bl-mass-percent", "37");
    await page.click("#bl-compute");
    await page.waitForFunction(() => !document.getElementById("bl-use").disabled);
    await page.click("#bl-use");
    await page.waitForFunction(() => document.getElementById("di-stock").value === "12.0630136986301");
    assert.equal(await value(page, "#di-name"), "HCl");
    await context.close();
  });

  test('"calculer M" names the dilution\'s solution by its formula, unless a name was typed', async () => {
    const { context, page } = await toolkit();
    await page.selectOption("#di-target-unit", "g/L");
    await page.click("#di-compute-molar-mass");
    await page.fill("#mm-formula", "HCl");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("di-molar-mass").value === "36.5");
    await page.waitForFunction(() => document.getElementById("di-name").value === "HCl");
    await fill(page, { "#di-stock": "1", "#di-target": "3.65", "#di-volume": "0.1000", "#di-p": "3" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-ml-dec").value === "10.0");
    assert.ok((await memoLines(page, "#di-memo")).includes("nom de la solution : HCl"));

    await page.fill("#di-name", "acide chlorhydrique");
    await page.click("#di-compute-molar-mass");
    await page.fill("#mm-formula", "NaCl");
    await page.click("#mm-fill");
    await page.waitForFunction(() => document.getElementById("di-molar-mass").value === "58.5");
    assert.equal(await value(page, "#di-name"), "acide chlorhydrique");
    await context.close();
  });

  test("each tool that prepares a solution has its labelled name box", async () => {
    const { context, page } = await toolkit();
    for (const prefix of ["so", "di", "se", "ca"]) {
      const box = await page.$eval(`#${prefix}-name`, (input) => ({
        label: input.labels[0]?.textContent,
        name: input.getAttribute("aria-label"),
        length: input.maxLength,
      }));
      assert.deepEqual(box, { label: "nom de la solution", name: "nom de la solution (facultatif)", length: 64 }, prefix);
    }
    await context.close();
  });
});

describe("anywhere", () => {
  test("after a first visit both pages work with no network", async () => {
    const { context, page } = await toolkit();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
      }
    });
    await context.setOffline(true);
    for (const path of ["index.html", "ondrel.html"]) {
      const offline = await openPage(context, site.url, path);
      await offline.click("#mm-validate");
      await offline.waitForFunction(() => document.getElementById("mm-result").value === "249.6");
      assert.ok((await memoLines(offline, "#mm-memo")).includes("on trouve M =249.6 g/mol"));
    }
    await context.close();
  });

  test("opened from a folder (file://), with no server", async () => {
    const context = await browser.newContext({ locale: "en-GB" });
    const page = await openPage(context, pathToFileURL(join(siteDir, "/")).href, "index.html");
    await fill(page, { "#di-stock": "0.10", "#di-target": "0.010", "#di-volume": "0.100" });
    await page.click("#di-validate");
    await page.waitForFunction(() => document.getElementById("di-ml-dec").value === "10");
    await context.close();
  });

  // The desktop's lengths: 64 for a box, 200 for the formula, 2,000 for the
  // series' list; a longer paste is cut there.
  test("every text box takes at most the desktop's length", async () => {
    const longer = { "mm-formula": 200, "se-list": 2000 };
    for (const path of ["index.html", "ondrel.html"]) {
      const { context, page } = await toolkit("en-GB", path);
      const lengths = await page.$$eval('input[type="text"]', (boxes) => boxes.map((box) => [box.id, box.maxLength]));
      assert.ok(lengths.length > 10, path);
      for (const [id, length] of lengths) assert.equal(length, longer[id] ?? 64, `${path}: ${id}`);
      await page.fill("#mm-formula", "H".repeat(100000));
      assert.equal((await page.inputValue("#mm-formula")).length, 200);
      await page.fill("#mm-symbol-1", "9".repeat(100000));
      assert.equal((await page.inputValue("#mm-symbol-1")).length, 64);
      await context.close();
    }
  });

  // A text longer than 64 characters (put there by a script, or a formula's
  // long number) is quoted by its first 64 characters and "…".
  test("a refusal quotes at most the first 64 characters of the text", async () => {
    const { context, page } = await toolkit("en-GB", "index.html#solution");
    await page.$eval("#so-volume", (box) => {
      box.value = "9".repeat(100000) + "x";
    });
    await page.click("#so-validate");
    assert.equal((await dismissMessage(page)).text, `'${"9".repeat(64)}…' is not a valid floating point value.`);
    await page.fill("#mm-formula", "Cu" + "1".repeat(150));
    await page.click("#mm-fill");
    const refusal = (await dismissMessage(page)).text;
    assert.ok(refusal.includes(`«\u00A0${"1".repeat(64)}…\u00A0»`), refusal);
    assert.ok(!refusal.includes("1".repeat(65)), refusal);
    await context.close();
  });

  test("a 360 px phone needs no horizontal scrolling, with results shown", async () => {
    for (const path of ["index.html", "ondrel.html"]) {
      const { context, page } = await toolkit("fr-FR", path, { viewport: { width: 360, height: 740 } });
      await page.click("#mm-validate");
      await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
      const widths = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        client: document.documentElement.clientWidth,
      }));
      assert.ok(widths.scroll <= widths.client, `${path}: ${JSON.stringify(widths)}`);
      await context.close();
    }
  });

  // What a phone hides is measured from the DOM after the worked examples: a memo
  // scrolled sideways, a box's text wider than the box, the page wider than the
  // screen, the group of the formula split from its brackets or its multiplier,
  // a unit under its box instead of beside it.
  const phones = [
    { width: 360, height: 640 },
    { width: 390, height: 844 },
  ];

  const hidden = (page) =>
    page.evaluate(() => {
      const found = [];
      const measure = document.createElement("canvas").getContext("2d");
      const shown = (element) => element.getClientRects().length > 0;
      for (const box of document.querySelectorAll("textarea, input")) {
        if (!shown(box)) continue;
        if (box.scrollWidth > box.clientWidth) found.push(`${box.id}: ${box.scrollWidth} px wide in ${box.clientWidth}`);
        if (box.tagName === "TEXTAREA") continue;
        const style = getComputedStyle(box);
        measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const text = measure.measureText(box.value).width;
        const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        if (text > room) found.push(`${box.id}: «${box.value}» ${text.toFixed(1)} px in ${room} px`);
      }
      const page = document.documentElement.scrollWidth;
      if (page > window.innerWidth) found.push(`the page: ${page} px wide on ${window.innerWidth}`);

      const sameLine = (a, b) => a.top < b.bottom && b.top < a.bottom;
      const group = document.querySelectorAll(".slots .parenthesis, #mm-symbol-4, #mm-symbol-5, #mm-multiplier");
      const rects = [...group].map((element) => element.getBoundingClientRect());
      if (!rects.every((rect, k) => sameLine(rect, rects[0]) && (k === 0 || rect.left >= rects[k - 1].right))) {
        found.push("the group ( H 2 O 1 ) 5 is split over lines");
      }
      for (const unit of document.querySelectorAll(".unit")) {
        const box = unit.previousElementSibling;
        if (!shown(unit) || box?.tagName !== "INPUT") continue;
        const [u, b] = [unit.getBoundingClientRect(), box.getBoundingClientRect()];
        if (!sameLine(u, b) || u.left < b.right) found.push(`${box.id}: its unit «${unit.textContent}» is not beside it`);
      }
      return found;
    });

  test("on a phone no text is clipped in a memo or a box, the formula's group and each unit stay together", async () => {
    for (const viewport of phones) {
      const { context, page } = await toolkit("fr-FR", "index.html", { viewport });
      await page.fill("#mm-formula", "CuSO4·5H2O");
      await page.click("#mm-fill");
      await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
      assert.ok((await memoLines(page, "#mm-memo")).includes(" calcul partiel de  M {Cu}X 1=63,5"), "the memo keeps its spaces");
      await fill(page, { "#so-volume": "3,0", "#so-concentration": "0,01", "#so-molar-mass": "249,6" });
      await page.click("#so-validate");
      await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7,5");
      await fill(page, { "#di-stock": "0,10", "#di-target": "0,010", "#di-volume": "0,100" });
      await page.click("#di-validate");
      await page.waitForFunction(() => document.getElementById("di-factor").value === "10");
      // The bottle's label, the series and the calibration curve, each after its worked example.
      await page.click("#di-bottle-label");
      await fill(page, { "#bl-mass-percent": "37", "#bl-density": "1,19", "#bl-molar-mass": "36,5" });
      await page.click("#bl-compute");
      await page.waitForFunction(() => document.getElementById("bl-c0-dec").value !== "");
      await fill(page, { "#se-stock": "0,0100", "#se-flask": "0,0500", "#se-count": "5", "#se-lowest": "0,0010", "#se-highest": "0,0050" });
      await page.click("#se-validate");
      await page.waitForFunction(() => document.getElementById("se-stock-used").value !== "");
      const concentrations = ["0", "1,0", "2,0", "3,0", "4,0", "5,0"];
      const absorbances = ["0,000", "0,152", "0,298", "0,455", "0,602", "0,748"];
      for (let k = 0; k < 6; ++k) await fill(page, { [`#ca-concentration-${k + 1}`]: concentrations[k], [`#ca-measure-${k + 1}`]: absorbances[k] });
      await fill(page, { "#ca-unknown": "0,380" });
      await page.click("#ca-draw");
      await page.waitForFunction(() => document.getElementById("ca-result").value === "2,53");
      assert.deepEqual(await hidden(page), [], `${viewport.width} × ${viewport.height}`);
      await context.close();

      const pupils = await toolkit("fr-FR", "ondrel.html", { viewport });
      await pupils.page.fill("#mm-formula", "KMnO4");
      await pupils.page.click("#mm-fill");
      await pupils.page.waitForFunction(() => document.getElementById("mm-result").value === "158,0");
      assert.deepEqual(await hidden(pupils.page), [], `ondrel.html, ${viewport.width} × ${viewport.height}`);
      await pupils.context.close();
    }
  });

  test("on a phone a symbol box holds the widest two-letter symbols", async () => {
    const { context, page } = await toolkit("fr-FR", "ondrel.html", { viewport: phones[0] });
    for (const symbol of ["Mn", "Mg", "Hg", "Cm", "Am", "Sm", "Md", "Nd", "Og"]) {
      await page.fill("#mm-symbol-1", symbol);
      assert.deepEqual(await hidden(page), [], symbol);
    }
    await context.close();
  });

  test("the error and information boxes show icons drawn in SVG, named, with no emoji", async () => {
    const { context, page } = await toolkit("fr-FR", "index.html", { viewport: phones[0] });
    // A value beyond the range: plain, information, plain and error boxes in turn,
    // so that each box also shows the icon of its own kind, not the one before.
    await fill(page, { "#so-volume": "1e400", "#so-concentration": "", "#so-molar-mass": "" });
    await page.click("#so-check");
    const seen = {};
    // Box after box until "vérifier " is done: between two boxes of its queue none is open.
    while (await messageOrSettled(page)) {
      const box = await page.$eval("#message-box", (dialog) => {
        const holder = dialog.querySelector("#message-icon");
        const svg = holder.querySelector("svg");
        const size = svg?.getBoundingClientRect();
        return {
          kind: dialog.dataset.kind,
          icon: svg && {
            role: svg.getAttribute("role"),
            name: svg.getAttribute("aria-label"),
            shown: size.width > 0 && size.height > 0,
          },
          hidden: holder.hidden,
          elements: holder.childElementCount,
          text: holder.textContent,
          emoji: dialog.textContent.match(/\p{Extended_Pictographic}/gu),
        };
      });
      if (box.icon) box.named = await page.getByRole("dialog").getByRole("img", { name: box.icon.name }).count();
      seen[box.kind] = box;
      await dismissMessage(page);
    }
    const drawn = (name) => ({ role: "img", name, shown: true });
    const common = { text: "", emoji: null };
    assert.deepEqual(seen, {
      plain: { kind: "plain", icon: null, hidden: true, elements: 0, ...common },
      information: { kind: "information", icon: drawn("information"), hidden: false, elements: 1, named: 1, ...common },
      error: { kind: "error", icon: drawn("erreur"), hidden: false, elements: 1, named: 1, ...common },
    });
    await context.close();
  });

  test("every box has a label, and the keyboard reaches the tools in reading order", async () => {
    const { context, page } = await toolkit();
    const unlabelled = await page.$$eval("input, textarea", (boxes) =>
      boxes.filter((box) => !(box.labels?.length || box.getAttribute("aria-label"))).map((box) => box.id),
    );
    assert.deepEqual(unlabelled, []);
    const order = [];
    // The skip link, a link to each tool, named as the tool, then the first tool.
    const links = await page.$$eval("nav a", (anchors) => anchors.map((a) => a.textContent));
    const headings = await page.$$eval("main section.tool h2", (titles) => titles.map((h) => h.textContent));
    assert.deepEqual(links, headings);
    for (let k = 0; k < links.length + 3; ++k) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
    }
    assert.deepEqual(order.slice(0, 1), ["aller au contenu"]);
    assert.ok(order.includes("mm-reset") && order.indexOf("mm-reset") < order.indexOf("mm-symbol-1"), order.join(", "));
    await context.close();
  });
});
