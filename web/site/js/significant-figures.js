// The "vérifier " button of the dilution tool: the core's check of p calls
// back the tool through the methods of its window interface. The calls are
// synchronous; the message boxes they ask for are queued and shown in their
// order, while the boxes' contents change at once. (The solution tool's
// check is the core's solution tool, whose outcome the page shows in order.)
// commitSpin reads p for every tool.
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

  // tool: {data: the boxes the check reads, in its order; dataBoxes: the
  // boxes it empties, in the window's order; p: the spin box; mazero()}
  pages.setUpCheck = function (core, button, tool) {
    const window_ = {
      dataCount: () => tool.data.length,
      dataText: (index) => tool.data[index].value,
      significantFigures: () => pages.commitSpin(tool.p),
      setSignificantFigures: (p) => {
        tool.p.value = String(p);
        pages.commitSpin(tool.p);
      },
      showMessage: (text) => {
        pages.boxes.showMessage(text);
      },
      showInformation: (text) => {
        pages.boxes.showInformation(text);
      },
      mazero: () => tool.mazero(),
      emptyDataBoxes: () => {
        for (const box of tool.dataBoxes) box.value = "";
      },
    };
    pages.onClick(button, async () => {
      const error = core.checkSignificantFigures(window_);
      if (error !== null) await pages.boxes.showError(error);
    });
  };
})((window.chemistryPages = window.chemistryPages || {}));
