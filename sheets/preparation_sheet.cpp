#include "sheets/preparation_sheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QTextDocument>
#include <utility>

#include "chemistry/number_text.h"
#include "sheets/calibration_figure.h"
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

// A rule of underscores parts the sections of a transcript.
bool IsRule(const std::string& line) {
    return !line.empty() && line.find_first_not_of('_') == std::string::npos;
}

// The sections of a transcript, between its rules.
std::vector<std::vector<std::string>> Sections(const chemistry::Transcript& lines) {
    std::vector<std::vector<std::string>> sections(1);
    for (const std::string& line : lines) {
        if (IsRule(line))
            sections.emplace_back();
        else
            sections.back().push_back(line);
    }
    return sections;
}

// The series transcript writes every standard three times: its calculation,
// its glassware and, in the window, its row of the table. On the sheet the
// table of standards already carries C, V0, F and the glassware of each one,
// and printing the whole transcript under it takes a second page from five
// standards on. So the sheet prints only what the table does not say: the
// relation, the calculation of standard 1 as the worked example, the flasks,
// the steps at the bench, the stock to pour out with its margin and the
// cautions; the rules between the sections are left out too. The
// sections are, between rules: the heading, the data, the relation, one line
// per standard and the calculator, the glassware (a heading, one line per
// standard, the flasks), the bench, the stock and the cautions. A transcript
// of another shape is printed whole rather than cut in the wrong place.
QStringList SeriesTranscriptExtract(const chemistry::Transcript& lines, std::size_t count) {
    const auto sections = Sections(lines);
    if (count == 0 || sections.size() != 7 || sections[3].size() != count + 1 ||
        sections[4].size() != count + 2 || sections[6].empty())
        return Lines(lines);

    chemistry::Transcript kept = sections[2];
    kept.push_back(sections[3].front());
    kept.push_back(sections[4].back());
    kept.insert(kept.end(), sections[5].begin(), sections[5].end());
    // The stock used is a result above; its margin and the cautions are not.
    kept.insert(kept.end(), sections[6].begin() + 1, sections[6].end());
    return Lines(kept);
}

// What a dilution sheet too long for its page keeps of a transcript (see
// DilutionSheet). The label's sections: the heading, the data, Cm0, C0 and
// its hand-over, the safety line. The dilution's: the conversions from g/L
// and the heading, C0 and its caution, C1 and V1 and their caution, the
// relation and V0, the factor and the calculator, the bench, the glassware.
// A transcript of another shape is kept whole rather than cut in the wrong place.
chemistry::Transcript LabelExtract(const chemistry::Transcript& lines) {
    const auto sections = Sections(lines);
    if (sections.size() < 4)
        return lines;
    chemistry::Transcript kept;
    for (std::size_t i = 2; i < sections.size(); ++i)
        kept.insert(kept.end(), sections[i].begin(), sections[i].end());
    return kept;
}

chemistry::Transcript DilutionExtract(const chemistry::Transcript& lines) {
    const auto sections = Sections(lines);
    if (sections.size() != 7 || sections[0].empty() || sections[1].size() < 2 || sections[2].size() < 4 ||
        sections[3].size() < 5 || sections[4].size() < 3)
        return lines;
    chemistry::Transcript kept(sections[0].begin(), sections[0].end() - 1);
    kept.insert(kept.end(), sections[1].begin() + 2, sections[1].end());
    kept.insert(kept.end(), sections[2].begin() + 4, sections[2].end());
    kept.insert(kept.end(), sections[3].begin(), sections[3].begin() + 5);
    kept.insert(kept.end(), sections[4].begin(), sections[4].end() - 1);
    for (std::size_t i = 5; i < sections.size(); ++i)
        kept.insert(kept.end(), sections[i].begin(), sections[i].end());
    return kept;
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

// The calibration's table of points, and the figure beside it (its marker,
// which SheetDocument replaces with the drawing).
QString PointsAndPlotHtml(const PreparationSheet& sheet) {
    QString html = Heading(QStringLiteral("Courbe d'étalonnage")) +
                   QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\" "
                                  "style=\"padding-right:16px\">") +
                   QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                                  "style=\"border-collapse:collapse; border-color:#000000; border-style:solid\">");
    html += QStringLiteral("<tr>");
    for (const QString& heading : sheet.pointHeadings)
        html += QStringLiteral("<th align=\"right\" style=\"white-space:nowrap\">") + Escaped(heading) +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const QStringList& row : sheet.points) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\">") + Escaped(cell) +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></td><td valign=\"top\">");
    if (sheet.plot)
        html += Escaped(kPlotMarker);
    return html + QStringLiteral("</td></tr></table>");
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
    return {FromStd(quantity.label), FromStd(quantity.symbol), FromStd(quantity.text), quantity.unit};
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
    sheet.formula = document.formula;
    sheet.partialMasses = FromPartialMasses(document.partialMasses);
    for (const tools::StandardRow& row : document.standards) {
        sheet.standards.push_back({FromStd(row.number), FromStd(row.concentration),
                                   FromStd(row.stockMillilitres), FromStd(row.factor), FromStd(row.glassware)});
    }
    sheet.pointHeadings = Lines(document.pointHeadings);
    for (const std::vector<std::string>& row : document.points)
        sheet.points.push_back(Lines(row));
    sheet.plot = document.plot;
    sheet.crowded = sheet.crowded || document.kind == SheetKind::Calibration;
    return sheet;
}

