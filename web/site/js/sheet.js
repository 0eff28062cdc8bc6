// "imprimer la fiche" on the page: the sheet of a tool's last calculation,
// laid out by the module (tools/sheet_html.h, the desktop's layout), put in
// the page's print view, and the browser's print dialog opened (it also
// saves a PDF). The print stylesheet (style.css) prints the view alone, on
// one A4 portrait page; on screen the view is never shown. Each tool's
// section sets its button up in one line:
//
//   pages.setUpSheet(byId("mm-print"), () => tool.lastSheetHtml());
//
// A sheet with a figure (the calibration's) holds its place, an element of
// class "sheet-plot"; the section gives the figure as a third argument, a
// function returning the element to put there (an SVG drawing).
//
// The button's text, hint and enabled state are the tool's, as its other
// controls' are: disabled before a calculation and after the reset.
//
// While the sheet prints, the page's title is the sheet's (the name the
// browser suggests for the PDF, free of the characters a USB stick or a
// Windows share refuses); the page's own comes back once the dialog closes.
"use strict";
(function (pages) {
  // The print view, made on first use at the end of the page.
  function printView() {
    let view = document.getElementById("sheet-view");
    if (view === null) {
      view = document.createElement("div");
      view.id = "sheet-view";
      view.className = "sheet-view";
      document.body.append(view);
    }
    return view;
  }

  // Puts `html` (a whole document) into the print view and opens the print
  // dialog; false when there is no sheet. The document's body gives the
  // view its children and its style (the sheet's fonts and colours); its
  // scripts, if it had any, would not run.
  pages.printSheet = function (html, figure) {
    if (!html) return false;
    const sheet = new DOMParser().parseFromString(html, "text/html");
    const view = printView();
    view.setAttribute("style", sheet.body.getAttribute("style") || "");
    view.replaceChildren(...Array.from(sheet.body.childNodes, (node) => document.importNode(node, true)));
    const place = view.querySelector(".sheet-plot");
    if (place !== null && figure) place.replaceWith(figure());
    if (!("pageTitle" in view.dataset)) view.dataset.pageTitle = document.title;
    if (sheet.title) document.title = sheet.title;
    document.documentElement.dataset.printing = "sheet";
    window.print();
    return true;
  };

  // The dialog closed (printed, saved or cancelled): the page prints as a page again.
  window.addEventListener("afterprint", () => {
    if (document.documentElement.dataset.printing !== "sheet") return;
    delete document.documentElement.dataset.printing;
    const view = printView();
    view.replaceChildren();
    if ("pageTitle" in view.dataset) {
      document.title = view.dataset.pageTitle;
      delete view.dataset.pageTitle;
    }
  });

  // A tool's "imprimer la fiche": `lastSheetHtml()` gives the sheet of its
  // last calculation, "" when there is none.
  pages.setUpSheet = function (button, lastSheetHtml, figure) {
    if (button === null) return;
    pages.onClick(button, () => pages.printSheet(lastSheetHtml(), figure));
  };
})((window.chemistryPages = window.chemistryPages || {}));
