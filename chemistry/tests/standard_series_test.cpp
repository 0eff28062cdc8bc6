#include "chemistry/standard_series.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// Records every delivery in order: the standards, the stock, then the lines.
struct Recorder {
    std::vector<SeriesStandard> standards;
    std::vector<std::string> stock;
    std::vector<std::string> lines;

    SeriesOutput Output() {
        return {
            [this](const SeriesStandard& standard) {
                EXPECT_TRUE(stock.empty() && lines.empty()) << "a standard after the stock or a line";
                standards.push_back(standard);
            },
            [this](const std::string& used, const std::string& needed) {
                EXPECT_TRUE(stock.empty() && lines.empty()) << "the stock twice or after a line";
                stock = {used, needed};
            },
            [this](const std::string& line) { lines.push_back(line); },
        };
    }

    // Each row as "index | C | V0 | F | glassware".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const SeriesStandard& s : standards) {
            rows.push_back(FormatInteger(s.index) + " | " + s.concentration + " | " + s.stockMillilitres +
                           " | " + s.factor + " | " + s.glasswareText);
        }
        return rows;
    }

    // The `count` lines after `heading`.
    std::vector<std::string> LinesAfter(const std::string& heading, std::size_t count) const {
        for (std::size_t i = 0; i + count < lines.size(); ++i) {
            if (lines[i] == heading) {
                const auto first = lines.begin() + static_cast<std::ptrdiff_t>(i) + 1;
                return {first, first + static_cast<std::ptrdiff_t>(count)};
            }
        }
        ADD_FAILURE() << "no " << count << " lines after " << heading;
        return {};
    }

    std::vector<std::string> LinesStartingWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with(start)) {
                found.push_back(line);
            }
        }
        return found;
    }
};

SeriesData Listed(const char* C0, const char* Vf, int n, const char* list) {
    SeriesData data;
    data.stockConcentration = C0;
    data.flaskVolume = Vf;
    data.count = n;
    data.spacing = SeriesSpacing::Listed;
    data.concentrationList = list;
    return data;
}

SeriesData Even(const char* C0, const char* Vf, int n, const char* lowest, const char* highest) {
    SeriesData data;
    data.stockConcentration = C0;
    data.flaskVolume = Vf;
    data.count = n;
    data.spacing = SeriesSpacing::Even;
    data.lowestConcentration = lowest;
    data.highestConcentration = highest;
    return data;
}

const std::string kRule(55, '_');

// ---- The table of standards -------------------------------------------------------

struct TableCase {
    const char* why;
    const char* separator;
    SeriesData data;
    int p;
    std::vector<std::string> rows;   // "index | C | V0 mL | F | glassware"
    std::vector<std::string> stock;  // used, needed (mL)
};

