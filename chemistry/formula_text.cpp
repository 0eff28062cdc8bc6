#include "chemistry/formula_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"

namespace chemistry {
namespace {

constexpr std::int64_t kLargestCount = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kSlots = 5;
constexpr std::size_t kSlotsBeforeGroup = 3;  // the group takes the other two

// ---- The text as characters ---------------------------------------------------

struct Character {
    char32_t code;
    std::string text;  // its UTF-8 bytes, to quote it in a message
    int position;      // 1-based, blanks included
    bool afterBlank = false;
};

// The first sequence of bytes that is not UTF-8, with why.
struct InvalidSequence {
    // The lead byte with the continuation bytes after it, at most as many as
    // it announces; or a lone byte that starts no sequence.
    std::string_view bytes;
    int position;  // of the character it stands in place of, 1-based
    const char* why;
};

// The length that a lead byte announces, or 0 for a byte that starts no
// sequence: a continuation byte (80 to BF) or a byte that UTF-8 never uses
// (C0, C1, F5 to FF).
std::size_t AnnouncedLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// One character decoded strictly from the UTF-8 at `text[i]`: over-long
// forms, surrogates, code points above U+10FFFF, cut sequences and bytes that
// start none are invalid.
struct Decoded {
    char32_t code;
    std::size_t length;  // bytes taken: the character's, or the invalid sequence's (at least 1)
    const char* why;     // why the sequence is invalid; null for a character
};

Decoded DecodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = AnnouncedLength(lead);
    if (length == 0) {
        return {0, 1,
                lead < 0xC0 ? "cet octet continue un caractère qui n'a pas commencé"
                            : "cet octet n'existe pas en UTF-8"};
    }
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1Fu
                    : length == 3 ? lead & 0x0Fu
                                  : lead & 0x07u;
    std::size_t present = 1;
    while (present < length && i + present < text.size() &&
           (static_cast<unsigned char>(text[i + present]) & 0xC0) == 0x80) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + present]) & 0x3Fu);
        ++present;
    }
    if (present < length) {
        return {0, present,
                present == 1 ? "cet octet commence un caractère qui n'est pas complet"
                             : "ces octets commencent un caractère qui n'est pas complet"};
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length])
        return {0, length, "ces octets écrivent un caractère sous une forme trop longue"};
    if (code >= 0xD800 && code <= 0xDFFF)
        return {0, length,
                "ces octets écrivent une moitié de paire UTF-16 (U+D800 à U+DFFF), pas un caractère"};
    if (code > 0x10FFFF)
        return {0, length, "ces octets écrivent un nombre au-delà de U+10FFFF, pas un caractère"};
    return {code, length, nullptr};
}

// The characters of `text`, or its first invalid sequence. An invalid
// sequence stands in place of one character.
std::variant<std::vector<Character>, InvalidSequence> Characters(std::string_view text) {
    std::vector<Character> characters;
    int position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        const std::string_view bytes = text.substr(i, decoded.length);
        ++position;
        if (decoded.why)
            return InvalidSequence{bytes, position, decoded.why};
        characters.push_back({decoded.code, std::string(bytes), position});
        i += decoded.length;
    }
    return characters;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F';
}

bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}

bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}

// The value of a decimal or subscript digit.
std::optional<int> DigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'\u2080' && c <= U'\u2089')
        return static_cast<int>(c - U'\u2080');
    return std::nullopt;
}

bool IsOpening(char32_t c) {
    return c == U'(' || c == U'[';
}

bool IsClosing(char32_t c) {
    return c == U')' || c == U']';
}

char32_t ClosingOf(char32_t opening) {
    return opening == U'(' ? U')' : U']';
}

// What stands between a salt and its water of crystallisation.
bool IsHydrateSeparator(char32_t c) {
    return c == U'\u00B7' || c == U'.' || c == U'*' || c == U',' || c == U'\u2022' || c == U'\u22C5' ||
           c == U'\u2219';
}

// Signs and superscripts, with which a charge is written.
bool IsChargeSign(char32_t c) {
    return c == U'+' || c == U'-' || c == U'\u2212' || c == U'\u2013' || c == U'\u207A' || c == U'\u207B' ||
           c == U'\u2070' || c == U'\u00B9' || c == U'\u00B2' || c == U'\u00B3' ||
           (c >= U'\u2074' && c <= U'\u2079');
}

// ---- The messages ---------------------------------------------------------------

const std::string kCorrect = " Corrigez la formule, ou remplissez les cases à la main.";
const std::string kExpand =
    " multipliez chacun de ses nombres par son multiplicateur et écrivez-le sans parenthèses";

