/*
 * Runs CalculateMolarMass on five symbol and count slots plus a multiplier, and compares what it
 * sends to its three callbacks. The expected path is fixed: all the numbers are converted, each
 * slot gives a line, a notice or nothing, the total is delivered, and the closing lines quote the
 * text that putTotal returned. Most tests go through Run, which records the callbacks in a shared
 * event list, so order is checked along with content. A number that cannot be converted ends the
 * calculation with an exception, while a failure inside one slot becomes a notice and the other
 * slots go on.
 */
#include "chemistry/molar_mass.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// The parentheses matter: with braces, 45 and '_' would become a list of two characters instead of
// a rule of 45 underscores.
const std::string kRule(45, '_');

// Records everything the calculation delivers, in order, as one event list:
// "line:...", "notice:...", "total:...".
class MolarMassTest : public ::testing::Test {
protected:
    void SetUp() override { FillElementTable(); }

    // The events are kept in a member as well as returned. When the calculation throws there is no
    // return value, and the member is then the way to see what had been delivered. Clearing first
    // lets one test call this repeatedly.
    std::vector<std::string> Run(const FormulaSlots& slots) {
        events.clear();
        MolarMassOutput output;
        output.appendLine = [this](const std::string& line) { events.push_back("line:" + line); };
        output.showNotice = [this](const std::string& text) { events.push_back("notice:" + text); };
        output.putTotal = [this](const std::string& total) {
            events.push_back("total:" + total);
            return total;
        };
        CalculateMolarMass(slots, output);
        return events;
    }

    // The first three slots stand outside the group and the last two inside it, so the multiplier
    // 5 applies to H and the second O.
    static FormulaSlots DefaultFormula() {
        return FormulaSlots{{"Cu", "S", "O", "H", "O"}, {"1", "1", "4", "2", "1"}, "5"};
    }
    // The counts are "0" because an empty text is refused as a number, whereas an empty symbol is
    // accepted.
    static FormulaSlots EmptyFormula() {
        return FormulaSlots{{"", "", "", "", ""}, {"0", "0", "0", "0", "0"}, "0"};
    }

    // The five events after the total. The blanks at the start and end of these lines are part of
    // the expected text, and the result line has none in front. The total is passed as text, so it
    // is compared in the form the result box shows.
    static std::vector<std::string> Closing(const std::string& total) {
        return {"line:" + kRule, "line: en additionnant les résultats partiels ",
                "line: et en arrondissant au dixième ", "line:on trouve M =" + total + " g/mol",
                "line:" + kRule};
    }
    static std::vector<std::string> Concat(std::vector<std::string> head,
                                           const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }

    std::vector<std::string> events;
    ScopedSeparator separator_{"."};
};

TEST_F(MolarMassTest, DefaultFormulaTranscriptLineForLine) {
    // The group counts are shown already multiplied: H 2 × 5 = 10 and O 1 × 5 = 5, giving 10 and
    // 80. The first slot's line has no blanks before "X" while the others have two. Partial
    // results drop a zero decimal, as in 64, but the total keeps one decimal.
    const std::vector<std::string> expected = Concat(
        {
            "line: calcul partiel de  M {Cu}X 1=63.5",
            "line: calcul partiel de  M {S}  X 1=32.1",
            "line: calcul partiel de  M {O}  X 4=64",
            "line: calcul partiel de  M {H}  X 10=10",
            "line: calcul partiel de  M {O}  X 5=80",
            "total:249.6",
        },
        Closing("249.6"));
    EXPECT_EQ(Run(DefaultFormula()), expected);
}

TEST_F(MolarMassTest, CommaSeparatorWritesTheNumbersWithIt) {
    // Replaces the point set by the fixture before anything is calculated. The indices below count
    // events: 0 to 4 are the slot lines, 5 is the total and 9 is the result line inside the
    // closing.
    SetDecimalSeparator(",");
    const std::vector<std::string> lines = Run(DefaultFormula());
    EXPECT_EQ(lines[0], "line: calcul partiel de  M {Cu}X 1=63,5");
    EXPECT_EQ(lines[1], "line: calcul partiel de  M {S}  X 1=32,1");
    EXPECT_EQ(lines[5], "total:249,6");
    EXPECT_EQ(lines[9], "line:on trouve M =249,6 g/mol");
}

TEST_F(MolarMassTest, ClosingLineUsesTheTextTheResultBoxShows) {
    MolarMassOutput output;
    std::vector<std::string> lines;
    output.appendLine = [&](const std::string& line) { lines.push_back(line); };
    output.showNotice = [](const std::string&) {};
    // Returns something no calculation could produce, so the closing line can match only if it
    // uses this return value. The total is not recorded here, which puts the result line at index
    // 8 instead of 9.
    output.putTotal = [](const std::string&) { return std::string("shown"); };
    CalculateMolarMass(DefaultFormula(), output);
    EXPECT_EQ(lines[8], "on trouve M =shown g/mol");
}

