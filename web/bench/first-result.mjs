// How long from navigation to the first result, on the local server: the
// toolkit page opened in a fresh Chromium profile each time (no cache, no
// service worker), "VALIDER" pressed as soon as the page is ready, until the
// result box shows 249.6. Prints the median of 10, the medians of the steps
// on the way (from the page's own clock, which starts at the navigation), and
// the gzipped sizes of the module (js/chemistry.wasm and its loader
// js/chemistry.js) and of the page's other files.
// Beside it, in the same runs and in turn with it, the baseline: the toolkit
// page as the module leaves it once ready, frozen into static HTML (the same
// form, labels, button names and style sheet) without WebAssembly nor the
// page's scripts, whose "VALIDER" writes the same result at once. The ratio of
// the two medians is what the module and the scripts cost the first result;
// the ratio of the times at which each page is ready, what they cost the page.
// "VALIDER" is pressed as soon as the molar mass can be used (the toolkit page
// sets it up before its other tools).
// Run by hand, after building (./run.sh web or test.sh):
//   node web/bench/first-result.mjs
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium, serveSite, siteDir } from "../tests/support.mjs";

// RUNS=20 node web/bench/first-result.mjs for more runs on a busy machine.
const RUNS = Number(process.env.RUNS) || 10;
const site = await serveSite();
const browser = await launchChromium();
const times = [];
const phases = [];
const baselineTimes = [];

// The baseline page: the toolkit page as the module leaves it once ready
// (every label, button name, box and memo filled in), frozen into static HTML
// without its scripts, answering VALIDER itself, ready at DOMContentLoaded.
async function frozenToolkitPage() {
  const context = await browser.newContext({ locale: "en-GB" });
  const page = await context.newPage();
  await page.goto(site.url + "index.html");
  await page.waitForSelector("html[data-ready=true]");
  const html = await page.evaluate(() => {
    for (const box of document.querySelectorAll("input")) {
      if (box.type === "checkbox" || box.type === "radio") box.toggleAttribute("checked", box.checked);
      else box.setAttribute("value", box.value);
    }
    for (const memo of document.querySelectorAll("textarea")) memo.textContent = memo.value;
    for (const option of document.querySelectorAll("option")) option.toggleAttribute("selected", option.selected);
    for (const element of document.querySelectorAll("script, link[rel=preload], link[rel=modulepreload]")) element.remove();
    for (const name of Object.keys(document.documentElement.dataset)) delete document.documentElement.dataset[name];
    return "<!doctype html>\n" + document.documentElement.outerHTML;
  });
  await context.close();
  if (!/id="mm-validate"[^>]*>[^<]+</.test(html)) throw new Error("the frozen page's VALIDER button has no name");
  return html.replace("</head>", `<script>
document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("mm-validate").addEventListener("click", () => {
    document.getElementById("mm-result").value = "249.6";
    document.getElementById("mm-memo").value += "\\non trouve M =249.6 g/mol";
  });
  performance.mark("page-ready");
  document.documentElement.dataset.ready = "true";
});
</script></head>`);
}
const baselinePage = await frozenToolkitPage();

