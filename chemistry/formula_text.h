// A formula typed as text ("CuSO4·5H2O", "Ca(OH)2", "(NH4)2SO4",
// "MgCl2 * 6 H2O") read into the molar-mass window's slots, or refused with a
// French message for the pupil.
//
//   "CuSO4·5H2O" -> Cu 1, S 1, O 4 | (H 2, O 1) x 5      the window's default formula
//   "Ca(OH)2"    -> Ca 1, -- 0, -- 0 | (O 1, H 1) x 2
//   "(NH4)2SO4"  -> S 1, O 4, -- 0 | (N 1, H 4) x 2
//   "CH3COOH"    -> C 2, H 4, O 2 | (-- 0, -- 0) x 1     repeated elements merged, told in the note
//   "NaHCO3"     -> Na 1, H 1, C 1 | (O 3, -- 0) x 1     no group: the 4th and 5th elements in the
//                                                        group's slots, told in the note
//   "Fe3+"       -> refused: "« + » (position 4) : le programme ne lit pas les charges. ..."
// (French punctuation in the messages takes a no-break space: "«\u00A0+\u00A0»", "\u00A0:".)
//
// What is read:
// - element symbols as the element table writes them, case-sensitive: an
//   upper-case letter and the lower-case letter after it, if any ("Co" is
//   cobalt, "CO" carbon and oxygen);
// - counts in decimal digits, also subscript digits ("H₂O"); no count means 1;
// - one group: a part in parentheses "( )" or brackets "[ ]" followed by its
//   multiplier ("Al2(SO4)3"), or a hydrate part after "·", ".", "*", ",",
//   "•", "⋅" or "∙" with an optional leading count ("CaCl2·H2O");
// - blanks (space, tab, no-break spaces) are ignored wherever they stand,
//   except between two numbers: "CuSO4 5H2O" is refused, not read as O45.
// The group goes into slots 4 and 5 and the multiplier; the other elements
// into slots 1 to 3, in the order they first appear. Within the rest and
// within the group a repeated element takes one slot, its counts added.
// A formula without a group may have four or five elements: the fourth and
// fifth take slots 4 and 5, with the multiplier 1.
//
// Positions in the messages count characters as the pupil sees them, from 1,
// blanks included ("·" is one character).
//
// The text must be UTF-8: an over-long form ("\xE0\x80\xA8" for "("), a
// surrogate, a code point above U+10FFFF, a cut sequence, a stray
// continuation byte or a byte that UTF-8 never uses (C0, C1, F5 to FF) is
// refused, naming the first such sequence by its bytes in hexadecimal and the
// position of the character it stands in place of. Every message is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/molar_mass.h"

namespace chemistry {

// A run of a formula as it is printed: plain text, or an index written below
// the line ("CuSO", "4" as an index, "·5H", "2" as an index, "O").
struct FormulaPiece {
    std::string text;
    bool index = false;

    friend bool operator==(const FormulaPiece&, const FormulaPiece&) = default;
};

struct FormulaReading {
    // The message saying why the text was refused; empty when it was read.
    std::string refusal;
    // The slots to fill when the text was read: unused slots have an empty
    // symbol and the count "0"; the multiplier is "1" when there is no group.
    FormulaSlots formula;
    // Says which elements were written more than once and merged, and which
    // went into the group's slots for want of room; empty when neither happened.
    std::string note;

    // A text read as a hydrate ("CuSO4·5H2O", "MgCl2 * 6 H2O") as typed, to
    // be printed with its indices: blanks left out, the separator written
    // "·", a count after a symbol or a closing bracket as an index (a
    // subscript digit as its digit), the count that opens the hydrated part
    // on the line: "CuSO", "4"_, "·5H", "2"_, "O". Empty for any other text.
    std::vector<FormulaPiece> hydrate;
    bool accepted() const { return refusal.empty(); }
};

// Reads `text` (UTF-8). Looks symbols up in the element table, which must be filled.
FormulaReading ReadFormulaText(std::string_view text);

// What marks an element box after VALIDER, whose symbol the element table does
// not know and which the calculation leaves out: "symbole inconnu : « na »
// (attention aux majuscules)", the box's text quoted (bytes that are not UTF-8
// in hexadecimal). Nothing for a symbol of the table or an empty box, which
// finds the table's empty entry. The table must be filled.
std::optional<std::string> UnknownSymbolMark(std::string_view symbol);

}  // namespace chemistry
