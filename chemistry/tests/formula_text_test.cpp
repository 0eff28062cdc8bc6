#include "chemistry/formula_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chemistry/element_table.h"
#include "chemistry/molar_mass.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// The slots in one line: "Cu:1 S:1 O:4 | H:2 O:1 | 5" (rest | group | multiplier),
// an unused slot written ":0".
std::string Describe(const FormulaSlots& slots) {
    std::string line;
    for (int k = 0; k < 5; ++k) {
        line += slots.symbols[k] + ":" + slots.counts[k];
        line += k == 2 ? " | " : k == 4 ? " | " : " ";
    }
    return line + slots.multiplier;
}

// The total the window shows once the slots are filled.
std::string Total(const FormulaSlots& slots) {
    std::string total;
    MolarMassOutput output;
    output.appendLine = [](const std::string&) {};
    output.showNotice = [](const std::string&) {};
    output.putTotal = [&total](const std::string& text) { return total = text; };
    CalculateMolarMass(slots, output);
    return total;
}

class FormulaTextTest : public ::testing::Test {
protected:
    void SetUp() override { FillElementTable(); }
    ScopedSeparator separator_{"."};
};

struct Accepted {
    const char* text;
    const char* slots;
    const char* total;
    std::string note;
};

const std::string kMergedOne =
    " est écrit plusieurs fois\u00A0: ses nombres sont additionnés dans une seule case.";
const std::string kMergedMany =
    " sont écrits plusieurs fois\u00A0: les nombres de chacun sont additionnés dans une seule case.";

const std::string kMovedOne =
    " est mis entre les parenthèses avec le multiplicateur 1, qui ne change pas la masse molaire.";
const std::string kMovedTwo =
    " sont mis entre les parenthèses avec le multiplicateur 1, qui ne change pas la masse molaire.";

