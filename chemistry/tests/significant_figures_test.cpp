/*
 * Pins down how many significant digits a typed number counts, and which messages and window
 * changes follow when the data of a solution and the chosen figure count p are checked. The
 * counter is tested on text tables, then verif on single texts. CheckSignificantFigures runs last
 * against RecordingWindow, which takes the place of a real window and turns calls into an ordered
 * list of strings that the tests compare whole. The decimal separator is process-wide, so tests
 * that depend on it set it through ScopedSeparator, and the check is expected to leave it at ".".
 */
#include "chemistry/significant_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// ---- The messages, as the user reads them -------------------------------------

const std::string kNotANumber = "il faut entrer des nombres positifs";
// The doubled spaces and the leading or trailing blanks in these texts are compared too, so
// tidying them here makes the event lists differ.
const std::string kNotPositive = "nombre négatif ou nul  non autorisé ";
const std::string kStartAgain = " recommencez avec des valeurs positives";
const std::string kUnreadable = "erreur  de dépassement de capacité;vous n avez pas entré un nombre positif;";
const std::string kCorrect =
    " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.";
const std::string kIncorrect = "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ";
const std::string kCannotCount =
    " erreur1. vous avez peut-être  entré des lettres ou oublié d'entrer une donnée"
    "                                         "
    "[ou] erreur2. vous avez choisi le mauvais séparateur décimal"
    "             "
    "RECOMMENCEZ  en utilisant comme séparateur décimal le point du pavé numérique";

// The characters between the end of `before` and the start of `after` in `text`.
std::string Between(const std::string& text, const std::string& before, const std::string& after) {
    // Both markers must occur, and the first `after` in the whole text must lie behind `before`,
    // because neither find result is tested for npos.
    const std::size_t start = text.find(before) + before.size();
    return text.substr(start, text.find(after) - start);
}

// A lost blank is hard to see in the adjacent literals, so the gaps are measured by number.
// "décimal" occurs twice in the message; find takes the first, which stands before the gap.
TEST(SignificantFiguresMessages, LongMessageHasItsRunsOfSpaces) {
    EXPECT_EQ(Between(kCannotCount, "donnée", "[ou]"), std::string(41, ' '));
    EXPECT_EQ(Between(kCannotCount, "décimal", "RECOMMENCEZ"), std::string(13, ' '));
}

// ---- CountSignificantDigits --------------------------------------------------

struct CountCase {
    const char* text;
    // 0 means that the text cannot be counted, which is wider than unreadable: "1.0e3" is a valid
    // number and still has 0 here.
    int count;
};

void ExpectCounts(const std::vector<CountCase>& cases) {
    // "." is the only decimal point of the count, whichever separator is in force.
    for (const char* separator : {".", ","}) {
        ScopedSeparator scoped(separator);
        for (const CountCase& c : cases) {
            EXPECT_EQ(CountSignificantDigits(c.text), c.count) << '"' << c.text << "\" with " << separator;
        }
    }
}

// The form of the number decides what counts. The sign is included in "-5", giving 2, but not in
// "-2.5", giving 1. "1.50" keeps its last zero and gives 3, while "2.50e3" with an exponent gives
// 2. "12345678901" is too large for 32 bits and gives 10, one less than its length.
TEST(CountSignificantDigits, WorkedCounts) {
    ExpectCounts({
        {"249.6", 4},
        {"0.01", 1},
        {"3.0", 2},
        {"1", 1},
        {"100", 3},
        {"007", 1},
        {"+5", 1},
        {"-5", 2},
        {"0", 1},
        {"0.5", 1},
        {"0.010", 2},
        {"0.0", 1},
        {"0.", 1},
        {".5", 1},
        {"-2.5", 1},
        {"0.12345678901", 10},
        {"1.50", 3},
        {"10.0", 3},
        {"5.", 1},
        {" 2.5 ", 2},
        {"12345678901", 10},
        {"1.5e3", 2},
        {"1.5E-3", 2},
        {"2e3", 1},
        {"1E3", 1},
        {"2.50e3", 2},
        {"2.0e3", 0},
        {"1.0e3", 0},
        {"0.25e-2", 2},
        {"0.50e2", 1},
        {"1e", 0},
        {"0,5", 0},
        {"abc", 0},
        {"", 0},
    });
}

