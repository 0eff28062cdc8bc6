// Joins each page's scripts into one, in the built site, so that a page asks
// for two scripts (the module's loader and its own) instead of sixteen:
//   node bundle-scripts.mjs <site dir>
// For index.html and ondrel.html, the deferred scripts of js/ but the loader
// js/chemistry.js are written, in their order, into js/<page>-page.js, which
// the page then loads in their place; the service worker's list of files
// (sw.js) names the joined scripts instead of their parts. The sources in
// web/site/ stay as they are: each file is one tool's script, read and
// tested apart.
import { readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";

const site = process.argv[2];
const scriptTag = /^[ \t]*<script defer src="(js\/[^"]+\.js)"><\/script>\r?\n/gm;
const joined = new Set();
const bundles = [];
for (const page of ["index.html", "ondrel.html"]) {
  const html = await readFile(join(site, page), "utf8");
  const parts = [...html.matchAll(scriptTag)].map((match) => match[1]).filter((file) => file !== "js/chemistry.js");
  if (parts.length === 0) continue;
  const bundle = `js/${page.replace(/\.html$/, "")}-page.js`;
  let text = `// ${parts.join(", ")}, joined for ${page} by web/bundle-scripts.mjs.\n`;
  for (const part of parts) {
    text += `\n// ---- ${part}\n` + (await readFile(join(site, part), "utf8"));
    joined.add(part);
  }
  await writeFile(join(site, bundle), text);
  bundles.push(bundle);
  let first = true;
  const rewritten = html.replace(scriptTag, (tag, file) => {
    if (file === "js/chemistry.js") return tag;
    if (!first) return "";
    first = false;
    return tag.replace(file, bundle);
  });
  await writeFile(join(site, page), rewritten);
}

// The service worker keeps what the pages load.
const worker = await readFile(join(site, "sw.js"), "utf8");
const files = /const FILES = \[([\s\S]*?)\];/;
if (!files.test(worker)) throw new Error("sw.js has no list of FILES");
await writeFile(
  join(site, "sw.js"),
  worker.replace(files, (list, entries) => {
    const kept = entries.split("\n").filter((line) => !joined.has(line.trim().replace(/^"|",?$/g, "")));
    const added = bundles.map((bundle) => `  "${bundle}",`);
    return `const FILES = [${kept.join("\n").replace(/\n\s*$/, "")}\n${added.join("\n")}\n];`;
  }),
);
