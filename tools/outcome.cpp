#include "tools/outcome.h"

#include <exception>
#include <utility>

#include "chemistry/error_display.h"

namespace tools {

Outcome& Outcome::Text(std::string box, std::string text) {
    effects_.emplace_back(BoxText{std::move(box), std::move(text)});
    return *this;
}

Outcome& Outcome::Append(const std::string& memo, std::string line) {
    if (!effects_.empty()) {
        if (auto* last = std::get_if<MemoLines>(&effects_.back()); last && last->memo == memo) {
            last->lines.push_back(std::move(line));
            return *this;
        }
    }
    effects_.emplace_back(MemoLines{memo, {std::move(line)}, false});
    return *this;
}

Outcome& Outcome::Replace(std::string memo, std::vector<std::string> lines) {
    effects_.emplace_back(MemoLines{std::move(memo), std::move(lines), true});
    return *this;
}

Outcome& Outcome::Message(MessageKind kind, std::string text) {
    effects_.emplace_back(
        MessageBox{kind, kind == MessageKind::Information ? "Information" : std::string(), std::move(text)});
    return *this;
}

Outcome& Outcome::Mark(std::string box, std::string text) {
    effects_.emplace_back(BoxMark{std::move(box), std::move(text)});
    return *this;
}

Outcome& Outcome::Unmark(std::string box) {
    return Mark(std::move(box), {});
}

Outcome& Outcome::Enable(std::string control, bool enabled) {
    effects_.emplace_back(Enabled{std::move(control), enabled});
    return *this;
}

Outcome& Outcome::Focus(std::string box) {
    effects_.emplace_back(FocusBox{std::move(box)});
    return *this;
}

Outcome& Outcome::Table(std::string box, std::vector<std::vector<std::string>> rows) {
    effects_.emplace_back(TableRows{std::move(box), std::move(rows)});
    return *this;
}

bool Outcome::Run(const std::function<void()>& calculation) {
    try {
        calculation();
        return true;
    } catch (...) {
        failed_ = true;
        Message(MessageKind::Error,
                chemistry::ErrorDisplayText(chemistry::FailureMessage(std::current_exception())));
        return false;
    }
}

std::string JsonString(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (byte < 0x20) {
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 0xF];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

namespace {

const char* KindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Plain:
            return "plain";
        case MessageKind::Information:
            return "information";
        case MessageKind::Error:
            return "error";
    }
    return "plain";
}

std::string Member(const char* name, const std::string& value) {
    return "\"" + std::string(name) + "\":" + JsonString(value);
}

struct EffectJson {
    std::string operator()(const BoxText& e) const {
        return "{\"effect\":\"text\"," + Member("box", e.box) + "," + Member("text", e.text) + "}";
    }
    std::string operator()(const MemoLines& e) const {
        std::string lines;
        for (const std::string& line : e.lines)
            lines += (lines.empty() ? "" : ",") + JsonString(line);
        return "{\"effect\":\"lines\"," + Member("memo", e.memo) +
               ",\"replace\":" + (e.replace ? "true" : "false") + ",\"lines\":[" + lines + "]}";
    }
    std::string operator()(const MessageBox& e) const {
        return "{\"effect\":\"message\",\"kind\":\"" + std::string(KindName(e.kind)) + "\"," +
               Member("title", e.title) + "," + Member("text", e.text) + "}";
    }
    std::string operator()(const BoxMark& e) const {
        return "{\"effect\":\"mark\"," + Member("box", e.box) + "," + Member("text", e.text) + "}";
    }
    std::string operator()(const Enabled& e) const {
        return "{\"effect\":\"enable\"," + Member("control", e.control) +
               ",\"enabled\":" + (e.enabled ? "true" : "false") + "}";
    }
    std::string operator()(const FocusBox& e) const {
        return "{\"effect\":\"focus\"," + Member("box", e.box) + "}";
    }
    std::string operator()(const TableRows& e) const {
        std::string rows;
        for (const std::vector<std::string>& row : e.rows) {
            std::string cells;
            for (const std::string& cell : row)
                cells += (cells.empty() ? "" : ",") + JsonString(cell);
            rows += (rows.empty() ? "[" : ",[") + cells + "]";
        }
        return "{\"effect\":\"table\"," + Member("box", e.box) + ",\"rows\":[" + rows + "]}";
    }
};

}  // namespace

std::string ToJson(const Outcome& outcome) {
    std::string effects;
    for (const Effect& effect : outcome.effects())
        effects += (effects.empty() ? "" : ",") + std::visit(EffectJson{}, effect);
    return "{\"effects\":[" + effects + "]}";
}

}  // namespace tools
