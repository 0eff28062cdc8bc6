// The printed preparation sheet ("fiche de préparation") of one calculation,
// on the desktop: what a teacher hands to the technician ("préparateur") or
// to the pupils. The sheet itself, what it says and its layout as HTML, are
// the tools' (tools/sheet.h, tools/sheet_html.h), the same as the web page
// prints; here is only what Qt does with it: the QTextDocument in the sheet's
// fonts, which sheets/sheet_printer.h fits on an A4 page, previews and
// writes as a PDF.
//
//   const tools::Sheet& sheet = *tool.LastSheet();    // or tools::DilutionSheet(...), ...
//   sheets::PrintSheet(sheet, this, windows::ShowMessage);   // sheets/sheet_printer.h
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "tools/sheet.h"

class QTextDocument;

namespace sheets {

// Dates every sheet from now on by `clock` (tools::SetClock), the system's
// date again when it is empty.
void SetClock(std::function<QDate()> clock);

// The sheet's layout (tools::SheetHtml), for Qt.
QString SheetHtml(const tools::Sheet& sheet);

// The sheet as a document in the sheet's fonts (Liberation Sans, else DejaVu
// Sans), titled by the sheet's title, not yet laid out on a page.
std::unique_ptr<QTextDocument> SheetDocument(const tools::Sheet& sheet);

}  // namespace sheets
