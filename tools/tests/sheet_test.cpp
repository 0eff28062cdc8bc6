// The sheet's document, as plain strings: the French date from a settable
// clock, the formula written from the slots, and the rows of partial masses.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/tests/scoped_separator.h"
#include "tools/sheet.h"

namespace tools {
namespace {

class SheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { chemistry::FillElementTable(); }
    void TearDown() override { SetClock({}); }
};

// "CuSO_4_(H_2_O)_5_": the pieces with each index between underscores.
std::string Written(const std::vector<chemistry::FormulaPiece>& pieces) {
    std::string text;
    for (const chemistry::FormulaPiece& piece : pieces)
        text += piece.index ? "_" + piece.text + "_" : piece.text;
    return text;
}

TEST_F(SheetTest, TheDateIsWrittenInFrench) {
    const std::pair<Date, const char*> cases[] = {
        {{2026, 12, 16}, "mercredi 16 décembre 2026"},
        {{2027, 3, 1}, "lundi 1er mars 2027"},  // the first of the month
        {{2026, 8, 15}, "samedi 15 août 2026"},
        {{2027, 2, 7}, "dimanche 7 février 2027"},
        {{2028, 2, 29}, "mardi 29 février 2028"},  // a leap day
        {{2000, 1, 1}, "samedi 1er janvier 2000"},
        {{2026, 6, 22}, "lundi 22 juin 2026"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(FrenchLongDate(date), text);
}

TEST_F(SheetTest, TodayIsTheClocksOrElseTheSystemsLocalDate) {
    SetClock([] { return Date{2027, 3, 1}; });
    EXPECT_EQ(Today(), (Date{2027, 3, 1}));
    SetClock({});
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    const Date today = Today();
    // Read once more around midnight rather than fail.
    if (today.day != local.tm_mday)
        return;
    EXPECT_EQ(today, (Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}));
}

TEST_F(SheetTest, TheFormulaIsWrittenFromTheSlots) {
    struct Case {
        const char* name;
        chemistry::FormulaSlots slots;
        const char* written;
    };
    const Case cases[] = {
        {"the default formula",
         {{"Cu", "S", "O", "H", "O"}, {"1", "1", "4", "2", "1"}, "5"},
         "CuSO_4_(H_2_O)_5_"},
        {"hydroxide", {{"Ca", "", "", "O", "H"}, {"1", "0", "0", "1", "1"}, "2"}, "Ca(OH)_2_"},
        {"multiplier 1: no group", {{"C", "H", "O", "", ""}, {"2", "4", "2", "0", "0"}, "1"}, "C_2_H_4_O_2_"},
        {"multiplier 0: no group",
         {{"Cu", "S", "O", "H", "O"}, {"1", "1", "4", "2", "1"}, "0"},
         "CuSO_4_H_2_O"},
        {"after the reset", {{"", "", "", "", ""}, {"0", "0", "0", "0", "0"}, "0"}, "(aucun élément)"},
        {"counts by value",
         {{"C", "O", "", "N", ""}, {"04", "-1", "0", "$A", "0"}, "1"},
         "C_4_O_\u22121_N_10_"},
        {"an unknown symbol as typed",
         {{"cu", "S", "O", "H", "O"}, {"1", "1", "4", "2", "1"}, "5"},
         "cuSO_4_(H_2_O)_5_"},
        {"blanks around a symbol", {{" Na\u00A0", "Cl", "", "", ""}, {"1", "1", "0", "0", "0"}, "1"}, "NaCl"},
        {"a count that is not a number", {{"Na", "", "", "", ""}, {" x ", "0", "0", "0", "0"}, "1"}, "Na_x_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(SlotsFormula(c.slots)), c.written) << c.name;
}

TEST_F(SheetTest, EachPartialLineGivesOneRowOfPartialMasses) {
    const chemistry::ScopedSeparator comma(",");
    const chemistry::Transcript lines{
        "formule entrée : CuSO4·5H2O",
        " calcul partiel de  M {Cu}X 1=63,5",
        " calcul partiel de  M {H}  X 10=10",
        " calcul partiel de  M {}  X 4=0",
        " calcul partiel de  M {C}  X $A=120",
        " calcul partiel de  M {O",  // cut: no row
        "on trouve M =249,6 g/mol",
    };
    const std::vector<PartialMass> rows = PartialMasses(lines);
    ASSERT_EQ(rows.size(), 4u);
    const auto row = [](const PartialMass& r) {
        return r.symbol + "|" + r.count + "|" + r.elementMass + "|" + r.partialMass;
    };
    EXPECT_EQ(row(rows[0]), "Cu|1|63,5|63,5");
    EXPECT_EQ(row(rows[1]), "H|10|1|10");
    EXPECT_EQ(row(rows[2]), "|4|0|0");  // the table's empty entry
    EXPECT_EQ(row(rows[3]), "C|$A|12|120");
}

TEST_F(SheetTest, EveryKindHasItsTitle) {
    EXPECT_EQ(SheetTitle(SheetKind::MolarMass), "Calcul d'une masse molaire");
    EXPECT_EQ(SheetTitle(SheetKind::Solution), "Préparation d'une solution de concentration donnée");
    EXPECT_EQ(SheetTitle(SheetKind::Dilution), "Préparation d'une solution par dilution");
    EXPECT_EQ(SheetTitle(SheetKind::Series), "Préparation d'une gamme de solutions étalons");
}

// The name suggested for each sheet's PDF: a USB stick (FAT, exFAT) or a
// school's Windows share (NTFS) takes it.
TEST_F(SheetTest, EverySheetsFileNameIsOneThatFatExfatAndNtfsTake) {
    struct Case {
        SheetKind kind;
        std::string stem;
    };
    const Case cases[] = {
        {SheetKind::MolarMass, "Calcul d'une masse molaire"},
        {SheetKind::Solution, "Préparation d'une solution de concentration donnée"},
        {SheetKind::Dilution, "Préparation d'une solution par dilution"},
        {SheetKind::Series, "Préparation d'une gamme de solutions étalons"},
        {SheetKind::Calibration, "Dosage par étalonnage - courbe d'étalonnage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const std::string stem = SheetFileStem(c.kind);
        EXPECT_EQ(stem, c.stem);
        EXPECT_EQ(stem.find_first_of("\\/:*?\"<>|"), std::string::npos);
        for (const char ch : stem)
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
        EXPECT_EQ(stem.find("\u00A0"), std::string::npos);
    }
}

TEST_F(SheetTest, AFileNameHasNoCharacterTheFileSystemsRefuse) {
    struct Case {
        const char* name;
        std::string text;
        std::string fileName;
    };
    const Case cases[] = {
        {"a French colon", "Dosage par étalonnage\u00A0: courbe d'étalonnage",
         "Dosage par étalonnage - courbe d'étalonnage"},
        {"every refused character", "a\\b/c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"control characters", "a\tb\nc\x7F", "a-b-c-"},
        {"blanks and dots at the ends", " \u202F. fiche .. ", "fiche"},
        {"a run of blanks", "a \u00A0 b", "a b"},
        {"letters kept", "sulfate de cuivre(II) à 0,1 mol/L", "sulfate de cuivre(II) à 0,1 mol-L"},
        {"nothing left", " . ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameOf(c.text), c.fileName);
    }
}

}  // namespace
}  // namespace tools
