#include "qtlayer/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace windows {
namespace {

// Fonts of the original design, none of them on a Linux desktop.
const QStringList& DesignFamilies() {
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Nashville Medium"),
                                      QStringLiteral("Small Fonts")};
    return families;
}

// Liberation Sans has Arial's metrics, closest to the design; DejaVu Sans is wider.
const QStringList& FallbackFamilies() {
    static const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    return families;
}

// The colour of an enabled control's text; a disabled control keeps the
// style's greyed text, so that a button that cannot be pressed looks it.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

// Sets the caption or text, whichever the control has.
void SetText(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->setPlainText(text);
    }
}

// The one-line boxes that hold more than one datum, by window and box.
struct LongerBox {
    const char* form;
    const char* box;
    int maxLength;
};
constexpr LongerBox kLongerBoxes[] = {
    {"Form1", "Edit13", kFormulaBoxMaxLength},                       // the formula typed as text
    {"StandardSeriesForm", "concentrationList", kListBoxMaxLength},  // the listed concentrations
};

// Says in a box's tooltip that a text was cut to its maximum length, until
// its text changes. QLineEdit cuts an insertion longer than its maximum
// length (a paste, a drop) and then signals inputRejected; a key that a
// validator refuses signals it too, with the text short of the maximum.
class LengthNotice final : public QObject {
public:
    explicit LengthNotice(QLineEdit* box) : QObject(box), box_(box) {
        connect(box, &QLineEdit::inputRejected, this, [this] {
            if (box_->text().size() >= box_->maxLength())
                // After the box's other handlers of the change: one of
                // them may set its tooltip back (an unknown symbol's mark).
                QTimer::singleShot(0, this, [this] { Show(); });
        });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (shown_ && text.size() < box_->maxLength())
                Hide();
        });
    }

private:
    void Show() {
        if (!shown_)
            hint_ = box_->toolTip();
        const QString notice = CutNotice(box_->maxLength());
        box_->setToolTip(hint_.isEmpty() ? notice : hint_ + QLatin1Char('\n') + notice);
        shown_ = true;
        if (box_->isVisible())
            QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height())), box_->toolTip(), box_);
    }
    void Hide() {
        // Unless another handler has put its own text there meanwhile.
        if (box_->toolTip().endsWith(CutNotice(box_->maxLength())))
            box_->setToolTip(hint_);
        shown_ = false;
    }

    QLineEdit* box_;
    QString hint_;
    bool shown_ = false;
};

void LimitLength(QLineEdit* box, int maxLength) {
    box->setMaxLength(maxLength);
    static const char* const kNoticed = "vialune_length_notice";
    if (!box->property(kNoticed).toBool()) {
        new LengthNotice(box);
        box->setProperty(kNoticed, true);
    }
}

QString AccessibleNameOf(const ControlDesign& row, const QWidget* widget) {
    if (!row.accessibleName.isEmpty())
        return row.accessibleName;
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
        qobject_cast<const QGroupBox*>(widget)) {
        return row.text;
    }
    return row.hint;
}

// The tab cycle: the designed controls of `parent` by tab order, a container
// standing for its own designed controls.
void AppendTabChain(QWidget* parent, const std::map<QWidget*, int>& orders, std::vector<QWidget*>& chain) {
    std::vector<std::pair<int, QWidget*>> siblings;
    for (const auto& [widget, order] : orders) {
        if (widget->parentWidget() == parent && order != kNotInTabOrder)
            siblings.emplace_back(order, widget);
    }
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, widget] : siblings) {
        const bool container = std::any_of(orders.begin(), orders.end(), [w = widget](const auto& entry) {
            return entry.first->parentWidget() == w;
        });
        if (container) {
            AppendTabChain(widget, orders, chain);
        } else if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget);
        }
    }
}

