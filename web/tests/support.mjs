// What the browser tests share: a static server over the built site (service
// workers need http), and Debian's Chromium driven by playwright-core, with
// nothing downloaded and a fresh profile per launch.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";

export const siteDir = resolve(process.env.WEB_SITE_DIR || new URL("../../build-wasm/web/site", import.meta.url).pathname);

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".wasm": "application/wasm",
};

// Serves siteDir on 127.0.0.1 at a free port; resolves to {url, close()}.
export async function serveSite() {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(siteDir, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(siteDir)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

// The flags Chromium needs here: headless, no sandbox (root in a container),
// no GPU, and no traffic of its own.
export const chromiumFlags = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function launchChromium() {
  process.env.PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD = "1";
  const { chromium } = await import("playwright-core");
  // playwright gives every launch a fresh, temporary --user-data-dir.
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: chromiumFlags,
  });
}

// Opens `path` of `base` and waits until the core is loaded and the tools are set up.
export async function openPage(context, base, path) {
  const page = await context.newPage();
  await page.goto(new URL(path, base).href);
  await page.waitForSelector("html[data-ready=true]");
  return page;
}

export const memoLines = (page, id) => page.$eval(id, (memo) => memo.value.split("\n"));

// The text of the open message box, and its title, after which it is closed with OK.
export async function dismissMessage(page) {
  await page.waitForSelector("#message-box[open]");
  const { count, ...box } = await page.$eval("#message-box", (dialog) => ({
    title: dialog.querySelector("#message-title").textContent,
    text: dialog.querySelector("#message-text").textContent,
    kind: dialog.dataset.kind,
    count: dialog.dataset.count,
  }));
  await page.click("#message-ok");
  // Closed, or the next box of the queue shown in its place.
  await page.waitForFunction((shown) => {
    const dialog = document.getElementById("message-box");
    return !dialog.open || dialog.dataset.count !== shown;
  }, count);
  return box;
}
