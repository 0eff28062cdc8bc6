// How long from navigation to the first result, on the local server: the
// toolkit page opened in a fresh Chromium profile each time (no cache, no
// service worker), "VALIDER" pressed as soon as the page is ready, until the
// result box shows 249.6. Prints the median of 10 and the gzipped size of the
// module (js/chemistry.js holds the .wasm, base64, and its loader).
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
for (let run = 0; run < RUNS; ++run) {
  const context = await browser.newContext({ locale: "en-GB" });
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(site.url + "index.html", { waitUntil: "commit" });
  await page.waitForSelector("html[data-ready=true]");
  await page.click("#mm-validate");
  await page.waitForFunction(() => document.getElementById("mm-result").value === "249.6" && document.getElementById("mm-memo").value.includes("on trouve M"));
  times.push(Date.now() - start);
  await context.close();
}
await browser.close();
await site.close();

times.sort((a, b) => a - b);
const median = (times[RUNS / 2 - 1] + times[RUNS / 2]) / 2;
const module = await readFile(join(siteDir, "js", "chemistry.js"));
const pages = ["index.html", "style.css", "js/boxes.js", "js/core.js", "js/molar-mass.js", "js/offline.js",
  "js/significant-figures.js", "js/solution.js", "js/dilution.js", "js/toolkit.js"];
let pagesGzip = 0;
for (const file of pages) pagesGzip += gzipSync(await readFile(join(siteDir, file)), { level: 9 }).length;
console.log(`navigation to first result: median ${median} ms over ${RUNS} (min ${times[0]}, max ${times[RUNS - 1]})`);
console.log(`js/chemistry.js (.wasm inside + loader): ${module.length} bytes, ${gzipSync(module, { level: 9 }).length} gzipped`);
console.log(`the toolkit page's other files: ${pagesGzip} bytes gzipped`);
