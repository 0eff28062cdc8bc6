// CalculateMolarMass on any eleven texts (the input after one byte, cut at
// NULs: symbols 1 to 5, counts 1 to 5, the multiplier), with "." or "," as
// separator (first byte). Checks that:
// - a count or multiplier that ParseInteger refuses ends the calculation
//   with EConvertError quoting the first such text (counts 1 to 5, then the
//   multiplier) and nothing is delivered; nothing else is ever thrown;
// - otherwise each slot whose symbol is in the table gives one line, in
//   order, with its symbol and its count as typed (or, in a group with a
//   multiplier of 2 or more, the product's decimal text, which reads back as
//   count x multiplier); an unknown symbol gives nothing;
// - the notice "attention erreur" comes only for a grouped count whose
//   product leaves the 32-bit range (left open by the rules);
// - each partial text reads back as count x molar mass to six digits, and
//   the total text, given once after the last partial line, reads back as
//   their sum rounded to six digits and to the tenth;
// - the five closing lines follow, the fourth quoting the total;
// - the separator in force changes only how the numbers are written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

struct Event {
    enum Kind { Line, Notice, Total } kind;
    std::string text;
};

struct Delivered {
    std::vector<Event> events;
    bool refused = false;
    std::string message;
};

Delivered Run(const chemistry::FormulaSlots& slots) {
    Delivered delivered;
    chemistry::MolarMassOutput output;
    output.appendLine = [&](const std::string& line) { delivered.events.push_back({Event::Line, line}); };
    output.showNotice = [&](const std::string& text) { delivered.events.push_back({Event::Notice, text}); };
    output.putTotal = [&](const std::string& total) {
        delivered.events.push_back({Event::Total, total});
        return total;
    };
    try {
        chemistry::CalculateMolarMass(slots, output);
    } catch (const chemistry::EConvertError& refused) {
        delivered.refused = true;
        delivered.message = refused.message();
    }
    return delivered;
}

std::optional<std::int32_t> Count(const std::string& text) {
    try {
        return chemistry::ParseInteger(text);
    } catch (const chemistry::EConvertError&) {
        return std::nullopt;
    }
}