TEST(ComputeSeries, TableOfStandardsToPFigures) {
    const std::string pipette = "pipette jaugée de ";
    const std::string burette = "burette de 25 mL";
    // The example of the teachers' request: 1.0 to 5.0 mmol/L in 50.0 mL flasks
    // from a 0.0100 mol/L stock. V0 = C x Vf / C0 = C x 0.0500 / 0.0100 = 5 x C
    // L, that is C x 5000 mL: 5, 10, 15, 20, 25 mL; F = 0.0100 / C = 10, 5,
    // 3.33..., 2.5, 2. 15 mL is no standard pipette but a whole number of
    // 0.05 mL under 25 mL: the burette. Stock 5 + 10 + 15 + 20 + 25 = 75 mL,
    // with 20 % more 90 mL.
    const std::vector<std::string> pOneRows{
        "1 | 0.3 | 100 | 4 | " + pipette + "100 mL",
        "2 | 0.1 | 60 | 8 | pipette graduée",
    };
    const std::vector<std::string> exampleRows{
        "1 | 0.0010 | 5.0 | 10 | " + pipette + "5 mL",  "2 | 0.0020 | 10 | 5.0 | " + pipette + "10 mL",
        "3 | 0.0030 | 15 | 3.3 | " + burette,           "4 | 0.0040 | 20 | 2.5 | " + pipette + "20 mL",
        "5 | 0.0050 | 25 | 2.0 | " + pipette + "25 mL",
    };
    // clang-format off
    const TableCase cases[] = {
        {"example, evenly spaced", ".", Even("0.0100", "0.0500", 5, "0.0010", "0.0050"), 2,
         exampleRows, {"75", "90"}},
        {"example, listed with semicolons", ".",
         Listed("0.0100", "0.0500", 5, "0.0010; 0.0020; 0.0030; 0.0040; 0.0050"), 2, exampleRows, {"75", "90"}},
        // Blanks alone separate, a run of them (tab, spaces, line end) counting as one.
        {"example, listed with blanks", ".",
         Listed("0.0100", "0.0500", 5, " 0.0010 0.0020\t 0.0030\n0.0040  0.0050 "), 2, exampleRows,
         {"75", "90"}},
        // With the comma in force the texts are written with it; "," never
        // separates the list, ";" and blanks do.
        {"example, comma, listed", ",",
         Listed("0,0100", "0,0500", 5, "0,0010;0,0020 ;0,0030; 0,0040 0,0050"), 2,
         {"1 | 0,0010 | 5,0 | 10 | " + pipette + "5 mL", "2 | 0,0020 | 10 | 5,0 | " + pipette + "10 mL",
          "3 | 0,0030 | 15 | 3,3 | " + burette, "4 | 0,0040 | 20 | 2,5 | " + pipette + "20 mL",
          "5 | 0,0050 | 25 | 2,0 | " + pipette + "25 mL"},
         {"75", "90"}},
        {"example, comma, evenly spaced", ",", Even("0,0100", "0,0500", 5, "0,0010", "0,0050"), 2,
         {"1 | 0,0010 | 5,0 | 10 | " + pipette + "5 mL", "2 | 0,0020 | 10 | 5,0 | " + pipette + "10 mL",
          "3 | 0,0030 | 15 | 3,3 | " + burette, "4 | 0,0040 | 20 | 2,5 | " + pipette + "20 mL",
          "5 | 0,0050 | 25 | 2,0 | " + pipette + "25 mL"},
         {"75", "90"}},
        // Three figures: trailing zeros shown; 5.00 is still the 5 mL pipette.
        {"example, three figures", ".", Even("0.0100", "0.0500", 5, "0.0010", "0.0050"), 3,
         {"1 | 0.00100 | 5.00 | 10.0 | " + pipette + "5 mL", "2 | 0.00200 | 10.0 | 5.00 | " + pipette + "10 mL",
          "3 | 0.00300 | 15.0 | 3.33 | " + burette, "4 | 0.00400 | 20.0 | 2.50 | " + pipette + "20 mL",
          "5 | 0.00500 | 25.0 | 2.00 | " + pipette + "25 mL"},
         {"75.0", "90.0"}},
        // Ten figures: F = 10/3 = 3.333333333; 15.00000000 mL is still a whole
        // number of burette readings.
        {"example, ten figures", ".", Even("0.0100", "0.0500", 5, "0.0010", "0.0050"), 10,
         {"1 | 0.001000000000 | 5.000000000 | 10.00000000 | " + pipette + "5 mL",
          "2 | 0.002000000000 | 10.00000000 | 5.000000000 | " + pipette + "10 mL",
          "3 | 0.003000000000 | 15.00000000 | 3.333333333 | " + burette,
          "4 | 0.004000000000 | 20.00000000 | 2.500000000 | " + pipette + "20 mL",
          "5 | 0.005000000000 | 25.00000000 | 2.000000000 | " + pipette + "25 mL"},
         {"75.00000000", "90.00000000"}},
        // One figure: C0 = 0.1 mol/L, Vf = 0.1 L, so V0 = C x 1000 mL:
        // 12 mL -> 10 mL, the 10 mL pipette; 16 mL -> 20 mL, the 20 mL pipette;
        // 32 mL -> 30 mL, no pipette and beyond the burette. F = 0.1 / C =
        // 8.33 -> 8, 6.25 -> 6, 3.125 -> 3. Stock 12 + 16 + 32 = 60 mL, 72 mL -> 70.
        {"one figure", ".", Listed("0.1", "0.1", 3, "0.012;0.016;0.032"), 1,
         {"1 | 0.01 | 10 | 8 | " + pipette + "10 mL", "2 | 0.02 | 20 | 6 | " + pipette + "20 mL",
          "3 | 0.03 | 30 | 3 | pipette graduée"},
         {"60", "70"}},
        // Evenly spaced with steps that are not the data: from 0.01 to 0.1 in
        // 4 standards, steps of (0.1 - 0.01) / 3 = 0.03: 0.01, 0.04, 0.07, 0.1.
        // C0 = 1, Vf = 0.100 L: V0 = C x 100 mL = 1, 4, 7, 10 mL; F = 100, 25,
        // 14.28..., 10. 4.0 and 7.0 mL come from the burette. Stock 22 mL, 26.4 mL.
        {"evenly spaced, four standards", ".", Even("1", "0.100", 4, "0.01", "0.1"), 2,
         {"1 | 0.010 | 1.0 | 100 | " + pipette + "1 mL", "2 | 0.040 | 4.0 | 25 | " + burette,
          "3 | 0.070 | 7.0 | 14 | " + burette, "4 | 0.10 | 10 | 10 | " + pipette + "10 mL"},
         {"22", "26"}},
        // Twelve standards, the most: 0.001 to 0.012 mol/L from 0.1 mol/L in
        // 100 mL: V0 = C x 1000 mL = 1 to 12 mL; F = 100 / k.
        {"twelve standards", ".", Even("0.1", "0.1", 12, "0.001", "0.012"), 2,
         {"1 | 0.0010 | 1.0 | 100 | " + pipette + "1 mL", "2 | 0.0020 | 2.0 | 50 | " + pipette + "2 mL",
          "3 | 0.0030 | 3.0 | 33 | " + burette, "4 | 0.0040 | 4.0 | 25 | " + burette,
          "5 | 0.0050 | 5.0 | 20 | " + pipette + "5 mL", "6 | 0.0060 | 6.0 | 17 | " + burette,
          "7 | 0.0070 | 7.0 | 14 | " + burette, "8 | 0.0080 | 8.0 | 13 | " + burette,
          "9 | 0.0090 | 9.0 | 11 | " + burette, "10 | 0.010 | 10 | 10 | " + pipette + "10 mL",
          "11 | 0.011 | 11 | 9.1 | " + burette, "12 | 0.012 | 12 | 8.3 | " + burette},
         // 1 + 2 + ... + 12 = 78 mL; 78 x 1.2 = 93.6 mL.
         {"78", "94"}},
        // 0.0300 x 0.0500 / 0.0800 L = 18.75 mL by hand, a tie at 3 figures,
        // rounded from its 15 figures as by hand (as the dilution shows it);
        // 0.0100 mol/L gives 6.25 mL. Stock 25 mL, 30 mL with the margin.
        {"18.75 mL, a tie", ".", Listed("0.0800", "0.0500", 2, "0.0300 0.0100"), 3,
         {"1 | 0.0300 | 18.8 | 2.67 | " + burette, "2 | 0.0100 | 6.25 | 8.00 | " + burette},
         {"25.0", "30.0"}},
        {"18.75 mL, a tie, comma", ",", Listed("0,0800", "0,0500", 2, "0,0300 0,0100"), 3,
         {"1 | 0,0300 | 18,8 | 2,67 | " + burette, "2 | 0,0100 | 6,25 | 8,00 | " + burette},
         {"25,0", "30,0"}},
        // Two figures: 6.25 mL is a tie too, 6.3 mL.
        {"6.25 mL, a tie", ".", Listed("0.0800", "0.0500", 2, "0.0300 0.0100"), 2,
         {"1 | 0.030 | 19 | 2.7 | " + burette, "2 | 0.010 | 6.3 | 8.0 | " + burette},
         {"25", "30"}},
        // p is any int, taken as its nearest in 1 to 18. Data exact in binary,
        // so that 18 figures show no rounding: C0 = 1, Vf = 0.5 L, C = 0.25 and
        // 0.125: V0 = 125 and 62.5 mL, F = 4 and 8, stock 187.5 mL, with the
        // margin 225 mL. To one figure: V0 100 mL, the 100 mL pipette (named by
        // its text), and 60 mL; C 0.25 -> 0.3 and 0.125 -> 0.1.
        {"p = 0 counts as 1", ".", Listed("1", "0.5", 2, "0.25 0.125"), 0, pOneRows, {"200", "200"}},
        {"p = -1 counts as 1", ".", Listed("1", "0.5", 2, "0.25 0.125"), -1, pOneRows, {"200", "200"}},
        {"INT_MIN counts as 1", ".", Listed("1", "0.5", 2, "0.25 0.125"), INT_MIN, pOneRows, {"200", "200"}},
        {"eleven figures", ".", Listed("1", "0.5", 2, "0.25 0.125"), 11,
         {"1 | 0.25000000000 | 125.00000000 | 4.0000000000 | pipette graduée",
          "2 | 0.12500000000 | 62.500000000 | 8.0000000000 | pipette graduée"},
         {"187.50000000", "225.00000000"}},
        {"INT_MAX counts as 18", ".", Listed("1", "0.5", 2, "0.25 0.125"), INT_MAX,
         {"1 | 0.250000000000000000 | 125.000000000000000 | 4.00000000000000000 | pipette graduée",
          "2 | 0.125000000000000000 | 62.5000000000000000 | 8.00000000000000000 | pipette graduée"},
         {"187.500000000000000", "225.000000000000000"}},
        // At the top of the 64-bit range: Vf = 1.797693134862315e305 L is
        // 1.797693134862315e308 mL, which exists, but to 15 figures it is
        // 1.79769313486232e308, beyond the range: only compared with the
        // flasks, never stored. V0 = 0.1 x Vf and 0.2 x Vf; the stock 0.3 x Vf
        // = 5.39e307 mL, with the margin 6.47e307 mL.
        {"Vf at the top of the 64-bit range", ".", Listed("1", "1.797693134862315e305", 2, "0.1 0.2"), 2,
         {"1 | 0.10 | 1.8E+307 | 10 | pipette graduée", "2 | 0.20 | 3.6E+307 | 5.0 | pipette graduée"},
         {"5.4E+307", "6.5E+307"}},
    };
    // clang-format on
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        ASSERT_EQ(ComputeSeries(c.data, c.p, recorder.Output()), SeriesRefusal::None);
        EXPECT_EQ(recorder.Rows(), c.rows);
        EXPECT_EQ(recorder.stock, c.stock);
        EXPECT_FALSE(recorder.lines.empty());
    }
}

