#include "chemistry/error_display.h"

namespace chemistry {

std::string ErrorDisplayText(std::string_view failureMessage) {
    std::string text(failureMessage);
    // Compared as an unsigned byte: the last byte of a multi-byte UTF-8
    // character is 0x80 or above, as that character's code is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string FailureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "erreur inattendue";
    }
}

}  // namespace chemistry
