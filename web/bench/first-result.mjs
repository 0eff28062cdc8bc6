// How long from navigation to the first result, on the local server: the
// toolkit page opened in a fresh Chromium profile each time (no cache, no
// service worker), "VALIDER" pressed as soon as the page is ready, until the
// result box shows 249.6. Prints the median of 10, the medians of the steps
// on the way (from the page's own clock, which starts at the navigation), and
// the gzipped sizes of the module (js/chemistry.wasm and its loader
// js/chemistry.js) and of the page's other files.
// Beside it, in the same runs and in turn with it, the baseline: a page of the
// same form (the toolkit page's markup and style sheet) without WebAssembly
// nor the page's scripts, whose "VALIDER" writes the same result at once. The
// ratio of the two medians is what the module and the scripts cost the first
// result.
// Run by hand, after building (./run.sh web or test.sh):
//   node web/bench/first-result.mjs
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium, serveSite, siteDir } from "../tests/support.mjs";

const RUNS = 10;
const site = await serveSite();
const browser = await launchChromium();
const times = [];
const phases = [];
const baselineTimes = [];

// The baseline page: index.html without its scripts, answering VALIDER itself.
const baselinePage = (await readFile(join(siteDir, "index.html"), "utf8"))
  .replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, "")
  .replace("</head>", `<script>
document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("mm-validate").addEventListener("click", () => {
    document.getElementById("mm-result").value = "249.6";
    document.getElementById("mm-memo").value += "\\non trouve M =249.6 g/mol";
  });
  document.documentElement.dataset.ready = "true";
});
</script></head>`);

async function baselineRun() {
  const context = await browser.newContext({ locale: "en-GB" });
  await context.route(site.url + "baseline.html", (route) =>
    route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body: baselinePage }));
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(site.url + "baseline.html", { waitUntil: "commit" });
  await page.waitForSelector("html[data-ready=true]");
  await page.click("#mm-validate");
  await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6" && document.getElementById("mm-memo").value.includes("on trouve M"));
  baselineTimes.push(Date.now() - start);
  await context.close();
}

for (let run = 0; run < RUNS; ++run) {
  if (run % 2 === 0) await baselineRun();
  const context = await browser.newContext({ locale: "en-GB" });
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(site.url + "index.html", { waitUntil: "commit" });
  await page.waitForSelector("html[data-ready=true]");
  await page.click("#mm-validate");
  await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6" && document.getElementById("mm-memo").value.includes("on trouve M"));
  times.push(Date.now() - start);
  // Where the time went, in ms from the navigation's start (the page's own clock).
  phases.push(
    await page.evaluate(() => {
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
        "VALIDER pressed": at("molar-mass-validate"),
        "result shown": at("molar-mass-result"),
      };
    }),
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

let moduleBytes = 0;
let moduleGzip = 0;
for (const file of ["chemistry.js", "chemistry.wasm"]) {
  const bytes = await readFile(join(siteDir, "js", file));
  moduleBytes += bytes.length;
  moduleGzip += gzipSync(bytes, { level: 9 }).length;
}
const pages = ["index.html", "style.css", "js/boxes.js", "js/core.js", "js/molar-mass.js", "js/offline.js",
  "js/significant-figures.js", "js/solution.js", "js/dilution.js", "js/toolkit.js"];
let pagesGzip = 0;
for (const file of pages) pagesGzip += gzipSync(await readFile(join(siteDir, file)), { level: 9 }).length;
console.log(`the module (js/chemistry.js and js/chemistry.wasm): ${moduleBytes} bytes, ${moduleGzip} gzipped`);
const folderCopy = await readFile(join(siteDir, "js", "chemistry-wasm.js"));
console.log(`js/chemistry-wasm.js (the .wasm for file:// only): ${folderCopy.length} bytes, ${gzipSync(folderCopy, { level: 9 }).length} gzipped`);
console.log(`the toolkit page's other files: ${pagesGzip} bytes gzipped`);
