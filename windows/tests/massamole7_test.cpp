// The molar-mass window with Vialune's layout: VALIDER, the reset, bad counts,
// the tab cycle, the memo that keeps every transcript, About and Quitter.

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "windows/massamole7.h"
#include "windows/tests/support/window_test_support.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::TabCycle;
using windows::testing::WhenModalShown;

namespace {

const QString kRule(45, QLatin1Char('_'));

QStringList ClosingLines(const QString& total) {
    return {kRule, " en additionnant les résultats partiels ", " et en arrondissant au dixième ",
            "on trouve M =" + total + " g/mol", kRule};
}

}  // namespace

class MolarMassWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { chemistry::FillElementTable(); }
    void init() { chemistry::SetDecimalSeparator("."); }

    void the_window_opens_on_the_default_formula() {
        TForm1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("calcul d'une masse molaire  "));
        QStringList boxes;
        for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6,
                                form.Edit7, form.Edit8, form.Edit10, form.Edit11, form.Edit12, form.Edit9}) {
            boxes << edit->text();
        }
        QCOMPARE(boxes, (QStringList{"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1", "5", "249.6"}));
        QCOMPARE(MemoLines(form.Memo1), (QStringList{"déroulement des calculs de cette masse molaire", ""}));
    }

    void validate_appends_the_transcript_of_the_default_formula_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void validate_appends_the_transcript_of_the_default_formula() {
        QFETCH(QString, separator);
        chemistry::SetDecimalSeparator(separator.toStdString());
        MessageRecorder boxes;
        TForm1 form;
        QTest::mouseClick(form.Button2, Qt::LeftButton);

        const QString total = "249" + separator + "6";
        QCOMPARE(form.Edit9->text(), total);
        QStringList expected{"déroulement des calculs de cette masse molaire",
                             "",
                             " calcul partiel de  M {Cu}X 1=63" + separator + "5",
                             " calcul partiel de  M {S}  X 1=32" + separator + "1",
                             " calcul partiel de  M {O}  X 4=64",
                             " calcul partiel de  M {H}  X 10=10",
                             " calcul partiel de  M {O}  X 5=80"};
        expected += ClosingLines(total);
        QCOMPARE(MemoLines(form.Memo1), expected);
        QVERIFY(boxes.messages().isEmpty());
    }

    void the_reset_clears_the_memo_and_the_boxes_and_validate_then_adds_zeros() {
        TForm1 form;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(MemoLines(form.Memo1),
                 (QStringList{" vous trouverez ici le détail des calculs ", "effectués par l ordinateur"}));
        for (QLineEdit* element : {form.Edit1, form.Edit3, form.Edit5, form.Edit7, form.Edit10}) {
            QCOMPARE(element->text(), QString());
        }
        for (QLineEdit* count :
             {form.Edit2, form.Edit4, form.Edit6, form.Edit8, form.Edit9, form.Edit11, form.Edit12}) {
            QCOMPARE(count->text(), QStringLiteral("0"));
        }

        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QStringList expected{" vous trouverez ici le détail des calculs ", "effectués par l ordinateur",
                             " calcul partiel de  M {}X 0=0"};
        for (int slot = 2; slot <= 5; ++slot)
            expected << " calcul partiel de  M {}  X 0=0";
        expected += ClosingLines("0.0");
        QCOMPARE(MemoLines(form.Memo1), expected);
        QCOMPARE(form.Edit9->text(), QStringLiteral("0.0"));
    }

    void a_bad_count_shows_the_error_display_and_changes_nothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters in Edit6") << "Edit6"
                                          << "x"
                                          << "'x' is not a valid integer value.";
        QTest::newRow("empty multiplier") << "Edit12"
                                          << ""
                                          << "'' is not a valid integer value.";
        QTest::newRow("decimal count") << "Edit2"
                                       << "1.5"
                                       << "'1.5' is not a valid integer value.";
        QTest::newRow("blank after the digits") << "Edit11"
                                                << "1 "
                                                << "'1 ' is not a valid integer value.";
    }
    void a_bad_count_shows_the_error_display_and_changes_nothing() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        MessageRecorder boxes;
        TForm1 form;
        form.Edit9->setText(QStringLiteral("12.3"));
        const QString memoBefore = form.Memo1->toPlainText();
        form.findChild<QLineEdit*>(box)->setText(text);

        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Error, "Vialune 1.7", shown}}));
        QCOMPARE(form.Edit9->text(), QStringLiteral("12.3"));
        QCOMPARE(form.Memo1->toPlainText(), memoBefore);

        // The window goes on.
        form.findChild<QLineEdit*>(box)->setText(QStringLiteral("1"));
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(form.Edit9->text() != QStringLiteral("12.3"));
    }

    void an_unknown_symbol_is_left_out_silently() {
        MessageRecorder boxes;
        TForm1 form;
        form.Edit1->setText(QStringLiteral("cu"));
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Edit9->text(), QStringLiteral("186.1"));
        QCOMPARE(MemoLines(form.Memo1).filter(QStringLiteral("{cu}")), QStringList());
        QCOMPARE(MemoLines(form.Memo1).filter(QStringLiteral("calcul partiel")).size(), 4);
        QVERIFY(boxes.messages().isEmpty());
    }

    void a_failing_slot_shows_the_notice_in_a_plain_box_and_the_calculation_goes_on() {
        MessageRecorder boxes;
        TForm1 form;
        // 100000 x 100000 leaves the 32-bit range of the grouped count.
        form.Edit8->setText(QStringLiteral("100000"));
        form.Edit12->setText(QStringLiteral("100000"));
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(boxes.messages(),
                 (QList<ModalMessage>{{MessageKind::Plain, "Vialune 1.7", "attention erreur"}}));
        QCOMPARE(MemoLines(form.Memo1).filter(QStringLiteral("{H}")), QStringList());
        QCOMPARE(MemoLines(form.Memo1).last(), kRule);
    }

    // Edit3 is in the tab cycle, at its tab order, between Edit1 and Edit2.
    void tab_visits_every_box_and_button_in_tab_order() {
        TForm1 form;
        form.showNormal();
        const QList<QWidget*> expected{form.Button1, form.Edit1,  form.Edit3,    form.Edit2,   form.Edit4,
                                       form.Edit5,   form.Edit6,  form.Edit7,    form.Edit8,   form.Button2,
                                       form.Edit9,   form.Memo1,  form.Button3,  form.Button4, form.Edit10,
                                       form.Edit11,  form.Edit12, form.Button53, form.Button1};
        QCOMPARE(TabCycle(form.Button1, expected.size() - 1), expected);
    }

    void maximised_the_window_keeps_edit3_at_its_design_size() {
        TForm1 form;
        form.show();
        QVERIFY(form.isMaximized());
        QTRY_VERIFY(form.width() > 718);
        QCOMPARE(form.Edit3->geometry(), QRect(136, 136, 64, 54));
        QVERIFY(!form.Edit3->geometry().intersects(form.Edit4->geometry()));
        QVERIFY(!form.Edit3->geometry().intersects(form.Edit5->geometry()));
    }

    void many_validations_keep_every_transcript_and_show_the_newest_line() {
        TForm1 form;
        form.show();
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        const QStringList lines = MemoLines(form.Memo1);
        QCOMPARE(lines.size(), 2 + 12 * 10);
        QCOMPARE(lines.count(QStringLiteral("on trouve M =249.6 g/mol")), 12);
        QCOMPARE(lines.last(), kRule);
        QVERIFY(form.Memo1->toPlainText().size() > 3000);
        QScrollBar* bar = form.Memo1->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void quitter_hides_the_window_which_keeps_its_contents() {
        TForm1 form;
        WhenModalShown([&](QWidget*) {
            form.Edit1->setText(QStringLiteral("Fe"));
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            QTest::mouseClick(form.Button3, Qt::LeftButton);
        });
        form.ShowModal();
        QVERIFY(!form.isVisible());
        const QString memo = form.Memo1->toPlainText();
        QString seenEdit1, seenMemo;
        WhenModalShown([&](QWidget*) {
            seenEdit1 = form.Edit1->text();
            seenMemo = form.Memo1->toPlainText();
            form.close();
        });
        form.ShowModal();
        QCOMPARE(seenEdit1, QStringLiteral("Fe"));
        QCOMPARE(seenMemo, memo);
    }

    void about_shows_the_program_s_about_window_modally() {
        TForm1 form;
        windows::Form about;
        form.setAboutWindow(&about);
        QWidget* shown = nullptr;
        WhenModalShown([&](QWidget* modal) {
            shown = modal;
            modal->close();
        });
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        QCOMPARE(shown, &about);
        QVERIFY(!about.isVisible());
    }

    void the_calculator_button_is_silent_when_there_is_no_calculator() {
        QTemporaryDir empty;
        MessageRecorder boxes;
        TForm1 form;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        QTest::mouseClick(form.Button53, Qt::LeftButton);
        qputenv("PATH", path);
        QVERIFY(boxes.messages().isEmpty());
    }

    void every_box_button_and_memo_has_an_accessible_name() {
        TForm1 form;
        const QList<QWidget*> controls = form.findChildren<QWidget*>();
        int named = 0;
        for (QWidget* control : controls) {
            if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control) ||
                qobject_cast<QPlainTextEdit*>(control)) {
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
                ++named;
            }
        }
        QCOMPARE(named, 12 + 5 + 1);
        QCOMPARE(form.Edit9->accessibleName(), QStringLiteral("masse molaire (g/mol)"));
        QCOMPARE(form.Edit1->accessibleName(), form.Edit1->toolTip());
    }

    // With the fallback fonts, captions fit their controls and labels stop
    // before the control to their right.
    void no_caption_is_cut() {
        TForm1 form;
        for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button4, form.Button53}) {
            const QFontMetrics metrics(button->font());
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(),
                     qPrintable(button->objectName()));
            QVERIFY2(metrics.height() <= button->height(), qPrintable(button->objectName()));
        }
        QVERIFY(form.Label2->geometry().right() < form.Edit9->x());
        QVERIFY(form.Label4->geometry().right() < form.Edit7->x());
        QVERIFY(form.Label5->geometry().right() < form.Edit12->x());
    }
};

WINDOW_TEST_MAIN(MolarMassWindowTest, "Vialune 1.7")

#include "massamole7_test.moc"