// « text » (position n)
std::string Quoted(std::string_view text, int position) {
    return "«\u00A0" + QuotedPart(text) + "\u00A0» (position " + std::to_string(position) + ")";
}

std::string Quoted(const Character& c) {
    return Quoted(c.text, c.position);
}

// Bytes as "\xE0\x80": a message never carries bytes that are not UTF-8.
std::string Hexadecimal(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return shown;
}

// `text` with every invalid sequence as its bytes in hexadecimal.
std::string Displayable(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        const std::string_view bytes = text.substr(i, decoded.length);
        shown += decoded.why ? Hexadecimal(bytes) : std::string(bytes);
        i += decoded.length;
    }
    return shown;
}

std::string NotUtf8(const InvalidSequence& invalid) {
    return Quoted(Hexadecimal(invalid.bytes), invalid.position) + "\u00A0: " + invalid.why +
           ". Le texte n'est pas de l'UTF-8 valide." + kCorrect;
}

// "C", "C et H", "C, H et O"; with `lastJoint` ", ": "C, H, O".
std::string ListOf(const std::vector<std::string>& symbols, const char* lastJoint = " et ") {
    std::string list;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        if (k > 0)
            list += k + 1 == symbols.size() ? lastJoint : ", ";
        list += symbols[k];
    }
    return list;
}

std::string Unreadable(const Character& c) {
    if (IsChargeSign(c.code)) {
        return Quoted(c) +
               "\u00A0: le programme ne lit pas les charges. La masse molaire d'un ion est celle de ses "
               "atomes\u00A0: écrivez la formule sans la charge (SO4 pour SO4²⁻), ou remplissez les cases à "
               "la main.";
    }
    if (IsLower(c.code)) {
        return Quoted(c) + "\u00A0: un symbole d'élément commence par une majuscule, comme Cu ou Cl." +
               kCorrect;
    }
    return "Le caractère " + Quoted(c) +
           " n'est pas lu par le programme. Une formule s'écrit avec des symboles d'éléments, des nombres, "
           "des parenthèses et un point devant l'eau d'hydratation, comme CuSO4·5H2O." +
           kCorrect;
}

// ---- Elements with their counts, merged -----------------------------------------

struct Tally {
    struct Entry {
        std::string symbol;
        std::int64_t count;
        bool merged;
    };
    std::vector<Entry> entries;  // in the order the elements first appear

    // Adds `count` atoms; false when the total no longer fits a count box.
    bool Add(const std::string& symbol, std::int64_t count) {
        auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.symbol == symbol; });
        if (entry == entries.end()) {
            entries.push_back({symbol, count, false});
            return true;
        }
        entry->count += count;
        entry->merged = true;
        return entry->count <= kLargestCount;
    }

    std::vector<std::string> Symbols() const {
        std::vector<std::string> symbols;
        for (const Entry& e : entries)
            symbols.push_back(e.symbol);
        return symbols;
    }
};

std::string TooManyAtoms(const std::string& symbol) {
    return "Il y a trop d'atomes de " + symbol +
           "\u00A0: plus de 2147483647, le plus grand nombre qu'une case peut contenir. Corrigez la formule.";
}

// ---- The reader ------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::vector<Character> characters) : c_(std::move(characters)) {}

    // Reads the whole text; the refusal's message, or nothing.
    std::optional<std::string> Read() {
        while (i_ < c_.size() && !refusal_) {
            const Character& c = c_[i_];
            if (IsUpper(c.code)) {
                ReadElement(rest_);
            } else if (IsOpening(c.code)) {
                if (groupStart_)
                    return SecondGroup(c);
                ReadBracketGroup();
            } else if (IsHydrateSeparator(c.code)) {
                if (groupStart_)
                    return SecondGroup(c);
                if (i_ == 0)
                    return Quoted(c) + "\u00A0: il manque la formule devant, comme CuSO4 dans CuSO4·5H2O." +
                           kCorrect;
                ReadHydrate();
            } else {
                return Misplaced(c, nullptr);
            }
        }
        return refusal_;
    }

    const Tally& rest() const { return rest_; }
    const Tally& group() const { return group_; }
    bool hasGroup() const { return groupStart_ != nullptr; }
    bool hydrate() const { return groupStart_ != nullptr && IsHydrateSeparator(groupStart_->code); }
    const std::vector<Character>& characters() const { return c_; }
    std::int64_t multiplier() const { return multiplier_; }

