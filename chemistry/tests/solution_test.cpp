#include "chemistry/solution.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

const char* BoxOf(SoluteMassText which) {
    switch (which) {
        case SoluteMassText::KilogramScientific:
            return "Edit24";
        case SoluteMassText::GramScientific:
            return "Edit25";
        case SoluteMassText::KilogramDecimal:
            return "Edit26";
        case SoluteMassText::GramDecimal:
            return "Edit27";
    }
    // Reached only by a value outside the four enumerators; the "?" would then show up in the
    // event log.
    return "?";
}

// Records every delivery in order: a result as "Edit2x: text", a line as itself.
class Recorder {
public:
    std::vector<std::string> events;
    std::map<std::string, std::string> boxes;
    // What the gram decimal box shows once written; empty: the text written.
    std::string gramDecimalShown;

    // Both callbacks capture `this`, so the Recorder must stay alive and in place for as long as
    // the returned output is used.
    SoluteMassOutput Output() {
        return {
            [this](SoluteMassText which, const std::string& text) {
                events.push_back(std::string(BoxOf(which)) + ": " + text);
                boxes[BoxOf(which)] = text;
                // Only the gram decimal box can be made to show something else. The log and
                // `boxes` already hold the text as delivered, so the replacement is visible only
                // to the code that called back.
                if (which == SoluteMassText::GramDecimal && !gramDecimalShown.empty()) {
                    return gramDecimalShown;
                }
                return text;
            },
            [this](const std::string& line) { events.push_back(line); },
        };
    }

    // Transcript line number `line` (1 to 21), after the four results.
    const std::string& Line(int line) const { return events.at(3 + line); }
};

const std::string kRule(55, '_');

// ---- Results -------------------------------------------------------------------

struct ResultCase {
    const char* separator;
    const char* volume;
    const char* concentration;
    const char* molarMass;
    int p;
    const char* kilogramScientific;
    const char* gramScientific;
    const char* kilogramDecimal;
    const char* gramDecimal;
    const char* n;
};

