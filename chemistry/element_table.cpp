/*
 * Pairs two constant lists, symbols and molar masses, into one shared table and looks entries up
 * by symbol. FillElementTable has to run before any lookup, since until then every entry holds an
 * empty symbol and mass 0. After that the code here only reads the table.
 */
#include "chemistry/element_table.h"

#include <stdexcept>

namespace chemistry {
namespace {

// Entries 1 to 100 follow the alphabetical order of the French names;
// Lr, Sn and No come after, then the empty symbol.
constexpr const char* kSymbols[ElementTable::kEntryCount] = {
    "Ac", "Al", "Am", "Sb", "Ag", "Ar", "As", "At", "N",  "Ba", "Bk", "Be", "Bi", "B",  "Br",
    "Cd", "Ca", "Cf", "C",  "Ce", "Cs", "Cl", "Cr", "Co", "Cu", "Cm", "Dy", "Es", "Er", "Eu",
    "Fe", "Fm", "F",  "Fr", "Gd", "Ga", "Ge", "Hf", "He", "Ho", "H",  "In", "I",  "Ir", "Kr",
    "La", "Li", "Lu", "Mg", "Mn", "Md", "Hg", "Mo", "Nd", "Ne", "Np", "Ni", "Nb", "Au", "Os",
    "O",  "Pd", "P",  "Pt", "Pb", "Pu", "Po", "K",  "Pr", "Pm", "Pa", "Ra", "Rn", "Re", "Rh",
    "Rb", "Ru", "Sm", "Sc", "Se", "Si", "Na", "S",  "Sr", "Ta", "Tc", "Te", "Tb", "Tl", "Th",
    "Tm", "Ti", "W",  "U",  "V",  "Xe", "Yb", "Y",  "Zn", "Zr", "Lr", "Sn", "No", "",
};

// Paired with kSymbols by position: index 40 holds "H" there and 1.0 here, which becomes entry 41.
// A reordering has to be made in both lists.
constexpr double kMasses[ElementTable::kEntryCount] = {
    227.0, 27.0,  243.0, 121.8, 107.9, 40.0,  74.9,  210.0, 14.0,  137.3, 249.0, 9.0,   209.0, 10.8,  79.9,
    112.4, 40.1,  251.0, 12.0,  140.1, 132.9, 35.5,  52.0,  58.9,  63.5,  247.0, 162.5, 254.0, 167.3, 152.0,
    55.8,  253.0, 19.0,  223.0, 157.3, 69.7,  72.6,  178.5, 4.0,   164.9, 1.0,   114.8, 126.9, 192.2, 83.3,
    138.9, 6.9,   175.0, 24.3,  54.9,  256.0, 200.6, 95.9,  144.2, 20.2,  237.0, 58.7,  92.9,  197.0, 190.2,
    16.0,  106.4, 31.0,  195.1, 207.2, 242.0, 210.0, 39.1,  140.9, 147.0, 231.0, 226.0, 222.0, 186.2, 102.9,
    85.5,  101.1, 150.4, 45.0,  79.0,  28.1,  23.0,  32.1,  87.6,  180.9, 99.0,  127.6, 158.9, 204.4, 232.0,
    168.9, 47.9,  183.9, 238.0, 50.9,  131.3, 173.0, 88.9,  65.4,  91.2,  262.0, 118.7, 259.0, 0.0,
};

bool filled = false;

}  // namespace

// The local static is built on the first call, so the table exists however early a caller runs.
std::array<ElementEntry, ElementTable::kEntryCount>& ElementTable::Entries() {
    static std::array<ElementEntry, kEntryCount> entries;
    return entries;
}

const ElementEntry& ElementTable::Entry(int number) {
    if (number < 1 || number > kEntryCount) {
        throw std::out_of_range("element entry number out of range");
    }
    // Numbers start at 1, slots at 0: entry 104 is slot 103.
    return Entries()[static_cast<std::size_t>(number - 1)];
}

void FillElementTable() {
    if (filled) {
        return;
    }
    filled = true;
    auto& entries = ElementTable::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each slot needs a real text: a list shorter than kEntryCount would still compile,
        // leaving null pointers that std::string cannot take.
        entries[i].symbol = kSymbols[i];
        entries[i].molarMass = kMasses[i];
    }
}

std::optional<int> FindElement(std::string_view symbol) {
    // Every entry is compared, without stopping at a match; the symbols are
    // distinct, so at most one matches once the table is filled.
    std::optional<int> found;
    for (int number = 1; number <= ElementTable::kEntryCount; ++number) {
        if (ElementTable::Entry(number).symbol == symbol) {
            // Before the fill all symbols are empty, so "H" finds nothing, while the empty text
            // matches everywhere and ends on 104.
            found = number;
        }
    }
    return found;
}

}  // namespace chemistry