private:
    bool AtEnd() const { return i_ >= c_.size() || refusal_.has_value(); }

    void Refuse(std::string message) {
        if (!refusal_)
            refusal_ = std::move(message);
    }

    // A character that no rule reads where it stands.
    std::string Misplaced(const Character& c, const Character* opening) {
        if (IsClosing(c.code)) {
            if (opening) {
                return Quoted(c) + " ne ferme pas " + Quoted(*opening) +
                       "\u00A0: une parenthèse se ferme par «\u00A0)\u00A0», un crochet par "
                       "«\u00A0]\u00A0»." +
                       kCorrect;
            }
            return Quoted(c) + " ferme une parenthèse qui n'a pas été ouverte." + kCorrect;
        }
        if (DigitValue(c.code)) {
            std::string typed;
            for (std::size_t k = i_; k < c_.size() && DigitValue(c_[k].code); ++k)
                typed += c_[k].text;
            return "Le nombre " + Quoted(typed, c.position) +
                   " ne suit aucun élément\u00A0: un nombre s'écrit juste après le symbole ou la parenthèse "
                   "qu'il compte, comme dans H2O ou Ca(OH)2." +
                   kCorrect;
        }
        return Unreadable(c);
    }

    std::string SecondGroup(const Character& c) {
        return "Un second groupe commence avec " + Quoted(c) +
               ", mais la fenêtre n'a qu'un groupe, entre les parenthèses. Développez l'un des deux\u00A0:" +
               kExpand + " (Ca(NO3)2 devient CaN2O6), ou remplissez les cases à la main.";
    }

    std::string Nested(const Character& c) {
        return Quoted(c) +
               " ouvre un groupe dans un autre groupe, mais la fenêtre n'a qu'un groupe, sans groupe "
               "intérieur. Développez le groupe intérieur\u00A0:" +
               kExpand + " ([Cu(NH3)4]SO4 devient [CuN4H12]SO4), ou remplissez les cases à la main.";
    }

    // Digits from the current character, if any; `absent` when there are none.
    std::int64_t ReadCount(std::int64_t absent) {
        if (AtEnd() || !DigitValue(c_[i_].code))
            return absent;
        const Character& first = c_[i_];
        std::string typed;
        std::int64_t value = 0;
        bool tooLarge = false;
        for (; i_ < c_.size(); ++i_) {
            const std::optional<int> digit = DigitValue(c_[i_].code);
            if (!digit)
                break;
            if (c_[i_].afterBlank && !typed.empty()) {
                // "CuSO4 5H2O": read as one count, 45, the formula would give a wrong mass.
                std::string next = c_[i_].text;
                for (std::size_t k = i_ + 1; k < c_.size() && DigitValue(c_[k].code) && !c_[k].afterBlank;
                     ++k)
                    next += c_[k].text;
                Refuse("Le nombre " + Quoted(next, c_[i_].position) +
                       " suit un autre nombre, séparé par une espace\u00A0: ils ne se lisent pas comme un "
                       "seul nombre. Pour l'eau d'hydratation, écrivez un point devant son nombre, comme "
                       "CuSO4·5H2O." +
                       kCorrect);
                return 1;
            }
            typed += c_[i_].text;
            value = value * 10 + *digit;
            if (value > kLargestCount) {
                tooLarge = true;
                value = kLargestCount;  // keeps reading the digits without overflowing
            }
        }
        if (tooLarge) {
            Refuse("Le nombre " + Quoted(typed, first.position) +
                   " est trop grand\u00A0: une case de nombre va jusqu'à 2147483647. Corrigez la formule.");
        } else if (value == 0) {
            Refuse("Le nombre " + Quoted(typed, first.position) +
                   " ne convient pas\u00A0: chaque nombre vaut au moins 1 (sans nombre, le programme compte "
                   "1)." +
                   kCorrect);
        }
        return value;
    }

    // A symbol at the current upper-case letter, and its count.
    void ReadElement(Tally& tally) {
        const Character& first = c_[i_++];
        std::string symbol = first.text;
        if (i_ < c_.size() && IsLower(c_[i_].code))
            symbol += c_[i_++].text;
        if (!FindElement(symbol)) {
            Refuse(Quoted(symbol, first.position) +
                   " n'est pas un symbole d'élément du tableau. Attention aux majuscules\u00A0: Co est le "
                   "cobalt, CO le carbone et l'oxygène." +
                   kCorrect);
            return;
        }
        const std::int64_t count = ReadCount(1);
        if (!refusal_ && !tally.Add(symbol, count))
            Refuse(TooManyAtoms(symbol));
    }

    // Elements until the end of the text or a character they do not take.
    // Returns the character that ended them, or nothing at the end.
    const Character* ReadElementsOf(Tally& tally) {
        while (!AtEnd()) {
            if (!IsUpper(c_[i_].code))
                return &c_[i_];
            ReadElement(tally);
        }
        return nullptr;
    }

    // "(…)n" or "[…]n" at the current opening character.
    void ReadBracketGroup() {
        const Character& opening = c_[i_++];
        groupStart_ = &opening;
        const Character* stop = ReadElementsOf(group_);
        if (refusal_)
            return;
        if (!stop) {
            Refuse(Quoted(opening) + " ouvre une parenthèse qui n'est pas fermée." + kCorrect);
        } else if (stop->code == ClosingOf(opening.code)) {
            ++i_;
            if (group_.entries.empty())
                Refuse(Quoted(opening) + "\u00A0: les parenthèses ne contiennent aucun élément." + kCorrect);
            else
                multiplier_ = ReadCount(1);
        } else if (IsOpening(stop->code) || IsHydrateSeparator(stop->code)) {
            Refuse(Nested(*stop));
        } else {
            Refuse(Misplaced(*stop, &opening));
        }
    }

    // "·5H2O" at the current separator, to the end of the text.
    void ReadHydrate() {
        const Character& separator = c_[i_++];
        groupStart_ = &separator;
        multiplier_ = ReadCount(1);
        const Character* stop = ReadElementsOf(group_);
        if (refusal_)
            return;
        if (stop && IsHydrateSeparator(stop->code)) {
            Refuse(SecondGroup(*stop));
        } else if (stop && IsOpening(stop->code)) {
            Refuse(Nested(*stop));
        } else if (stop) {
            Refuse(Misplaced(*stop, nullptr));
        } else if (group_.entries.empty()) {
            Refuse("Après " + Quoted(separator) +
                   ", il manque la formule de la partie hydratée, comme 5H2O dans CuSO4·5H2O." + kCorrect);
        }
    }

    std::vector<Character> c_;
    std::size_t i_ = 0;
    std::optional<std::string> refusal_;
    Tally rest_;
    Tally group_;
    const Character* groupStart_ = nullptr;
    std::int64_t multiplier_ = 1;
};

