// The application object of both programs: its title, the windows it owns,
// and the central place where a failure that no handler catches is shown.
//
// How to use it (a program's main):
//   chemistry::FillElementTable();                      // before any window
//   windows::Application app(argc, argv, QStringLiteral("Ondrel"));
//   auto* form1 = app.CreateForm<TForm1>(...);          // the first one is the main window
//   auto* form2 = app.CreateForm<TForm2>();             // created hidden
//   return app.Run();                                   // shows the main window, runs, 0
//
// On construction the application takes its title (the caption of the plain
// message boxes and of the error display), draws Fusion's group box frames
// without the image format plugins (qtlayer/fusion_frames.h), loads Qt's own translations for
// the user's locale (qtlayer/translations.h) and reads the decimal separator
// from the user's regional settings; it reads it again whenever Qt announces
// a locale change (QEvent::LocaleChange).
//
// Uncaught failures: a click handler connected with windows::OnClick, and
// any event handler, may let a failure (chemistry::ChemistryError or any
// std::exception) escape. It ends that handler; the application shows the
// error display (title, stop icon, the message with "." appended as
// ErrorDisplayText says) and goes on. OnClick catches the failure before it
// can unwind through Qt's signal code; QApplication::notify is overridden for
// failures that escape other event handlers.
#pragma once

#include <QApplication>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;

namespace windows {

class Form;

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv, const QString& title);
    ~Application() override;

    QString title() const { return applicationName(); }

    // Creates a window, hidden, owned by the application until it ends.
    // The first window created is the main window.
    template <std::derived_from<Form> F, typename... Args>
    F* CreateForm(Args&&... args) {
        auto form = std::make_unique<F>(std::forward<Args>(args)...);
        F* raw = form.get();
        Adopt(std::move(form));
        return raw;
    }
    Form* mainForm() const;

    // Shows the main window (maximised when its design says so), runs the
    // event loop until the main window is closed, and gives the exit code 0.
    int Run();

    // Shows the default error display for `failure` and returns.
    static void ShowUncaughtFailure(std::exception_ptr failure);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void Adopt(std::unique_ptr<Form> form);

    std::vector<std::unique_ptr<Form>> forms_;  // in creation order
};

// Runs `handler`; a failure that escapes it goes to the default error display.
void RunHandler(const std::function<void()>& handler);

// Connects a button's click to a handler run through RunHandler.
void OnClick(QAbstractButton* button, std::function<void()> handler);

}  // namespace windows
