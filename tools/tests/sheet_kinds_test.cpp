// The documents of the dilution's and the series' sheets, from the core's own
// outputs: their data rows (units, indices, g/L with its value in mol/L, a
// bottle's label), the results as the boxes show them, and what each keeps of
// its transcript on one page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/element_table.h"
#include "chemistry/standard_series.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/dilution_sheet.h"
#include "tools/series_sheet.h"

namespace tools {
namespace {

const std::string kProgram = "Vialune 1.7";

class SheetKindsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { chemistry::FillElementTable(); }
    void SetUp() override {
        SetClock([] { return Date{2026, 12, 16}; });
    }
    void TearDown() override { SetClock({}); }
    chemistry::ScopedSeparator point_{"."};
};

// "label | C0 = 0.10 mol/L": a datum or a result in one line; g/L adds its
// value in mol/L after "soit".
std::string Written(const Quantity& q) {
    static const char* const kUnits[] = {"", "L", "mL", "kg", "g", "mol/L", "g/mol", "g/L", "%"};
    std::string text = q.label + " | " + (q.symbol.empty() ? "" : q.symbol + " = ") + q.text;
    if (q.unit != Unit::None)
        text += std::string(" ") + kUnits[static_cast<int>(q.unit)];
    if (!q.inMolePerLitre.empty())
        text += " soit " + q.inMolePerLitre + " mol/L";
    return text;
}

std::vector<std::string> Data(const Sheet& sheet) {
    std::vector<std::string> rows;
    for (const Quantity& datum : sheet.data)
        rows.push_back(Written(datum));
    return rows;
}

std::vector<std::string> Results(const Sheet& sheet) {
    std::vector<std::string> rows;
    for (const ResultRow& row : sheet.results) {
        std::string text = row.label + ":";
        for (const Quantity& value : row.values)
            text += " [" + Written(value) + "]";
        rows.push_back(text);
    }
    return rows;
}

bool IsRule(const std::string& line) {
    return !line.empty() && line.find_first_not_of('_') == std::string::npos;
}

// True when `kept` is `whole` with lines left out, the order kept.
bool InOrderWithin(const std::vector<std::string>& kept, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& line : kept) {
        at = std::find(at, whole.end(), line);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

struct DilutionPress {
    DilutionTexts shown;
    chemistry::Transcript lines;
};

DilutionPress PressDilution(const std::string& c0, const std::string& c1, const std::string& v1, int p,
                            chemistry::StockOrigin origin = {}) {
    DilutionPress press;
    const chemistry::DilutionRefusal refusal = chemistry::ComputeDilution(
        c0, c1, v1, p,
        {.putResult = [&press](chemistry::DilutionText which,
                               const std::string& text) { press.shown.Put(which, text); },
         .appendLine = [&press](const std::string& line) { press.lines.push_back(line); }},
        origin);
    EXPECT_EQ(refusal, chemistry::DilutionRefusal::None);
    return press;
}

TEST_F(SheetKindsTest, TheDilutionOfTheHelpExample) {
    const DilutionPress press = PressDilution("0.10", "0.010", "0.100", 2);
    const Sheet sheet = DilutionSheet("0.10", "0.010", "0.100", 2, press.shown, press.lines, kProgram);
    EXPECT_EQ(sheet.kind, SheetKind::Dilution);
    EXPECT_EQ(sheet.program, kProgram);
    EXPECT_EQ(sheet.date, (Date{2026, 12, 16}));
    EXPECT_EQ(sheet.p, 2);
    EXPECT_EQ(Data(sheet), (std::vector<std::string>{
                               "concentration de la solution mère | C0 = 0.10 mol/L",
                               "concentration de la solution fille | C1 = 0.010 mol/L",
                               "volume de solution fille à préparer | V1 = 0.100 L",
                           }));
    const std::string take = "volume de solution mère à prélever";
    EXPECT_EQ(Results(sheet),
              (std::vector<std::string>{
                  take + ", en notation scientifique: [" + take + " | V0 = 1.0E-02 L] [" + take +
                      " | V0 = 1.0E+01 mL]",
                  take + ", en notation décimale: [" + take + " | V0 = 0.010 L] [" + take + " | V0 = 10 mL]",
                  "facteur de dilution, F = C0 / C1: [facteur de dilution | F = 10]",
              }));
    // Short enough for its page: the transcript whole, rules included.
    EXPECT_FALSE(sheet.crowded);
    EXPECT_EQ(sheet.transcript, press.lines);
}

TEST_F(SheetKindsTest, ADilutionInGramsPerLitreGivesItsValueInMolPerLitreAndM) {
    const chemistry::ScopedSeparator comma(",");
    chemistry::ConvertedConcentration converted;
    ASSERT_EQ(chemistry::ConvertConcentration("3,65", chemistry::ConcentrationUnit::GramPerLitre, "36,5",
                                              "C1", converted),
              chemistry::ConcentrationRefusal::None);
    DilutionPress press = PressDilution("1", converted.concentrationText, "0,1000", 3);
    press.lines.insert(press.lines.begin(), converted.lines.begin(), converted.lines.end());
    const Sheet sheet = DilutionSheet(
        {.stock = {.typed = "1", .gramPerLitre = false, .molePerLitre = {}},
         .target = {.typed = "3,65", .gramPerLitre = true, .molePerLitre = converted.concentrationText},
         .targetVolume = "0,1000",
         .molarMass = "36,5",
         .label = nullptr},
        3, press.shown, press.lines, kProgram);
    EXPECT_EQ(Data(sheet), (std::vector<std::string>{
                               "concentration de la solution mère | C0 = 1 mol/L",
                               "concentration de la solution fille | C1 = 3,65 g/L soit 0,1 mol/L",
                               "volume de solution fille à préparer | V1 = 0,1000 L",
                               "masse molaire du soluté, pour les concentrations en g/L | M = 36,5 g/mol",
                           }));
    EXPECT_EQ(sheet.transcript.front(), "vous avez entré la concentration C1 en g/L: Cm1 = 3,65 g/L");
}

// C0 from a bottle's label: the label's data after C0, its reasoning before
// the dilution's; too long for one page, both are shortened.
TEST_F(SheetKindsTest, ADilutionFromALabelCarriesTheLabelsDataAndReasoning) {
    chemistry::StockFromLabel label;
    ASSERT_EQ(chemistry::ComputeStockFromLabel("37", "1.19", "36.5", 3, label),
              chemistry::ConcentrationRefusal::None);
    const DilutionPress press = PressDilution(label.concentrationText, "0.100", "0.1000", 3,
                                              {.concentratedLabel = label.concentrated});
    const Sheet sheet =
        DilutionSheet({.stock = {.typed = label.concentrationText, .gramPerLitre = false, .molePerLitre = {}},
                       .target = {.typed = "0.100", .gramPerLitre = false, .molePerLitre = {}},
                       .targetVolume = "0.1000",
                       .molarMass = {},
                       .label = &label},
                      3, press.shown, press.lines, kProgram);
    EXPECT_EQ(Data(sheet),
              (std::vector<std::string>{
                  "concentration de la solution mère, calculée à partir de l'étiquette du flacon | C0 = "
                  "12.0630136986301 mol/L",
                  "pourcentage massique lu sur l'étiquette | w = 37 %",
                  "densité lue sur l'étiquette | d = 1.19",
                  "masse molaire du soluté, pour le calcul de C0 | M = 36.5 g/mol",
                  "concentration de la solution fille | C1 = 0.100 mol/L",
                  "volume de solution fille à préparer | V1 = 0.1000 L",
              }));
    ASSERT_GT(label.lines.size() + press.lines.size() + sheet.data.size(), kDilutionLinesOnAPage);
    EXPECT_TRUE(sheet.crowded);
    chemistry::Transcript whole = label.lines;
    whole.insert(whole.end(), press.lines.begin(), press.lines.end());
    EXPECT_TRUE(InOrderWithin(sheet.transcript, whole));
    EXPECT_LT(sheet.transcript.size(), whole.size());
    EXPECT_TRUE(std::none_of(sheet.transcript.begin(), sheet.transcript.end(), IsRule));
    // The label's safety line comes before the dilution's bench steps, which are kept.
    const auto safety = std::find(sheet.transcript.begin(), sheet.transcript.end(), label.lines.back());
    const auto bench = std::find(sheet.transcript.begin(), sheet.transcript.end(), "au laboratoire:");
    EXPECT_LT(safety, bench);
    EXPECT_NE(bench, sheet.transcript.end());
}

// The page holds kDilutionLinesOnAPage lines of data and transcript: one more
// and the sheet is crowded; a transcript of another shape is kept whole even then.
TEST_F(SheetKindsTest, ADilutionTranscriptIsShortenedOnlyBeyondItsPage) {
    const DilutionPress press = PressDilution("0.10", "0.010", "0.100", 2);
    const std::size_t data = 3;
    struct Case {
        std::size_t lines;
        bool crowded;
    };
    for (const Case c :
         {Case{kDilutionLinesOnAPage - data, false}, Case{kDilutionLinesOnAPage - data + 1, true}}) {
        const chemistry::Transcript lines(c.lines, "une ligne");
        const Sheet sheet = DilutionSheet("0.10", "0.010", "0.100", 2, press.shown, lines, kProgram);
        EXPECT_EQ(sheet.crowded, c.crowded) << c.lines;
        EXPECT_EQ(sheet.transcript, lines) << c.lines;
    }
}

TEST_F(SheetKindsTest, AConcentratedDilutionKeepsItsCautionsAndBenchOnItsPage) {
    const DilutionPress press = PressDilution("25", "1", "0.3", 2);
    ASSERT_GT(press.lines.size() + 3, kDilutionLinesOnAPage);
    const Sheet sheet = DilutionSheet("25", "1", "0.3", 2, press.shown, press.lines, kProgram);
    EXPECT_TRUE(sheet.crowded);
    EXPECT_TRUE(InOrderWithin(sheet.transcript, press.lines));
    EXPECT_LE(sheet.transcript.size() + sheet.data.size(), kDilutionLinesOnAPage);
    EXPECT_TRUE(std::none_of(sheet.transcript.begin(), sheet.transcript.end(), IsRule));
    std::size_t cautions = 0;
    for (const std::string& line : press.lines) {
        if (!line.starts_with("attention"))
            continue;
        ++cautions;
        EXPECT_NE(std::find(sheet.transcript.begin(), sheet.transcript.end(), line), sheet.transcript.end())
            << line;
    }
    EXPECT_GT(cautions, 0u);  // a stock of 25 mol/L has its caution
    EXPECT_NE(std::find(sheet.transcript.begin(), sheet.transcript.end(), "au laboratoire:"),
              sheet.transcript.end());
}

struct SeriesPress {
    std::vector<chemistry::SeriesStandard> standards;
    std::string used;
    std::string needed;
    chemistry::Transcript lines;
};

chemistry::SeriesData HelpSeries() {
    return {.stockConcentration = "0.0100",
            .flaskVolume = "0.0500",
            .count = 5,
            .spacing = chemistry::SeriesSpacing::Even,
            .concentrationList = {},
            .lowestConcentration = "0.0010",
            .highestConcentration = "0.0050"};
}

SeriesPress PressSeries(const chemistry::SeriesData& data, int p = 2) {
    SeriesPress press;
    chemistry::ComputeSeries(
        data, p,
        {.putStandard =
             [&press](const chemistry::SeriesStandard& standard) { press.standards.push_back(standard); },
         .putStock =
             [&press](const std::string& used, const std::string& needed) {
                 press.used = used;
                 press.needed = needed;
             },
         .appendLine = [&press](const std::string& line) { press.lines.push_back(line); }});
    return press;
}

Sheet Series(const chemistry::SeriesData& data, const SeriesPress& press,
             const chemistry::Transcript& lines) {
    return SeriesSheet(data, 2, press.standards, press.used, press.needed, lines, kProgram);
}

TEST_F(SheetKindsTest, TheSeriesOfTheHelpExample) {
    const SeriesPress press = PressSeries(HelpSeries());
    const Sheet sheet = Series(HelpSeries(), press, press.lines);
    EXPECT_EQ(sheet.kind, SheetKind::Series);
    EXPECT_TRUE(sheet.crowded);
    EXPECT_EQ(Data(sheet), (std::vector<std::string>{
                               "concentration de la solution mère | C0 = 0.0100 mol/L",
                               "volume de chaque solution étalon | V_f = 0.0500 L",
                               "nombre de solutions étalons | n = 5",
                               "concentrations régulièrement espacées, de | 0.0010 mol/L",
                               "à | 0.0050 mol/L",
                           }));
    std::vector<std::string> rows;
    for (const StandardRow& row : sheet.standards)
        rows.push_back(row.number + " " + row.concentration + " " + row.stockMillilitres + " " + row.factor +
                       " " + row.glassware);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "1 0.0010 5.0 10 pipette jaugée de 5 mL", "2 0.0020 10 5.0 pipette jaugée de 10 mL",
                        "3 0.0030 15 3.3 burette de 25 mL", "4 0.0040 20 2.5 pipette jaugée de 20 mL",
                        "5 0.0050 25 2.0 pipette jaugée de 25 mL"}));
    EXPECT_EQ(Results(sheet),
              (std::vector<std::string>{
                  "solution mère utilisée pour toute la gamme: [solution mère utilisée | 75 mL]",
                  "solution mère à prévoir, avec 20 % de marge: [solution mère à prévoir | 90 mL]",
              }));
    // What the table does not say: the relation, standard 1 worked out, the
    // flasks, the bench and the margin; no rule, no other standard.
    EXPECT_EQ(sheet.transcript.front(),
              "pour chaque solution étalon, la quantité de matière de soluté ne change pas (n = C x V):");
    EXPECT_EQ(sheet.transcript.back(),
              "avec une marge de 20 % : prévoir 90 mL de solution mère dans le bécher.");
    EXPECT_TRUE(InOrderWithin(sheet.transcript, press.lines));
    EXPECT_EQ(sheet.transcript.size(), 14u);
    for (const std::string& line : sheet.transcript)
        EXPECT_FALSE(IsRule(line) || line.starts_with("solution 2")) << line;
}