std::vector<PartialMass> PartialMasses(const chemistry::Transcript& lines) {
    return FromPartialMasses(tools::PartialMasses(lines));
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

void DilutionTexts::Put(chemistry::DilutionText which, const std::string& text) {
    switch (which) {
        case chemistry::DilutionText::LitreScientific:
            litreScientific = text;
            break;
        case chemistry::DilutionText::MillilitreScientific:
            millilitreScientific = text;
            break;
        case chemistry::DilutionText::LitreDecimal:
            litreDecimal = text;
            break;
        case chemistry::DilutionText::MillilitreDecimal:
            millilitreDecimal = text;
            break;
        case chemistry::DilutionText::Factor:
            factor = text;
            break;
    }
}

namespace {

// A concentration as typed, in its unit, with its value in mol/L after a g/L.
Quantity Concentration(const QString& label, const QString& symbol, const DilutionConcentration& c) {
    if (!c.gramPerLitre)
        return {label, symbol, FromStd(c.typed), Unit::MolePerLitre};
    return {label, symbol, FromStd(c.typed), Unit::GramPerLitre, FromStd(c.molePerLitre)};
}

}  // namespace

PreparationSheet DilutionSheet(const std::string& stockConcentration, const std::string& targetConcentration,
                               const std::string& targetVolume, int p, const DilutionTexts& results,
                               const chemistry::Transcript& lines) {
    return DilutionSheet({.stock = {.typed = stockConcentration, .gramPerLitre = false, .molePerLitre = {}},
                          .target = {.typed = targetConcentration, .gramPerLitre = false, .molePerLitre = {}},
                          .targetVolume = targetVolume,
                          .molarMass = {},
                          .label = nullptr},
                         p, results, lines);
}

PreparationSheet DilutionSheet(const DilutionData& data, int p, const DilutionTexts& results,
                               const chemistry::Transcript& lines) {
    const QString v0 = QStringLiteral("V0");
    const QString m = QStringLiteral("M");
    const chemistry::StockFromLabel* const stockLabel = data.label;
    PreparationSheet sheet;
    sheet.kind = SheetKind::Dilution;
    sheet.program = ProgramName();
    sheet.date = Today();
    sheet.data.push_back(Concentration(stockLabel ? QStringLiteral("concentration de la solution mère, calculée à "
                                                              "partir de l'étiquette du flacon")
                                             : QStringLiteral("concentration de la solution mère"),
                                       QStringLiteral("C0"), data.stock));
    if (stockLabel) {
        sheet.data.push_back({QStringLiteral("pourcentage massique lu sur l'étiquette"), QStringLiteral("w"),
                              FromStd(stockLabel->massPercentText), Unit::Percent});
        sheet.data.push_back({QStringLiteral("densité lue sur l'étiquette"), QStringLiteral("d"),
                              FromStd(stockLabel->densityText), Unit::None});
        sheet.data.push_back({QStringLiteral("masse molaire du soluté, pour le calcul de C0"), m,
                              FromStd(stockLabel->molarMassText), Unit::GramPerMole});
    }
    sheet.data.push_back(
        Concentration(QStringLiteral("concentration de la solution fille"), QStringLiteral("C1"), data.target));
    sheet.data.push_back({QStringLiteral("volume de solution fille à préparer"), QStringLiteral("V1"),
                          FromStd(data.targetVolume), Unit::Litre});
    if (data.stock.gramPerLitre || data.target.gramPerLitre) {
        sheet.data.push_back({QStringLiteral("masse molaire du soluté, pour les concentrations en g/L"), m,
                              FromStd(data.molarMass), Unit::GramPerMole});
    }
    sheet.p = p;
    const QString label = QStringLiteral("volume de solution mère à prélever");
    sheet.results = {
        {label + QStringLiteral(", en notation scientifique"),
         {{label, v0, FromStd(results.litreScientific), Unit::Litre},
          {label, v0, FromStd(results.millilitreScientific), Unit::Millilitre}}},
        {label + QStringLiteral(", en notation décimale"),
         {{label, v0, FromStd(results.litreDecimal), Unit::Litre},
          {label, v0, FromStd(results.millilitreDecimal), Unit::Millilitre}}},
        {QStringLiteral("facteur de dilution, F = C0 / C1"),
         {{QStringLiteral("facteur de dilution"), QStringLiteral("F"), FromStd(results.factor), Unit::None}}},
    };
    // The label's reasoning first, as the help memo received it before the dilution's.
    const std::size_t whole = (stockLabel ? stockLabel->lines.size() : 0) + lines.size() + sheet.data.size();
    sheet.crowded = whole > kDilutionLinesOnAPage;
    if (stockLabel)
        sheet.transcript = Lines(sheet.crowded ? LabelExtract(stockLabel->lines) : stockLabel->lines);
    sheet.transcript += Lines(sheet.crowded ? DilutionExtract(lines) : lines);
    return sheet;
}

PreparationSheet SeriesSheet(const chemistry::SeriesData& data, int p,
                             const std::vector<chemistry::SeriesStandard>& standards,
                             const std::string& stockUsed, const std::string& stockNeeded,
                             const chemistry::Transcript& lines) {
    PreparationSheet sheet;
    sheet.kind = SheetKind::Series;
    sheet.program = ProgramName();
    sheet.date = Today();
    sheet.data = {
        {QStringLiteral("concentration de la solution mère"), QStringLiteral("C0"),
         FromStd(data.stockConcentration), Unit::MolePerLitre},
        {QStringLiteral("volume de chaque solution étalon"), QStringLiteral("V_f"), FromStd(data.flaskVolume),
         Unit::Litre},
        {QStringLiteral("nombre de solutions étalons"), QStringLiteral("n"), QString::number(data.count),
         Unit::None},
    };
    if (data.spacing == chemistry::SeriesSpacing::Even) {
        sheet.data.push_back({QStringLiteral("concentrations régulièrement espacées, de"),
                              {},
                              FromStd(data.lowestConcentration),
                              Unit::MolePerLitre});
        sheet.data.push_back(
            {QStringLiteral("à"), {}, FromStd(data.highestConcentration), Unit::MolePerLitre});
    } else {
        sheet.data.push_back({QStringLiteral("concentrations en liste"),
                              {},
                              FromStd(data.concentrationList),
                              Unit::MolePerLitre});
    }
    sheet.p = p;
    for (const chemistry::SeriesStandard& standard : standards) {
        sheet.standards.push_back({QString::number(standard.index), FromStd(standard.concentration),
                                   FromStd(standard.stockMillilitres), FromStd(standard.factor),
                                   FromStd(standard.glasswareText)});
    }
    sheet.results = {
        {QStringLiteral("solution mère utilisée pour toute la gamme"),
         {{QStringLiteral("solution mère utilisée"), {}, FromStd(stockUsed), Unit::Millilitre}}},
        {QStringLiteral("solution mère à prévoir, avec %1 % de marge").arg(chemistry::kStockMarginPercent),
         {{QStringLiteral("solution mère à prévoir"), {}, FromStd(stockNeeded), Unit::Millilitre}}},
    };
    sheet.transcript = SeriesTranscriptExtract(lines, standards.size());
    sheet.crowded = true;
    return sheet;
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
    if (sheet.kind == SheetKind::Calibration)
        html += PointsAndPlotHtml(sheet);
    html += ResultsHtml(sheet);
    if (sheet.kind == SheetKind::MolarMass)
        html += PartialMassesHtml(sheet);
    html += TranscriptHtml(sheet);
    // A calibration is no preparation: no notes of the technician.
    if (sheet.kind != SheetKind::MolarMass && sheet.kind != SheetKind::Calibration)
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
    if (sheet.plot)
        PlacePlot(document.get(), *sheet.plot);
    return document;
}

}  // namespace sheets
