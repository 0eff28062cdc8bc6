// ParseFloat on any text, with "." or "," as the decimal separator (first byte
// of the input). Checks that:
// - a refused text fails with EConvertError quoting it exactly, an accepted
//   one is finite and only fails with EOverflow when stored as a 64-bit value;
// - spaces around the text change nothing;
// - the separator matters only for a text holding "." or ",";
// - a "-" before the number, and only that, makes it negative;
// - what is accepted reads back: the value written with 18 digits reads as
//   the same value, and its 15-digit form reads as the same 15-digit form;
// - with "." in force, a text that ScanFloat also reads whole has the same value.
#include <cmath>
#include <cstdint>
#include <string>

#include "chemistry/number_text.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using fuzz::FloatReading;
using fuzz::ReadFloat;
using fuzz::Shown;

FloatReading ReadWith(const std::string& separator, const std::string& text) {
    chemistry::SetDecimalSeparator(separator);
    return ReadFloat(text);
}

bool HasSeparatorCharacter(const std::string& text) {
    return text.find_first_of(".,") != std::string::npos;
}

// The first character after leading spaces is "-".
bool StartsNegative(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const std::string text = fuzz::Text(data + 1, size - 1);
    const std::string context = Shown(text) + " with separator " + Shown(separator);

    const FloatReading reading = ReadWith(separator, text);

    FUZZ_EXPECT(ReadWith(separator, "  " + text + " ") == reading,
                context + ": spaces around it change the reading");

    if (!HasSeparatorCharacter(text)) {
        const std::string other = separator == "." ? "," : ".";
        FUZZ_EXPECT(ReadWith(other, text) == reading, context + ": the separator changes a text without one");
    }

    if (!reading.Fits()) {
        return 0;
    }
    const double value = reading.value;
    if (value != 0) {
        FUZZ_EXPECT((value < 0) == StartsNegative(text), context + " reads as " + fuzz::Figures(value));
    }

    chemistry::SetDecimalSeparator(separator);
    const std::string written = chemistry::FormatGeneral(value, 18, 0);
    const double again = fuzz::ReadBack(written);
    FUZZ_EXPECT(again == value, context + " reads as " + fuzz::Figures(value) + ", written " +
                                    Shown(written) + ", which reads as " + fuzz::Figures(again));

    // Rounded to 15 digits, the largest values go beyond the 64-bit range.
    const std::string shortest = chemistry::FormatShortest(value);
    const FloatReading shortestRead = ReadFloat(shortest);
    FUZZ_EXPECT(shortestRead.accepted, context + ": shortest form " + Shown(shortest) + " refused");
    if (shortestRead.Fits()) {
        const std::string shortestAgain = chemistry::FormatShortest(shortestRead.value);
        FUZZ_EXPECT(shortestAgain == shortest, context + ": shortest form " + Shown(shortest) +
                                                   " reads back as " + Shown(shortestAgain));
    }

    if (separator == ".") {
        const auto scan = chemistry::ScanFloat(text);
        if (scan.errorPosition == 0) {
            const double scanned = chemistry::StoreDouble(scan.value);
            FUZZ_EXPECT(scanned == value, context + ": ParseFloat gives " + fuzz::Figures(value) +
                                              ", ScanFloat " + fuzz::Figures(scanned));
        }
    }
    return 0;
}
