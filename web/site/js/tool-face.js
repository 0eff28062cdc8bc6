// A part of the page as the face of a tool of the core (tools/): the tool's
// fields give its texts, the boxes' texts are read for a press, and each
// outcome the tool returns is shown in its order.
//
//   const face = pages.toolFace("so-", JSON.parse(core.solutionFields()), section);
//   pages.onClick(byId("so-validate"), () => face.apply(tool.validate(face.values())));
//
// The fields: an element of `section` with data-label="id" shows the field's
// label, one with data-unit="id" its unit; the box prefix + id gets the hint
// as its title, the accessible name as its aria-label and its opening text.
// The effects (tools/outcome.h): a box's text, memo lines, a message box
// (what follows waits until it is dismissed), a mark, an enabled state, the
// focus. A control the page does not have (the desktop's "print") is passed
// over; `boxes` may give a box its own way to take a text ({p: (text) => ...}).
"use strict";
(function (pages) {
  pages.toolFace = function (prefix, fields, section, boxes = {}) {
    const byId = (id) => document.getElementById(prefix + id);
    const byField = new Map(fields.map((field) => [field.id, field]));

    for (const element of section.querySelectorAll("[data-label]")) {
      element.textContent = byField.get(element.dataset.label).label;
    }
    for (const element of section.querySelectorAll("[data-unit]")) {
      element.textContent = byField.get(element.dataset.unit).unit;
    }
    for (const field of fields) {
      const box = byId(field.id);
      if (!box) continue;
      if (field.hint) box.title = field.hint;
      if (field.accessibleName) box.setAttribute("aria-label", field.accessibleName);
      if (box.tagName === "INPUT" || box.tagName === "TEXTAREA") box.value = field.text;
    }

    function setText(id, text) {
      if (boxes[id]) boxes[id](text);
      else if (byId(id)) byId(id).value = text;
    }

    async function show(effect) {
      if (effect.effect === "text") {
        setText(effect.box, effect.text);
      } else if (effect.effect === "lines") {
        const memo = byId(effect.memo);
        if (effect.replace) pages.setMemo(memo, effect.lines);
        else pages.appendLines(memo, effect.lines);
      } else if (effect.effect === "message") {
        if (effect.kind === "information") await pages.boxes.showInformation(effect.text);
        else if (effect.kind === "error") await pages.boxes.showError(effect.text);
        else await pages.boxes.showMessage(effect.text);
      } else if (effect.effect === "mark") {
        const box = byId(effect.box);
        if (!box) return;
        // The mark's text in place of the box's hint, until it goes.
        if (box.dataset.hint === undefined) box.dataset.hint = box.title;
        box.classList.toggle("marked", effect.text !== "");
        box.setAttribute("aria-invalid", effect.text !== "" ? "true" : "false");
        box.title = effect.text !== "" ? effect.text : box.dataset.hint;
      } else if (effect.effect === "enable") {
        const control = byId(effect.control);
        if (control) control.disabled = !effect.enabled;
      } else if (effect.effect === "focus") {
        const box = byId(effect.box);
        if (box) {
          box.focus();
          if (typeof box.select === "function") box.select();
        }
      }
    }

    return {
      // The texts of the tool's boxes on the page, by field id.
      values() {
        const typed = {};
        for (const field of fields) {
          const box = byId(field.id);
          if (box && (box.tagName === "INPUT" || box.tagName === "TEXTAREA")) typed[field.id] = box.value;
        }
        return typed;
      },
      // Shows an outcome ({effects: [...]}, or its JSON) and gives it back.
      async apply(outcome) {
        const shown = typeof outcome === "string" ? JSON.parse(outcome) : outcome;
        for (const effect of shown.effects) await show(effect);
        return shown;
      },
    };
  };
})((window.chemistryPages = window.chemistryPages || {}));
