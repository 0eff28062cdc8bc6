// The printed sheet and the About text in Chromium: "imprimer la fiche" after
// the worked examples prints the tool's sheet alone on one A4 page (read back
// from the page's PDF with poppler's pdfinfo and pdftotext), is disabled
// before a calculation and after the reset; "à propos" shows the About
// window's texts in a dialog that the keyboard opens and Escape closes.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium, openPage, serveSite, settled, waitUntil } from "./support.mjs";

let browser;
let site;
let scratch;

before(async () => {
  site = await serveSite();
  browser = await launchChromium();
  scratch = mkdtempSync(join(tmpdir(), "sheet-test-"));
});

after(async () => {
  await browser?.close();
  await site?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A page whose print dialog only counts its openings (window.printed).
async function openCounting(path, locale = "en-GB") {
  const context = await browser.newContext({ locale });
  await context.addInitScript(() => {
    window.printed = 0;
    window.print = () => {
      window.printed += 1;
    };
  });
  return { context, page: await openPage(context, site.url, path) };
}

const disabled = (page, id) => page.$eval(id, (button) => button.disabled);
const printed = (page) => page.evaluate(() => window.printed);

// The page as printed, as a PDF in A4: its page count, its size and its text.
async function printedSheet(page, name) {
  await page.emulateMedia({ media: "print" });
  const file = join(scratch, name + ".pdf");
  writeFileSync(file, await page.pdf({ format: "A4" }));
  await page.emulateMedia({ media: "screen" });
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const pages = Number(/^Pages:\s+(\d+)$/m.exec(info)[1]);
  const size = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info).slice(1).map(Number);
  const text = execFileSync("pdftotext", ["-enc", "UTF-8", file, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
  return { pages, size, text };
}

// The first of `expected` that `text` does not hold, blanks left out of both
// (pdftotext sets the blanks of a table's cells as it sees them), else null.
const squeezed = (text) => text.replace(/\s+/g, "");
function firstMissing(text, expected) {
  return expected.find((piece) => !squeezed(text).includes(squeezed(piece))) ?? null;
}

const MINUS_ONE = "\u22121";

describe("the printed sheet", () => {
  const cases = [
    {
      name: "the molar mass of the toolkit",
      path: "index.html",
      button: "#mm-print",
      reset: "#mm-reset",
      calculate: async (page) => {
        await page.click("#mm-validate");
        await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6");
      },
      expected: [
        "Vialune 1.7",
        "Calcul d'une masse molaire",
        "Données",
        "formule",
        "CuSO4(H2O)5",
        "Résultats",
        "M = 249.6 g.mol" + MINUS_ONE,
        "Masses partielles",
        "Détail du calcul",
        " calcul partiel de  M {Cu}X 1=63.5",
        "on trouve M =249.6 g/mol",
      ],
    },
    {
      name: "the molar mass of Ondrel",
      path: "ondrel.html",
      button: "#mm-print",
      reset: "#mm-reset",
      calculate: async (page) => {
        await page.fill("#mm-formula", "Ca(OH)2");
        await page.click("#mm-fill");
        await page.waitForFunction(() => document.getElementById("mm-result").value === "74.1");
      },
      expected: ["Ondrel", "Calcul d'une masse molaire", "Ca(OH)2", "M = 74.1 g.mol" + MINUS_ONE, "Détail du calcul"],
    },
    {
      name: "the solution",
      path: "index.html#solution",
      button: "#so-print",
      reset: "#so-reset",
      calculate: async (page) => {
        for (const [id, text] of Object.entries({
          "#so-volume": "3.0",
          "#so-concentration": "0.01",
          "#so-molar-mass": "249.6",
          "#so-p": "2",
          "#so-name": "sulfate de cuivre(II)",
        }))
          await page.fill(id, text);
        await page.click("#so-validate");
        await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7.5");
      },
      // What to prepare first, and the bench after the calculation.
      expected: [
        "nom de la solution : sulfate de cuivre(II)",
        "Vialune 1.7",
        "Préparation d'une solution de concentration donnée",
        "volume de solution à préparer",
        "V = 3.0 L",
        "c = 0.01 mol.L" + MINUS_ONE,
        "M = 249.6 g.mol" + MINUS_ONE,
        "p = 2",
        "Résultats",
        "m = 7.5E-03 kg",
        "m = 7.5 g",
        "Détail du calcul",
        "au laboratoire:",
        "2. peser m = 7.5 g de soluté solide dans la coupelle;",
        "3. verser le solide dans la fiole jaugée de V = 3000 mL à l'aide d'un entonnoir;",
        "7. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.",
        "verrerie à utiliser:",
        "nombre de préparations : ____",
        "notes du préparateur :",
      ],
    },
    {
      name: "the dilution, named",
      path: "index.html#dilution",
      button: "#di-print",
      reset: "#di-reset",
      calculate: async (page) => {
        for (const [id, text] of Object.entries({
          "#di-stock": "1",
          "#di-target": "0.100",
          "#di-volume": "0.1000",
          "#di-p": "3",
          "#di-name": "acide chlorhydrique",
        }))
          await page.fill(id, text);
        await page.click("#di-validate");
        await page.waitForFunction(() => document.getElementById("di-ml-dec").value === "10.0");
      },
      expected: [
        "nom de la solution : acide chlorhydrique",
        "Vialune 1.7",
        "Préparation d'une solution par dilution",
        "Détail du calcul",
        "nom de la solution : acide chlorhydrique",
        "au laboratoire:",
      ],
    },
  ];

  for (const c of cases) {
    test(`${c.name}: one A4 page of the sheet alone, printable only while a calculation stands`, async () => {
      const { context, page } = await openCounting(c.path);
      assert.equal(await disabled(page, c.button), true, "disabled before a calculation");
      assert.equal(await page.textContent(c.button), "imprimer la fiche");
      // The dilution's button has no hint of its own (nor has it on the desktop's field).
      if (c.button !== "#di-print")
        assert.equal(
          await page.getAttribute(c.button, "title"),
          "voir la fiche du dernier calcul, pour l'imprimer ou l'enregistrer en PDF",
        );

      await c.calculate(page);
      assert.equal(await disabled(page, c.button), false);
      await page.click(c.button);
      await settled(page);
      assert.equal(await printed(page), 1, "the print dialog opened once");

      const sheet = await printedSheet(page, c.name.replace(/\W+/g, "-"));
      assert.equal(sheet.pages, 1, sheet.text);
      // A4 portrait: 210 × 297 mm, 595.3 × 841.9 points (the browser rounds to the point).
      const [width, height] = sheet.size;
      assert.ok(Math.abs(width - 595.3) < 1.5 && Math.abs(height - 841.9) < 1.5, sheet.size.join(" x "));
      assert.equal(firstMissing(sheet.text, c.expected), null, sheet.text);
      if (c.expected[0].startsWith("nom de la solution"))
        assert.ok(squeezed(sheet.text).startsWith(squeezed(c.expected[0])), "the name is the first line: " + sheet.text);
      // The sheet alone: none of the page's own texts.
      assert.ok(!sheet.text.includes("aller au contenu"), sheet.text);
      assert.ok(!sheet.text.includes("imprimer la fiche"), sheet.text);

      await page.click(c.reset);
      await settled(page);
      assert.equal(await disabled(page, c.button), true, "disabled after the reset");
      await context.close();
    });
  }

  test("the transcript printed is the memo's, line by line, with the page's separator", async () => {
    const { context, page } = await openCounting("index.html", "fr-FR");
    await page.click("#mm-validate");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
    await page.click("#mm-print");
    await settled(page);
    // The memo's opening line, then the press's lines, which the sheet carries.
    const memo = (await page.$eval("#mm-memo", (box) => box.value)).split("\n").filter((line) => line.trim() !== "");
    const lines = (await page.$$eval("#sheet-view p", (paragraphs) => paragraphs.map((p) => p.textContent))).filter(
      (line) => line.trim() !== "",
    );
    assert.ok(lines.length > 5, lines.join("\n"));
    assert.deepEqual(lines, memo.slice(memo.length - lines.length));
    assert.ok(lines.includes(" calcul partiel de  M {Cu}X 1=63,5"), lines.join("\n"));
    const sheet = await printedSheet(page, "comma");
    assert.equal(firstMissing(sheet.text, ["M = 249,6 g.mol" + MINUS_ONE, "Cu 1 63,5 63,5"]), null, sheet.text);
    await context.close();
  });

  test("once the dialog is closed, the page prints as a page again", async () => {
    const { context, page } = await openCounting("index.html");
    await page.click("#mm-validate");
    await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6");
    await page.click("#mm-print");
    await settled(page);
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    const sheet = await printedSheet(page, "afterwards");
    assert.ok(!sheet.text.includes("Détail du calcul"), sheet.text);
    assert.ok(sheet.text.includes("calcul d'une masse molaire"), sheet.text);
    await context.close();
  });
});

// The pixels of the printed PDF's first page (pdftoppm, as a PPM image).
function printedPixels(file) {
  const stem = file.replace(/\.pdf$/, "");
  execFileSync("pdftoppm", ["-r", "100", "-f", "1", "-l", "1", file, stem]);
  const image = readFileSync(`${stem}-1.ppm`);
  // "P6\n<width> <height>\n255\n" then the RGB bytes.
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(image.toString("latin1", 0, 40));
  return { width: Number(header[1]), height: Number(header[2]), rgb: image.subarray(header[0].length) };
}

// How many pixels are `colour` ("#rrggbb") give or take a few levels.
function pixelsOf({ rgb }, colour) {
  const [r, g, b] = [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
  let count = 0;
  for (let k = 0; k + 2 < rgb.length; k += 3) {
    if (Math.abs(rgb[k] - r) <= 6 && Math.abs(rgb[k + 1] - g) <= 6 && Math.abs(rgb[k + 2] - b) <= 6) ++count;
  }
  return count;
}

describe("the printed calibration sheet", () => {
  test("carries the figure as the page draws it, with ids of its own, under a name every disk takes", async () => {
    const { context, page } = await openCounting("index.html#etalonnage");
    const concentrations = ["0", "1.0", "2.0", "3.0", "4.0", "5.0"];
    const absorbances = ["0.000", "0.152", "0.298", "0.455", "0.602", "0.748"];
    for (let k = 0; k < concentrations.length; ++k) {
      await page.fill(`#ca-concentration-${k + 1}`, concentrations[k]);
      await page.fill(`#ca-measure-${k + 1}`, absorbances[k]);
    }
    await page.fill("#ca-unknown", "0.380");
    await page.click("#ca-draw");
    await page.waitForFunction(() => document.getElementById("ca-result").value === "2.53");
    await page.click("#ca-print");
    assert.equal(await printed(page), 1, "the print dialog opened once");

    // Every id once in the document while it prints; the sheet's figure drawn at its size.
    const shown = await page.evaluate(() => {
      const ids = [...document.querySelectorAll("[id]")].map((element) => element.id);
      const figure = document.querySelector("#sheet-view svg");
      return {
        repeated: ids.filter((id, k) => ids.indexOf(id) !== k),
        title: document.title,
        figure: figure && {
          id: figure.id,
          labelledBy: figure.getAttribute("aria-labelledby"),
          points: figure.querySelectorAll("circle.point").length,
          readings: figure.querySelectorAll("line.reading").length,
          unknowns: figure.querySelectorAll("rect.unknown").length,
          titles: [...figure.querySelectorAll(".axis-title")].map((text) => text.textContent),
        },
      };
    });
    assert.deepEqual(shown.repeated, []);
    assert.equal(shown.title, "Dosage par étalonnage - courbe d'étalonnage");
    assert.doesNotMatch(shown.title, /[\\/:*?"<>|]/);
    assert.deepEqual(shown.figure, {
      id: "ca-sheet-plot",
      labelledBy: "ca-sheet-plot-title ca-sheet-plot-desc",
      points: 6,
      readings: 2,
      unknowns: 1,
      titles: ["C (mmol/L)", "A"],
    });

    const sheet = await printedSheet(page, "calibration");
    assert.equal(sheet.pages, 1, sheet.text);
    // The figure's texts: the equation, the axes' titles, every tick's label.
    const ticks = ["0 1 2 3 4 5 6", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"];
    assert.equal(firstMissing(sheet.text, ["Courbe d'étalonnage", "A = 0.1502 x C", "R² = 0.99990", "C (mmol/L)", ...ticks]), null, sheet.text);
    // Its marks: the line and the points in the teal, the sample and its readings in red.
    const pixels = printedPixels(join(scratch, "calibration.pdf"));
    assert.ok(pixelsOf(pixels, "#006d6f") > 200, `teal pixels: ${pixelsOf(pixels, "#006d6f")}`);
    assert.ok(pixelsOf(pixels, "#b00000") > 60, `red pixels: ${pixelsOf(pixels, "#b00000")}`);

    // The dialog closed: the page's title again, and the print view emptied.
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    assert.equal(await page.title(), "Vialune 1.7");
    assert.equal(await page.$$eval("#sheet-view *", (elements) => elements.length), 0);
    await context.close();
  });
});

describe("à propos", () => {
  const cases = [
    {
      path: "index.html",
      lines: [
        "produit:   Vialune",
        "Version3",
        "Copyright ©",
        "l'équipe Vialune, 2026",
        "utilitaire de chimie destiné à l'enseignement",
        "logiciel gratuit, écrit en C++ avec Qt",
        "pour contacter l'auteur :  vialune@example.org",
      ],
      frame: null,
      ok: "OK",
    },
    {
      path: "ondrel.html",
      lines: [
        "produit: Ondrel            version3.0",
        "Logiciel gratuit pour l'enseignement",
        "réalisé avec Qt par l'équipe Vialune",
        "Contact: vialune@example.org",
        "( destiné aux élèves de Seconde de Lycée)",
      ],
      frame: "informations",
      ok: "OK",
    },
  ];
  for (const c of cases) {
    test(`${c.path}: the About window's texts, opened and closed from the keyboard`, async () => {
      const { context, page } = await openCounting(c.path);
      assert.equal(await page.textContent("#about-open"), "à propos");
      await page.focus("#about-open");
      await page.keyboard.press("Enter");
      await page.waitForSelector("#about-box[open]");
      const shown = await page.$eval("#about-box", (dialog) => ({
        title: dialog.querySelector("#about-title").textContent,
        lines: Array.from(dialog.querySelectorAll("#about-texts p"), (line) => line.textContent),
        frame: dialog.querySelector("#about-texts legend")?.textContent ?? null,
        ok: dialog.querySelector("#about-ok").textContent,
        focused: document.activeElement.id,
      }));
      assert.deepEqual(shown, { title: "à propos", lines: c.lines, frame: c.frame, ok: c.ok, focused: "about-ok" });

      await page.keyboard.press("Escape");
      await page.waitForSelector("#about-box:not([open])", { state: "attached" });
      // The focus goes back from the dialog's close event, queued after the dialog closes.
      await waitUntil(page, "the focus back on «à propos»", () => document.activeElement?.id === "about-open");
      assert.equal(await page.evaluate(() => document.activeElement.id), "about-open");
      // Its button closes it too.
      await page.click("#about-open");
      await page.click("#about-ok");
      await page.waitForSelector("#about-box:not([open])", { state: "attached" });
      await context.close();
    });
  }
});
