// "à propos" on the page: the About window's texts (tools/about.h, bound as
// aboutFields) in a dialog of the page, made here. The entry (#about-open)
// and the dialog's title are the field "title", its button the field "ok"
// (else the message boxes' button text), and every other text a line of the
// dialog, in the window's order; "frame", when there is one, names the group
// of lines. Escape and the button close it; the focus goes back to the entry.
//
//   pages.setUpAbout(core, "ondrel");
"use strict";
(function (pages) {
  function element(tag, attributes = {}, children = []) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    made.append(...children);
    return made;
  }

  pages.setUpAbout = function (core, program) {
    const fields = JSON.parse(core.aboutFields(program));
    const open = document.getElementById("about-open");
    if (open === null || fields.length === 0) return;
    const label = (id) => fields.find((field) => field.id === id)?.label;
    const frame = label("frame");

    const lines = fields
      .filter((field) => !["title", "ok", "frame"].includes(field.id))
      .map((field) => element("p", { "data-field": field.id }, [field.label]));
    const group =
      frame === undefined ? element("div", {}, lines) : element("fieldset", {}, [element("legend", {}, [frame]), ...lines]);
    const ok = element("button", { type: "submit", id: "about-ok", value: "ok" }, [
      label("ok") ?? document.getElementById("message-ok").textContent,
    ]);
    const dialog = element("dialog", { id: "about-box", "aria-labelledby": "about-title" }, [
      element("form", { method: "dialog" }, [
        element("h2", { id: "about-title" }, [label("title")]),
        element("div", { id: "about-texts", class: "about-texts" }, [group]),
        ok,
      ]),
    ]);
    document.body.append(dialog);
    open.textContent = label("title");

    open.addEventListener("click", () => {
      dialog.showModal();
      ok.focus();
    });
    dialog.addEventListener("close", () => open.focus());
  };
})((window.chemistryPages = window.chemistryPages || {}));
