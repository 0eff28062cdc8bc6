// Loads the chemistry core (js/chemistry.js and its js/chemistry.wasm),
// sets the decimal separator from the browser's language as the desktop sets
// it from the regional settings ("," for French, "." otherwise), and gives
// the helpers every tool uses: appending transcript lines to a memo and
// playing back what a calculation delivered, in its order.
"use strict";
(function (pages) {
  // The separator of a language: "," where it starts with "fr", else ".".
  function separatorOf(language) {
    return String(language || "").toLowerCase().startsWith("fr") ? "," : ".";
  }

  pages.separatorOf = separatorOf;

  // Over http the loader fetches js/chemistry.wasm and compiles it as it
  // downloads; from a folder (file://) the browser refuses that fetch, and
  // the same bytes come from js/chemistry-wasm.js, a classic script.
  async function moduleOptions() {
    if (location.protocol !== "file:") return {};
    await new Promise((loaded, failed) => {
      const script = document.createElement("script");
      script.src = "js/chemistry-wasm.js";
      script.onload = loaded;
      script.onerror = failed;
      document.head.append(script);
    });
    const text = window.atob(window.chemistryWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
    return { wasmBinary: bytes };
  }

  // The module is asked for as soon as this script runs, before the page's
  // other scripts and DOMContentLoaded, so that the browser compiles it while
  // they load. The marks let web/bench/first-result.mjs tell where the time goes.
  performance.mark("chemistry-core-start");
  const loading = moduleOptions()
    .then((options) => window.createChemistryModule(options))
    .then((core) => {
      performance.mark("chemistry-core-ready");
      return core;
    });
  // Waited for by loadCore, which reports a failure; not left unhandled meanwhile.
  loading.catch(() => {});

  pages.loadCore = async function () {
    const core = await loading;
    core.setDecimalSeparator(separatorOf(navigator.language));
    // A change of the browser's language is read again, as the desktop reads
    // its regional settings again (which also undoes a "." set by "vérifier ").
    window.addEventListener("languagechange", () => core.setDecimalSeparator(separatorOf(navigator.language)));
    pages.core = core;
    document.documentElement.dataset.coreReady = "true";
    return core;
  };

  // Appends lines at the end of a memo and shows the newest.
  pages.appendLines = function (memo, lines) {
    if (lines.length === 0) return;
    const text = lines.join("\n");
    // As the desktop's memo: a new line after whatever it holds, even an empty last line.
    memo.value = memo.value === "" ? text : memo.value + "\n" + text;
    memo.scrollTop = memo.scrollHeight;
  };

  pages.setMemo = function (memo, lines) {
    memo.value = lines.join("\n");
    memo.scrollTop = 0;
  };

  // Plays back a calculation's outcome ({events, error}): lines go into the
  // memo, results to `onResult(event)`, notices into a message box that is
  // dismissed before the lines after it appear; then the error display.
  pages.playBack = async function (outcome, memo, onResult) {
    let pending = [];
    for (const event of outcome.events) {
      if (event.kind === "line") {
        pending.push(event.text);
        continue;
      }
      pages.appendLines(memo, pending);
      pending = [];
      if (event.kind === "notice") await pages.boxes.showMessage(event.text);
      else onResult(event);
    }
    pages.appendLines(memo, pending);
    if (outcome.error !== null) await pages.boxes.showError(outcome.error);
    // The first calculation done, the pages can be kept for offline use.
    pages.registerServiceWorker();
  };

  // Announces a result to screen readers through the tool's live region.
  pages.announce = function (region, text) {
    region.textContent = "";
    window.setTimeout(() => {
      region.textContent = text;
    }, 50);
  };

  // How many buttons' actions are running (waiting in a message box, say),
  // as html[data-busy] while there is one: the pages' tests wait for it to go.
  let busy = 0;
  function setBusy(change) {
    busy += change;
    if (busy > 0) document.documentElement.dataset.busy = String(busy);
    else delete document.documentElement.dataset.busy;
  }

  // A button that runs `action` once at a time, whatever the clicks.
  pages.onClick = function (button, action) {
    let running = false;
    button.addEventListener("click", async (event) => {
      event.preventDefault();
      if (running) return;
      running = true;
      setBusy(+1);
      try {
        await action();
      } finally {
        running = false;
        setBusy(-1);
      }
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
