// The calibration tool's flow, as both faces show it: "tracer la courbe" with
// its results, transcript, figure and sheet; the refusals, each naming and
// focusing its box; the cautions beside the result; the reset; the headings
// that follow the quantity; the concentrations carried over from a series;
// the help's worked example; the figure as the page reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/calibration_tool.h"
#include "tools/figures_check.h"
#include "tools/sheet_html.h"

namespace tools {
namespace {

using chemistry::ScopedSeparator;

const std::vector<std::pair<std::string, std::string>> kExample = {
    {"0", "0.000"}, {"1.0", "0.152"}, {"2.0", "0.298"}, {"3.0", "0.455"}, {"4.0", "0.602"}, {"5.0", "0.748"}};

// The worked example as typed, "." or "," as the separator.
Values Example(const std::string& separator = ".") {
    const auto typed = [&](std::string text) {
        for (char& c : text)
            if (c == '.')
                c = separator[0];
        return text;
    };
    Values values{{"concentration-unit", "mmol/L"},
                  {"quantity", "absorbance"},
                  {"unknown", typed("0.380")},
                  {"p", "3"}};
    for (std::size_t k = 0; k < kExample.size(); ++k) {
        values[ConcentrationBox(static_cast<int>(k + 1))] = typed(kExample[k].first);
        values[MeasureBox(static_cast<int>(k + 1))] = typed(kExample[k].second);
    }
    return values;
}

Values With(Values values, const Values& changes) {
    for (const auto& [id, text] : changes)
        values[id] = text;
    return values;
}

std::string TextOf(const Outcome& shown, const std::string& box) {
    std::string text = "(not written)";
    for (const Effect& effect : shown.effects())
        if (const auto* written = std::get_if<BoxText>(&effect); written && written->box == box)
            text = written->text;
    return text;
}

std::vector<std::string> MemoOf(const Outcome& shown) {
    std::vector<std::string> lines;
    for (const Effect& effect : shown.effects())
        if (const auto* memo = std::get_if<MemoLines>(&effect))
            lines.insert(lines.end(), memo->lines.begin(), memo->lines.end());
    return lines;
}

const std::vector<Effect> kEmptied = {BoxText{"equation", ""}, BoxText{"r2", ""}, BoxText{"result", ""},
                                      BoxText{"cautions", ""}};

// ---- "tracer la courbe" --------------------------------------------------------------

struct DrawCase {
    const char* name;
    const char* separator;
    Values typed;
    std::string equation;
    std::string r2;
    std::string result;
    std::string figuresLine;  // the transcript's line "à p chiffres significatifs ..."
};

const DrawCase kDrawCases[] = {
    {"worked example", ".", Example(), "A = 0.1502 x C", "0.99990", "2.53",
     "à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L"},
    {"worked example, comma", ",", Example(","), "A = 0,1502 x C", "0,99990", "2,53",
     "à 3 chiffres significatifs : k = 0,150 L/mmol (150 L/mol) et C = 2,53 mmol/L"},
    // Either separator is read, whichever is in force; the results use the one in force.
    {"points while the comma is in force", ",", Example("."), "A = 0,1502 x C", "0,99990", "2,53",
     "à 3 chiffres significatifs : k = 0,150 L/mmol (150 L/mol) et C = 2,53 mmol/L"},
    {"commas while the point is in force", ".", Example(","), "A = 0.1502 x C", "0.99990", "2.53",
     "à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L"},
    {"both in one table", ",", With(Example(","), {{"measure-2", "0.152"}, {"unknown", "0.380"}}),
     "A = 0,1502 x C", "0,99990", "2,53",
     "à 3 chiffres significatifs : k = 0,150 L/mmol (150 L/mol) et C = 2,53 mmol/L"},
    {"affine", ".", With(Example(), {{"affine", "1"}}), "A = 0.14991 x C + 0.00105", "0.99991", "2.53",
     "à 3 chiffres significatifs : a = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L"},
    {"p 2", ".", With(Example(), {{"p", "2"}}), "A = 0.1502 x C", "0.9999", "2.5",
     "à 2 chiffres significatifs : k = 0.15 L/mmol (150 L/mol) et C = 2.5 mmol/L"},
    {"conductivity in mol/L", ".",
     With(Example(), {{"quantity", "conductivity"}, {"concentration-unit", "mol/L"}}), "σ = 0.1502 x C",
     "0.99990", "2.53", "à 3 chiffres significatifs : k = 0.150 (mS/cm)/(mol/L) et C = 2.53 mol/L"},
    {"a quantity typed", ".",
     With(Example(), {{"quantity", "other"}, {"measure-name", " I "}, {"measure-unit", "µA"}}),
     "I = 0.1502 x C", "0.99990", "2.53",
     "à 3 chiffres significatifs : k = 0.150 (µA)/(mmol/L) (150 (µA)/(mol/L)) et C = 2.53 mmol/L"},
};

TEST(CalibrationToolDraw, ResultsTranscriptFigureAndSheet) {
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        CalibrationTool tool("Vialune 1.7");
        const Outcome shown = tool.Draw(c.typed);
        ASSERT_FALSE(shown.failed());
        const chemistry::CalibrationResult core =
            chemistry::ComputeCalibration(CalibrationDataOf(c.typed), FiguresOf(c.typed));
        ASSERT_EQ(core.refusal.reason, chemistry::CalibrationRefusalReason::None);

        std::vector<Effect> expected = kEmptied;
        expected.insert(expected.end(),
                        {BoxText{"equation", c.equation}, BoxText{"r2", c.r2}, BoxText{"result", c.result},
                         BoxText{"result-unit", core.concentrationUnit}, BoxText{"cautions", ""},
                         MemoLines{"memo", core.transcript, false}, Enabled{"print", true}});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_NE(std::find(core.transcript.begin(), core.transcript.end(), c.figuresLine),
                  core.transcript.end());

        ASSERT_TRUE(tool.Plot());
        EXPECT_EQ(tool.Plot()->points.size(), kExample.size());
        EXPECT_EQ(tool.Plot()->equation, c.equation);
        EXPECT_NE(tool.PlotText().find("se lit à C = " + c.result + " " + core.concentrationUnit),
                  std::string::npos);

        ASSERT_TRUE(tool.LastSheet());
        const Sheet& sheet = *tool.LastSheet();
        EXPECT_EQ(sheet.kind, SheetKind::Calibration);
        EXPECT_EQ(sheet.program, "Vialune 1.7");
        // The transcript but the standards' lines, which the table says.
        std::vector<std::string> kept;
        for (const std::string& line : core.transcript)
            if (line.rfind("solution ", 0) != 0)
                kept.push_back(line);
        EXPECT_EQ(sheet.transcript, kept);
        EXPECT_EQ(core.transcript.size() - kept.size(), kExample.size());
        ASSERT_EQ(sheet.points.size(), kExample.size());
        EXPECT_EQ(sheet.points[1],
                  (std::vector<std::string>{"2", c.typed.at("concentration-2"), c.typed.at("measure-2")}));
        ASSERT_EQ(sheet.results.size(), 3U);
        EXPECT_EQ(sheet.results[2].values.at(0).text, c.result + " " + core.concentrationUnit);
        ASSERT_TRUE(sheet.plot);
        EXPECT_EQ(sheet.plot->points.size(), kExample.size());
    }
}

TEST(CalibrationToolDraw, EmptyRowsAreSkippedAndTheRowsKeepTheirNumbers) {
    ScopedSeparator scoped(".");
    CalibrationTool tool;
    // Rows 2 and 5 left empty: standards 1, 3, 4, 6 and 7.
    const Values typed = With(Example(), {{"concentration-2", ""},
                                          {"measure-2", ""},
                                          {"concentration-5", " "},
                                          {"measure-5", ""},
                                          {"concentration-7", "6.0"},
                                          {"measure-7", "0.901"}});
    ASSERT_FALSE(tool.Draw(typed).failed());
    ASSERT_TRUE(tool.LastSheet());
    std::vector<std::string> rows;
    for (const auto& row : tool.LastSheet()->points)
        rows.push_back(row.at(0));
    EXPECT_EQ(rows, (std::vector<std::string>{"1", "3", "4", "6", "7"}));
    EXPECT_EQ(tool.Plot()->points.size(), 5U);
}

// ---- Refusals: a plain box, the box named marked and focused ------------------------

struct RefusalCase {
    const char* name;
    Values typed;
    std::string box;
    bool marked;
    std::string message;
};

const RefusalCase kRefusalCases[] = {
    {"unreadable measure", With(Example(), {{"measure-3", "0,29.8"}}), "measure-3", true,
     "la mesure de la solution étalon 3, «\u00A00,29.8\u00A0», n'est pas un nombre\u00A0: écrivez-la en "
     "chiffres, avec la virgule ou le point comme séparateur décimal."},
    {"concentration missing", With(Example(), {{"concentration-4", ""}}), "concentration-4", true,
     "il manque la concentration de la solution étalon 4."},
    {"negative concentration", With(Example(), {{"concentration-2", "-1.0"}}), "concentration-2", true,
     "la concentration de la solution étalon 2 est négative\u00A0: une concentration est positive, ou nulle "
     "pour "
     "le blanc."},
    {"no unknown", With(Example(), {{"unknown", ""}}), "unknown", true,
     "il manque la mesure de l'échantillon."},
    {"one standard",
     Values{{"concentration-1", "0"},
            {"measure-1", "0"},
            {"concentration-2", "1.0"},
            {"measure-2", "0.15"},
            {"unknown", "0.1"}},
     "concentration-1", false,
     "il faut au moins 2 solutions étalons de concentration non nulle pour tracer la droite d'étalonnage."},
    {"a quantity without a name", With(Example(), {{"quantity", "other"}, {"measure-unit", "µA"}}),
     "measure-name", true, "indiquez le nom de la grandeur mesurée\u00A0: son symbole, par exemple I."},
};

TEST(CalibrationToolDraw, ARefusalIsSaidThenItsBoxFocusedAndTheFigureIsGone) {
    ScopedSeparator scoped(".");
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        CalibrationTool tool;
        ASSERT_FALSE(tool.Draw(Example()).failed());
        const Outcome shown = tool.Draw(c.typed);
        std::vector<Effect> expected = kEmptied;
        // No curve printed beside data it was not drawn from.
        expected.emplace_back(Enabled{"print", false});
        if (c.marked)
            expected.emplace_back(BoxMark{c.box, c.message});
        expected.insert(expected.end(), {MessageBox{MessageKind::Plain, "", c.message}, FocusBox{c.box}});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_FALSE(tool.Plot());
        EXPECT_TRUE(tool.PlotText().empty());
        EXPECT_FALSE(tool.LastSheet());

        // The next press takes the mark away before anything else is shown.
        const Outcome again = tool.Draw(Example());
        std::vector<Effect> start = kEmptied;
        if (c.marked)
            start.emplace_back(BoxMark{c.box, ""});
        ASSERT_GE(again.effects().size(), start.size());
        EXPECT_EQ(std::vector<Effect>(again.effects().begin(),
                                      again.effects().begin() + static_cast<long>(start.size())),
                  start);
        EXPECT_TRUE(tool.Plot());
    }
}

