// Printing a preparation sheet (sheets/preparation_sheet.h): Qt's print
// preview, where the user chooses a printer (or a PDF file through the
// printer list) or cancels, and a PDF file written directly.
//
//   sheets::PrintSheet(sheet, this);                       // "imprimer la fiche"
//   sheets::WriteSheetPdf(sheet, QStringLiteral("fiche.pdf"));
//
// The sheet is laid out on A4 portrait; the usual sheets take one page.
#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace sheets {

struct PreparationSheet;

// The tooltip of the windows' "imprimer la fiche" buttons.
QString PrintButtonHint();

// A4 portrait, margins of 15 mm.
QPageLayout SheetPageLayout();

// Paints the sheet on `device` (a printer, a PDF writer) in the device's page
// layout, page after page. False when painting on it cannot start.
bool PaintSheet(const PreparationSheet& sheet, QPagedPaintDevice* device);

// Opens Qt's print preview of the sheet, modally over `parent`, on `printer`
// (a printer of the system's default when none is given), laid out on A4
// portrait. Nothing is printed or written unless the user prints from the
// dialog; closing or cancelling it changes nothing. True when the user printed.
bool PrintSheet(const PreparationSheet& sheet, QWidget* parent, QPrinter* printer = nullptr);

// Writes the sheet to the PDF file `path`, fonts embedded. The file appears
// whole or not at all (an existing one is replaced only on success). False
// when it cannot be written.
bool WriteSheetPdf(const PreparationSheet& sheet, const QString& path);

}  // namespace sheets