// The hydrate as typed, in printed pieces (see FormulaReading::hydrate).
std::vector<FormulaPiece> HydratePieces(const std::vector<Character>& characters) {
    std::vector<FormulaPiece> pieces;
    const auto add = [&pieces](const std::string& text, bool index) {
        if (pieces.empty() || pieces.back().index != index)
            pieces.push_back({.text = {}, .index = index});
        pieces.back().text += text;
    };
    bool leadingCount = false;  // the digits just after the separator
    for (const Character& c : characters) {
        if (IsHydrateSeparator(c.code)) {
            add("\u00B7", false);
            leadingCount = true;
        } else if (const std::optional<int> digit = DigitValue(c.code)) {
            add(std::string(1, static_cast<char>('0' + *digit)), !leadingCount);
        } else {
            add(c.text, false);
            leadingCount = false;
        }
    }
    return pieces;
}

// Whether the slots can hold what was read; the refusal's message otherwise.
// Without a group, a fourth and fifth element go into the group's slots (see Note).
std::optional<std::string> CheckRoom(const Reader& reader) {
    const std::vector<std::string> outside = reader.rest().Symbols();
    const std::vector<std::string> inside = reader.group().Symbols();
    if (outside.size() > (reader.hasGroup() ? kSlotsBeforeGroup : kSlots)) {
        return "La formule a " + std::to_string(outside.size()) + " éléments différents" +
               (reader.hasGroup() ? " hors du groupe" : "") + " (" + ListOf(outside, ", ") +
               "), mais la fenêtre n'a que " +
               (reader.hasGroup() ? std::to_string(kSlotsBeforeGroup) + " cases avant les parenthèses"
                                  : std::to_string(kSlots) + " cases") +
               ". Elle ne tient pas dans les "
               "cases\u00A0: calculez à la main la masse molaire d'une partie de la formule, puis celle du "
               "reste, et additionnez-les.";
    }
    if (inside.size() > 2) {
        return "Le groupe a " + std::to_string(inside.size()) + " éléments différents (" +
               ListOf(inside, ", ") +
               "), mais la fenêtre n'a que 2 cases entre les parenthèses. Développez-le\u00A0:" + kExpand +
               " (Ca(NO3)2 devient CaN2O6), ou remplissez les cases à la main.";
    }
    // With a multiplier of 2 or more the calculation multiplies each count of the group.
    if (reader.multiplier() >= 2) {
        for (const Tally::Entry& e : reader.group().entries) {
            if (e.count * reader.multiplier() > kLargestCount)
                return TooManyAtoms(e.symbol);
        }
    }
    return std::nullopt;
}