TEST(CalibrationToolDraw, AMeasureBeyondTheRangeEndsInTheErrorDisplayAndDropsTheSheet) {
    ScopedSeparator scoped(".");
    CalibrationTool tool;
    ASSERT_FALSE(tool.Draw(Example()).failed());
    const Outcome shown = tool.Draw(With(Example(), {{"measure-2", "1E400"}}));
    EXPECT_TRUE(shown.failed());
    ASSERT_FALSE(shown.effects().empty());
    const auto* error = std::get_if<MessageBox>(&shown.effects().back());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind, MessageKind::Error);
    ASSERT_GE(shown.effects().size(), 2u);
    EXPECT_EQ(shown.effects()[shown.effects().size() - 2], Effect(Enabled{"print", false}));
    EXPECT_FALSE(tool.Plot());
    EXPECT_FALSE(tool.LastSheet());
}

// What the standards are made of: the first line of the transcript and of the sheet.
TEST(CalibrationToolDraw, TheNameComesFirstInTheTranscriptAndOnTheSheet) {
    ScopedSeparator scoped(".");
    CalibrationTool tool("Vialune 1.7");
    const Outcome shown = tool.Draw(With(Example(), {{"name", " sulfate de cuivre(II) "}}));
    ASSERT_FALSE(shown.failed());
    const MemoLines* memo = nullptr;
    for (const Effect& effect : shown.effects())
        memo = memo ? memo : std::get_if<MemoLines>(&effect);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->lines.at(0), "nom de la solution : sulfate de cuivre(II)");
    ASSERT_TRUE(tool.LastSheet());
    EXPECT_EQ(tool.LastSheet()->name, "sulfate de cuivre(II)");
    EXPECT_EQ(tool.LastSheet()->transcript.at(0), memo->lines.at(0));
    const std::string html = SheetHtml(*tool.LastSheet());
    EXPECT_LT(html.find("nom de la solution : sulfate de cuivre(II)"), html.find("Vialune 1.7"));
}

