// Ondrel end to end: start-up, its layout of the molar-mass window, its
// About window, and "Quitter", which ends the program.

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "ondrel/program.h"
#include "qtlayer/regional_settings.h"
#include "qtlayer/tests/support/window_test_support.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::RoleOf;
using windows::testing::WhenModalShown;

class OndrelTest : public QObject {
    Q_OBJECT

private:
    // A click that goes through the window system, as the user's would, so a
    // modal window blocks it.
    static void ClickAsTheUser(QWidget* control) {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window, control->rect().center()));
    }

    windows::Application* app() const { return qobject_cast<windows::Application*>(qApp); }
    OndrelWindows windows_{};

private slots:
    // The program's own start-up, once for all the tests, as main() does it.
    void initTestCase() {
        chemistry::FillElementTable();
        windows_ = CreateOndrelWindows(*app());
    }

    // The About window is built only when first used, then kept.
    void start_up_builds_the_about_window_only_when_first_used() {
        QVERIFY(windows_.Form2.ifBuilt() == nullptr);
        TForm2* about = windows_.Form2;
        QVERIFY(about != nullptr);
        QCOMPARE(windows_.Form2.get(), about);
    }

    void start_up_creates_the_molar_mass_window_first_and_both_hidden() {
        QCOMPARE(app()->title(), QStringLiteral("Ondrel"));
        QCOMPARE(app()->mainForm(), windows_.Form1);
        QVERIFY(!windows_.Form1->isVisible());
        QVERIFY(!windows_.Form2->isVisible());
        QCOMPARE(windows_.Form1->windowTitle(), QStringLiteral("calcul d'une masse molaire"));
        QCOMPARE(windows_.Form2->windowTitle(), QStringLiteral("à propos"));
        // The main window opens maximised; the About window floats above it as a dialog.
        QCOMPARE(windows_.Form1->windowType(), Qt::Window);
        QVERIFY(windows_.Form1->windowState() & Qt::WindowMaximized);
        QCOMPARE(windows_.Form2->windowType(), Qt::Dialog);
        QVERIFY(!(windows_.Form2->windowState() & Qt::WindowMaximized));
        QVERIFY(app()->windowIcon().availableSizes().contains(QSize(32, 32)));
        QCOMPARE(windows_.Form1->Edit9->text(), QStringLiteral("249.6"));
    }

    void the_molar_mass_window_has_ondrel_s_layout() {
        TForm1* form = windows_.Form1;
        QCOMPARE(form->Button1->geometry(), QRect(40, 48, 449, 25));
        QCOMPARE(form->Button1->font().pixelSize(), 19);
        QCOMPARE(form->Edit3->geometry(), QRect(136, 136, 65, 54));
        QCOMPARE(form->Button2->font().pixelSize(), 11);
        QVERIFY(!form->Button2->font().bold());
        QCOMPARE(form->GroupBox1->geometry(), QRect(8, 368, 569, 193));
        QCOMPARE(form->Button3->geometry(), QRect(616, 104, 75, 25));
        QCOMPARE(form->Button4->geometry(), QRect(616, 64, 75, 25));
        QCOMPARE(form->Button53->geometry(), QRect(8, 328, 585, 25));
        QCOMPARE(form->Button53->text(),
                 QStringLiteral("utiliser la calculatrice de WINDOWS pour vérifier "));
        QCOMPARE(form->Memo1->font().pixelSize(), 16);
        QVERIFY(!form->Memo1->font().bold());
        QVERIFY(!form->Memo1->isReadOnly());
    }

    // The memo lies wholly inside its group box, so its last lines are in sight.
    void the_memo_is_inside_its_group_box() {
        TForm1* form = windows_.Form1;
        QVERIFY(form->GroupBox1->contentsRect().contains(form->Memo1->geometry()));
        QCOMPARE(form->Memo1->geometry().topLeft(), QPoint(24, 32));
        QCOMPARE(form->Memo1->width(), 521);
    }

    void validate_writes_the_molar_mass_with_the_regional_separator() {
        QEvent change(QEvent::LocaleChange);  // as when the system announces new settings
        QCoreApplication::sendEvent(qApp, &change);
        const QString separator = windows::DecimalSeparatorOf(QLocale::system());
        if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("fr_FR"))) {
            QCOMPARE(separator, QStringLiteral(","));
        }
        TForm1* form = windows_.Form1;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit9->text(), "249" + separator + "6");
        QCOMPARE(MemoLines(form->Memo1).at(1 + 5 + 4), "on trouve M =249" + separator + "6 g/mol");
    }

    void a_bad_count_shows_the_error_box_titled_ondrel() {
        MessageRecorder boxes;
        TForm1* form = windows_.Form1;
        const QString memo = form->Memo1->toPlainText();
        QVERIFY(!form->Edit9->text().isEmpty());
        form->Edit4->setText(QStringLiteral("abc"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->Edit4->setText(QStringLiteral("1"));
        QCOMPARE(
            boxes.messages(),
            (QList<ModalMessage>{{MessageKind::Error, "Ondrel", "'abc' is not a valid integer value."}}));
        QCOMPARE(form->Memo1->toPlainText(), memo);
        // No molar mass beside the refused count.
        QCOMPARE(form->Edit9->text(), QString());
    }

    void the_memo_can_be_typed_into_and_the_reset_clears_it() {
        TForm1* form = windows_.Form1;
        form->Memo1->setPlainText(QString());
        QTest::keyClicks(form->Memo1, QStringLiteral("mes notes"));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("mes notes"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(MemoLines(form->Memo1),
                 (QStringList{" vous trouverez ici le détail des calculs ", "effectués par l ordinateur"}));
    }

    void many_validations_keep_every_transcript_whole_with_the_newest_in_sight() {
        chemistry::SetDecimalSeparator(".");
        TForm1* form = windows_.Form1;
        form->Edit1->setText(QStringLiteral("Cu"));
        form->Edit2->setText(QStringLiteral("1"));
        form->Memo1->clear();
        form->show();
        for (int i = 0; i < 15; ++i)
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        const QStringList lines = MemoLines(form->Memo1);
        QCOMPARE(lines.count(QStringLiteral(" calcul partiel de  M {Cu}X 1=63.5")), 15);
        QCOMPARE(lines.count(QStringLiteral(" en additionnant les résultats partiels ")), 15);
        QCOMPARE(lines.last(), QString(45, QLatin1Char('_')));
        QScrollBar* bar = form->Memo1->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, windows::testing::kWaitTimeoutMs);
        QCOMPARE(bar->value(), bar->maximum());
        form->hide();
    }

    // The formula box and its button in Ondrel's layout: the free space at
    // the right of the slots, below "Quitter"; the button in the window's
    // font, as VALIDER.
    void a_typed_formula_fills_the_slots_of_ondrel_s_window() {
        chemistry::SetDecimalSeparator(".");
        MessageRecorder boxes;
        TForm1* form = windows_.Form1;
        const QList<QWidget*> added{form->Label6, form->Edit13, form->Button5, form->Label7};
        QCOMPARE(windows::testing::Overlaps(added), QStringList());
        for (QWidget* control : added) {
            QVERIFY2(control->x() > form->Edit12->geometry().right(), qPrintable(control->objectName()));
            QVERIFY2(control->y() > form->Button3->geometry().bottom(), qPrintable(control->objectName()));
        }
        QCOMPARE(form->Button5->font(), form->Button2->font());

        form->Edit13->setText(QStringLiteral("(NH4)2SO4"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Edit9->text(), QStringLiteral("132.1"));
        QCOMPARE(form->Edit7->text(), QStringLiteral("N"));
        QCOMPARE(form->Edit12->text(), QStringLiteral("2"));
        QVERIFY(MemoLines(form->Memo1).contains(QStringLiteral("formule entrée : (NH4)2SO4")));

        form->Edit13->setText(QStringLiteral("Ca(OH)2(H2O)"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().at(0).kind, MessageKind::Plain);
        QCOMPARE(boxes.messages().at(0).title, QStringLiteral("Ondrel"));
        QVERIFY(boxes.messages().at(0).text.startsWith(
            QStringLiteral("Un second groupe commence avec «\u00A0(\u00A0» (position 8)")));
        QCOMPARE(form->Edit9->text(), QString());

        // Back to the default formula, typed as text.
        form->Edit13->setText(QStringLiteral("CuSO4·5H2O"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Edit9->text(), QStringLiteral("249.6"));
        QCOMPARE(form->Edit10->text(), QStringLiteral("O"));
    }

    // In Ondrel's layout too, VALIDER marks a symbol the table does not know;
    // the mark goes when the box changes or the window is reset.
    void an_unknown_symbol_is_marked_in_ondrel_s_window_until_changed_or_reset() {
        chemistry::SetDecimalSeparator(".");
        MessageRecorder boxes;
        TForm1* form = windows_.Form1;
        const QString hint = form->Edit10->toolTip();
        const QColor normal = form->Edit10->palette().color(QPalette::Text);
        form->Edit13->setText(QStringLiteral("CuSO4·5H2O"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        form->Edit10->setText(QStringLiteral("o"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit9->text(), QStringLiteral("169.6"));  // the hydrate's O left out, as ever
        QCOMPARE(MemoLines(form->Memo1).filter(QStringLiteral("{o}")), QStringList());
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(form->Edit10->palette().color(QPalette::Text), windows::clRed);
        QCOMPARE(form->Edit10->toolTip(),
                 QStringLiteral("symbole inconnu\u00A0: «\u00A0o\u00A0» (attention aux majuscules)"));
        QCOMPARE(form->Edit10->accessibleDescription(), form->Edit10->toolTip());
        QCOMPARE(form->Edit1->palette().color(QPalette::Text), normal);

        form->Edit10->setText(QStringLiteral("O"));
        QCOMPARE(form->Edit10->palette().color(QPalette::Text), normal);
        QCOMPARE(form->Edit10->toolTip(), hint);
        QCOMPARE(form->Edit10->accessibleDescription(), QString());

        form->Edit3->setText(QStringLiteral("Sx"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit3->palette().color(QPalette::Text), windows::clRed);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Edit3->palette().color(QPalette::Text), normal);
        QCOMPARE(form->Edit3->toolTip(), QStringLiteral("entrer  le second élément"));
        QCOMPARE(form->Edit3->accessibleDescription(), QString());

        form->Edit13->setText(QStringLiteral("CuSO4·5H2O"));  // back to the default formula
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Edit9->text(), QStringLiteral("249.6"));
    }

    void a_screen_reader_hears_the_main_window_as_a_frame_and_the_about_window_as_a_dialog() {
        QCOMPARE(RoleOf(windows_.Form1), QAccessible::Window);
        QCOMPARE(RoleOf(windows_.Form2), QAccessible::Dialog);
    }

    void the_about_window_has_its_texts_and_no_button() {
        TForm2* about = windows_.Form2;
        QCOMPARE(about->GroupBox1->title(), QStringLiteral("informations"));
        QCOMPARE(about->Label1->text(), QStringLiteral("produit: Ondrel            version3.0"));
        QCOMPARE(about->Label2->text(), QStringLiteral("Logiciel gratuit pour l'enseignement"));
        QCOMPARE(about->Label5->text(), QStringLiteral("( destiné aux élèves de Seconde de Lycée)"));
        QVERIFY(about->Label4->text().startsWith(QStringLiteral("Contact: ")));
        QVERIFY(about->Label4->text().endsWith(QStringLiteral("@example.org")));
        QVERIFY(about->findChildren<QPushButton*>().isEmpty());
        // Every line fits inside the group box.
        for (QLabel* label : {about->Label1, about->Label2, about->Label3, about->Label4, about->Label5}) {
            QVERIFY2(about->GroupBox1->contentsRect().contains(label->geometry()),
                     qPrintable(label->objectName()));
        }
        QVERIFY(about->rect().contains(about->GroupBox1->geometry()));
    }

    // While it is shown the main window takes no input; Enter and Escape do
    // not close it; its title bar does, and it comes back unchanged.
    void about_shows_the_about_window_modally_until_its_title_bar_closes_it() {
        TForm1* form = windows_.Form1;
        TForm2* about = windows_.Form2;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form, windows::testing::kWaitTimeoutMs));
        const QString memo = form->Memo1->toPlainText();
        bool modal = false, openAfterKeys = false;
        QString memoWhileOpen;
        WhenModalShown([&](QWidget* shown) {
            modal = shown == about;
            ClickAsTheUser(form->Button1);  // blocked: no reset
            QVERIFY(windows::testing::EventsHandled());
            memoWhileOpen = form->Memo1->toPlainText();
            QTest::keyClick(about, Qt::Key_Escape);
            QTest::keyClick(about, Qt::Key_Return);
            openAfterKeys = about->isVisible();
            about->close();  // the close box
        });
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QVERIFY(modal);
        QCOMPARE(memoWhileOpen, memo);
        QVERIFY(openAfterKeys);
        QVERIFY(!about->isVisible());
        QVERIFY(form->isVisible());

        QString label1;
        WhenModalShown([&](QWidget*) {
            label1 = about->Label1->text();
            about->close();
        });
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QCOMPARE(label1, QStringLiteral("produit: Ondrel            version3.0"));
        // The main window takes input again.
        ClickAsTheUser(form->Button1);
        QTRY_VERIFY_WITH_TIMEOUT(form->Memo1->toPlainText() != memo, windows::testing::kWaitTimeoutMs);
        form->hide();
    }

    // Last: the program runs as main() runs it, and "Quitter" ends it with
    // exit code 0; so does the main window's close box.
    void quitter_ends_the_program_with_exit_code_0() {
        TForm1* form = windows_.Form1;
        QTimer::singleShot(0, form, [form] {
            QVERIFY(QTest::qWaitForWindowExposed(form, windows::testing::kWaitTimeoutMs));
            QVERIFY(form->isVisible());
            QVERIFY(form->isMaximized());
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        });
        QCOMPARE(app()->Run(), 0);
        QVERIFY(!form->isVisible());
        QVERIFY(!windows_.Form2->isVisible());

        QTimer::singleShot(0, form, [form] { form->close(); });
        QCOMPARE(app()->Run(), 0);
        QVERIFY(!form->isVisible());
    }
};

WINDOW_TEST_MAIN(OndrelTest, "Ondrel")

#include "ondrel_test.moc"
