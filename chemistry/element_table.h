// The fixed table of chemical elements that molar masses are looked up in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace chemistry {

struct ElementEntry {
    std::string symbol;      // "" for the last entry
    double molarMass = 0.0;  // g/mol, the 64-bit value nearest to a figure with one decimal
};

// Entries are numbered 1 to 104; entry 104 has the empty symbol and mass 0.
class ElementTable {
public:
    static constexpr int kEntryCount = 104;

    // Entry `number`, 1 to 104. Throws std::out_of_range otherwise.
    static const ElementEntry& Entry(int number);

private:
    friend void FillElementTable();
    static std::array<ElementEntry, kEntryCount>& Entries();
};

// Fills the table; called once at program start-up, before any window exists.
// A second call does nothing.
void FillElementTable();

// The number of the entry whose symbol equals `symbol` byte for byte
// (case-sensitive, no trimming), or nothing. The empty text finds entry 104.
std::optional<int> FindElement(std::string_view symbol);

}  // namespace chemistry