// ---- Cautions: the curve is drawn, the caution beside the result --------------------

struct CautionCase {
    const char* name;
    Values typed;
    std::string result;
    std::string caution;  // a piece of the caution's text
};

const CautionCase kCautionCases[] = {
    {"extrapolation", With(Example(), {{"unknown", "0.900"}}), "5.99", "c'est une extrapolation"},
    {"not aligned", With(Example(), {{"measure-4", "0.155"}}), "2.84", "les points ne sont pas alignés"},
    {"negative measure", With(Example(), {{"measure-1", "-0.004"}}), "2.53",
     "la mesure de la solution étalon 1 est négative"},
};

TEST(CalibrationToolDraw, ACautionIsShownBesideTheResultAndClosesTheTranscript) {
    ScopedSeparator scoped(".");
    for (const CautionCase& c : kCautionCases) {
        SCOPED_TRACE(c.name);
        CalibrationTool tool;
        const Outcome shown = tool.Draw(c.typed);
        ASSERT_FALSE(shown.failed());
        EXPECT_EQ(TextOf(shown, "result"), c.result);
        const std::string cautions = TextOf(shown, "cautions");
        EXPECT_EQ(cautions.rfind("attention\u00A0: ", 0), 0U) << cautions;
        EXPECT_NE(cautions.find(c.caution), std::string::npos) << cautions;
        const std::vector<std::string> memo = MemoOf(shown);
        ASSERT_FALSE(memo.empty());
        EXPECT_EQ(cautions.substr(cautions.rfind('\n') == std::string::npos ? 0 : cautions.rfind('\n') + 1),
                  memo.back());
        EXPECT_TRUE(tool.Plot());
        EXPECT_TRUE(tool.LastSheet());
    }
}