TEST(ComputeSoluteMass, ResultTextsInTheirOrder) {
    const ResultCase cases[] = {
        // The help memo's example, m one unit of the last place below 7.488.
        {".", "3.0", "0.01", "249.6", 1, "7E-3", "7E+0", "0.007", "7", "0.03"},
        {".", "3.0", "0.01", "249.6", 2, "7.5E-03", "7.5E+00", "0.0075", "7.5", "0.03"},
        {".", "3.0", "0.01", "249.6", 3, "7.49E-03", "7.49E+00", "0.00749", "7.49", "0.03"},
        {".", "3.0", "0.01", "249.6", 4, "7.488E-03", "7.488E+00", "0.007488", "7.488", "0.03"},
        {".", "3.0", "0.01", "249.6", 10, "7.488000000E-03", "7.488000000E+00", "0.007488", "7.488", "0.03"},
        // The same typed with the comma in force: the one-digit texts have no separator.
        {",", "3,0", "0,01", "249,6", 1, "7E-3", "7E+0", "0,007", "7", "0,03"},
        {",", "3,0", "0,01", "249,6", 2, "7,5E-03", "7,5E+00", "0,0075", "7,5", "0,03"},
        // m = 120 g: more integer digits than p falls back to scientific form.
        {".", "2", "1", "60", 1, "1E-1", "1E+2", "0.1", "1E2", "2"},
        {".", "2", "1", "60", 2, "1.2E-01", "1.2E+02", "0.12", "1.2E2", "2"},
        {".", "2", "1", "60", 3, "1.20E-01", "1.20E+02", "0.12", "120", "2"},
        // The window's initial data.
        {".", "0", "0", "0", 1, "0E+0", "0E+0", "0", "0", "0"},
        {".", "0", "0", "0", 2, "0.0E+00", "0.0E+00", "0", "0", "0"},
        // Negative data are not refused.
        {".", "3.0", "-0.01", "249.6", 1, "-7E-3", "-7E+0", "-0.007", "-7", "-0.03"},
        {".", "3.0", "-0.01", "249.6", 2, "-7.5E-03", "-7.5E+00", "-0.0075", "-7.5", "-0.03"},
        // 18 digits show the product: (c x V) x M in extended precision, rounded
        // once, gives the double nearest 0.4; rounding c x V to 64 bits first
        // would give 4.00000000000000078E-01.
        {".", "0.1", "0.1", "40", 18, "4.00000000000000019E-04", "4.00000000000000022E-01",
         "0.000400000000000000019", "0.400000000000000022", "0.01"},
        // 0.5000 L x 0.0100 mol/L x 58.5 g/mol = 0.2925 g by hand, a tie at 3
        // figures: stored just below it in grams and just above it in
        // kilograms, both are rounded from their 15 figures, as by hand.
        {".", "0.5000", "0.0100", "58.5", 3, "2.93E-04", "2.93E-01", "0.000293", "0.293", "0.005"},
        {",", "0,5000", "0,0100", "58,5", 3, "2,93E-04", "2,93E-01", "0,000293", "0,293", "0,005"},
        {".", "0.5000", "0.0100", "58.5", 2, "2.9E-04", "2.9E-01", "0.00029", "0.29", "0.005"},
        {".", "0.5000", "0.0100", "58.5", 1, "3E-4", "3E-1", "0.0003", "0.3", "0.005"},
        // The carry lengthens the integer part: 99.95 g to 3 figures is 100 g.
        {".", "1", "1", "99.95", 3, "1.00E-01", "1.00E+02", "0.1", "100", "1"},
        // Just below a tie at 15 figures: rounds down.
        {".", "1", "1", "0.292499999999999", 3, "2.92E-04", "2.92E-01", "0.000292", "0.292", "1"},
        // p is any int: only 1 takes the one-digit path; any other p below 2
        // acts as 2, above 18 as 18. Data exact in binary: m = (1 x 0.5) x 250
        // = 125 g, kg = 0.125 (a tie, rounded half away from zero).
        {".", "0.5", "1", "250", 0, "1.3E-01", "1.3E+02", "0.13", "1.3E2", "0.5"},
        {".", "0.5", "1", "250", -1, "1.3E-01", "1.3E+02", "0.13", "1.3E2", "0.5"},
        {".", "0.5", "1", "250", INT_MIN, "1.3E-01", "1.3E+02", "0.13", "1.3E2", "0.5"},
        {".", "0.5", "1", "250", 11, "1.2500000000E-01", "1.2500000000E+02", "0.125", "125", "0.5"},
        {".", "0.5", "1", "250", INT_MAX, "1.25000000000000000E-01", "1.25000000000000000E+02", "0.125",
         "125", "0.5"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " " + c.concentration + " " + c.molarMass +
                     " p=" + std::to_string(c.p) + " with " + c.separator);
        ScopedSeparator scoped(c.separator);
        Recorder recorder;
        ComputeSoluteMass(c.volume, c.concentration, c.molarMass, c.p, recorder.Output());

        ASSERT_EQ(recorder.events.size(), 25u);
        const std::string kgScientific = std::string("Edit24: ") + c.kilogramScientific;
        const std::string gScientific = std::string("Edit25: ") + c.gramScientific;
        const std::string kgDecimal = std::string("Edit26: ") + c.kilogramDecimal;
        const std::string gDecimal = std::string("Edit27: ") + c.gramDecimal;
        const std::vector<std::string> results(recorder.events.begin(), recorder.events.begin() + 4);
        if (c.p == 1) {  // the one-digit results come in their own order
            EXPECT_EQ(results, (std::vector<std::string>{kgScientific, kgDecimal, gScientific, gDecimal}));
        } else {
            EXPECT_EQ(results, (std::vector<std::string>{kgScientific, gScientific, kgDecimal, gDecimal}));
        }
        EXPECT_EQ(recorder.Line(11), std::string(" Soit n=") + c.n + "mol");
        EXPECT_EQ(recorder.Line(18), std::string("ici on a : m =") + c.molarMass + "g/molx" + c.n + "mol");
        EXPECT_EQ(recorder.Line(20), std::string("ou m =") + c.gramDecimal + " g en notation décimale");
    }
}