TEST_F(SheetKindsTest, ASeriesKeepsItsCautionsAndAListAsTyped) {
    chemistry::SeriesData twelve = HelpSeries();
    twelve.stockConcentration = "0.100";
    twelve.count = 12;
    twelve.lowestConcentration = "0.00050";
    twelve.highestConcentration = "0.0060";
    const SeriesPress press = PressSeries(twelve);
    const Sheet sheet = Series(twelve, press, press.lines);
    EXPECT_EQ(sheet.standards.size(), 12u);
    EXPECT_EQ(sheet.transcript.back(),
              "attention : solution 1 : V0 = 0.25 mL est inférieur à 0.5 mL : il sera mesuré avec peu de "
              "précision. Préparez un plus grand volume Vf, ou diluez d'abord la solution mère.");

    chemistry::SeriesData listed = HelpSeries();
    listed.spacing = chemistry::SeriesSpacing::Listed;
    listed.concentrationList = "0.0010;0.0020 ; 0.0030 0.0040;0.0050";
    const SeriesPress listedPress = PressSeries(listed);
    const std::vector<std::string> data = Data(Series(listed, listedPress, listedPress.lines));
    EXPECT_EQ(data.back(), "concentrations en liste | 0.0010;0.0020 ; 0.0030 0.0040;0.0050 mol/L");
    EXPECT_EQ(data.size(), 4u);
}

