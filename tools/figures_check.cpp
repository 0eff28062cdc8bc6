#include "tools/figures_check.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"

namespace tools {
namespace {

constexpr int kFewestFigures = 1;
constexpr int kMostFigures = 10;

// The tool as the core's check sees a window: what it reads comes from the
// texts as typed, changed by what the check itself showed; what it shows is
// written to the outcome, in order.
class CheckedTool final : public chemistry::SignificantFiguresWindow {
public:
    CheckedTool(const Values& typed, const FiguresCheck& check, Outcome& shown)
        : values_(typed), check_(check), shown_(shown), p_(FiguresOf(typed, check.figures)) {}

    int DataCount() const override {
        return static_cast<int>(check_.read ? check_.read(values_).size() : check_.checked.size());
    }
    std::string DataText(int index) const override {
        const auto at = static_cast<std::size_t>(index);
        std::string text =
            check_.read ? check_.read(values_).at(at) : ValueOf(values_, check_.checked.at(at));
        if (check_.eitherSeparator)
            std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }
    int SignificantFigures() const override { return p_; }
    void SetSignificantFigures(int p) override {
        p_ = std::clamp(p, kFewestFigures, kMostFigures);
        shown_.Text(check_.figures, chemistry::FormatInteger(p_));
    }
    void ShowMessage(const std::string& text) override { shown_.Message(MessageKind::Plain, text); }
    void ShowInformation(const std::string& text) override { shown_.Message(MessageKind::Information, text); }
    void mazero() override {
        const Outcome reset = check_.reset();
        Then(shown_, reset);
        for (const Effect& effect : reset.effects()) {
            if (const auto* text = std::get_if<BoxText>(&effect))
                values_[text->box] = text->text;
        }
    }
    void EmptyDataBoxes() override {
        for (const std::string& box : check_.dataBoxes) {
            shown_.Text(box, "");
            values_[box] = "";
        }
    }

private:
    Values values_;
    const FiguresCheck& check_;
    Outcome& shown_;
    int p_;
};

}  // namespace

int FiguresOf(const Values& typed, const std::string& box) {
    try {
        return std::clamp(chemistry::ParseInteger(ValueOf(typed, box)), kFewestFigures, kMostFigures);
    } catch (const chemistry::EConvertError&) {
        return kFewestFigures;
    }
}

Outcome CheckFigures(const Values& typed, const FiguresCheck& check) {
    Outcome shown;
    CheckedTool tool(typed, check, shown);
    shown.Run([&tool] { chemistry::CheckSignificantFigures(tool); });
    return shown;
}

void Then(Outcome& shown, const Outcome& then) {
    for (const Effect& effect : then.effects()) {
        std::visit(
            [&shown](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, BoxText>) {
                    shown.Text(e.box, e.text);
                } else if constexpr (std::is_same_v<E, MemoLines>) {
                    if (e.replace) {
                        shown.Replace(e.memo, e.lines);
                    } else {
                        for (const std::string& line : e.lines)
                            shown.Append(e.memo, line);
                    }
                } else if constexpr (std::is_same_v<E, MessageBox>) {
                    shown.Message(e.kind, e.text);
                } else if constexpr (std::is_same_v<E, BoxMark>) {
                    shown.Mark(e.box, e.text);
                } else if constexpr (std::is_same_v<E, Enabled>) {
                    shown.Enable(e.control, e.enabled);
                } else if constexpr (std::is_same_v<E, TableRows>) {
                    shown.Table(e.box, e.rows);
                } else {
                    static_assert(std::is_same_v<E, FocusBox>);
                    shown.Focus(e.box);
                }
            },
            effect);
    }
}

const std::vector<std::string>& SeparatorRemark() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point.",
        "les nombres peuvent être tapés avec la virgule ou le point.",
    };
    return lines;
}

}  // namespace tools
