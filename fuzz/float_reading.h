// What ParseFloat makes of a text, with the separator in force, checked
// against the rules every caller relies on: a refused text fails with
// EConvertError quoting it exactly; an accepted one is finite and may only
// fail with EOverflow when stored as a 64-bit value.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "fuzz_support.h"

namespace fuzz {

struct FloatReading {
    bool accepted = false;      // ParseFloat took the text
    bool beyondDouble = false;  // its value does not fit a 64-bit float
    double value = 0;           // the stored value when it fits

    bool Fits() const { return accepted && !beyondDouble; }
    friend bool operator==(const FloatReading& a, const FloatReading& b) {
        return a.accepted == b.accepted && a.beyondDouble == b.beyondDouble &&
               (!a.Fits() || (a.value == b.value && std::signbit(a.value) == std::signbit(b.value)));
    }
};

inline FloatReading ReadFloat(const std::string& text, const std::string& separator) {
    FloatReading reading;
    try {
        const auto parsed = chemistry::ParseFloat(text, separator);
        reading.accepted = true;
        try {
            reading.value = chemistry::StoreDouble(parsed);
        } catch (const chemistry::EOverflow& overflow) {
            FUZZ_EXPECT(overflow.message() == "Floating point overflow", Shown(text));
            reading.beyondDouble = true;
        }
    } catch (const chemistry::EConvertError& refused) {
        FUZZ_EXPECT(refused.message() == FloatMessage(text),
                    Shown(text) + " refused with " + Shown(refused.message()));
    }
    FUZZ_EXPECT(!reading.Fits() || std::isfinite(reading.value), Shown(text) + " reads as infinity");
    return reading;
}

inline FloatReading ReadFloat(const std::string& text) {
    return ReadFloat(text, chemistry::DecimalSeparator());
}

// What the newer tools (the dilution, the label, the series, the calibration)
// make of a typed text: the separator in force is the decimal separator when
// the text holds it; otherwise "," when it holds one, else ".". So "0.5" and
// "0,5" both read 0.5, and a text with both is refused.
inline FloatReading ReadTypedFloat(const std::string& text) {
    const std::string inForce = chemistry::DecimalSeparator();
    std::string separator = inForce;
    if (text.find(inForce) == std::string::npos)
        separator = text.find(',') != std::string::npos ? "," : ".";
    return ReadFloat(text, separator);
}

// The value of a text that a conversion wrote, which must read back.
inline double ReadBack(const std::string& written) {
    const FloatReading reading = ReadFloat(written);
    FUZZ_EXPECT(reading.Fits(), "written text " + Shown(written) + " does not read back");
    return reading.value;
}

// The value of a typed text that a newer tool read (ReadTypedFloat).
inline double ReadTypedBack(const std::string& typed) {
    const FloatReading reading = ReadTypedFloat(typed);
    FUZZ_EXPECT(reading.Fits(), "typed text " + Shown(typed) + " does not read back");
    return reading.value;
}

// The value a written text shows, in the x87 extended format (long double),
// which also holds a text rounded past the top of the 64-bit range ("2E+308"
// for 1.5E308 to one figure): the text must be accepted, and must read back
// as a 64-bit value whenever its value fits one. Beyond, its figures are read
// by the C library (the separator taken as a point).
inline long double ShownValue(const std::string& written) {
    const FloatReading reading = ReadFloat(written);
    FUZZ_EXPECT(reading.accepted, "written text " + Shown(written) + " is refused");
    if (!reading.beyondDouble) {
        return reading.value;
    }
    std::string text = written;
    std::replace(text.begin(), text.end(), ',', '.');
    const long double value = std::strtold(text.c_str(), nullptr);
    FUZZ_EXPECT(std::isfinite(value) && std::fabs(value) > DBL_MAX,
                "written text " + Shown(written) + " read as " + std::to_string(value));
    return value;
}

// "%.17g" of a value, for reports.
inline std::string Figures(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace fuzz
