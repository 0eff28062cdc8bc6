// Sets the process-wide decimal separator for one test and restores it afterwards.
#pragma once

#include <string>

#include "chemistry/number_text.h"

namespace chemistry {

class ScopedSeparator {
public:
    explicit ScopedSeparator(const std::string& separator) : saved_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~ScopedSeparator() { SetDecimalSeparator(saved_); }
    ScopedSeparator(const ScopedSeparator&) = delete;
    ScopedSeparator& operator=(const ScopedSeparator&) = delete;

private:
    std::string saved_;
};

}  // namespace chemistry
