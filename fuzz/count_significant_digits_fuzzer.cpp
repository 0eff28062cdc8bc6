// CountSignificantDigits on any text. Checks that:
// - its only failure is EOverflow ("Floating point overflow"), and only when
//   ScanFloat gives the text, or the mantissa before its exponent mark, a
//   value beyond the 64-bit range;
// - the count is 0 or more;
// - characters of code 32 or less around the text change nothing;
// - the decimal separator in force changes nothing ("." is the only point);
// - a text that ScanInteger reads whole counts at least one digit; a text
//   that neither ScanInteger nor ScanFloat reads whole counts 0; without an
//   exponent mark, a count of 0 means exactly that.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

// The count, or nothing when the text's value overflows.
std::optional<std::int32_t> Count(const std::string& text) {
    try {
        return chemistry::CountSignificantDigits(text);
    } catch (const chemistry::EOverflow& overflow) {
        FUZZ_EXPECT(overflow.message() == "Floating point overflow", Shown(text));
        return std::nullopt;
    }
}

std::string Described(const std::optional<std::int32_t>& count) {
    return count ? std::to_string(*count) : std::string("overflow");
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

bool ScansBeyondDouble(std::string_view text) {
    try {
        chemistry::StoreDouble(chemistry::ScanFloat(text).value);
        return false;
    } catch (const chemistry::EOverflow&) {
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);

    chemistry::SetDecimalSeparator(",");
    const std::optional<std::int32_t> count = Count(text);
    const std::string context = Shown(text) + " counts " + Described(count);

    chemistry::SetDecimalSeparator(".");
    FUZZ_EXPECT(Count(text) == count, context + ": the separator in force changes the count");
    const std::optional<std::int32_t> padded = Count(" \t\r\n" + text + "\n \x01");
    FUZZ_EXPECT(padded == count, context + "; with blanks around it " + Described(padded));

    const std::string_view t = Trimmed(text);
    std::size_t mark = t.find('E');
    if (mark == std::string_view::npos) {
        mark = t.find('e');
    }
    if (!count) {
        FUZZ_EXPECT(
            ScansBeyondDouble(t) || (mark != std::string_view::npos && ScansBeyondDouble(t.substr(0, mark))),
            context + " although no value read is beyond the 64-bit range");
        return 0;
    }
    FUZZ_EXPECT(*count >= 0, context);

    const bool integerWhole = chemistry::ScanInteger(t).errorPosition == 0;
    const bool floatWhole = chemistry::ScanFloat(t).errorPosition == 0;
    if (integerWhole) {
        FUZZ_EXPECT(*count >= 1, context + ", which ScanInteger reads whole");
    }
    if (!integerWhole && !floatWhole) {
        FUZZ_EXPECT(*count == 0, context + ", which neither scan reads whole");
    }
    if (mark == std::string_view::npos) {
        FUZZ_EXPECT((*count == 0) == (!integerWhole && !floatWhole), context);
    }
    return 0;
}
