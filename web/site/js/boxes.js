// The three kinds of box the desktop shows, as one modal <dialog> with an "OK"
// button (Enter and Escape close it too): the plain message box (the
// application's title), the information box ("Information") and the error
// display (the application's title, a stop sign named "erreur"). The icons are
// drawn here in SVG, in the colour of their class: no font is needed for them,
// and a computer without an emoji font shows them as well. Boxes asked
// for while one is open wait their turn; each call's promise settles when its
// box is dismissed.
//
// A question asked before a change that would lose what was typed is the
// same dialog with two buttons: ask(text, replace, keep) settles to true for
// `replace`, to false for `keep`, which has the focus and which Enter on it
// and Escape give.
"use strict";
(function (pages) {
  const queue = [];
  let showing = false;

  const SVG = "http://www.w3.org/2000/svg";

  // Shapes on a 24 × 24 grid, in currentColor or white.
  const ICONS = {
    error: {
      name: "erreur",
      shapes: [
        ["path", { d: "M7 1h10l6 6v10l-6 6H7l-6-6V7z", fill: "currentColor" }],
        ["rect", { x: "5", y: "10", width: "14", height: "4", fill: "#fff" }],
      ],
    },
    information: {
      name: "information",
      shapes: [
        ["circle", { cx: "12", cy: "12", r: "11", fill: "currentColor" }],
        ["circle", { cx: "12", cy: "6.5", r: "1.8", fill: "#fff" }],
        ["rect", { x: "10.4", y: "10", width: "3.2", height: "9", fill: "#fff" }],
      ],
    },
  };

  function drawIcon(kind) {
    const icon = ICONS[kind];
    if (!icon) return null;
    const svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 24 24");
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", icon.name);
    for (const [tag, attributes] of icon.shapes) {
      const shape = document.createElementNS(SVG, tag);
      for (const [name, value] of Object.entries(attributes)) shape.setAttribute(name, value);
      svg.append(shape);
    }
    return svg;
  }

  function appTitle() {
    return document.body.dataset.appTitle || document.title;
  }

  function showNext() {
    if (showing || queue.length === 0) return;
    showing = true;
    const { kind, text, done, answers } = queue.shift();
    const dialog = document.getElementById("message-box");
    const icon = document.getElementById("message-icon");
    const ok = document.getElementById("message-ok");
    const keep = document.getElementById("message-keep");
    ok.textContent = answers ? answers.replace : "OK";
    if (keep !== null) {
      keep.textContent = answers ? answers.keep : "";
      keep.hidden = !answers;
    }
    dialog.returnValue = "";
    document.getElementById("message-title").textContent = kind === "information" ? "Information" : appTitle();
    document.getElementById("message-text").textContent = text;
    const drawn = drawIcon(kind);
    icon.className = "icon-" + kind;
    icon.replaceChildren(...(drawn ? [drawn] : []));
    icon.hidden = !drawn;
    dialog.dataset.kind = kind;
    dialog.dataset.count = String(Number(dialog.dataset.count || 0) + 1);
    const opener = document.activeElement;
    dialog.addEventListener(
      "close",
      () => {
        showing = false;
        // The dialog is the plain box's again, with its one "OK".
        ok.textContent = "OK";
        if (keep !== null) keep.hidden = true;
        if (opener && typeof opener.focus === "function" && document.contains(opener)) opener.focus();
        done(dialog.returnValue);
        showNext();
      },
      { once: true },
    );
    dialog.showModal();
    (answers && keep !== null ? keep : ok).focus();
  }

  function show(kind, text) {
    return new Promise((done) => {
      queue.push({ kind, text, done });
      showNext();
    });
  }

  pages.boxes = {
    showMessage: (text) => show("plain", text),
    showInformation: (text) => show("information", text),
    showError: (text) => show("error", text),
    ask: (text, replace, keep) =>
      new Promise((done) => {
        queue.push({ kind: "plain", text, answers: { replace, keep }, done: (value) => done(value === "ok") });
        showNext();
      }),
  };
})((window.chemistryPages = window.chemistryPages || {}));