// What a screen reader is told a window is: a dialog for an About window and
// for a window shown modally over another, a frame (QAccessible::Window) for
// the main window and any other. Without it Qt reports a top-level QWidget as
// a client area ("filler").
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return static_cast<const Form*>(widget())->isDialog() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A drop-down choice of a window (a unit), as a screen reader is told it:
// its accessible name, then the item it shows, "unité de la concentration
// C0 : mol/L". Qt on Linux names a combo box by its current item alone, so
// that two choices showing "mol/L" sound the same and the names given to
// them never reach the screen reader. The rest is Qt's own combo box: the
// list of items as its child, and the press that opens or closes it.
class ChoiceAccessible final : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const QString current = box()->currentText();
        switch (t) {
            case QAccessible::Name: {
                const QString name = box()->accessibleName();
                return name.isEmpty() ? current : name + QStringLiteral("\u00a0: ") + current;
            }
            case QAccessible::Value:
                return current;
            default:
                return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// The scroll area that holds a window's client. A control that takes the
// focus is brought into view by the window itself (Form::ScrollIntoView,
// whole controls); QScrollArea's own Tab handling, which shows only a text
// box's cursor, is left out.
class ClientScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Scrolls `bar` the least that brings [start, start + length) into a view of
// `view` pixels, with a few pixels of room on each side when there is space;
// when the span is longer than the view, its start is shown.
void ScrollSpanIntoView(QScrollBar* bar, int start, int length, int view) {
    const int room = std::clamp((view - length) / 2, 0, 8);
    int value = bar->value();
    if (start + length + room > value + view)
        value = start + length + room - view;
    if (start - room < value)
        value = start - room;
    bar->setValue(value);
}

// The application's own colours, every one set, so that the window's teal
// does not reach the widget that takes it (a scroll bar stays visible).
QPalette StandardPalette() {
    const QPalette standard = QApplication::palette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole)
                continue;
            palette.setBrush(g, r, standard.brush(g, r));
        }
    }
    return palette;
}

// What the window frame adds around the client until the window system has
// told the real margins (on X11, once the window manager has framed it): a
// title bar and thin borders.
constexpr QMargins kFrameAllowance{4, 32, 4, 4};

QAccessibleInterface* FormAccessibleFactory(const QString& /*className*/, QObject* object) {
    if (auto* form = qobject_cast<Form*>(object))
        return new FormAccessible(form);
    // The windows' own choices; an editable one, or one of Qt's dialogs, stays Qt's.
    if (auto* box = qobject_cast<QComboBox*>(object);
        box && !box->isEditable() && qobject_cast<Form*>(box->window()))
        return new ChoiceAccessible(box);
    return nullptr;
}

}  // namespace

QStringList FontFamiliesFor(const QString& family) {
    QStringList families{family};
    for (const QString& fallback : FallbackFamilies()) {
        if (fallback != family)
            families.append(fallback);
    }
    return families;
}

const QString& InstalledFamilyFor(const QString& family) {
    static QHash<QString, QString> resolved;
    auto found = resolved.constFind(family);
    if (found == resolved.constEnd()) {
        const QStringList installed = QFontDatabase::families();
        // Only the design's own families are replaced ("Symbol" is left to
        // Qt and fontconfig, which know its aliases); none installed: left to
        // Qt's own matching.
        QString first = family;
        if (DesignFamilies().contains(family) && !installed.contains(family, Qt::CaseInsensitive)) {
            for (const QString& candidate : FallbackFamilies()) {
                if (installed.contains(candidate, Qt::CaseInsensitive)) {
                    first = candidate;
                    break;
                }
            }
        }
        found = resolved.insert(family, first);
    }
    return *found;
}

QFont MakeFont(const FontSpec& wanted) {
    // Built once per family, height and weight: windows share their fonts.
    static std::map<std::tuple<QString, int, bool>, QFont> made;
    const std::tuple<QString, int, bool> key{wanted.family, wanted.height, wanted.bold};
    auto found = made.find(key);
    if (found == made.end()) {
        QFont font;
        // The installed family first, so that Qt finds it at once instead of
        // looking for the design's family and then for its fallbacks.
        font.setFamilies(FontFamiliesFor(InstalledFamilyFor(wanted.family)));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(wanted.height);
        font.setBold(wanted.bold);
        found = made.emplace(key, font).first;
    }
    return found->second;
}

void InstallFontFallbacks() {
    for (const QString& family : DesignFamilies())
        QFont::insertSubstitutions(family, FallbackFamilies());
}

int MaxLengthOf(const QString& form, const QString& box) {
    for (const LongerBox& longer : kLongerBoxes) {
        if (form == QLatin1String(longer.form) && box == QLatin1String(longer.box))
            return longer.maxLength;
    }
    return kBoxMaxLength;
}

QString CutNotice(int maxLength) {
    return QStringLiteral("texte coupé\u00A0: cette case ne prend que %1 caractères").arg(maxLength);
}

