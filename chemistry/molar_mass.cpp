#include "chemistry/molar_mass.h"

#include <cstdint>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"

namespace chemistry {
namespace {

const std::string kRule(45, '_');

// What stands between the symbol and the count: slot 1 has no blank before the X.
const char* CountJoint(int slot) {
    return slot == 0 ? "}X " : "}  X ";
}

}  // namespace

void CalculateMolarMass(const FormulaSlots& slots, const MolarMassOutput& output) {
    // All six texts are converted before anything else; a refused one ends
    // the calculation with nothing delivered.
    std::int32_t counts[5];
    for (int k = 0; k < 5; ++k) {
        counts[k] = ParseInteger(slots.counts[k]);
    }
    const std::int32_t multiplier = ParseInteger(slots.multiplier);

    double total = 0;
    for (int k = 0; k < 5; ++k) {
        const std::optional<int> entry = FindElement(slots.symbols[k]);
        if (!entry) {
            continue;  // an unknown symbol is left out silently
        }
        try {
            const bool grouped = k >= 3 && multiplier >= 2;
            const std::int32_t effectiveCount = grouped ? MultiplyInt32(counts[k], multiplier) : counts[k];
            const std::string countText = FormatInteger(effectiveCount);
            const Extended countValue = ParseFloat(countText);
            const double slotMass = ElementTable::Entry(*entry).molarMass;
            // Product and sum in extended precision, rounded once when stored.
            total = StoreDouble(Extended(total) + countValue * slotMass);
            const double partialMass = StoreDouble(countValue * slotMass);
            const std::string partialText = FormatGeneral(FromFifteenFigures(partialMass, 6), 6, 3);
            output.appendLine(" calcul partiel de  M {" + slots.symbols[k] + CountJoint(k) +
                              (grouped ? countText : slots.counts[k]) + "=" + partialText);
        } catch (...) {
            output.showNotice("attention erreur");
        }
    }

    const std::string shown = output.putTotal(FormatFixed(FromFifteenFigures(total, 6), 6, 1));
    output.appendLine(kRule);
    output.appendLine(" en additionnant les résultats partiels ");
    output.appendLine(" et en arrondissant au dixième ");
    output.appendLine("on trouve M =" + shown + " g/mol");
    output.appendLine(kRule);
}

}  // namespace chemistry