TEST_F(FormulaTextTest, FormulasFillTheSlots) {
    const std::string chOne = "H" + kMergedOne;
    const std::string chMany = "C, H et O" + kMergedMany;
    const Accepted cases[] = {
        // The window's default formula, with each hydrate separator.
        {"CuSO4·5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4.5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4*5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4,5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4•5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4⋅5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"CuSO4∙5H2O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        // Blanks anywhere, subscript digits.
        {"MgCl2 * 6 H2O", "Mg:1 Cl:2 :0 | H:2 O:1 | 6", "203.3", ""},
        {"  Cu SO 4 · 5 H2 O ", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        {"Na\tCl", "Na:1 Cl:1 :0 | :0 :0 | 1", "58.5", ""},
        {"CuSO₄·5H₂O", "Cu:1 S:1 O:4 | H:2 O:1 | 5", "249.6", ""},
        // A hydrate without its count.
        {"CaCl2·H2O", "Ca:1 Cl:2 :0 | H:2 O:1 | 1", "129.1", ""},
        // Groups in parentheses or brackets, before, inside or after the rest.
        {"Ca(OH)2", "Ca:1 :0 :0 | O:1 H:1 | 2", "74.1", ""},
        {"(NH4)2SO4", "S:1 O:4 :0 | N:1 H:4 | 2", "132.1", ""},
        {"Al2(SO4)3", "Al:2 :0 :0 | S:1 O:4 | 3", "342.3", ""},
        {"Ca[OH]2", "Ca:1 :0 :0 | O:1 H:1 | 2", "74.1", ""},
        {"Ca(OH)", "Ca:1 :0 :0 | O:1 H:1 | 1", "57.1", ""},
        {"(OH)2", ":0 :0 :0 | O:1 H:1 | 2", "34.0", ""},
        {"Hg2(Cl)2", "Hg:2 :0 :0 | Cl:1 :0 | 2", "472.2", ""},
        // No group; case tells one symbol from two.
        {"C6H12O6", "C:6 H:12 O:6 | :0 :0 | 1", "180.0", ""},
        {"Co", "Co:1 :0 :0 | :0 :0 | 1", "58.9", ""},
        {"CO", "C:1 O:1 :0 | :0 :0 | 1", "28.0", ""},
        {"H007", "H:7 :0 :0 | :0 :0 | 1", "7.0", ""},
        // Repeated elements merged, in the rest and in the group.
        {"CH3COOH", "C:2 H:4 O:2 | :0 :0 | 1", "60.0", chMany},
        {"HOH", "H:2 O:1 :0 | :0 :0 | 1", "18.0", chOne},
        {"Na2SO4·5HOH", "Na:2 S:1 O:4 | H:2 O:1 | 5", "232.1", chOne},
        // An element in the rest and in the group keeps two slots (as the default formula).
        {"Cu(OH)2", "Cu:1 :0 :0 | O:1 H:1 | 2", "97.5", ""},
        // Four or five elements and no group: the fourth and fifth in the
        // group's slots, with the multiplier 1.
        {"NaHCO3", "Na:1 H:1 C:1 | O:3 :0 | 1", "84.0", "Faute de place, O" + kMovedOne},
        {"C6H5NO2", "C:6 H:5 N:1 | O:2 :0 | 1", "123.0", "Faute de place, O" + kMovedOne},
        {"KNaCHO", "K:1 Na:1 C:1 | H:1 O:1 | 1", "91.1", "Faute de place, H et O" + kMovedTwo},
        // Both notes: the merging said briefly.
        {"CH3COONa", "C:2 H:3 O:2 | Na:1 :0 | 1", "82.0",
         "C et O\u00A0: nombres additionnés. Faute de place, Na" + kMovedOne},
        {"NaHCO3H", "Na:1 H:2 C:1 | O:3 :0 | 1", "85.0",
         "H\u00A0: nombres additionnés. Faute de place, O" + kMovedOne},
        {"KHOKH", "K:2 H:2 O:1 | :0 :0 | 1", "96.2", "K et H" + kMergedMany},
        // The largest count a box holds.
        {"H2147483647", "H:2147483647 :0 :0 | :0 :0 | 1", "2.14748E9", ""},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaReading reading = ReadFormulaText(c.text);
        ASSERT_EQ(reading.refusal, "");
        EXPECT_EQ(Describe(reading.formula), c.slots);
        EXPECT_EQ(Total(reading.formula), c.total);
        EXPECT_EQ(reading.note, c.note);
    }
}

struct Refused {
    const char* text;
    std::string message;
};

TEST_F(FormulaTextTest, RefusalsSayWhatDoesNotFitAndHowToEnterItByHand) {
    const std::string correct = " Corrigez la formule, ou remplissez les cases à la main.";
    const std::string unknown =
        " n'est pas un symbole d'élément du tableau. Attention aux majuscules\u00A0: Co est le cobalt, CO le "
        "carbone et l'oxygène." +
        correct;
    const std::string charge =
        "\u00A0: le programme ne lit pas les charges. La masse molaire d'un ion est celle de ses "
        "atomes\u00A0: écrivez la formule sans la charge (SO4 pour SO4²⁻), ou remplissez les cases à la "
        "main.";
    const std::string lower =
        "\u00A0: un symbole d'élément commence par une majuscule, comme Cu ou Cl." + correct;
    const std::string unread =
        " n'est pas lu par le programme. Une formule s'écrit avec des symboles d'éléments, des nombres, des "
        "parenthèses et un point devant l'eau d'hydratation, comme CuSO4·5H2O." +
        correct;
    const std::string expand =
        " multipliez chacun de ses nombres par son multiplicateur et écrivez-le sans parenthèses";
    const std::string second =
        ", mais la fenêtre n'a qu'un groupe, entre les parenthèses. Développez l'un des deux\u00A0:" +
        expand + " (Ca(NO3)2 devient CaN2O6), ou remplissez les cases à la main.";
    const std::string nested =
        " ouvre un groupe dans un autre groupe, mais la fenêtre n'a qu'un groupe, sans groupe intérieur. "
        "Développez le groupe intérieur\u00A0:" +
        expand + " ([Cu(NH3)4]SO4 devient [CuN4H12]SO4), ou remplissez les cases à la main.";
    const std::string zero =
        ") ne convient pas\u00A0: chaque nombre vaut au moins 1 (sans nombre, le programme compte 1)." +
        correct;
    const std::string tooLarge =
        ") est trop grand\u00A0: une case de nombre va jusqu'à 2147483647. Corrigez la formule.";
    const std::string tooMany =
        "\u00A0: plus de 2147483647, le plus grand nombre qu'une case peut contenir. Corrigez la formule.";
    const std::string notUtf8 = ". Le texte n'est pas de l'UTF-8 valide." + correct;
    const std::string overLong =
        "\u00A0: ces octets écrivent un caractère sous une forme trop longue" + notUtf8;
    const std::string neverUsed = "\u00A0: cet octet n'existe pas en UTF-8" + notUtf8;
    const std::string surrogate =
        "\u00A0: ces octets écrivent une moitié de paire UTF-16 (U+D800 à U+DFFF), pas un caractère" +
        notUtf8;
    const std::string beyond =
        "\u00A0: ces octets écrivent un nombre au-delà de U+10FFFF, pas un caractère" + notUtf8;
    const std::string cutOne = "\u00A0: cet octet commence un caractère qui n'est pas complet" + notUtf8;
    const std::string cutMany = "\u00A0: ces octets commencent un caractère qui n'est pas complet" + notUtf8;
    const std::string stray = "\u00A0: cet octet continue un caractère qui n'a pas commencé" + notUtf8;
    const std::string byParts =
        " Elle ne tient pas dans les cases\u00A0: calculez à la main la masse molaire d'une partie de la "
        "formule, puis celle du reste, et additionnez-les.";

    const Refused cases[] = {
        // Nothing to read.
        {"",
         "La case formule est vide\u00A0: écrivez une formule, par exemple CuSO4·5H2O, ou remplissez les "
         "cases à la main."},
        {"  \t ",
         "La case formule est vide\u00A0: écrivez une formule, par exemple CuSO4·5H2O, ou remplissez les "
         "cases à la main."},
        // Unknown symbols, named; positions count "·" and blanks as one character each.
        {"Xy2O", "«\u00A0Xy\u00A0» (position 1)" + unknown},
        {"CuSO4·5H2Q", "«\u00A0Q\u00A0» (position 10)" + unknown},
        {"Na Rf", "«\u00A0Rf\u00A0» (position 4)" + unknown},
        // Charges, and characters the program does not read.
        {"Fe3+", "«\u00A0+\u00A0» (position 4)" + charge},
        {"SO4²⁻", "«\u00A0²\u00A0» (position 4)" + charge},
        {"SO4-", "«\u00A0-\u00A0» (position 4)" + charge},
        {"CuSO4·5H2O!", "Le caractère «\u00A0!\u00A0» (position 11)" + unread},
        {"H2O é", "Le caractère «\u00A0é\u00A0» (position 5)" + unread},
        {"cuso4", "«\u00A0c\u00A0» (position 1)" + lower},
        {"H2o", "«\u00A0o\u00A0» (position 3)" + lower},
        // Numbers that count nothing, zero, or too large for a count box.
        {"2H2O",
         "Le nombre «\u00A02\u00A0» (position 1) ne suit aucun élément\u00A0: un nombre s'écrit juste après "
         "le symbole ou la parenthèse qu'il compte, comme dans H2O ou Ca(OH)2." +
             correct},
        {"(12H)",
         "Le nombre «\u00A012\u00A0» (position 2) ne suit aucun élément\u00A0: un nombre s'écrit juste après "
         "le symbole ou la parenthèse qu'il compte, comme dans H2O ou Ca(OH)2." +
             correct},
        {"CuSO4 5H2O",
         "Le nombre «\u00A05\u00A0» (position 7) suit un autre nombre, séparé par une espace\u00A0: ils ne "
         "se lisent pas comme un seul nombre. Pour l'eau d'hydratation, écrivez un point devant son nombre, "
         "comme CuSO4·5H2O." +
             correct},
        {"C6 12",
         "Le nombre «\u00A012\u00A0» (position 4) suit un autre nombre, séparé par une espace\u00A0: ils ne "
         "se lisent pas comme un seul nombre. Pour l'eau d'hydratation, écrivez un point devant son nombre, "
         "comme CuSO4·5H2O." +
             correct},
        {"H0", "Le nombre «\u00A00\u00A0» (position 2" + zero},
        {"CuSO4·00H2O", "Le nombre «\u00A000\u00A0» (position 7" + zero},
        {"Ca(OH)0", "Le nombre «\u00A00\u00A0» (position 7" + zero},
        {"H2147483648", "Le nombre «\u00A02147483648\u00A0» (position 2" + tooLarge},
        {"C 99999999999999999999999",
         "Le nombre «\u00A099999999999999999999999\u00A0» (position 3" + tooLarge},
        {"H2147483647H", "Il y a trop d'atomes de H" + tooMany},
        {"Ca(OH2)1073741824", "Il y a trop d'atomes de H" + tooMany},
        // Brackets.
        {"Ca(OH2", "«\u00A0(\u00A0» (position 3) ouvre une parenthèse qui n'est pas fermée." + correct},
        {"CaOH)2", "«\u00A0)\u00A0» (position 5) ferme une parenthèse qui n'a pas été ouverte." + correct},
        {"Ca(OH]2",
         "«\u00A0]\u00A0» (position 6) ne ferme pas «\u00A0(\u00A0» (position 3)\u00A0: une parenthèse se "
         "ferme par «\u00A0)\u00A0», un crochet par «\u00A0]\u00A0»." +
             correct},
        {"Ca()2",
         "«\u00A0(\u00A0» (position 3)\u00A0: les parenthèses ne contiennent aucun élément." + correct},
        {"CuSO4·5H2O)",
         "«\u00A0)\u00A0» (position 11) ferme une parenthèse qui n'a pas été ouverte." + correct},
        // Hydrate separators with nothing before or after them.
        {"·5H2O",
         "«\u00A0·\u00A0» (position 1)\u00A0: il manque la formule devant, comme CuSO4 dans CuSO4·5H2O." +
             correct},
        {"CuSO4·5",
         "Après «\u00A0·\u00A0» (position 6), il manque la formule de la partie hydratée, comme 5H2O dans "
         "CuSO4·5H2O." +
             correct},
        {"CuSO4 .",
         "Après «\u00A0.\u00A0» (position 7), il manque la formule de la partie hydratée, comme 5H2O dans "
         "CuSO4·5H2O." +
             correct},
        // A second group, nested groups.
        {"Ca(NO3)2·4H2O", "Un second groupe commence avec «\u00A0·\u00A0» (position 9)" + second},
        {"(NH4)2(SO4)", "Un second groupe commence avec «\u00A0(\u00A0» (position 7)" + second},
        {"CuSO4·5H2O·NH3", "Un second groupe commence avec «\u00A0·\u00A0» (position 11)" + second},
        {"[Cu(NH3)4]SO4", "«\u00A0(\u00A0» (position 4)" + nested},
        {"(CuSO4·5H2O)", "«\u00A0·\u00A0» (position 7)" + nested},
        {"CuSO4·5(H2O)", "«\u00A0(\u00A0» (position 8)" + nested},
        // Bytes that are not UTF-8, named in hexadecimal at the position of
        // the character they stand in place of; before any other rule.
        {"Ca\xE0\x80\xA8OH)2", "«\u00A0\\xE0\\x80\\xA8\u00A0» (position 3)" + overLong},
        {"Ca\xC0\xA8OH)2", "«\u00A0\\xC0\u00A0» (position 3)" + neverUsed},
        {"H\xC1\x81", "«\u00A0\\xC1\u00A0» (position 2)" + neverUsed},
        {"O\xF0\x80\x80\x80", "«\u00A0\\xF0\\x80\\x80\\x80\u00A0» (position 2)" + overLong},
        {"NaCl\xff", "«\u00A0\\xFF\u00A0» (position 5)" + neverUsed},
        {"fe\xF5\x80\x80\x80", "«\u00A0\\xF5\u00A0» (position 3)" + neverUsed},
        {"H\xED\xA0\x80O", "«\u00A0\\xED\\xA0\\x80\u00A0» (position 2)" + surrogate},
        {"H\xED\xBF\xBF", "«\u00A0\\xED\\xBF\\xBF\u00A0» (position 2)" + surrogate},
        {"H\xF4\x90\x80\x80", "«\u00A0\\xF4\\x90\\x80\\x80\u00A0» (position 2)" + beyond},
        {"NaCl\xE2\x82", "«\u00A0\\xE2\\x82\u00A0» (position 5)" + cutMany},
        {"Na\xC3"
         "Cl",
         "«\u00A0\\xC3\u00A0» (position 3)" + cutOne},
        {"\x80H2O", "«\u00A0\\x80\u00A0» (position 1)" + stray},
        {"CuSO4·5H2O \xBF", "«\u00A0\\xBF\u00A0» (position 12)" + stray},
        // More elements than the slots hold.
        {"KNaCaCHO",
         "La formule a 6 éléments différents (K, Na, Ca, C, H, O), mais la fenêtre n'a que 5 cases." +
             byParts},
        {"KAlSiO·12H2O",
         "La formule a 4 éléments différents hors du groupe (K, Al, Si, O), mais la fenêtre n'a que 3 cases "
         "avant les parenthèses." +
             byParts},
        {"Ca(NO3H)2",
         "Le groupe a 3 éléments différents (N, O, H), mais la fenêtre n'a que 2 cases entre les "
         "parenthèses. Développez-le\u00A0:" +
             expand + " (Ca(NO3)2 devient CaN2O6), ou remplissez les cases à la main."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaReading reading = ReadFormulaText(c.text);
        EXPECT_EQ(reading.refusal, c.message);
        EXPECT_FALSE(reading.accepted());
    }
}

// A hydrate as typed, for the sheet: "_" around each index.
TEST_F(FormulaTextTest, AHydrateIsGivenAsTypedWithItsIndicesAndOtherFormulasAreNot) {
    const std::pair<const char*, const char*> cases[] = {
        {"CuSO4·5H2O", "CuSO_4_·5H_2_O"},
        {"CuSO₄·5H₂O", "CuSO_4_·5H_2_O"},       // subscript digits as digits
        {" MgCl2 * 6 H2O ", "MgCl_2_·6H_2_O"},  // blanks left out, the separator as "·"
        {"CaCl2.H2O", "CaCl_2_·H_2_O"},         // no leading count
        {"Na2CO3•10H2O", "Na_2_CO_3_·10H_2_O"},
        {"CuSO4·5H2O·", ""},  // refused: a second separator
        {"Ca(OH)2", ""},
        {"Al2(SO4)3", ""},
        {"H2O", ""},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        std::string pieces;
        for (const FormulaPiece& piece : ReadFormulaText(text).hydrate)
            pieces += piece.index ? "_" + piece.text + "_" : piece.text;
        EXPECT_EQ(pieces, written);
    }
}

// The mark of an element box that VALIDER leaves out.
TEST_F(FormulaTextTest, AnUnknownSymbolIsMarkedAndAnEmptyBoxIsNot) {
    const struct {
        const char* symbol;
        std::optional<std::string> mark;
    } cases[] = {
        {"Na", std::nullopt},
        {"", std::nullopt},  // finds the table's empty entry
        {"na", "symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)"},
        {"CU", "symbole inconnu\u00A0: «\u00A0CU\u00A0» (attention aux majuscules)"},
        {" Cu", "symbole inconnu\u00A0: «\u00A0 Cu\u00A0» (attention aux majuscules)"},
        {"Xy", "symbole inconnu\u00A0: «\u00A0Xy\u00A0» (attention aux majuscules)"},
        {"Rf", "symbole inconnu\u00A0: «\u00A0Rf\u00A0» (attention aux majuscules)"},
        {"Cé", "symbole inconnu\u00A0: «\u00A0Cé\u00A0» (attention aux majuscules)"},
        {"C\xE0\x80\xA8u\xFF",
         "symbole inconnu\u00A0: «\u00A0C\\xE0\\x80\\xA8u\\xFF\u00A0» (attention aux majuscules)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(UnknownSymbolMark(c.symbol), c.mark);
    }
}

}  // namespace
}  // namespace chemistry
