#include "chemistry/dilution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// Records every delivery in order: the five results, then the lines.
struct Recorder {
    std::vector<DilutionText> order;
    std::vector<std::string> results;
    std::vector<std::string> lines;

    DilutionOutput Output() {
        return {
            [this](DilutionText which, const std::string& text) {
                EXPECT_TRUE(lines.empty()) << "a result after a transcript line";
                order.push_back(which);
                results.push_back(text);
            },
            [this](const std::string& line) { lines.push_back(line); },
        };
    }

    // The lines after "verrerie à utiliser:", which ends the transcript.
    std::vector<std::string> Glassware() const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == "verrerie à utiliser:") {
                return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
            }
        }
        ADD_FAILURE() << "no glassware heading";
        return {};
    }
};

const std::string kRule(55, '_');

// ---- Results -----------------------------------------------------------------

struct ResultCase {
    const char* why;
    const char* separator;
    const char* C0;
    const char* C1;
    const char* V1;
    int p;
    // V0 in L and in mL, scientific then decimal, then F.
    const char* litreScientific;
    const char* millilitreScientific;
    const char* litreDecimal;
    const char* millilitreDecimal;
    const char* factor;
};

TEST(ComputeDilution, ResultTextsToPFigures) {
    const ResultCase cases[] = {
        // V0 = C1 x V1 / C0 = 0.010 x 0.100 / 0.10 = 0.010 L = 10 mL; F = 0.10 / 0.010 = 10.
        {"help example", ".", "0.10", "0.010", "0.100", 2, "1.0E-02", "1.0E+01", "0.010", "10", "10"},
        // p = 1 keeps one figure, as the solution window does (FormatExponent
        // alone would write two): "1E-2" and "0.01".
        {"help example, one figure", ".", "0.10", "0.010", "0.100", 1, "1E-2", "1E+1", "0.01", "10", "10"},
        {"help example, three figures", ".", "0.10", "0.010", "0.100", 3, "1.00E-02", "1.00E+01", "0.0100",
         "10.0", "10.0"},
        {"help example, ten figures", ".", "0.10", "0.010", "0.100", 10, "1.000000000E-02", "1.000000000E+01",
         "0.01000000000", "10.00000000", "10.00000000"},
        // The same typed with the comma in force; the one-digit texts have no separator.
        {"comma", ",", "0,10", "0,010", "0,100", 2, "1,0E-02", "1,0E+01", "0,010", "10", "10"},
        {"comma, three figures", ",", "0,10", "0,010", "0,100", 3, "1,00E-02", "1,00E+01", "0,0100", "10,0",
         "10,0"},
        {"comma, one figure", ",", "0,10", "0,010", "0,100", 1, "1E-2", "1E+1", "0,01", "10", "10"},
        // 0.0300 x 0.0500 / 0.0800 = 0.01875 L = 18.75 mL by hand, a tie at 3
        // figures: both units rounded from their 15 figures, half away from
        // zero, as by hand; F = 2.6666...
        {"0.01875 L, a tie", ".", "0.0800", "0.0300", "0.0500", 3, "1.88E-02", "1.88E+01", "0.0188", "18.8",
         "2.67"},
        {"0.01875 L, a tie, comma", ",", "0,0800", "0,0300", "0,0500", 3, "1,88E-02", "1,88E+01", "0,0188",
         "18,8", "2,67"},
        // 0.09995 x 0.1 / 1 = 9.995 mL: the carry lengthens the integer part; F = 10.005...
        {"9.995 mL, the carry", ".", "1", "0.09995", "0.1", 3, "1.00E-02", "1.00E+01", "0.0100", "10.0",
         "10.0"},
        // Just below a tie at 15 figures: 18.74999999999 mL rounds down.
        {"just below the tie", ".", "1", "0.1874999999999", "0.1", 3, "1.87E-02", "1.87E+01", "0.0187",
         "18.7", "5.33"},
        // 0.02 x 0.3 / 0.5 = 0.012 L = 12 mL; F = 0.5 / 0.02 = 25.
        {"12 mL", ".", "0.5", "0.02", "0.3", 2, "1.2E-02", "1.2E+01", "0.012", "12", "25"},
        // One figure: 12 mL -> 1E+1 = 10 mL; F = 25 -> 3E+1 = 30 (half away from zero).
        {"12 mL, one figure", ".", "0.5", "0.02", "0.3", 1, "1E-2", "1E+1", "0.01", "10", "30"},
        // 0.3 x 0.1 / 1 = 0.03 L = 30 mL; F = 1 / 0.3 = 3.3333333333...
        {"F one third", ".", "1", "0.3", "0.1", 10, "3.000000000E-02", "3.000000000E+01", "0.03000000000",
         "30.00000000", "3.333333333"},
        {"F one third, three figures", ".", "1", "0.3", "0.1", 3, "3.00E-02", "3.00E+01", "0.0300", "30.0",
         "3.33"},
        // 0.249 x 0.1 / 1 = 0.0249 L = 24.9 mL; F = 1 / 0.249 = 4.016...
        {"24.9 mL, two figures", ".", "1", "0.249", "0.1", 2, "2.5E-02", "2.5E+01", "0.025", "25", "4.0"},
        {"24.9 mL, three figures", ".", "1", "0.249", "0.1", 3, "2.49E-02", "2.49E+01", "0.0249", "24.9",
         "4.02"},
        // 0.001 x 0.1 / 1 = 1E-4 L = 0.1 mL, the smallest accepted; F = 1000,
        // more integer digits than p: the integer, plainly.
        {"0.1 mL", ".", "1", "0.001", "0.1", 2, "1.0E-04", "1.0E-01", "0.00010", "0.10", "1000"},
        {"0.1 mL, one figure", ".", "1", "0.001", "0.1", 1, "1E-4", "1E-1", "0.0001", "0.1", "1000"},
        // 0.1 x 2 / 0.2 = 1 L = 1000 mL.
        {"1 L", ".", "0.2", "0.1", "2", 2, "1.0E+00", "1.0E+03", "1.0", "1000", "2.0"},
        // 0.5 L = 500 mL, never "5E2"; 0.3 x 1 / 0.6 with F = 2.
        {"500 mL", ".", "0.6", "0.3", "1", 2, "5.0E-01", "5.0E+02", "0.50", "500", "2.0"},
        // Carries: 0.0996 x 0.1 / 1 = 9.96 mL gives "10" at p = 2, 99.96 mL
        // (V1 = 0.9996 L, F = 10) gives "100" at p = 3.
        {"9.96 mL carries to 10", ".", "1", "0.0996", "0.1", 2, "1.0E-02", "1.0E+01", "0.010", "10", "10"},
        {"99.96 mL carries to 100", ".", "1", "0.1", "0.9996", 3, "1.00E-01", "1.00E+02", "0.100", "100",
         "10.0"},
        // From 10^6 mL up the decimal box keeps the scientific text:
        // 0.1 x 20000 / 2 = 1000 L = 10^6 mL.
        {"a million mL", ".", "2", "0.1", "20000", 2, "1.0E+03", "1.0E+06", "1000", "1.0E+06", "20"},
        {"a million mL, one figure", ".", "2", "0.1", "20000", 1, "1E+3", "1E+6", "1000", "1E+6", "20"},
        // Results at the top of the 64-bit range whose texts round past it
        // ("1.8E+308" reads back beyond it) are delivered all the same.
        {"F at the top of the 64-bit range", ".", "1.7976931348623157e308", "1", "1e305", 2, "5.6E-04",
         "5.6E-01", "0.00056", "0.56", "1.8E+308"},
        {"V0 in mL at the top of the 64-bit range", ".", "1.01", "1", "1.7976931348623157e305", 2, "1.8E+305",
         "1.8E+308", "1.8E+305", "1.8E+308", "1.0"},
        // p is any int, taken as its nearest in 1 to 18. Data exact in binary,
        // so that 18 figures show no rounding: V0 = 0.25 x 0.5 / 1 = 0.125 L =
        // 125 mL, F = 4.
        {"p = 0 counts as 1", ".", "1", "0.25", "0.5", 0, "1E-1", "1E+2", "0.1", "100", "4"},
        {"p = -1 counts as 1", ".", "1", "0.25", "0.5", -1, "1E-1", "1E+2", "0.1", "100", "4"},
        {"INT_MIN counts as 1", ".", "1", "0.25", "0.5", INT_MIN, "1E-1", "1E+2", "0.1", "100", "4"},
        {"eleven figures", ".", "1", "0.25", "0.5", 11, "1.2500000000E-01", "1.2500000000E+02",
         "0.12500000000", "125.00000000", "4.0000000000"},
        {"INT_MAX counts as 18", ".", "1", "0.25", "0.5", INT_MAX, "1.25000000000000000E-01",
         "1.25000000000000000E+02", "0.125000000000000000", "125.000000000000000", "4.00000000000000000"},
        // C0 of HCl 37 % (d 1.19, M 36.5) as the bottle's label hands it over,
        // unrounded: V0 = 0.100 x 0.1000 / 12.0630136986301 = 8.2898...E-4 L,
        // F = 120.63...; 0.829 mL at p = 3 and 0.8 mL at p = 1.
        {"C0 from the label, three figures", ".", "12.0630136986301", "0.100", "0.1000", 3, "8.29E-04",
         "8.29E-01", "0.000829", "0.829", "121"},
        {"C0 from the label, one figure", ".", "12.0630136986301", "0.100", "0.1000", 1, "8E-4", "8E-1",
         "0.0008", "0.8", "100"},
        // What the label's C0 to p figures gave: "10" at p = 1 (1 mL, 20 % too
        // much acid) and "12.1" at p = 3 (0.826 mL).
        {"C0 rounded to one figure", ".", "10", "0.100", "0.1000", 1, "1E-3", "1E+0", "0.001", "1", "100"},
        {"C0 rounded to three figures", ".", "12.1", "0.100", "0.1000", 3, "8.26E-04", "8.26E-01", "0.000826",
         "0.826", "121"},
        // A g/L of 1.7976931348623157e308 with M = 1, converted: the largest
        // 64-bit value, written so that it reads back.
        // V0 = 1e306 x 1 / 1.79769313486231E308 = 5.56...E-3 L, F = 179.77.
        {"C0 converted at the top of the 64-bit range", ".", "1.79769313486231E308", "1e306", "1", 2,
         "5.6E-03", "5.6E+00", "0.0056", "5.6", "180"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        EXPECT_EQ(ComputeDilution(c.C0, c.C1, c.V1, c.p, recorder.Output()), DilutionRefusal::None);
        EXPECT_EQ(recorder.order,
                  (std::vector<DilutionText>{DilutionText::LitreScientific,
                                             DilutionText::MillilitreScientific, DilutionText::LitreDecimal,
                                             DilutionText::MillilitreDecimal, DilutionText::Factor}));
        EXPECT_EQ(recorder.results,
                  (std::vector<std::string>{c.litreScientific, c.millilitreScientific, c.litreDecimal,
                                            c.millilitreDecimal, c.factor}));
    }
}

// ---- Transcript ----------------------------------------------------------------

TEST(ComputeDilution, HelpExampleTranscriptLineByLine) {
    ScopedSeparator scoped(".");
    Recorder recorder;
    ComputeDilution("0.10", "0.010", "0.100", 2, recorder.Output());
    const std::vector<std::string> expected{
        "voici le détail des calculs effectués par l'ordinateur",
        kRule,
        "vous avez entré la concentration de la solution mère suivante:",
        "C0 = 0.10 mol/L",
        kRule,
        "vous avez choisi la concentration de la solution fille suivante:",
        "C1 = 0.010 mol/L",
        "et le volume de solution fille à préparer suivant:",
        "V1 = 0.100 L",
        kRule,
        "pendant une dilution, la quantité de matière de soluté ne change pas (n = C x V):",
        "toute celle prélevée dans la solution mère se retrouve dans la solution fille.",
        "C0 x V0 = C1 x V1",
        "le volume de solution mère à prélever est donc donné par: V0 = C1 x V1 / C0",
        "ici on a : V0 = 0.010 mol/L x 0.100 L / 0.10 mol/L",
        "Soit : V0 = 1.0E-02 L en notation scientifique normalisée",
        "ou V0 = 0.010 L en notation décimale",
        "soit en millilitres : V0 = 1.0E+01 mL ou V0 = 10 mL",
        kRule,
        "le facteur de dilution est donné par: F = C0 / C1 = V1 / V0",
        "ici on a : F = 0.10 mol/L / 0.010 mol/L",
        "Soit : F = 10 : la solution fille est 10 fois moins concentrée que la solution mère.",
        "vous pouvez utiliser une calculatrice pour vérifier les calculs",
        kRule,
        "au laboratoire:",
        "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le flacon);",
        "2. prélever V0 = 10 mL de solution mère et les verser dans la fiole jaugée de V1 = 100 mL;",
        "3. compléter avec de l'eau distillée jusqu'au trait de jauge;",
        "4. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.",
        kRule,
        "verrerie à utiliser:",
        "pour prélever V0 = 10 mL : une pipette jaugée de 10 mL.",
        "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL.",
    };
    EXPECT_EQ(recorder.lines, expected);
}

TEST(ComputeDilution, TypedTextsAreQuotedAsTypedAndResultsUseTheSeparator) {
    ScopedSeparator scoped(",");
    Recorder recorder;
    // Spaces around a number are read by ParseFloat and kept in the quotes.
    ComputeDilution(" 0,5", "0,02 ", "0,3", 2, recorder.Output());
    EXPECT_EQ(recorder.lines.at(3), "C0 =  0,5 mol/L");
    EXPECT_EQ(recorder.lines.at(6), "C1 = 0,02  mol/L");
    EXPECT_EQ(recorder.lines.at(14), "ici on a : V0 = 0,02  mol/L x 0,3 L /  0,5 mol/L");
    EXPECT_EQ(recorder.lines.at(15), "Soit : V0 = 1,2E-02 L en notation scientifique normalisée");
    EXPECT_EQ(recorder.lines.at(16), "ou V0 = 0,012 L en notation décimale");
    EXPECT_EQ(recorder.lines.at(20), "ici on a : F =  0,5 mol/L / 0,02  mol/L");
}

TEST(ComputeDilution, TheBenchStepNamesV0ByItsDecimalText) {
    // The step that takes V0: the second, or for a concentrated stock (C0
    // above 1 mol/L) the third, after the water.
    struct Case {
        const char* why;
        const char* C0;
        const char* C1;
        const char* V1;
        int p;
        const char* step;
    } const cases[] = {
        {"500 mL, never 5E2", "0.6", "0.3", "1", 2,
         "2. prélever V0 = 500 mL de solution mère et les verser dans la fiole jaugée de V1 = 1000 mL;"},
        {"1 mL to two figures", "1", "0.01", "0.1", 2,
         "2. prélever V0 = 1.0 mL de solution mère et les verser dans la fiole jaugée de V1 = 100 mL;"},
        {"25 mL to three figures", "1", "0.25", "0.1", 3,
         "2. prélever V0 = 25.0 mL de solution mère et les verser dans la fiole jaugée de V1 = 100 mL;"},
        {"a million mL", "2", "0.1", "20000", 2,
         "3. prélever V0 = 1.0E+06 mL de solution mère et les verser lentement dans l'eau de la fiole;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeDilution(c.C0, c.C1, c.V1, c.p, recorder.Output()), DilutionRefusal::None);
        std::vector<std::string> steps;
        for (const std::string& line : recorder.lines) {
            if (line.find(". prélever V0 = ") == 1)
                steps.push_back(line);
        }
        EXPECT_EQ(steps, std::vector<std::string>{c.step});
    }
}

// The lines from "au laboratoire:" to the rule before the glassware.
std::vector<std::string> BenchSteps(const std::vector<std::string>& lines) {
    const auto first = std::find(lines.begin(), lines.end(), "au laboratoire:");
    const auto last = std::find(first, lines.end(), kRule);
    return {first, last};
}

TEST(ComputeDilution, AConcentratedStockGoesIntoWaterAlreadyInTheFlask) {
    const std::string protection =
        "la solution mère est concentrée : porter des gants et des lunettes de protection; verser la "
        "solution "
        "mère dans l'eau, jamais l'eau dans la solution mère.";
    const std::string beaker =
        "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le flacon);";
    auto concentrated = [&](const std::string& v0, const std::string& v1) {
        return std::vector<std::string>{
            "au laboratoire:",
            protection,
            beaker,
            "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 "
            "= " +
                v1 + ";",
            "3. prélever V0 = " + v0 + " de solution mère et les verser lentement dans l'eau de la fiole;",
            "4. agiter doucement la fiole sans la boucher; si elle s'échauffe, la laisser revenir à la "
            "température ambiante;",
            "5. compléter avec de l'eau distillée jusqu'au trait de jauge;",
            "6. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.",
        };
    };
    auto plain = [&](const std::string& v0, const std::string& v1) {
        return std::vector<std::string>{
            "au laboratoire:",
            beaker,
            "2. prélever V0 = " + v0 + " de solution mère et les verser dans la fiole jaugée de V1 = " + v1 +
                ";",
            "3. compléter avec de l'eau distillée jusqu'au trait de jauge;",
            "4. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.",
        };
    };
    struct Case {
        const char* why;
        const char* C0;
        const char* C1;
        const char* V1;
        bool concentratedLabel;
        std::vector<std::string> steps;
    } const cases[] = {
        {"the help example", "0.10", "0.010", "0.100", false, plain("10.0 mL", "100 mL")},
        // Above 1 mol/L only: 1 mol/L keeps the plain steps.
        {"1 mol/L", "1", "0.1", "0.1", false, plain("10.0 mL", "100 mL")},
        {"just above 1 mol/L", "1.01", "0.101", "0.1", false, concentrated("10.0 mL", "100 mL")},
        // HCl 37 % from its label: 0.829 mL into 100 mL, water first.
        {"HCl from its label", "12.0630136986301", "0.100", "0.1000", true,
         concentrated("0.829 mL", "100 mL")},
        // The same C0 typed by hand is above 1 mol/L all the same.
        {"HCl typed", "12.0630136986301", "0.100", "0.1000", false, concentrated("0.829 mL", "100 mL")},
        // A label of 10 % or more makes the stock concentrated, whatever C0.
        {"a concentrated label below 1 mol/L", "0.5", "0.05", "0.1", true, concentrated("10.0 mL", "100 mL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeDilution(c.C0, c.C1, c.V1, 3, recorder.Output(),
                                  {.concentratedLabel = c.concentratedLabel}),
                  DilutionRefusal::None);
        EXPECT_EQ(BenchSteps(recorder.lines), c.steps);
    }
}

TEST(ComputeDilution, UnusualQuantitiesAddACautionAfterTheirDatum) {
    const std::string largeVolume =
        "attention : V1 est plus grand que 2 L, un volume rare au laboratoire ; vérifiez l'unité : V1 est "
        "en litres.";
    const std::string smallVolume =
        "attention : V1 est plus petit que 10 mL, un volume rare au laboratoire ; vérifiez l'unité : V1 "
        "est en litres.";
    const std::string strongStock =
        "attention : C0 dépasse 20 mol/L, aucune solution mère courante n'est aussi concentrée ; vérifiez "
        "la valeur et l'unité : C0 est en mol/L.";
    struct Case {
        const char* why;
        const char* C0;
        const char* C1;
        const char* V1;
        // Each caution with the beginning of the datum line it follows.
        std::vector<std::pair<std::string, std::string>> cautions;
    } const cases[] = {
        {"usual data", "0.10", "0.010", "0.100", {}},
        {"2 L, the largest usual volume", "1", "0.1", "2", {}},
        {"just above 2 L", "1", "0.1", "2.001", {{"V1 = ", largeVolume}}},
        {"250 typed for 250 mL", "1", "0.1", "250", {{"V1 = ", largeVolume}}},
        // 10 mL typed as 0.010 L: V0 = 1 mL, still measurable.
        {"10 mL, the smallest usual volume", "1", "0.1", "0.010", {}},
        {"just below 10 mL", "1", "0.1", "0.0099", {{"V1 = ", smallVolume}}},
        {"20 mol/L, the strongest usual stock", "20", "1", "0.1", {}},
        {"just above 20 mol/L", "20.01", "1", "0.1", {{"C0 = ", strongStock}}},
        {"a concentration typed in mmol/L", "100", "10", "0.1", {{"C0 = ", strongStock}}},
        {"both", "100", "1", "5", {{"C0 = ", strongStock}, {"V1 = ", largeVolume}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        // A caution never refuses: the results come as usual.
        ASSERT_EQ(ComputeDilution(c.C0, c.C1, c.V1, 2, recorder.Output()), DilutionRefusal::None);
        EXPECT_EQ(recorder.results.size(), 5u);
        std::vector<std::pair<std::string, std::string>> cautions;
        for (std::size_t i = 1; i < recorder.lines.size(); ++i) {
            if (recorder.lines[i].starts_with("attention"))
                cautions.emplace_back(recorder.lines[i - 1].substr(0, 5), recorder.lines[i]);
        }
        EXPECT_EQ(cautions, c.cautions);
    }
}

// ---- Glassware -----------------------------------------------------------------

struct GlasswareCase {
    const char* why;
    const char* C0;
    const char* C1;
    const char* V1;
    int p;
    std::vector<std::string> lines;  // after "verrerie à utiliser:"
};

TEST(ComputeDilution, GlasswareAtTheEdgesOfTheStandardSets) {
    const std::string noPipetteFor = "aucune pipette jaugée standard ne donne V0 = ";
    const std::string graduated = " : utilisez une pipette graduée ou une burette graduée.";
    const std::string noFlaskFor = "aucune fiole jaugée standard ne contient V1 = ";
    const std::string standardFlasks = " : choisissez si possible 25, 50, 100, 200, 250, 500 ou 1000 mL.";
    // One case per paragraph, its data on its first line.
    // clang-format off
    const GlasswareCase cases[] = {
        // 0.01 x 0.1 / 1 = 0.001 L = 1 mL, the smallest pipette, "1.0 mL" to two figures.
        {"1 mL", "1", "0.01", "0.1", 2,
         {"pour prélever V0 = 1.0 mL : une pipette jaugée de 1 mL.",
          "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."}},
        // 0.1 x 0.2 / 0.2 = 0.1 L = 100 mL, the largest pipette; 200 mL flask.
        // 100 has more integer digits than p = 2: the integer, plainly.
        {"100 mL", "0.2", "0.1", "0.2", 2,
         {"pour prélever V0 = 100 mL : une pipette jaugée de 100 mL.",
          "pour préparer V1 = 200 mL : une fiole jaugée de 200 mL."}},
        // 0.2 x 1 / 1 = 200 mL, above every pipette. F = 5: the pipettes give
        // flasks 5x: 25 (5 mL), 50 (10), 100 (20), 250 (50), 500 (100); the
        // closest to 1000 mL is 500 mL. 1000 mL is the largest flask.
        {"200 mL", "1", "0.2", "1", 2,
         {noPipetteFor + "200 mL" + graduated,
          "ou bien préparez V1 = 500 mL (fiole jaugée de 500 mL) : il faudra prélever 100 mL avec une "
          "pipette jaugée de 100 mL.",
          "pour préparer V1 = 1000 mL : une fiole jaugée de 1000 mL."}},
        // 0.005 x 0.1 / 1 = 0.5 mL, below every pipette. F = 200: 1 mL -> 200 mL,
        // 5 mL -> 1000 mL; 200 is closer to 100.
        {"0.5 mL", "1", "0.005", "0.1", 2,
         {noPipetteFor + "0.50 mL" + graduated,
          "ou bien préparez V1 = 200 mL (fiole jaugée de 200 mL) : il faudra prélever 1 mL avec une "
          "pipette jaugée de 1 mL.",
          "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."}},
        // 12 mL, F = 25: flasks 25 (1 mL), 50 (2), 250 (10), 500 (20); 250 is
        // the closest to 300 mL, which is no standard flask.
        {"12 mL from 300 mL", "0.5", "0.02", "0.3", 2,
         {noPipetteFor + "12 mL" + graduated,
          "ou bien préparez V1 = 250 mL (fiole jaugée de 250 mL) : il faudra prélever 10 mL avec une "
          "pipette jaugée de 10 mL.",
          noFlaskFor + "300 mL" + standardFlasks}},
        // 375 mL lies halfway between 250 and 500 mL: the smaller is kept.
        // V0 = 0.02 x 0.375 / 0.5 = 15 mL.
        {"tie between two flasks", "0.5", "0.02", "0.375", 2,
         {noPipetteFor + "15 mL" + graduated,
          "ou bien préparez V1 = 250 mL (fiole jaugée de 250 mL) : il faudra prélever 10 mL avec une "
          "pipette jaugée de 10 mL.",
          noFlaskFor + "375 mL" + standardFlasks}},
        // The same 12 mL shown with one figure is 1E+1 = 10 mL: the 10 mL pipette.
        {"12 mL rounds to 10 mL with one figure", "0.5", "0.02", "0.3", 1,
         {"pour prélever V0 = 10 mL : une pipette jaugée de 10 mL.", noFlaskFor + "300 mL" + standardFlasks}},
        // 24.9 mL: 25 mL with two figures (the 25 mL pipette), 24.9 mL with
        // three; F = 1 / 0.249 makes no pipette fill a standard flask.
        {"24.9 mL, two figures", "1", "0.249", "0.1", 2,
         {"pour prélever V0 = 25 mL : une pipette jaugée de 25 mL.",
          "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."}},
        {"24.9 mL, three figures", "1", "0.249", "0.1", 3,
         {noPipetteFor + "24.9 mL" + graduated, "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."}},
        // 0.02 x 0.025 / 0.1 = 5 mL into the smallest flask, 25 mL.
        {"25 mL flask", "0.1", "0.02", "0.025", 2,
         {"pour prélever V0 = 5.0 mL : une pipette jaugée de 5 mL.",
          "pour préparer V1 = 25 mL : une fiole jaugée de 25 mL."}},
        // 20 mL is below the smallest flask; V0 = 0.05 x 0.02 / 0.1 = 10 mL.
        {"20 mL, no flask", "0.1", "0.05", "0.02", 2,
         {"pour prélever V0 = 10 mL : une pipette jaugée de 10 mL.", noFlaskFor + "20 mL" + standardFlasks}},
        // 1500 mL is above the largest; V0 = 0.01 x 1.5 / 1 = 15 mL; F = 100:
        // 1 mL -> 100 mL, 2 mL -> 200 mL, 5 mL -> 500 mL, 10 mL -> 1000 mL, the closest.
        {"1500 mL, no flask", "1", "0.01", "1.5", 2,
         {noPipetteFor + "15 mL" + graduated,
          "ou bien préparez V1 = 1000 mL (fiole jaugée de 1000 mL) : il faudra prélever 10 mL avec une "
          "pipette jaugée de 10 mL.",
          noFlaskFor + "1500 mL" + standardFlasks}},
        // F = 1 / 0.3: no pipette fills a standard flask, so no change is suggested.
        {"no change of V1 helps", "1", "0.3", "0.1", 2,
         {noPipetteFor + "30 mL" + graduated, "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."}},
        // Extreme data: F = 1e300 / 1e-7 = 1e307, so a pipette times F
        // would leave the 64-bit range; V0 = 1e-7 x 1.2e305 / 1e300 = 12 mL.
        {"a factor near the 64-bit limit", "1e300", "1e-7", "1.2e305", 2,
         {noPipetteFor + "12 mL" + graduated, noFlaskFor + "1.2E308 mL" + standardFlasks}},
        // However large V1, the flask proposed is the closest, the largest a
        // pipette serves. F = 5: flasks 25, 50, 100, 250 and 500 mL; 10^23 mL
        // is as far from each once rounded.
        {"a huge V1", "1", "0.2", "1e20", 2,
         {noPipetteFor + "2.0E+22 mL" + graduated,
          "ou bien préparez V1 = 500 mL (fiole jaugée de 500 mL) : il faudra prélever 100 mL avec une "
          "pipette jaugée de 100 mL.",
          noFlaskFor + "1E23 mL" + standardFlasks}},
        // V1 in mL at the top of the 64-bit range: to 15 figures it leaves
        // it, which only the comparisons see. F = 2: flasks 50, 100 and 200 mL.
        {"V1 in mL at the top of the 64-bit range", "2", "1", "1.7976931348623157e305", 2,
         {noPipetteFor + "9.0E+307 mL" + graduated,
          "ou bien préparez V1 = 200 mL (fiole jaugée de 200 mL) : il faudra prélever 100 mL avec une "
          "pipette jaugée de 100 mL.",
          noFlaskFor + "1.79769313486232E308 mL" + standardFlasks}},
    };
    // clang-format on
    for (const GlasswareCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        ASSERT_EQ(ComputeDilution(c.C0, c.C1, c.V1, c.p, recorder.Output()), DilutionRefusal::None);
        EXPECT_EQ(recorder.Glassware(), c.lines);
    }
}

// ---- Refusals and failures -------------------------------------------------------

struct RefusalCase {
    const char* why;
    const char* C0;
    const char* C1;
    const char* V1;
    DilutionRefusal refusal;
    DilutionDatum datum;  // the one at fault, named by the message
};

TEST(ComputeDilution, RefusalsDeliverNothing) {
    const RefusalCase cases[] = {
        {"empty stock concentration", "", "0.1", "0.1", DilutionRefusal::EmptyDatum,
         DilutionDatum::StockConcentration},
        // C1 is refused before V1 is read, so the letters of V1 do not matter.
        {"empty target concentration", "1", "", "abc", DilutionRefusal::EmptyDatum,
         DilutionDatum::TargetConcentration},
        {"empty volume", "1", "0.1", "", DilutionRefusal::EmptyDatum, DilutionDatum::TargetVolume},
        {"zero stock concentration", "0", "0.1", "0.1", DilutionRefusal::NotPositive,
         DilutionDatum::StockConcentration},
        {"negative target concentration", "1", "-0.1", "0.1", DilutionRefusal::NotPositive,
         DilutionDatum::TargetConcentration},
        {"minus zero volume", "1", "0.1", "-0", DilutionRefusal::NotPositive, DilutionDatum::TargetVolume},
        {"C0 checked first", "0", "", "", DilutionRefusal::NotPositive, DilutionDatum::StockConcentration},
        // C1 is the one to lower.
        {"C1 equal to C0", "0.1", "0.10", "0.1", DilutionRefusal::NotADilution,
         DilutionDatum::TargetConcentration},
        {"C1 above C0", "0.1", "0.2", "0.1", DilutionRefusal::NotADilution,
         DilutionDatum::TargetConcentration},
        // 0.0009 x 0.1 / 1 = 9E-5 L = 0.09 mL, below 0.1 mL: a larger V1 is the remedy.
        {"0.09 mL", "1", "0.0009", "0.1", DilutionRefusal::TooSmallToMeasure, DilutionDatum::TargetVolume},
        // 1E-6 x 1 / 1 = 1E-6 L = 0.001 mL.
        {"0.001 mL", "1", "1e-6", "1", DilutionRefusal::TooSmallToMeasure, DilutionDatum::TargetVolume},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        Recorder recorder;
        std::vector<DilutionDatum> told;
        DilutionOutput output = recorder.Output();
        output.refusedDatum = [&told](DilutionDatum datum) { told.push_back(datum); };
        EXPECT_EQ(ComputeDilution(c.C0, c.C1, c.V1, 2, output), c.refusal);
        EXPECT_EQ(told, std::vector<DilutionDatum>{c.datum});
        EXPECT_TRUE(recorder.results.empty());
        EXPECT_TRUE(recorder.lines.empty());
    }
}

TEST(ComputeDilution, ARefusalsMessageNamesItsDatumFirst) {
    // French punctuation: a no-break space before the colon.
    EXPECT_EQ(RefusalMessage(DilutionRefusal::EmptyDatum, DilutionDatum::StockConcentration),
              "C0\u00A0: il faut entrer des nombres positifs");
    EXPECT_EQ(RefusalMessage(DilutionRefusal::NotPositive, DilutionDatum::TargetConcentration),
              "C1\u00A0: nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(RefusalMessage(DilutionRefusal::TooSmallToMeasure, DilutionDatum::TargetVolume),
              "V1\u00A0: " + RefusalMessage(DilutionRefusal::TooSmallToMeasure));
}

TEST(ComputeDilution, EachRefusalHasItsMessage) {
    EXPECT_EQ(RefusalMessage(DilutionRefusal::None), "");
    // The same texts as the check of positive numbers.
    EXPECT_EQ(RefusalMessage(DilutionRefusal::EmptyDatum), "il faut entrer des nombres positifs");
    EXPECT_EQ(RefusalMessage(DilutionRefusal::NotPositive), "nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(RefusalMessage(DilutionRefusal::NotADilution),
              "la concentration C1 de la solution fille doit être plus petite que la concentration C0 "
              "de la solution mère : une dilution ne peut pas augmenter la concentration.");
    EXPECT_EQ(RefusalMessage(DilutionRefusal::TooSmallToMeasure),
              "le volume de solution mère à prélever est inférieur à 0,1 mL : il est trop petit pour être "
              "mesuré au laboratoire. Préparez un plus grand volume V1, ou diluez d'abord la solution mère.");
}

TEST(ComputeDilution, UnreadableDataAndOverflowsThrowBeforeAnythingIsDelivered) {
    struct Case {
        const char* why;
        const char* separator;
        const char* C0;
        const char* C1;
        const char* V1;
        const char* message;
    } const cases[] = {
        {"letters", ".", "abc", "0.1", "0.1", "'abc' is not a valid floating point value"},
        // A comma or a point is read as the decimal separator, never both in one number.
        {"a comma and a point, the point in force", ".", "1", "0,5.1", "0.1",
         "'0,5.1' is not a valid floating point value"},
        {"a point and a comma, the comma in force", ",", "1", "0,5", "0.1,2",
         "'0.1,2' is not a valid floating point value"},
        {"a datum beyond the 64-bit range", ".", "1e400", "1", "1", "Floating point overflow"},
        // F = 1e300 / 1e-10 = 1e310, beyond the 64-bit range (V0 = 1e-310 L is a tiny number).
        {"a factor beyond the 64-bit range", ".", "1e300", "1e-10", "1", "Floating point overflow"},
        // V1 in mL, which the transcript shows, does not exist as a 64-bit value.
        {"a volume in mL beyond the 64-bit range", ".", "2", "1", "1e306", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        try {
            ComputeDilution(c.C0, c.C1, c.V1, 2, recorder.Output());
            ADD_FAILURE() << "no failure";
        } catch (const ChemistryError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(recorder.results.empty());
        EXPECT_TRUE(recorder.lines.empty());
    }
}

}  // namespace
}  // namespace chemistry