// ---- Glassware -------------------------------------------------------------------

struct GlasswareCase {
    const char* why;
    const char* list;
    int p;
    // Per standard: the V0 text and its line after "verrerie à utiliser:".
    std::vector<std::string> volumes;
    std::vector<SeriesGlassware> glassware;
    std::vector<int> pipettes;
    std::vector<std::string> lines;
};

TEST(ComputeSeries, GlasswareForEachVolume) {
    const std::string noPipette = "aucune pipette jaugée standard ne le donne";
    const std::string byBurette = " ; la burette graduée de 25 mL, lue à 0.05 mL près, le donne.";
    const std::string notByBurette =
        ", et la burette, lue à 0.05 mL près, ne le donne pas : une pipette graduée.";
    const std::string beyondBurette = ", et il dépasse la burette de 25 mL : une pipette graduée.";
    using G = SeriesGlassware;
    // C0 = 1 mol/L, Vf = 0.100 L for every case: V0 = C x 100 mL.
    // clang-format off
    const GlasswareCase cases[] = {
        // 1 mL and 50 mL: the smallest pipette and one above the burette.
        {"standard pipettes", "0.01 0.5", 2, {"1.0", "50"},
         {G::VolumetricPipette, G::VolumetricPipette}, {1, 50},
         {"solution 1 : V0 = 1.0 mL : une pipette jaugée de 1 mL.",
          "solution 2 : V0 = 50 mL : une pipette jaugée de 50 mL."}},
        // 12.30 mL (a tenth) and 12.35 mL (hundredths ending in 5) are whole
        // numbers of 0.05 mL: the burette.
        {"burette, tenths and twentieths", "0.123 0.1235", 4, {"12.30", "12.35"},
         {G::Burette, G::Burette}, {0, 0},
         {"solution 1 : V0 = 12.30 mL : " + noPipette + byBurette,
          "solution 2 : V0 = 12.35 mL : " + noPipette + byBurette}},
        // 12.34 and 1.230 mL have hundredths the burette cannot read.
        {"graduated pipette, finer than the burette", "0.1234 0.0123", 4, {"12.34", "1.230"},
         {G::GraduatedPipette, G::GraduatedPipette}, {0, 0},
         {"solution 1 : V0 = 12.34 mL : " + noPipette + notByBurette,
          "solution 2 : V0 = 1.230 mL : " + noPipette + notByBurette}},
        // 24.9 mL fits the 25 mL burette; 25.1 mL does not.
        {"at the edge of the burette", "0.249 0.251", 3, {"24.9", "25.1"},
         {G::Burette, G::GraduatedPipette}, {0, 0},
         {"solution 1 : V0 = 24.9 mL : " + noPipette + byBurette,
          "solution 2 : V0 = 25.1 mL : " + noPipette + beyondBurette}},
        // The same two volumes to two figures are 25 mL: the 25 mL pipette.
        {"the figures chosen decide", "0.249 0.251", 2, {"25", "25"},
         {G::VolumetricPipette, G::VolumetricPipette}, {25, 25},
         {"solution 1 : V0 = 25 mL : une pipette jaugée de 25 mL.",
          "solution 2 : V0 = 25 mL : une pipette jaugée de 25 mL."}},
        // 30 mL: no pipette, beyond the burette although a whole number of readings.
        {"beyond the burette", "0.3 0.05", 2, {"30", "5.0"},
         {G::GraduatedPipette, G::VolumetricPipette}, {0, 5},
         {"solution 1 : V0 = 30 mL : " + noPipette + beyondBurette,
          "solution 2 : V0 = 5.0 mL : une pipette jaugée de 5 mL."}},
        // Ten figures: 5.050000000 mL is 5.05 mL, a whole number of readings;
        // 5.000000000 mL the 5 mL pipette.
        {"ten figures", "0.0505 0.05", 10, {"5.050000000", "5.000000000"},
         {G::Burette, G::VolumetricPipette}, {0, 5},
         {"solution 1 : V0 = 5.050000000 mL : " + noPipette + byBurette,
          "solution 2 : V0 = 5.000000000 mL : une pipette jaugée de 5 mL."}},
    };
    // clang-format on
    for (const GlasswareCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeSeries(Listed("1", "0.100", 2, c.list), c.p, recorder.Output()),
                  SeriesRefusal::None);
        ASSERT_EQ(recorder.standards.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(recorder.standards[i].stockMillilitres, c.volumes[i]);
            EXPECT_EQ(recorder.standards[i].glassware, c.glassware[i]);
            EXPECT_EQ(recorder.standards[i].pipetteMl, c.pipettes[i]);
        }
        EXPECT_EQ(recorder.LinesAfter("verrerie à utiliser:", 2), c.lines);
    }
}

