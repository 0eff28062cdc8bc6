// The window layer: the three kinds of box, the default error display for
// uncaught failures, modal showing, forms built from layout tables, fonts,
// the regional decimal separator and the calculator launch.

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <stdexcept>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "qtlayer/application.h"
#include "qtlayer/calculator.h"
#include "qtlayer/form.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/regional_settings.h"
#include "qtlayer/tests/support/window_test_support.h"

using windows::Form;
using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MessageRecorder;
using windows::testing::RoleOf;
using windows::testing::TabCycle;
using windows::testing::WhenModalShown;

namespace {

// Throws what it is given when it receives a user event.
class Thrower : public QObject {
public:
    std::function<void()> onEvent;
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (onEvent)
            onEvent();
        return true;
    }
};

// A small window: an edit, a group box with a memo, two buttons and a label.
class SampleForm : public Form {
public:
    SampleForm() {
        Label1 = windows::MakeControl<QLabel>(this, "Label1");
        Edit1 = windows::MakeControl<QLineEdit>(this, "Edit1");
        Edit2 = windows::MakeControl<QLineEdit>(this, "Edit2");
        GroupBox1 = windows::MakeControl<QGroupBox>(this, "GroupBox1");
        Memo1 = windows::MakeControl<QPlainTextEdit>(GroupBox1, "Memo1");
        OkButton = windows::MakeControl<QPushButton>(this, "OkButton");
        QuitButton = windows::MakeControl<QPushButton>(this, "QuitButton");
        ApplyDesign(Design());
        windows::OnClick(OkButton, [this] { setModalResult(mrOk); });
        windows::OnClick(QuitButton, [this] { close(); });
    }

    static windows::FormDesign Design() {
        windows::FormDesign d;
        d.name = QStringLiteral("Form9");
        d.caption = QStringLiteral("essai  ");
        d.clientSize = {400, 300};
        d.controls = {
            {.name = "Label1",
             .bounds = {8, 8, 10, 10},
             .text = "une étiquette",
             .font = windows::FontSpec{.height = 19, .bold = true}},
            {.name = "Edit1",
             .bounds = {8, 40, 65, 54},
             .text = "Cu",
             .hint = "entrer le premier  élément",
             .font = windows::FontSpec{.height = 40},
             .tabOrder = 2},
            {.name = "Edit2",
             .bounds = {80, 40, 33, 37},
             .text = "1",
             .tabOrder = 0,
             .accessibleName = "nombre"},
            {.name = "GroupBox1", .bounds = {8, 100, 300, 120}, .text = "détail ", .tabOrder = 1},
            {.name = "Memo1",
             .bounds = {8, 20, 280, 90},
             .text = "ligne",
             .tabOrder = 0,
             .accessibleName = "détail des calculs"},
            {.name = "OkButton", .bounds = {320, 8, 75, 25}, .text = "OK", .tabOrder = 3},
            {.name = "QuitButton", .bounds = {320, 40, 75, 25}, .text = "Quitter"},
        };
        return d;
    }

    QLabel* Label1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QGroupBox* GroupBox1;
    QPlainTextEdit* Memo1;
    QPushButton* OkButton;
    QPushButton* QuitButton;
};

}  // namespace

