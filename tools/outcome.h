// What a face (a Qt window, a web page) must show after an event of a tool,
// in order. A tool returns an Outcome from each press; the face applies its
// effects one after the other and keeps no state of its own:
//
//   tools::Outcome shown;
//   shown.Text("result", "");                       // empty a result box
//   shown.Append("memo", " calcul partiel de  M {Cu}X 1=63.5");
//   shown.Message(tools::MessageKind::Plain, "attention erreur");
//   shown.Append("memo", "on trouve M =249.6 g/mol");   // shown once the box is closed
//   shown.Mark("symbol-1", "symbole inconnu : « na » (attention aux majuscules)");
//   shown.Enable("print", true);
//   shown.Focus("volume");
//   shown.Table("table", {{"1", "0.0010", "5.0", "10", "pipette jaugée de 5 mL"}});
//
// A message box is modal on both faces: what comes after it is shown once
// it is dismissed (the desktop blocks in the box; the page's dialog queue
// waits). Run() catches what a calculation throws and ends the outcome with
// the error display's text, keeping what was shown before the failure, as
// the application's default error display does on the desktop.
//
// The page receives the same list as JSON (ToJson), one object per effect:
//   {"effect":"text","box":"result","text":"249.6"}
//   {"effect":"lines","memo":"memo","replace":false,"lines":["..."]}
//   {"effect":"message","kind":"plain"|"information"|"error","title":"","text":"..."}
//   {"effect":"mark","box":"symbol-1","text":"..."}        ("" takes the mark away)
//   {"effect":"enable","control":"print","enabled":true}
//   {"effect":"focus","box":"volume"}
//   {"effect":"table","box":"table","rows":[["1","0.0010","5.0"],...]}   ([] empties it)
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tools {

enum class MessageKind {
    Plain,        // the application's title, no icon
    Information,  // "Information", the information icon
    Error,        // the default error display: the application's title, the stop icon
};

// A box's text (a result, an emptied box, a note).
struct BoxText {
    std::string box{};
    std::string text{};
    friend bool operator==(const BoxText&, const BoxText&) = default;
};

// Lines at the end of a memo, or in place of all it holds.
struct MemoLines {
    std::string memo{};
    std::vector<std::string> lines{};
    bool replace = false;
    friend bool operator==(const MemoLines&, const MemoLines&) = default;
};

// A modal box with one "OK". An empty title is the application's title.
struct MessageBox {
    MessageKind kind = MessageKind::Plain;
    std::string title{};
    std::string text{};
    friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

// A box marked as wrong: its text in red, `text` as its tooltip and its
// description for screen readers; an empty text takes the mark away and
// gives the box its hint back.
struct BoxMark {
    std::string box{};
    std::string text{};
    friend bool operator==(const BoxMark&, const BoxMark&) = default;
};

struct Enabled {
    std::string control{};
    bool enabled = true;
    friend bool operator==(const Enabled&, const Enabled&) = default;
};

// The keyboard focus to a box, its text selected.
struct FocusBox {
    std::string box{};
    friend bool operator==(const FocusBox&, const FocusBox&) = default;
};

// The rows of a table in place of all it held, each row its cells' texts in
// the order of the columns; no rows empties the table.
struct TableRows {
    std::string box{};
    std::vector<std::vector<std::string>> rows{};
    friend bool operator==(const TableRows&, const TableRows&) = default;
};

using Effect = std::variant<BoxText, MemoLines, MessageBox, BoxMark, Enabled, FocusBox, TableRows>;

class Outcome {
public:
    Outcome& Text(std::string box, std::string text);
    // Consecutive lines to the same memo make one effect.
    Outcome& Append(const std::string& memo, std::string line);
    Outcome& Replace(std::string memo, std::vector<std::string> lines);
    Outcome& Message(MessageKind kind, std::string text);
    Outcome& Mark(std::string box, std::string text);
    Outcome& Unmark(std::string box);
    Outcome& Enable(std::string control, bool enabled);
    Outcome& Focus(std::string box);
    Outcome& Table(std::string box, std::vector<std::vector<std::string>> rows);

    // Runs `calculation`; when it throws, appends the error display with the
    // failure's text and returns false. What it added before stays.
    bool Run(const std::function<void()>& calculation);

    const std::vector<Effect>& effects() const { return effects_; }
    bool failed() const { return failed_; }

private:
    std::vector<Effect> effects_;
    bool failed_ = false;
};

// The outcome as the page reads it: {"effects":[...]} (see above).
std::string ToJson(const Outcome& outcome);

// `text` as a JSON string, quotes included; UTF-8 passes as it is.
std::string JsonString(const std::string& text);

}  // namespace tools