ControlDesign& FormDesign::control(const QString& name) {
    auto row = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.name == name; });
    if (row == controls.end())
        throw std::out_of_range("no control " + name.toStdString());
    return *row;
}

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window), scrollArea_(new ClientScrollArea(this)), client_(new QWidget) {
    static const bool factoryInstalled = (QAccessible::installFactory(FormAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    // Named as Qt names its own inner widgets: they are no controls of the design.
    scrollArea_->setObjectName(QStringLiteral("qt_form_scrollarea"));
    client_->setObjectName(QStringLiteral("qt_form_client"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);  // not a stop of the tab cycle
    scrollArea_->setWidgetResizable(true);     // the client fills a larger window
    scrollArea_->setWidget(client_);           // which fills it with the window's colour
    scrollArea_->horizontalScrollBar()->setPalette(StandardPalette());
    scrollArea_->verticalScrollBar()->setPalette(StandardPalette());
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && client_->isAncestorOf(now))
                ScrollIntoView(now);
        });
    }
}

bool Form::isDialog() const {
    return dialogByDesign_ || windowModality() != Qt::NonModal;
}

Form::~Form() {
    if (modalLoop_)
        modalLoop_->exit();
}

void Form::ApplyDesign(const FormDesign& design) {
    setObjectName(design.name);
    setWindowTitle(design.caption);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, design.color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, design.font.color);  // disabled text stays greyed
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(MakeFont(design.font));

    // A window that opens in its normal state (an About window) is a dialog
    // to the window manager: it floats above the program's other windows.
    const Qt::WindowFlags type = design.maximized ? Qt::Window : Qt::Dialog;
    dialogByDesign_ = !design.maximized;
    designSize_ = design.clientSize;
    fixedSize_ = design.border == BorderStyle::Dialog;
    if (design.border == BorderStyle::Dialog) {
        setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(design.clientSize);
    } else {
        setWindowFlags(type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
        resize(design.clientSize);
    }
    if (design.centreOnScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        }
    }

    // The controls made as children of the window go into the client.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != scrollArea_ && !child->isWindow())
            child->setParent(client_);
    }

    std::map<QWidget*, int> orders;
    for (const ControlDesign& row : design.controls) {
        auto* widget = findChild<QWidget*>(row.name);
        if (!widget)
            throw std::logic_error("window " + design.name.toStdString() + " has no control " +
                                   row.name.toStdString());
        if (row.font) {
            widget->setFont(MakeFont(*row.font));
            SetTextColor(widget, row.font->color);
        }
        widget->setGeometry(row.bounds);
        SetText(widget, row.text);
        if (auto* label = qobject_cast<QLabel*>(widget); label && row.autoSize)
            label->adjustSize();
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setAutoDefault(false);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            memo->setTabChangesFocus(true);
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            LimitLength(box, MaxLengthOf(design.name, row.name));
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            if (auto* box = spin->findChild<QLineEdit*>())
                LimitLength(box, kBoxMaxLength);
        }
        if (!row.hint.isEmpty())
            widget->setToolTip(row.hint);
        widget->setAccessibleName(AccessibleNameOf(row, widget));
        if (row.tabOrder == kNotInTabOrder && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        orders[widget] = row.tabOrder;
    }

    std::vector<QWidget*> chain;
    AppendTabChain(client_, orders, chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // The scrolled area: the design's client, and every control whole (a
    // label sized to its text may end beyond it).
    QRect extent(QPoint(0, 0), design.clientSize);
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= control->geometry();
    const QSize scrolled(extent.right() + 1, extent.bottom() + 1);
    client_->setMinimumSize(scrolled);
    client_->resize(client_->size().expandedTo(scrolled));
    // Restored, the window shows all of it where the screen has room (the
    // solution window's help ends below its design's client area).
    designSize_ = scrolled;
    if (!fixedSize_)
        resize(scrolled);
    FitToScreen();
    scrollArea_->setGeometry(rect());
    // Last: resizing a window takes it out of the maximised state.
    if (design.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void Form::ScrollIntoView(QWidget* control) {
    // A spin box gives its focus to its inner text box: show the spin box.
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    if (!client_->isAncestorOf(control))
        return;
    const QRect area(control->mapTo(client_, QPoint(0, 0)), control->size());
    const QSize view = scrollArea_->viewport()->size();
    ScrollSpanIntoView(scrollArea_->horizontalScrollBar(), area.x(), area.width(), view.width());
    ScrollSpanIntoView(scrollArea_->verticalScrollBar(), area.y(), area.height(), view.height());
}

void Form::setVisible(bool visible) {
    if (visible && !isVisible())
        FitToScreen();
    QWidget::setVisible(visible);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrollArea_->setGeometry(rect());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once the window manager has given the shown window its size, the scroll
    // area decides its bars again: a window maximised as it is shown could
    // otherwise keep the bars of its restored size until first scrolled.
    QTimer::singleShot(0, this, [this] {
        scrollArea_->setGeometry(rect().adjusted(0, 0, 0, -1));
        scrollArea_->setGeometry(rect());
    });
}

void Form::FitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen || designSize_.isEmpty())
        return;
    const QRect available = screen->availableGeometry();
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame = known.isNull() ? kFrameAllowance : known;
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    // A window made smaller for a smaller screen gets its design size back
    // where there is room; one the user resized keeps its size where it fits.
    const QSize wanted = fixedSize_ || shrunk_ ? designSize_ : size();
    const QSize fitted = wanted.boundedTo(room);
    shrunk_ = fitted != wanted;
    if (fitted != size()) {
        const Qt::WindowStates state = windowState();
        if (fixedSize_)
            setFixedSize(fitted);
        else
            resize(fitted);  // the size it is restored to
        if (windowState() != state)
            setWindowState(state);  // a maximised window stays maximised
    }
    if (isMaximized())
        return;
    // The frame inside the available area, its top first.
    // (A window's position is that of its frame.)
    QRect framed(pos(), size().grownBy(frame));
    framed.moveLeft(
        std::max(available.left(), std::min(framed.left(), available.right() + 1 - framed.width())));
    framed.moveTop(
        std::max(available.top(), std::min(framed.top(), available.bottom() + 1 - framed.height())));
    move(framed.topLeft());
}

