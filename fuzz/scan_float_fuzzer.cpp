// ScanFloat on any text. Checks that:
// - it never fails: every bad text is reported through errorPosition, which
//   is 0 or a position from 1 to length + 1; a value that does not fit a
//   64-bit float fails only with EOverflow when stored;
// - it takes "." as its decimal point whatever separator is in force;
// - a leading space moves errorPosition by one and changes nothing else;
// - the scan stops at the character it refuses: cutting the text after it
//   changes nothing;
// - a refused text comes with the digits read so far, never negative;
// - a "-" before the number, and only that, makes a read value negative;
// - what is read whole reads back: the value written with 18 digits (and
//   "." as separator) is read whole as the same value.
#include <cmath>
#include <cstdint>
#include <string>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using fuzz::Shown;

struct Scan {
    int errorPosition = 0;
    bool beyondDouble = false;
    double value = 0;

    friend bool operator==(const Scan& a, const Scan& b) {
        return a.errorPosition == b.errorPosition && a.beyondDouble == b.beyondDouble &&
               (a.beyondDouble || (a.value == b.value && std::signbit(a.value) == std::signbit(b.value)));
    }
};

Scan ScanText(const std::string& text) {
    const auto scanned = chemistry::ScanFloat(text);
    Scan scan;
    scan.errorPosition = scanned.errorPosition;
    try {
        scan.value = chemistry::StoreDouble(scanned.value);
    } catch (const chemistry::EOverflow&) {
        scan.beyondDouble = true;
    }
    return scan;
}

std::string Described(const Scan& scan) {
    return "(" + (scan.beyondDouble ? std::string("beyond 64 bits") : fuzz::Figures(scan.value)) + ", " +
           std::to_string(scan.errorPosition) + ")";
}

bool StartsNegative(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const int length = static_cast<int>(text.size());

    chemistry::SetDecimalSeparator(",");
    const Scan scan = ScanText(text);
    const std::string context = Shown(text) + " scans as " + Described(scan);

    chemistry::SetDecimalSeparator(".");
    FUZZ_EXPECT(ScanText(text) == scan, context + ": the separator in force changes the scan");

    FUZZ_EXPECT(scan.errorPosition >= 0 && scan.errorPosition <= length + 1, context);

    const Scan spaced = ScanText(" " + text);
    Scan expectedSpaced = scan;
    if (scan.errorPosition != 0) {
        ++expectedSpaced.errorPosition;
    }
    FUZZ_EXPECT(spaced == expectedSpaced, context + "; after a leading space " + Described(spaced));

    if (scan.errorPosition >= 1 && scan.errorPosition <= length) {
        const Scan cut = ScanText(text.substr(0, static_cast<std::size_t>(scan.errorPosition)));
        FUZZ_EXPECT(cut == scan, context + "; cut after the refused character " + Described(cut));
    }

    if (scan.errorPosition != 0) {
        FUZZ_EXPECT(scan.beyondDouble || !(scan.value < 0),
                    context + ": the digits read so far are negative");
        return 0;
    }
    if (scan.beyondDouble || !std::isfinite(scan.value)) {
        return 0;
    }
    if (scan.value != 0) {
        FUZZ_EXPECT((scan.value < 0) == StartsNegative(text), context);
    }
    const std::string written = chemistry::FormatGeneral(scan.value, 18, 0);
    const Scan again = ScanText(written);
    FUZZ_EXPECT(again.errorPosition == 0 && !again.beyondDouble && again.value == scan.value,
                context + ", written " + Shown(written) + ", which scans as " + Described(again));
    return 0;
}