TEST(ComputeSeries, FlaskIsSaidStandardOrNot) {
    struct Case {
        const char* Vf;
        const char* line;
    } const cases[] = {
        // 0.025 L = 25 mL, the smallest standard flask.
        {"0.025",
         "pour préparer chaque solution étalon, Vf = 25 mL : 3 fioles jaugées de 25 mL, une par solution."},
        {"1",
         "pour préparer chaque solution étalon, Vf = 1000 mL : 3 fioles jaugées de 1000 mL, une par "
         "solution."},
        {"0.060",
         "aucune fiole jaugée standard ne contient Vf = 60 mL : choisissez si possible 25, 50, 100, 200, "
         "250, 500 ou 1000 mL."},
        // Vf in mL exists; to 15 figures, as the line writes it, it does not.
        {"1.797693134862315e305",
         "aucune fiole jaugée standard ne contient Vf = 1.79769313486232E308 mL : choisissez si possible "
         "25, 50, 100, 200, 250, 500 ou 1000 mL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Vf);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeSeries(Listed("1", c.Vf, 3, "0.1 0.2 0.3"), 2, recorder.Output()),
                  SeriesRefusal::None);
        const auto pour = recorder.LinesStartingWith("pour préparer");
        const auto none = recorder.LinesStartingWith("aucune fiole");
        EXPECT_EQ(pour.size() + none.size(), 1u);
        EXPECT_EQ(pour.empty() ? none.at(0) : pour.at(0), c.line);
    }
}

