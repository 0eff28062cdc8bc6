// The molar-mass tool's flow, as both faces show it: VALIDER, a refused
// count, a failing slot, the unknown-symbol mark, the formula typed as text
// and its refusals, the reset, and the sheet of the last calculation.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/molar_mass_tool.h"

namespace tools {
namespace {

const std::string kRule(45, '_');

std::vector<std::string> Closing(const std::string& total) {
    return {kRule, " en additionnant les résultats partiels ", " et en arrondissant au dixième ",
            "on trouve M =" + total + " g/mol", kRule};
}

// The boxes as the tool opens: its fields' texts.
Values Opening() {
    Values typed;
    for (const Field& field : MolarMassTool::Fields())
        typed[field.id] = field.text;
    return typed;
}

// The slots from a list: symbol 1, count 1, ..., symbol 5, count 5, multiplier.
Values Slots(const std::vector<std::string>& texts) {
    Values typed = Opening();
    for (std::size_t k = 0; k < 5; ++k) {
        typed[std::string(MolarMassTool::kSymbols[k])] = texts[2 * k];
        typed[std::string(MolarMassTool::kCounts[k])] = texts[2 * k + 1];
    }
    typed["multiplier"] = texts[10];
    return typed;
}

// Applies an outcome to boxes as a face would, to read what they show.
void Apply(const Outcome& outcome, Values& boxes) {
    for (const Effect& effect : outcome.effects()) {
        if (const auto* text = std::get_if<BoxText>(&effect))
            boxes[text->box] = text->text;
    }
}

// Every memo line of the outcome, in order; a replacement starts them again.
std::vector<std::string> MemoOf(const Outcome& outcome) {
    std::vector<std::string> lines;
    for (const Effect& effect : outcome.effects()) {
        if (const auto* memo = std::get_if<MemoLines>(&effect)) {
            if (memo->replace)
                lines.clear();
            lines.insert(lines.end(), memo->lines.begin(), memo->lines.end());
        }
    }
    return lines;
}

template <typename E>
std::vector<E> All(const Outcome& outcome) {
    std::vector<E> found;
    for (const Effect& effect : outcome.effects()) {
        if (const auto* e = std::get_if<E>(&effect))
            found.push_back(*e);
    }
    return found;
}

std::string Written(const std::vector<chemistry::FormulaPiece>& pieces) {
    std::string text;
    for (const chemistry::FormulaPiece& piece : pieces)
        text += piece.index ? "_" + piece.text + "_" : piece.text;
    return text;
}

class MolarMassToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { chemistry::FillElementTable(); }
    void SetUp() override {
        SetClock([] { return Date{2026, 12, 16}; });
    }
    void TearDown() override { SetClock({}); }

