#include "sheets/preparation_sheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QTextDocument>
#include <utility>

#include "chemistry/number_text.h"
#include "tools/molar_mass_tool.h"

namespace sheets {
namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QDate FromDate(const tools::Date& date) {
    return QDate(date.year, date.month, date.day);
}

QStringList Lines(const chemistry::Transcript& lines) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        result.append(FromStd(line));
    return result;
}

QString ProgramName() {
    return QCoreApplication::applicationName();
}

// ---- HTML pieces --------------------------------------------------------------

const QString kMinus = QStringLiteral("\u2212");

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString UnitHtml(Unit unit) {
    switch (unit) {
        case Unit::None:
            return {};
        case Unit::Litre:
            return QStringLiteral("L");
        case Unit::Millilitre:
            return QStringLiteral("mL");
        case Unit::Kilogram:
            return QStringLiteral("kg");
        case Unit::Gram:
            return QStringLiteral("g");
        case Unit::MolePerLitre:
            return QStringLiteral("mol.L<sup>") + kMinus + QStringLiteral("1</sup>");
        case Unit::GramPerMole:
            return QStringLiteral("g.mol<sup>") + kMinus + QStringLiteral("1</sup>");
        case Unit::GramPerLitre:
            return QStringLiteral("g.L<sup>") + kMinus + QStringLiteral("1</sup>");
        case Unit::Percent:
            return QStringLiteral("%");
    }
    return {};
}

// "C0" -> C with the index 0; "V_f" -> V with the index f, an index of
// letters being marked by "_"; the letters in italics, as quantities are written.
QString SymbolHtml(const QString& symbol) {
    qsizetype letters = symbol.indexOf(QLatin1Char('_'));
    const qsizetype index = letters < 0 ? -1 : letters + 1;
    if (letters < 0) {
        letters = 0;
        while (letters < symbol.size() && !symbol[letters].isDigit())
            ++letters;
    }
    QString html = QStringLiteral("<i>") + Escaped(symbol.left(letters)) + QStringLiteral("</i>");
    const QString lowered = symbol.mid(index < 0 ? letters : index);
    if (!lowered.isEmpty())
        html += QStringLiteral("<sub>") + Escaped(lowered) + QStringLiteral("</sub>");
    return html;
}

// A text typed or shown by the program: its blanks kept, nothing read as mark-up.
QString Verbatim(const QString& text) {
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + Escaped(text) +
           QStringLiteral("</span>");
}

QString QuantityHtml(const Quantity& quantity) {
    QString html = quantity.symbol.isEmpty()
                       ? Verbatim(quantity.text)
                       : SymbolHtml(quantity.symbol) + QStringLiteral(" = ") + Verbatim(quantity.text);
    if (quantity.unit != Unit::None)
        html += QStringLiteral("&#160;") + UnitHtml(quantity.unit);
    if (!quantity.inMolePerLitre.isEmpty()) {
        html += QStringLiteral(" soit ") + Verbatim(quantity.inMolePerLitre) + QStringLiteral("&#160;") +
                UnitHtml(Unit::MolePerLitre);
    }
    return html;
}

// The formula's pieces, each index set below the line.
QString FormulaHtml(const std::vector<chemistry::FormulaPiece>& pieces) {
    QString html;
    for (const chemistry::FormulaPiece& piece : pieces) {
        const QString text = Escaped(FromStd(piece.text));
        html += piece.index ? QStringLiteral("<sub>") + text + QStringLiteral("</sub>") : text;
    }
    return html;
}

QString Heading(const QString& text) {
    return QStringLiteral(
               "<h2 style=\"font-size:12pt; font-weight:bold; margin-top:10px; margin-bottom:3px\">") +
           Escaped(text) + QStringLiteral("</h2>");
}

const QString kTable = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
const QString kRuledTable = QStringLiteral(
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
    "style=\"border-collapse:collapse; border-color:#000000; border-style:solid\">");

QString Row(const QStringList& cells) {
    QString html = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        html += QStringLiteral("<td valign=\"middle\" style=\"padding-right:14px\">") + cell +
                QStringLiteral("</td>");
    return html + QStringLiteral("</tr>");
}

