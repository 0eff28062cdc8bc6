// Failures of the chemistry core. Every failure is an error object that
// travels up to the nearest handler; the message is the text the user reads.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace chemistry {

// Common base: carries the message text shown to the user.
class ChemistryError : public std::exception {
public:
    explicit ChemistryError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that a conversion refuses:
// "'%s' is not a valid integer value" / "'%s' is not a valid floating point value".
class EConvertError : public ChemistryError {
public:
    using ChemistryError::ChemistryError;
};

// The most characters of a typed text that a refusal quotes.
inline constexpr std::size_t kQuotedLength = 64;

// `text` as a refusal quotes it: whole up to kQuotedLength characters
// (UTF-8), otherwise its first kQuotedLength characters and "…", so that a
// page pasted into a box is not copied into the message.
//   QuotedPart("0,5") -> "0,5"; QuotedPart(100 x "9") -> 64 x "9" + "…"
inline std::string QuotedPart(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A character starts at each byte that is no UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && characters++ == kQuotedLength)
            return std::string(text.substr(0, at)) + "\u2026";
    }
    return std::string(text);
}

// Floating-point faults of the arithmetic. Underflow and inexact results are silent.
class EOverflow : public ChemistryError {
public:
    EOverflow() : ChemistryError("Floating point overflow") {}
};

class EZeroDivide : public ChemistryError {
public:
    EZeroDivide() : ChemistryError("Floating point division by zero") {}
};

class EInvalidOp : public ChemistryError {
public:
    EInvalidOp() : ChemistryError("Invalid floating point operation") {}
};

// A 32-bit integer product that leaves the 32-bit range.
class EIntOverflow : public ChemistryError {
public:
    EIntOverflow() : ChemistryError("Integer overflow") {}
};

}  // namespace chemistry