// ---- The reset, the headings, the series' concentrations ---------------------------

TEST(CalibrationToolReset, EmptiesEveryBoxAndDropsTheFigureAndTheSheet) {
    ScopedSeparator scoped(".");
    CalibrationTool tool;
    tool.Draw(With(Example(), {{"unknown", "x"}}));  // marks the unknown
    ASSERT_FALSE(tool.Draw(Example()).failed());
    tool.Draw(With(Example(), {{"measure-2", ""}}));
    const Outcome shown = tool.Reset();
    std::vector<Effect> expected{Enabled{"print", false}, BoxMark{"measure-2", ""}};
    for (int row = 1; row <= kCalibrationRows; ++row)
        expected.insert(expected.end(), {BoxText{ConcentrationBox(row), ""}, BoxText{MeasureBox(row), ""}});
    expected.emplace_back(BoxText{"unknown", ""});
    expected.insert(expected.end(), kEmptied.begin(), kEmptied.end());
    expected.emplace_back(MemoLines{"memo", CalibrationTool::ResetText(), true});
    expected.emplace_back(BoxText{"name", ""});
    EXPECT_EQ(shown.effects(), expected);
    EXPECT_FALSE(tool.Plot());
    EXPECT_FALSE(tool.LastSheet());
}

struct HeadingsCase {
    const char* name;
    Values typed;
    std::string concentration;
    std::string measure;
    std::string unknownUnit;
    bool typedQuantity;
};