// ---- Transcript ------------------------------------------------------------------

TEST(ComputeSeries, ExampleTranscriptLineByLine) {
    ScopedSeparator scoped(".");
    Recorder recorder;
    ComputeSeries(Listed("0.0100", "0.0500", 5, "0.0010; 0.0020; 0.0030; 0.0040; 0.0050"), 2,
                  recorder.Output());
    const std::vector<std::string> expected{
        "voici le détail des calculs effectués par l'ordinateur",
        kRule,
        "vous avez entré la concentration de la solution mère suivante:",
        "C0 = 0.0100 mol/L",
        "et le volume de chaque solution étalon suivant:",
        "Vf = 0.0500 L",
        "vous avez choisi 5 solutions étalons de concentrations (en mol/L):",
        "0.0010; 0.0020; 0.0030; 0.0040; 0.0050",
        kRule,
        "pour chaque solution étalon, la quantité de matière de soluté ne change pas (n = C x V):",
        "toute celle prélevée dans la solution mère se retrouve dans la fiole jaugée.",
        "C0 x V0 = C x Vf",
        "le volume de solution mère à prélever est donc donné par: V0 = C x Vf / C0",
        "et le facteur de dilution par: F = C0 / C = Vf / V0",
        kRule,
        // V0 in L: 5 x C = 0.0050, 0.010, 0.015, 0.020, 0.025 L.
        "solution 1 : V0 = 0.0010 mol/L x 0.0500 L / 0.0100 mol/L = 0.0050 L = 5.0 mL ; F = 0.0100 / 0.0010 "
        "= 10",
        "solution 2 : V0 = 0.0020 mol/L x 0.0500 L / 0.0100 mol/L = 0.010 L = 10 mL ; F = 0.0100 / 0.0020 = "
        "5.0",
        "solution 3 : V0 = 0.0030 mol/L x 0.0500 L / 0.0100 mol/L = 0.015 L = 15 mL ; F = 0.0100 / 0.0030 = "
        "3.3",
        "solution 4 : V0 = 0.0040 mol/L x 0.0500 L / 0.0100 mol/L = 0.020 L = 20 mL ; F = 0.0100 / 0.0040 = "
        "2.5",
        "solution 5 : V0 = 0.0050 mol/L x 0.0500 L / 0.0100 mol/L = 0.025 L = 25 mL ; F = 0.0100 / 0.0050 = "
        "2.0",
        "vous pouvez utiliser une calculatrice pour vérifier les calculs",
        kRule,
        "verrerie à utiliser:",
        "solution 1 : V0 = 5.0 mL : une pipette jaugée de 5 mL.",
        "solution 2 : V0 = 10 mL : une pipette jaugée de 10 mL.",
        "solution 3 : V0 = 15 mL : aucune pipette jaugée standard ne le donne ; la burette graduée de 25 mL, "
        "lue "
        "à 0.05 mL près, le donne.",
        "solution 4 : V0 = 20 mL : une pipette jaugée de 20 mL.",
        "solution 5 : V0 = 25 mL : une pipette jaugée de 25 mL.",
        "pour préparer chaque solution étalon, Vf = 50 mL : 5 fioles jaugées de 50 mL, une par solution.",
        kRule,
        "au laboratoire, pour chaque solution étalon (ici la solution 1):",
        "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le flacon);",
        "2. prélever V0 = 5.0 mL de solution mère (pipette jaugée de 5 mL) et les verser dans la fiole "
        "jaugée de "
        "Vf = 50 mL;",
        "3. compléter avec de l'eau distillée jusqu'au trait de jauge;",
        "4. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution;",
        "5. écrire sur la fiole le numéro de la solution et sa concentration C = 0.0010 mol/L.",
        kRule,
        "volume de solution mère utilisé pour toute la gamme : 75 mL",
        "avec une marge de 20 % : prévoir 90 mL de solution mère dans le bécher.",
    };
    EXPECT_EQ(recorder.lines, expected);
}

