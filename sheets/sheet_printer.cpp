#include "sheets/sheet_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <optional>

#include "sheets/preparation_sheet.h"

namespace sheets {

QString PrintButtonHint() {
    return QStringLiteral("voir la fiche du dernier calcul, pour l'imprimer ou l'enregistrer en PDF");
}

QPageLayout SheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool PaintSheet(const PreparationSheet& sheet, QPagedPaintDevice* device) {
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // Laid out for the device itself, so that point sizes are the device's
    // points; the pages are the device's paint rectangle, inside its margins.
    const std::unique_ptr<QTextDocument> document = SheetDocument(sheet);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    layout->setPaintDevice(device);
    const QSizeF page(device->width(), device->height());
    document->setPageSize(page);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            device->newPage();
        const QRectF shown(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        context.clip = shown;
        layout->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

bool PrintSheet(const PreparationSheet& sheet, QWidget* parent, QPrinter* printer) {
    std::optional<QPrinter> ownPrinter;
    if (!printer)
        printer = &ownPrinter.emplace(QPrinter::HighResolution);
    printer->setPageLayout(SheetPageLayout());
    printer->setDocName(sheets::SheetTitle(sheet.kind));
    printer->setCreator(sheet.program);

    // The preview paints on a preview engine; only its print action (after
    // the print dialog was accepted) paints on the printer and accepts.
    QPrintPreviewDialog dialog(printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&sheet](QPrinter* target) { PaintSheet(sheet, target); });
    return dialog.exec() == QDialog::Accepted;
}

bool WriteSheetPdf(const PreparationSheet& sheet, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(SheetPageLayout());
        writer.setResolution(600);
        writer.setTitle(sheets::SheetTitle(sheet.kind));
        writer.setCreator(sheet.program);
        if (!PaintSheet(sheet, &writer)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

}  // namespace sheets
