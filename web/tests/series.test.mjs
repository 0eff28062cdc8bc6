// The series of standards in Chromium: the worked example gives the
// window's table, stock and transcript with the language's separator and
// hands its concentrations to the calibration curve; a refusal names its
// datum with the results already emptied and the focus in its box; the reset
// disables the hand-over; on a phone the table fits or scrolls inside itself
// with no text cut.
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

async function toolkit(locale, options = {}) {
  const context = await browser.newContext({ locale, ...options });
  const page = await openPage(context, site.url, "index.html");
  return { context, page };
}

// The series of the help: 1.0 to 5.0 mmol/L in 50.0 mL flasks from 0.0100 mol/L.
const EXAMPLE = [
  ["1", "0.0010", "5.0", "10", "pipette jaugée de 5 mL"],
  ["2", "0.0020", "10", "5.0", "pipette jaugée de 10 mL"],
  ["3", "0.0030", "15", "3.3", "burette de 25 mL"],
  ["4", "0.0040", "20", "2.5", "pipette jaugée de 20 mL"],
  ["5", "0.0050", "25", "2.0", "pipette jaugée de 25 mL"],
];

const withSeparator = (text, separator) => text.replaceAll(".", separator);

const tableRows = (page) =>
  page.$$eval("#se-table tbody tr", (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

async function typeExample(page, separator, listed = false) {
  const typed = (text) => withSeparator(text, separator);
  await page.fill("#se-stock", typed("0.0100"));
  await page.fill("#se-flask", typed("0.0500"));
  await page.fill("#se-count", "5");
  if (listed) {
    await page.check("#se-listed");
    await page.fill("#se-list", typed("0.0010; 0.0020; 0.0030; 0.0040; 0.0050"));
  } else {
    await page.check("#se-even");
    await page.fill("#se-lowest", typed("0.0010"));
    await page.fill("#se-highest", typed("0.0050"));
  }
}

describe("series of standards", () => {
  test("the help's example fills the table and the stock, and hands its concentrations over", async () => {
    for (const [locale, separator, listed] of [
      ["en-GB", ".", false],
      ["fr-FR", ",", true],
    ]) {
      const { context, page } = await toolkit(locale);
      assert.equal(await page.textContent("#se-title"), "préparation d'une gamme de solutions étalons");
      assert.deepEqual(
        await page.$$eval("#se-table th", (cells) => cells.map((cell) => cell.textContent)),
        ["n°", "C (mol/L)", "V0 (mL)", "F", "verrerie"],
      );
      assert.equal(await page.isDisabled("#se-calibrate"), true, "nothing to hand over before a series");
      await typeExample(page, separator, listed);
      await page.click("#se-validate");
      await page.waitForFunction(() => document.getElementById("se-stock-used").value !== "");
      await settled(page);
      assert.deepEqual(
        await tableRows(page),
        EXAMPLE.map((row) => row.map((cell) => withSeparator(cell, separator))),
        locale,
      );
      assert.deepEqual([await page.inputValue("#se-stock-used"), await page.inputValue("#se-stock-needed")], ["75", "90"]);
      assert.ok(
        (await memoLines(page, "#se-memo")).includes(
          withSeparator("volume de solution mère utilisé pour toute la gamme : 75 mL", separator),
        ),
      );
      assert.equal(await page.textContent("#se-calibrate"), "exploiter la gamme : courbe d'étalonnage");
      await page.evaluate(() => {
        window.vialuneCalibrate = (concentrations, unit) => {
          window.handedOver = { concentrations, unit };
        };
      });
      await page.click("#se-calibrate");
      await settled(page);
      assert.deepEqual(await page.evaluate(() => window.handedOver), {
        concentrations: EXAMPLE.map((row) => withSeparator(row[1], separator)),
        unit: "mol/L",
      });
      await context.close();
    }
  });

  test("a refusal names its datum, the results already emptied, and focuses its box", async () => {
    const { context, page } = await toolkit("en-GB");
    await typeExample(page, ".");
    await page.click("#se-validate");
    await page.waitForFunction(() => document.querySelectorAll("#se-table tbody tr").length === 5);
    await page.fill("#se-highest", "0.0100");
    await page.click("#se-validate");
    await page.waitForSelector("#message-box[open]");
    const whenShown = await page.evaluate(() => ({
      rows: document.querySelectorAll("#se-table tbody tr").length,
      stock: [document.getElementById("se-stock-used").value, document.getElementById("se-stock-needed").value],
      calibrate: document.getElementById("se-calibrate").disabled,
    }));
    assert.deepEqual(whenShown, { rows: 0, stock: ["", ""], calibrate: true });
    const box = await dismissMessage(page);
    assert.deepEqual(box, {
      title: "Vialune 1.7",
      kind: "plain",
      text:
        "la plus haute\u00A0: chaque concentration de la gamme doit être plus petite que la concentration C0 de la " +
        "solution mère : une dilution ne peut pas augmenter la concentration.",
    });
    assert.equal(await page.evaluate(() => document.activeElement.id), "se-highest");

    // n out of range is refused in words, kept as typed.
    await page.fill("#se-highest", "0.0050");
    await page.fill("#se-count", "13");
    await page.click("#se-validate");
    assert.equal((await dismissMessage(page)).text, "n\u00A0: le nombre de solutions étalons doit être compris entre 2 et 12.");
    assert.equal(await page.evaluate(() => document.activeElement.id), "se-count");
    assert.equal(await page.inputValue("#se-count"), "13");

    // The reset: data, table and stock emptied, the memo's reset lines, nothing to hand over.
    await page.fill("#se-count", "5");
    await page.click("#se-validate");
    await page.waitForFunction(() => !document.getElementById("se-calibrate").disabled);
    await page.click("#se-reset");
    await settled(page);
    assert.equal(await page.isDisabled("#se-calibrate"), true);
    assert.deepEqual(await tableRows(page), []);
    // The name of the solution first, then the data and the stock.
    assert.deepEqual(
      await page.$$eval("#gamme input[type=text]", (boxes) => boxes.map((box) => box.value)),
      ["", "", "", "", "", "", "", ""],
    );
    assert.deepEqual(await memoLines(page, "#se-memo"), [
      "remarque préliminaire:",
      "le séparateur décimal est d'abord celui de l'ordinateur",
      '(la virgule en France); après un appui sur "vérifier",',
      "c'est le point.",
      "les nombres peuvent être tapés avec la virgule ou le point.",
    ]);
    await context.close();
  });

  // Twelve standards, the widest glassware and the longest numbers the table shows.
  test("at 360 × 640 the table fits or scrolls inside itself, and no text is cut", async () => {
    const { context, page } = await toolkit("fr-FR", { viewport: { width: 360, height: 640 } });
    await page.fill("#se-stock", "0,123456");
    await page.fill("#se-flask", "0,250");
    await page.fill("#se-count", "12");
    await page.fill("#se-lowest", "0,00100");
    await page.fill("#se-highest", "0,0120");
    await page.fill("#se-p", "10");
    await page.click("#se-validate");
    await page.waitForFunction(() => document.querySelectorAll("#se-table tbody tr").length === 12);
    const cut = await page.evaluate(() => {
      const found = [];
      const section = document.getElementById("gamme");
      const frame = section.querySelector(".table-scroll");
      const page = document.documentElement.scrollWidth;
      if (page > window.innerWidth) found.push(`the page: ${page} px wide on ${window.innerWidth}`);
      const framed = frame.getBoundingClientRect();
      if (framed.right > window.innerWidth) found.push(`the table's frame ends at ${framed.right}`);
      const scrolls = ["auto", "scroll"].includes(getComputedStyle(frame).overflowX);
      if (frame.scrollWidth > frame.clientWidth && !scrolls) found.push("the table is cut at its frame's edge");
      for (const cell of section.querySelectorAll("th, td")) {
        if (cell.scrollWidth > cell.clientWidth) found.push(`«${cell.textContent}»: ${cell.scrollWidth} px in ${cell.clientWidth}`);
      }
      // What is shown on screen; a screen reader's own label is not.
      for (const element of section.querySelectorAll("label, legend, button, .unit, input[type=text]")) {
        if (element.getClientRects().length === 0 || element.closest(".visually-hidden")) continue;
        if (element.scrollWidth > element.clientWidth) found.push(`${element.id || element.textContent}: cut`);
        if (element.getBoundingClientRect().right > window.innerWidth) found.push(`${element.id || element.textContent}: beyond the screen`);
      }
      return found;
    });
    assert.deepEqual(cut, []);
    // The last column is reached by scrolling the frame, not the page.
    const last = await page.evaluate(() => {
      const frame = document.querySelector("#gamme .table-scroll");
      frame.scrollLeft = frame.scrollWidth;
      const cell = document.querySelector("#se-table tbody tr td:last-child").getBoundingClientRect();
      const framed = frame.getBoundingClientRect();
      return cell.left >= framed.left && cell.right <= framed.right + 1;
    });
    assert.equal(last, true, "the glassware column comes into view inside the frame");
    await context.close();
  });

  // A phone's own scroll bars show only while a finger scrolls (isMobile):
  // the help's series fits the screen, every cell whole inside the frame,
  // the glassware wrapping between its words.
  test("on a 390 × 844 phone every cell of the help's series is whole, with nothing to scroll", async () => {
    const { context, page } = await toolkit("fr-FR", { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    await typeExample(page, ",");
    await page.click("#se-validate");
    await page.waitForFunction(() => document.querySelectorAll("#se-table tbody tr").length === 5);
    assert.deepEqual(await tableRows(page), EXAMPLE.map((row) => row.map((cell) => withSeparator(cell, ","))));
    const cut = await page.evaluate(() => {
      const found = [];
      const frame = document.querySelector("#gamme .table-scroll");
      if (frame.scrollWidth > frame.clientWidth) found.push(`the frame scrolls: ${frame.scrollWidth} px in ${frame.clientWidth}`);
      const framed = frame.getBoundingClientRect();
      for (const cell of document.querySelectorAll("#se-table th, #se-table td")) {
        const shown = cell.getBoundingClientRect();
        if (cell.scrollWidth > cell.clientWidth) found.push(`«${cell.textContent}»: ${cell.scrollWidth} px in ${cell.clientWidth}`);
        if (shown.left < framed.left - 0.5 || shown.right > framed.right + 0.5) {
          found.push(`«${cell.textContent}»: from ${shown.left} to ${shown.right}, the frame from ${framed.left} to ${framed.right}`);
        }
      }
      return found;
    });
    assert.deepEqual(cut, []);
    await context.close();
  });

  // Twelve long rows on a 360 px phone go on beyond the frame: a shade along
  // its edge says so on the side that scrolls, where a phone shows no bar.
  test("on a phone a table wider than its frame shows a shade on the side it scrolls to", async () => {
    const { context, page } = await toolkit("fr-FR", { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true });
    for (const [id, text] of Object.entries({
      "#se-stock": "0,123456",
      "#se-flask": "0,250",
      "#se-count": "12",
      "#se-lowest": "0,00100",
      "#se-highest": "0,0120",
      "#se-p": "10",
    }))
      await page.fill(id, text);
    await page.click("#se-validate");
    await page.waitForFunction(() => document.querySelectorAll("#se-table tbody tr").length === 12);
    await page.$eval("#gamme .table-scroll", (frame) => frame.scrollIntoView());
    // The mean brightness (0 to 255) of a strip 4 px wide inside each side of
    // the frame, in the first rows, as the screen shows it.
    const edges = async () => {
      const frame = await page.$eval("#gamme .table-scroll", (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, right: r.right, top: Math.max(r.top, 0) };
      });
      const strip = async (x) =>
        page.evaluate(async (png) => {
          const image = new Image();
          image.src = `data:image/png;base64,${png}`;
          await image.decode();
          const canvas = document.createElement("canvas");
          [canvas.width, canvas.height] = [image.width, image.height];
          const drawing = canvas.getContext("2d");
          drawing.drawImage(image, 0, 0);
          const { data } = drawing.getImageData(0, 0, image.width, image.height);
          let sum = 0;
          for (let k = 0; k < data.length; k += 4) sum += (data[k] + data[k + 1] + data[k + 2]) / 3;
          return sum / (data.length / 4);
        }, (await page.screenshot({ clip: { x, y: frame.top + 40, width: 4, height: 200 } })).toString("base64"));
      return { left: await strip(frame.left + 1), right: await strip(frame.right - 5) };
    };
    const overflow = await page.$eval("#gamme .table-scroll", (frame) => frame.scrollWidth - frame.clientWidth);
    assert.ok(overflow > 20, `the table is ${overflow} px wider than its frame`);
    const start = await edges();
    await page.$eval("#gamme .table-scroll", (frame) => {
      frame.scrollLeft = frame.scrollWidth;
    });
    const end = await edges();
    // At the start the right side is shaded, at the end the left one.
    assert.ok(start.right < end.right - 15, `right side: ${start.right} at the start, ${end.right} at the end`);
    assert.ok(end.left < start.left - 15, `left side: ${start.left} at the start, ${end.left} at the end`);
    await context.close();
  });
});
