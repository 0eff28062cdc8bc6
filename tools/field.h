// What a face shows of one control of a tool, written once in the tool: a
// box, a button, a label, a memo. The desktop's layout table and the page's
// static HTML take their texts from here (see tools/README.md).
//
//   const tools::Field& box = tools::FindField(MolarMassTool::Fields(), "symbol-1");
//   box.hint   -> "entrer le premier  élément"   (tooltip, title, a screen reader's name)
//   box.text   -> "Cu"                            (what the box holds when the tool opens)
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The longest text of a one-line box, on the desktop and on the page. A
// number as typed, with its sign, separator and exponent, and every result
// the tools show, is under 30 characters: 64 leaves room and stops a paste
// of a whole page.
inline constexpr int kBoxMaxLength = 64;
// The molar mass's formula typed as text: five elements with their counts and
// a hydrate take under 40 characters; 200 leaves room for blanks.
inline constexpr int kFormulaBoxMaxLength = 200;
// The series' list of concentrations: twelve numbers and their separators
// take under 400 characters.
inline constexpr int kListBoxMaxLength = 2000;

struct Field {
    std::string id{};              // "symbol-1": the page's element id after the tool's prefix
    std::string label{};           // a button's caption, or the words before a box
    std::string hint{};            // the tooltip (a box's title on the page)
    std::string unit{};            // "g/mol": the label after a box; empty when none
    std::string accessibleName{};  // for a screen reader, where neither label nor hint names it
    std::string text{};            // what the box holds when the tool opens
    int maxLength = 0;             // a box that takes more than kBoxMaxLength: its longest text
};

// The field `id` of `fields`; throws std::out_of_range for an id the tool does not have.
const Field& FindField(const std::vector<Field>& fields, std::string_view id);

// The texts of a tool's boxes as the user typed them, by field id.
using Values = std::map<std::string, std::string, std::less<>>;

// The text of `id` in `values`; "" when the face did not give it.
std::string ValueOf(const Values& values, std::string_view id);

// `text` without the blanks around it (ASCII white space and the Unicode
// spaces), as a face trims what was typed in a box.
std::string Trimmed(std::string_view text);

// The fields as the page reads them at start-up: [{"id":..,"label":..,"hint":..,
// "unit":..,"accessibleName":..,"text":..}, ...], and "maxLength":.. after
// "text" for a field that has one.
std::string ToJson(const std::vector<Field>& fields);

}  // namespace tools