TEST(ComputeSeries, EvenSpacingQuotesTheBoundsAsTyped) {
    ScopedSeparator scoped(",");
    Recorder recorder;
    ASSERT_EQ(ComputeSeries(Even(" 0,0100", "0,0500 ", 5, "0,0010", "5e-3"), 2, recorder.Output()),
              SeriesRefusal::None);
    EXPECT_EQ(recorder.lines.at(3), "C0 =  0,0100 mol/L");
    EXPECT_EQ(recorder.lines.at(5), "Vf = 0,0500  L");
    EXPECT_EQ(recorder.lines.at(6),
              "vous avez choisi 5 solutions étalons de concentrations régulièrement espacées, de:");
    EXPECT_EQ(recorder.lines.at(7), "C = 0,0010 mol/L à C = 5e-3 mol/L");
    EXPECT_EQ(recorder.lines.at(17),
              "solution 3 : V0 = 0,0030 mol/L x 0,0500  L /  0,0100 mol/L = 0,015 L = 15 mL ; F =  0,0100 / "
              "0,0030 = 3,3");
    // The reading of the burette is written with the separator in force.
    EXPECT_EQ(
        recorder.lines.at(25),
        "solution 3 : V0 = 15 mL : aucune pipette jaugée standard ne le donne ; la burette graduée de 25 "
        "mL, lue à 0,05 mL près, le donne.");
}

// ---- Cautions --------------------------------------------------------------------

TEST(ComputeSeries, CautionsBelowHalfAMillilitreAndWhenV0ReachesTheFlask) {
    struct Case {
        const char* why;
        SeriesData data;
        int p;
        std::vector<SeriesCaution> cautions;
        std::vector<std::string> lines;  // those starting with "attention"
    } const cases[] = {
        // C0 = 1, Vf = 0.1 L: V0 = C x 100 mL = 0.40, 0.50 and 5.0 mL. 0.40 mL
        // is below 0.5 mL; 0.50 mL is the limit itself and passes.
        {"below 0.5 mL",
         Listed("1", "0.1", 3, "0.004 0.005 0.05"),
         2,
         {SeriesCaution::Imprecise, SeriesCaution::None, SeriesCaution::None},
         {"attention : solution 1 : V0 = 0.40 mL est inférieur à 0.5 mL : il sera mesuré avec peu de "
          "précision. "
          "Préparez un plus grand volume Vf, ou diluez d'abord la solution mère."}},
        // C0 = 0.1, Vf = 0.050 L: V0 = C x 500 mL = 25 and 49.9 mL. To two
        // figures 49.9 mL is 50 mL, the flask itself: that standard cannot be
        // told from the stock. To three figures it is 49.9 mL and passes.
        {"V0 reaches Vf to two figures",
         Listed("0.1", "0.050", 2, "0.05 0.0998"),
         2,
         {SeriesCaution::None, SeriesCaution::ReachesFlask},
         {"attention : solution 2 : V0 = 50 mL atteint Vf = 50 mL à 2 chiffres significatifs : cette "
          "solution "
          "ne se distingue pas de la solution mère."}},
        {"not to three figures",
         Listed("0.1", "0.050", 2, "0.05 0.0998"),
         3,
         {SeriesCaution::None, SeriesCaution::None},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeSeries(c.data, c.p, recorder.Output()), SeriesRefusal::None);
        std::vector<SeriesCaution> cautions;
        for (const SeriesStandard& s : recorder.standards) {
            cautions.push_back(s.caution);
        }
        EXPECT_EQ(cautions, c.cautions);
        EXPECT_EQ(recorder.LinesStartingWith("attention"), c.lines);
        // The cautions close the transcript.
        if (!c.lines.empty()) {
            EXPECT_EQ(recorder.lines.back(), c.lines.back());
        }
    }
}

// ---- Refusals and failures ---------------------------------------------------------

struct RefusalCase {
    const char* why;
    const char* separator;
    SeriesData data;
    SeriesRefusal refusal;
    SeriesDatum datum;  // the box the window names and focuses
};