TEST(ComputeSoluteMass, OneDigitResultsRoundAndReadBack) {
    struct Case {
        const char* molarMass;  // with V = 1 L and c = 1 mol/L, m is M in grams
        const char* gramScientific;
        const char* gramDecimal;
    };
    const Case cases[] = {
        {"9.6", "1E+1", "10"},  // the carry lengthens the number
        // 0.95 g by hand, stored just below 0.95: rounded from its 15 figures,
        // half away from zero, as by hand.
        {"0.95", "1E+0", "1"},
        {"99.6", "1E+2", "1E2"},       // three integer digits: scientific form
        {"0.0003", "3E-4", "0.0003"},  // the smallest decimal form
        {"0.00001", "1E-5", "1E-5"},   // below 0.0001: scientific form
        {"12345", "1E+4", "1E4"},
    };
    for (const char* separator : {".", ","}) {
        ScopedSeparator scoped(separator);
        for (const Case& c : cases) {
            std::string molarMass = c.molarMass;
            if (std::string(separator) == "," && molarMass.find('.') != std::string::npos) {
                molarMass.replace(molarMass.find('.'), 1, ",");
            }
            SCOPED_TRACE(molarMass);
            std::string gramDecimal = c.gramDecimal;
            if (std::string(separator) == "," && gramDecimal.find('.') != std::string::npos) {
                gramDecimal.replace(gramDecimal.find('.'), 1, ",");
            }
            Recorder recorder;
            ComputeSoluteMass("1", "1", molarMass, 1, recorder.Output());
            EXPECT_EQ(recorder.boxes["Edit25"], c.gramScientific);
            EXPECT_EQ(recorder.boxes["Edit27"], gramDecimal);
        }
    }
}

// ---- The transcript ------------------------------------------------------------

TEST(ComputeSoluteMass, HelpMemoExampleWithTwoFigures) {
    ScopedSeparator scoped(".");
    Recorder recorder;
    ComputeSoluteMass("3.0", "0.01", "249.6", 2, recorder.Output());
    const std::vector<std::string> expected = {
        "Edit24: 7.5E-03",
        "Edit25: 7.5E+00",
        "Edit26: 0.0075",
        "Edit27: 7.5",
        "voici le détail des calculs effectués par l ordinateur",
        "_______________________________________________________",
        "vous avez entré le volume de solution  suivant",
        "V=3.0L",
        "_______________________________________________________",
        "vous avez choisi la concentration suivante:",
        " c =0.01mol/L",
        "______________________________________________________ ",
        "la quantité de matière est donnée par n = c xV",
        "ici , on a : n=0.01mol/L x3.0L",
        " Soit n=0.03mol",
        "_______________________________________________________",
        "vous avez entré la masse molaire suivante",
        "M=249.6g/mol",
        "_______________________________________________________",
        "la masse de soluté solide nécessaire est donnée par:",
        " m = M x n ",
        "ici on a : m =249.6g/molx0.03mol",
        "Soit : m = 7.5E+00g  en notation scientfique normalisée",
        "ou m =7.5 g en notation décimale",
        "vous pouvez utiliser la calculatrice de windows pour vérifier les calculs",
    };
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(recorder.Line(2), kRule);
    EXPECT_EQ(recorder.Line(8), std::string(54, '_') + " ");
}