// An octal escape ends after three digits, so "\001100\037" is byte 1, the text 100 and byte 31;
// the outer bytes are trimmed and 3 digits remain. "$1F" is 31 and "0x10" is 16, hence 2 for both.
// "-2147483648" is the lowest 32-bit value and gives ten digits plus the sign, 11.
TEST(CountSignificantDigits, CornersOfTheRules) {
    ExpectCounts({
        // Trimming takes every character up to code 32, not only spaces.
        {"\t2.5\r\n", 2},
        {"\001100\037", 3},
        // Characters above 127 (UTF-8 bytes) are not blanks.
        {"2.5\xc2\xa0", 0},
        // Hexadecimal texts count the digits of their decimal value.
        {"$1F", 2},
        {"0x10", 2},
        // A negative whole number too large for 32 bits, without a point:
        // the digits read before the scan stopped.
        {"-12345678901", 10},
        {"-2147483649", 10},
        // Whole numbers read by ScanInteger keep trailing zeros, a "-" counts.
        {"-2147483648", 11},
        {"-0", 1},
        // Below 1 without an exponent: more fraction digits than 32 bits hold.
        {"0.000000000012345678901", 10},
        {".", 1},
        // The mantissa decides; only one exponent mark can be read.
        {"1e2E3", 0},
        {"e5", 0},
        {"-e5", 0},
        {"E", 0},
        {"1.e3", 0},
        {"-2.0e3", 1},
        {"0.0e3", 1},
        {"2.5e", 0},
        {"1.5e+", 0},
        // Mantissa below 1 keeps no more digits than its shortest form.
        {"0.123456789012345678e0", 10},
        {"-0.5e1", 1},
        // An exponent of 5120 or more gives an infinite value, stored without failure.
        {"1e5120", 1},
        {"1.5e9999", 2},
    });
}

// A double ends near 1.8e308, so "2.5E309" is already too large. The failure arrives as an
// exception and not as a count of 0, so a caller has to expect both outcomes.
TEST(CountSignificantDigits, ValueBeyondTheDoubleRangeOverflows) {
    ScopedSeparator scoped(".");
    EXPECT_THROW(CountSignificantDigits("1e400"), EOverflow);
    EXPECT_THROW(CountSignificantDigits(" 2.5E309 "), EOverflow);
    EXPECT_THROW(CountSignificantDigits("-1e400"), EOverflow);
    // The mantissa alone leaves the range although the whole value does not.
    EXPECT_THROW(CountSignificantDigits("1" + std::string(400, '0') + "e-400"), EOverflow);
    // Unreadable texts whose digits read so far are beyond the range overflow too.
    EXPECT_THROW(CountSignificantDigits("1" + std::string(400, '0') + "x"), EOverflow);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to read its text.
    // That it throws at all is covered by the first expectation of this test.
    try {
        CountSignificantDigits("1e400");
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.message(), "Floating point overflow");
    }
    // Tiny values become denormal or zero without failure.
    EXPECT_EQ(CountSignificantDigits("1e-400"), 1);
}

// ---- verif and CheckSignificantFigures against a recording window -------------

// A solution window that records every message and change, in order; its
// data are checked in the solution window's order: the concentration, the
// volume, the molar mass.
class RecordingWindow : public SignificantFiguresWindow {
public:
    std::string volume = "0";
    std::string concentration = "0";
    std::string molarMass = "0";
    int p = 2;
    std::vector<std::string> events;

    int DataCount() const override { return 3; }
    std::string DataText(int index) const override {
        // Built from the current members on each call, so a text read after mazero comes back
        // empty. The index is not checked and must stay below DataCount(), which has to match this
        // array.
        const std::string* data[] = {&concentration, &volume, &molarMass};
        return *data[index];
    }
    int SignificantFigures() const override { return p; }
    // Logs the request before limiting it to 1 to 10, so a request for 11 appears as "p := 11"
    // while p becomes 10, and a test can see both values.
    void SetSignificantFigures(int value) override {
        events.push_back("p := " + std::to_string(value));
        p = std::clamp(value, 1, 10);
    }
    void ShowMessage(const std::string& text) override { events.push_back("message: " + text); }
    void ShowInformation(const std::string& text) override { events.push_back("information: " + text); }
    // Has to empty the data as well as log the call, because the check goes on reading them and
    // must then meet empty texts. p stays as it was.
    void mazero() override {
        events.push_back("mazero");
        volume.clear();
        concentration.clear();
        molarMass.clear();
    }
    void EmptyDataBoxes() override {
        events.push_back("empty data boxes");
        volume.clear();
        concentration.clear();
        molarMass.clear();
    }
};

std::string Message(const std::string& text) {
    return "message: " + text;
}
std::string Information(const std::string& text) {
    return "information: " + text;
}

