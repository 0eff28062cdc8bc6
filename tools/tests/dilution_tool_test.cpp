// The dilution tool's flow, as both faces show it: " valider les données"
// with its five results, transcript and last calculation; the refusals,
// which empty the results, name their datum and give it the focus; the
// failures ending in the error display; g/L with M; "vérifier " and the
// order of its messages; the reset; the units; C0 handed over by the
// bottle's label and when it is forgotten.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/bottle_label_tool.h"
#include "tools/dilution_tool.h"
#include "tools/figures_check.h"
#include "tools/sheet_html.h"

namespace tools {
namespace {

using chemistry::ConcentrationUnit;
using chemistry::DilutionDatum;
using chemistry::DilutionRefusal;
using chemistry::ScopedSeparator;

const std::string kCorrect =
    " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.";
const std::string kIncorrect = "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ";
const std::string kNeedNumbers = "il faut entrer des nombres positifs";
const std::string kNotPositive = "nombre négatif ou nul  non autorisé ";
const std::string kStartAgain = " recommencez avec des valeurs positives";
const std::string kNbsp = "\u00A0";

const std::vector<std::string> kResultBoxes = {"l-sci", "ml-sci", "l-dec", "ml-dec", "factor"};
const std::string kWaterFirst =
    "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 = 100 mL;";

}  // namespace

// An effect as a failed expectation shows it.
void PrintTo(const Effect& effect, std::ostream* out) {
    std::visit(
        [out](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, BoxText>) {
                *out << "text " << e.box << " = \"" << e.text << '"';
            } else if constexpr (std::is_same_v<E, MemoLines>) {
                *out << "lines " << e.memo << (e.replace ? " (replace)" : "") << " x" << e.lines.size();
            } else if constexpr (std::is_same_v<E, MessageBox>) {
                *out << "message " << static_cast<int>(e.kind) << " \"" << e.text << '"';
            } else if constexpr (std::is_same_v<E, BoxMark>) {
                *out << "mark " << e.box << " \"" << e.text << '"';
            } else if constexpr (std::is_same_v<E, Enabled>) {
                *out << "enable " << e.control << ' ' << e.enabled;
            } else {
                *out << "focus " << e.box;
            }
        },
        effect);
}

