// ParseInteger on any text. Checks that:
// - a refused text fails with EConvertError quoting it exactly, and nothing
//   else is ever thrown;
// - it accepts exactly what ScanInteger reads whole, with the same value;
// - it accepts exactly the texts made of leading spaces and then either an
//   optional sign and decimal digits whose value fits 32 bits, or a
//   hexadecimal prefix ("$", "x", "X", "0x", "0X") and hexadecimal digits
//   whose value fits 32 bits (read as signed); the value is the number written;
// - what is accepted reads back: FormatInteger of the value is accepted as
//   the same value.
#include <cstdint>
#include <optional>
#include <string>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

std::optional<std::int32_t> Parse(const std::string& text) {
    try {
        return chemistry::ParseInteger(text);
    } catch (const chemistry::EConvertError& refused) {
        FUZZ_EXPECT(refused.message() == fuzz::IntegerMessage(text),
                    Shown(text) + " refused with " + Shown(refused.message()));
        return std::nullopt;
    }
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexadecimalDigit(char c) {
    if (IsDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of the text read by the rules' grammar, worked out in 64 bits
// from the digits with leading zeros set aside; nothing for any other text.
std::optional<std::int32_t> Written(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest(text);
    rest.remove_prefix(i);

    bool hexadecimal = false;
    bool negative = false;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hexadecimal = true;
        rest.remove_prefix(2);
    } else if (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X') {
        hexadecimal = true;
        rest.remove_prefix(1);
    } else if (rest.front() == '-' || rest.front() == '+') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    const int base = hexadecimal ? 16 : 10;
    for (const char c : rest) {
        if (hexadecimal ? HexadecimalDigit(c) < 0 : !IsDecimalDigit(c)) {
            return std::nullopt;
        }
    }
    const std::size_t significant = rest.find_first_not_of('0');
    const std::string_view digits = significant == std::string_view::npos ? "" : rest.substr(significant);
    if (digits.size() > (hexadecimal ? 8u : 10u)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * base + HexadecimalDigit(c);
    }
    if (hexadecimal) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    if (negative) {
        value = -value;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string Described(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string("refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::optional<std::int32_t> parsed = Parse(text);
    const std::string context = Shown(text) + " parses as " + Described(parsed);

    const chemistry::IntegerScan scan = chemistry::ScanInteger(text);
    FUZZ_EXPECT(parsed.has_value() == (scan.errorPosition == 0),
                context + ", ScanInteger stops at " + std::to_string(scan.errorPosition));
    FUZZ_EXPECT(!parsed || *parsed == scan.value,
                context + ", ScanInteger reads " + std::to_string(scan.value));

    const std::optional<std::int32_t> written = Written(text);
    FUZZ_EXPECT(parsed == written, context + ", the number written is " + Described(written));

    if (parsed) {
        const std::string formatted = chemistry::FormatInteger(*parsed);
        const std::optional<std::int32_t> again = Parse(formatted);
        FUZZ_EXPECT(again == parsed,
                    context + ", written " + Shown(formatted) + ", which parses as " + Described(again));
    }
    return 0;
}