TEST(ComputeSeries, RefusalsDeliverNothing) {
    using R = SeriesRefusal;
    using D = SeriesDatum;
    // clang-format off
    const RefusalCase cases[] = {
        {"empty stock", ".", Listed("", "0.05", 2, "0.1 0.2"), R::EmptyDatum, D::StockConcentration},
        {"empty flask volume", ".", Listed("1", "", 2, "0.1 0.2"), R::EmptyDatum, D::FlaskVolume},
        {"empty list", ".", Listed("1", "0.05", 2, ""), R::EmptyDatum, D::ConcentrationList},
        {"a list of separators only", ".", Listed("1", "0.05", 2, " ; ;\t"), R::EmptyDatum, D::ConcentrationList},
        {"empty lowest", ".", Even("1", "0.05", 2, "", "0.2"), R::EmptyDatum, D::LowestConcentration},
        // The highest is read after the lowest: its letters do not matter yet.
        {"empty highest", ".", Even("1", "0.05", 2, "0.1", ""), R::EmptyDatum, D::HighestConcentration},
        {"zero stock", ".", Listed("0", "0.05", 2, "0.1 0.2"), R::NotPositive, D::StockConcentration},
        {"minus zero flask", ".", Listed("1", "-0", 2, "0.1 0.2"), R::NotPositive, D::FlaskVolume},
        {"a zero in the list", ".", Listed("1", "0.05", 2, "0.1;0"), R::NotPositive, D::ConcentrationList},
        {"a negative in the list", ".", Listed("1", "0.05", 2, "-0.1 0.2"), R::NotPositive, D::ConcentrationList},
        {"negative lowest", ".", Even("1", "0.05", 2, "-0.1", "0.2"), R::NotPositive, D::LowestConcentration},
        // C0 and Vf are read before n is checked.
        {"stock checked before n", ".", Listed("0", "0.05", 1, "0.1"), R::NotPositive, D::StockConcentration},
        {"one standard", ".", Listed("1", "0.05", 1, "0.1"), R::CountOutOfRange, D::Count},
        {"thirteen standards", ".", Even("1", "0.05", 13, "0.01", "0.13"), R::CountOutOfRange, D::Count},
        // n is checked before the list is read.
        {"n before the list", ".", Listed("1", "0.05", 0, "abc"), R::CountOutOfRange, D::Count},
        {"letters in the list", ".", Listed("1", "0.05", 2, "0.1;abc"), R::UnreadableList, D::ConcentrationList},
        // A comma is read as a decimal point, whichever separator is in force,
        // never as a separator of the list; one number holds one of them.
        {"a comma and a point in one number", ".", Listed("1", "0.05", 2, "0,1.5;0,2"), R::UnreadableList, D::ConcentrationList},
        {"comma as separator", ".", Listed("1", "0.05", 2, "0.1,0.2"), R::UnreadableList, D::ConcentrationList},
        {"a point and a comma in one number", ",", Listed("1", "0,05", 2, "0.1,5;0.2"), R::UnreadableList, D::ConcentrationList},
        {"commas between comma decimals", ",", Listed("1", "0,05", 2, "0,1,0,2"), R::UnreadableList, D::ConcentrationList},
        // The first refusal met in the list decides.
        {"letters before a zero", ".", Listed("1", "0.05", 2, "x 0"), R::UnreadableList, D::ConcentrationList},
        {"two numbers for three standards", ".", Listed("1", "0.05", 3, "0.1 0.2"), R::CountMismatch, D::ConcentrationList},
        {"three numbers for two standards", ".", Listed("1", "0.05", 2, "0.1 0.2 0.3"), R::CountMismatch, D::ConcentrationList},
        {"lowest equal to highest", ".", Even("1", "0.05", 3, "0.1", "0.10"), R::RangeNotIncreasing, D::LowestConcentration},
        {"lowest above highest", ".", Even("1", "0.05", 3, "0.2", "0.1"), R::RangeNotIncreasing, D::LowestConcentration},
        {"a listed target equal to C0", ".", Listed("0.1", "0.05", 2, "0.05 0.10"), R::NotADilution, D::ConcentrationList},
        {"highest above C0", ".", Even("0.1", "0.05", 3, "0.01", "0.2"), R::NotADilution, D::HighestConcentration},
        // C0 = 1, Vf = 0.1 L: 0.0009 mol/L needs 0.09 mL, below 0.1 mL.
        {"0.09 mL", ".", Listed("1", "0.1", 2, "0.5 0.0009"), R::TooSmallToMeasure, D::FlaskVolume},
    };
    // clang-format on
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        SeriesDatum datum = SeriesDatum::None;
        EXPECT_EQ(ComputeSeries(c.data, 2, recorder.Output(), &datum), c.refusal);
        EXPECT_EQ(datum, c.datum);
        EXPECT_TRUE(recorder.standards.empty());
        EXPECT_TRUE(recorder.stock.empty());
        EXPECT_TRUE(recorder.lines.empty());
    }
}

TEST(ComputeSeries, SmallestMeasurableVolumeIsAccepted) {
    ScopedSeparator scoped(".");
    Recorder recorder;
    // C0 = 1, Vf = 0.1 L: 0.001 mol/L needs 0.001 x 0.1 / 1 = 1E-4 L = 0.1 mL.
    ASSERT_EQ(ComputeSeries(Listed("1", "0.1", 2, "0.001 0.01"), 2, recorder.Output()), SeriesRefusal::None);
    EXPECT_EQ(recorder.standards.at(0).stockMillilitres, "0.10");
    EXPECT_EQ(recorder.standards.at(0).caution, SeriesCaution::Imprecise);
}

