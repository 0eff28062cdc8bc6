// ScanInteger on any text. Checks that:
// - it never fails: errorPosition is 0 or a position from 1 to length + 1,
//   or length + 2 exactly when the text ends right after a hexadecimal
//   prefix ("$", "x", "X", "0x", "0X" after leading spaces);
// - a leading space moves errorPosition by one and changes nothing else;
// - a text read whole followed by a space is refused at that space;
// - the scan stops at the character it refuses: cutting the text after it
//   changes nothing;
// - what is read whole reads back: FormatInteger of the value is read whole
//   as the same value.
#include <cstdint>
#include <string>

#include "chemistry/number_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

std::string Described(const chemistry::IntegerScan& scan) {
    return "(" + std::to_string(scan.value) + ", " + std::to_string(scan.errorPosition) + ")";
}

bool operator==(const chemistry::IntegerScan& a, const chemistry::IntegerScan& b) {
    return a.value == b.value && a.errorPosition == b.errorPosition;
}

bool IsBareHexadecimalPrefix(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::string rest = text.substr(first);
    return rest == "$" || rest == "x" || rest == "X" || rest == "0x" || rest == "0X";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const int length = static_cast<int>(text.size());
    const chemistry::IntegerScan scan = chemistry::ScanInteger(text);
    const std::string context = Shown(text) + " scans as " + Described(scan);

    FUZZ_EXPECT(scan.errorPosition >= 0 && scan.errorPosition <= length + 2, context);
    FUZZ_EXPECT((scan.errorPosition == length + 2) == IsBareHexadecimalPrefix(text), context);

    chemistry::IntegerScan expectedSpaced = scan;
    if (scan.errorPosition != 0) {
        ++expectedSpaced.errorPosition;
    }
    const chemistry::IntegerScan spaced = chemistry::ScanInteger(" " + text);
    FUZZ_EXPECT(spaced == expectedSpaced, context + "; after a leading space " + Described(spaced));

    if (scan.errorPosition >= 1 && scan.errorPosition <= length) {
        const chemistry::IntegerScan cut =
            chemistry::ScanInteger(text.substr(0, static_cast<std::size_t>(scan.errorPosition)));
        FUZZ_EXPECT(cut == scan, context + "; cut after the refused character " + Described(cut));
    }

    if (scan.errorPosition == 0) {
        const chemistry::IntegerScan trailing = chemistry::ScanInteger(text + " ");
        FUZZ_EXPECT(trailing.errorPosition == length + 1,
                    context + "; with a space after it " + Described(trailing));

        const std::string written = chemistry::FormatInteger(scan.value);
        const chemistry::IntegerScan again = chemistry::ScanInteger(written);
        FUZZ_EXPECT(again.errorPosition == 0 && again.value == scan.value,
                    context + ", written " + Shown(written) + ", which scans as " + Described(again));
    }
    return 0;
}
