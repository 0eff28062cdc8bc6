#include "sheets/preparation_sheet.h"

#include <QFont>
#include <QTextDocument>
#include <utility>

#include "sheets/calibration_figure.h"
#include "tools/sheet_html.h"

namespace sheets {

void SetClock(std::function<QDate()> clock) {
    if (!clock) {
        tools::SetClock({});
        return;
    }
    tools::SetClock([clock = std::move(clock)] {
        const QDate date = clock();
        return tools::Date{.year = date.year(), .month = date.month(), .day = date.day()};
    });
}

QString SheetHtml(const tools::Sheet& sheet) {
    return QString::fromStdString(tools::SheetHtml(sheet));
}

std::unique_ptr<QTextDocument> SheetDocument(const tools::Sheet& sheet) {
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(10.5);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle,
                                 QString::fromStdString(tools::SheetTitle(sheet.kind)));
    document->setHtml(sheets::SheetHtml(sheet));
    if (sheet.plot)
        PlacePlot(document.get(), *sheet.plot);
    return document;
}

}  // namespace sheets
