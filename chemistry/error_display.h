// The text the default error display shows for a failure that no handler
// catches: the failure's message, with "." appended when its last character
// sorts after "." ("'x' is not a valid integer value" gets a final ".",
// "Floating point overflow" too; a message ending in "." or ")" or a blank
// keeps its ending). An empty message stays empty. Shared by the desktop
// windows and the web pages, so that both show the same text.
//
//   ErrorDisplayText("'abc' is not a valid integer value") -> "'abc' is not a valid integer value."
//   ErrorDisplayText("(voir)")                              -> "(voir)"
//   ErrorDisplayText("arrêté")                              -> "arrêté."
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace chemistry {

// `failureMessage` is UTF-8; a character beyond ASCII sorts after ".".
std::string ErrorDisplayText(std::string_view failureMessage);

// The message of a failure: what() of a standard exception (the core's errors
// carry their message there), "erreur inattendue" for anything else.
std::string FailureMessage(std::exception_ptr failure);

}  // namespace chemistry
