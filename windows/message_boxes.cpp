#include "windows/message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace windows {
namespace {

// The real boxes: modal for the whole application (every window is disabled
// while one is shown); with no parent, Qt centres them on the screen.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(const ModalMessage& message) override {
        QMessageBox box;
        box.setWindowTitle(message.title);
        box.setText(message.text);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(IconOf(message.kind));
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

private:
    static QMessageBox::Icon IconOf(MessageKind kind) {
        switch (kind) {
            case MessageKind::Information:
                return QMessageBox::Information;
            case MessageKind::Error:
                return QMessageBox::Critical;
            case MessageKind::Plain:
                break;
        }
        return QMessageBox::NoIcon;
    }
};

MessageBoxes*& Installed() {
    static MessageBoxes* installed = nullptr;
    return installed;
}

void Show(MessageKind kind, const QString& title, const QString& text) {
    static QtMessageBoxes real;
    MessageBoxes* boxes = Installed() ? Installed() : &real;
    boxes->show(ModalMessage{kind, title, text});
}

}  // namespace

MessageBoxes* SetMessageBoxes(MessageBoxes* boxes) {
    MessageBoxes* previous = Installed();
    Installed() = boxes;
    return previous;
}

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

void ShowMessage(const QString& text) {
    Show(MessageKind::Plain, ApplicationTitle(), text);
}

void ShowInformation(const QString& text) {
    Show(MessageKind::Information, QStringLiteral("Information"), text);
}

void ShowErrorDisplay(const QString& failureMessage) {
    Show(MessageKind::Error, ApplicationTitle(), ErrorDisplayText(failureMessage));
}

QString ErrorDisplayText(const QString& failureMessage) {
    if (!failureMessage.isEmpty() && failureMessage.back() > QLatin1Char('.')) {
        return failureMessage + QLatin1Char('.');
    }
    return failureMessage;
}

}  // namespace windows
