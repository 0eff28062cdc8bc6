// Failures of the chemistry core. Every failure is an error object that
// travels up to the nearest handler; the message is the text the user reads.
#pragma once

#include <exception>
#include <string>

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
