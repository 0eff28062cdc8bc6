// Helpers shared by the fuzz targets: a check that stops the run with the
// input's texts when a rule is broken, and the decoding of an input into the
// texts a window would hand over.
//
// Errors a target does not catch on purpose escape LLVMFuzzerTestOneInput;
// the run then stops on the uncaught exception, which libFuzzer reports as a
// crash, with the error's type and message, and saves the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A text written so that every byte can be seen in a report: printable ASCII
// as is, everything else as \xHH, between double quotes.
inline std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown + "\"";
}

[[noreturn]] inline void Broken(const char* file, int line, const char* rule, const std::string& detail) {
    std::fprintf(stderr, "\n%s:%d: rule broken: %s\n  %s\n", file, line, rule, detail.c_str());
    std::abort();
}

// Stops the run when `rule` does not hold; `detail` says with which texts.
#define FUZZ_EXPECT(rule, detail)                                \
    do {                                                         \
        if (!(rule))                                             \
            ::fuzz::Broken(__FILE__, __LINE__, #rule, (detail)); \
    } while (0)

// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at every NUL into `count` texts; missing texts are empty and
// NULs beyond the last cut stay in the last text.
inline std::vector<std::string> Fields(std::string_view input, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() + 1 < count) {
        const std::size_t end = input.find('\0');
        if (end == std::string_view::npos) {
            break;
        }
        fields.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    fields.emplace_back(input);
    fields.resize(count);
    return fields;
}

// The two decimal separators a user's settings give in practice, chosen by a byte.
inline std::string SeparatorFor(std::uint8_t byte) {
    return byte % 2 == 0 ? "." : ",";
}

// A text as a refusal quotes it: whole up to 64 characters, otherwise its
// first 64 and "…". A character of UTF-8 starts at each byte that is not
// 10xxxxxx; the text's bytes are kept as they are, valid UTF-8 or not.
inline std::string QuotedInRefusal(std::string_view text) {
    constexpr int kQuoted = 64;
    int starts = 0;
    std::size_t cut = 0;
    for (; cut < text.size(); ++cut) {
        const bool start = (static_cast<unsigned char>(text[cut]) >> 6) != 0b10;
        if (start && ++starts > kQuoted)
            return std::string(text.substr(0, cut)) + "\u2026";
    }
    return std::string(text);
}

inline std::string FloatMessage(std::string_view text) {
    return "'" + QuotedInRefusal(text) + "' is not a valid floating point value";
}

inline std::string IntegerMessage(std::string_view text) {
    return "'" + QuotedInRefusal(text) + "' is not a valid integer value";
}

}  // namespace fuzz