TEST(ComputeSoluteMass, OneFigureWithTextsQuotedAsTyped) {
    ScopedSeparator scoped(".");
    Recorder recorder;
    ComputeSoluteMass("3.0 ", " 0.01", "249.6  ", 1, recorder.Output());
    // Blanks around the typed texts do not disturb the calculation, n is still 0.03, but they
    // reappear wherever a text is quoted, as in "V=3.0 L". The one-figure path also has its own
    // wording: the scientific line puts a blank before the g, which the line for two figures does
    // not.
    const std::vector<std::string> expected = {
        "Edit24: 7E-3",
        "Edit26: 0.007",
        "Edit25: 7E+0",
        "Edit27: 7",
        "voici le détail des calculs effectués par l ordinateur",
        kRule,
        "vous avez entré le volume de solution  suivant",
        "V=3.0 L",
        kRule,
        "vous avez choisi la concentration suivante:",
        " c = 0.01mol/L",
        std::string(54, '_') + " ",
        "la quantité de matière est donnée par n = c xV",
        "ici , on a : n= 0.01mol/L x3.0 L",
        " Soit n=0.03mol",
        kRule,
        "vous avez entré la masse molaire suivante",
        "M=249.6  g/mol",
        kRule,
        "la masse de soluté solide nécessaire est donnée par:",
        " m = M x n ",
        "ici on a : m =249.6  g/molx0.03mol",
        "Soit : m = 7E+0 g  en notation scientifique normalisée",
        "ou m =7 g en notation décimale",
        "vous pouvez utiliser la calculatrice de windows pour vérifier les calculs",
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST(ComputeSoluteMass, GramDecimalLineQuotesTheBoxOnlyForOneFigure) {
    ScopedSeparator scoped(".");
    Recorder one;
    one.gramDecimalShown = "7 shown";
    ComputeSoluteMass("3.0", "0.01", "249.6", 1, one.Output());
    EXPECT_EQ(one.Line(20), "ou m =7 shown g en notation décimale");

    Recorder two;
    two.gramDecimalShown = "7.5 shown";
    ComputeSoluteMass("3.0", "0.01", "249.6", 2, two.Output());
    EXPECT_EQ(two.Line(20), "ou m =7.5 g en notation décimale");
}

// ---- Failures ------------------------------------------------------------------

TEST(ComputeSoluteMass, EarlyFailuresDeliverNothing) {
    struct Case {
        const char* separator;
        std::string volume;
        std::string concentration;
        std::string molarMass;
        std::string message;
        // Selects the expected exception type: true for EOverflow, false for EConvertError. The
        // message alone would not prove the type.
        bool overflow;
    };
    const std::string overflow = "Floating point overflow";
    // Cases with several bad texts show the reading order, since only the first failure is
    // reported. In the first one both "abc" and "0,5" are invalid, and the message names "0,5",
    // the concentration. With "1e400" as concentration the overflow wins over the invalid volume
    // "abc". In the last two the data fit, but the products 1e400 and -1e410 do not.
    const Case cases[] = {
        // The concentration is read first, then the volume, then the molar mass.
        {".", "abc", "0,5", "249.6", "'0,5' is not a valid floating point value", false},
        {".", "", "", "", "'' is not a valid floating point value", false},
        {".", " x y", "0.01", "?", "' x y' is not a valid floating point value", false},
        {".", "3.0", "0.01", " 249,6", "' 249,6' is not a valid floating point value", false},
        {",", "3.0", "0,01", "249,6", "'3.0' is not a valid floating point value", false},
        // A value beyond the 64-bit range fails when stored, before the next text is read.
        {".", "3.0", "0.01", "1e400", overflow, true},
        {".", "abc", "1e400", "", overflow, true},
        {".", "3.0", "-1e400", "249.6", overflow, true},
        // The mass itself beyond the range.
        {".", "1e200", "1e200", "1", overflow, true},
        {".", "1e200", "-1e200", "1e10", overflow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume + " | " + c.concentration + " | " + c.molarMass);
        ScopedSeparator scoped(c.separator);
        // p = 1 takes a separate path from the other values, so both paths must fail in the same
        // way.
        for (int p : {1, 2}) {
            Recorder recorder;
            try {
                ComputeSoluteMass(c.volume, c.concentration, c.molarMass, p, recorder.Output());
                // Without this line a call that returned normally would reach neither handler, and
                // only the check for an empty log could notice.
                ADD_FAILURE() << "no failure";
            } catch (const EConvertError& e) {
                EXPECT_FALSE(c.overflow);
                EXPECT_EQ(e.message(), c.message);
            } catch (const EOverflow& e) {
                EXPECT_TRUE(c.overflow);
                EXPECT_EQ(e.message(), c.message);
            }
            // Not even a result box may be written, so the three texts and the mass have to be
            // settled before the first callback.
            EXPECT_TRUE(recorder.events.empty());
        }
    }
}

TEST(ComputeSoluteMass, AmountBeyondTheRangeFailsAfterLineSeven) {
    // c x V = 1e400 does not fit 64 bits while m = 1e100 does.
    ScopedSeparator scoped(".");
    // Lives outside the throwing call, so the events delivered up to the exception can still be
    // compared afterwards.
    Recorder recorder;
    EXPECT_THROW(ComputeSoluteMass("1e200", "1e200", "1e-300", 2, recorder.Output()), EOverflow);
    // The mass is 1e400 x 1e-300 = 1e100 g, or 1e97 kg, so the four boxes are filled. The amount
    // n, needed for the later lines, is too large for a double and stops the transcript after the
    // concentration. What was delivered by then is not taken back, so a caller can be left with
    // results and a partial transcript.
    const std::vector<std::string> expected = {
        "Edit24: 1.0E+97",
        "Edit25: 1.0E+100",
        "Edit26: 1E97",
        "Edit27: 1E100",
        "voici le détail des calculs effectués par l ordinateur",
        kRule,
        "vous avez entré le volume de solution  suivant",
        "V=1e200L",
        kRule,
        "vous avez choisi la concentration suivante:",
        " c =1e200mol/L",
    };
    EXPECT_EQ(recorder.events, expected);
}

// The steps at the bench for the mass shown: the weighing and the flask
// name m and V as the boxes show them, V read in mL to 15 figures; nothing
// when there is nothing to weigh or a text does not read.
TEST(SolutionBenchLines, TheWeighingAndTheFlaskOfV) {
    const struct {
        const char* name;
        const char* separator;
        const char* volume;
        const char* grams;
        std::string weighing;  // step 2; "" for no bench at all
        std::string flask;     // the last line
    } cases[] = {
        {"a standard flask", ".", "0.2500", "1.46", "2. peser m = 1.46 g de soluté solide dans la coupelle;",
         "pour préparer V = 250 mL : une fiole jaugée de 250 mL."},
        {"0.1 L written as 100 mL though stored a hair off", ".", "0.1", "0.58",
         "2. peser m = 0.58 g de soluté solide dans la coupelle;",
         "pour préparer V = 100 mL : une fiole jaugée de 100 mL."},
        {"no standard flask, the comma", ",", "0,3", "1,2E2",
         "2. peser m = 1,2E2 g de soluté solide dans la coupelle;",
         "aucune fiole jaugée standard ne contient V = 300 mL : choisissez si possible 25, 50, 100, 200, "
         "250, "
         "500 ou 1000 mL."},
        {"nothing to weigh", ".", "0.1000", "0", "", ""},
        {"no volume", ".", "0", "7.5", "", ""},
        {"a mass the box cut", ".", "3.0", "7.", "2. peser m = 7. g de soluté solide dans la coupelle;",
         "aucune fiole jaugée standard ne contient V = 3000 mL : choisissez si possible 25, 50, 100, 200, "
         "250, 500 ou 1000 mL."},
        {"an unreadable mass", ".", "3.0", "x", "", ""},
        {"a volume in mL beyond the range", ".", "1e306", "1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        const std::vector<std::string> lines = SolutionBenchLines(c.volume, c.grams);
        if (c.weighing.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[0], kRule);
        EXPECT_EQ(lines[1], "au laboratoire:");
        EXPECT_EQ(lines[3], c.weighing);
        EXPECT_EQ(lines[7], "6. compléter avec de l'eau distillée jusqu'au trait de jauge;");
        EXPECT_EQ(lines[8], "7. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.");
        EXPECT_EQ(lines[9], kRule);
        EXPECT_EQ(lines[10], "verrerie à utiliser:");
        EXPECT_EQ(lines[12], c.flask);
    }
}

}  // namespace
}  // namespace chemistry
