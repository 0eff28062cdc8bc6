// The solution tool's flow, as both faces show it: " valider les données"
// with its results, transcript and sheet; the refusal of a negative datum;
// the failures that end in the error display; "vérifier " with the order of
// its messages, the reset between them, p corrected and the data emptied;
// the reset; the help text and its worked example.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/solution.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/figures_check.h"
#include "tools/sheet_html.h"
#include "tools/solution_tool.h"

namespace tools {
namespace {

using chemistry::ScopedSeparator;

const std::string kCorrect =
    " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.";
const std::string kIncorrect = "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ";
const std::string kNeedNumbers = "il faut entrer des nombres positifs";
const std::string kNotPositive = "nombre négatif ou nul  non autorisé ";
const std::string kStartAgain = " recommencez avec des valeurs positives";
const std::string kUnreadable = "erreur  de dépassement de capacité;vous n avez pas entré un nombre positif;";
const std::string kCannotCount =
    " erreur1. vous avez peut-être  entré des lettres ou oublié d'entrer une donnée" + std::string(41, ' ') +
    "[ou] erreur2. vous avez choisi le mauvais séparateur décimal" + std::string(13, ' ') +
    "RECOMMENCEZ  en utilisant comme séparateur décimal le point du pavé numérique";

const std::vector<std::string> kResultBoxes = {"kg-sci", "g-sci", "kg-dec", "g-dec"};

Effect Box(const std::string& box, const std::string& text) {
    return BoxText{box, text};
}
Effect Plain(const std::string& text) {
    return MessageBox{MessageKind::Plain, "", text};
}
Effect Information(const std::string& text) {
    return MessageBox{MessageKind::Information, "Information", text};
}
Effect Error(const std::string& text) {
    return MessageBox{MessageKind::Error, "", text};
}

// V, c, M and p as typed.
Values Typed(const std::string& volume, const std::string& concentration, const std::string& molarMass,
             int p = 2) {
    return {{"volume", volume},
            {"concentration", concentration},
            {"molar-mass", molarMass},
            {"p", std::to_string(p)}};
}

// What the tool adds after the core's 21 lines: the bench for the mass the gram box shows.
chemistry::Transcript WithBench(chemistry::Transcript lines, const Values& typed, const std::string& grams) {
    const std::vector<std::string> bench = chemistry::SolutionBenchLines(ValueOf(typed, "volume"), grams);
    lines.insert(lines.end(), bench.begin(), bench.end());
    return lines;
}

// The results and lines the core delivers for these data, in its order.
struct Delivered {
    std::vector<std::string> results;  // kg sci, g sci, kg dec, g dec
    std::vector<std::string> order;    // the boxes in the order they are written
    chemistry::Transcript lines;
};
Delivered CoreDelivers(const Values& typed, int p) {
    Delivered d{std::vector<std::string>(4), {}, {}};
    chemistry::ComputeSoluteMass(ValueOf(typed, "volume"), ValueOf(typed, "concentration"),
                                 ValueOf(typed, "molar-mass"), p,
                                 {.putResult =
                                      [&d](chemistry::SoluteMassText which, const std::string& text) {
                                          d.results[static_cast<std::size_t>(which)] = text;
                                          d.order.push_back(kResultBoxes[static_cast<std::size_t>(which)]);
                                          return text;
                                      },
                                  .appendLine = [&d](const std::string& line) { d.lines.push_back(line); }});
    return d;
}

// The effects the reset shows, which the check shows where it resets the tool.
std::vector<Effect> ResetEffects() {
    std::vector<Effect> effects{Enabled{"print", false}};
    for (const char* box : {"volume", "concentration", "molar-mass", "kg-sci", "g-sci", "kg-dec", "g-dec"})
        effects.push_back(Box(box, ""));
    effects.push_back(MemoLines{"memo", SolutionTool::ResetText(), true});
    effects.push_back(Box("name", ""));
    return effects;
}

std::vector<Effect> Joined(std::vector<std::vector<Effect>> parts) {
    std::vector<Effect> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// ---- " valider les données" ---------------------------------------------------------

struct ValidateCase {
    const char* name;
    Values typed;
    int p;
    std::vector<std::string> results;  // kg sci, g sci, kg dec, g dec, as the boxes show them
};

const ValidateCase kValidateCases[] = {
    {"help example, p 1", Typed("3.0", "0.01", "249.6", 1), 1, {"7E-3", "7E+0", "0.007", "7"}},
    {"help example, p 2", Typed("3.0", "0.01", "249.6", 2), 2, {"7.5E-03", "7.5E+00", "0.0075", "7.5"}},
    {"help example, p 4",
     Typed("3.0", "0.01", "249.6", 4),
     4,
     {"7.488E-03", "7.488E+00", "0.007488", "7.488"}},
    // 0.2925 g by hand: both units round the tie half away from zero.
    {"0.2925 g, a tie",
     Typed("0.5000", "0.0100", "58.5", 3),
     3,
     {"2.93E-04", "2.93E-01", "0.000293", "0.293"}},
    {"120 g, p 2: no decimal form", Typed("2", "1", "60", 2), 2, {"1.2E-01", "1.2E+02", "0.12", "1.2E2"}},
    {"the opening zeros", Typed("0", "0", "0", 2), 2, {"0.0E+00", "0.0E+00", "0", "0"}},
    {"zero volume", Typed("0", "0.01", "249.6", 2), 2, {"0.0E+00", "0.0E+00", "0", "0"}},
    {"zero molar mass, p 1", Typed("3.0", "0.01", "0", 1), 1, {"0E+0", "0E+0", "0", "0"}},
    {"minus zero is zero, not refused", Typed("-0", "0.01", "249.6", 2), 2, {"0.0E+00", "0.0E+00", "0", "0"}},
    // p as a face hands it over, brought into 1 to 10.
    {"p 15 read as 10",
     Typed("3.0", "0.01", "249.6", 15),
     10,
     {"7.488000000E-03", "7.488000000E+00", "0.007488", "7.488"}},
};

TEST(SolutionToolValidate, ResultsInTheCoresOrderThenTheTranscriptThenPrint) {
    ScopedSeparator scoped(".");
    for (const ValidateCase& c : kValidateCases) {
        SCOPED_TRACE(c.name);
        SolutionTool tool("Vialune 1.7");
        const Outcome shown = tool.Validate(c.typed);
        const Delivered core = CoreDelivers(c.typed, c.p);
        ASSERT_EQ(core.results, c.results);
        std::vector<Effect> expected;
        for (const std::string& box : core.order) {
            const auto k = static_cast<std::size_t>(std::find(kResultBoxes.begin(), kResultBoxes.end(), box) -
                                                    kResultBoxes.begin());
            expected.emplace_back(BoxText{box, c.results[k]});
        }
        expected.emplace_back(MemoLines{"memo", WithBench(core.lines, c.typed, c.results[3]), false});
        expected.emplace_back(Enabled{"print", true});
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_FALSE(shown.failed());
        ASSERT_TRUE(tool.LastSheet());
        EXPECT_EQ(tool.LastSheet()->p, c.p);
    }
}

TEST(SolutionToolValidate, ForP1TheKilogramBoxesComeFirst) {
    ScopedSeparator scoped(".");
    SolutionTool tool;
    const Outcome shown = tool.Validate(Typed("2", "0.08", "60", 1));  // 9.6 g
    ASSERT_GE(shown.effects().size(), 4u);
    std::vector<std::string> order;
    for (std::size_t k = 0; k < 4; ++k)
        order.push_back(std::get<BoxText>(shown.effects()[k]).box);
    EXPECT_EQ(order, (std::vector<std::string>{"kg-sci", "kg-dec", "g-sci", "g-dec"}));
}

// The transcript's gram decimal line, for p = 1, quotes what the box shows.
TEST(SolutionToolValidate, ForP1LineTwentyQuotesWhatTheGramBoxShows) {
    ScopedSeparator scoped(".");
    const SolutionTool::BoxShows oneCharacter = [](std::string_view box, const std::string& text) {
        return box == "g-dec" ? text.substr(0, 1) : text;
    };
    for (const auto& [p, line20, sheetText] : std::vector<std::tuple<int, std::string, std::string>>{
             {1, "ou m =1 g en notation décimale", "1"}, {2, "ou m =9.6 g en notation décimale", "9"}}) {
        SCOPED_TRACE(p);
        SolutionTool tool;
        const Outcome shown = tool.Validate(Typed("2", "0.08", "60", p), oneCharacter);
        const auto* memo = std::get_if<MemoLines>(&shown.effects().at(4));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->lines.at(19), line20);
        ASSERT_TRUE(tool.LastSheet());
        EXPECT_EQ(tool.LastSheet()->results.at(1).values.at(1).text, sheetText);
    }
}

// No negative mass to weigh: a negative datum is refused before the
// calculation with the check's own messages, the results emptied and the
// sheet dropped first; nothing is added to the memo.
TEST(SolutionToolValidate, ANegativeDatumIsRefusedAndTheSheetDropped) {
    ScopedSeparator scoped(".");
    const std::vector<Values> refused = {
        Typed("-0.25", "0.1", "249.6"),   // would show m = -6.24 g
        Typed("3.0", "-0.01", "249.6"),   //
        Typed("3.0", "0.01", "-249.6"),   //
        Typed("-3.0", "-0.01", "249.6"),  // two negatives: a positive product
        Typed("0", "0.01", "-1e-300"),    // beside a zero
        Typed("-1e300", "1e300", "1"),    // refused before its overflow
    };
    const std::vector<Effect> expected = {Box("kg-sci", ""), Box("g-sci", ""),        Box("kg-dec", ""),
                                          Box("g-dec", ""),  Enabled{"print", false}, Plain(kNotPositive),
                                          Plain(kStartAgain)};
    for (const Values& typed : refused) {
        SCOPED_TRACE(ValueOf(typed, "volume") + " " + ValueOf(typed, "concentration") + " " +
                     ValueOf(typed, "molar-mass"));
        SolutionTool tool;
        ASSERT_FALSE(tool.Validate(Typed("3.0", "0.01", "249.6")).failed());
        const Outcome shown = tool.Validate(typed);
        EXPECT_EQ(shown.effects(), expected);
        EXPECT_FALSE(tool.LastSheet());
    }
}

// A datum that cannot be read keeps the calculation's own failure, also
// beside a negative one: the error display, after the last mass was emptied
// and its sheet dropped ("0.5000" under French, an empty box, "1/4").
TEST(SolutionToolValidate, FailuresEndInTheErrorDisplay) {
    ScopedSeparator scoped(".");
    const struct {
        Values typed;
        std::string shown;
    } cases[] = {
        {Typed("1", "", "2"), "'' is not a valid floating point value."},
        {Typed("abc", "0,5", "2"), "'0,5' is not a valid floating point value."},
        {Typed("1", "1", "x1"), "'x1' is not a valid floating point value."},
        {Typed("-1", "1", "x1"), "'x1' is not a valid floating point value."},
        {Typed("-1", "1e400", "2"), "Floating point overflow."},
        {Typed("1e300", "1e300", "1"), "Floating point overflow."},
        {Typed("", "", ""), "'' is not a valid floating point value."},
        {Typed("1/4", "0.1", "58.5"), "'1/4' is not a valid floating point value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        SolutionTool tool;
        ASSERT_FALSE(tool.Validate(Typed("3.0", "0.01", "249.6")).failed());
        const Outcome shown = tool.Validate(c.typed);
        EXPECT_TRUE(shown.failed());
        EXPECT_EQ(shown.effects(),
                  (std::vector<Effect>{Box("kg-sci", ""), Box("g-sci", ""), Box("kg-dec", ""),
                                       Box("g-dec", ""), Enabled{"print", false}, Error(c.shown)}));
        EXPECT_FALSE(tool.LastSheet());
    }
    // The separator not in force: "0.5000" under French.
    ScopedSeparator french(",");
    SolutionTool tool;
    ASSERT_FALSE(tool.Validate(Typed("3,0", "0,01", "249,6")).failed());
    EXPECT_EQ(tool.Validate(Typed("0.5000", "0,01", "249,6")).effects(),
              (std::vector<Effect>{Box("kg-sci", ""), Box("g-sci", ""), Box("kg-dec", ""), Box("g-dec", ""),
                                   Enabled{"print", false},
                                   Error("'0.5000' is not a valid floating point value.")}));
    EXPECT_FALSE(tool.LastSheet());
}

// c x V beyond the 64-bit range while m fits: the results and the first
// seven lines are shown, then the results emptied again before the error
// display, and nothing is printable.
TEST(SolutionToolValidate, AnOverflowOfTheAmountComesAfterLineSeven) {
    ScopedSeparator scoped(".");
    SolutionTool tool;
    const Outcome shown = tool.Validate(Typed("1e200", "1e200", "1e-300"));
    EXPECT_TRUE(shown.failed());
    ASSERT_EQ(shown.effects().size(), 11u);
    EXPECT_EQ(std::get<MemoLines>(shown.effects()[4]).lines.size(), 7u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(shown.effects()[5 + k], Box(kResultBoxes[k], ""));
    EXPECT_EQ(shown.effects()[9], Effect(Enabled{"print", false}));
    EXPECT_EQ(shown.effects()[10], Error("Floating point overflow."));
    EXPECT_FALSE(tool.LastSheet());
}

// The sheet is the last press's: its data as typed, p, the results as shown
// and only that press's lines.
TEST(SolutionToolSheet, TheLastPressWithTheDataAsTyped) {
    ScopedSeparator scoped(".");
    SetClock([] { return Date{2026, 12, 16}; });
    SolutionTool tool("Vialune 1.7");
    tool.Validate(Typed("2", "1", "60", 2));
    tool.Validate(Typed("3.0 ", "0.01", "249.6", 3));
    ASSERT_TRUE(tool.LastSheet());
    const Sheet& sheet = *tool.LastSheet();
    EXPECT_EQ(sheet.kind, SheetKind::Solution);
    EXPECT_EQ(sheet.program, "Vialune 1.7");
    EXPECT_EQ(sheet.date, (Date{2026, 12, 16}));
    ASSERT_EQ(sheet.data.size(), 3u);
    EXPECT_EQ(sheet.data[0].text, "3.0 ");
    EXPECT_EQ(sheet.data[0].unit, Unit::Litre);
    EXPECT_EQ(sheet.data[1].symbol, "c");
    EXPECT_EQ(sheet.data[2].unit, Unit::GramPerMole);
    EXPECT_EQ(sheet.p, 3);
    ASSERT_EQ(sheet.results.size(), 2u);
    EXPECT_EQ(sheet.results[0].label, "masse de soluté solide à peser, en notation scientifique");
    EXPECT_EQ(sheet.results[0].values[0].text, "7.49E-03");
    EXPECT_EQ(sheet.results[0].values[1].text, "7.49E+00");
    EXPECT_EQ(sheet.results[1].values[0].text, "0.00749");
    EXPECT_EQ(sheet.results[1].values[1].unit, Unit::Gram);
    EXPECT_EQ(sheet.transcript, WithBench(CoreDelivers(Typed("3.0 ", "0.01", "249.6"), 3).lines,
                                          Typed("3.0 ", "", ""), "7.49"));
    EXPECT_EQ(sheet.name, "");
    SetClock({});
}

// ---- The name and the bench ---------------------------------------------------------

// What to prepare, as typed: the transcript's first line and the sheet's,
// before the program and the date; no line without a name.
TEST(SolutionToolName, TheNameIsTheFirstLineOfTheTranscriptAndOfTheSheet) {
    ScopedSeparator scoped(".");
    const struct {
        const char* typed;
        std::string name;  // on the sheet; "" for none
    } cases[] = {
        {"  sulfate de cuivre(II) ", "sulfate de cuivre(II)"},
        {"CuSO4·5H2O", "CuSO4·5H2O"},
        {"a < b & \"c\"", "a < b & \"c\""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SolutionTool tool("Vialune 1.7");
        Values typed = Typed("3.0", "0.01", "249.6");
        typed["name"] = c.typed;
        const Outcome shown = tool.Validate(typed);
        const auto* memo = std::get_if<MemoLines>(&shown.effects().at(4));
        ASSERT_NE(memo, nullptr);
        const chemistry::Transcript core = CoreDelivers(typed, 2).lines;
        ASSERT_TRUE(tool.LastSheet());
        EXPECT_EQ(tool.LastSheet()->name, c.name);
        const std::string html = SheetHtml(*tool.LastSheet());
        if (c.name.empty()) {
            EXPECT_EQ(memo->lines.front(), core.front());
            EXPECT_EQ(html.find("nom de la solution"), std::string::npos);
            continue;
        }
        EXPECT_EQ(memo->lines.front(), "nom de la solution : " + c.name);
        EXPECT_EQ(std::vector<std::string>(memo->lines.begin() + 1, memo->lines.begin() + 22), core);
        EXPECT_EQ(tool.LastSheet()->transcript, memo->lines);
        const std::size_t line = html.find("nom de la solution : " + HtmlEscaped(c.name));
        ASSERT_NE(line, std::string::npos) << html;
        EXPECT_LT(line, html.find("Vialune 1.7"));
    }
}

// The bench after the 21 lines, as the dilution writes its own: the weighing,
// the funnel, the flask of V, the rinsing, three quarters, the mark, mixing.
TEST(SolutionToolBench, TheStepsAndTheGlasswareForTheMassShown) {
    const std::string rule(55, '_');
    const struct {
        const char* name;
        const char* separator;
        Values typed;
        std::vector<std::string> bench;
    } cases[] = {
        {"help example, 3 L: no standard flask",
         ".",
         Typed("3.0", "0.01", "249.6"),
         {rule, "au laboratoire:",
          "1. poser une coupelle de pesée propre et sèche sur la balance et faire la tare;",
          "2. peser m = 7.5 g de soluté solide dans la coupelle;",
          "3. verser le solide dans la fiole jaugée de V = 3000 mL à l'aide d'un entonnoir;",
          "4. rincer la coupelle et l'entonnoir avec de l'eau distillée, en recueillant l'eau de rinçage "
          "dans la fiole;",
          "5. ajouter de l'eau distillée jusqu'aux trois quarts environ de la fiole, puis agiter pour "
          "dissoudre tout le solide;",
          "6. compléter avec de l'eau distillée jusqu'au trait de jauge;",
          "7. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.", rule,
          "verrerie à utiliser:",
          "pour peser m = 7.5 g : une balance, une coupelle de pesée et une spatule; un entonnoir pour "
          "verser le solide dans la fiole.",
          "aucune fiole jaugée standard ne contient V = 3000 mL : choisissez si possible 25, 50, 100, 200, "
          "250, 500 ou 1000 mL."}},
        {"250 mL under French, p 3",
         ",",
         Typed("0,2500", "0,100", "58,44", 3),
         {rule, "au laboratoire:",
          "1. poser une coupelle de pesée propre et sèche sur la balance et faire la tare;",
          "2. peser m = 1,46 g de soluté solide dans la coupelle;",
          "3. verser le solide dans la fiole jaugée de V = 250 mL à l'aide d'un entonnoir;",
          "4. rincer la coupelle et l'entonnoir avec de l'eau distillée, en recueillant l'eau de rinçage "
          "dans la fiole;",
          "5. ajouter de l'eau distillée jusqu'aux trois quarts environ de la fiole, puis agiter pour "
          "dissoudre tout le solide;",
          "6. compléter avec de l'eau distillée jusqu'au trait de jauge;",
          "7. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.", rule,
          "verrerie à utiliser:",
          "pour peser m = 1,46 g : une balance, une coupelle de pesée et une spatule; un entonnoir pour "
          "verser le solide dans la fiole.",
          "pour préparer V = 250 mL : une fiole jaugée de 250 mL."}},
        {"nothing to weigh: the opening zeros", ".", Typed("0", "0", "0"), {}},
        {"nothing to weigh: zero concentration", ".", Typed("0.1000", "0", "58.44"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separator);
        SolutionTool tool;
        const Outcome shown = tool.Validate(c.typed);
        const auto* memo = std::get_if<MemoLines>(&shown.effects().at(4));
        ASSERT_NE(memo, nullptr);
        ASSERT_EQ(memo->lines.size(), 21 + c.bench.size());
        EXPECT_EQ(std::vector<std::string>(memo->lines.begin() + 21, memo->lines.end()), c.bench);
        ASSERT_TRUE(tool.LastSheet());
        EXPECT_EQ(tool.LastSheet()->transcript, memo->lines);
    }
}

// 0.2925 g by hand, to 3 figures: the sheet and the transcript say 0.293 g
// and 0.000293 kg, as the boxes do.
TEST(SolutionToolSheet, ATieReadsTheSameInBothUnitsOnTheSheet) {
    ScopedSeparator scoped(",");
    SolutionTool tool("Vialune 1.7");
    tool.Validate(Typed("0,5000", "0,0100", "58,5", 3));
    ASSERT_TRUE(tool.LastSheet());
    const Sheet& sheet = *tool.LastSheet();
    ASSERT_EQ(sheet.results.size(), 2u);
    ASSERT_EQ(sheet.results[0].values.size(), 2u);
    ASSERT_EQ(sheet.results[1].values.size(), 2u);
    EXPECT_EQ(sheet.results[0].values[0].text, "2,93E-04");
    EXPECT_EQ(sheet.results[0].values[1].text, "2,93E-01");
    EXPECT_EQ(sheet.results[1].values[0].text, "0,000293");
    EXPECT_EQ(sheet.results[1].values[1].text, "0,293");
    const std::vector<std::string>& lines = sheet.transcript;
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Soit : m = 2,93E-01g  en notation scientfique normalisée"),
        lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ou m =0,293 g en notation décimale"), lines.end());
}

// ---- The reset ----------------------------------------------------------------

TEST(SolutionToolReset, EmptiesTheSevenBoxesWritesSixLinesAndDropsTheSheet) {
    ScopedSeparator scoped(".");
    SolutionTool tool;
    tool.Validate(Typed("3.0", "0.01", "249.6", 4));
    EXPECT_EQ(tool.Reset().effects(), ResetEffects());
    EXPECT_FALSE(tool.LastSheet());
    // Then " valider les données" on the emptied boxes: the conversion failure.
    EXPECT_EQ(
        tool.Validate(Typed("", "", "", 4)).effects(),
        (std::vector<Effect>{Box("kg-sci", ""), Box("g-sci", ""), Box("kg-dec", ""), Box("g-dec", ""),
                             Enabled{"print", false}, Error("'' is not a valid floating point value.")}));
}

// ---- "vérifier " -----------------------------------------------------------------

struct CheckCase {
    const char* name;
    Values typed;
    std::vector<Effect> shown;
    bool resets;  // the sheet is dropped
};

std::vector<CheckCase> CheckCases() {
    const std::vector<Effect> emptied = {Box("volume", ""), Box("concentration", ""), Box("molar-mass", "")};
    return {
        {"help example, p 2",
         Typed("3.0", "0.01", "249.6", 2),
         {Plain(kIncorrect + "1"), Box("p", "1")},
         false},
        {"help example, p 1", Typed("3.0", "0.01", "249.6", 1), {Plain(kCorrect)}, false},
        {"0.010 counts 2",
         Typed("3.0", "0.010", "249.6", 5),
         {Plain(kIncorrect + "2"), Box("p", "2")},
         false},
        {"counts 11, 12, 11 with p 10: named 11, p stays 10",
         Typed("1.2345678901", "12.3456789012", "9.8765432101", 10),
         {Plain(kIncorrect + "11"), Box("p", "10")},
         false},
        // The concentration is checked first; after the reset the volume and
        // the molar mass read empty.
        {"negative concentration", Typed("3.0", "-1", "249.6"),
         Joined({{Plain(kNotPositive)},
                 ResetEffects(),
                 {Plain(kStartAgain), Plain(kNeedNumbers), Plain(kNeedNumbers), Plain(kCannotCount)},
                 emptied}),
         true},
        {"zero volume", Typed("0", "0.01", "249.6"),
         Joined({{Plain(kNotPositive)},
                 ResetEffects(),
                 {Plain(kStartAgain), Plain(kNeedNumbers), Plain(kCannotCount)},
                 emptied}),
         true},
        {"a comma: the data emptied, the results kept", Typed("3.0", "0,5", "249.6"),
         Joined({{Information(kUnreadable), Plain(kCannotCount)}, emptied}), false},
        {"1.0e3 is read but not counted", Typed("1.0e3", "0.01", "249.6"),
         Joined({{Plain(kCannotCount)}, emptied}), false},
        {"three empty boxes", Typed("", "", ""),
         Joined(
             {{Plain(kNeedNumbers), Plain(kNeedNumbers), Plain(kNeedNumbers), Plain(kCannotCount)}, emptied}),
         false},
        {"a datum beyond the 64-bit range: no verdict, nothing emptied",
         Typed("1e400", "0.01", "249.6"),
         {Information(kUnreadable), Error("Floating point overflow.")},
         false},
    };
}

TEST(SolutionToolCheck, MessagesResetsAndCorrectionsInOrder) {
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(",");
        SolutionTool tool;
        ASSERT_FALSE(tool.Validate(Typed("3,0", "0,01", "249,6")).failed());
        EXPECT_EQ(tool.Check(c.typed).effects(), c.shown);
        EXPECT_EQ(tool.LastSheet().has_value(), !c.resets);
        EXPECT_EQ(chemistry::DecimalSeparator(), ".") << "the first press makes \".\" the separator for good";
    }
}

TEST(SolutionToolCheck, ACorrectedPIsThenCorrectAndValidateUsesIt) {
    ScopedSeparator scoped(".");
    SolutionTool tool;
    Values typed = Typed("3.0", "0.01", "249.6", 2);
    const Outcome first = tool.Check(typed);
    ASSERT_EQ(first.effects().back(), Box("p", "1"));
    typed["p"] = "1";
    EXPECT_EQ(tool.Check(typed).effects(), std::vector<Effect>{Plain(kCorrect)});
    const Outcome shown = tool.Validate(typed);
    EXPECT_EQ(shown.effects().at(0), Box("kg-sci", "7E-3"));
    EXPECT_EQ(shown.effects().at(2), Box("g-sci", "7E+0"));
}

// p as the faces hand it over: the check reads it within 1 to 10.
TEST(SolutionToolCheck, PIsReadWithinOneToTen) {
    ScopedSeparator scoped(".");
    const struct {
        const char* p;
        std::vector<Effect> shown;
    } cases[] = {
        {"15", {Plain(kCorrect)}},
        {"0", {Plain(kIncorrect + "10"), Box("p", "10")}},
        {"", {Plain(kIncorrect + "10"), Box("p", "10")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        SolutionTool tool;
        Values typed = Typed("1.234567890", "12.34567890", "9.876543210");  // counts 10
        typed["p"] = c.p;
        EXPECT_EQ(tool.Check(typed).effects(), c.shown);
    }
}

// ---- The texts -------------------------------------------------------------------

TEST(SolutionToolTexts, TheHelpHas55LinesAndItsExampleAgreesWithTheCalculation) {
    ScopedSeparator scoped(".");
    const std::vector<std::string>& help = SolutionTool::HelpText();
    ASSERT_EQ(help.size(), 55u);
    std::size_t stored = 0;  // the original edit control's count: two characters per line break
    for (const std::string& line : help)
        stored +=
            line.size() + 2 - static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char ch) {
                return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
            }));
    EXPECT_EQ(stored, 1139u);
    EXPECT_EQ(help.front(), "remarque préliminaire:");
    // The example: V = 3.0 L, c = 0.01 mol/L, M = 249.6 g/mol.
    EXPECT_EQ(help[34 - 1], "V=3.0 L");
    EXPECT_EQ(help[36 - 1], "c=0.01mol/L");
    EXPECT_EQ(help[38 - 1], "M=249.6g/mol");
    const Delivered example = CoreDelivers(Typed("3.0", "0.01", "249.6"), 4);
    const std::string n = "0.03";
    EXPECT_EQ(example.lines.at(10), " Soit n=" + n + "mol");
    EXPECT_EQ(help[44 - 1], "ici:  n= 0.01mol/L x 3.0L =" + n + " mol");
    EXPECT_EQ(help[46 - 1], "la quantité de matière nécessaire est " + n + " mol.");
    EXPECT_EQ(help[53 - 1], "ici: m = 249.6g/mol x " + n + " mol");
    EXPECT_EQ(help[55 - 1], "  m= " + example.results[3] + " g");

    const Field& memo = FindField(SolutionTool::Fields(), "memo");
    EXPECT_EQ(memo.text.substr(0, help[0].size() + 2), help[0] + "\n\n");
    EXPECT_EQ(memo.text.substr(memo.text.size() - help.back().size() - 1), "\n" + help.back());
}

TEST(SolutionToolTexts, TheBoxesOpenOnZerosAndPOn2) {
    const std::vector<Field>& fields = SolutionTool::Fields();
    for (const char* box : {"volume", "concentration", "molar-mass", "kg-sci", "g-sci", "kg-dec", "g-dec"})
        EXPECT_EQ(FindField(fields, box).text, "0") << box;
    EXPECT_EQ(FindField(fields, "p").text, "2");
    EXPECT_EQ(FindField(fields, "validate").label, " valider les données");
    EXPECT_EQ(FindField(fields, "check").label, "vérifier ");
    EXPECT_EQ(FindField(fields, "g-dec").hint, "AFFICHE le résultat en Notation  décimale si possible");
}

}  // namespace
}  // namespace tools