const HeadingsCase kHeadingsCases[] = {
    {"opening", Values{{"concentration-unit", "mmol/L"}, {"quantity", "absorbance"}}, "C (mmol/L)", "A", "",
     false},
    {"conductivity", Values{{"concentration-unit", "µmol/L"}, {"quantity", "conductivity"}}, "C (µmol/L)",
     "σ (mS/cm)", "mS/cm", false},
    {"typed, with a unit",
     Values{
         {"concentration-unit", "g/L"}, {"quantity", "other"}, {"measure-name", "I"}, {"measure-unit", "µA"}},
     "C (g/L)", "I (µA)", "µA", true},
    {"typed, not yet named", Values{{"concentration-unit", "mg/L"}, {"quantity", "other"}}, "C (mg/L)",
     "mesure", "", true},
};

TEST(CalibrationToolHeadings, FollowTheQuantityAndTheUnit) {
    for (const HeadingsCase& c : kHeadingsCases) {
        SCOPED_TRACE(c.name);
        CalibrationTool tool;
        const std::vector<Effect> expected{
            BoxText{"concentration-heading", c.concentration}, BoxText{"measure-heading", c.measure},
            BoxText{"unknown-unit", c.unknownUnit}, Enabled{"measure-name", c.typedQuantity},
            Enabled{"measure-unit", c.typedQuantity}};
        EXPECT_EQ(tool.Headings(c.typed).effects(), expected);
    }
}

// After a curve, other headings (another unit, another quantity, a typed
// quantity renamed) empty the results and take the figure and the sheet
// away; the same headings again leave them.
TEST(CalibrationToolHeadings, OtherHeadingsEmptyTheResultsTheFigureAndTheSheet) {
    struct Case {
        const char* name;
        Values changes;
        bool emptied;
        std::string concentration;
        std::string measure;
        std::string unknownUnit;
    };
    const Case cases[] = {
        {"the same headings", {}, false, "C (mmol/L)", "A", ""},
        {"the same unit chosen again", {{"concentration-unit", " mmol/L "}}, false, "C (mmol/L)", "A", ""},
        {"another unit", {{"concentration-unit", "mol/L"}}, true, "C (mol/L)", "A", ""},
        {"another quantity", {{"quantity", "conductivity"}}, true, "C (mmol/L)", "σ (mS/cm)", "mS/cm"},
        {"a typed quantity renamed", {{"measure-name", "I"}}, true, "C (mmol/L)", "I", ""},
        {"a typed quantity given a unit", {{"measure-unit", "µA"}}, true, "C (mmol/L)", "E (µA)", "µA"},
        {"a typed quantity as it was", {{"measure-name", " E "}}, false, "C (mmol/L)", "E", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The typed quantity's rows draw their curve with the quantity "E".
        const bool typedQuantity = std::string(c.name).starts_with("a typed");
        const Values drawn =
            typedQuantity ? With(Example(), {{"quantity", "other"}, {"measure-name", "E"}}) : Example();
        CalibrationTool tool;
        tool.Headings(drawn);
        ASSERT_FALSE(tool.Draw(drawn).failed());
        const Outcome shown = tool.Headings(With(drawn, c.changes));
        std::vector<Effect> expected;
        if (c.emptied) {
            expected = kEmptied;
            expected.insert(expected.end(), {BoxText{"result-unit", ""}, Enabled{"print", false}});
        }
        expected.insert(expected.end(),
                        {BoxText{"concentration-heading", c.concentration},
                         BoxText{"measure-heading", c.measure}, BoxText{"unknown-unit", c.unknownUnit},
                         Enabled{"measure-name", typedQuantity}, Enabled{"measure-unit", typedQuantity}});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_EQ(tool.Plot().has_value(), !c.emptied);
        EXPECT_EQ(tool.LastSheet().has_value(), !c.emptied);
        EXPECT_EQ(tool.PlotText().empty(), c.emptied);
    }
}

TEST(CalibrationToolSetConcentrations, FillsTheFirstRowsAndEmptiesTheRest) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::string unit;
        bool unitShown;
    };
    const Case cases[] = {
        {"a series in mol/L", {"0.0010", "0.0020", "0.0030"}, "mol/L", true},
        {"twelve", std::vector<std::string>(12, "1"), "mmol/L", true},
        {"a unit the tool does not offer", {"1", "2"}, "mol/m3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationTool tool;
        ASSERT_FALSE(tool.Draw(Example()).failed());
        ASSERT_TRUE(tool.LastSheet());
        const Outcome shown = tool.SetConcentrations(Example(), c.texts, c.unit);
        // The sheet's curve is no longer the table's: nothing to print.
        std::vector<Effect> expected{Enabled{"print", false}};
        for (int row = 1; row <= kCalibrationRows; ++row) {
            const auto k = static_cast<std::size_t>(row - 1);
            expected.insert(expected.end(),
                            {BoxText{ConcentrationBox(row), k < c.texts.size() ? c.texts[k] : ""},
                             BoxText{MeasureBox(row), ""}});
        }
        expected.emplace_back(BoxText{"unknown", ""});
        if (c.unitShown)
            expected.emplace_back(BoxText{"concentration-unit", c.unit});
        expected.insert(expected.end(), kEmptied.begin(), kEmptied.end());
        expected.emplace_back(FocusBox{"measure-1"});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_FALSE(tool.Plot());
        EXPECT_FALSE(tool.LastSheet());
    }
}

