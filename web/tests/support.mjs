// What the browser tests share: a static server over the built site (service
// workers need http), and Debian's Chromium driven by playwright-core, with
// nothing downloaded and a fresh profile per launch.
import assert from "node:assert/strict";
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

// How long a test waits for what the page shows later (after a timer, a
// message box, the end of a button's action) before it fails: generous, for
// a machine busy with other work.
export const WAIT_MS = 30000;

// Waits until `condition(arg)` holds in the page; else fails saying `what`.
export async function waitUntil(page, what, condition, arg, timeout = WAIT_MS) {
  try {
    return await page.waitForFunction(condition, arg, { timeout, polling: 10 });
  } catch (error) {
    throw new assert.AssertionError({ message: `${what}: not within ${timeout} ms (${error.message.split("\n")[0]})` });
  }
}

// Reads `read()` again until `accepted` takes what it gives, and gives that;
// else fails saying `what` and the last value read.
export async function eventually(what, read, accepted, timeout = WAIT_MS) {
  const start = Date.now();
  for (;;) {
    const value = await read();
    if (accepted(value)) return value;
    if (Date.now() - start > timeout) {
      throw new assert.AssertionError({ message: `${what}: not within ${timeout} ms (last read: ${JSON.stringify(value)})` });
    }
    await new Promise((again) => setTimeout(again, 10));
  }
}

// Waits until the page has done what the clicks asked: no button's action
// still running (html[data-busy], set by pages.onClick) and no message box open.
export const settled = (page) =>
  waitUntil(page, "the page settles after the click", () => {
    return !document.documentElement.dataset.busy && !document.getElementById("message-box").open;
  });

// Waits until a message box is open or the page has settled with none;
// true when a box is open.
export async function messageOrSettled(page) {
  const handle = await waitUntil(page, "a message box, or the end of the click's action", () => {
    if (document.getElementById("message-box").open) return "box";
    return document.documentElement.dataset.busy ? false : "settled";
  });
  return (await handle.jsonValue()) === "box";
}

// The text of the open message box, and its title, after which it is closed
// with OK; returns once the next box of the queue is shown or the action
// that showed the box is over (what it does after the box is done).
export async function dismissMessage(page) {
  await waitUntil(page, "a message box opens", () => document.getElementById("message-box").open);
  const { count, ...box } = await page.$eval("#message-box", (dialog) => ({
    title: dialog.querySelector("#message-title").textContent,
    text: dialog.querySelector("#message-text").textContent,
    kind: dialog.dataset.kind,
    count: dialog.dataset.count,
  }));
  await page.click("#message-ok");
  await waitUntil(
    page,
    `after the box «${box.text}», the next box or the end of the action`,
    (shown) => {
      const dialog = document.getElementById("message-box");
      if (dialog.open) return dialog.dataset.count !== shown;
      return !document.documentElement.dataset.busy;
    },
    count,
  );
  return box;
}
