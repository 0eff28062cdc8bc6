// The series tool's flow, as both faces show it: " valider les données"
// with its table, stock, transcript and the series kept; the refusals that
// name their datum and focus its box; the failures that end in the error
// display; "vérifier " reading C0, Vf and every concentration; the reset;
// the standards handed to the calibration curve; the help's worked example.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/standard_series.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/series_tool.h"
#include "tools/sheet_html.h"

namespace tools {
namespace {

using chemistry::ScopedSeparator;
using Rows = std::vector<std::vector<std::string>>;

const std::string kCorrect =
    " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.";
const std::string kIncorrect = "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ";
const std::string kNeedNumbers = "il faut entrer des nombres positifs";
const std::string kNotPositive = "nombre négatif ou nul  non autorisé ";
const std::string kStartAgain = " recommencez avec des valeurs positives";
const std::string kCannotCount =
    " erreur1. vous avez peut-être  entré des lettres ou oublié d'entrer une donnée" + std::string(41, ' ') +
    "[ou] erreur2. vous avez choisi le mauvais séparateur décimal" + std::string(13, ' ') +
    "RECOMMENCEZ  en utilisant comme séparateur décimal le point du pavé numérique";

Effect Box(const std::string& box, const std::string& text) {
    return BoxText{box, text};
}
Effect Plain(const std::string& text) {
    return MessageBox{MessageKind::Plain, "", text};
}
Effect Error(const std::string& text) {
    return MessageBox{MessageKind::Error, "", text};
}

Values Even(const std::string& stock, const std::string& flask, const std::string& n,
            const std::string& lowest, const std::string& highest, int p = 2) {
    return {{"stock", stock},   {"flask", flask},     {"count", n}, {"spacing", "even"},
            {"lowest", lowest}, {"highest", highest}, {"list", ""}, {"p", std::to_string(p)}};
}
Values Listed(const std::string& stock, const std::string& flask, const std::string& n,
              const std::string& list, int p = 2) {
    return {{"stock", stock}, {"flask", flask}, {"count", n},   {"spacing", "listed"},
            {"lowest", "0"},  {"highest", "0"}, {"list", list}, {"p", std::to_string(p)}};
}

// The example of the help: 1.0 to 5.0 mmol/L in 50.0 mL flasks from 0.0100 mol/L.
const Rows kExampleRows = {
    {"1", "0.0010", "5.0", "10", "pipette jaugée de 5 mL"},
    {"2", "0.0020", "10", "5.0", "pipette jaugée de 10 mL"},
    {"3", "0.0030", "15", "3.3", "burette de 25 mL"},
    {"4", "0.0040", "20", "2.5", "pipette jaugée de 20 mL"},
    {"5", "0.0050", "25", "2.0", "pipette jaugée de 25 mL"},
};

// The example's data as its sheet shows them: C0, Vf, n, the lowest and the highest.
const std::vector<std::string> kExampleData = {"0.0100", "0.0500", "5", "0.0010", "0.0050"};

// The series as the calculation reads these boxes.
chemistry::SeriesData DataOf(const Values& typed) {
    return {.stockConcentration = ValueOf(typed, "stock"),
            .flaskVolume = ValueOf(typed, "flask"),
            .count = std::stoi(ValueOf(typed, "count")),
            .spacing = ValueOf(typed, "spacing") == "listed" ? chemistry::SeriesSpacing::Listed
                                                             : chemistry::SeriesSpacing::Even,
            .concentrationList = ValueOf(typed, "list"),
            .lowestConcentration = ValueOf(typed, "lowest"),
            .highestConcentration = ValueOf(typed, "highest")};
}

// What a sheet shows: its data's texts, its table's rows, the stock used and with its margin.
std::vector<std::string> SheetData(const Sheet& sheet) {
    std::vector<std::string> texts;
    for (const Quantity& datum : sheet.data)
        texts.push_back(datum.text);
    return texts;
}
Rows SheetRows(const Sheet& sheet) {
    Rows rows;
    for (const StandardRow& row : sheet.standards)
        rows.push_back({row.number, row.concentration, row.stockMillilitres, row.factor, row.glassware});
    return rows;
}
std::vector<std::string> StockOnSheet(const Sheet& sheet) {
    std::vector<std::string> stock;
    for (const ResultRow& row : sheet.results)
        stock.push_back(row.values.at(0).text);
    return stock;
}

// What every press of " valider les données" shows first.
const std::vector<Effect> kEmptied = {Box("stock-used", ""), Box("stock-needed", ""), TableRows{"table", {}},
                                      Enabled{"calibrate", false}};

std::vector<Effect> Then(std::vector<Effect> first, const std::vector<Effect>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The transcript the core writes for these data, read independently of the tool.
chemistry::Transcript CoreTranscript(const chemistry::SeriesData& data, int p) {
    chemistry::Transcript lines;
    chemistry::ComputeSeries(data, p,
                             {.putStandard = [](const chemistry::SeriesStandard&) {},
                              .putStock = [](const std::string&, const std::string&) {},
                              .appendLine = [&lines](const std::string& line) { lines.push_back(line); }});
    return lines;
}

Values WithList(Values typed, const std::string& list) {
    typed["list"] = list;
    return typed;
}

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}

// ---- " valider les données" ----------------------------------------------------------

TEST(SeriesToolValidate, TheExampleFillsTheTableThenTheStockThenTheMemoEvenOrListedWithEitherSeparator) {
    // Typed with either separator, whichever is in force; written with the one in force.
    for (const std::pair<char, char>& separators :
         {std::pair{'.', '.'}, std::pair{',', ','}, std::pair{',', '.'}, std::pair{'.', ','}}) {
        const char separator = separators.first;
        const char typedWith = separators.second;
        for (const bool listed : {false, true}) {
            SCOPED_TRACE(std::string(1, separator) + " in force, typed with " + typedWith +
                         (listed ? " listed" : " even"));
            ScopedSeparator scoped(std::string(1, separator));
            const auto typedAs = [typedWith](const char* text) { return WithSeparator(text, typedWith); };
            const auto typed = [separator](const char* text) { return WithSeparator(text, separator); };
            const Values data = listed ? Listed(typedAs("0.0100"), typedAs("0.0500"), "5",
                                                typedAs("0.0010; 0.0020 ;0.0030\t0.0040;;0.0050"))
                                       : Even(typedAs("0.0100"), typedAs("0.0500"), "5", typedAs("0.0010"),
                                              typedAs("0.0050"));
            SeriesTool tool("Vialune 1.7");
            const Outcome shown = tool.Validate(data);
            Rows rows;
            for (const std::vector<std::string>& row : kExampleRows) {
                rows.emplace_back();
                for (const std::string& cell : row)
                    rows.back().push_back(typed(cell.c_str()));
            }
            const chemistry::Transcript lines = CoreTranscript(DataOf(data), 2);
            EXPECT_EQ(shown.effects(),
                      Then(kEmptied, {TableRows{"table", rows}, Box("stock-used", "75"),
                                      Box("stock-needed", "90"), MemoLines{"memo", lines, false},
                                      Enabled{"print", true}, Enabled{"calibrate", true}}));
            EXPECT_FALSE(shown.failed());
            // The sheet: the table's rows, the stock as the boxes show it.
            ASSERT_TRUE(tool.LastSheet());
            const Sheet& sheet = *tool.LastSheet();
            EXPECT_EQ(sheet.kind, SheetKind::Series);
            EXPECT_EQ(sheet.program, "Vialune 1.7");
            EXPECT_EQ(SheetRows(sheet), rows);
            EXPECT_EQ(StockOnSheet(sheet), (std::vector<std::string>{"75", "90"}));
            EXPECT_EQ(sheet.p, 2);
            std::vector<std::string> concentrations;
            for (const std::vector<std::string>& row : rows)
                concentrations.push_back(row[1]);
            EXPECT_EQ(tool.Concentrations(), concentrations);
        }
    }
}

// The data go to the calculation as typed: n as a whole number, p brought into 1 to 10.
TEST(SeriesToolValidate, TheDataReachTheCalculationAsTyped) {
    ScopedSeparator scoped(".");
    SeriesTool tool;
    ASSERT_FALSE(tool.Validate(Listed("0.0100", "0.0500", " 3 ", "0.001;0.002;0.004", 15)).failed());
    const Sheet& sheet = *tool.LastSheet();
    EXPECT_EQ(SheetData(sheet), (std::vector<std::string>{"0.0100", "0.0500", "3", "0.001;0.002;0.004"}));
    EXPECT_EQ(sheet.p, 10);
    EXPECT_EQ(sheet.standards.size(), 3u);
    EXPECT_EQ(tool.Concentrations(),
              (std::vector<std::string>{"0.001000000000", "0.002000000000", "0.004000000000"}));
}

// A refusal: the results emptied, the focus in the datum's box, then its
// message naming the datum; nothing else. The series kept is the one before,
// and there is nothing to hand to the calibration curve.
struct RefusalCase {
    const char* name;
    Values typed;
    std::string box;
    std::string message;
};

const RefusalCase kRefusals[] = {
    {"n = 13", Even("0.0100", "0.0500", "13", "0.0010", "0.0050"), "count",
     "n\u00A0: le nombre de solutions étalons doit être compris entre 2 et 12."},
    {"n = 1", Even("0.0100", "0.0500", "1", "0.0010", "0.0050"), "count",
     "n\u00A0: le nombre de solutions étalons doit être compris entre 2 et 12."},
    {"n no whole number", Even("0.0100", "0.0500", "abc", "0.0010", "0.0050"), "count",
     "n\u00A0: le nombre de solutions étalons doit être compris entre 2 et 12."},
    {"C0 zero", Even("0", "0.0500", "5", "0.0010", "0.0050"), "stock",
     "C0\u00A0: nombre négatif ou nul  non autorisé "},
    {"Vf empty", Even("0.0100", "", "5", "0.0010", "0.0050"), "flask",
     "Vf\u00A0: il faut entrer des nombres positifs"},
    {"lowest above highest", Even("0.0100", "0.0500", "5", "0.0050", "0.0010"), "lowest",
     "la plus basse\u00A0: la concentration la plus basse doit être plus petite que la concentration la plus "
     "haute."},
    {"highest at C0", Even("0.0100", "0.0500", "5", "0.0010", "0.0100"), "highest",
     "la plus haute\u00A0: chaque concentration de la gamme doit être plus petite que la concentration C0 de "
     "la "
     "solution mère : une dilution ne peut pas augmenter la concentration."},
    {"four listed for five", Listed("0.0100", "0.0500", "5", "0.001 0.002 0.003 0.004"), "list",
     "la liste\u00A0: la liste doit contenir autant de concentrations que de solutions étalons demandées "
     "(n)."},
    {"a letter in the list", Listed("0.0100", "0.0500", "2", "0.001; abc"), "list",
     "la liste\u00A0: " + chemistry::SeriesRefusalMessage(chemistry::SeriesRefusal::UnreadableList)},
    {"an empty list", Listed("0.0100", "0.0500", "2", " ; "), "list",
     "la liste\u00A0: il faut entrer des nombres positifs"},
    {"0.05 mL of stock", Listed("1", "0.0500", "2", "0.001; 0.002"), "flask",
     "Vf\u00A0: " + chemistry::SeriesRefusalMessage(chemistry::SeriesRefusal::TooSmallToMeasure)},
};

// No series printed beside data it was not computed from: the sheet is
// dropped and "imprimer la fiche" disabled before the focus and the message.
TEST(SeriesToolValidate, ARefusalEmptiesTheResultsDropsTheSheetFocusesTheDatumAndNamesIt) {
    ScopedSeparator scoped(".");
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        SeriesTool tool;
        ASSERT_FALSE(tool.Validate(Even("0.0100", "0.0500", "5", "0.0010", "0.0050")).failed());
        const Outcome shown = tool.Validate(c.typed);
        EXPECT_EQ(shown.effects(),
                  Then(kEmptied, {Enabled{"print", false}, FocusBox{c.box}, Plain(c.message)}));
        EXPECT_FALSE(shown.failed());
        EXPECT_TRUE(tool.Concentrations().empty());
        EXPECT_FALSE(tool.LastSheet());
    }
}

// A failure: the results emptied and the sheet dropped, the focus in the
// box being read, then the error display; the tool goes on with the next data.
TEST(SeriesToolValidate, AFailureEmptiesTheResultsFocusesTheBoxReadAndEndsInTheErrorDisplay) {
    ScopedSeparator scoped(".");
    struct FailureCase {
        const char* name;
        Values typed;
        std::vector<Effect> after;
    };
    const FailureCase cases[] = {
        {"C0 unreadable",
         Even("abc", "0.0500", "5", "0.0010", "0.0050"),
         {FocusBox{"stock"}, Error("'abc' is not a valid floating point value.")}},
        {"highest unreadable",
         Even("0.0100", "0.0500", "5", "0.0010", "5,0.1"),
         {FocusBox{"highest"}, Error("'5,0.1' is not a valid floating point value.")}},
        // A page pasted into a box: the message quotes its first 64 characters.
        {"C0 a pasted page",
         Even(std::string(100000, '9') + "x", "0.0500", "5", "0.0010", "0.0050"),
         {FocusBox{"stock"},
          Error("'" + std::string(64, '9') + "\u2026' is not a valid floating point value.")}},
        {"C0 beyond the range",
         Even("1E400", "0.0500", "5", "0.0010", "0.0050"),
         {FocusBox{"stock"}, Error("Floating point overflow.")}},
        // No datum is being read when a result overflows: the focus stays where it is.
        {"Vf beyond the range in mL",
         Even("1E300", "1E307", "2", "1E299", "2E299"),
         {Error("Floating point overflow.")}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesTool tool;
        ASSERT_FALSE(tool.Validate(Even("0.0100", "0.0500", "5", "0.0010", "0.0050")).failed());
        const Outcome shown = tool.Validate(c.typed);
        EXPECT_EQ(shown.effects(), Then(Then(kEmptied, {Enabled{"print", false}}), c.after));
        EXPECT_TRUE(shown.failed());
        EXPECT_TRUE(tool.Concentrations().empty());
        EXPECT_FALSE(tool.LastSheet());
        const Outcome again = tool.Validate(Even("0.0100", "0.0500", "5", "0.0010", "0.0050"));
        EXPECT_FALSE(again.failed());
        EXPECT_EQ(tool.Concentrations().size(), 5u);
    }
}

// What to prepare: the first line of the transcript and of the sheet.
TEST(SeriesToolValidate, TheNameComesFirstInTheTranscriptAndOnTheSheet) {
    ScopedSeparator scoped(".");
    SeriesTool tool("Vialune 1.7");
    Values typed = Even("0.0100", "0.0500", "5", "0.0010", "0.0050");
    typed["name"] = "sulfate de cuivre(II)";
    const Outcome shown = tool.Validate(typed);
    ASSERT_FALSE(shown.failed());
    const MemoLines* memo = nullptr;
    for (const Effect& effect : shown.effects())
        memo = memo ? memo : std::get_if<MemoLines>(&effect);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->lines.at(0), "nom de la solution : sulfate de cuivre(II)");
    ASSERT_TRUE(tool.LastSheet());
    EXPECT_EQ(tool.LastSheet()->name, "sulfate de cuivre(II)");
    // The rest as without a name: the sheet keeps its extract of the transcript.
    SeriesTool unnamed;
    typed["name"] = "";
    ASSERT_FALSE(unnamed.Validate(typed).failed());
    EXPECT_EQ(tool.LastSheet()->transcript, unnamed.LastSheet()->transcript);
    const std::string html = SheetHtml(*tool.LastSheet());
    EXPECT_LT(html.find("nom de la solution : sulfate de cuivre(II)"), html.find("Vialune 1.7"));
}

// ---- "vérifier " ---------------------------------------------------------------------

// The effects of the reset, which the check shows where it resets the tool.
std::vector<Effect> ResetEffects() {
    std::vector<Effect> effects{Enabled{"print", false}};
    for (const char* box : {"stock", "flask", "lowest", "highest", "list"})
        effects.push_back(Box(box, ""));
    effects = Then(effects, kEmptied);
    effects.push_back(MemoLines{"memo", SeriesTool::ResetText(), true});
    effects.push_back(Box("name", ""));
    return effects;
}

TEST(SeriesToolCheck, PIsJudgedAgainstC0VfAndEveryConcentrationTyped) {
    ScopedSeparator scoped(".");
    struct CheckCase {
        const char* name;
        Values typed;
        std::vector<Effect> expected;
    };
    // 0.0100 and 0.0500 count 3, 0.0010 and 0.0050 count 2.
    const CheckCase cases[] = {
        {"even, p 2", Even("0.0100", "0.0500", "5", "0.0010", "0.0050", 2), {Plain(kCorrect)}},
        {"even, p 3",
         Even("0.0100", "0.0500", "5", "0.0010", "0.0050", 3),
         {Plain(kIncorrect + "2"), Box("p", "2")}},
        {"listed, one with one figure",
         Listed("0.0100", "0.0500", "3", "0.0010; 0.0020 0.003", 2),
         {Plain(kIncorrect + "1"), Box("p", "1")}},
        {"listed, three figures",
         Listed("0.0100", "0.0500", "3", "0.00100;0.00200;0.00300", 3),
         {Plain(kCorrect)}},
        // The lowest and the highest are not read for a list, nor the list for even spacing.
        {"listed, the bounds not read",
         Listed("0.0100", "0.0500", "2", "0.0010;0.0020", 2),
         {Plain(kCorrect)}},
        {"even, the list not read",
         WithList(Even("0.0100", "0.0500", "5", "0.0010", "0.0050", 2), "abc"),
         {Plain(kCorrect)}},
        // The figures are counted whatever the separator; nothing typed is emptied.
        {"even, commas", Even("0,0100", "0,0500", "5", "0,0010", "0,0050", 2), {Plain(kCorrect)}},
        {"listed, both separators, one with one figure",
         Listed("0,0100", "0.0500", "3", "0,0010; 0.0020 0,003", 2),
         {Plain(kIncorrect + "1"), Box("p", "1")}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesTool tool;
        EXPECT_EQ(tool.Check(c.typed).effects(), c.expected);
    }
}

// A stock concentration not above zero resets the tool between the two
// messages; Vf and the list, now empty, are reported in this order (the
// empty list as one datum), then the data cannot be counted.
TEST(SeriesToolCheck, ANegativeStockResetsTheToolBetweenItsMessages) {
    ScopedSeparator scoped(".");
    SeriesTool tool;
    ASSERT_FALSE(tool.Validate(Listed("0.0100", "0.0500", "2", "0.0010; 0.0020")).failed());
    const Outcome shown = tool.Check(Listed("-0.0100", "0.0500", "2", "0.0010; 0.0020"));
    std::vector<Effect> expected = {Plain(kNotPositive)};
    expected = Then(expected, ResetEffects());
    expected = Then(expected, {Plain(kStartAgain), Plain(kNeedNumbers), Plain(kNeedNumbers)});
    ASSERT_GE(shown.effects().size(), expected.size() + 1);
    EXPECT_EQ(std::vector<Effect>(shown.effects().begin(),
                                  shown.effects().begin() + std::ptrdiff_t(expected.size())),
              expected);
    EXPECT_EQ(shown.effects()[expected.size()], Plain(kCannotCount));
    EXPECT_FALSE(tool.LastSheet());
    EXPECT_TRUE(tool.Concentrations().empty());
}

// A list of more numbers than the even spacing's two bounds: the check reads them all.
TEST(SeriesToolCheck, EachNumberOfTheListIsADatum) {
    ScopedSeparator scoped(".");
    SeriesTool tool;
    // The fourth number alone counts 1: without it p = 3 would be right.
    EXPECT_EQ(tool.Check(Listed("0.0100", "0.0500", "4", "0.00100 0.00200 0.00300 0.004", 3)).effects(),
              (std::vector<Effect>{Plain(kIncorrect + "1"), Box("p", "1")}));
}

// ---- The reset -----------------------------------------------------------------------

TEST(SeriesToolReset, EmptiesTheDataTheStockAndTheTableRewritesTheMemoAndForgetsTheSeries) {
    ScopedSeparator scoped(".");
    SeriesTool tool;
    ASSERT_FALSE(tool.Validate(Even("0.0100", "0.0500", "5", "0.0010", "0.0050")).failed());
    ASSERT_TRUE(tool.LastSheet());
    EXPECT_EQ(tool.Reset().effects(), ResetEffects());
    EXPECT_FALSE(tool.LastSheet());
    EXPECT_TRUE(tool.Concentrations().empty());
    // What the reset left in the boxes is refused, naming C0 first.
    Values emptied = Even("", "", "5", "", "");
    EXPECT_EQ(tool.Validate(emptied).effects(),
              Then(kEmptied, {Enabled{"print", false}, FocusBox{"stock"},
                              Plain("C0\u00A0: il faut entrer des nombres positifs")}));
}

// ---- The texts ------------------------------------------------------------------------

// The help's worked example is what the tool computes.
TEST(SeriesToolTexts, TheHelpExampleComputesAsTheHelpSays) {
    ScopedSeparator scoped(".");
    SeriesTool tool;
    const Outcome shown = tool.Validate(Even("0.0100", "0.0500", "5", "0.0010", "0.0050"));
    ASSERT_FALSE(shown.failed());
    const Sheet& sheet = *tool.LastSheet();
    std::vector<std::string> volumes;
    std::vector<std::string> factors;
    for (const StandardRow& standard : sheet.standards) {
        volumes.push_back(standard.stockMillilitres + " mL");
        factors.push_back(standard.factor);
    }
    const std::vector<std::string> stock = StockOnSheet(sheet);
    const std::vector<std::string>& help = SeriesTool::HelpText();
    const auto has = [&help](const std::string& line) {
        return std::find(help.begin(), help.end(), line) != help.end();
    };
    EXPECT_TRUE(has("V0 = " + volumes[0] + ", " + volumes[1] + ", " + volumes[2] + ", " + volumes[3] +
                    " et " + volumes[4]));
    EXPECT_TRUE(has("F = " + factors[0] + ", " + factors[1] + ", " + factors[2] + ", " + factors[3] + " et " +
                    factors[4]));
    EXPECT_TRUE(has("mère: avec une marge de 20 %, on en prévoit " + stock[1] + " mL."));
    EXPECT_TRUE(has("15 mL avec la burette de 25 mL; on utilise " + stock[0] + " mL de solution"));
}

TEST(SeriesToolTexts, TheTableHeadingsTheMarginAndTheUnitAreTheFieldsTexts) {
    EXPECT_EQ(SeriesTool::TableHeadings(),
              (std::vector<std::string>{"n°", "C (mol/L)", "V0 (mL)", "F", "verrerie"}));
    EXPECT_EQ(SeriesTool::ConcentrationUnit(), "mol/L");
    EXPECT_EQ(FindField(SeriesTool::Fields(), "stock-needed").label, "avec 20 % de marge :");
    EXPECT_EQ(FindField(SeriesTool::Fields(), "count").hint,
              "le nombre de solutions étalons de la gamme, de 2 à 12");
    const std::string memo = FindField(SeriesTool::Fields(), "memo").text;
    EXPECT_EQ(memo.substr(0, memo.find('\n')), "remarque préliminaire:");
}

}  // namespace
}  // namespace tools
