// How GoogleTest shows an Extended in a failure message: its 80 bits and the
// nearest double.
#pragma once

#include <cstdio>
#include <ostream>

#include "chemistry/extended.h"

namespace chemistry {

inline void PrintTo(const Extended& x, std::ostream* out) {
    char bits[40];
    std::snprintf(bits, sizeof bits, "%04X:%016llX", static_cast<unsigned>(x.SignExponentBits()),
                  static_cast<unsigned long long>(x.SignificandBits()));
    *out << bits << " (" << x.ToDouble() << ")";
}

}  // namespace chemistry
