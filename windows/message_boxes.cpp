#include "windows/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "chemistry/error_display.h"

namespace windows {
namespace {

// A QMessageBox whose text wraps at half the width of the screen it appears
// on, where QMessageBox itself wraps at 500 pixels at most. Its icon is named
// for a screen reader ("erreur", "information"), and its text is its
// accessible description.
class WrappingMessageBox final : public QMessageBox {
public:
    // The screen the box appears on, centred; the primary one by default.
    explicit WrappingMessageBox(QScreen* screen)
        : screen_(screen ? screen : QGuiApplication::primaryScreen()) {
        setScreen(screen_);
    }

    // The label that holds the text, as QMessageBox names it.
    static QLabel* TextLabel(const QMessageBox* box) {
        return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    }
    static QLabel* IconLabel(const QMessageBox* box) {
        return box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    }

protected:
    // QMessageBox sizes itself when shown, when its font or style changes and
    // on every layout request; each time the text is fitted again.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        FitTextToHalfTheScreen();
        if (screen_)
            move(screen_->availableGeometry().center() - rect().center());
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (isVisible())
            FitTextToHalfTheScreen();
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            FitTextToHalfTheScreen();
        return handled;
    }

private:
    void FitTextToHalfTheScreen() {
        QLabel* label = TextLabel(this);
        const QScreen* screen = screen_ ? screen_.data() : this->screen();
        if (!label || !screen || !layout())
            return;
        if (!label->wordWrap())
            label->setWordWrap(true);
        layout()->activate();
        // What the box holds beside the text (margins, icon), then the text's
        // width on one line per paragraph, as the label measures it.
        const int textArea = label->contentsRect().width() - 2 * label->margin();
        const int besideText = width() - textArea;
        const QRect unbounded(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int oneLine =
            label->fontMetrics().boundingRect(unbounded, Qt::AlignLeft, label->text()).width();
        const int textWidth = std::min(oneLine, screen->geometry().width() / 2);
        const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 50;
        const int boxWidth = std::max(besideText + textWidth, titleWidth);
        const int boxHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth)
                                                            : layout()->totalMinimumSize().height();
        setFixedSize(boxWidth, boxHeight);
        // Fitted: the layout requests made meanwhile would only size it again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    QPointer<QScreen> screen_;
};

// The real boxes: modal for the whole application (every window is disabled
// while one is shown), on the screen of the active window, centred on it.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(const ModalMessage& message) override {
        const QWidget* active = QApplication::activeWindow();
        WrappingMessageBox box(active ? active->screen() : nullptr);
        box.setWindowTitle(message.title);
        box.setText(message.text);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(IconOf(message.kind));
        if (QLabel* icon = WrappingMessageBox::IconLabel(&box))
            icon->setAccessibleName(IconNameOf(message.kind));
        box.setAccessibleDescription(message.text);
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
    static QString IconNameOf(MessageKind kind) {
        switch (kind) {
            case MessageKind::Information:
                return QStringLiteral("information");
            case MessageKind::Error:
                return QStringLiteral("erreur");
            case MessageKind::Plain:
                break;
        }
        return {};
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
    return QString::fromStdString(chemistry::ErrorDisplayText(failureMessage.toStdString()));
}

}  // namespace windows
