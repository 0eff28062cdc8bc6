// ReadFormulaText on any bytes (the text of the box "formule"), and
// UnknownSymbolMark on the same bytes. Checks that:
// - nothing is thrown;
// - every message is UTF-8 (the refusal, the note and the mark), whatever the
//   input: bytes that are not UTF-8 are never echoed;
// - a text that is not UTF-8 is refused, with its position;
// - a reading is either a refusal, with the slots and the note left empty,
//   or an acceptance whose slots hold only symbols of the element table,
//   each with a count from 1 to 2147483647 in plain digits, unused slots
//   empty with the count "0", and the multiplier in plain digits;
// - the slots of an acceptance go through CalculateMolarMass without a
//   conversion failure and without the notice "attention erreur";
// - the mark is there exactly when the element table does not know the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"
#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

// Well-formed UTF-8 by the table of byte ranges of the Unicode standard
// (section 3.9, table 3-7), written apart from the reader's own decoder.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto in = [&](std::size_t k, unsigned lo, unsigned hi) {
        return k < text.size() && byte(k) >= lo && byte(k) <= hi;
    };
    while (i < text.size()) {
        const unsigned b = byte(i);
        if (b <= 0x7F) {
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && in(i + 1, 0x80, 0xBF)) {
            i += 2;
        } else if (b == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) && in(i + 1, 0x80, 0xBF) &&
                   in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (b == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (b == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else if (b >= 0xF1 && b <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) &&
                   in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else if (b == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// A count box's text in plain digits, no leading zero, from `lowest` to 2147483647.
bool IsPlainCount(const std::string& text, std::int64_t lowest) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0'))
        return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= lowest && value <= 2147483647;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chemistry::FillElementTable();
    chemistry::SetDecimalSeparator(".");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string context = "text " + Shown(text);

    const std::optional<std::string> mark = chemistry::UnknownSymbolMark(text);
    FUZZ_EXPECT(mark.has_value() != chemistry::FindElement(text).has_value(), context + ": mark");
    FUZZ_EXPECT(!mark || IsUtf8(*mark), context + ": mark " + Shown(mark.value_or("")));

    const chemistry::FormulaReading reading = chemistry::ReadFormulaText(text);
    FUZZ_EXPECT(IsUtf8(reading.refusal), context + ": refusal " + Shown(reading.refusal));
    FUZZ_EXPECT(IsUtf8(reading.note), context + ": note " + Shown(reading.note));
    const chemistry::FormulaSlots& slots = reading.formula;

    if (!reading.accepted()) {
        FUZZ_EXPECT(reading.refusal.find("(position ") != std::string::npos ||
                        reading.refusal.starts_with("La formule a ") ||
                        reading.refusal.starts_with("Le groupe a ") ||
                        reading.refusal.starts_with("Il y a trop d'atomes") ||
                        reading.refusal.starts_with("La case formule est vide"),
                    context + ": refusal " + Shown(reading.refusal));
        FUZZ_EXPECT(reading.note.empty(), context + ": a refusal with a note");
        for (std::size_t k = 0; k < 5; ++k) {
            FUZZ_EXPECT(slots.symbols[k].empty() && slots.counts[k].empty(),
                        context + ": a refusal fills slot " + std::to_string(k + 1));
        }
        return 0;
    }
    FUZZ_EXPECT(IsUtf8(text), context + ": accepted although it is not UTF-8");

    for (std::size_t k = 0; k < 5; ++k) {
        const std::string& symbol = slots.symbols[k];
        const std::string& count = slots.counts[k];
        const std::string slot =
            context + ": slot " + std::to_string(k + 1) + " " + Shown(symbol) + " x " + Shown(count);
        if (symbol.empty()) {
            FUZZ_EXPECT(count == "0", slot);
        } else {
            FUZZ_EXPECT(chemistry::FindElement(symbol).has_value(), slot + ": not in the element table");
            FUZZ_EXPECT(IsPlainCount(count, 1), slot);
        }
    }
    FUZZ_EXPECT(IsPlainCount(slots.multiplier, 1), context + ": multiplier " + Shown(slots.multiplier));

    bool notice = false;
    chemistry::MolarMassOutput output;
    output.appendLine = [](const std::string&) {};
    output.showNotice = [&notice](const std::string&) { notice = true; };
    output.putTotal = [](const std::string& total) { return total; };
    try {
        chemistry::CalculateMolarMass(slots, output);
    } catch (const chemistry::EConvertError& refused) {
        fuzz::Broken(__FILE__, __LINE__, "the slots convert", context + ": " + Shown(refused.message()));
    }
    FUZZ_EXPECT(!notice, context + ": the calculation shows \"attention erreur\"");
    return 0;
}