    chemistry::ScopedSeparator point_{"."};
    MolarMassTool tool_{"Vialune 1.7"};
};

TEST_F(MolarMassToolTest, ValidateShowsTheTranscriptAndTheTotalAndEnablesPrinting) {
    for (const std::string separator : {".", ","}) {
        const chemistry::ScopedSeparator chosen(separator);
        MolarMassTool tool("Ondrel");
        const Outcome shown = tool.Validate(Opening());
        const std::string total = "249" + separator + "6";
        std::vector<std::string> lines{
            " calcul partiel de  M {Cu}X 1=63" + separator + "5",
            " calcul partiel de  M {S}  X 1=32" + separator + "1", " calcul partiel de  M {O}  X 4=64",
            " calcul partiel de  M {H}  X 10=10", " calcul partiel de  M {O}  X 5=80"};
        const std::vector<std::string> closing = Closing(total);
        lines.insert(lines.end(), closing.begin(), closing.end());
        // The total comes between the partial lines and the closing ones.
        const std::vector<Effect> expected{
            MemoLines{"memo", {lines.begin(), lines.begin() + 5}, false},
            BoxText{"result", total},
            MemoLines{"memo", {lines.begin() + 5, lines.end()}, false},
            Enabled{"print", true},
        };
        EXPECT_EQ(shown.effects(), expected);
        ASSERT_TRUE(tool.LastSheet());
        const Sheet& sheet = *tool.LastSheet();
        EXPECT_EQ(sheet.program, "Ondrel");
        EXPECT_EQ(sheet.date, (Date{2026, 12, 16}));
        EXPECT_EQ(sheet.transcript, lines);
        EXPECT_EQ(sheet.results.at(0).values.at(0).text, total);
        EXPECT_EQ(Written(sheet.formula), "CuSO_4_(H_2_O)_5_");
        EXPECT_EQ(sheet.partialMasses.size(), 5u);
    }
}

// No molar mass stands beside counts it was not computed from: the total
// emptied and the sheet dropped before the error display.
TEST_F(MolarMassToolTest, ARefusedCountEmptiesTheTotalAndDropsTheSheetBeforeTheErrorDisplay) {
    const std::pair<const char*, const char*> cases[][2] = {
        {{"count-3", "x"}, {"'x' is not a valid integer value.", ""}},
        {{"multiplier", ""}, {"'' is not a valid integer value.", ""}},
        {{"count-1", "1.5"}, {"'1.5' is not a valid integer value.", ""}},
        {{"count-5", "1 "}, {"'1 ' is not a valid integer value.", ""}},
    };
    for (const auto& c : cases) {
        Values typed = Opening();
        typed["symbol-1"] = "na";  // would be marked, but nothing goes that far
        typed[c[0].first] = c[0].second;
        ASSERT_FALSE(tool_.Validate(Opening()).failed());
        ASSERT_FALSE(tool_.FormulaText().empty());
        const Outcome shown = tool_.Validate(typed);
        EXPECT_EQ(shown.effects(), (std::vector<Effect>{BoxText{"result", ""}, Enabled{"print", false},
                                                        MessageBox{MessageKind::Error, "", c[1].first}}))
            << c[0].first;
        EXPECT_FALSE(tool_.LastSheet()) << c[0].first;
        EXPECT_EQ(tool_.FormulaText(), "") << c[0].first;
    }
}

TEST_F(MolarMassToolTest, AFailingSlotShowsTheNoticeInItsPlaceAndTheCalculationGoesOn) {
    // 100000 x 100000 leaves the 32-bit range of the grouped count.
    Values typed = Opening();
    typed["count-4"] = "100000";
    typed["multiplier"] = "100000";
    const Outcome shown = tool_.Validate(typed);
    const std::vector<Effect>& effects = shown.effects();
    ASSERT_GE(effects.size(), 4u);
    EXPECT_EQ(
        std::get<MemoLines>(effects[0]).lines,
        (std::vector<std::string>{" calcul partiel de  M {Cu}X 1=63.5", " calcul partiel de  M {S}  X 1=32.1",
                                  " calcul partiel de  M {O}  X 4=64"}));
    EXPECT_EQ(effects[1], Effect(MessageBox{MessageKind::Plain, "", "attention erreur"}));
    EXPECT_EQ(std::get<MemoLines>(effects[2]).lines.front(), " calcul partiel de  M {O}  X 100000=1.6E6");
    EXPECT_EQ(MemoOf(shown).back(), kRule);
    EXPECT_EQ(All<Enabled>(shown), (std::vector<Enabled>{{"print", true}}));
}

TEST_F(MolarMassToolTest, AnUnknownSymbolIsMarkedUntilItsBoxChangesOrTheReset) {
    Values typed = Slots({"na", "1", "S", "1", "", "4", "Xy", "2", "O", "1", "5"});
    const Outcome first = tool_.Validate(typed);
    Values boxes = typed;
    Apply(first, boxes);
    EXPECT_EQ(boxes["result"], "112.1");
    EXPECT_EQ(All<BoxMark>(first),
              (std::vector<BoxMark>{
                  {"symbol-1", "symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)"},
                  {"symbol-4", "symbole inconnu\u00A0: «\u00A0Xy\u00A0» (attention aux majuscules)"}}));
    EXPECT_TRUE(All<MessageBox>(first).empty());

    // A change in the box takes its mark away, once; another box's change, nothing.
    EXPECT_EQ(tool_.Edited("symbol-1").effects(), (std::vector<Effect>{BoxMark{"symbol-1", ""}}));
    EXPECT_TRUE(tool_.Edited("symbol-1").effects().empty());
    EXPECT_TRUE(tool_.Edited("count-4").effects().empty());

    // A known symbol after VALIDER is not marked; a box still marked is marked again.
    typed["symbol-1"] = "Na";
    EXPECT_EQ(All<BoxMark>(tool_.Validate(typed)),
              (std::vector<BoxMark>{
                  {"symbol-4", "symbole inconnu\u00A0: «\u00A0Xy\u00A0» (attention aux majuscules)"}}));
    // Now known: the mark goes at VALIDER.
    typed["symbol-4"] = "H";
    EXPECT_EQ(All<BoxMark>(tool_.Validate(typed)), (std::vector<BoxMark>{{"symbol-4", ""}}));

    typed["symbol-5"] = "Q";
    EXPECT_EQ(All<BoxMark>(tool_.Validate(typed)).size(), 1u);
    EXPECT_EQ(All<BoxMark>(tool_.Reset()), (std::vector<BoxMark>{{"symbol-5", ""}}));
    EXPECT_TRUE(tool_.Edited("symbol-5").effects().empty());
}

TEST_F(MolarMassToolTest, TheResetEmptiesTheBoxesAndTheSheetAndValidateThenAddsZeros) {
    tool_.Validate(Opening());
    Values boxes = Opening();
    boxes["formula"] = "H2O";
    boxes["note"] = "une note";
    const Outcome reset = tool_.Reset();
    Apply(reset, boxes);
    EXPECT_EQ(MemoOf(reset), (std::vector<std::string>{" vous trouverez ici le détail des calculs ",
                                                       "effectués par l ordinateur"}));
    EXPECT_TRUE(std::get<MemoLines>(reset.effects().front()).replace);
    for (const std::string_view symbol : MolarMassTool::kSymbols)
        EXPECT_EQ(boxes[std::string(symbol)], "");
    for (const char* zero : {"count-1", "count-2", "count-3", "count-4", "count-5", "multiplier", "result"})
        EXPECT_EQ(boxes[zero], "0") << zero;
    EXPECT_EQ(boxes["formula"], "");
    EXPECT_EQ(boxes["note"], "");
    EXPECT_EQ(All<Enabled>(reset), (std::vector<Enabled>{{"print", false}}));
    EXPECT_FALSE(tool_.LastSheet());

    const Outcome zeros = tool_.Validate(boxes);
    std::vector<std::string> expected{" calcul partiel de  M {}X 0=0"};
    for (int slot = 2; slot <= 5; ++slot)
        expected.push_back(" calcul partiel de  M {}  X 0=0");
    for (const std::string& line : Closing("0.0"))
        expected.push_back(line);
    EXPECT_EQ(MemoOf(zeros), expected);
    EXPECT_EQ(Written(tool_.LastSheet()->formula), "(aucun élément)");
}

TEST_F(MolarMassToolTest, ATypedFormulaFillsTheSlotsAndValidates) {
    struct Case {
        const char* formula;
        std::vector<std::string> filled;  // symbol 1, count 1, ..., count 5, multiplier
        const char* total;
        const char* note;
    };
    const Case cases[] = {
        {"CuSO4·5H2O", {"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1", "5"}, "249.6", ""},
        {"Ca(OH)2", {"Ca", "1", "", "0", "", "0", "O", "1", "H", "1", "2"}, "74.1", ""},
        {"(NH4)2SO4", {"S", "1", "O", "4", "", "0", "N", "1", "H", "4", "2"}, "132.1", ""},
        {"MgCl2 * 6 H2O", {"Mg", "1", "Cl", "2", "", "0", "H", "2", "O", "1", "6"}, "203.3", ""},
        {"C6H12O6", {"C", "6", "H", "12", "O", "6", "", "0", "", "0", "1"}, "180.0", ""},
        {"NaHCO3",
         {"Na", "1", "H", "1", "C", "1", "O", "3", "", "0", "1"},
         "84.0",
         "Faute de place, O est mis entre les parenthèses avec le multiplicateur 1, qui ne change pas la "
         "masse molaire."},
        {"CH3COOH",
         {"C", "2", "H", "4", "O", "2", "", "0", "", "0", "1"},
         "60.0",
         "C, H et O sont écrits plusieurs fois\u00A0: les nombres de chacun sont additionnés dans une "
         "seule case."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        MolarMassTool tool;
        Values boxes = Slots({"7", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7"});
        boxes["formula"] = std::string("  ") + c.formula + " ";
        const Outcome shown = tool.Fill(boxes);
        Apply(shown, boxes);
        Values expected = Slots(c.filled);
        for (const auto& [box, text] : expected) {
            if (box.starts_with("symbol") || box.starts_with("count") || box == "multiplier") {
                EXPECT_EQ(boxes[box], text) << box;
            }
        }
        EXPECT_EQ(boxes["result"], c.total);
        EXPECT_EQ(boxes["note"], c.note);
        const std::vector<std::string> memo = MemoOf(shown);
        ASSERT_FALSE(memo.empty());
        EXPECT_EQ(memo.front(), std::string("formule entrée : ") + c.formula);
        EXPECT_EQ(memo.back(), kRule);
        EXPECT_TRUE(All<MessageBox>(shown).empty());
        // The sheet's transcript opens with the formula's line too.
        EXPECT_EQ(tool.LastSheet()->transcript, memo);
    }
}

// A refused formula empties the total and drops the sheet before its
// message, and changes nothing else: the slots and the mark stay.
TEST_F(MolarMassToolTest, ARefusedFormulaEmptiesTheTotalDropsTheSheetAndShowsItsMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Fe3+",
         "«\u00A0+\u00A0» (position 4)\u00A0: le programme ne lit pas les charges. La masse molaire d'un ion "
         "est celle de ses atomes\u00A0: écrivez la formule sans la charge (SO4 pour SO4²⁻), ou remplissez "
         "les cases à la main."},
        {"  CuSO4·5H2Q",
         "«\u00A0Q\u00A0» (position 12) n'est pas un symbole d'élément du tableau. Attention aux "
         "majuscules\u00A0: Co est le cobalt, CO le carbone et l'oxygène. Corrigez la formule, ou remplissez "
         "les cases à la main."},
        {"   ",
         "La case formule est vide\u00A0: écrivez une formule, par exemple CuSO4·5H2O, ou remplissez les "
         "cases à la main."},
    };
    Values typed = Opening();
    typed["symbol-1"] = "na";
    for (const auto& [formula, message] : cases) {
        SCOPED_TRACE(formula);
        tool_.Validate(typed);  // marked, and a sheet
        ASSERT_TRUE(tool_.LastSheet());
        typed["formula"] = formula;
        EXPECT_EQ(tool_.Fill(typed).effects(),
                  (std::vector<Effect>{BoxText{"result", ""}, Enabled{"print", false},
                                       MessageBox{MessageKind::Plain, "", message}}));
        EXPECT_FALSE(tool_.LastSheet());
        EXPECT_EQ(tool_.FormulaText(), "");
    }
    // The mark stayed: the box's change takes it away.
    EXPECT_EQ(tool_.Edited("symbol-1").effects().size(), 1u);
}

// The formula that names a solution whose M comes from here: as typed in
// its box while the slots hold what it gave, else the slots in one line.
TEST_F(MolarMassToolTest, TheFormulaTextIsTheFormulaAsTypedOrTheSlots) {
    EXPECT_EQ(tool_.FormulaText(), "");
    Values typed = Opening();
    tool_.Validate(typed);
    EXPECT_EQ(tool_.FormulaText(), "CuSO4(H2O)5");
    typed["formula"] = "  CuSO4·5H2O ";
    ASSERT_FALSE(tool_.Fill(typed).failed());
    EXPECT_EQ(tool_.FormulaText(), "CuSO4·5H2O");
    // The slots the formula gave, validated again: still as typed.
    const Values filled = Slots({"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1", "5"});
    tool_.Validate(filled);
    EXPECT_EQ(tool_.FormulaText(), "CuSO4·5H2O");
    // Slots changed by hand: written from the slots.
    tool_.Validate(Slots({"Na", "1", "Cl", "1", "", "0", "", "0", "", "0", "1"}));
    EXPECT_EQ(tool_.FormulaText(), "NaCl");
    tool_.Validate(Slots({"", "0", "", "0", "", "0", "", "0", "", "0", "0"}));
    EXPECT_EQ(tool_.FormulaText(), "");
    tool_.Validate(typed);
    tool_.Reset();
    EXPECT_EQ(tool_.FormulaText(), "");
}

TEST_F(MolarMassToolTest, AFillTakesTheMarkOfABoxItChangesAndKeepsTheOthers) {
    Values typed = Slots({"Na", "1", "Cl", "1", "", "0", "Xy", "1", "", "0", "1"});
    tool_.Validate(typed);
    typed["formula"] = "NaCl";
    const Outcome shown = tool_.Fill(typed);
    // Slot 4 empties: its mark goes before its text changes, and VALIDER does not mark it again.
    EXPECT_EQ(All<BoxMark>(shown), (std::vector<BoxMark>{{"symbol-4", ""}}));
    EXPECT_LT(std::find(shown.effects().begin(), shown.effects().end(), Effect(BoxMark{"symbol-4", ""})),
              std::find(shown.effects().begin(), shown.effects().end(), Effect(BoxText{"symbol-4", ""})));
}

TEST_F(MolarMassToolTest, TheSheetWritesAHydrateAsTypedWhileTheSlotsHoldWhatItGave) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"CuSO4·5H2O", "CuSO_4_·5H_2_O"},
        {"CuSO₄·5H₂O", "CuSO_4_·5H_2_O"},
        {"MgCl2 * 6 H2O", "MgCl_2_·6H_2_O"},
        {"CaCl2.H2O", "CaCl_2_·H_2_O"},
        {"Na2CO3 , 10H2O", "Na_2_CO_3_·10H_2_O"},
        // Not hydrates: written from the slots, as before.
        {"Ca(OH)2", "Ca(OH)_2_"},
        {"(NH4)2SO4", "SO_4_(NH_4_)_2_"},
        {"CH3COOH", "C_2_H_4_O_2_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MolarMassTool tool;
        Values boxes = Opening();
        boxes["formula"] = c.typed;
        const Outcome shown = tool.Fill(boxes);
        ASSERT_FALSE(shown.failed());
        EXPECT_EQ(Written(tool.LastSheet()->formula), c.written);

        // VALIDER again on the same slots keeps the writing as typed.
        Apply(shown, boxes);
        tool.Validate(boxes);
        EXPECT_EQ(Written(tool.LastSheet()->formula), c.written);
    }

