#include "tools/sheet.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <utility>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "tools/field.h"

namespace tools {
namespace {

Clock& CurrentClock() {
    static Clock clock;
    return clock;
}

// A count as a formula's index; nothing for a count of 1.
std::string Index(const std::string& count) {
    try {
        const std::int32_t value = chemistry::ParseInteger(count);
        if (value == 1)
            return {};
        std::string index = chemistry::FormatInteger(value);
        if (!index.empty() && index.front() == '-')
            index.replace(0, 1, "\u2212");
        return index;
    } catch (const chemistry::ChemistryError&) {
        return Trimmed(count);
    }
}

void Add(std::vector<chemistry::FormulaPiece>& pieces, const std::string& text, bool index) {
    if (text.empty())
        return;
    if (pieces.empty() || pieces.back().index != index)
        pieces.push_back({.text = {}, .index = index});
    pieces.back().text += text;
}

// Slot k's symbol and its index; false when the slot is empty.
bool AddSlot(std::vector<chemistry::FormulaPiece>& pieces, const chemistry::FormulaSlots& formula,
             std::size_t k) {
    const std::string symbol = Trimmed(formula.symbols[k]);
    if (symbol.empty())
        return false;
    Add(pieces, symbol, false);
    Add(pieces, Index(formula.counts[k]), true);
    return true;
}

// A rule of underscores parts the sections of a transcript.
bool IsRule(const std::string& line) {
    return !line.empty() && line.find_first_not_of('_') == std::string::npos;
}

}  // namespace

std::string SheetTitle(SheetKind kind) {
    switch (kind) {
        case SheetKind::MolarMass:
            return "Calcul d'une masse molaire";
        case SheetKind::Solution:
            return "Préparation d'une solution de concentration donnée";
        case SheetKind::Dilution:
            return "Préparation d'une solution par dilution";
        case SheetKind::Series:
            return "Préparation d'une gamme de solutions étalons";
        case SheetKind::Calibration:
            return "Dosage par étalonnage\u00A0: courbe d'étalonnage";
    }
    return {};
}

std::string SheetFileStem(SheetKind kind) {
    return FileNameOf(SheetTitle(kind));
}

std::string FileNameOf(std::string_view text) {
    static constexpr std::string_view kRefused = "\\/:*?\"<>|";
    static constexpr std::string_view kNoBreakSpaces[] = {"\u00A0", "\u202F"};
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        std::size_t length = 1;
        for (const std::string_view space : kNoBreakSpaces) {
            if (text.substr(i, space.size()) == space) {
                c = ' ';
                length = space.size();
            }
        }
        if (kRefused.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '-';
        if (c != ' ' || (!name.empty() && name.back() != ' '))
            name += c;
        i += length;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    const std::size_t first = name.find_first_not_of(" .");
    return first == std::string::npos ? std::string() : name.substr(first);
}

// ---- The name of the solution -----------------------------------------------------

const Field& SolutionNameField() {
    static const Field field{
        .id = kSolutionNameId,
        .label = "nom de la solution",
        .hint =
            "facultatif : ce que l'on prépare, par exemple sulfate de cuivre(II) ou acide "
            "chlorhydrique; il est écrit en tête de la fiche",
        .accessibleName = "nom de la solution (facultatif)",
    };
    return field;
}

std::string SolutionName(const Values& typed) {
    return Trimmed(ValueOf(typed, kSolutionNameId));
}

std::string SolutionNameLine(const std::string& name) {
    return SolutionNameField().label + " : " + name;
}

// ---- The date -----------------------------------------------------------------

void SetClock(Clock clock) {
    CurrentClock() = std::move(clock);
}

Date Today() {
    if (const Clock& clock = CurrentClock())
        return clock();
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {.year = local->tm_year + 1900, .month = local->tm_mon + 1, .day = local->tm_mday};
}

std::string FrenchLongDate(const Date& date) {
    static const char* const kDays[] = {"dimanche", "lundi",    "mardi", "mercredi",
                                        "jeudi",    "vendredi", "samedi"};
    static const char* const kMonths[] = {"janvier",   "février", "mars",     "avril",
                                          "mai",       "juin",    "juillet",  "août",
                                          "septembre", "octobre", "novembre", "décembre"};
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    const weekday dayOfWeek{sys_days{ymd}};
    const std::string dayNumber = date.day == 1 ? "1er" : std::to_string(date.day);
    const std::string monthName = date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : "";
    return std::string(kDays[dayOfWeek.c_encoding()]) + " " + dayNumber + " " + monthName + " " +
           std::to_string(date.year);
}

// ---- Pieces of the sheets ---------------------------------------------------------

std::vector<PartialMass> PartialMasses(const chemistry::Transcript& lines) {
    static const std::string kPartialLine = " calcul partiel de  M {";
    std::vector<PartialMass> rows;
    for (const std::string& line : lines) {
        if (line.rfind(kPartialLine, 0) != 0)
            continue;
        // A found symbol is letters only, so the first "}" closes it; the
        // count is what stands between "X " and the first "=", blanks
        // included ("$A", " 4", "04" as typed); the partial text follows.
        const std::size_t open = kPartialLine.size();
        const std::size_t close = line.find('}', open);
        const std::size_t times = close == std::string::npos ? close : line.find("X ", close);
        const std::size_t equals = times == std::string::npos ? times : line.find('=', times + 2);
        if (equals == std::string::npos)
            continue;
        PartialMass row;
        row.symbol = line.substr(open, close - open);
        row.count = line.substr(times + 2, equals - times - 2);
        row.partialMass = line.substr(equals + 1);
        if (const auto entry = chemistry::FindElement(row.symbol))
            row.elementMass =
                chemistry::FormatGeneral(chemistry::ElementTable::Entry(*entry).molarMass, 6, 3);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<chemistry::FormulaPiece> SlotsFormula(const chemistry::FormulaSlots& formula) {
    std::vector<chemistry::FormulaPiece> pieces;
    for (std::size_t k = 0; k < 3; ++k)
        AddSlot(pieces, formula, k);
    std::vector<chemistry::FormulaPiece> group;
    const bool fourth = AddSlot(group, formula, 3);
    const bool fifth = AddSlot(group, formula, 4);
    const bool filled = fourth || fifth;
    std::int32_t multiplier = 1;
    try {
        multiplier = chemistry::ParseInteger(formula.multiplier);
    } catch (const chemistry::ChemistryError&) {
    }
    const bool grouped = multiplier >= 2 && filled;
    if (grouped)
        Add(pieces, "(", false);
    for (const chemistry::FormulaPiece& piece : group)
        Add(pieces, piece.text, piece.index);
    if (grouped) {
        Add(pieces, ")", false);
        Add(pieces, Index(formula.multiplier), true);
    }
    if (pieces.empty())
        pieces.push_back({.text = "(aucun élément)", .index = false});
    return pieces;
}

std::vector<std::vector<std::string>> TranscriptSections(const chemistry::Transcript& lines) {
    std::vector<std::vector<std::string>> sections(1);
    for (const std::string& line : lines) {
        if (IsRule(line))
            sections.emplace_back();
        else
            sections.back().push_back(line);
    }
    return sections;
}

}  // namespace tools