// Marks, by the page's own clock, when the page says it is ready (every tool
// set up: html[data-ready=true]) and when its molar mass can be used
// (html[data-molar-mass-ready=true], set before the other tools, or the
// page's readiness for a page that sets up every tool at once).
const markReadiness = () => {
  const seen = new Set();
  new MutationObserver(() => {
    for (const [name, attribute] of [["page ready", "ready"], ["molar mass ready", "molarMassReady"]]) {
      if (!seen.has(name) && document.documentElement?.dataset[attribute] === "true") {
        seen.add(name);
        performance.mark(name);
      }
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready", "data-molar-mass-ready"] });
};
const usable = "html[data-ready=true], html[data-molar-mass-ready=true]";
const resultShown = () =>
  document.getElementById("mm-result").value === "249.6" && document.getElementById("mm-memo").value.includes("on trouve M");
const readinessTimes = () => ({
  "molar mass ready": (performance.getEntriesByName("molar mass ready")[0] ?? performance.getEntriesByName("page ready")[0])?.startTime,
  "page ready": performance.getEntriesByName("page ready")[0]?.startTime,
});
const baselinePhases = [];

async function baselineRun() {
  const context = await browser.newContext({ locale: "en-GB" });
  await context.addInitScript(markReadiness);
  await context.route(site.url + "baseline.html", (route) =>
    route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body: baselinePage }));
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(site.url + "baseline.html", { waitUntil: "commit" });
  await page.waitForSelector(usable);
  await page.click("#mm-validate");
  await page.waitForFunction(resultShown);
  baselineTimes.push(Date.now() - start);
  baselinePhases.push(await page.evaluate(readinessTimes));
  await context.close();
}

for (let run = 0; run < RUNS; ++run) {
  if (run % 2 === 0) await baselineRun();
  const context = await browser.newContext({ locale: "en-GB" });
  await context.addInitScript(markReadiness);
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(site.url + "index.html", { waitUntil: "commit" });
  await page.waitForSelector(usable);
  await page.click("#mm-validate");
  await page.waitForFunction(resultShown);
  times.push(Date.now() - start);
  // The other tools may still be setting up: the page's readiness is waited for too.
  await page.waitForSelector("html[data-ready=true]");
  // Where the time went, in ms from the navigation's start (the page's own clock).
  phases.push(
    await page.evaluate((readiness) => {
      const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
      const navigation = performance.getEntriesByType("navigation")[0];
      const received = (file) => performance.getEntriesByType("resource").find((entry) => entry.name.endsWith(file))?.responseEnd;
      return {
        "page received": navigation.responseEnd,
        "js/chemistry.js received": received("js/chemistry.js"),
        "js/chemistry.wasm received": received("js/chemistry.wasm"),
        "last of the page's files received": Math.max(
          ...performance.getEntriesByType("resource").filter((entry) => entry.startTime < navigation.domContentLoadedEventStart).map((entry) => entry.responseEnd),
        ),
        "scripts run (DOMContentLoaded)": navigation.domContentLoadedEventStart,
        "core loading starts": at("chemistry-core-start"),
        "core ready": at("chemistry-core-ready"),
        "first paint": performance.getEntriesByName("first-paint")[0]?.startTime,
        "molar mass ready": readiness["molar mass ready"],
        "VALIDER pressed": at("molar-mass-validate"),
        "result shown": at("molar-mass-result"),
        "page ready (every tool set up)": readiness["page ready"],
      };
    }, await page.evaluate(readinessTimes)),
  );
  await context.close();
  if (run % 2 === 1) await baselineRun();
}
await browser.close();
await site.close();

const middle = (values) => {
  const sorted = values.filter((v) => v !== undefined).sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : (sorted[Math.floor((sorted.length - 1) / 2)] + sorted[Math.ceil((sorted.length - 1) / 2)]) / 2;
};
times.sort((a, b) => a - b);
const median = middle(times);
console.log(`navigation to first result: median ${median} ms over ${RUNS} (min ${times[0]}, max ${times[RUNS - 1]})`);
baselineTimes.sort((a, b) => a - b);
const baselineMedian = middle(baselineTimes);
console.log(`the baseline (same form, no WebAssembly, no scripts): median ${baselineMedian} ms (min ${baselineTimes[0]}, max ${baselineTimes[RUNS - 1]})`);
console.log(`ratio of the medians, toolkit page / baseline: ${(median / baselineMedian).toFixed(2)}`);
console.log("medians, in ms from the navigation's start as the page counts it:");
for (const name of Object.keys(phases[0])) console.log(`  ${name}: ${middle(phases.map((p) => p[name])).toFixed(0)}`);
const pageReady = middle(phases.map((p) => p["page ready (every tool set up)"]));
const molarMassReady = middle(phases.map((p) => p["molar mass ready"]));
const baselineReady = middle(baselinePhases.map((p) => p["page ready"]));
console.log(`the baseline ready (DOMContentLoaded): median ${baselineReady.toFixed(0)} ms`);
console.log(`ratio of the medians, molar mass ready / baseline ready: ${(molarMassReady / baselineReady).toFixed(2)}`);
console.log(`ratio of the medians, page ready (every tool) / baseline ready: ${(pageReady / baselineReady).toFixed(2)}`);

let moduleBytes = 0;
let moduleGzip = 0;
for (const file of ["chemistry.js", "chemistry.wasm"]) {
  const bytes = await readFile(join(siteDir, "js", file));
  moduleBytes += bytes.length;
  moduleGzip += gzipSync(bytes, { level: 9 }).length;
}
// The page and what it loads before it is ready: its style sheets and its
// scripts, as index.html names them, but the module's loader.
const indexHtml = await readFile(join(siteDir, "index.html"), "utf8");
const pages = ["index.html"];
for (const [, file] of indexHtml.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)) if (file !== "js/chemistry.js") pages.push(file);
for (const [, file] of indexHtml.matchAll(/<link\b[^>]*\brel="stylesheet"[^>]*\bhref="([^"]+)"/g)) pages.push(file);
let pagesGzip = 0;
let pagesBytes = 0;
for (const file of pages) {
  const bytes = await readFile(join(siteDir, file));
  pagesBytes += bytes.length;
  pagesGzip += gzipSync(bytes, { level: 9 }).length;
}
console.log(`the module (js/chemistry.js and js/chemistry.wasm): ${moduleBytes} bytes, ${moduleGzip} gzipped`);
const folderCopy = await readFile(join(siteDir, "js", "chemistry-wasm.js"));
console.log(`js/chemistry-wasm.js (the .wasm for file:// only): ${folderCopy.length} bytes, ${gzipSync(folderCopy, { level: 9 }).length} gzipped`);
console.log(`the toolkit page's other files (${pages.length}: ${pages.join(", ")}): ${pagesBytes} bytes, ${pagesGzip} gzipped`);
