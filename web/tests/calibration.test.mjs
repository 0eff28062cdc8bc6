// The calibration curve's section in Chromium: the worked example gives the
// desktop's digits and draws the figure (its points, its line, the unknown
// with its two dashed reading lines, its text alternative), in both
// separators; a refusal is said and its box focused; a series' concentrations
// are carried over by window.vialuneCalibrate, the same series again keeping
// the measures, another one asked about before it empties them.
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
    await page.fill("#ca-measure-3", "0,29.8");
    await page.click("#ca-draw");
    const box = await dismissMessage(page);
    assert.equal(
      box.text,
      "la mesure de la solution étalon 3, «\u00A00,29.8\u00A0», n'est pas un nombre\u00A0: écrivez-la en chiffres, avec la virgule ou le point comme séparateur décimal.",
    );
    await page.waitForFunction(() => document.activeElement?.id === "ca-measure-3");
    assert.equal(await page.getAttribute("#ca-measure-3", "aria-invalid"), "true");
    assert.equal(await page.inputValue("#ca-result"), "");
    assert.equal((await figure(page)).points, 0);
    await context.close();
  });

  // Beyond the standards and points not aligned: two cautions, whole, in
  // colours that read (WCAG contrast at least 4.5:1), named for a screen
  // reader and said with the result.
  test("both cautions show whole, read well and reach a screen reader", async () => {
    const { context, page } = await toolkit("en-GB", { viewport: { width: 1366, height: 768 } });
    for (const [k, [c, a]] of [["1.0", "0.100"], ["2.0", "0.250"], ["3.0", "0.280"]].entries()) {
      await page.fill(`#ca-concentration-${k + 1}`, c);
      await page.fill(`#ca-measure-${k + 1}`, a);
    }
    await page.fill("#ca-unknown", "0.900");
    await page.click("#ca-draw");
    await page.waitForFunction(() => document.getElementById("ca-result").value !== "");
    const note = page.getByRole("note", { name: "mises en garde", exact: true });
    const lines = (await note.textContent()).split("\n");
    assert.equal(lines.length, 2, lines.join("\n"));
    assert.match(lines[0], /c'est une extrapolation/);
    assert.match(lines[1], /les points ne sont pas alignés/);
    await page.waitForFunction(() => document.getElementById("ca-live").textContent.includes("les points ne sont pas alignés"));
    assert.match(await page.textContent("#ca-live"), /^concentration de l'échantillon C : 8\.75 mmol\/L\. attention/);

    const looks = await page.$eval("#ca-cautions", (box) => {
      const rgb = (text) => text.match(/[\d.]+/g).slice(0, 4).map(Number);
      const luminance = ([r, g, b]) => {
        const channel = (v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
      };
      // The background: the first ancestor's that is not transparent.
      let ground = box;
      while (ground && (getComputedStyle(ground).backgroundColor === "rgba(0, 0, 0, 0)" || rgb(getComputedStyle(ground).backgroundColor)[3] === 0))
        ground = ground.parentElement;
      const [text, back] = [luminance(rgb(getComputedStyle(box).color)), luminance(rgb(getComputedStyle(ground).backgroundColor))];
      const shown = box.getBoundingClientRect();
      return {
        contrast: (Math.max(text, back) + 0.05) / (Math.min(text, back) + 0.05),
        whole: box.scrollHeight <= box.clientHeight && box.scrollWidth <= box.clientWidth && shown.height > 40,
      };
    });
    assert.ok(looks.contrast >= 4.5, `contrast ${looks.contrast}`);
    assert.ok(looks.whole);
    await context.close();
  });

  // The headings as a screen reader names them, in the unit and the quantity chosen.
  test("the table's headings are named in the unit and the quantity chosen", async () => {
    const { context, page } = await toolkit("en-GB");
    await page.selectOption("#ca-concentration-unit", "mol/L");
    await page.check('input[data-quantity="conductivity"]');
    for (const name of ["C (mol/L)", "σ (mS/cm)"])
      assert.equal(await page.locator("#ca-rows").locator("..").getByRole("columnheader", { name, exact: true }).count(), 1, name);
    await context.close();
  });

  // Another unit or another quantity: the results, the cautions, the figure
  // and the sheet of the curve drawn in the former are gone; the data stay.
  test("another unit or another quantity empties the results and the figure", async () => {
    for (const change of [
      (page) => page.selectOption("#ca-concentration-unit", "µmol/L"),
      (page) => page.check('input[data-quantity="conductivity"]'),
    ]) {
      const { context, page } = await toolkit("en-GB");
      await typeExample(page);
      await page.click("#ca-draw");
      await page.waitForFunction(() => document.getElementById("ca-result").value === "2.53");
      assert.equal((await figure(page)).points, 6);
      await change(page);
      await page.waitForFunction(() => document.getElementById("ca-result").value === "");
      for (const id of ["#ca-equation", "#ca-r2", "#ca-result"]) assert.equal(await page.inputValue(id), "", id);
      assert.equal(await page.textContent("#ca-result-unit"), "");
      assert.equal((await figure(page)).points, 0);
      assert.equal((await figure(page)).desc, "");
      assert.equal(await page.$eval("#ca-print", (button) => button.disabled), true);
      assert.equal(await page.inputValue("#ca-measure-2"), "0.152");
      await context.close();
    }
  });

  test("at 10 figures in mol/L each result box shows its whole text from its start, on a computer and a phone", async () => {
    for (const viewport of [
      { width: 1366, height: 768 },
      { width: 360, height: 740 },
    ]) {
      const { context, page } = await toolkit("fr-FR", { viewport });
      await page.evaluate(() => window.vialuneCalibrate(["0", "0,0010", "0,0020", "0,0030", "0,0040", "0,0050"], "mol/L"));
      for (let k = 0; k < ABSORBANCES.length; ++k) await page.fill(`#ca-measure-${k + 1}`, ABSORBANCES[k].replace(".", ","));
      await page.fill("#ca-unknown", "0,380");
      await page.check('input[name="ca-quantity"][data-quantity="other"]');
      await page.fill("#ca-measure-name", "I");
      await page.fill("#ca-measure-unit", "µA");
      await page.check("#ca-affine");
      await page.fill("#ca-p", "10");
      await page.click("#ca-draw");
      await page.waitForFunction(() => document.getElementById("ca-result").value !== "");
      const shown = await page.$$eval("#ca-equation, #ca-r2, #ca-result", (boxes) =>
        boxes.map((box) => ({ id: box.id, text: box.value, whole: box.scrollWidth <= box.clientWidth, start: box.scrollLeft === 0 })),
      );
      assert.deepEqual(
        shown,
        [
          { id: "ca-equation", text: "I = 149,914285714 x C + 0,001047619048", whole: true, start: true },
          { id: "ca-r2", text: "0,999906683639", whole: true, start: true },
          { id: "ca-result", text: "0,002527793660", whole: true, start: true },
        ],
        `${viewport.width} × ${viewport.height}`,
      );
      await context.close();
    }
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

  test("the same series again keeps the measures; another one is asked about first", async () => {
    const { context, page } = await toolkit("en-GB");
    const table = () =>
      page.$$eval("#ca-rows tr", (rows) =>
        rows.slice(0, 7).map((row) => [...row.querySelectorAll("input")].map((box) => box.value).join("|")),
      );
    const measured = CONCENTRATIONS.map((c, k) => `${c}|${ABSORBANCES[k]}`).concat(["|"]);
    await page.evaluate((series) => window.vialuneCalibrate(series, "mmol/L"), CONCENTRATIONS);
    for (let k = 0; k < ABSORBANCES.length; ++k) await page.fill(`#ca-measure-${k + 1}`, ABSORBANCES[k]);
    await page.fill("#ca-unknown", "0.380");
    await page.click("#ca-draw");
    await page.waitForFunction(() => document.getElementById("ca-result").value === "2.53");
    assert.equal(await page.isDisabled("#ca-print"), false);

    // The same series: no question, nothing emptied.
    await page.evaluate((series) => window.vialuneCalibrate(series, "mmol/L"), CONCENTRATIONS);
    assert.equal(await page.$eval("#message-box", (dialog) => dialog.open), false);
    assert.deepEqual(await table(), measured);
    assert.equal(await page.inputValue("#ca-unknown"), "0.380");
    assert.equal(await page.inputValue("#ca-result"), "2.53");
    assert.equal((await figure(page)).points, 6);
    assert.equal(await page.isDisabled("#ca-print"), false);

    // Another series: the question says what it replaces; Escape keeps the measures.
    const other = () =>
      page.evaluate(() => {
        window.handedOver = window.vialuneCalibrate(["0.0010", "0.0020"], "mol/L").then(() => true);
      });
    await other();
    await page.waitForSelector("#message-box[open]");
    const question = await page.$eval("#message-box", (dialog) => ({
      title: dialog.querySelector("#message-title").textContent,
      text: dialog.querySelector("#message-text").textContent,
      buttons: [...dialog.querySelectorAll("button:not([hidden])")].map((button) => button.textContent),
      focused: document.activeElement?.id,
    }));
    assert.deepEqual(question, {
      title: "Vialune 1.7",
      text:
        "les concentrations de la gamme ne sont pas celles du tableau\u00A0: les prendre remplace celles du " +
        "tableau (en mol/L au lieu de mmol/L) et efface les 6 mesures des solutions étalons, la mesure de " +
        "l'échantillon et la courbe tracée.\n«\u00A0garder les mesures\u00A0» laisse le tableau tel qu'il est.",
      buttons: ["remplacer le tableau", "garder les mesures"],
      focused: "message-keep",
    });
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => window.handedOver);
    assert.equal(await page.evaluate(() => window.handedOver), true);
    assert.deepEqual(await table(), measured);
    assert.equal(await page.inputValue("#ca-concentration-unit"), "mmol/L");
    assert.equal(await page.inputValue("#ca-result"), "2.53");
    assert.equal(await page.isDisabled("#ca-print"), false);

    // Replaced: the measures, the curve and its sheet are gone.
    await other();
    await page.waitForSelector("#message-box[open]");
    await page.click("#message-ok");
    await page.waitForFunction(() => document.getElementById("ca-concentration-1").value === "0.0010");
    assert.deepEqual((await table()).slice(0, 3), ["0.0010|", "0.0020|", "|"]);
    assert.equal(await page.inputValue("#ca-unknown"), "");
    assert.equal(await page.inputValue("#ca-result"), "");
    assert.equal((await figure(page)).points, 0);
    assert.equal(await page.isDisabled("#ca-print"), true);
    // The next box is a plain one again, with its one "OK".
    assert.equal(await page.$eval("#message-keep", (button) => button.hidden), true);
    assert.equal(await page.textContent("#message-ok"), "OK");
    await context.close();
  });
});