// The worked example's concentrations, as a series hands them over.
const std::vector<std::string> kExampleSeries = {"0", "1.0", "2.0", "3.0", "4.0", "5.0"};

// The same series again keeps the measures, the unknown, the figure and the
// sheet: nothing is emptied, the focus goes to what is still to type.
TEST(CalibrationToolSetConcentrations, TheSameSeriesAgainKeepsWhatWasTyped) {
    struct Case {
        const char* name;
        Values changes;  // to the worked example as typed
        std::vector<std::string> texts;
        std::string unit;
        std::vector<Effect> expected;
    };
    const Case cases[] = {
        {"every measure typed", {}, kExampleSeries, "mmol/L", {}},
        {"blanks around the texts",
         {{"concentration-2", " 1.0"}},
         {"0 ", "1.0", " 2.0", "3.0", "4.0", "5.0"},
         "mmol/L",
         {}},
        {"a measure still to type", {{"measure-4", ""}}, kExampleSeries, "mmol/L", {FocusBox{"measure-4"}}},
        {"the unknown still to type", {{"unknown", " "}}, kExampleSeries, "mmol/L", {FocusBox{"unknown"}}},
        {"a unit the tool does not offer", {}, kExampleSeries, "mol/m3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(".");
        CalibrationTool tool;
        ASSERT_FALSE(tool.Draw(Example()).failed());
        const Values typed = With(Example(), c.changes);
        EXPECT_EQ(tool.ConcentrationsQuestion(typed, c.texts, c.unit), std::nullopt);
        EXPECT_EQ(tool.SetConcentrations(typed, c.texts, c.unit).effects(), c.expected);
        EXPECT_TRUE(tool.Plot());
        EXPECT_TRUE(tool.LastSheet());
    }
}

// Other concentrations, or another unit, would empty what was typed: the
// question says what the series replaces and what it empties first.
TEST(CalibrationToolSetConcentrations, ADifferentSeriesIsAskedAboutBeforeItEmptiesTheMeasures) {
    const std::string keep = "\n«\u00A0garder les mesures\u00A0» laisse le tableau tel qu'il est.";
    const std::string differ =
        "les concentrations de la gamme ne sont pas celles du tableau\u00A0: les prendre "
        "remplace celles du tableau";
    struct Case {
        const char* name;
        Values changes;  // to the worked example as typed
        bool drawn;      // "tracer la courbe" pressed first
        std::vector<std::string> texts;
        std::string unit;
        std::optional<std::string> question;  // none: nothing typed is lost
    };
    const Case cases[] = {
        {"other concentrations, a curve drawn",
         {},
         true,
         {"0.0010", "0.0020"},
         "mol/L",
         differ +
             " (en mol/L au lieu de mmol/L) et efface les 6 mesures des solutions étalons, la mesure de "
             "l'échantillon et la courbe tracée." +
             keep},
        {"the same texts in another unit",
         {},
         false,
         kExampleSeries,
         "mol/L",
         differ +
             " (en mol/L au lieu de mmol/L) et efface les 6 mesures des solutions étalons et la mesure de "
             "l'échantillon." +
             keep},
        {"one standard more",
         {{"unknown", ""}},
         false,
         {"0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0"},
         "mmol/L",
         differ + " et efface les 6 mesures des solutions étalons." + keep},
        {"one measure typed",
         {{"measure-1", ""},
          {"measure-3", ""},
          {"measure-4", ""},
          {"measure-5", ""},
          {"measure-6", ""},
          {"unknown", ""}},
         false,
         {"0", "1.5"},
         "mmol/L",
         differ + " et efface la mesure de la solution étalon 2." + keep},
        {"only the unknown typed",
         {{"measure-1", ""},
          {"measure-2", ""},
          {"measure-3", ""},
          {"measure-4", ""},
          {"measure-5", ""},
          {"measure-6", ""}},
         false,
         {"0", "1.5"},
         "mmol/L",
         differ + " et efface la mesure de l'échantillon." + keep},
        {"no measure typed",
         {{"measure-1", ""},
          {"measure-2", ""},
          {"measure-3", ""},
          {"measure-4", ""},
          {"measure-5", ""},
          {"measure-6", ""},
          {"unknown", ""}},
         false,
         {"0", "1.5"},
         "mmol/L",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(".");
        CalibrationTool tool;
        if (c.drawn) {
            ASSERT_FALSE(tool.Draw(Example()).failed());
        }
        const std::optional<CalibrationQuestion> asked =
            tool.ConcentrationsQuestion(With(Example(), c.changes), c.texts, c.unit);
        ASSERT_EQ(asked.has_value(), c.question.has_value());
        if (!asked)
            continue;
        EXPECT_EQ(asked->text, *c.question);
        EXPECT_EQ(asked->replace, "remplacer le tableau");
        EXPECT_EQ(asked->keep, "garder les mesures");
        // Asking changes nothing: the figure and the sheet stay until the series replaces the table.
        EXPECT_EQ(tool.Plot().has_value(), c.drawn);
        EXPECT_EQ(tool.LastSheet().has_value(), c.drawn);
    }
}

// ---- The help's worked example is what the tool computes ---------------------------

TEST(CalibrationToolHelp, TheWorkedExampleIsTheToolsOwn) {
    ScopedSeparator scoped(".");
    const std::vector<std::string>& help = CalibrationTool::HelpText();
    const auto has = [&help](const std::string& line) {
        return std::find(help.begin(), help.end(), line) != help.end();
    };
    CalibrationTool tool;
    const Outcome shown = tool.Draw(Example());
    const std::vector<std::string> memo = MemoOf(shown);
    // The help's two lines of figures are the transcript's, as it writes them.
    const std::string slope = "k = 8.261 / 55 = 0.1502 L/mmol (150.2 L/mol)";
    const std::string reading = "0.380 / 0.1502 = 2.53 mmol/L";
    EXPECT_TRUE(has(slope));
    EXPECT_TRUE(has("C = " + reading));
    EXPECT_NE(std::find(memo.begin(), memo.end(), slope), memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(), "concentration de l'échantillon : C = A / k = " + reading),
              memo.end());
    EXPECT_EQ(FindField(CalibrationTool::Fields(), "memo").text.substr(0, help.front().size()), help.front());
    EXPECT_EQ(FindField(CalibrationTool::Fields(), "p").text, "3");
}

// ---- The figure as the page reads it --------------------------------------------------

TEST(CalibrationPlotJson, NumbersReadBackAndTextsAreEscaped) {
    ScopedSeparator scoped(",");
    CalibrationTool tool;
    ASSERT_FALSE(tool.Draw(Example(",")).failed());
    const std::string json = ToJson(*tool.Plot());
    // "." in the numbers whatever the separator; the labels as the face writes them.
    EXPECT_NE(json.find("\"ticks\":[[0,\"0\"],[1,\"1\"],[2,\"2\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("[0.10000000000000001,\"0,1\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"unknown\":[2.52996"), std::string::npos) << json;
    EXPECT_NE(json.find("\"equation\":\"A = 0,1502 x C\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"title\":\"C (mmol/L)\""), std::string::npos) << json;
}

}  // namespace
}  // namespace tools