int Form::ShowModal() {
    if (modalLoop_)
        return mrNone;  // already shown modally
    modalResult_ = mrNone;
    // The window it is shown from: the one shown modally, which alone takes
    // input, else the active one.
    QWidget* from = QApplication::activeModalWidget();
    if (!from || !from->isVisible())
        from = QApplication::activeWindow();
    const QPointer<QWidget> opener(from && from != this ? from->window() : nullptr);
    // A dialog floats above the program's other windows: a window shown over
    // it goes above it only as a dialog of its own, transient for it (a
    // window manager such as matchbox keeps an ordinary window under it).
    const Qt::WindowFlags designedFlags = windowFlags();
    const bool overDialog = opener && opener->windowType() == Qt::Dialog && windowType() != Qt::Dialog;
    if (overDialog) {
        setWindowFlags((designedFlags & ~Qt::WindowType_Mask) | Qt::Dialog);
        winId();  // the native window, to be told its opener before it is mapped
        windowHandle()->setTransientParent(opener->windowHandle());
    }
    // Modal to the dialog it is shown over, which blocks the other windows
    // (both modal to the whole program, matchbox and Qt pass the keyboard
    // back and forth between them without end).
    setWindowModality(overDialog ? Qt::WindowModal : Qt::ApplicationModal);
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<Form> alive(this);
    loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return mrCancel;
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    if (overDialog) {
        windowHandle()->setTransientParent(nullptr);
        setWindowFlags(designedFlags);
    }
    // Back to the window it was shown from, above and with the keyboard, also
    // where no window manager gives it back.
    if (opener && opener->isVisible()) {
        opener->raise();
        opener->activateWindow();
    }
    return modalResult_;
}

void Form::ShowAsMainWindow() {
    show();
    raise();
    activateWindow();
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        hide();
}

void Form::setDefaultButton(QPushButton* button) {
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void Form::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QPushButton* target = qobject_cast<QPushButton*>(focusWidget());
        if (!target)
            target = defaultButton_;
        if (target && target->isEnabled() && target->isVisible())
            target->click();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible())
            cancelButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising hides the window spontaneously; that does not end a modal showing.
    if (modalLoop_ && !event->spontaneous()) {
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->exit();
    }
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

void FocusToCorrect(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

MemoAppender::MemoAppender(QPlainTextEdit* memo) : memo_(memo) {
    // Turning the history off also empties it; see the header.
    memo_->setUndoRedoEnabled(false);
}

MemoAppender::~MemoAppender() {
    if (changed_) {
        memo_->moveCursor(QTextCursor::End);
        memo_->ensureCursorVisible();
        memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
    }
    memo_->setUndoRedoEnabled(!memo_->isReadOnly());
}

void MemoAppender::operator()(const QString& line) {
    // As QPlainTextEdit::appendPlainText, without its scrolling after each line.
    QTextDocument* document = memo_->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    if (!document->isEmpty())
        end.insertBlock();
    end.insertText(line);
    changed_ = true;
}

void MemoAppender::Clear() {
    memo_->clear();
    changed_ = true;
}

void AppendMemoLine(QPlainTextEdit* memo, const QString& line) {
    MemoAppender append(memo);
    append(line);
}

}  // namespace windows
