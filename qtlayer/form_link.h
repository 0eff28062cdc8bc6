// A link from one window to another that it opens: either a window that
// already exists, or one built the first time it is asked for and kept from
// then on (so its boxes keep their contents between openings). Start-up uses
// the second kind for the windows not shown at launch, so that only the main
// window is built before it is painted.
//
//   windows::Deferred<TForm5> about([&app] { return app.CreateForm<TForm5>(); });
//   form1->setAboutWindow(about);   // built when "à propos" is first pressed
//   form4->setAboutWindow(about);   // the same window for every opener
//   about->Label1;                  // builds it now if not yet built
//   form1->setAboutWindow(&form5);  // an existing window links as well
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "qtlayer/form.h"

namespace windows {

class FormLink {
public:
    FormLink() = default;
    FormLink(Form* form) : state_(form ? std::make_shared<State>(State{{}, form}) : nullptr) {}
    explicit FormLink(std::function<Form*()> build)
        : state_(std::make_shared<State>(State{std::move(build), nullptr})) {}

    // The window, built now if it had not been; null for an empty link.
    Form* get() const {
        if (!state_)
            return nullptr;
        if (!state_->form)
            state_->form = state_->build();
        return state_->form;
    }
    // The window if it has been built, else null (and nothing is built).
    Form* ifBuilt() const { return state_ ? state_->form : nullptr; }

private:
    struct State {
        std::function<Form*()> build;
        Form* form;
    };
    std::shared_ptr<State> state_;  // shared by every copy: one window per link
};

// A FormLink that knows its window's class.
template <std::derived_from<Form> F>
class Deferred : public FormLink {
public:
    Deferred() = default;
    explicit Deferred(std::function<F*()> build) : FormLink(std::function<Form*()>(std::move(build))) {}

    F* get() const { return static_cast<F*>(FormLink::get()); }
    F* ifBuilt() const { return static_cast<F*>(FormLink::ifBuilt()); }
    F* operator->() const { return get(); }
    operator F*() const { return get(); }
};

}  // namespace windows
