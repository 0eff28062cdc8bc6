// The README's screenshots of the web edition, at desktop and phone sizes,
// after the worked examples, and the solution's sheet as the browser prints
// it (its PDF rendered by poppler's pdftoppm). Run by hand after building:
//   node web/tests/screenshots.mjs        (writes docs/web-*.png)
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium, openPage, serveSite } from "./support.mjs";

const docs = fileURLToPath(new URL("../../docs/", import.meta.url));
const site = await serveSite();
const browser = await launchChromium();

async function shoot(path, viewport, file, prepare) {
  const context = await browser.newContext({ locale: "fr-FR", viewport, deviceScaleFactor: 1 });
  const page = await openPage(context, site.url, path);
  await prepare(page);
  await page.screenshot({ path: docs + file, fullPage: false });
  await context.close();
}

await shoot("index.html", { width: 1280, height: 900 }, "web-toolkit.png", async (page) => {
  await page.fill("#mm-formula", "CuSO4·5H2O");
  await page.click("#mm-fill");
  await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
});
await shoot("ondrel.html", { width: 360, height: 740 }, "web-ondrel-phone.png", async (page) => {
  await page.click("#mm-validate");
  await page.waitForFunction(() => document.getElementById("mm-result").value === "249,6");
});
await shoot("index.html#solution", { width: 360, height: 740 }, "web-solution-phone.png", async (page) => {
  await page.fill("#so-volume", "3,0");
  await page.fill("#so-concentration", "0,01");
  await page.fill("#so-molar-mass", "249,6");
  await page.click("#so-validate");
  await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7,5");
  await page.locator("#so-kg-sci").scrollIntoViewIfNeeded();
});
// The calibration curve's worked example, drawn: on a desktop and on a phone.
async function drawCalibration(page) {
  const concentrations = ["0", "1,0", "2,0", "3,0", "4,0", "5,0"];
  const absorbances = ["0,000", "0,152", "0,298", "0,455", "0,602", "0,748"];
  for (let k = 0; k < 6; ++k) {
    await page.fill(`#ca-concentration-${k + 1}`, concentrations[k]);
    await page.fill(`#ca-measure-${k + 1}`, absorbances[k]);
  }
  await page.fill("#ca-unknown", "0,380");
  await page.click("#ca-draw");
  await page.waitForFunction(() => document.getElementById("ca-result").value === "2,53");
  await page.locator("#ca-plot").scrollIntoViewIfNeeded();
}
// The series of standards' worked example: five standards from 0,0010 to 0,0050 mol/L.
async function computeSeries(page) {
  await page.fill("#se-stock", "0,0100");
  await page.fill("#se-flask", "0,0500");
  await page.fill("#se-count", "5");
  await page.fill("#se-lowest", "0,0010");
  await page.fill("#se-highest", "0,0050");
  await page.click("#se-validate");
  await page.waitForFunction(() => document.getElementById("se-stock-used").value !== "");
  await page.locator("#se-table").scrollIntoViewIfNeeded();
}
await shoot("index.html#gamme", { width: 1280, height: 900 }, "web-gamme.png", computeSeries);
await shoot("index.html#gamme", { width: 360, height: 740 }, "web-gamme-phone.png", computeSeries);
// The bottle's label: hydrochloric acid, 37 %, d = 1,19, M = 36,5.
async function readLabel(page) {
  await page.fill("#di-p", "3");
  await page.click("#di-bottle-label");
  await page.fill("#bl-mass-percent", "37");
  await page.fill("#bl-density", "1,19");
  await page.fill("#bl-molar-mass", "36,5");
  await page.click("#bl-compute");
  await page.waitForFunction(() => document.getElementById("bl-c0-dec").value === "12,1");
  await page.locator("#bl-safety").scrollIntoViewIfNeeded();
}
await shoot("index.html#dilution", { width: 1280, height: 900 }, "web-etiquette.png", readLabel);
await shoot("index.html#dilution", { width: 360, height: 740 }, "web-etiquette-phone.png", readLabel);
await shoot("index.html#etalonnage", { width: 1280, height: 900 }, "web-etalonnage.png", drawCalibration);
await shoot("index.html#etalonnage", { width: 360, height: 740 }, "web-etalonnage-phone.png", drawCalibration);
{
  const context = await browser.newContext({ locale: "fr-FR" });
  // The print dialog is the browser's; here the page's print media is read instead.
  await context.addInitScript(() => {
    window.print = () => {};
  });
  const page = await openPage(context, site.url, "index.html#solution");
  await page.fill("#so-volume", "3,0");
  await page.fill("#so-concentration", "0,01");
  await page.fill("#so-molar-mass", "249,6");
  await page.click("#so-validate");
  await page.waitForFunction(() => document.getElementById("so-g-dec").value === "7,5");
  await page.click("#so-print");
  await page.emulateMedia({ media: "print" });
  const scratch = mkdtempSync(join(tmpdir(), "web-fiche-"));
  const pdf = join(scratch, "fiche.pdf");
  writeFileSync(pdf, await page.pdf({ format: "A4" }));
  execFileSync("pdftoppm", ["-png", "-r", "90", "-singlefile", pdf, docs + "web-fiche"]);
  rmSync(scratch, { recursive: true, force: true });
  await context.close();
}
await browser.close();
await site.close();
console.log(
  "written: docs/web-toolkit.png, docs/web-ondrel-phone.png, docs/web-solution-phone.png, docs/web-gamme.png, docs/web-gamme-phone.png, docs/web-etiquette.png, docs/web-etiquette-phone.png, docs/web-etalonnage.png, docs/web-etalonnage-phone.png, docs/web-fiche.png",
);
