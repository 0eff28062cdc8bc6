#include "qtlayer/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

#include "chemistry/error_display.h"

namespace windows {
namespace {

// What the window frame adds around a box until the window system has told
// the real margins: a title bar and thin borders.
constexpr QMargins kFrameAllowance{4, 32, 4, 4};

// A QMessageBox whose text wraps at half the width of the screen it appears
// on, where QMessageBox itself wraps at 500 pixels at most. It never grows
// past the available area of its screen: a text too long for it scrolls
// (scroll bar, mouse wheel, and the arrow and page keys once the text has
// the focus). Its icon is named for a screen reader ("erreur",
// "information"), and its text is its accessible description.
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
        if (screen_) {
            // Centred with its frame (a window's position is its frame's).
            QRect framed(QPoint(), size().grownBy(FrameMargins()));
            framed.moveCenter(screen_->availableGeometry().center());
            move(framed.topLeft());
        }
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
        const QSize room =
            screen->availableGeometry().size().shrunkBy(FrameMargins()).expandedTo(QSize(1, 1));
        int boxWidth = std::min(std::max(besideText + textWidth, titleWidth), room.width());
        int boxHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth)
                                                      : layout()->totalMinimumSize().height();
        if (boxHeight > room.height() && !textScroll_ && ScrollText(label))
            boxWidth =
                std::min(boxWidth + textScroll_->verticalScrollBar()->sizeHint().width(), room.width());
        if (textScroll_)
            boxHeight = room.height();
        setFixedSize(boxWidth, std::min(boxHeight, room.height()));
        // Fitted: the layout requests made meanwhile would only size it again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    QMargins FrameMargins() const {
        const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        return known.isNull() ? kFrameAllowance : known;
    }

    // Puts the text into a scroll area, in the label's place; false where
    // QMessageBox lays itself out otherwise than in a grid.
    bool ScrollText(QLabel* label) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const int index = grid ? grid->indexOf(label) : -1;
        if (index < 0)
            return false;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        grid->removeWidget(label);
        textScroll_ = new QScrollArea(this);
        textScroll_->setObjectName(QStringLiteral("qt_msgbox_scrollarea"));
        textScroll_->setFrameShape(QFrame::NoFrame);
        textScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        textScroll_->setWidgetResizable(true);
        textScroll_->setFocusPolicy(Qt::StrongFocus);
        textScroll_->setWidget(label);
        grid->addWidget(textScroll_, row, column, rowSpan, columnSpan);
        return true;
    }

    QPointer<QScreen> screen_;
    QScrollArea* textScroll_ = nullptr;
};

// The real boxes: modal for the whole application (every window is disabled
// while one is shown), on the screen of the active window, centred on it.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(const ModalMessage& message) override {
        const QPointer<QWidget> active = QApplication::activeWindow();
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
        GiveKeyboardBack(active);
    }

    bool ask(const ModalQuestion& question) override {
        const QPointer<QWidget> active = QApplication::activeWindow();
        WrappingMessageBox box(active ? active->screen() : nullptr);
        box.setWindowTitle(question.title);
        box.setText(question.text);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(QMessageBox::NoIcon);
        box.setAccessibleDescription(question.text);
        QPushButton* replace = box.addButton(question.replace, QMessageBox::AcceptRole);
        QPushButton* keep = box.addButton(question.keep, QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        GiveKeyboardBack(active);
        return box.clickedButton() == replace;
    }

private:
    // The window a box was shown over has the keyboard again, also where
    // the window manager gives it to another (matchbox gives it to the
    // dialog below a window modal to that dialog, which takes no input).
    static void GiveKeyboardBack(QWidget* active) {
        if (active && active->isVisible() && QApplication::activeWindow() != active) {
            active->raise();
            active->activateWindow();
        }
    }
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

// The boxes in place: a test's, else the real ones.
MessageBoxes& Boxes() {
    static QtMessageBoxes real;
    return Installed() ? *Installed() : real;
}

void Show(MessageKind kind, const QString& title, const QString& text) {
    Boxes().show(ModalMessage{kind, title, text});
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

bool AskQuestion(const QString& text, const QString& replace, const QString& keep) {
    return Boxes().ask(ModalQuestion{ApplicationTitle(), text, replace, keep});
}

void ShowErrorDisplay(const QString& failureMessage) {
    Show(MessageKind::Error, ApplicationTitle(), ErrorDisplayText(failureMessage));
}

QString ErrorDisplayText(const QString& failureMessage) {
    return QString::fromStdString(chemistry::ErrorDisplayText(failureMessage.toStdString()));
}

}  // namespace windows