// Unlike the count, verif follows the separator in force: "0,5" passes with the comma, and "0.5"
// is then unreadable. An empty text has its own message, while a single blank is unreadable.
// "1e400" leads to an information box here, not to the EOverflow that CountSignificantDigits
// throws.
TEST(Verif, ReportsEmptyUnreadableAndNonPositiveTexts) {
    struct Case {
        const char* separator;
        std::string text;
        std::vector<std::string> events;
    };
    const std::vector<std::string> notPositive = {Message(kNotPositive), "mazero", Message(kStartAgain)};
    const Case cases[] = {
        {".", "2", {}},
        {".", " 0.5 ", {}},
        {".", "1e-400", notPositive},  // underflows to 0 when stored
        {".", "", {Message(kNotANumber)}},
        {".", " ", {Information(kUnreadable)}},
        {".", "abc", {Information(kUnreadable)}},
        {".", "0,5", {Information(kUnreadable)}},
        {",", "0,5", {}},
        {",", "0.5", {Information(kUnreadable)}},
        {".", "1e400", {Information(kUnreadable)}},
        {".", "1e5000", {Information(kUnreadable)}},
        {".", "0", notPositive},
        {".", "-0", notPositive},
        {".", "-1", notPositive},
        {".", "-1e400", {Information(kUnreadable)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" with " + c.separator);
        ScopedSeparator scoped(c.separator);
        RecordingWindow window;
        verif(c.text, window);
        EXPECT_EQ(window.events, c.events);
    }
}

struct CheckCase {
    const char* name;
    const char* separatorBefore;
    std::string volume;
    std::string concentration;
    std::string molarMass;
    int p;
    std::vector<std::string> events;
    // After the check.
    std::string volumeAfter;
    std::string concentrationAfter;
    std::string molarMassAfter;
    int pAfter;
};

// In the first case the counts are 1 for 0.01, 2 for 3.0 and 4 for 249.6; the smallest is 1, so p
// = 2 is refused and set to 1. In "negative concentration" the first datum fails and mazero
// empties the window, so the volume and the molar mass are then read as empty and add two
// not-a-number messages. "volume 0" leaves only the molar mass to read, hence one such message,
// and "molar mass 0" leaves none.
TEST(CheckSignificantFigures, MessagesInOrder) {
    const CheckCase cases[] = {
        {"help memo data, p too large",
         ",",
         "3.0",
         "0.01",
         "249.6",
         2,
         {Message(kIncorrect + "1"), "p := 1"},
         "3.0",
         "0.01",
         "249.6",
         1},
        {"help memo data, p correct",
         ",",
         "3.0",
         "0.01",
         "249.6",
         1,
         {Message(kCorrect)},
         "3.0",
         "0.01",
         "249.6",
         1},
        {"smallest count is the volume's",
         ".",
         "2.50",
         "1.000",
         "58.44",
         4,
         {Message(kIncorrect + "3"), "p := 3"},
         "2.50",
         "1.000",
         "58.44",
         3},
        {"negative concentration",
         ".",
         "3.0",
         "-1",
         "249.6",
         2,
         {Message(kNotPositive), "mazero", Message(kStartAgain), Message(kNotANumber), Message(kNotANumber),
          Message(kCannotCount), "empty data boxes"},
         "",
         "",
         "",
         2},
        {"volume 0",
         ".",
         "0",
         "0.01",
         "249.6",
         2,
         {Message(kNotPositive), "mazero", Message(kStartAgain), Message(kNotANumber), Message(kCannotCount),
          "empty data boxes"},
         "",
         "",
         "",
         2},
        {"molar mass 0",
         ".",
         "3.0",
         "0.01",
         "0",
         2,
         {Message(kNotPositive), "mazero", Message(kStartAgain), Message(kCannotCount), "empty data boxes"},
         "",
         "",
         "",
         2},
        {"three empty boxes",
         ".",
         "",
         "",
         "",
         3,
         {Message(kNotANumber), Message(kNotANumber), Message(kNotANumber), Message(kCannotCount),
          "empty data boxes"},
         "",
         "",
         "",
         3},
        {"0,5 with the comma in force before the press",
         ",",
         "3.0",
         "0,5",
         "249.6",
         2,
         {Information(kUnreadable), Message(kCannotCount), "empty data boxes"},
         "",
         "",
         "",
         2},
        {"0.5 with the comma in force before the press",
         ",",
         "3.0",
         "0.5",
         "249.6",
         1,
         {Message(kCorrect)},
         "3.0",
         "0.5",
         "249.6",
         1},
        {"1.0e3 passes verif but counts 0",
         ".",
         "1.0e3",
         "0.01",
         "249.6",
         1,
         {Message(kCannotCount), "empty data boxes"},
         "",
         "",
         "",
         1},
        {"letters",
         ".",
         "3.0",
         "0.01",
         "abc",
         1,
         {Information(kUnreadable), Message(kCannotCount), "empty data boxes"},
         "",
         "",
         "",
         1},
        {"counts 11, 12 and 11 with p = 10",
         ".",
         "123456789012",
         "1234567890123",
         "12345678.901",
         10,
         {Message(kIncorrect + "11"), "p := 11"},
         "123456789012",
         "1234567890123",
         "12345678.901",
         10},
        {"count above 10 with a small p",
         ".",
         "123456789012",
         "1234567890123",
         "12345678.901",
         3,
         {Message(kIncorrect + "11"), "p := 11"},
         "123456789012",
         "1234567890123",
         "12345678.901",
         10},
        {"count of p = 10 exactly",
         ".",
         "1234567890",
         "12345678901",
         "1234567.8901",
         10,
         {Message(kCorrect)},
         "1234567890",
         "12345678901",
         "1234567.8901",
         10},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(c.separatorBefore);
        RecordingWindow window;
        window.volume = c.volume;
        window.concentration = c.concentration;
        window.molarMass = c.molarMass;
        window.p = c.p;

        // The check works with "." from the start: even with the comma set beforehand, "0,5" is
        // unreadable and "0.5" is accepted.
        CheckSignificantFigures(window);

        EXPECT_EQ(window.events, c.events);
        EXPECT_EQ(window.volume, c.volumeAfter);
        EXPECT_EQ(window.concentration, c.concentrationAfter);
        EXPECT_EQ(window.molarMass, c.molarMassAfter);
        EXPECT_EQ(window.p, c.pAfter);
        // Read while `scoped` is still alive, so this is the separator the check left behind, not
        // the one its destructor restores.
        EXPECT_EQ(DecimalSeparator(), ".");
    }
}

// A correction has to satisfy the check itself. The smallest count of these data is 1, so the
// first press lowers p from 2 to 1, and the second finds p equal to that count.
TEST(CheckSignificantFigures, SecondPressAfterTheCorrectionIsCorrect) {
    ScopedSeparator scoped(",");
    RecordingWindow window;
    window.volume = "3.0";
    window.concentration = "0.01";
    window.molarMass = "249.6";
    window.p = 2;

    CheckSignificantFigures(window);
    ASSERT_EQ(window.p, 1);
    // Drops the events of the first press, so that the comparison below sees the second press
    // alone.
    window.events.clear();
    CheckSignificantFigures(window);

    EXPECT_EQ(window.events, std::vector<std::string>{Message(kCorrect)});
    EXPECT_EQ(window.p, 1);
}

// The same text is treated differently by the two steps: verif answers 1e400 with an information
// box, then the count throws. In the second case both boxes appear before the exception, so these
// data are verified before any is counted.
TEST(CheckSignificantFigures, DatumBeyondTheDoubleRangeStopsAtItsCount) {
    struct Case {
        const char* name;
        std::string volume;
        std::string concentration;
        std::string molarMass;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"volume", "1e400", "0.01", "249.6", {Information(kUnreadable)}},
        // The volume counts first: its 0 does not stop the counting of the concentration.
        {"concentration after an unreadable volume",
         "abc",
         "1e400",
         "249.6",
         {Information(kUnreadable), Information(kUnreadable)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSeparator scoped(",");
        RecordingWindow window;
        window.volume = c.volume;
        window.concentration = c.concentration;
        window.molarMass = c.molarMass;
        // Differs from the window's default of 2 and from the count of 1 for 0.01, so a correction
        // made before the exception would show.
        window.p = 3;

        EXPECT_THROW(CheckSignificantFigures(window), EOverflow);

        // The information box came first; no verdict, nothing emptied, p unchanged.
        EXPECT_EQ(window.events, c.events);
        EXPECT_EQ(window.volume, c.volume);
        EXPECT_EQ(window.concentration, c.concentration);
        EXPECT_EQ(window.molarMass, c.molarMass);
        EXPECT_EQ(window.p, 3);
        // The switch to "." is not undone when the check ends by an exception.
        EXPECT_EQ(DecimalSeparator(), ".");
    }
}

}  // namespace
}  // namespace chemistry
