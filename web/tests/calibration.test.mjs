// The calibration curve's section in Chromium: the worked example gives the
// desktop's digits and draws the figure (its points, its line, the unknown
// with its two dashed reading lines, its text alternative), in both
// separators; a refusal is said and its box focused; a series' concentrations
// are carried over by window.vialuneCalibrate.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { dismissMessage, launchChromium, memoLines, openPage, serveSite, settled } from "./support.mjs";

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

async function toolkit(locale = "en-GB", options = {}) {
  const context = await browser.newContext({ locale, ...options });
  const page = await openPage(context, site.url, "index.html");
  return { context, page };
}

const CONCENTRATIONS = ["0", "1.0", "2.0", "3.0", "4.0", "5.0"];
const ABSORBANCES = ["0.000", "0.152", "0.298", "0.455", "0.602", "0.748"];

async function typeExample(page, separator = ".") {
  const typed = (text) => text.replace(".", separator);
  for (let k = 0; k < CONCENTRATIONS.length; ++k) {
    await page.fill(`#ca-concentration-${k + 1}`, typed(CONCENTRATIONS[k]));
    await page.fill(`#ca-measure-${k + 1}`, typed(ABSORBANCES[k]));
  }
  await page.fill("#ca-unknown", typed("0.380"));
}

// What the figure shows: its marks, and the reading lines' ends in the
// description's units (read back from the SVG's coordinates).
const figure = (page) =>
  page.$eval("#ca-plot", (svg) => {
    const style = (element) => getComputedStyle(element).strokeDasharray;
    return {
      points: svg.querySelectorAll("circle.point").length,
      lines: svg.querySelectorAll("line.line").length,
      unknowns: svg.querySelectorAll("rect.unknown").length,
      readings: [...svg.querySelectorAll("line.reading")].map((line) => ({
        dashed: style(line) !== "none",
        vertical: line.getAttribute("x1") === line.getAttribute("x2"),
        horizontal: line.getAttribute("y1") === line.getAttribute("y2"),
      })),
      labels: [...svg.querySelectorAll(".tick-labels text")].map((text) => text.textContent),
      titles: [...svg.querySelectorAll(".axis-title")].map((text) => text.textContent),
      caption: svg.querySelector(".equation")?.textContent ?? "",
      title: svg.querySelector("title")?.textContent ?? "",
      desc: svg.querySelector("desc")?.textContent ?? "",
    };
  });

describe("calibration curve", () => {
  test("the worked example gives 2.53 mmol/L and k = 150 L/mol at p = 3, and draws the figure", async () => {
    for (const [locale, separator] of [
      ["en-GB", "."],
      ["fr-FR", ","],
    ]) {
      const { context, page } = await toolkit(locale);
      await typeExample(page, separator);
      assert.equal(await page.inputValue("#ca-p"), "3");
      await page.click("#ca-draw");
      await page.waitForFunction(() => document.getElementById("ca-result").value !== "");
      await settled(page);  // the figure is drawn after the results
      const d = (text) => text.replace(".", separator);
      assert.equal(await page.inputValue("#ca-result"), d("2.53"));
      assert.equal(await page.textContent("#ca-result-unit"), "mmol/L");
      assert.equal(await page.inputValue("#ca-equation"), d("A = 0.1502 x C"));
      assert.equal(await page.inputValue("#ca-r2"), d("0.99990"));
      assert.equal(await page.textContent("#ca-cautions"), "");
      const memo = await memoLines(page, "#ca-memo");
      assert.ok(
        memo.includes(`à 3 chiffres significatifs : k = ${d("0.150")} L/mmol (150 L/mol) et C = ${d("2.53")} mmol/L`),
        memo.join("\n"),
      );

      const shown = await figure(page);
      assert.equal(shown.points, 6);
      assert.equal(shown.lines, 1);
      assert.equal(shown.unknowns, 1);
      assert.deepEqual(shown.readings, [
        { dashed: true, vertical: true, horizontal: false },
        { dashed: true, vertical: false, horizontal: true },
      ]);
      assert.deepEqual(shown.labels.slice(0, 7), ["0", "1", "2", "3", "4", "5", "6"]);
      assert.deepEqual(shown.labels.slice(7), ["0", d("0.1"), d("0.2"), d("0.3"), d("0.4"), d("0.5"), d("0.6"), d("0.7"), d("0.8")]);
      assert.deepEqual(shown.titles, ["C (mmol/L)", "A"]);
      assert.equal(shown.caption, `${d("A = 0.1502 x C")}R² = ${d("0.99990")}`);
      assert.equal(shown.title, "courbe d'étalonnage");
      assert.match(shown.desc, new RegExp(`se lit à C = ${d("2.53")} mmol/L`));
      assert.match(shown.desc, new RegExp(`solution 6, C = ${d("5.0")} mmol/L, A = ${d("0.748")}`));
      // The points are read in the table, box after box, with the keyboard.
      assert.equal(await page.getByRole("textbox", { name: "mesure de la solution étalon 2", exact: true }).inputValue(), d("0.152"));
      await context.close();
    }
  });

  test("a refusal is said, its box marked and focused, and the figure is gone", async () => {
    const { context, page } = await toolkit("en-GB");
    await typeExample(page);
    await page.click("#ca-draw");
    await page.waitForFunction(() => document.getElementById("ca-result").value !== "");
    await settled(page);
    await page.fill("#ca-measure-3", "0,298");
    await page.click("#ca-draw");
    const box = await dismissMessage(page);
    assert.equal(
      box.text,
      "la mesure de la solution étalon 3, «\u00A00,298\u00A0», n'est pas un nombre\u00A0: écrivez-la avec le séparateur décimal en vigueur.",
    );
    await page.waitForFunction(() => document.activeElement?.id === "ca-measure-3");
    assert.equal(await page.getAttribute("#ca-measure-3", "aria-invalid"), "true");
    assert.equal(await page.inputValue("#ca-result"), "");
    assert.equal((await figure(page)).points, 0);
    await context.close();
  });

  test("the series' concentrations fill the table and choose the unit", async () => {
    const { context, page } = await toolkit("en-GB");
    await page.evaluate(() => window.vialuneCalibrate(["0.0010", "0.0020", "0.0030"], "mol/L"));
    assert.equal(await page.inputValue("#ca-concentration-unit"), "mol/L");
    assert.equal(await page.textContent("#ca-concentration-heading"), "C (mol/L)");
    const table = await page.$$eval("#ca-rows tr", (rows) =>
      rows.slice(0, 4).map((row) => [...row.querySelectorAll("input")].map((box) => box.value).join("|")),
    );
    assert.deepEqual(table, ["0.0010|", "0.0020|", "0.0030|", "|"]);
    assert.equal(await page.evaluate(() => document.activeElement?.id), "ca-measure-1");
    await context.close();
  });
});
