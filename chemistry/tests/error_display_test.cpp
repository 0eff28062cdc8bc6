// The text of the default error display, on the desktop and on the web.
#include "chemistry/error_display.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "chemistry/errors.h"

namespace chemistry {
namespace {

struct DisplayCase {
    const char* name;
    const char* message;
    const char* shown;
};

// The rows fix the border at '.', 0x2E: ')' 0x29, ',' 0x2C and '-' 0x2D get no period, '/' 0x2F
// gets one. In UTF-8 the last byte of 'é' is 0xA9 and that of '»' is 0xBB, which lie above the
// border only when bytes compare as unsigned.
const DisplayCase kDisplayCases[] = {
    {"conversion message", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
    {"overflow", "Floating point overflow", "Floating point overflow."},
    {"digit", "code 7", "code 7."},
    {"period kept", "Fin.", "Fin."},
    {"parenthesis sorts before .", "(voir)", "(voir)"},
    {"blank sorts before .", "fin ", "fin "},
    {"comma sorts before .", "fin,", "fin,"},
    {"hyphen sorts before .", "fin-", "fin-"},
    {"slash sorts after .", "mol/", "mol/."},
    {"accented letter (two UTF-8 bytes)", "arrêté", "arrêté."},
    {"guillemet after a no-break space", "«\u00A0x\u00A0»", "«\u00A0x\u00A0»."},
    {"empty", "", ""},
};

TEST(ErrorDisplayTest, APeriodFollowsAMessageWhoseLastCharacterSortsAfterIt) {
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorDisplayText(c.message), c.shown);
    }
}

TEST(ErrorDisplayTest, FailureMessageIsTheCoreErrorsTextOrTheFallback) {
    EXPECT_EQ(FailureMessage(std::make_exception_ptr(EConvertError("'x' is not a valid integer value"))),
              "'x' is not a valid integer value");
    // EOverflow is built without a text, so the message comes from the type itself.
    EXPECT_EQ(FailureMessage(std::make_exception_ptr(EOverflow())), "Floating point overflow");
    EXPECT_EQ(FailureMessage(std::make_exception_ptr(std::runtime_error("Integer overflow"))),
              "Integer overflow");
    // An int has no what() to read, so only the fallback text is left.
    EXPECT_EQ(FailureMessage(std::make_exception_ptr(42)), "erreur inattendue");
}

}  // namespace
}  // namespace chemistry
