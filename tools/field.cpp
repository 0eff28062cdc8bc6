#include "tools/field.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/outcome.h"

namespace tools {
namespace {

// The blanks a count or a symbol may carry around it: ASCII white space and
// the Unicode spaces (U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000).
std::size_t BlankLength(std::string_view text, std::size_t at) {
    static constexpr std::string_view kBlanks[] = {
        " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
        "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
        "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
    for (const std::string_view blank : kBlanks) {
        if (text.substr(at, blank.size()) == blank)
            return blank.size();
    }
    return 0;
}

}  // namespace

std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size()) {
        const std::size_t n = BlankLength(text, first);
        if (n == 0)
            break;
        first += n;
    }
    std::size_t end = first;  // just after the last character that is not blank
    for (std::size_t i = first; i < text.size();) {
        const std::size_t n = BlankLength(text, i);
        if (n == 0) {
            // One UTF-8 character: its lead byte and the continuation bytes after it.
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
            end = i;
        } else {
            i += n;
        }
    }
    return std::string(text.substr(first, end - first));
}

const Field& FindField(const std::vector<Field>& fields, std::string_view id) {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [id](const Field& f) { return f.id == id; });
    if (found == fields.end())
        throw std::out_of_range("no field " + std::string(id));
    return *found;
}

std::string ValueOf(const Values& values, std::string_view id) {
    const auto found = values.find(id);
    return found == values.end() ? std::string() : found->second;
}

std::string ToJson(const std::vector<Field>& fields) {
    std::string json;
    for (const Field& f : fields) {
        json += json.empty() ? "[" : ",";
        json += "{\"id\":" + JsonString(f.id) + ",\"label\":" + JsonString(f.label) +
                ",\"hint\":" + JsonString(f.hint) + ",\"unit\":" + JsonString(f.unit) +
                ",\"accessibleName\":" + JsonString(f.accessibleName) + ",\"text\":" + JsonString(f.text) +
                (f.maxLength > 0 ? ",\"maxLength\":" + std::to_string(f.maxLength) : std::string()) + "}";
    }
    return json.empty() ? "[]" : json + "]";
}

}  // namespace tools