QString DataHtml(const PreparationSheet& sheet) {
    QString html = Heading(QStringLiteral("Données")) + kTable;
    if (sheet.kind == SheetKind::MolarMass) {
        html += Row({QStringLiteral("formule"), QStringLiteral("<span style=\"font-size:14pt\">") +
                                                    FormulaHtml(sheet.formula) + QStringLiteral("</span>")});
    }
    for (const Quantity& datum : sheet.data)
        html += Row({Escaped(datum.label), QuantityHtml(datum)});
    if (sheet.p > 0) {
        html += Row({QStringLiteral("nombre de chiffres significatifs choisi"),
                     SymbolHtml(QStringLiteral("p")) + QStringLiteral(" = ") + QString::number(sheet.p)});
    }
    return html + QStringLiteral("</table>");
}

QString PartialMassesHtml(const PreparationSheet& sheet) {
    const QString perMole = QStringLiteral(" (") + UnitHtml(Unit::GramPerMole) + QStringLiteral(")");
    QString html = Heading(QStringLiteral("Masses partielles")) + kRuledTable;
    html += QStringLiteral("<tr><th align=\"left\">élément</th><th align=\"right\">nombre</th>") +
            QStringLiteral("<th align=\"right\">masse molaire de l'élément") + perMole +
            QStringLiteral("</th>") + QStringLiteral("<th align=\"right\">masse partielle") + perMole +
            QStringLiteral("</th></tr>");
    for (const PartialMass& row : sheet.partialMasses) {
        html += QStringLiteral("<tr><td>") + Escaped(row.symbol) +
                QStringLiteral("</td><td align=\"right\">") + Verbatim(row.count) +
                QStringLiteral("</td><td align=\"right\">") + Escaped(row.elementMass) +
                QStringLiteral("</td><td align=\"right\">") + Escaped(row.partialMass) +
                QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table>");
}

QString ResultsHtml(const PreparationSheet& sheet) {
    QString html = Heading(QStringLiteral("Résultats")) + kTable;
    for (const ResultRow& row : sheet.results) {
        QStringList cells{Escaped(row.label)};
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            if (i > 0)
                cells.append(QStringLiteral("ou"));
            cells.append(QStringLiteral("<b>") + QuantityHtml(row.values[i]) + QStringLiteral("</b>"));
        }
        html += Row(cells);
    }
    return html + QStringLiteral("</table>");
}

// The table of standards, in the columns of the window's table.
QString StandardsHtml(const PreparationSheet& sheet) {
    QString html = Heading(QStringLiteral("Solutions étalons")) + kRuledTable;
    html += QStringLiteral("<tr><th align=\"right\">n°</th><th align=\"right\">") +
            SymbolHtml(QStringLiteral("C")) + QStringLiteral(" (") + UnitHtml(Unit::MolePerLitre) +
            QStringLiteral(")</th><th align=\"right\">") + SymbolHtml(QStringLiteral("V0")) +
            QStringLiteral(" (mL)</th><th align=\"right\">") + SymbolHtml(QStringLiteral("F")) +
            QStringLiteral("</th><th align=\"left\">verrerie</th></tr>");
    for (const StandardRow& row : sheet.standards) {
        html += QStringLiteral("<tr><td align=\"right\">") + Escaped(row.number) +
                QStringLiteral("</td><td align=\"right\">") + Escaped(row.concentration) +
                QStringLiteral("</td><td align=\"right\">") + Escaped(row.stockMillilitres) +
                QStringLiteral("</td><td align=\"right\">") + Escaped(row.factor) +
                QStringLiteral("</td><td>") + Escaped(row.glassware) + QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table>");
}

QString TranscriptHtml(const PreparationSheet& sheet) {
    QString html = Heading(QStringLiteral("Détail du calcul"));
    // A series' table of twelve standards leaves less room: 9 pt still reads
    // well on a photocopy.
    html += sheet.crowded ? QStringLiteral("<div style=\"font-size:9pt\">")
                                            : QStringLiteral("<div style=\"font-size:10pt\">");
    for (const QString& line : sheet.transcript) {
        html += QStringLiteral("<p style=\"margin:0px; white-space:pre-wrap\">") +
                (line.isEmpty() ? QStringLiteral("&#160;") : Escaped(line)) + QStringLiteral("</p>");
    }
    return html + QStringLiteral("</div>");
}

// What the technician fills in by hand. A series' box is three lines shorter,
// so that a table of twelve standards still leaves it on the page.
QString BenchHtml(const PreparationSheet& sheet) {
    QString html =
        QStringLiteral("<p style=\"margin-top:14px; margin-bottom:8px\">nombre de préparations : ____</p>");
    html += kRuledTable + QStringLiteral("<tr><td>notes du préparateur :");
    const int blankLines = sheet.crowded ? 2 : 5;
    for (int i = 0; i < blankLines; ++i)
        html += QStringLiteral("<br />&#160;");
    return html + QStringLiteral("</td></tr></table>");
}

}  // namespace