// The elements that went into the group's slots for want of room before it,
// in a formula without a group.
std::vector<std::string> MovedIntoGroup(const Reader& reader) {
    const std::vector<std::string> outside = reader.rest().Symbols();
    if (reader.hasGroup() || outside.size() <= kSlotsBeforeGroup)
        return {};
    return {outside.begin() + kSlotsBeforeGroup, outside.end()};
}

// The elements written more than once, in the order they first appear.
std::vector<std::string> Merged(const Reader& reader) {
    std::vector<std::string> merged;
    for (const Tally* tally : {&reader.rest(), &reader.group()}) {
        for (const Tally::Entry& e : tally->entries) {
            if (e.merged && std::find(merged.begin(), merged.end(), e.symbol) == merged.end())
                merged.push_back(e.symbol);
        }
    }
    return merged;
}

// The note under the formula box. With both merged and moved elements, the
// merging is said briefly, so that the note keeps to five lines of its box.
std::string Note(const Reader& reader) {
    const std::vector<std::string> merged = Merged(reader);
    const std::vector<std::string> moved = MovedIntoGroup(reader);
    std::string note;
    if (!merged.empty() && !moved.empty()) {
        note = ListOf(merged) + "\u00A0: nombres additionnés. ";
    } else if (merged.size() == 1) {
        note =
            merged[0] + " est écrit plusieurs fois\u00A0: ses nombres sont additionnés dans une seule case.";
    } else if (!merged.empty()) {
        note =
            ListOf(merged) +
            " sont écrits plusieurs fois\u00A0: les nombres de chacun sont additionnés dans une seule case.";
    }
    if (!moved.empty()) {
        note += "Faute de place, " + ListOf(moved) + (moved.size() == 1 ? " est mis" : " sont mis") +
                " entre les parenthèses avec le multiplicateur 1, qui ne change pas la masse molaire.";
    }
    return note;
}

}  // namespace

std::optional<std::string> UnknownSymbolMark(std::string_view symbol) {
    if (FindElement(symbol))
        return std::nullopt;
    return "symbole inconnu\u00A0: «\u00A0" + Displayable(symbol) + "\u00A0» (attention aux majuscules)";
}

FormulaReading ReadFormulaText(std::string_view text) {
    auto decoded = Characters(text);
    FormulaReading reading;
    if (const auto* invalid = std::get_if<InvalidSequence>(&decoded)) {
        reading.refusal = NotUtf8(*invalid);
        return reading;
    }
    std::vector<Character> characters = std::get<std::vector<Character>>(std::move(decoded));
    for (std::size_t k = 1; k < characters.size(); ++k)
        characters[k].afterBlank = IsBlank(characters[k - 1].code);
    std::erase_if(characters, [](const Character& c) { return IsBlank(c.code); });
    if (characters.empty()) {
        reading.refusal =
            "La case formule est vide\u00A0: écrivez une formule, par exemple CuSO4·5H2O, ou remplissez les "
            "cases à la main.";
        return reading;
    }

    Reader reader(std::move(characters));
    std::optional<std::string> refusal = reader.Read();
    if (!refusal)
        refusal = CheckRoom(reader);
    if (refusal) {
        reading.refusal = std::move(*refusal);
        return reading;
    }

    FormulaSlots& slots = reading.formula;
    slots.counts.fill("0");
    const auto put = [&slots](const Tally& tally, std::size_t first) {
        for (std::size_t k = 0; k < tally.entries.size(); ++k) {
            slots.symbols[first + k] = tally.entries[k].symbol;
            slots.counts[first + k] = FormatInteger(static_cast<std::int32_t>(tally.entries[k].count));
        }
    };
    // Without a group the elements fill the slots in order, the fourth and
    // fifth the group's, whose multiplier stays 1.
    put(reader.rest(), 0);
    put(reader.group(), kSlotsBeforeGroup);
    slots.multiplier = FormatInteger(static_cast<std::int32_t>(reader.hasGroup() ? reader.multiplier() : 1));
    reading.note = Note(reader);
    if (reader.hydrate())
        reading.hydrate = HydratePieces(reader.characters());
    return reading;
}

}  // namespace chemistry
