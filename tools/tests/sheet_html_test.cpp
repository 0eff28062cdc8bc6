// The sheet's layout as HTML, the same for the desktop and the page: the
// sections each kind has, in order; the data, results and tables with their
// symbols, indices and units; the texts typed or written by the program
// escaped with their blanks kept; the shorter box of a crowded sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sheet_html.h"

namespace tools {
namespace {

const std::string kMinusOne = "\u22121";
const std::string kMolePerLitre = "mol.L<sup>" + kMinusOne + "</sup>";

// Where `piece` is in `html` after `from`; npos when it is not.
std::size_t Find(const std::string& html, const std::string& piece, std::size_t from = 0) {
    return html.find(piece, from);
}

// The first of `pieces` not found in `html` after the one before it, or "".
std::string FirstMissingInOrder(const std::string& html, const std::vector<std::string>& pieces) {
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        const std::size_t at = Find(html, piece, from);
        if (at == std::string::npos)
            return piece;
        from = at + piece.size();
    }
    return {};
}

Sheet Sample(SheetKind kind) {
    Sheet sheet;
    sheet.kind = kind;
    sheet.program = "Vialune 1.7";
    sheet.date = {2026, 12, 16};
    return sheet;
}

std::string Heading(const std::string& text) {
    return "margin-bottom:3px\">" + text + "</h2>";
}

TEST(SheetHtml, EachKindHasItsSectionsInOrder) {
    struct Case {
        SheetKind kind;
        std::vector<std::string> present;  // in this order
        std::vector<std::string> absent;
    };
    const std::string bench = "nombre de préparations : ____";
    const Case cases[] = {
        {SheetKind::MolarMass,
         {"Calcul d'une masse molaire</h1>", Heading("Données"),
          "<td valign=\"middle\" style=\"padding-right:14px\">formule</td>", Heading("Résultats"),
          Heading("Masses partielles"), Heading("Détail du calcul")},
         {Heading("Solutions étalons"), bench}},
        {SheetKind::Solution,
         {"Préparation d'une solution de concentration donnée</h1>", Heading("Données"), Heading("Résultats"),
          Heading("Détail du calcul"), bench, "notes du préparateur :"},
         {Heading("Masses partielles"), Heading("Solutions étalons"), ">formule<"}},
        {SheetKind::Dilution,
         {"Préparation d'une solution par dilution</h1>", Heading("Données"), Heading("Résultats"),
          Heading("Détail du calcul"), bench},
         {Heading("Masses partielles"), Heading("Solutions étalons")}},
        {SheetKind::Series,
         {"Préparation d'une gamme de solutions étalons</h1>", Heading("Données"),
          Heading("Solutions étalons"), Heading("Résultats"), Heading("Détail du calcul"), bench},
         {Heading("Masses partielles")}},
    };
    for (const Case& c : cases) {
        const std::string html = SheetHtml(Sample(c.kind));
        EXPECT_EQ(FirstMissingInOrder(
                      html, {"<td>Vialune 1.7</td><td align=\"right\">mercredi 16 décembre 2026</td>"}),
                  "");
        EXPECT_EQ(FirstMissingInOrder(html, c.present), "") << SheetTitle(c.kind);
        for (const std::string& piece : c.absent)
            EXPECT_EQ(Find(html, piece), std::string::npos) << SheetTitle(c.kind) << ": " << piece;
        // Titled with the name the faces suggest for its PDF.
        EXPECT_TRUE(html.starts_with("<html><head><meta charset=\"utf-8\" /><title>" +
                                     HtmlEscaped(SheetFileStem(c.kind)) + "</title></head><body"));
        EXPECT_TRUE(html.ends_with("</body></html>"));
    }
}

TEST(SheetHtml, AQuantityIsWrittenWithItsSymbolIndexAndUnit) {
    struct Case {
        Quantity quantity;
        std::string html;
    };
    const std::string v = "<span style=\"white-space:pre-wrap\">";
    const Case cases[] = {
        {{"c", "C0", "0.10", Unit::MolePerLitre},
         "<i>C</i><sub>0</sub> = " + v + "0.10</span>&#160;" + kMolePerLitre},
        {{"v", "V_f", "0.0500", Unit::Litre}, "<i>V</i><sub>f</sub> = " + v + "0.0500</span>&#160;L"},
        {{"v", "V1", "0.100", Unit::Millilitre}, "<i>V</i><sub>1</sub> = " + v + "0.100</span>&#160;mL"},
        {{"m", "m", "7.5", Unit::Gram}, "<i>m</i> = " + v + "7.5</span>&#160;g"},
        {{"m", "m", "0.0075", Unit::Kilogram}, "<i>m</i> = " + v + "0.0075</span>&#160;kg"},
        {{"M", "M", "249.6", Unit::GramPerMole},
         "<i>M</i> = " + v + "249.6</span>&#160;g.mol<sup>" + kMinusOne + "</sup>"},
        {{"w", "w", "37", Unit::Percent}, "<i>w</i> = " + v + "37</span>&#160;%"},
        {{"F", "F", "10", Unit::None}, "<i>F</i> = " + v + "10</span>"},
        {{"à", "", "0.0050", Unit::MolePerLitre}, v + "0.0050</span>&#160;" + kMolePerLitre},
        {{"C1", "C1", "3,65", Unit::GramPerLitre, "0,1"},
         "<i>C</i><sub>1</sub> = " + v + "3,65</span>&#160;g.L<sup>" + kMinusOne + "</sup> soit " + v +
             "0,1</span>&#160;" + kMolePerLitre},
    };
    for (const Case& c : cases) {
        Sheet data = Sample(SheetKind::Solution);
        data.data = {c.quantity};
        EXPECT_NE(Find(SheetHtml(data),
                       "<td valign=\"middle\" style=\"padding-right:14px\">" + HtmlEscaped(c.quantity.label) +
                           "</td><td valign=\"middle\" style=\"padding-right:14px\">" + c.html + "</td>"),
                  std::string::npos)
            << c.html;
        // The same quantity as a result is set in bold.
        Sheet result = Sample(SheetKind::Solution);
        result.results = {{"résultat", {c.quantity}}};
        EXPECT_NE(Find(SheetHtml(result), "<b>" + c.html + "</b>"), std::string::npos) << c.html;
    }
}

TEST(SheetHtml, ResultsInTwoUnitsAreJoinedByOuAndPIsWrittenWhenChosen) {
    Sheet sheet = Sample(SheetKind::Solution);
    sheet.results = {{"masse", {{"m", "m", "7.5E-03", Unit::Kilogram}, {"m", "m", "7.5E+00", Unit::Gram}}}};
    const std::string cell = "<td valign=\"middle\" style=\"padding-right:14px\">";
    const std::string html = SheetHtml(sheet);
    EXPECT_NE(Find(html, cell + "masse</td>" + cell + "<b><i>m</i>"), std::string::npos);
    EXPECT_NE(Find(html, "</b></td>" + cell + "ou</td>" + cell + "<b><i>m</i>"), std::string::npos);
    EXPECT_EQ(Find(html, "chiffres significatifs"), std::string::npos);  // p = 0: none chosen
    sheet.p = 3;
    EXPECT_NE(Find(SheetHtml(sheet),
                   cell + "nombre de chiffres significatifs choisi</td>" + cell + "<i>p</i> = 3</td>"),
              std::string::npos);
}

TEST(SheetHtml, TheTablesOfPartialMassesAndStandards) {
    Sheet molar = Sample(SheetKind::MolarMass);
    molar.formula = {{"CuSO", false}, {"4", true}, {"(H", false}, {"2", true}, {"O)", false}, {"5", true}};
    molar.partialMasses = {{"Cu", "1", "63.5", "63.5"}, {"H", " 4", "1", "4"}};
    const std::string perMole = " (g.mol<sup>" + kMinusOne + "</sup>)";
    EXPECT_EQ(FirstMissingInOrder(
                  SheetHtml(molar),
                  {"<span style=\"font-size:14pt\">CuSO<sub>4</sub>(H<sub>2</sub>O)<sub>5</sub></span>",
                   "<tr><th align=\"left\">élément</th><th align=\"right\">nombre</th><th "
                   "align=\"right\">masse molaire "
                   "de l'élément" +
                       perMole + "</th><th align=\"right\">masse partielle" + perMole + "</th></tr>",
                   "<tr><td>Cu</td><td align=\"right\"><span style=\"white-space:pre-wrap\">1</span></td><td "
                   "align=\"right\">63.5</td><td align=\"right\">63.5</td></tr>",
                   // A count as typed keeps its blanks.
                   "<span style=\"white-space:pre-wrap\"> 4</span>"}),
              "");

    Sheet series = Sample(SheetKind::Series);
    series.standards = {{"1", "0.0010", "5.0", "10", "pipette jaugée de 5 mL"}};
    EXPECT_EQ(
        FirstMissingInOrder(
            SheetHtml(series),
            {"<tr><th align=\"right\">n°</th><th align=\"right\"><i>C</i> (" + kMolePerLitre +
                 ")</th><th align=\"right\"><i>V</i><sub>0</sub> (mL)</th><th "
                 "align=\"right\"><i>F</i></th><th "
                 "align=\"left\">verrerie</th></tr>",
             "<tr><td align=\"right\">1</td><td align=\"right\">0.0010</td><td align=\"right\">5.0</td><td "
             "align=\"right\">10</td><td>pipette jaugée de 5 mL</td></tr>",
             Heading("Résultats")}),
        "");
}

TEST(SheetHtml, TheTranscriptLineByLineAndTheBoxOfACrowdedSheet) {
    struct Case {
        bool crowded;
        const char* size;
        int blankLines;
    };
    for (const Case c : {Case{false, "10pt", 5}, Case{true, "9pt", 2}}) {
        Sheet sheet = Sample(SheetKind::Dilution);
        sheet.crowded = c.crowded;
        sheet.transcript = {"C0 x V0 = C1 x V1", "", "  deux blancs"};
        const std::string html = SheetHtml(sheet);
        const std::string line = "<p style=\"margin:0px; white-space:pre-wrap\">";
        EXPECT_NE(
            Find(html, Heading("Détail du calcul") + "<div style=\"font-size:" + c.size + "\">" + line +
                           "C0 x V0 = C1 x V1</p>" + line + "&#160;</p>" + line + "  deux blancs</p></div>"),
            std::string::npos)
            << c.size;
        std::string box = "<tr><td>notes du préparateur :";
        for (int i = 0; i < c.blankLines; ++i)
            box += "<br />&#160;";
        EXPECT_NE(Find(html, box + "</td></tr></table></body>"), std::string::npos) << c.blankLines;
    }
}

// Whatever the user typed or the program wrote is text, never mark-up.
TEST(SheetHtml, EveryTextIsEscaped) {
    EXPECT_EQ(HtmlEscaped("<b>a & \"b\" 'c'</b>"), "&lt;b&gt;a &amp; &quot;b&quot; 'c'&lt;/b&gt;");
    Sheet sheet = Sample(SheetKind::Series);
    sheet.program = "<i>P</i>";
    sheet.data = {{"<l>", "<s>0", "<t>", Unit::Litre, "<m>"}};
    sheet.results = {{"<r>", {{"", "", "&", Unit::None}}}};
    sheet.standards = {{"<1>", "<c>", "<v>", "<f>", "<g>"}};
    sheet.transcript = {"<p>ligne & </p>"};
    const std::string html = SheetHtml(sheet);
    for (const char* raw :
         {"<i>P", "<l>", "<s>", "<t>", "<m>", "<r>", "<1>", "<c>", "<v>", "<f>", "<g>", "<p>ligne"})
        EXPECT_EQ(Find(html, raw), std::string::npos) << raw;
    for (const char* escaped :
         {"&lt;i&gt;P&lt;/i&gt;", "&lt;l&gt;", "<i>&lt;s&gt;</i><sub>0</sub>", "&lt;t&gt;", "&lt;m&gt;",
          "&lt;r&gt;", "&amp;", "&lt;g&gt;", "&lt;p&gt;ligne &amp; &lt;/p&gt;"})
        EXPECT_NE(Find(html, escaped), std::string::npos) << escaped;
}

}  // namespace
}  // namespace tools