// ---- The date -----------------------------------------------------------------

void SetClock(Clock clock) {
    if (!clock) {
        tools::SetClock({});
        return;
    }
    tools::SetClock([clock = std::move(clock)] {
        const QDate date = clock();
        return tools::Date{.year = date.year(), .month = date.month(), .day = date.day()};
    });
}

QDate Today() {
    return FromDate(tools::Today());
}

QString FrenchLongDate(const QDate& date) {
    return FromStd(tools::FrenchLongDate({.year = date.year(), .month = date.month(), .day = date.day()}));
}

// ---- Building a sheet ---------------------------------------------------------------

namespace {

Quantity FromQuantity(const tools::Quantity& quantity) {
    return {FromStd(quantity.label), FromStd(quantity.symbol), FromStd(quantity.text), quantity.unit,
            FromStd(quantity.inMolePerLitre)};
}

std::vector<PartialMass> FromPartialMasses(const std::vector<tools::PartialMass>& rows) {
    std::vector<PartialMass> converted;
    for (const tools::PartialMass& row : rows)
        converted.push_back({FromStd(row.symbol), FromStd(row.count), FromStd(row.elementMass),
                             FromStd(row.partialMass)});
    return converted;
}

}  // namespace

PreparationSheet FromDocument(const tools::Sheet& document) {
    PreparationSheet sheet;
    sheet.kind = document.kind;
    sheet.program = FromStd(document.program);
    sheet.date = FromDate(document.date);
    for (const tools::Quantity& datum : document.data)
        sheet.data.push_back(FromQuantity(datum));
    sheet.p = document.p;
    for (const tools::ResultRow& row : document.results) {
        ResultRow converted{FromStd(row.label), {}};
        for (const tools::Quantity& value : row.values)
            converted.values.push_back(FromQuantity(value));
        sheet.results.push_back(std::move(converted));
    }
    sheet.transcript = Lines(document.transcript);
    sheet.crowded = document.crowded;
    sheet.formula = document.formula;
    sheet.partialMasses = FromPartialMasses(document.partialMasses);
    for (const tools::StandardRow& row : document.standards) {
        sheet.standards.push_back({FromStd(row.number), FromStd(row.concentration),
                                   FromStd(row.stockMillilitres), FromStd(row.factor), FromStd(row.glassware)});
    }
    return sheet;
}

PreparationSheet MolarMassSheet(const chemistry::FormulaSlots& formula, const std::string& total,
                                const chemistry::Transcript& lines) {
    return FromDocument(tools::MolarMassSheet(formula, total, lines, ProgramName().toStdString()));
}

PreparationSheet SolutionSheet(const std::string& volume, const std::string& concentration,
                               const std::string& molarMass, int p, const SoluteMassTexts& results,
                               const chemistry::Transcript& lines) {
    return FromDocument(
        tools::SolutionSheet(volume, concentration, molarMass, p, results, lines, ProgramName().toStdString()));
}

// ---- The document -------------------------------------------------------------------

QString SheetTitle(SheetKind kind) {
    return FromStd(tools::SheetTitle(kind));
}

QString SheetHtml(const PreparationSheet& sheet) {
    QString html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\" /></head>"
        "<body style=\"font-family:'Liberation Sans','DejaVu Sans'; font-size:10.5pt; color:#000000; "
        "background-color:#ffffff\">");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>") +
            Escaped(sheet.program) + QStringLiteral("</td><td align=\"right\">") +
            Escaped(FrenchLongDate(sheet.date)) + QStringLiteral("</td></tr></table>");
    html += QStringLiteral(
                "<h1 style=\"font-size:16pt; font-weight:bold; margin-top:12px; margin-bottom:4px\">") +
            Escaped(sheets::SheetTitle(sheet.kind)) + QStringLiteral("</h1>");
    html += DataHtml(sheet);
    if (sheet.kind == SheetKind::Series)
        html += StandardsHtml(sheet);
    html += ResultsHtml(sheet);
    if (sheet.kind == SheetKind::MolarMass)
        html += PartialMassesHtml(sheet);
    html += TranscriptHtml(sheet);
    if (sheet.kind != SheetKind::MolarMass)
        html += BenchHtml(sheet);
    return html + QStringLiteral("</body></html>");
}

std::unique_ptr<QTextDocument> SheetDocument(const PreparationSheet& sheet) {
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(10.5);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, sheets::SheetTitle(sheet.kind));
    document->setHtml(SheetHtml(sheet));
    return document;
}

}  // namespace sheets
