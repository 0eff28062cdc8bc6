// The three kinds of box the desktop shows, as one modal <dialog> with an "OK"
// button (Enter and Escape close it too): the plain message box (the
// application's title), the information box ("Information") and the error
// display (the application's title, a stop sign named "erreur"). Boxes asked
// for while one is open wait their turn; each call's promise settles when its
// box is dismissed.
"use strict";
(function (pages) {
  const queue = [];
  let showing = false;

  function appTitle() {
    return document.body.dataset.appTitle || document.title;
  }

  function showNext() {
    if (showing || queue.length === 0) return;
    showing = true;
    const { kind, text, done } = queue.shift();
    const dialog = document.getElementById("message-box");
    const icon = document.getElementById("message-icon");
    document.getElementById("message-title").textContent = kind === "information" ? "Information" : appTitle();
    document.getElementById("message-text").textContent = text;
    icon.className = "icon-" + kind;
    icon.textContent = kind === "error" ? "⛔" : kind === "information" ? "ℹ" : "";
    icon.hidden = kind === "plain";
    icon.setAttribute("aria-label", kind === "error" ? "erreur" : kind === "information" ? "information" : "");
    dialog.dataset.kind = kind;
    dialog.dataset.count = String(Number(dialog.dataset.count || 0) + 1);
    const opener = document.activeElement;
    dialog.addEventListener(
      "close",
      () => {
        showing = false;
        if (opener && typeof opener.focus === "function" && document.contains(opener)) opener.focus();
        done();
        showNext();
      },
      { once: true },
    );
    dialog.showModal();
    document.getElementById("message-ok").focus();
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
  };
})((window.chemistryPages = window.chemistryPages || {}));
