// The bottle's label as both faces show it: C0 and Cm0 to the dilution's p
// with the reasoning, the safety line of a concentrated label, the refusals
// naming their datum, the failures, and what "utiliser" hands over, which an
// edited datum or a new opening forgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/bottle_label_tool.h"

namespace tools {
namespace {

using chemistry::ScopedSeparator;

const std::string kNbsp = "\u00A0";
const std::string kSafetyStart = "attention : une solution commerciale";

Values Label(const std::string& w, const std::string& d, const std::string& M) {
    return {{"mass-percent", w}, {"density", d}, {"molar-mass", M}};
}

std::vector<Effect> Forgotten() {
    return {Enabled{"use", false},  BoxText{"c0-sci", ""},  BoxText{"c0-dec", ""},
            BoxText{"cm0-sci", ""}, BoxText{"cm0-dec", ""}, BoxText{"safety", ""}};
}

struct ComputeCase {
    const char* name;
    const char* separator;
    Values typed;
    int p;
    std::vector<std::string> results;  // C0 sci, dec; Cm0 sci, dec
    std::string handedOver;
    bool safetyLine;
};

const ComputeCase kComputeCases[] = {
    {"HCl 37 %, p 3",
     ".",
     Label("37", "1.19", "36.5"),
     3,
     {"1.21E+01", "12.1", "4.40E+02", "440"},
     "12.0630136986301",
     true},
    {"HCl 37 %, p 1",
     ".",
     Label("37", "1.19", "36.5"),
     1,
     {"1E+1", "10", "4E+2", "400"},
     "12.0630136986301",
     true},
    {"HCl 37 %, comma",
     ",",
     Label("37", "1,19", "36,5"),
     3,
     {"1,21E+01", "12,1", "4,40E+02", "440"},
     "12,0630136986301",
     true},
    // Either separator is read, whichever is in force; the results and C0
    // handed over use the one in force.
    {"HCl 37 %, points while the comma is in force",
     ",",
     Label("37", "1.19", "36.5"),
     3,
     {"1,21E+01", "12,1", "4,40E+02", "440"},
     "12,0630136986301",
     true},
    {"HCl 37 %, commas while the point is in force",
     ".",
     Label("37", "1,19", "36,5"),
     3,
     {"1.21E+01", "12.1", "4.40E+02", "440"},
     "12.0630136986301",
     true},
    // Below 10 %, no safety line.
    {"a dilute label", ".", Label("5", "1.00", "40"), 2, {"1.3E+00", "1.3", "5.0E+01", "50"}, "1.25", false},
};

TEST(BottleLabelToolCompute, ShowsC0AndCm0ToPTheReasoningAndEnablesUtiliser) {
    for (const ComputeCase& c : kComputeCases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        BottleLabelTool tool;
        const std::vector<Effect> opened = tool.Open(c.p).effects();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front(), (Effect{BoxText{"figures", BottleLabelTool::FiguresText(c.p)}}));
        const Outcome shown = tool.Compute(c.typed);
        chemistry::StockFromLabel stock;
        chemistry::ComputeStockFromLabel(ValueOf(c.typed, "mass-percent"), ValueOf(c.typed, "density"),
                                         ValueOf(c.typed, "molar-mass"), c.p, stock);
        const std::vector<Effect> expected = {
            BoxText{"c0-sci", c.results[0]},
            BoxText{"c0-dec", c.results[1]},
            BoxText{"cm0-sci", c.results[2]},
            BoxText{"cm0-dec", c.results[3]},
            MemoLines{"reasoning", stock.lines, true},
            BoxText{"safety", c.safetyLine ? stock.lines.back() : ""},
            Enabled{"use", true},
        };
        EXPECT_EQ(shown.effects(), expected);
        ASSERT_TRUE(tool.Use());
        EXPECT_EQ(tool.Use()->concentration, c.handedOver);
        EXPECT_EQ(tool.Use()->lines, stock.lines);
        EXPECT_EQ(tool.Use()->stock.concentrated, c.safetyLine);
        EXPECT_EQ(stock.lines.back().rfind(kSafetyStart, 0) == 0, c.safetyLine);
    }
}

TEST(BottleLabelToolCompute, FiguresTextSaysOneFigureInTheSingular) {
    EXPECT_EQ(BottleLabelTool::FiguresText(1), "résultats à 1 chiffre significatif");
    EXPECT_EQ(BottleLabelTool::FiguresText(3), "résultats à 3 chiffres significatifs");
    BottleLabelTool tool;
    tool.Open(15);
    EXPECT_EQ(tool.Figures(), 10);
}

struct RefusalCase {
    const char* name;
    Values typed;
    chemistry::ConcentrationRefusal refusal;
    chemistry::LabelDatum datum;
    std::string box;
};

TEST(BottleLabelToolRefusal, NamesItsDatumGivesItTheFocusAndHandsNothingOver) {
    using chemistry::ConcentrationRefusal;
    using chemistry::LabelDatum;
    const RefusalCase cases[] = {
        {"w empty", Label("", "1.19", "36.5"), ConcentrationRefusal::EmptyDatum, LabelDatum::MassPercent,
         "mass-percent"},
        {"w above 100", Label("137", "1.19", "36.5"), ConcentrationRefusal::PercentAbove100,
         LabelDatum::MassPercent, "mass-percent"},
        {"d in g/L", Label("37", "1190", "36.5"), ConcentrationRefusal::ImplausibleDensity,
         LabelDatum::Density, "density"},
        {"d negative", Label("37", "-1.19", "36.5"), ConcentrationRefusal::NotPositive, LabelDatum::Density,
         "density"},
        {"M zero", Label("37", "1.19", "0"), ConcentrationRefusal::NotPositive, LabelDatum::MolarMass,
         "molar-mass"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(".");
        BottleLabelTool tool;
        tool.Open(3);
        // The results of the label before go first, also when the data were not edited.
        ASSERT_FALSE(tool.Compute(Label("37", "1.19", "36.5")).failed());
        const Outcome shown = tool.Compute(c.typed);
        std::vector<Effect> expected = Forgotten();
        expected.insert(expected.end(),
                        {MessageBox{MessageKind::Plain, "", chemistry::RefusalMessage(c.refusal, c.datum)},
                         FocusBox{c.box}});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_FALSE(tool.Use());
    }
    // The message names its datum first.
    EXPECT_EQ(chemistry::RefusalMessage(ConcentrationRefusal::EmptyDatum, LabelDatum::Density),
              "d" + kNbsp + ": il faut entrer des nombres positifs");
}

TEST(BottleLabelToolFailure, AnUnreadableDatumEndsInTheErrorDisplay) {
    ScopedSeparator scoped(".");
    BottleLabelTool tool;
    tool.Open(3);
    ASSERT_FALSE(tool.Compute(Label("37", "1.19", "36.5")).failed());
    const Outcome shown = tool.Compute(Label("37", "abc", "36.5"));
    EXPECT_TRUE(shown.failed());
    std::vector<Effect> expected = Forgotten();
    expected.emplace_back(MessageBox{MessageKind::Error, "", "'abc' is not a valid floating point value."});
    EXPECT_EQ(shown.effects(), expected);
    EXPECT_FALSE(tool.Use());
}

// The formula of an M brought back by "calculer M" goes with C0, until M is edited.
TEST(BottleLabelToolFormula, TheFormulaOfMGoesWithC0UntilMIsEdited) {
    ScopedSeparator scoped(".");
    BottleLabelTool tool;
    tool.Open(3);
    tool.Edited("molar-mass");  // the total written into M
    tool.MolarMassFrom("HCl");
    ASSERT_FALSE(tool.Compute(Label("37", "1.19", "36.5")).failed());
    ASSERT_TRUE(tool.Use());
    EXPECT_EQ(tool.Use()->formula, "HCl");
    tool.Edited("density");  // another datum: the formula stays
    ASSERT_FALSE(tool.Compute(Label("37", "1.18", "36.5")).failed());
    EXPECT_EQ(tool.Use()->formula, "HCl");
    tool.Edited("molar-mass");  // M typed by hand
    ASSERT_FALSE(tool.Compute(Label("37", "1.18", "36.46")).failed());
    EXPECT_EQ(tool.Use()->formula, "");
}

TEST(BottleLabelToolForget, AnEditedDatumOrANewOpeningForgetsTheResults) {
    ScopedSeparator scoped(".");
    for (const char* datum : {"mass-percent", "density", "molar-mass"}) {
        SCOPED_TRACE(datum);
        BottleLabelTool tool;
        tool.Open(3);
        tool.Compute(Label("37", "1.19", "36.5"));
        EXPECT_EQ(tool.Edited(datum).effects(), Forgotten());
        EXPECT_FALSE(tool.Use());
    }
    BottleLabelTool tool;
    tool.Open(3);
    tool.Compute(Label("37", "1.19", "36.5"));
    // A result box written is no datum edited.
    EXPECT_TRUE(tool.Edited("c0-sci").effects().empty());
    EXPECT_TRUE(tool.Use());
    std::vector<Effect> reopened{BoxText{"figures", BottleLabelTool::FiguresText(4)}};
    for (const Effect& effect : Forgotten())
        reopened.push_back(effect);
    EXPECT_EQ(tool.Open(4).effects(), reopened);
    EXPECT_FALSE(tool.Use());
}

}  // namespace
}  // namespace tools