TEST_F(MolarMassTest, AfterResetEverySlotFindsTheEmptyEntry) {
    const std::vector<std::string> expected = Concat(
        {
            "line: calcul partiel de  M {}X 0=0",
            "line: calcul partiel de  M {}  X 0=0",
            "line: calcul partiel de  M {}  X 0=0",
            "line: calcul partiel de  M {}  X 0=0",
            "line: calcul partiel de  M {}  X 0=0",
            "total:0.0",
        },
        Closing("0.0"));
    EXPECT_EQ(Run(EmptyFormula()), expected);
}

TEST_F(MolarMassTest, SlotCases) {
    // partialLines lists the slots that give a line, so a slot left out is tested by its absence.
    // The total is written once and serves for both the total event and the closing.
    struct Case {
        const char* name;
        FormulaSlots slots;
        std::vector<std::string> partialLines;
        const char* total;
    };
    // An unknown symbol has neither line nor notice: without "cu" the total is 249.6 - 63.5 =
    // 186.1. The typed forms convert as "04" and " 4" to 4, "$A" to 10 and "x2" to 2, so with the
    // multiplier 5 the sum is 64 + 64 + 160 + 50 + 10 = 348.0. The last two rows sit on either
    // side of the change of number form, 999999.0 and 1E6.
    const Case cases[] = {
        {"lower-case symbol is left out silently",
         {{"cu", "S", "O", "H", "O"}, {"1", "1", "4", "2", "1"}, "5"},
         {"line: calcul partiel de  M {S}  X 1=32.1", "line: calcul partiel de  M {O}  X 4=64",
          "line: calcul partiel de  M {H}  X 10=10", "line: calcul partiel de  M {O}  X 5=80"},
         "186.1"},
        {"empty symbol with a count adds nothing but has a line",
         {{"Cu", "", "", "", ""}, {"1", "3", "0", "0", "0"}, "1"},
         {"line: calcul partiel de  M {Cu}X 1=63.5", "line: calcul partiel de  M {}  X 3=0",
          "line: calcul partiel de  M {}  X 0=0", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0"},
         "63.5"},
        {"glucose",
         {{"C", "H", "O", "", ""}, {"6", "12", "6", "0", "0"}, "0"},
         {"line: calcul partiel de  M {C}X 6=72", "line: calcul partiel de  M {H}  X 12=12",
          "line: calcul partiel de  M {O}  X 6=96", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0"},
         "180.0"},
        {"negative count lowers the total",
         {{"Cu", "S", "O", "", ""}, {"1", "1", "-1", "0", "0"}, "1"},
         {"line: calcul partiel de  M {Cu}X 1=63.5", "line: calcul partiel de  M {S}  X 1=32.1",
          "line: calcul partiel de  M {O}  X -1=-16", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0"},
         "79.6"},
        {"typed forms are kept where the slot is not grouped; grouped slots show the product",
         {{"O", "O", "O", "H", "H"}, {"04", " 4", "$A", "$A", "x2"}, "5"},
         {"line: calcul partiel de  M {O}X 04=64", "line: calcul partiel de  M {O}  X  4=64",
          "line: calcul partiel de  M {O}  X $A=160", "line: calcul partiel de  M {H}  X 50=50",
          "line: calcul partiel de  M {H}  X 10=10"},
         "348.0"},
        {"unknown symbol in the group; empty grouped symbol shows the product",
         {{"", "", "", "Xx", ""}, {"0", "0", "0", "1", "2"}, "5"},
         {"line: calcul partiel de  M {}X 0=0", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0", "line: calcul partiel de  M {}  X 10=0"},
         "0.0"},
        {"totals of a million leave the fixed form",
         {{"H", "", "", "", ""}, {"1000000", "0", "0", "0", "0"}, "0"},
         {"line: calcul partiel de  M {H}X 1000000=1E6", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0"},
         "1E6"},
        {"just below a million",
         {{"H", "", "", "", ""}, {"999999", "0", "0", "0", "0"}, "0"},
         {"line: calcul partiel de  M {H}X 999999=999999", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0", "line: calcul partiel de  M {}  X 0=0",
          "line: calcul partiel de  M {}  X 0=0"},
         "999999.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = c.partialLines;
        expected.push_back(std::string("total:") + c.total);
        EXPECT_EQ(Run(c.slots), Concat(expected, Closing(c.total)));
    }
}

TEST_F(MolarMassTest, MultiplierBelowTwoLeavesTheGroupCountsAsTyped) {
    // A multiplier of 0 does not remove the group and -2 does not subtract it: H stays at 2 and O
    // at 1, so the total is 63.5 + 32.1 + 64 + 2 + 16 = 177.6 for all three.
    for (const char* multiplier : {"1", "0", "-2"}) {
        SCOPED_TRACE(multiplier);
        FormulaSlots slots = DefaultFormula();
        slots.multiplier = multiplier;
        const std::vector<std::string> lines = Run(slots);
        EXPECT_EQ(lines[3], "line: calcul partiel de  M {H}  X 2=2");
        EXPECT_EQ(lines[4], "line: calcul partiel de  M {O}  X 1=16");
        EXPECT_EQ(lines[5], "total:177.6");
    }
}

TEST_F(MolarMassTest, RefusedCountEndsTheCalculationBeforeAnythingIsDelivered) {
    struct Case {
        int box;  // 0 to 4: count boxes, 5: multiplier
        const char* text;
    };
    // Letters, empty, decimal, trailing blank; also where the slot's symbol is
    // unknown or the multiplier unused: every text is converted first.
    const Case cases[] = {{2, "x"}, {0, ""}, {1, "1.5"}, {3, "2 "}, {4, "abc"}, {5, "5a"}};
    for (const Case& c : cases) {
        FormulaSlots slots = DefaultFormula();
        // The slot with the bad count also gets an unknown symbol, to show that leaving a slot out
        // does not spare its count from conversion. For box 5, the multiplier, the remainder is 0
        // and the first slot is the one changed.
        slots.symbols[c.box % 5] = "Xx";
        (c.box < 5 ? slots.counts[static_cast<std::size_t>(c.box)] : slots.multiplier) = c.text;
        events.clear();
        try {
            Run(slots);
            // Reached when the text was converted after all. The failure is not fatal, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), "'" + std::string(c.text) + "' is not a valid integer value");
        }
        // Conversion comes before any output, so a refused text leaves no partial transcript and
        // no total behind.
        EXPECT_TRUE(events.empty()) << c.text;
    }
}

TEST_F(MolarMassTest, FirstRefusedTextInBoxOrderIsReported) {
    // The three bad texts are set out of box order on purpose: "a" is assigned last but stands in
    // the lowest box, so it has to be the one reported.
    FormulaSlots slots = DefaultFormula();
    slots.counts[3] = "b";
    slots.multiplier = "c";
    slots.counts[1] = "a";
    EXPECT_THROW(
        {
            try {
                Run(slots);
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.message(), "'a' is not a valid integer value");
                // Rethrowing is required: the inner handler checks the message, and EXPECT_THROW
                // would report a missing exception if the handler kept it.
                throw;
            }
        },
        EConvertError);
}

TEST_F(MolarMassTest, GroupProductOutsideThe32BitRangeIsANoticeAndTheSlotAddsNothing) {
    // For H, 2 is replaced by 100000, and 100000 × 100000 is far above 2147483647, so a notice
    // stands where its line would be. For O, 1 × 100000 still fits and gives 1.6E6. The total is
    // 159.6 + 1600000 = 1600159.6, written with six significant digits as 1.60016E6.
    FormulaSlots slots = DefaultFormula();
    slots.counts[3] = "100000";
    slots.multiplier = "100000";
    const std::vector<std::string> lines = Run(slots);
    const std::vector<std::string> expected = Concat(
        {
            "line: calcul partiel de  M {Cu}X 1=63.5",
            "line: calcul partiel de  M {S}  X 1=32.1",
            "line: calcul partiel de  M {O}  X 4=64",
            "notice:attention erreur",
            "line: calcul partiel de  M {O}  X 100000=1.6E6",
            "total:1.60016E6",
        },
        Closing("1.60016E6"));
    EXPECT_EQ(lines, expected);
}

TEST_F(MolarMassTest, FailureWhileAppendingASlotLineIsANoticeAndTheCalculationGoesOn) {
    MolarMassOutput output;
    std::vector<std::string> seen;
    // Throws for the second slot alone, before recording the line, so the notice takes index 1 and
    // the later events keep their usual places. The exception must be caught per slot for the O
    // and H lines to follow.
    output.appendLine = [&](const std::string& line) {
        if (line.find("{S}") != std::string::npos)
            throw std::runtime_error("memo full");
        seen.push_back(line);
    };
    output.showNotice = [&](const std::string& text) { seen.push_back("notice:" + text); };
    output.putTotal = [&](const std::string& total) {
        seen.push_back("total:" + total);
        return total;
    };
    CalculateMolarMass(DefaultFormula(), output);
    // Fatal on purpose, so that the indices read below exist.
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[1], "notice:attention erreur");
    // The contribution of S was added before its line failed, and stays.
    EXPECT_EQ(seen[5], "total:249.6");
}

}  // namespace
}  // namespace chemistry
