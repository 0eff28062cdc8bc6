// The printed sheet's layout, written once for both faces: the sheet
// (tools/sheet.h) as HTML, in the subset of HTML and CSS that Qt's rich text
// reads too. The desktop makes its QTextDocument of it (sheets/), the page
// shows it in its print view (web/site/js/sheet.js).
//
//   const std::string html = tools::SheetHtml(*tool.LastSheet());
//
// The document's title is the name each face suggests for its PDF file
// (SheetFileStem). From top to bottom: the program and the date, the title, "Données" (the
// formula of a molar mass, the data with their symbols, indices and units,
// p), "Solutions étalons" (a series), "Résultats", "Masses partielles" (a
// molar mass), "Détail du calcul" (the transcript, line by line), and the
// box the technician fills in (every sheet but a molar mass's and a
// calibration's). A calibration's sheet has "Courbe d'étalonnage" after its
// data: the table of points and, beside it, kPlotMarker in an element of
// class "sheet-plot", where each face puts its drawing of the figure. Every text
// typed by the user or written by the program is escaped, its blanks kept.
#pragma once

#include <string>

#include "tools/sheet.h"

namespace tools {

// The text that stands where a calibration's figure goes.
inline constexpr char kPlotMarker[] = "[figure: courbe d'étalonnage]";

// The whole sheet as an HTML document.
std::string SheetHtml(const Sheet& sheet);

// `text` with &, <, > and " escaped, for HTML.
std::string HtmlEscaped(const std::string& text);

// The hint of every tool's "imprimer la fiche", on the desktop and the page.
std::string PrintButtonHint();

}  // namespace tools