// A transcript not cut in the expected sections is printed whole rather than cut in the wrong place.
TEST_F(SheetKindsTest, ASeriesTranscriptOfAnotherShapeIsKeptWhole) {
    const SeriesPress press = PressSeries(HelpSeries());
    const std::string rule(55, '_');
    const chemistry::Transcript shapes[] = {
        {"une ligne", rule, "une autre"},
        {},
    };
    for (const chemistry::Transcript& lines : shapes)
        EXPECT_EQ(Series(HelpSeries(), press, lines).transcript, lines);
    // Sections of the right number, but one standard short.
    chemistry::Transcript short1 = press.lines;
    short1.erase(std::find_if(short1.begin(), short1.end(),
                              [](const std::string& line) { return line.starts_with("solution 2 :"); }));
    EXPECT_EQ(Series(HelpSeries(), press, short1).transcript, short1);
}

TEST_F(SheetKindsTest, TranscriptSectionsLieBetweenRules) {
    const std::string rule(40, '_');
    struct Case {
        chemistry::Transcript lines;
        std::vector<std::vector<std::string>> sections;
    };
    const Case cases[] = {
        {{}, {{}}},
        {{"a", "b"}, {{"a", "b"}}},
        {{"a", rule, "b", "", "c", rule}, {{"a"}, {"b", "", "c"}, {}}},
        {{rule, rule}, {{}, {}, {}}},
        {{"_ a", "__x"}, {{"_ a", "__x"}}},  // underscores with other text are no rule
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranscriptSections(c.lines), c.sections);
}

}  // namespace
}  // namespace tools
