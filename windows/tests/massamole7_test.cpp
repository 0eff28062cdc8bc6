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
#include "chemistry/formula_text.h"
#include "chemistry/number_text.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/massamole7.h"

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

// The slot boxes and the multiplier, in the order of the slots.
QList<QLineEdit*> SlotBoxes(const TForm1& form) {
    return {form.Edit1, form.Edit2, form.Edit3,  form.Edit4,  form.Edit5, form.Edit6,
            form.Edit7, form.Edit8, form.Edit10, form.Edit11, form.Edit12};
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

    // No molar mass beside counts it was not computed from: the result box
    // is empty, and there is nothing to print, when the error box shows.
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
        QTest::mouseClick(form.Button2, Qt::LeftButton);  // a sheet to print
        QVERIFY(form.Button6->isEnabled());
        form.Edit9->setText(QStringLiteral("12.3"));
        const QString memoBefore = form.Memo1->toPlainText();
        form.findChild<QLineEdit*>(box)->setText(text);

        QString resultShown = QStringLiteral("not shown");
        bool printable = true;
        boxes.onShow = [&](const ModalMessage&) {
            resultShown = form.Edit9->text();
            printable = form.Button6->isEnabled();
        };
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Error, "Vialune 1.7", shown}}));
        QCOMPARE(resultShown, QString());
        QVERIFY(!printable);
        QCOMPARE(form.Edit9->text(), QString());
        QVERIFY(!form.Button6->isEnabled());
        QVERIFY(!form.lastSheet());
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

    // VALIDER marks a box whose symbol the table does not know, and changes
    // nothing else; the mark goes when the box's text changes or on reset.
    void an_unknown_symbol_is_marked_until_its_box_changes_or_the_window_is_reset() {
        MessageRecorder boxes;
        TForm1 form;
        const QString hint1 = form.Edit1->toolTip();
        const QColor normal = form.Edit1->palette().color(QPalette::Text);
        QCOMPARE(hint1, QStringLiteral("entrer le premier  élément"));
        form.Edit1->setText(QStringLiteral("na"));
        form.Edit5->clear();  // empty: finds the table's empty entry, not marked
        form.Edit7->setText(QStringLiteral("Xy"));
        QCOMPARE(form.Edit1->toolTip(), hint1);  // nothing before VALIDER

        QTest::mouseClick(form.Button2, Qt::LeftButton);
        // The calculation leaves the unknown slots out, silently, as ever.
        QCOMPARE(form.Edit9->text(), QStringLiteral("112.1"));
        QStringList expected{"déroulement des calculs de cette masse molaire", "",
                             " calcul partiel de  M {S}  X 1=32.1", " calcul partiel de  M {}  X 4=0",
                             " calcul partiel de  M {O}  X 5=80"};
        expected += ClosingLines("112.1");
        QCOMPARE(MemoLines(form.Memo1), expected);
        QVERIFY(boxes.messages().isEmpty());

        const auto marked = [&](QLineEdit* box) {
            return box->palette().color(QPalette::Text) == normal ? QString() : box->toolTip();
        };
        QCOMPARE(form.Edit1->palette().color(QPalette::Text), windows::clRed);
        QCOMPARE(marked(form.Edit1),
                 QStringLiteral("symbole inconnu\u00A0: «\u00A0na\u00A0» (attention aux majuscules)"));
        QCOMPARE(form.Edit1->accessibleDescription(), form.Edit1->toolTip());
        QCOMPARE(form.Edit1->accessibleName(), hint1);
        QCOMPARE(marked(form.Edit7),
                 QStringLiteral("symbole inconnu\u00A0: «\u00A0Xy\u00A0» (attention aux majuscules)"));
        QCOMPARE(form.Edit7->accessibleDescription(), form.Edit7->toolTip());
        for (QLineEdit* known : {form.Edit3, form.Edit5, form.Edit10}) {
            QCOMPARE(marked(known), QString());
            QCOMPARE(known->accessibleDescription(), QString());
        }
        QCOMPARE(form.Edit3->toolTip(), QStringLiteral("entrer  le second élément"));

        // Typing in the box takes its mark away and gives its hint back; the other keeps its mark.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, windows::testing::kWaitTimeoutMs));
        form.Edit1->setFocus();
        form.Edit1->end(false);
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        QCOMPARE(form.Edit1->palette().color(QPalette::Text), normal);
        QCOMPARE(form.Edit1->toolTip(), hint1);
        QCOMPARE(form.Edit1->accessibleDescription(), QString());
        QVERIFY(!marked(form.Edit7).isEmpty());

        // A known symbol after VALIDER is not marked; the reset takes every mark away.
        form.Edit1->setText(QStringLiteral("Na"));
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(marked(form.Edit1), QString());
        QVERIFY(!marked(form.Edit7).isEmpty());
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.Edit7->palette().color(QPalette::Text), normal);
        QCOMPARE(form.Edit7->toolTip(), QStringLiteral("entrer le quatrieme élément"));
        QCOMPARE(form.Edit7->accessibleDescription(), QString());
        QVERIFY(boxes.messages().isEmpty());
    }

    // ---- The formula typed as text ----------------------------------------------

    // Without a group, a fourth and fifth element go into the group's slots
    // with the multiplier 1, and the note says so.
    void four_elements_without_a_group_fill_the_group_s_slots_with_the_multiplier_1() {
        MessageRecorder boxes;
        TForm1 form;
        form.Edit13->setText(QStringLiteral("NaHCO3"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QStringList shown;
        for (QLineEdit* box : SlotBoxes(form))
            shown << box->text();
        QCOMPARE(shown, (QStringList{"Na", "1", "H", "1", "C", "1", "O", "3", "", "0", "1"}));
        QCOMPARE(form.Edit9->text(), QStringLiteral("84.0"));
        QVERIFY(MemoLines(form.Memo1).contains(QStringLiteral(" calcul partiel de  M {O}  X 3=48")));
        QCOMPARE(
            form.Label7->text(),
            QStringLiteral("Faute de place, O est mis entre les parenthèses avec le multiplicateur 1, qui ne "
                           "change pas la masse molaire."));
        QVERIFY(boxes.messages().isEmpty());
    }

    void a_typed_formula_fills_the_slots_and_validates_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("filled");  // Edit1, Edit2, Edit3, ..., Edit10, Edit11, Edit12
        QTest::addColumn<QString>("total");
        QTest::newRow("CuSO4·5H2O") << "CuSO4·5H2O"
                                    << QStringList{"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1", "5"}
                                    << "249.6";
        QTest::newRow("Ca(OH)2") << "Ca(OH)2"
                                 << QStringList{"Ca", "1", "", "0", "", "0", "O", "1", "H", "1", "2"}
                                 << "74.1";
        QTest::newRow("(NH4)2SO4") << "(NH4)2SO4"
                                   << QStringList{"S", "1", "O", "4", "", "0", "N", "1", "H", "4", "2"}
                                   << "132.1";
        QTest::newRow("MgCl2 * 6 H2O")
            << "MgCl2 * 6 H2O" << QStringList{"Mg", "1", "Cl", "2", "", "0", "H", "2", "O", "1", "6"}
            << "203.3";
        QTest::newRow("C6H12O6, no group")
            << "C6H12O6" << QStringList{"C", "6", "H", "12", "O", "6", "", "0", "", "0", "1"} << "180.0";
    }
    void a_typed_formula_fills_the_slots_and_validates() {
        QFETCH(QString, formula);
        QFETCH(QStringList, filled);
        QFETCH(QString, total);
        MessageRecorder boxes;
        TForm1 form;
        // Slots typed by hand before: every one of them is replaced.
        form.Button1Click();
        for (QLineEdit* box : SlotBoxes(form))
            box->setText(QStringLiteral("7"));
        const QStringList memoBefore = MemoLines(form.Memo1);
        form.Edit13->setText(formula);
        QTest::mouseClick(form.Button5, Qt::LeftButton);

        QStringList shown;
        for (QLineEdit* box : SlotBoxes(form))
            shown << box->text();
        QCOMPARE(shown, filled);
        QCOMPARE(form.Edit9->text(), total);
        // The transcript: the formula, then VALIDER's lines for the filled slots.
        const QStringList lines = MemoLines(form.Memo1);
        QCOMPARE(lines.mid(0, memoBefore.size()), memoBefore);
        QCOMPARE(lines.at(memoBefore.size()), "formule entrée : " + formula);
        QCOMPARE(lines.mid(memoBefore.size() + 1).filter(QStringLiteral("calcul partiel")).size(), 5);
        QCOMPARE(lines.mid(lines.size() - 5), ClosingLines(total));
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(form.Label7->text(), QString());
    }

    // The whole transcript of the default formula typed as text, in a fresh window.
    void the_default_formula_typed_as_text_gives_the_line_and_the_default_transcript() {
        TForm1 form;
        form.Edit13->setText(QStringLiteral("CuSO4·5H2O"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QStringList expected{"déroulement des calculs de cette masse molaire",
                             "",
                             "formule entrée : CuSO4·5H2O",
                             " calcul partiel de  M {Cu}X 1=63.5",
                             " calcul partiel de  M {S}  X 1=32.1",
                             " calcul partiel de  M {O}  X 4=64",
                             " calcul partiel de  M {H}  X 10=10",
                             " calcul partiel de  M {O}  X 5=80"};
        expected += ClosingLines("249.6");
        QCOMPARE(MemoLines(form.Memo1), expected);

        // VALIDER alone writes no formula line.
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(MemoLines(form.Memo1).count(QStringLiteral("formule entrée : CuSO4·5H2O")), 1);
        QCOMPARE(MemoLines(form.Memo1).size(), expected.size() + 10);
    }

    void enter_in_the_formula_box_does_what_the_button_does() {
        MessageRecorder boxes;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, windows::testing::kWaitTimeoutMs));
        form.Edit13->setFocus();
        QTest::keyClicks(form.Edit13, QStringLiteral("Ca(OH)2"));
        QTest::keyClick(form.Edit13, Qt::Key_Return);
        QCOMPARE(form.Edit1->text(), QStringLiteral("Ca"));
        QCOMPARE(form.Edit12->text(), QStringLiteral("2"));
        QCOMPARE(form.Edit9->text(), QStringLiteral("74.1"));
        QCOMPARE(MemoLines(form.Memo1).count(QStringLiteral("formule entrée : Ca(OH)2")), 1);

        form.Edit13->setText(QStringLiteral("Fe3+"));
        QTest::keyClick(form.Edit13, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(form.Edit1->text(), QStringLiteral("Ca"));
    }

    void a_refused_formula_shows_its_message_and_changes_nothing_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("charge")
            << "Fe3+"
            << "«\u00A0+\u00A0» (position 4)\u00A0: le programme ne lit pas les charges. La masse molaire "
               "d'un ion est celle de ses atomes\u00A0: écrivez la formule sans la charge (SO4 pour SO4²⁻), "
               "ou remplissez les cases à la main.";
        QTest::newRow("unknown symbol after ·")
            << "CuSO4·5H2Q"
            << "«\u00A0Q\u00A0» (position 10) n'est pas un symbole d'élément du tableau. Attention aux "
               "majuscules\u00A0: Co est le cobalt, CO le carbone et l'oxygène. Corrigez la formule, ou "
               "remplissez les cases à la main.";
        QTest::newRow("blanks before, counted")
            << "  CuSO4·5H2Q"
            << "«\u00A0Q\u00A0» (position 12) n'est pas un symbole d'élément du tableau. Attention aux "
               "majuscules\u00A0: Co est le cobalt, CO le carbone et l'oxygène. Corrigez la formule, ou "
               "remplissez les cases à la main.";
        QTest::newRow("empty") << "   "
                               << "La case formule est vide\u00A0: écrivez une formule, par exemple "
                                  "CuSO4·5H2O, ou remplissez les cases à la main.";
    }
    void a_refused_formula_shows_its_message_and_changes_nothing() {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        MessageRecorder boxes;
        TForm1 form;
        form.Edit13->setText(QStringLiteral("CH3COOH"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        form.Edit2->setText(QStringLiteral("3"));  // and one slot changed by hand
        QStringList slotsBefore;
        for (QLineEdit* box : SlotBoxes(form))
            slotsBefore << box->text();
        const QString memoBefore = form.Memo1->toPlainText();
        const QString noteBefore = form.Label7->text();

        form.Edit13->setText(formula);
        QString resultShown = QStringLiteral("not shown");
        boxes.onShow = [&](const ModalMessage&) { resultShown = form.Edit9->text(); };
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Plain, "Vialune 1.7", message}}));
        QStringList slotsAfter;
        for (QLineEdit* box : SlotBoxes(form))
            slotsAfter << box->text();
        QCOMPARE(slotsAfter, slotsBefore);
        // The total of CH3COOH no longer stands beside the refused formula.
        QCOMPARE(resultShown, QString());
        QCOMPARE(form.Edit9->text(), QString());
        QVERIFY(!form.Button6->isEnabled());
        QCOMPARE(form.Memo1->toPlainText(), memoBefore);
        QCOMPARE(form.Label7->text(), noteBefore);
        QCOMPARE(form.Edit13->text(), formula);  // left to be corrected
    }

    void the_note_says_which_repeated_elements_were_merged() {
        TForm1 form;
        QCOMPARE(form.Label7->text(), QString());
        form.Edit13->setText(QStringLiteral("CH3COOH"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QCOMPARE(form.Label7->text(),
                 QStringLiteral("C, H et O sont écrits plusieurs fois\u00A0: les nombres de chacun sont "
                                "additionnés dans une seule case."));
        QCOMPARE(form.Edit9->text(), QStringLiteral("60.0"));
        form.Edit13->setText(QStringLiteral("H2O"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QCOMPARE(form.Label7->text(), QString());
        // The note and the formula go with a new calculation.
        form.Edit13->setText(QStringLiteral("HOH"));
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        QVERIFY(!form.Label7->text().isEmpty());
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.Edit13->text(), QString());
        QCOMPARE(form.Label7->text(), QString());
    }

    // The formula's controls stand in the free space at the right of the
    // slots, in sight on a screen 1024 pixels wide: no existing control
    // moves or is covered, and the longest note fits under the box.
    void the_formula_controls_take_only_free_space() {
        TForm1 form;
        const QList<QWidget*> added{form.Label6, form.Edit13, form.Button5, form.Label7};
        QCOMPARE(windows::testing::Overlaps(added), QStringList());
        for (QWidget* control : added) {
            QVERIFY2(control->x() > form.Edit12->geometry().right(), qPrintable(control->objectName()));
            QVERIFY2(control->x() > form.GroupBox1->geometry().right(), qPrintable(control->objectName()));
            QVERIFY2(control->geometry().right() < 1024 - 16, qPrintable(control->objectName()));
        }
        QCOMPARE(form.Label6->text(), QStringLiteral("formule"));
        QVERIFY(form.Label6->geometry().bottom() < form.Edit13->y());
        QVERIFY(form.Edit13->geometry().bottom() < form.Button5->y());
        QVERIFY(form.Button5->geometry().bottom() < form.Label7->y());
        const QString longest = QStringLiteral(
            "Ca, Cl, Cu, Na et Mg sont écrits plusieurs fois\u00A0: les nombres de chacun sont additionnés "
            "dans une seule case.");
        const QRect wrapped =
            QFontMetrics(form.Label7->font())
                .boundingRect(QRect(0, 0, form.Label7->width(), 1000), Qt::TextWordWrap, longest);
        QVERIFY(wrapped.height() <= form.Label7->height());
        // Merged elements and elements put into the group: both notes.
        const QString both = QString::fromStdString(chemistry::ReadFormulaText("CaClCuNaMgCaClCuNaMg").note);
        QVERIFY(both.contains(QStringLiteral("Faute de place, Na et Mg sont mis")));
        const QRect bothWrapped =
            QFontMetrics(form.Label7->font())
                .boundingRect(QRect(0, 0, form.Label7->width(), 1000), Qt::TextWordWrap, both);
        QVERIFY2(bothWrapped.height() <= form.Label7->height(),
                 qPrintable(QString::number(bothWrapped.height())));
        QCOMPARE(form.Button5->font().pixelSize(), 16);
        QVERIFY(form.Button5->font().bold());
    }

    // Edit3 is in the tab cycle, at its tab order, between Edit1 and Edit2;
    // "imprimer la fiche", enabled once a calculation is done, comes last.
    void tab_visits_every_box_and_button_in_tab_order() {
        TForm1 form;
        form.showNormal();
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        const QList<QWidget*> expected{form.Button1, form.Edit1,  form.Edit3,    form.Edit2,   form.Edit4,
                                       form.Edit5,   form.Edit6,  form.Edit7,    form.Edit8,   form.Button2,
                                       form.Edit9,   form.Memo1,  form.Button3,  form.Button4, form.Edit10,
                                       form.Edit11,  form.Edit12, form.Button53, form.Edit13,  form.Button5,
                                       form.Button6, form.Button1};
        QCOMPARE(TabCycle(form.Button1, expected.size() - 1), expected);
    }

    void maximised_the_window_keeps_edit3_at_its_design_size() {
        TForm1 form;
        form.show();
        QVERIFY(form.isMaximized());
        QTRY_VERIFY_WITH_TIMEOUT(form.width() > 718, windows::testing::kWaitTimeoutMs);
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
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, windows::testing::kWaitTimeoutMs);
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
        QCOMPARE(named, 13 + 7 + 1);
        QCOMPARE(form.Edit9->accessibleName(), QStringLiteral("masse molaire (g/mol)"));
        QCOMPARE(form.Edit13->accessibleName(), QStringLiteral("formule"));
        QCOMPARE(form.Button5->accessibleName(), QStringLiteral("remplir les cases"));
        QCOMPARE(form.Button6->accessibleName(), QStringLiteral("imprimer la fiche"));
        QCOMPARE(form.Edit1->accessibleName(), form.Edit1->toolTip());
    }

    // With the fallback fonts, captions fit their controls and labels stop
    // before the control to their right.
    void no_caption_is_cut() {
        TForm1 form;
        for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button4, form.Button53,
                                    form.Button5, form.Button6}) {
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
