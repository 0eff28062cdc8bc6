// The outcome a tool hands its face: the order of the effects, lines to one
// memo kept together, a failure ending in the error display after what was
// shown before it, and the JSON the page reads.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "chemistry/errors.h"
#include "tools/field.h"
#include "tools/outcome.h"

namespace tools {
namespace {

TEST(OutcomeTest, KeepsTheEffectsInOrderAndJoinsLinesToOneMemoUntilSomethingElseComes) {
    Outcome shown;
    shown.Append("memo", "a").Append("memo", "b").Append("other", "c");
    shown.Message(MessageKind::Plain, "attention erreur").Append("memo", "d");
    shown.Replace("memo", {"e"}).Append("memo", "f");
    const std::vector<Effect> expected{
        MemoLines{"memo", {"a", "b"}, false},
        MemoLines{"other", {"c"}, false},
        MessageBox{MessageKind::Plain, "", "attention erreur"},
        MemoLines{"memo", {"d"}, false},
        MemoLines{"memo", {"e", "f"}, true},  // replaced, then appended to: one replacement
    };
    EXPECT_EQ(shown.effects(), expected);
}

TEST(OutcomeTest, TheInformationBoxIsTitledInformationTheOthersTakeTheApplicationsTitle) {
    Outcome shown;
    shown.Message(MessageKind::Information, "i").Message(MessageKind::Plain, "p");
    EXPECT_EQ(shown.effects(), (std::vector<Effect>{MessageBox{MessageKind::Information, "Information", "i"},
                                                    MessageBox{MessageKind::Plain, "", "p"}}));
}

TEST(OutcomeTest, AFailureEndsInTheErrorDisplayAndKeepsWhatWasShownBefore) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string shown;
    };
    const Case cases[] = {
        {"core's conversion error",
         [] { throw chemistry::EConvertError("'x' is not a valid integer value"); },
         "'x' is not a valid integer value."},
        {"a message ending in a parenthesis", [] { throw std::runtime_error("(voir)"); }, "(voir)"},
        {"not a standard exception", [] { throw 3; }, "erreur inattendue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome shown;
        EXPECT_FALSE(shown.Run([&] {
            shown.Text("result", "1.0");
            c.fail();
            shown.Text("result", "never");
        }));
        EXPECT_TRUE(shown.failed());
        EXPECT_EQ(shown.effects(), (std::vector<Effect>{BoxText{"result", "1.0"},
                                                        MessageBox{MessageKind::Error, "", c.shown}}));
    }
    Outcome fine;
    EXPECT_TRUE(fine.Run([&] { fine.Enable("print", true); }));
    EXPECT_FALSE(fine.failed());
}

TEST(OutcomeTest, TheJsonNamesEveryEffectAndEscapesWhatJsonMust) {
    Outcome shown;
    shown.Text("result", "249.6");
    shown.Append("memo", "say \"hi\"\\").Append("memo", "tab\there\nnew");
    shown.Replace("memo", {});
    shown.Message(MessageKind::Error, "«\u00A0é\u00A0»");
    shown.Mark("symbol-1", "m").Unmark("symbol-2");
    shown.Enable("print", false).Focus("volume");
    shown.Table("table", {{"1", "0.0010", "pipette \"jaugée\""}, {}}).Table("table", {});
    EXPECT_EQ(ToJson(shown),
              "{\"effects\":["
              "{\"effect\":\"text\",\"box\":\"result\",\"text\":\"249.6\"},"
              "{\"effect\":\"lines\",\"memo\":\"memo\",\"replace\":false,"
              "\"lines\":[\"say \\\"hi\\\"\\\\\",\"tab\\u0009here\\nnew\"]},"
              "{\"effect\":\"lines\",\"memo\":\"memo\",\"replace\":true,\"lines\":[]},"
              "{\"effect\":\"message\",\"kind\":\"error\",\"title\":\"\",\"text\":\"«\u00A0é\u00A0»\"},"
              "{\"effect\":\"mark\",\"box\":\"symbol-1\",\"text\":\"m\"},"
              "{\"effect\":\"mark\",\"box\":\"symbol-2\",\"text\":\"\"},"
              "{\"effect\":\"enable\",\"control\":\"print\",\"enabled\":false},"
              "{\"effect\":\"focus\",\"box\":\"volume\"},"
              "{\"effect\":\"table\",\"box\":\"table\",\"rows\":[[\"1\",\"0.0010\",\"pipette "
              "\\\"jaugée\\\"\"],[]]},"
              "{\"effect\":\"table\",\"box\":\"table\",\"rows\":[]}]}");
    EXPECT_EQ(ToJson(Outcome()), "{\"effects\":[]}");
}

TEST(FieldTest, FieldsAreFoundByIdAndTheirJsonCarriesEveryText) {
    const std::vector<Field> fields{
        {.id = "a", .label = "l", .hint = "h", .unit = "u", .accessibleName = "n", .text = "t\n"},
        {.id = "b"},
    };
    EXPECT_EQ(&FindField(fields, "b"), &fields[1]);
    EXPECT_THROW(FindField(fields, "c"), std::out_of_range);
    EXPECT_EQ(
        ToJson(fields),
        "[{\"id\":\"a\",\"label\":\"l\",\"hint\":\"h\",\"unit\":\"u\",\"accessibleName\":\"n\","
        "\"text\":\"t\\n\"},"
        "{\"id\":\"b\",\"label\":\"\",\"hint\":\"\",\"unit\":\"\",\"accessibleName\":\"\",\"text\":\"\"}]");
    EXPECT_EQ(ToJson(std::vector<Field>{}), "[]");
    const Values typed{{"a", " x "}};
    EXPECT_EQ(ValueOf(typed, "a"), " x ");
    EXPECT_EQ(ValueOf(typed, "b"), "");
}

TEST(FieldTest, TrimmedTakesTheBlanksAwayAroundTheTextOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  CuSO4·5H2O ", "CuSO4·5H2O"},
        {"\t\u00A0H2O\u202F\n", "H2O"},
        {"MgCl2 * 6 H2O", "MgCl2 * 6 H2O"},  // blanks inside stay
        {"   ", ""},
        {"", ""},
        {"é\u2003", "é"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(Trimmed(text), trimmed) << text;
}

}  // namespace
}  // namespace tools
