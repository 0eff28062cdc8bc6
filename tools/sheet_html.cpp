#include "tools/sheet_html.h"

#include <cstddef>
#include <initializer_list>

namespace tools {
namespace {

const std::string kMinus = "\u2212";

std::string UnitHtml(Unit unit) {
    switch (unit) {
        case Unit::None:
            return {};
        case Unit::Litre:
            return "L";
        case Unit::Millilitre:
            return "mL";
        case Unit::Kilogram:
            return "kg";
        case Unit::Gram:
            return "g";
        case Unit::MolePerLitre:
            return "mol.L<sup>" + kMinus + "1</sup>";
        case Unit::GramPerMole:
            return "g.mol<sup>" + kMinus + "1</sup>";
        case Unit::GramPerLitre:
            return "g.L<sup>" + kMinus + "1</sup>";
        case Unit::Percent:
            return "%";
    }
    return {};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "C0" -> C with the index 0; "V_f" -> V with the index f, an index of
// letters being marked by "_"; the letters in italics, as quantities are written.
std::string SymbolHtml(const std::string& symbol) {
    const std::size_t underscore = symbol.find('_');
    std::size_t letters = underscore;
    std::size_t index = underscore == std::string::npos ? underscore : underscore + 1;
    if (underscore == std::string::npos) {
        letters = 0;
        while (letters < symbol.size() && !IsDigit(symbol[letters]))
            ++letters;
        index = letters;
    }
    std::string html = "<i>" + HtmlEscaped(symbol.substr(0, letters)) + "</i>";
    const std::string lowered = symbol.substr(index);
    if (!lowered.empty())
        html += "<sub>" + HtmlEscaped(lowered) + "</sub>";
    return html;
}

// A text typed or shown by the program: its blanks kept, nothing read as mark-up.
std::string Verbatim(const std::string& text) {
    return "<span style=\"white-space:pre-wrap\">" + HtmlEscaped(text) + "</span>";
}

std::string QuantityHtml(const Quantity& quantity) {
    std::string html = quantity.symbol.empty()
                           ? Verbatim(quantity.text)
                           : SymbolHtml(quantity.symbol) + " = " + Verbatim(quantity.text);
    if (quantity.unit != Unit::None)
        html += "&#160;" + UnitHtml(quantity.unit);
    if (!quantity.inMolePerLitre.empty())
        html += " soit " + Verbatim(quantity.inMolePerLitre) + "&#160;" + UnitHtml(Unit::MolePerLitre);
    return html;
}

// The formula's pieces, each index set below the line.
std::string FormulaHtml(const std::vector<chemistry::FormulaPiece>& pieces) {
    std::string html;
    for (const chemistry::FormulaPiece& piece : pieces) {
        const std::string text = HtmlEscaped(piece.text);
        html += piece.index ? "<sub>" + text + "</sub>" : text;
    }
    return html;
}

std::string Heading(const std::string& text) {
    return "<h2 style=\"font-size:12pt; font-weight:bold; margin-top:10px; margin-bottom:3px\">" +
           HtmlEscaped(text) + "</h2>";
}

const std::string kTable = "<table cellspacing=\"0\" cellpadding=\"2\">";
const std::string kRuledTable =
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
    "style=\"border-collapse:collapse; border-color:#000000; border-style:solid\">";

std::string Row(const std::vector<std::string>& cells) {
    std::string html = "<tr>";
    for (const std::string& cell : cells)
        html += "<td valign=\"middle\" style=\"padding-right:14px\">" + cell + "</td>";
    return html + "</tr>";
}

std::string DataHtml(const Sheet& sheet) {
    std::string html = Heading("Données") + kTable;
    if (sheet.kind == SheetKind::MolarMass)
        html += Row({"formule", "<span style=\"font-size:14pt\">" + FormulaHtml(sheet.formula) + "</span>"});
    for (const Quantity& datum : sheet.data)
        html += Row({HtmlEscaped(datum.label), QuantityHtml(datum)});
    if (sheet.p > 0)
        html += Row(
            {"nombre de chiffres significatifs choisi", SymbolHtml("p") + " = " + std::to_string(sheet.p)});
    return html + "</table>";
}

std::string PartialMassesHtml(const Sheet& sheet) {
    const std::string perMole = " (" + UnitHtml(Unit::GramPerMole) + ")";
    std::string html = Heading("Masses partielles") + kRuledTable;
    html +=
        "<tr><th align=\"left\">élément</th><th align=\"right\">nombre</th>"
        "<th align=\"right\">masse molaire de l'élément" +
        perMole + "</th><th align=\"right\">masse partielle" + perMole + "</th></tr>";
    for (const PartialMass& row : sheet.partialMasses) {
        html += "<tr><td>" + HtmlEscaped(row.symbol) + "</td><td align=\"right\">" + Verbatim(row.count) +
                "</td><td align=\"right\">" + HtmlEscaped(row.elementMass) + "</td><td align=\"right\">" +
                HtmlEscaped(row.partialMass) + "</td></tr>";
    }
    return html + "</table>";
}

std::string ResultsHtml(const Sheet& sheet) {
    std::string html = Heading("Résultats") + kTable;
    for (const ResultRow& row : sheet.results) {
        std::vector<std::string> cells{HtmlEscaped(row.label)};
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            if (i > 0)
                cells.push_back("ou");
            cells.push_back("<b>" + QuantityHtml(row.values[i]) + "</b>");
        }
        html += Row(cells);
    }
    return html + "</table>";
}

// The table of standards, in the columns of the window's table.
std::string StandardsHtml(const Sheet& sheet) {
    std::string html = Heading("Solutions étalons") + kRuledTable;
    html += "<tr><th align=\"right\">n°</th><th align=\"right\">" + SymbolHtml("C") + " (" +
            UnitHtml(Unit::MolePerLitre) + ")</th><th align=\"right\">" + SymbolHtml("V0") +
            " (mL)</th><th align=\"right\">" + SymbolHtml("F") + "</th><th align=\"left\">verrerie</th></tr>";
    for (const StandardRow& row : sheet.standards) {
        html += "<tr><td align=\"right\">" + HtmlEscaped(row.number) + "</td><td align=\"right\">" +
                HtmlEscaped(row.concentration) + "</td><td align=\"right\">" +
                HtmlEscaped(row.stockMillilitres) + "</td><td align=\"right\">" + HtmlEscaped(row.factor) +
                "</td><td>" + HtmlEscaped(row.glassware) + "</td></tr>";
    }
    return html + "</table>";
}

std::string TranscriptHtml(const Sheet& sheet) {
    std::string html = Heading("Détail du calcul");
    // A series' table of twelve standards leaves less room: 9 pt still reads
    // well on a photocopy.
    html += sheet.crowded ? "<div style=\"font-size:9pt\">" : "<div style=\"font-size:10pt\">";
    for (const std::string& line : sheet.transcript) {
        html += "<p style=\"margin:0px; white-space:pre-wrap\">" +
                (line.empty() ? "&#160;" : HtmlEscaped(line)) + "</p>";
    }
    return html + "</div>";
}

// The calibration's table of points, and the figure beside it (its marker,
// which each face replaces with its drawing).
std::string PointsAndPlotHtml(const Sheet& sheet) {
    std::string html = Heading("Courbe d'étalonnage") +
                       "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\" "
                       "style=\"padding-right:16px\">"
                       "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                       "style=\"border-collapse:collapse; border-color:#000000; border-style:solid\">";
    html += "<tr>";
    for (const std::string& heading : sheet.pointHeadings)
        html += "<th align=\"right\" style=\"white-space:nowrap\">" + HtmlEscaped(heading) + "</th>";
    html += "</tr>";
    for (const std::vector<std::string>& row : sheet.points) {
        html += "<tr>";
        for (const std::string& cell : row)
            html += "<td align=\"right\" style=\"white-space:nowrap\">" + HtmlEscaped(cell) + "</td>";
        html += "</tr>";
    }
    html += "</table></td><td valign=\"top\">";
    if (sheet.plot)
        html += std::string("<span class=\"sheet-plot\">") + kPlotMarker + "</span>";
    return html + "</td></tr></table>";
}

// What the technician fills in by hand. A crowded sheet's box is three lines
// shorter, so that a table of twelve standards still leaves it on the page.
std::string BenchHtml(const Sheet& sheet) {
    std::string html = "<p style=\"margin-top:14px; margin-bottom:8px\">nombre de préparations : ____</p>";
    html += kRuledTable + "<tr><td>notes du préparateur :";
    const int blankLines = sheet.crowded ? 2 : 5;
    for (int i = 0; i < blankLines; ++i)
        html += "<br />&#160;";
    return html + "</td></tr></table>";
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string PrintButtonHint() {
    return "voir la fiche du dernier calcul, pour l'imprimer ou l'enregistrer en PDF";
}

std::string SheetHtml(const Sheet& sheet) {
    std::string html =
        "<html><head><meta charset=\"utf-8\" /><title>" + HtmlEscaped(SheetFileStem(sheet.kind)) +
        "</title></head>"
        "<body style=\"font-family:'Liberation Sans','DejaVu Sans'; font-size:10.5pt; color:#000000; "
        "background-color:#ffffff\">";
    // What to prepare comes first, for the technician to see at a glance.
    if (!sheet.name.empty())
        html += "<p style=\"font-size:14pt; font-weight:bold; margin-top:0px; margin-bottom:8px\">" +
                Verbatim(SolutionNameLine(sheet.name)) + "</p>";
    html += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>" +
            HtmlEscaped(sheet.program) + "</td><td align=\"right\">" +
            HtmlEscaped(FrenchLongDate(sheet.date)) + "</td></tr></table>";
    html += "<h1 style=\"font-size:16pt; font-weight:bold; margin-top:12px; margin-bottom:4px\">" +
            HtmlEscaped(SheetTitle(sheet.kind)) + "</h1>";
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
    return html + "</body></html>";
}

}  // namespace tools
