#include "qtlayer/application.h"

#include <QAbstractButton>
#include <QEvent>

#include "qtlayer/form.h"
#include "qtlayer/fusion_frames.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/regional_settings.h"
#include "qtlayer/translations.h"

namespace windows {
namespace {

QString MessageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {  // our errors carry their message in what()
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("erreur inattendue");
    }
}

}  // namespace

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv) {
    setApplicationName(title);
    UseFusionFrames(*this);     // group boxes framed without loading the image format plugins
    LoadQtTranslations(*this);  // Qt's own texts (context menus) in the user's language
    InstallFontFallbacks();
    ReadRegionalDecimalSeparator();
}

Application::~Application() {
    // Windows go before the application object they belong to, the last
    // created first.
    while (!forms_.empty())
        forms_.pop_back();
}

void Application::Adopt(std::unique_ptr<Form> form) {
    forms_.push_back(std::move(form));
}

Form* Application::mainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

int Application::Run() {
    if (Form* main = mainForm())
        main->ShowAsMainWindow();
    exec();
    return 0;
}

void Application::ShowUncaughtFailure(std::exception_ptr failure) {
    if (failure)
        ShowErrorDisplay(MessageOf(failure));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failure = std::current_exception();
    }
    ShowUncaughtFailure(failure);
    return true;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ReadRegionalDecimalSeparator();
    return QApplication::event(event);
}

void RunHandler(const std::function<void()>& handler) {
    std::exception_ptr failure;
    try {
        handler();
    } catch (...) {
        failure = std::current_exception();
    }
    Application::ShowUncaughtFailure(failure);
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace windows