TEST(ComputeSeries, EachRefusalHasItsMessage) {
    using R = SeriesRefusal;
    EXPECT_EQ(SeriesRefusalMessage(R::None), "");
    // The same texts as the check of positive numbers and the dilution.
    EXPECT_EQ(SeriesRefusalMessage(R::EmptyDatum), "il faut entrer des nombres positifs");
    EXPECT_EQ(SeriesRefusalMessage(R::NotPositive), "nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(SeriesRefusalMessage(R::CountOutOfRange),
              "le nombre de solutions étalons doit être compris entre 2 et 12.");
    EXPECT_EQ(
        SeriesRefusalMessage(R::UnreadableList),
        "la liste des concentrations contient un élément qui n'est pas un nombre : séparez les "
        "concentrations par des points-virgules (;) ou des espaces, et écrivez-les avec la virgule ou le "
        "point comme séparateur décimal.");
    EXPECT_EQ(SeriesRefusalMessage(R::CountMismatch),
              "la liste doit contenir autant de concentrations que de solutions étalons demandées (n).");
    EXPECT_EQ(SeriesRefusalMessage(R::RangeNotIncreasing),
              "la concentration la plus basse doit être plus petite que la concentration la plus haute.");
    EXPECT_EQ(SeriesRefusalMessage(R::NotADilution),
              "chaque concentration de la gamme doit être plus petite que la concentration C0 de la solution "
              "mère : une dilution ne peut pas augmenter la concentration.");
    // The prose writes 0,1 whatever the separator in force.
    ScopedSeparator scoped(".");
    EXPECT_EQ(
        SeriesRefusalMessage(R::TooSmallToMeasure),
        "le volume de solution mère à prélever pour une solution de la gamme est inférieur à 0,1 mL : il "
        "est trop petit pour être mesuré au laboratoire. Préparez un plus grand volume Vf, ou diluez "
        "d'abord la solution mère.");
}

TEST(ComputeSeries, ARefusalNamesItsDatum) {
    using R = SeriesRefusal;
    using D = SeriesDatum;
    const struct {
        R refusal;
        D datum;
        const char* message;
    } cases[] = {
        {R::NotPositive, D::StockConcentration, "C0\u00A0: nombre négatif ou nul  non autorisé "},
        {R::EmptyDatum, D::FlaskVolume, "Vf\u00A0: il faut entrer des nombres positifs"},
        {R::CountOutOfRange, D::Count,
         "n\u00A0: le nombre de solutions étalons doit être compris entre 2 et 12."},
        {R::CountMismatch, D::ConcentrationList,
         "la liste\u00A0: la liste doit contenir autant de concentrations que de solutions étalons demandées "
         "(n)."},
        {R::RangeNotIncreasing, D::LowestConcentration,
         "la plus basse\u00A0: la concentration la plus basse doit être plus petite que la concentration la "
         "plus haute."},
        {R::EmptyDatum, D::HighestConcentration, "la plus haute\u00A0: il faut entrer des nombres positifs"},
        // No datum: the message alone; no refusal: nothing.
        {R::NotPositive, D::None, "nombre négatif ou nul  non autorisé "},
        {R::None, D::Count, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(SeriesRefusalMessage(c.refusal, c.datum), c.message);
    }
}

TEST(ComputeSeries, UnreadableDataAndOverflowsThrowBeforeAnythingIsDelivered) {
    struct Case {
        const char* why;
        const char* separator;
        SeriesData data;
        const char* message;
        SeriesDatum datum;  // the one being read, None for a result
    } const cases[] = {
        {"letters for C0", ".", Listed("abc", "0.05", 2, "0.1 0.2"),
         "'abc' is not a valid floating point value", SeriesDatum::StockConcentration},
        {"a comma and a point in one number", ".", Listed("1", "0,0.5", 2, "0.1 0.2"),
         "'0,0.5' is not a valid floating point value", SeriesDatum::FlaskVolume},
        {"an unreadable highest", ",", Even("1", "0,05", 2, "0,1", "0.2,1"),
         "'0.2,1' is not a valid floating point value", SeriesDatum::HighestConcentration},
        {"C0 beyond the 64-bit range", ".", Listed("1e400", "0.05", 2, "0.1 0.2"), "Floating point overflow",
         SeriesDatum::StockConcentration},
        // A listed number beyond the 64-bit range is read, then fails when stored.
        {"a listed number beyond the 64-bit range", ".", Listed("1", "0.05", 2, "0.1 1e400"),
         "Floating point overflow", SeriesDatum::ConcentrationList},
        // F = 1e300 / 1e-10 = 1e310, beyond the 64-bit range.
        {"a factor beyond the 64-bit range", ".", Listed("1e300", "1", 2, "1e-10 1e-9"),
         "Floating point overflow", SeriesDatum::None},
        // Each V0 exists (8.99e307 and 1.35e308 mL), the stock they use,
        // 1.25 x Vf = 2.25e308 mL, does not.
        {"Vf in mL at the top of the range", ".", Listed("2", "1.7976931348623157e305", 2, "1 1.5"),
         "Floating point overflow", SeriesDatum::None},
        // Each V0 is 0.9e305 L = 9E307 mL, but the two together are 1.8E308 mL.
        {"the stock of the series beyond the range", ".", Listed("1", "1e305", 2, "0.9 0.9"),
         "Floating point overflow", SeriesDatum::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        SeriesDatum datum = SeriesDatum::None;
        try {
            ComputeSeries(c.data, 2, recorder.Output(), &datum);
            ADD_FAILURE() << "no failure";
        } catch (const ChemistryError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(datum, c.datum);
        EXPECT_TRUE(recorder.standards.empty());
        EXPECT_TRUE(recorder.stock.empty());
        EXPECT_TRUE(recorder.lines.empty());
    }
}

}  // namespace
}  // namespace chemistry