bool SixDigits(double read, double exact) {
    return std::fabs(read - exact) <= (5e-6 + 1e-15) * std::fabs(exact);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chemistry::FillElementTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const std::vector<std::string> texts = fuzz::Fields(fuzz::Text(data + 1, size - 1), 11);
    chemistry::FormulaSlots slots;
    std::string context = "separator " + Shown(separator) + ", slots";
    for (std::size_t k = 0; k < 5; ++k) {
        slots.symbols[k] = texts[k];
        slots.counts[k] = texts[5 + k];
        context += " " + Shown(slots.symbols[k]) + " x " + Shown(slots.counts[k]);
    }
    slots.multiplier = texts[10];
    context += ", multiplier " + Shown(slots.multiplier);

    chemistry::SetDecimalSeparator(separator);
    const Delivered delivered = Run(slots);

    std::array<std::int32_t, 6> counts{};
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string& text = k < 5 ? slots.counts[k] : slots.multiplier;
        const std::optional<std::int32_t> count = Count(text);
        if (!count) {
            FUZZ_EXPECT(delivered.refused && delivered.message == fuzz::IntegerMessage(text),
                        context + " ends with " + Shown(delivered.message));
            FUZZ_EXPECT(delivered.events.empty(), context + ": delivered before the failure");
            return 0;
        }
        counts[k] = *count;
    }
    FUZZ_EXPECT(!delivered.refused, context + " refused with " + Shown(delivered.message));

    const std::int32_t multiplier = counts[5];
    const std::vector<Event>& events = delivered.events;
    std::size_t next = 0;
    double sum = 0;
    bool productLeftRange = false;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::optional<int> entry = chemistry::FindElement(slots.symbols[k]);
        if (!entry) {
            continue;
        }
        const bool grouped = k >= 3 && multiplier >= 2;
        const std::int64_t effective = grouped ? std::int64_t{counts[k]} * multiplier : counts[k];
        FUZZ_EXPECT(next < events.size(), context + ": no line for slot " + std::to_string(k + 1));
        const Event& event = events[next++];
        if (effective < INT32_MIN || effective > INT32_MAX) {
            productLeftRange = true;
            continue;  // what a grouped count beyond 32 bits gives is left open
        }
        FUZZ_EXPECT(event.kind == Event::Line,
                    context + ": slot " + std::to_string(k + 1) + " gives " + Shown(event.text));
        const std::string prefix = " calcul partiel de  M {" + slots.symbols[k] + (k == 0 ? "}X " : "}  X ");
        FUZZ_EXPECT(event.text.starts_with(prefix), context + ": line " + Shown(event.text));
        const std::string rest = event.text.substr(prefix.size());
        // The count shown, then "=" and the partial text; the count as typed may hold "=" itself.
        const std::string shownCount =
            grouped ? chemistry::FormatInteger(static_cast<std::int32_t>(effective)) : slots.counts[k];
        FUZZ_EXPECT(rest.starts_with(shownCount + "="), context + ": line " + Shown(event.text));
        if (grouped) {
            FUZZ_EXPECT(Count(shownCount) == effective, context + ": count text " + Shown(shownCount));
        }
        const double partial =
            static_cast<double>(effective) * chemistry::ElementTable::Entry(*entry).molarMass;
        chemistry::SetDecimalSeparator(separator);
        const std::string partialText = rest.substr(shownCount.size() + 1);
        FUZZ_EXPECT(SixDigits(fuzz::ReadBack(partialText), partial),
                    context + ": partial text " + Shown(partialText) + " for " + fuzz::Figures(partial));
        sum += partial;
    }

    FUZZ_EXPECT(events.size() == next + 6, context + ": " + std::to_string(events.size()) + " outputs");
    FUZZ_EXPECT(events[next].kind == Event::Total, context + ": no total after the partial lines");
    const std::string& total = events[next].text;
    if (!productLeftRange) {
        chemistry::SetDecimalSeparator(separator);
        const double read = fuzz::ReadBack(total);
        const double tolerance = std::max(0.05, 5e-6 * std::fabs(sum)) + 1e-12 * std::fabs(sum);
        FUZZ_EXPECT(std::fabs(read - sum) <= tolerance,
                    context + ": total " + Shown(total) + " for " + fuzz::Figures(sum));
    }
    const std::string rule(45, '_');
    const std::array<std::string, 5> closing = {rule, " en additionnant les résultats partiels ",
                                                " et en arrondissant au dixième ",
                                                "on trouve M =" + total + " g/mol", rule};
    for (std::size_t i = 0; i < 5; ++i) {
        const Event& event = events[next + 1 + i];
        FUZZ_EXPECT(event.kind == Event::Line && event.text == closing[i],
                    context + ": closing line " + std::to_string(i + 1) + " " + Shown(event.text));
    }

    // The other separator: the same outputs, the numbers written with it.
    const std::string other = separator == "." ? "," : ".";
    chemistry::SetDecimalSeparator(other);
    const Delivered otherDelivered = Run(slots);
    FUZZ_EXPECT(!otherDelivered.refused && otherDelivered.events.size() == events.size(),
                context + ": the separator changes the outputs");
    for (std::size_t i = 0; i < events.size(); ++i) {
        FUZZ_EXPECT(otherDelivered.events[i].kind == events[i].kind,
                    context + ": the separator changes the outputs");
    }
    std::string totalWithOther = otherDelivered.events[next].text;
    std::replace(totalWithOther.begin(), totalWithOther.end(), other[0], separator[0]);
    FUZZ_EXPECT(totalWithOther == total, context + ": total " + Shown(total) + " and, with " + Shown(other) +
                                             ", " + Shown(otherDelivered.events[next].text));
    return 0;
}
