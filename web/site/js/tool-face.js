// A part of the page as the face of a tool (tools/ in C++, bound in the
// module): the tool's texts put into the page's elements at start-up, the
// boxes read for a press, and each outcome the tool returns shown in order.
//
//   const section = document.getElementById("masse-molaire");
//   const face = pages.toolFace("mm-", JSON.parse(core.molarMassFields()), section);
//   const tool = new core.MolarMassTool(document.body.dataset.appTitle);
//   await face.apply(tool.validate(face.values()));
//
// An element's id is the tool's prefix and the field's id ("mm-symbol-1").
// At start-up a button takes the field's label, a box its opening text and
// its hint as title; the <label for> of a box takes the label (else the
// accessible name, else the hint), and an element of `section` marked
// data-label-of="<field>" or data-unit-of="<field>" the field's label or
// unit. `boxes` may give a box its own way to take a text ({p: (text) => ...}).
// A text box takes at most the desktop's length: the field's maxLength, else
// that of every one-line box (core.boxMaxLength()); a longer paste is cut there.
//
// The effects (tools/outcome.h): a box's text (a read-only box, a result,
// shows it whole from its start), memo lines (appended or in
// place of all), a message box (its dialog queue keeps the order: what comes
// after it is shown once it is closed), a mark (the class "marked", the mark
// as title and description; taken away, the box's own are back), an
// enabled state, the focus with the box's text selected, a table's rows in
// place of those of its body (one cell a text). A control the page does not
// have (the desktop's "print") is passed over.
"use strict";
(function (pages) {
  pages.toolFace = function (prefix, fields, section = document, boxes = {}) {
    const element = (id) => document.getElementById(prefix + id);
    // What each box shows when it is not marked.
    const own = new Map();
    const boxMaxLength = pages.core.boxMaxLength();

    for (const field of fields) {
      const target = element(field.id);
      for (const label of section.querySelectorAll(`[data-label-of="${field.id}"]`)) label.textContent = field.label;
      for (const unit of section.querySelectorAll(`[data-unit-of="${field.id}"]`)) unit.textContent = field.unit;
      if (target === null) continue;
      if (target.tagName === "BUTTON") target.textContent = field.label;
      else if (target.tagName === "INPUT" || target.tagName === "TEXTAREA") target.value = field.text;
      if (target.tagName === "INPUT" && target.type === "text") target.maxLength = field.maxLength || boxMaxLength;
      if (field.hint !== "") target.setAttribute("title", field.hint);
      const named = field.label || field.accessibleName || field.hint;
      const label = document.querySelector(`label[for="${prefix + field.id}"]`);
      if (label !== null && target.tagName !== "BUTTON") label.textContent = named;
      // A box without a <label for> of its own is named by its accessible name.
      if (field.accessibleName !== "" && (field.accessibleName !== named || label === null)) {
        target.setAttribute("aria-label", field.accessibleName);
      }
      own.set(field.id, { title: target.getAttribute("title"), description: target.getAttribute("aria-description") });
    }

    function restore(box, name, text) {
      if (text === null || text === undefined) box.removeAttribute(name);
      else box.setAttribute(name, text);
    }

    function mark(id, text) {
      const box = element(id);
      if (box === null) return;
      if (text === "") {
        if (!box.classList.contains("marked")) return;
        box.classList.remove("marked");
        box.removeAttribute("aria-invalid");
        const looks = own.get(id) || {};
        restore(box, "title", looks.title);
        restore(box, "aria-description", looks.description);
        return;
      }
      box.classList.add("marked");
      box.setAttribute("aria-invalid", "true");
      box.setAttribute("title", text);
      box.setAttribute("aria-description", text);
    }

    // A result box (a read-only <input>) shows its whole text, from its
    // start: as wide as its text where the section has the room, its text
    // smaller where it has not (a phone, an equation at 10 figures).
    function fitResult(box) {
      box.style.minWidth = "";
      box.style.fontSize = "";
      box.scrollLeft = 0;
      if (box.value === "") return;
      box.style.minWidth = `min(100%, ${box.value.length + 2}ch)`;
      for (let scale = 0.9; box.scrollWidth > box.clientWidth && scale > 0.55; scale -= 0.05) {
        box.style.fontSize = `${scale}em`;
      }
      box.scrollLeft = 0;
    }

    function setText(id, text) {
      if (boxes[id]) {
        boxes[id](text);
        return;
      }
      const box = element(id);
      if (box === null) return;
      if (box.tagName === "INPUT" || box.tagName === "TEXTAREA") box.value = text;
      else box.textContent = text;
      if (box.tagName === "INPUT" && box.readOnly) fitResult(box);
    }

    const face = {
      // The text of every box of the tool, by field id.
      values() {
        const typed = {};
        for (const field of fields) {
          const box = element(field.id);
          if (box !== null && (box.tagName === "INPUT" || box.tagName === "TEXTAREA")) typed[field.id] = box.value;
        }
        return typed;
      },

      // Shows an outcome (its JSON from the module, or that JSON read) and
      // gives it back read; `onText(box, text)` is told of each box's new text.
      async apply(outcome, onText = () => {}) {
        const shown = typeof outcome === "string" ? JSON.parse(outcome) : outcome;
        for (const effect of shown.effects) {
          switch (effect.effect) {
            case "text":
              setText(effect.box, effect.text);
              onText(effect.box, effect.text);
              break;
            case "lines": {
              const memo = element(effect.memo);
              if (memo === null) break;
              if (effect.replace) pages.setMemo(memo, effect.lines);
              else pages.appendLines(memo, effect.lines);
              break;
            }
            case "message":
              if (effect.kind === "error") await pages.boxes.showError(effect.text);
              else if (effect.kind === "information") await pages.boxes.showInformation(effect.text);
              else await pages.boxes.showMessage(effect.text);
              break;
            case "mark":
              mark(effect.box, effect.text);
              break;
            case "enable": {
              const control = element(effect.control);
              if (control !== null) control.disabled = !effect.enabled;
              break;
            }
            case "table": {
              const table = element(effect.box);
              if (table === null) break;
              const body = table.tBodies[0] || table.createTBody();
              body.replaceChildren(
                ...effect.rows.map((cells) => {
                  const row = document.createElement("tr");
                  for (const cell of cells) row.insertCell().textContent = cell;
                  return row;
                }),
              );
              break;
            }
            case "focus": {
              const box = element(effect.box);
              if (box === null) break;
              box.focus();
              if (typeof box.select === "function") box.select();
              break;
            }
          }
        }
        return shown;
      },

      // A box's text changed by the user: what the tool answers is shown.
      forwardEdits(edited) {
        for (const field of fields) {
          const box = element(field.id);
          if (box !== null && box.tagName === "INPUT") box.addEventListener("input", () => face.apply(edited(field.id)));
        }
      },
    };
    return face;
  };
})((window.chemistryPages = window.chemistryPages || {}));