class WindowLayerTest : public QObject {
    Q_OBJECT

private slots:
    // Before anything changes it: the separator read when the application started.
    void the_separator_is_read_from_the_regional_settings_at_start_up() {
        QCOMPARE(QString::fromStdString(chemistry::DecimalSeparator()),
                 windows::DecimalSeparatorOf(QLocale::system()));
        if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("fr_FR"))) {
            QCOMPARE(QString::fromStdString(chemistry::DecimalSeparator()), QStringLiteral(","));
        }
    }

    void the_separator_is_the_first_character_of_the_locale_one_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("French") << "fr_FR"
                                << ",";
        QTest::newRow("English") << "en_US"
                                 << ".";
        QTest::newRow("Swiss German") << "de_CH"
                                      << ".";
        QTest::newRow("C") << "C"
                           << ".";
    }
    void the_separator_is_the_first_character_of_the_locale_one() {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        QCOMPARE(windows::DecimalSeparatorOf(QLocale(locale)), separator);
    }

    void a_locale_change_reads_the_separator_again() {
        chemistry::SetDecimalSeparator("#");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(QString::fromStdString(chemistry::DecimalSeparator()),
                 windows::DecimalSeparatorOf(QLocale::system()));
    }

    void the_error_display_appends_a_period_after_letters_and_digits_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("conversion") << "'abc' is not a valid integer value"
                                    << "'abc' is not a valid integer value.";
        QTest::newRow("empty box") << "'' is not a valid integer value"
                                   << "'' is not a valid integer value.";
        QTest::newRow("digit") << "erreur 2"
                               << "erreur 2.";
        QTest::newRow("slash sorts after .") << "a/"
                                             << "a/.";
        QTest::newRow("period kept") << "Fin."
                                     << "Fin.";
        QTest::newRow("parenthesis sorts before .") << "(voir)"
                                                    << "(voir)";
        QTest::newRow("blank sorts before .") << "fin "
                                              << "fin ";
        QTest::newRow("comma sorts before .") << "fin,"
                                              << "fin,";
        QTest::newRow("accented letter") << "arrêté"
                                         << "arrêté.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void the_error_display_appends_a_period_after_letters_and_digits() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(windows::ErrorDisplayText(message), shown);
    }

    void a_failure_no_event_handler_catches_reaches_the_error_display_and_the_program_goes_on() {
        MessageRecorder boxes;
        Thrower thrower;
        thrower.onEvent = [] { throw chemistry::EConvertError("'x' is not a valid integer value"); };
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &first);
        thrower.onEvent = [] { throw std::runtime_error("Integer overflow"); };
        QEvent second(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &second);
        thrower.onEvent = nullptr;
        QEvent third(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &third);

        QCOMPARE(thrower.handled, 3);
        QCOMPARE(boxes.messages(),
                 (QList<ModalMessage>{
                     {MessageKind::Error, QStringLiteral("Essai 1.0"),
                      QStringLiteral("'x' is not a valid integer value.")},
                     {MessageKind::Error, QStringLiteral("Essai 1.0"), QStringLiteral("Integer overflow.")},
                 }));
    }

    void a_failure_of_a_click_handler_ends_it_and_reaches_the_error_display() {
        MessageRecorder boxes;
        QPushButton button(QStringLiteral("VALIDER"));
        QStringList steps;
        windows::OnClick(&button, [&] {
            steps << "before";
            throw chemistry::EConvertError("'' is not a valid integer value");
            steps << "after";
        });
        button.click();
        button.click();
        QCOMPARE(steps, (QStringList{"before", "before"}));
        QCOMPARE(boxes.texts(),
                 (QStringList{"'' is not a valid integer value.", "'' is not a valid integer value."}));
    }

    void the_boxes_have_their_title_icon_and_one_ok_button_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain") << int(MessageKind::Plain) << "Essai 1.0" << int(QMessageBox::NoIcon);
        QTest::newRow("information") << int(MessageKind::Information) << "Information"
                                     << int(QMessageBox::Information);
        QTest::newRow("error display")
            << int(MessageKind::Error) << "Essai 1.0" << int(QMessageBox::Critical);
    }
    void the_boxes_have_their_title_icon_and_one_ok_button() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QString seenTitle, seenText;
        int seenIcon = -1;
        QStringList buttons;
        bool okIsDefaultAndCancel = false;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            const QList<QAbstractButton*> all = box->buttons();
            for (const QAbstractButton* button : all)
                buttons << button->text();
            okIsDefaultAndCancel =
                all.size() == 1 && box->defaultButton() == all[0] && box->escapeButton() == all[0];
            QTest::keyClick(box, Qt::Key_Escape);  // the cancel button closes it
        });
        switch (MessageKind(kind)) {
            case MessageKind::Plain:
                windows::ShowMessage(QStringLiteral("attention erreur"));
                break;
            case MessageKind::Information:
                windows::ShowInformation(QStringLiteral("attention erreur"));
                break;
            case MessageKind::Error:
                windows::ShowErrorDisplay(QStringLiteral("attention erreur"));
                break;
        }
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenText, MessageKind(kind) == MessageKind::Error ? QStringLiteral("attention erreur.")
                                                                   : QStringLiteral("attention erreur"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(okIsDefaultAndCancel);
    }

    // The question box: the application's title, the question, its two
    // answers; the one that keeps what was typed is the default, and Enter,
    // Escape give it; only a click on the other answers yes.
    void the_question_box_keeps_what_was_typed_unless_told_to_replace_it_data() {
        QTest::addColumn<int>("key");  // 0: a click on "remplacer le tableau"
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("remplacer le tableau") << 0 << true;
    }
    void the_question_box_keeps_what_was_typed_unless_told_to_replace_it() {
        QFETCH(int, key);
        QFETCH(bool, replaced);
        QString seenTitle, seenText, defaultButton, escapeButton;
        QStringList buttons;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            for (const QAbstractButton* button : box->buttons())
                buttons << button->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
            if (key != 0) {
                QTest::keyClick(box, Qt::Key(key));
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("remplacer le tableau"))
                    button->click();
        });
        const bool answer =
            windows::AskQuestion(QStringLiteral("remplacer ?"), QStringLiteral("remplacer le tableau"),
                                 QStringLiteral("garder les mesures"));
        QCOMPARE(answer, replaced);
        QCOMPARE(seenTitle, QStringLiteral("Essai 1.0"));
        QCOMPARE(seenText, QStringLiteral("remplacer ?"));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"garder les mesures", "remplacer le tableau"}));
        QCOMPARE(defaultButton, QStringLiteral("garder les mesures"));
        QCOMPARE(escapeButton, QStringLiteral("garder les mesures"));
    }

    // What a screen reader hears of a box: an icon named by its meaning, the
    // text as the box's description.
    void the_boxes_name_their_icon_and_describe_their_text() {
        QFETCH(int, kind);
        QFETCH(QString, iconName);
        QString description, seenIconName;
        bool iconShown = false;
        WhenModalShown([&](QWidget* modal) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(modal);
            description = box->text(QAccessible::Description);
            for (int i = 0; i < box->childCount(); ++i) {
                QAccessibleInterface* child = box->child(i);
                if (child->role() == QAccessible::Graphic && !child->state().invisible) {
                    iconShown = true;
                    seenIconName = child->text(QAccessible::Name);
                }
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        const QString text = QStringLiteral("attention erreur");
        switch (MessageKind(kind)) {
            case MessageKind::Plain:
                windows::ShowMessage(text);
                break;
            case MessageKind::Information:
                windows::ShowInformation(text);
                break;
            case MessageKind::Error:
                windows::ShowErrorDisplay(text);
                break;
        }
        QCOMPARE(description, MessageKind(kind) == MessageKind::Error ? text + "." : text);
        QCOMPARE(iconShown, !iconName.isEmpty());
        QCOMPARE(seenIconName, iconName);
    }
    void the_boxes_name_their_icon_and_describe_their_text_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("iconName");
        QTest::newRow("plain: no icon") << int(MessageKind::Plain) << "";
        QTest::newRow("information") << int(MessageKind::Information) << "information";
        QTest::newRow("error display") << int(MessageKind::Error) << "erreur";
    }

    // On every screen (the ctest run window_layer_test_two_screens has two of
    // different widths), a box appears on the screen of the active window and
    // wraps its text at half that screen's width: a short text stays on one
    // line, a long one fills the half width.
    void a_box_wraps_its_text_at_half_the_width_of_its_screen() {
        const QString shortText = QStringLiteral(
            " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.");
        const QString longText = QStringLiteral(
            " erreur1. vous avez peut-être  entré des lettres ou oublié d'entrer une donnée                 "
            "                        [ou] erreur2. vous avez choisi le mauvais séparateur décimal            "
            " "
            "RECOMMENCEZ  en utilisant comme séparateur décimal le point du pavé numérique");
        for (QScreen* screen : QGuiApplication::screens()) {
            const int half = screen->geometry().width() / 2;
            SampleForm form;
            form.move(screen->geometry().topLeft() + QPoint(20, 20));
            form.show();
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form, windows::testing::kWaitTimeoutMs));
            QCOMPARE(form.screen(), screen);
            for (const QString& text : {shortText, longText}) {
                form.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&form, windows::testing::kWaitTimeoutMs));
                QScreen* boxScreen = nullptr;
                QRect boxGeometry;
                int textWidth = 0, oneLineWidth = 0, lines = 0;
                WhenModalShown([&](QWidget* modal) {
                    auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    QVERIFY(label);
                    boxScreen = modal->screen();
                    boxGeometry = modal->geometry();
                    textWidth = label->contentsRect().width() - 2 * label->margin();
                    oneLineWidth = label->fontMetrics().horizontalAdvance(text);
                    lines = label->contentsRect().height() / label->fontMetrics().lineSpacing();
                    QTest::keyClick(modal, Qt::Key_Escape);
                });
                windows::ShowMessage(text);
                const QByteArray what = screen->name().toUtf8() + (text == shortText ? " short" : " long");
                QVERIFY2(boxScreen == screen, what);
                QVERIFY2(screen->geometry().contains(boxGeometry.center()), what);
                QVERIFY2(textWidth <= half, what);
                if (oneLineWidth <= half) {
                    QVERIFY2(lines == 1, what);
                } else {
                    // The text takes the whole half width, on as few lines
                    // as wrapping between words allows.
                    QVERIFY2(textWidth == half, what);
                    QVERIFY2(lines >= 2, what);
                    QVERIFY2(lines <= oneLineWidth / (half / 2) + 1, what);
                }
            }
            form.hide();
        }
    }

    // A top-level QWidget is a mere client area ("filler") to a screen reader;
    // a window must be announced as one.
    void a_screen_reader_hears_a_main_window_as_a_frame_and_an_about_or_modal_window_as_a_dialog() {
        SampleForm about;  // opens in its normal state, like an About window
        QCOMPARE(RoleOf(&about), QAccessible::Dialog);
        SampleForm tool;
        windows::FormDesign design = SampleForm::Design();
        design.maximized = true;
        tool.ApplyDesign(design);
        QCOMPARE(RoleOf(&tool), QAccessible::Window);
        QAccessible::Role whileModal = QAccessible::NoRole;
        WhenModalShown([&](QWidget*) {
            whileModal = RoleOf(&tool);
            tool.close();
        });
        tool.ShowModal();
        QCOMPARE(whileModal, QAccessible::Dialog);
        QCOMPARE(RoleOf(&tool), QAccessible::Window);
        tool.ShowAsMainWindow();
        QCOMPARE(RoleOf(&tool), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(&tool)->text(QAccessible::Name),
                 QStringLiteral("essai  "));
        tool.hide();
    }

    void a_form_takes_its_layout_from_the_table() {
        SampleForm form;
        QCOMPARE(form.objectName(), QStringLiteral("Form9"));
        QCOMPARE(form.windowTitle(), QStringLiteral("essai  "));
        QCOMPARE(form.palette().color(QPalette::Window), windows::clTeal);
        QCOMPARE(form.Edit1->geometry(), QRect(8, 40, 65, 54));
        QCOMPARE(form.Memo1->geometry(), QRect(8, 20, 280, 90));
        QCOMPARE(form.Edit1->text(), QStringLiteral("Cu"));
        QCOMPARE(form.GroupBox1->title(), QStringLiteral("détail "));
        QCOMPARE(form.Edit1->font().pixelSize(), 40);
        QCOMPARE(form.Edit2->font().pixelSize(), 11);  // the window's font
        QCOMPARE(form.Edit1->toolTip(), QStringLiteral("entrer le premier  élément"));
        QVERIFY(form.Edit2->toolTip().isEmpty());
        // A label takes the size of its text.
        QCOMPARE(form.Label1->pos(), QPoint(8, 8));
        QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
        QVERIFY(form.Label1->width() > 10);
        // Names a screen reader reads.
        QCOMPARE(form.Edit1->accessibleName(), QStringLiteral("entrer le premier  élément"));
        QCOMPARE(form.Edit2->accessibleName(), QStringLiteral("nombre"));
        QCOMPARE(form.Memo1->accessibleName(), QStringLiteral("détail des calculs"));
        QCOMPARE(form.OkButton->accessibleName(), QStringLiteral("OK"));
    }

    void a_disabled_control_shows_greyed_text_whatever_the_colour_of_its_font() {
        // The table gives Edit1 a font, so its text colour is set; a box or a
        // button that cannot be used must still look it.
        SampleForm form;
        const QPalette palette = form.Edit1->palette();
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            QCOMPARE(palette.color(QPalette::Active, role), windows::clWindowText);
            QCOMPARE(palette.color(QPalette::Inactive, role), windows::clWindowText);
            QCOMPARE(palette.color(QPalette::Disabled, role),
                     QApplication::palette().color(QPalette::Disabled, role));
            QVERIFY(palette.color(QPalette::Disabled, role) != windows::clWindowText);
        }
    }

    void the_tab_order_follows_the_table_into_group_boxes_and_skips_controls_without_one() {
        SampleForm form;
        form.show();
        QCOMPARE(TabCycle(form.Edit2, 4),
                 (QList<QWidget*>{form.Edit2, form.Memo1, form.Edit1, form.OkButton, form.Edit2}));
        QCOMPARE(form.QuitButton->focusPolicy(), Qt::ClickFocus);
        form.hide();
    }

    void a_shown_form_gives_the_focus_to_the_first_control_in_tab_order() {
        SampleForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, windows::testing::kWaitTimeoutMs));
        QCOMPARE(QApplication::focusWidget(), form.Edit2);
        QVERIFY(form.Memo1->tabChangesFocus());
        form.hide();
    }

    void a_maximised_form_keeps_every_control_at_its_designed_place() {
        SampleForm form;
        form.show();
        form.resize(1280, 800);
        QVERIFY(windows::testing::EventsHandled());
        QCOMPARE(form.Edit1->geometry(), QRect(8, 40, 65, 54));
        QCOMPARE(form.GroupBox1->geometry(), QRect(8, 100, 300, 120));
        form.hide();
    }

    // One press's lines follow the memo's, and once the press is over the
    // newest line, even when it wraps over several rows, is wholly in sight.
    void a_press_appends_its_lines_and_then_shows_the_newest_line_whole() {
        SampleForm form;
        form.Memo1->setReadOnly(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, windows::testing::kWaitTimeoutMs));
        const QString wrapping = QString(40, QLatin1Char('m')).split(QString()).join(QLatin1Char(' '));
        {
            windows::MemoAppender append(form.Memo1);
            for (int i = 1; i <= 30; ++i)
                append(QStringLiteral("ligne %1").arg(i));
            append(wrapping);
        }
        QVERIFY(windows::testing::EventsHandled());  // the memo scrolls once laid out
        QStringList expected{"ligne"};
        for (int i = 1; i <= 30; ++i)
            expected << QStringLiteral("ligne %1").arg(i);
        expected << wrapping;
        QCOMPARE(windows::testing::MemoLines(form.Memo1), expected);
        QTextCursor lastLine(form.Memo1->document()->lastBlock());
        QVERIFY(lastLine.block().layout()->lineCount() > 1);  // it does wrap
        const QRect first = form.Memo1->cursorRect(lastLine);
        lastLine.movePosition(QTextCursor::EndOfBlock);
        const QRect last = form.Memo1->cursorRect(lastLine);
        QVERIFY(first.top() >= 0);
        QVERIFY(last.bottom() <= form.Memo1->viewport()->height());
        // A memo emptied and written afresh starts on its first line.
        {
            windows::MemoAppender append(form.Memo1);
            append.Clear();
            append(QStringLiteral("Remarque"));
        }
        QCOMPARE(windows::testing::MemoLines(form.Memo1), QStringList{"Remarque"});
        form.hide();
    }

    // The program's appends cost no undo history; the user's typing in an
    // editable memo is undoable, up to the program's next writing.
    void the_program_s_appends_are_not_undoable_and_the_user_s_typing_is() {
        SampleForm form;
        QTextDocument* memo = form.Memo1->document();
        windows::AppendMemoLine(form.Memo1, QStringLiteral("calcul 1"));
        QVERIFY(!memo->isUndoAvailable());
        QTest::keyClicks(form.Memo1, QStringLiteral("note"));
        QVERIFY(memo->isUndoAvailable());
        form.Memo1->undo();
        QCOMPARE(windows::testing::MemoLines(form.Memo1), (QStringList{"ligne", "calcul 1"}));
        QTest::keyClicks(form.Memo1, QStringLiteral("note"));
        windows::AppendMemoLine(form.Memo1, QStringLiteral("calcul 2"));
        QVERIFY(!memo->isUndoAvailable());
        form.Memo1->undo();  // nothing to undo: the transcript stays
        QCOMPARE(windows::testing::MemoLines(form.Memo1).last(), QStringLiteral("calcul 2"));
        // Read-only, the memo keeps no history at all.
        form.Memo1->setReadOnly(true);
        windows::AppendMemoLine(form.Memo1, QStringLiteral("calcul 3"));
        QVERIFY(!memo->isUndoRedoEnabled());
    }

    void a_design_naming_a_missing_control_is_refused() {
        SampleForm form;
        windows::FormDesign design = SampleForm::Design();
        design.controls.push_back({.name = "Edit99"});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.ApplyDesign(design));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, design.control(QStringLiteral("Edit98")));
    }

    void a_modal_form_keeps_its_contents_between_showings_and_gives_its_result() {
        SampleForm form;
        WhenModalShown([&](QWidget* modal) {
            QCOMPARE(modal, &form);
            QVERIFY(form.isShownModally());
            form.Edit1->setText(QStringLiteral("Fe"));
            form.close();  // the title bar's close box
        });
        QCOMPARE(form.ShowModal(), int(Form::mrCancel));
        QVERIFY(!form.isVisible());

        WhenModalShown([&](QWidget*) {
            QCOMPARE(form.Edit1->text(), QStringLiteral("Fe"));
            QTest::mouseClick(form.OkButton, Qt::LeftButton);
        });
        QCOMPARE(form.ShowModal(), int(Form::mrOk));
        QCOMPARE(form.windowModality(), Qt::NonModal);
    }

    void escape_without_a_cancel_button_does_nothing_and_enter_clicks_the_focused_button() {
        SampleForm form;
        bool stillShownAfterEscape = false;
        bool enterInAnEditDidNothing = false;
        WhenModalShown([&](QWidget*) {
            QTest::keyClick(&form, Qt::Key_Escape);
            stillShownAfterEscape = form.isVisible();
            form.Edit1->setFocus();
            QTest::keyClick(form.Edit1, Qt::Key_Return);
            enterInAnEditDidNothing = form.isVisible();
            form.OkButton->setFocus();
            QTest::keyClick(form.OkButton, Qt::Key_Return);
        });
        QCOMPARE(form.ShowModal(), int(Form::mrOk));
        QVERIFY(stillShownAfterEscape);
        QVERIFY(enterInAnEditDidNothing);
    }

    void enter_clicks_the_default_button_and_escape_the_cancel_button() {
        SampleForm form;
        form.setDefaultButton(form.OkButton);
        form.setCancelButton(form.QuitButton);
        WhenModalShown([&](QWidget*) {
            form.Edit1->setFocus();
            QTest::keyClick(form.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(form.ShowModal(), int(Form::mrOk));
        WhenModalShown([&](QWidget*) { QTest::keyClick(&form, Qt::Key_Escape); });
        QCOMPARE(form.ShowModal(), int(Form::mrCancel));
    }

    void the_design_fonts_fall_back_to_liberation_sans() {
        if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
            QSKIP("Liberation Sans (fonts-liberation2) is not installed");
        }
        const QFont made = windows::MakeFont({.height = 19, .bold = true});
        QCOMPARE(QFontInfo(made).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(made).pixelSize(), 19);
        QVERIFY(QFontInfo(made).bold());
        QCOMPARE(QFontInfo(windows::MakeFont({.family = "Nashville Medium", .height = 96})).family(),
                 QStringLiteral("Liberation Sans"));
        // A font asked for by name alone resolves the same way.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
                 QStringLiteral("Liberation Sans"));
    }

    void the_calculator_is_the_first_known_one_found_and_is_started_detached() {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        for (const char* name : {"xcalc", "kcalc"}) {
            QFile script(bin.filePath(QLatin1String(name)));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\n: > \"$0.ran\"\n");
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        QCOMPARE(windows::FindCalculator(), bin.filePath(QStringLiteral("kcalc")));
        windows::LaunchCalculator();
        qputenv("PATH", path);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bin.filePath(QStringLiteral("kcalc.ran"))),
                                 windows::testing::kWaitTimeoutMs);
        QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("xcalc.ran"))));
    }

    void no_calculator_found_is_silent() {
        QTemporaryDir empty;
        MessageRecorder boxes;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        QVERIFY(windows::FindCalculator().isEmpty());
        windows::LaunchCalculator();
        qputenv("PATH", path);
        QVERIFY(boxes.messages().isEmpty());
    }

    void the_application_owns_its_windows_and_the_first_is_the_main_one() {
        auto* app = qobject_cast<windows::Application*>(qApp);
        QVERIFY(app);
        QCOMPARE(app->title(), QStringLiteral("Essai 1.0"));
        SampleForm* first = app->CreateForm<SampleForm>();
        app->CreateForm<SampleForm>();
        QCOMPARE(app->mainForm(), first);
        QVERIFY(!first->isVisible());
    }
};

WINDOW_TEST_MAIN(WindowLayerTest, "Essai 1.0")

#include "window_layer_test.moc"