namespace {

Effect Box(const std::string& box, const std::string& text) {
    return BoxText{box, text};
}
Effect Plain(const std::string& text) {
    return MessageBox{MessageKind::Plain, "", text};
}
Effect Error(const std::string& text) {
    return MessageBox{MessageKind::Error, "", text};
}

Values Typed(const std::string& C0, const std::string& C1, const std::string& V1, int p = 2,
             const std::string& M = "") {
    return {{"stock", C0}, {"target", C1}, {"volume", V1}, {"p", std::to_string(p)}, {"molar-mass", M}};
}

// The transcript the core delivers for data in mol/L.
chemistry::Transcript TranscriptOf(const std::string& C0, const std::string& C1, const std::string& V1, int p,
                                   chemistry::StockOrigin origin = {}) {
    chemistry::Transcript lines;
    chemistry::ComputeDilution(C0, C1, V1, p,
                               {.putResult = [](chemistry::DilutionText, const std::string&) {},
                                .appendLine = [&lines](const std::string& line) { lines.push_back(line); }},
                               origin);
    return lines;
}

// What a refusal or a failure shows first: the results emptied, nothing to print.
std::vector<Effect> EmptiedResults() {
    std::vector<Effect> effects;
    for (const std::string& box : kResultBoxes)
        effects.push_back(Box(box, ""));
    effects.push_back(Enabled{"print", false});
    return effects;
}

std::vector<Effect> Joined(std::vector<std::vector<Effect>> parts) {
    std::vector<Effect> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a success shows: the five results, the lines, "print" enabled.
std::vector<Effect> Success(const std::vector<std::string>& results, const chemistry::Transcript& lines) {
    std::vector<Effect> effects;
    for (std::size_t k = 0; k < kResultBoxes.size(); ++k)
        effects.push_back(Box(kResultBoxes[k], results.at(k)));
    effects.push_back(MemoLines{"memo", lines, false});
    effects.push_back(Enabled{"print", true});
    return effects;
}

std::vector<std::string> MemoOf(const Outcome& shown) {
    std::vector<std::string> lines;
    for (const Effect& effect : shown.effects()) {
        if (const auto* memo = std::get_if<MemoLines>(&effect))
            lines.insert(lines.end(), memo->lines.begin(), memo->lines.end());
    }
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- " valider les données" ---------------------------------------------------------

struct ValidateCase {
    const char* name;
    const char* separator;
    Values typed;
    std::vector<std::string> results;  // V0: L, mL scientific; L, mL decimal; F
};

const ValidateCase kValidateCases[] = {
    {"help example, p 1", ".", Typed("0.10", "0.010", "0.100", 1), {"1E-2", "1E+1", "0.01", "10", "10"}},
    {"help example, p 2",
     ".",
     Typed("0.10", "0.010", "0.100", 2),
     {"1.0E-02", "1.0E+01", "0.010", "10", "10"}},
    {"help example, p 3",
     ".",
     Typed("0.10", "0.010", "0.100", 3),
     {"1.00E-02", "1.00E+01", "0.0100", "10.0", "10.0"}},
    {"12 mL, p 2", ".", Typed("0.5", "0.02", "0.3", 2), {"1.2E-02", "1.2E+01", "0.012", "12", "25"}},
    {"V1 typed in mL, computed all the same",
     ".",
     Typed("1", "0.1", "250", 2),
     {"2.5E+01", "2.5E+04", "25", "25000", "10"}},
    {"comma", ",", Typed("0,5", "0,02", "0,3", 3), {"1,20E-02", "1,20E+01", "0,0120", "12,0", "25,0"}},
    // Either separator is read, whichever is in force; the results use the one in force.
    {"points while the comma is in force",
     ",",
     Typed("0.5", "0.02", "0.3", 3),
     {"1,20E-02", "1,20E+01", "0,0120", "12,0", "25,0"}},
    {"commas while the point is in force",
     ".",
     Typed("0,5", "0,02", "0.3", 3),
     {"1.20E-02", "1.20E+01", "0.0120", "12.0", "25.0"}},
    // 0.01875 L = 18.75 mL by hand: both units round the tie half away from zero.
    {"0.01875 L, a tie",
     ",",
     Typed("0,0800", "0,0300", "0,0500", 3),
     {"1,88E-02", "1,88E+01", "0,0188", "18,8", "2,67"}},
    // p as a face hands it over, brought into 1 to 10.
    {"p 0 read as 1", ".", Typed("0.10", "0.010", "0.100", 0), {"1E-2", "1E+1", "0.01", "10", "10"}},
};

TEST(DilutionToolValidate, TheFiveResultsThenTheTranscriptThenPrint) {
    for (const ValidateCase& c : kValidateCases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        DilutionTool tool;
        const Outcome shown = tool.Validate(c.typed);
        const int p = FiguresOf(c.typed);
        const chemistry::Transcript lines = TranscriptOf(
            ValueOf(c.typed, "stock"), ValueOf(c.typed, "target"), ValueOf(c.typed, "volume"), p);
        EXPECT_EQ(shown.effects(), Success(c.results, lines));
        ASSERT_TRUE(tool.LastCalculation());
        EXPECT_EQ(tool.LastCalculation()->results, c.results);
        EXPECT_EQ(tool.LastCalculation()->lines, lines);
        EXPECT_EQ(tool.LastCalculation()->p, p);
        EXPECT_FALSE(tool.LastCalculation()->label);
        // The sheet writes the results as the boxes show them.
        ASSERT_TRUE(tool.LastSheet());
        std::vector<std::string> onSheet;
        for (const ResultRow& row : tool.LastSheet()->results) {
            for (const Quantity& value : row.values)
                onSheet.push_back(value.text);
        }
        EXPECT_EQ(onSheet, c.results);
    }
}

TEST(DilutionToolValidate, TheHelpsWorkedExampleComputesAsTheHelpSays) {
    ScopedSeparator scoped(".");
    DilutionTool tool;
    tool.Validate(Typed("0.10", "0.010", "0.100", 2));
    const std::vector<std::string>& help = DilutionTool::HelpText();
    const std::vector<std::string>& results = tool.LastCalculation()->results;
    EXPECT_TRUE(Contains(help, "V0 = " + results[2] + " L = " + results[3] + " mL"));
    EXPECT_TRUE(Contains(help, "F = 0.10 mol/L / 0.010 mol/L = " + results[4]));
    // The memo opens on the help.
    EXPECT_EQ(FindField(DilutionTool::Fields(), "memo").text.rfind("remarque préliminaire:\n", 0), 0U);
}

// ---- Refusals and failures ----------------------------------------------------------

struct RefusalCase {
    const char* name;
    Values typed;
    ConcentrationUnit stockUnit;
    ConcentrationUnit targetUnit;
    std::string message;
    std::string box;  // given the focus
};

std::string Named(DilutionRefusal refusal, DilutionDatum datum) {
    return chemistry::RefusalMessage(refusal, datum);
}

constexpr auto kMol = ConcentrationUnit::MolePerLitre;
constexpr auto kGrams = ConcentrationUnit::GramPerLitre;

// Built when a test runs: the core's messages are not there before main.
std::vector<RefusalCase> RefusalCases() {
    return {
        {"the opening zeros", Typed("0", "0", "0"), kMol, kMol,
         Named(DilutionRefusal::NotPositive, DilutionDatum::StockConcentration), "stock"},
        {"empty volume", Typed("1", "0.1", ""), kMol, kMol,
         Named(DilutionRefusal::EmptyDatum, DilutionDatum::TargetVolume), "volume"},
        {"empty stock", Typed("", "0.1", "0.1"), kMol, kMol, "C0" + kNbsp + ": " + kNeedNumbers, "stock"},
        {"negative target", Typed("1", "-0.1", "0.1"), kMol, kMol, "C1" + kNbsp + ": " + kNotPositive,
         "target"},
        {"C1 equal to C0", Typed("0.1", "0.10", "0.1"), kMol, kMol,
         Named(DilutionRefusal::NotADilution, DilutionDatum::TargetConcentration), "target"},
        {"C1 above C0", Typed("0.1", "0.5", "0.1"), kMol, kMol,
         Named(DilutionRefusal::NotADilution, DilutionDatum::TargetConcentration), "target"},
        {"0.09 mL", Typed("1", "0.0009", "0.1"), kMol, kMol,
         Named(DilutionRefusal::TooSmallToMeasure, DilutionDatum::TargetVolume), "volume"},
        // g/L without a usable M, or a g/L that is no positive number.
        {"C0 in g/L, M empty", Typed("365", "0.1", "0.1"), kGrams, kMol, "M" + kNbsp + ": " + kNeedNumbers,
         "molar-mass"},
        {"C1 in g/L, M empty", Typed("1", "3.65", "0.1"), kMol, kGrams, "M" + kNbsp + ": " + kNeedNumbers,
         "molar-mass"},
        {"M zero", Typed("365", "0.1", "0.1", 2, "0"), kGrams, kMol, "M" + kNbsp + ": " + kNotPositive,
         "molar-mass"},
        {"C0 in g/L empty", Typed("", "0.1", "0.1", 2, "36.5"), kGrams, kMol,
         "C0" + kNbsp + ": " + kNeedNumbers, "stock"},
        {"C1 in g/L negative", Typed("1", "-3.65", "0.1", 2, "36.5"), kMol, kGrams,
         "C1" + kNbsp + ": " + kNotPositive, "target"},
        // Converted, 3.65 g/L is C1 = 0.1 mol/L = C0: no dilution.
        {"C1 converted equal to C0", Typed("0.1", "3.65", "0.1", 2, "36.5"), kMol, kGrams,
         Named(DilutionRefusal::NotADilution, DilutionDatum::TargetConcentration), "target"},
    };
}

TEST(DilutionToolRefusal, EmptiesTheFiveResultsNamesItsDatumAndGivesItTheFocus) {
    ScopedSeparator scoped(".");
    for (const RefusalCase& c : RefusalCases()) {
        SCOPED_TRACE(c.name);
        DilutionTool tool;
        tool.Validate(Typed("0.10", "0.010", "0.100"));
        const std::optional<DilutionCalculation> before = tool.LastCalculation();
        tool.SetUnit("stock-unit", c.stockUnit);
        tool.SetUnit("target-unit", c.targetUnit);
        const Outcome shown = tool.Validate(c.typed);
        EXPECT_EQ(shown.effects(), Joined({EmptiedResults(), {Plain(c.message), FocusBox{c.box}}}));
        // No sheet of the calculation before beside the data refused.
        ASSERT_TRUE(before);
        EXPECT_FALSE(tool.LastCalculation());
        EXPECT_FALSE(tool.LastSheet());
    }
}

struct FailureCase {
    const char* name;
    Values typed;
    ConcentrationUnit stockUnit;
    std::string shown;
};

const FailureCase kFailureCases[] = {
    {"a comma and a point in one number", Typed("1", "0,5.1", "0.1"), kMol,
     "'0,5.1' is not a valid floating point value."},
    {"letters", Typed("abc", "0.1", "0.1"), kMol, "'abc' is not a valid floating point value."},
    {"a datum beyond the 64-bit range", Typed("1e400", "0.1", "0.1"), kMol, "Floating point overflow."},
    {"a factor beyond the 64-bit range", Typed("1e300", "1e-10", "1"), kMol, "Floating point overflow."},
    {"M unreadable", Typed("365", "0.1", "0.1", 2, "abc"), kGrams,
     "'abc' is not a valid floating point value."},
    {"C0 beyond the range once converted", Typed("1e300", "0.1", "0.1", 2, "1e-300"), kGrams,
     "Floating point overflow."},
};

TEST(DilutionToolFailure, EmptiesTheResultsBeforeTheErrorDisplayAndAddsNoLine) {
    ScopedSeparator scoped(".");
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        DilutionTool tool;
        tool.SetUnit("stock-unit", c.stockUnit);
        const Outcome shown = tool.Validate(c.typed);
        EXPECT_TRUE(shown.failed());
        EXPECT_EQ(shown.effects(), Joined({EmptiedResults(), {Error(c.shown)}}));
        EXPECT_FALSE(tool.LastCalculation());
        EXPECT_FALSE(tool.LastSheet());
    }
}

// ---- g/L ---------------------------------------------------------------------------

struct GramCase {
    const char* name;
    const char* separator;
    Values typed;
    ConcentrationUnit stockUnit;
    ConcentrationUnit targetUnit;
    std::string stockInMol;  // C0 and C1 as the dilution reads them
    std::string targetInMol;
};

const GramCase kGramCases[] = {
    // HCl, M = 36.5 g/mol: 365 g/L = 10 mol/L, 3.65 g/L = 0.1 mol/L.
    {"C0 in g/L", ".", Typed("365", "0.100", "0.1000", 3, "36.5"), kGrams, kMol, "10", "0.100"},
    {"C1 in g/L", ".", Typed("1.00", "3.65", "0.100", 3, "36.5"), kMol, kGrams, "1.00", "0.1"},
    {"both in g/L", ".", Typed("365", "3.65", "0.250", 2, "36.5"), kGrams, kGrams, "10", "0.1"},
    // NaCl, M = 58.5 g/mol: 117 g/L = 2 mol/L.
    {"comma", ",", Typed("117", "0,200", "0,500", 3, "58,5"), kGrams, kMol, "2", "0,200"},
};

TEST(DilutionToolGramPerLitre, GivesTheResultsOfTheEquivalentInMolPerLitreAfterTheConversionsLines) {
    for (const GramCase& c : kGramCases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        DilutionTool tool;
        tool.SetUnit("stock-unit", c.stockUnit);
        tool.SetUnit("target-unit", c.targetUnit);
        const Outcome shown = tool.Validate(c.typed);
        DilutionTool inMol;
        const Values equivalent =
            Typed(c.stockInMol, c.targetInMol, ValueOf(c.typed, "volume"), FiguresOf(c.typed));
        inMol.Validate(equivalent);
        const std::vector<std::string>& results = inMol.LastCalculation()->results;
        // The conversions' lines, C0's then C1's, before the dilution's.
        chemistry::Transcript lines;
        for (const auto& [typed, unit, name] : {std::tuple{ValueOf(c.typed, "stock"), c.stockUnit, "C0"},
                                                std::tuple{ValueOf(c.typed, "target"), c.targetUnit, "C1"}}) {
            if (unit != kGrams)
                continue;
            chemistry::ConvertedConcentration converted;
            chemistry::ConvertConcentration(typed, kGrams, ValueOf(c.typed, "molar-mass"), name, converted);
            lines.insert(lines.end(), converted.lines.begin(), converted.lines.end());
        }
        const chemistry::Transcript dilution = inMol.LastCalculation()->lines;
        lines.insert(lines.end(), dilution.begin(), dilution.end());
        EXPECT_EQ(shown.effects(), Success(results, lines));
        const DilutionCalculation& done = *tool.LastCalculation();
        EXPECT_EQ(done.stock.gramPerLitre, c.stockUnit == kGrams);
        EXPECT_EQ(done.target.gramPerLitre, c.targetUnit == kGrams);
        EXPECT_EQ(done.stock.typed, ValueOf(c.typed, "stock"));
        EXPECT_EQ(done.molarMass, ValueOf(c.typed, "molar-mass"));
    }
}

TEST(DilutionToolGramPerLitre, TheMemoSaysWhichUnitWasTypedThenConvertsOnce) {
    ScopedSeparator scoped(".");
    DilutionTool tool;
    tool.SetUnit("stock-unit", kGrams);
    const std::vector<std::string> memo = MemoOf(tool.Validate(Typed("365", "0.100", "0.1000", 3, "36.5")));
    ASSERT_GE(memo.size(), 2U);
    EXPECT_EQ(memo[0], "vous avez entré la concentration C0 en g/L: Cm0 = 365 g/L");
    EXPECT_EQ(
        memo[1],
        "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C0 = Cm0 / M = 365 g/L / 36.5 g/mol = "
        "10 mol/L");
    EXPECT_EQ(tool.LastCalculation()->results[3], "1.00");  // 0.100 x 100.0 mL / 10
    EXPECT_EQ(tool.LastCalculation()->stock.molePerLitre, "10");
}

// ---- Units -------------------------------------------------------------------------

struct UnitCase {
    ConcentrationUnit stock;
    ConcentrationUnit target;
    const char* stockPlain;
    const char* targetSymbol;
    bool massEnabled;
};

TEST(DilutionToolUnits, ShowTheirTextsBesideTheBoxesAndEnableMWhileEitherIsInGramPerLitre) {
    const UnitCase cases[] = {
        {kMol, kMol, "mol/L", "$mol.L$>-$>1", false},
        {kGrams, kMol, "g/L", "$mol.L$>-$>1", true},
        {kMol, kGrams, "mol/L", "$g.L$>-$>1", true},
        {kGrams, kGrams, "g/L", "$g.L$>-$>1", true},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(c.stockPlain) + " " + c.targetSymbol);
        DilutionTool tool;
        tool.SetUnit("stock-unit", c.stock);
        const Outcome shown = tool.SetUnit("target-unit", c.target);
        const std::vector<Effect> expected = {
            Box("stock-unit", c.stockPlain),
            Box("stock-symbol", DilutionTool::UnitTexts(c.stock).symbol),
            Box("stock-unit-label", c.stockPlain),
            Box("target-unit", DilutionTool::UnitTexts(c.target).plain),
            Box("target-symbol", c.targetSymbol),
            Box("target-unit-label", DilutionTool::UnitTexts(c.target).plain),
            Enabled{"molar-mass-label", c.massEnabled},
            Enabled{"molar-mass", c.massEnabled},
            Enabled{"molar-mass-unit", c.massEnabled},
            Enabled{"compute-molar-mass", c.massEnabled},
        };
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_EQ(tool.NameOf("stock"),
                  "concentration de la solution mère C0 (" + std::string(c.stockPlain) + ")");
        EXPECT_EQ(tool.NameOf("target-symbol"), DilutionTool::UnitTexts(c.target).symbolName);
    }
    EXPECT_EQ(DilutionTool::UnitTexts(kGrams).symbolName, "g.L-1");
    EXPECT_EQ(DilutionTool::UnitTexts(kMol).symbolName, "mol.L-1");
}

// ---- "vérifier " and the reset --------------------------------------------------------

std::vector<Effect> ResetEffects() {
    std::vector<Effect> effects{Enabled{"print", false}};
    for (const char* box : {"stock", "target", "volume", "l-sci", "ml-sci", "l-dec", "ml-dec", "factor"})
        effects.push_back(Box(box, ""));
    effects.push_back(MemoLines{"memo", DilutionTool::ResetText(), true});
    effects.push_back(Box("name", ""));
    return effects;
}

TEST(DilutionToolCheck, JudgesPAgainstC1V1AndC0) {
    struct Case {
        const char* name;
        Values typed;
        std::vector<Effect> shown;
    };
    const Case cases[] = {
        {"help example, p 2", Typed("0.10", "0.010", "0.100", 2), {Plain(kCorrect)}},
        {"help example, p 3", Typed("0.10", "0.010", "0.100", 3), {Plain(kIncorrect + "2"), Box("p", "2")}},
        {"C0 has one figure", Typed("0.1", "0.010", "0.100", 2), {Plain(kIncorrect + "1"), Box("p", "1")}},
        {"C1 has one figure", Typed("0.10", "0.01", "0.100", 2), {Plain(kIncorrect + "1"), Box("p", "1")}},
        {"V1 has one figure", Typed("0.10", "0.010", "0.1", 2), {Plain(kIncorrect + "1"), Box("p", "1")}},
        // The figures are counted whatever the separator; nothing typed is emptied.
        {"commas", Typed("0,10", "0,010", "0,100", 2), {Plain(kCorrect)}},
        {"commas, C0 has one figure",
         Typed("0,1", "0,010", "0,100", 2),
         {Plain(kIncorrect + "1"), Box("p", "1")}},
        {"both separators", Typed("0,10", "0.0100", "0,100", 3), {Plain(kIncorrect + "2"), Box("p", "2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(".");
        DilutionTool tool;
        EXPECT_EQ(tool.Check(c.typed).effects(), c.shown);
    }
}

// p, then C1, V1 and C0 are checked positive: a negative C1 resets the tool,
// and V1 and C0, now empty, are reported in this order.
TEST(DilutionToolCheck, ANegativeC1ResetsTheToolBetweenItsMessages) {
    ScopedSeparator scoped(".");
    DilutionTool tool;
    tool.Validate(Typed("0.10", "0.010", "0.100"));
    const Outcome shown = tool.Check(Typed("0.10", "-1", "0.100"));
    const std::vector<Effect>& effects = shown.effects();
    const std::vector<Effect> start = Joined({{Plain(kNotPositive)},
                                              ResetEffects(),
                                              {Plain(kStartAgain)},
                                              {Plain(kNeedNumbers)},
                                              {Plain(kNeedNumbers)}});
    ASSERT_GT(effects.size(), start.size());
    EXPECT_EQ(std::vector<Effect>(effects.begin(), effects.begin() + static_cast<long>(start.size())), start);
    EXPECT_FALSE(tool.LastCalculation());
}

TEST(DilutionToolReset, EmptiesTheEightBoxesRewritesTheMemoAndDisablesPrint) {
    ScopedSeparator scoped(".");
    DilutionTool tool;
    tool.Validate(Typed("0.10", "0.010", "0.100"));
    ASSERT_TRUE(tool.LastCalculation());
    ASSERT_TRUE(tool.LastSheet());
    EXPECT_EQ(tool.Reset().effects(), ResetEffects());
    EXPECT_FALSE(tool.LastCalculation());
    EXPECT_FALSE(tool.LastSheet());
}

// ---- The name of the solution ----------------------------------------------------------

// What to prepare: the first line of the transcript, before a conversion's
// lines too, and the sheet's first line.
TEST(DilutionToolName, TheNameComesFirstInTheTranscriptAndOnTheSheet) {
    ScopedSeparator scoped(".");
    for (const ConcentrationUnit unit : {kMol, kGrams}) {
        SCOPED_TRACE(unit == kMol ? "mol/L" : "g/L");
        DilutionTool tool("Vialune 1.7");
        tool.SetUnit("target-unit", unit);
        Values typed =
            unit == kMol ? Typed("1", "0.100", "0.1000", 3) : Typed("1", "3.65", "0.1000", 3, "36.5");
        typed["name"] = " acide chlorhydrique ";
        const Outcome shown = tool.Validate(typed);
        ASSERT_FALSE(shown.failed());
        const MemoLines* memo = nullptr;
        for (const Effect& effect : shown.effects())
            memo = memo ? memo : std::get_if<MemoLines>(&effect);
        ASSERT_NE(memo, nullptr);
        ASSERT_GE(memo->lines.size(), 2u);
        EXPECT_EQ(memo->lines[0], "nom de la solution : acide chlorhydrique");
        EXPECT_NE(memo->lines[1], memo->lines[0]);
        ASSERT_TRUE(tool.LastSheet());
        EXPECT_EQ(tool.LastSheet()->name, "acide chlorhydrique");
        EXPECT_EQ(tool.LastSheet()->transcript.front(), memo->lines[0]);
        const std::string html = SheetHtml(*tool.LastSheet());
        EXPECT_LT(html.find("nom de la solution : acide chlorhydrique"), html.find("Vialune 1.7"));
    }
}

// "calculer M" names the solution by the formula the molar-mass tool
// computed, unless a name was typed by hand.
TEST(DilutionToolName, TheFormulaOfCalculerMPrefillsTheNameOnlyWhereNoneWasTyped) {
    DilutionTool tool;
    const auto named = [](const std::string& name) {
        Values typed = Typed("1", "0.1", "0.1");
        typed["name"] = name;
        return typed;
    };
    EXPECT_EQ(tool.MolarMassFrom("HCl", named("")).effects(), std::vector<Effect>{Box("name", "HCl")});
    // The formula put there follows the next one.
    EXPECT_EQ(tool.MolarMassFrom("CuSO4·5H2O", named("HCl")).effects(),
              std::vector<Effect>{Box("name", "CuSO4·5H2O")});
    // A name typed by hand stays; so does any name when there is no formula.
    EXPECT_TRUE(tool.MolarMassFrom("NaCl", named("sulfate de cuivre(II)")).effects().empty());
    EXPECT_TRUE(tool.MolarMassFrom("", named("")).effects().empty());
    EXPECT_EQ(tool.MolarMassFrom("NaCl", named("  ")).effects(), std::vector<Effect>{Box("name", "NaCl")});
    // After the reset, a name equal to the last formula counts as typed by hand.
    tool.Reset();
    EXPECT_TRUE(tool.MolarMassFrom("KCl", named("NaCl")).effects().empty());
}

// The label's M from "calculer M" names the solution as the dilution's own does.
TEST(DilutionToolName, TheLabelsFormulaNamesTheSolutionOnItsHandOver) {
    ScopedSeparator scoped(".");
    BottleLabelTool label;
    label.Open(3);
    label.MolarMassFrom("HCl");
    ASSERT_FALSE(
        label.Compute({{"mass-percent", "37"}, {"density", "1.19"}, {"molar-mass", "36.5"}}).failed());
    ASSERT_TRUE(label.Use());
    for (const auto& [typed, named] :
         std::vector<std::pair<std::string, bool>>{{"", true}, {"acide", false}}) {
        SCOPED_TRACE(typed);
        DilutionTool tool;
        const Outcome shown = tool.HandOver(*label.Use(), {{"name", typed}});
        const bool hasName = std::find(shown.effects().begin(), shown.effects().end(),
                                       Effect(Box("name", "HCl"))) != shown.effects().end();
        EXPECT_EQ(hasName, named);
    }
}

// ---- The bottle's label hands C0 over ----------------------------------------------

// Hydrochloric acid, 37 %, d = 1.19, M = 36.5: C0 = 12.0630136986301 mol/L,
// with all its figures whatever p; for 100.0 mL at 0.100 mol/L,
// V0 = 8.29E-04 L = 0.829 mL at p = 3, F = 121.
struct HandOverCase {
    int p;
    std::vector<std::string> results;
};

TEST(DilutionToolHandOver, TheLabelsC0UnroundedAndItsReasoningThenTheStepsOfAConcentratedStock) {
    const HandOverCase cases[] = {
        {3, {"8.29E-04", "8.29E-01", "0.000829", "0.829", "121"}},
        {1, {"8E-4", "8E-1", "0.0008", "0.8", "100"}},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.p);
        ScopedSeparator scoped(".");
        BottleLabelTool label;
        label.Open(c.p);
        label.Compute({{"mass-percent", "37"}, {"density", "1.19"}, {"molar-mass", "36.5"}});
        ASSERT_TRUE(label.Use());
        DilutionTool tool("Vialune 1.7");
        tool.SetUnit("stock-unit", kGrams);  // the label's C0 is in mol/L
        const Outcome handed = tool.HandOver(*label.Use());
        EXPECT_EQ(tool.UnitOf("stock-unit"), kMol);
        chemistry::StockFromLabel stock;
        chemistry::ComputeStockFromLabel("37", "1.19", "36.5", c.p, stock);
        std::vector<Effect> expected = tool.ShowUnits().effects();
        expected.push_back(Box("stock", "12.0630136986301"));
        expected.push_back(MemoLines{"memo", stock.lines, false});
        EXPECT_EQ(handed.effects(), expected);

        const Outcome shown = tool.Validate(Typed("12.0630136986301", "0.100", "0.1000", c.p));
        const chemistry::Transcript lines =
            TranscriptOf("12.0630136986301", "0.100", "0.1000", c.p, {.concentratedLabel = true});
        EXPECT_EQ(shown.effects(), Success(c.results, lines));
        EXPECT_TRUE(Contains(lines, kWaterFirst));
        ASSERT_TRUE(tool.LastCalculation()->label);
        EXPECT_EQ(tool.LastCalculation()->label->massPercentText, "37");
        // The sheet carries the label's data before the dilution's.
        ASSERT_TRUE(tool.LastSheet());
        std::vector<std::string> data;
        for (const Quantity& datum : tool.LastSheet()->data)
            data.push_back(datum.symbol + " = " + datum.text);
        EXPECT_EQ(data, (std::vector<std::string>{"C0 = 12.0630136986301", "w = 37", "d = 1.19", "M = 36.5",
                                                  "C1 = 0.100", "V1 = 0.1000"}));
        EXPECT_EQ(tool.LastSheet()->program, "Vialune 1.7");
    }
}

// A C0 from a label of 10 % or more is a concentrated stock, even below
// 1 mol/L: the steps put the water first, until C0 changes.
// w = 10 %, d = 1.00, M = 200 g/mol: C0 = 0.5 mol/L.
TEST(DilutionToolHandOver, TheLabelIsForgottenOnAnEditAUnitChangeOrTheReset) {
    struct Case {
        const char* change;
        bool fromLabel;
    };
    const Case cases[] = {
        {"none", true},           {"typed again", true}, {"typed over", false},           {"unit", false},
        {"unit and back", false}, {"reset", false},      {"vérifier emptying C0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ScopedSeparator scoped(".");
        BottleLabelTool label;
        label.Open(2);
        label.Compute({{"mass-percent", "10"}, {"density", "1.00"}, {"molar-mass", "200"}});
        DilutionTool tool;
        tool.HandOver(*label.Use());
        Values typed = Typed("0.5", "0.05", "0.1");
        const std::string change = c.change;
        if (change == "typed again") {
            tool.Edited("stock", "0.5");
        } else if (change == "typed over") {
            tool.Edited("stock", "0.50");
            typed["stock"] = "0.50";
        } else if (change == "unit") {
            tool.SetUnit("stock-unit", kGrams);
            typed = Typed("100", "0.05", "0.1", 2, "200");
        } else if (change == "unit and back") {
            tool.SetUnit("stock-unit", kGrams);
            tool.SetUnit("stock-unit", kMol);
        } else if (change == "reset") {
            tool.Reset();
        } else if (change == "vérifier emptying C0") {
            tool.Check(Typed("0.5", "-1", "0.1"));
        }
        const std::vector<std::string> memo = MemoOf(tool.Validate(typed));
        EXPECT_EQ(tool.LastCalculation()->results,
                  (std::vector<std::string>{"1.0E-02", "1.0E+01", "0.010", "10", "10"}));
        EXPECT_EQ(Contains(memo, kWaterFirst), c.fromLabel);
        EXPECT_EQ(tool.LastCalculation()->label.has_value(), c.fromLabel);
    }
}

}  // namespace
}  // namespace tools
