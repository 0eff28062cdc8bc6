// p as every tool's page reads it. "vérifier " itself is each tool's (the
// core's tools), whose outcome the page shows in order.
"use strict";
(function (pages) {
  // Reads p as the desktop's spin box does when it is left: brought into 1..10,
  // the last value kept when the text is no number.
  pages.commitSpin = function (box) {
    const typed = Number.parseInt(box.value, 10);
    const value = Number.isNaN(typed) ? Number(box.dataset.lastValue || 2) : Math.min(10, Math.max(1, typed));
    box.value = String(value);
    box.dataset.lastValue = String(value);
    return value;
  };
})((window.chemistryPages = window.chemistryPages || {}));