    // A slot edited after the formula was typed: the slots' writing.
    Values boxes = Opening();
    boxes["formula"] = "CuSO4·5H2O";
    Apply(tool_.Fill(boxes), boxes);
    boxes["count-3"] = "3";
    tool_.Validate(boxes);
    EXPECT_EQ(Written(tool_.LastSheet()->formula), "CuSO_3_(H_2_O)_5_");
    // Back as it was filled: it is that formula again.
    boxes["count-3"] = "4";
    tool_.Validate(boxes);
    EXPECT_EQ(Written(tool_.LastSheet()->formula), "CuSO_4_·5H_2_O");
    // After the reset the typed formula is forgotten.
    tool_.Reset();
    tool_.Validate(boxes);
    EXPECT_EQ(Written(tool_.LastSheet()->formula), "CuSO_4_(H_2_O)_5_");
}

TEST_F(MolarMassToolTest, EveryBoxAndButtonOfTheToolHasItsTexts) {
    const std::vector<Field>& fields = MolarMassTool::Fields();
    EXPECT_EQ(FindField(fields, "symbol-1").hint, "entrer le premier  élément");
    EXPECT_EQ(FindField(fields, "count-3").hint, "entrer le nombre d'entités  de ce troisieme élément ");
    EXPECT_EQ(FindField(fields, "validate").label, "VALIDER");
    EXPECT_EQ(FindField(fields, "result").unit, "g/mol");
    EXPECT_EQ(FindField(fields, "memo").text, "déroulement des calculs de cette masse molaire\n");
    // Every id the flows use is a field.
    for (const std::string_view id : MolarMassTool::kSymbols)
        EXPECT_NO_THROW(FindField(fields, id));
    for (const std::string_view id : MolarMassTool::kCounts)
        EXPECT_NO_THROW(FindField(fields, id));
    for (const char* id : {"multiplier", "result", "memo", "formula", "note", "reset", "fill", "print"})
        EXPECT_NO_THROW(FindField(fields, id)) << id;
}

}  // namespace
}  // namespace tools
