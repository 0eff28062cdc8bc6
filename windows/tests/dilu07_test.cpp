// The dilution window: what the user reads in its boxes, its help memo and
// its message boxes, for the calculation, its refusals, the check of p, the
// reset and the failures that reach the application's error display.

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "labels/CLabels.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/apropos7.h"
#include "windows/bottle_label.h"
#include "windows/dilu07.h"
#include "windows/massamole7.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::TabCycle;
using windows::testing::WhenModalShown;

namespace {

const QString kTitle = QStringLiteral("Vialune 1.7");

const QString kCorrect =
    QStringLiteral(" le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.");
const QString kIncorrect =
    QStringLiteral("le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ");
const QString kNeedNumbers = QStringLiteral("il faut entrer des nombres positifs");
const QString kNotPositive = QStringLiteral("nombre négatif ou nul  non autorisé ");
const QString kStartAgain = QStringLiteral(" recommencez avec des valeurs positives");
const QString kCannotCount = QStringLiteral(" erreur1. vous avez peut-être  entré des lettres");

ModalMessage Plain(const QString& text) {
    return {MessageKind::Plain, kTitle, text};
}
ModalMessage Error(const QString& text) {
    return {MessageKind::Error, kTitle, text};
}
// A refusal of the dilution, naming its datum.
ModalMessage Refusal(chemistry::DilutionRefusal refusal, chemistry::DilutionDatum datum) {
    return Plain(QString::fromStdString(chemistry::RefusalMessage(refusal, datum)));
}

// The lines the calculation delivers for these data, as the core gives them.
QStringList TranscriptOf(const QString& C0, const QString& C1, const QString& V1, int p,
                         chemistry::StockOrigin origin = {}) {
    QStringList lines;
    chemistry::ComputeDilution(
        C0.toStdString(), C1.toStdString(), V1.toStdString(), p,
        {.putResult = [](chemistry::DilutionText, const std::string&) {},
         .appendLine = [&lines](const std::string& line) { lines.append(QString::fromStdString(line)); }},
        origin);
    return lines;
}

// The lines of the conversion of `text`, typed in g/L, into mol/L with M.
QStringList ConversionOf(const QString& text, const QString& M, const std::string& name) {
    chemistry::ConvertedConcentration converted;
    chemistry::ConvertConcentration(text.toStdString(), chemistry::ConcentrationUnit::GramPerLitre,
                                    M.toStdString(), name, converted);
    QStringList lines;
    for (const std::string& line : converted.lines)
        lines.append(QString::fromStdString(line));
    return lines;
}

// The reasoning of the bottle-label dialog for these data.
QStringList ReasoningOf(const QString& w, const QString& d, const QString& M, int p) {
    chemistry::StockFromLabel stock;
    chemistry::ComputeStockFromLabel(w.toStdString(), d.toStdString(), M.toStdString(), p, stock);
    QStringList lines;
    for (const std::string& line : stock.lines)
        lines.append(QString::fromStdString(line));
    return lines;
}

constexpr int kMolePerLitre = TForm6::kMolePerLitreItem;
constexpr int kGramPerLitre = TForm6::kGramPerLitreItem;

}  // namespace

class Dilu07Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm6> form_;

    TForm6& Form() { return *form_; }

    void SetData(const QString& C0, const QString& C1, const QString& V1, int p) {
        Form().Edit61->setText(C0);
        Form().Edit62->setText(C1);
        Form().Edit63->setText(V1);
        Form().SpinEdit6->SetValue(p);
    }
    // V0 in L and mL scientific, in L and mL decimal, then F.
    QStringList Results() {
        return {Form().Edit64->text(), Form().Edit65->text(), Form().Edit66->text(), Form().Edit67->text(),
                Form().Edit68->text()};
    }
    QStringList DataBoxes() { return {Form().Edit61->text(), Form().Edit62->text(), Form().Edit63->text()}; }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // After a calculation, new data that are refused or fail: the five
    // results are emptied before the message shows, so no earlier result
    // stands beside them; the data and the memo stay.
    // The data may be read in g/L (`units`, of C0 and C1) with the molar mass M.
    void CalculateThenPressValiderOn(const QStringList& data, MessageRecorder& boxes,
                                     const QList<int>& units = {}, const QString& M = {}) {
        SetData("0.10", "0.010", "0.100", 2);
        Click(Form().Button65);
        QCOMPARE(Results(), (QStringList{"1.0E-02", "1.0E+01", "0.010", "10", "10"}));
        resultsWhenShown_.clear();
        boxes.onShow = [this](const ModalMessage&) { resultsWhenShown_.append(Results()); };
        memoBefore_ = MemoLines(Form().aide);
        SetData(data[0], data[1], data[2], 2);
        if (!units.isEmpty()) {
            Form().stockUnit->setCurrentIndex(units[0]);
            Form().dilutedUnit->setCurrentIndex(units[1]);
            Form().molarMass->setText(M);
        }
        Click(Form().Button65);
    }
    QList<QStringList> resultsWhenShown_;
    QStringList memoBefore_;

    // The box that the window gave the keyboard focus, with its whole text
    // selected, by object name; empty when none is so.
    QString BoxToCorrect() {
        auto* box = qobject_cast<QLineEdit*>(Form().focusWidget());
        if (!box || box->selectedText() != box->text())
            return {};
        return box->objectName();
    }

    // Fills the bottle-label dialog and presses "calculer C0 et Cm0" and "utiliser".
    void UseTheLabel(BottleLabelDialog& dialog, const QString& w, const QString& d, const QString& M) {
        Form().setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([&dialog] { return &dialog; }));
        WhenModalShown([&dialog, w, d, M](QWidget* modal) {
            QCOMPARE(modal, &dialog);
            dialog.massPercent->setText(w);
            dialog.density->setText(d);
            dialog.molarMass->setText(M);
            QTest::mouseClick(dialog.compute, Qt::LeftButton);
            QTest::mouseClick(dialog.use, Qt::LeftButton);
        });
        Click(Form().bottleLabel);
        QVERIFY(dialog.isHidden());
    }

    bool ShowActive() {
        Form().show();
        Form().activateWindow();
        return QTest::qWaitForWindowActive(&Form(), windows::testing::kWaitTimeoutMs);
    }

private slots:
    void initTestCase() { chemistry::FillElementTable(); }
    void init() {
        chemistry::SetDecimalSeparator(".");
        form_ = std::make_unique<TForm6>();
    }
    void cleanup() { form_.reset(); }

    void the_window_opens_on_zeros_p_2_and_the_help_with_its_worked_example() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("préparation d'une solution par dilution"));
        QVERIFY(Form().windowState() & Qt::WindowMaximized);
        QCOMPARE(DataBoxes(), QStringList(3, "0"));
        QCOMPARE(Results(), QStringList(5, "0"));
        QCOMPARE(Form().SpinEdit6->Value(), 2);
        QCOMPARE(MemoLines(Form().aide), TForm6::HelpText());
        QVERIFY(TForm6::HelpText().contains("V0 = 0.010 L = 10 mL"));
        QVERIFY(Form().aide->isReadOnly());
        QCOMPARE(Form().ZtSymbLabel61->text(), QStringLiteral("$mol.L$>-$>1"));
        QCOMPARE(Form().ZtSymbLabel62->text(), QStringLiteral("$mol.L$>-$>1"));
        QCOMPARE(Form().ZtSymbLabel61->palette().color(QPalette::Window), windows::clTeal);
        QCOMPARE(Form().Label64->palette().color(QPalette::WindowText), windows::clRed);
    }

    // The worked example of the help memo is what the window computes.
    void the_help_example_computes_as_the_help_says() {
        MessageRecorder boxes;
        SetData("0.10", "0.010", "0.100", 2);
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), (QStringList{"1.0E-02", "1.0E+01", "0.010", "10", "10"}));
        // The help writes V0 with the figures the decimal boxes show.
        QVERIFY(TForm6::HelpText().contains("V0 = " + Form().Edit66->text() +
                                            " L = " + Form().Edit67->text() + " mL"));
        const QStringList added = MemoLines(Form().aide).mid(TForm6::HelpText().size());
        QVERIFY(added.contains("pour prélever V0 = 10 mL : une pipette jaugée de 10 mL."));
        QVERIFY(added.contains("pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."));
    }

    void every_box_button_and_memo_has_an_accessible_name_of_its_own() {
        QStringList names;
        for (QWidget* control : Form().findChildren<QWidget*>()) {
            const bool named = qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QGroupBox*>(control) ||
                               qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QComboBox*>(control);
            if (!named || control->objectName().startsWith("qt_"))
                continue;  // the spin box's inner line edit speaks through the spin box
            QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
            names.append(control->accessibleName());
        }
        // 10 edit boxes (the name of the solution with them), 10 buttons, the memo, 4 group
        // boxes, the spin edit, the 2 unit choices
        QCOMPARE(names.size(), 28);
        names.removeDuplicates();
        QCOMPARE(names.size(), 28);
    }

    void tab_follows_the_reading_order_from_the_first_datum() {
        // A shown window starts on the first datum.
        QVERIFY(ShowActive());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Form().Edit61,
                                  windows::testing::kWaitTimeoutMs);
        // After a calculation, so that "imprimer la fiche" takes the focus too.
        SetData("0.10", "0.010", "0.100", 2);
        Click(Form().Button65);
        const QList<QWidget*> existing{Form().Edit61,    Form().Edit62,   Form().Edit63,   Form().Button61,
                                       Form().SpinEdit6, Form().Button66, Form().Button65, Form().Edit64,
                                       Form().Edit65,    Form().Edit66,   Form().Edit67,   Form().Edit68,
                                       Form().aide,      Form().Button64, Form().Button63, Form().Button62,
                                       Form().Button67};
        // The controls right of C0 and C1 come after them, M and "calculer M"
        // only while a g/L is chosen, the name of the solution under them,
        // then "imprimer la fiche".
        const QList<QWidget*> withMolePerLitre =
            existing + QList<QWidget*>{Form().stockUnit,    Form().bottleLabel, Form().dilutedUnit,
                                       Form().solutionName, Form().Button68,    Form().Edit61};
        const QList<QWidget*> withGramPerLitre =
            existing + QList<QWidget*>{
                           Form().stockUnit,        Form().bottleLabel,  Form().dilutedUnit, Form().molarMass,
                           Form().computeMolarMass, Form().solutionName, Form().Button68,    Form().Edit61};
        for (const QList<QWidget*>& expected : {withMolePerLitre, withGramPerLitre}) {
            Form().dilutedUnit->setCurrentIndex(expected == withGramPerLitre ? kGramPerLitre : kMolePerLitre);
            const QList<QWidget*> cycle = TabCycle(Form().Edit61, int(expected.size()) - 1);
            QCOMPARE(cycle.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                QWidget* reached = cycle[i];
                if (reached && reached->parentWidget() == Form().SpinEdit6)
                    reached = Form().SpinEdit6;
                QVERIFY2(reached == expected[i], qPrintable(QString::number(i)));
            }
        }
    }

    void valider_fills_the_five_boxes_and_appends_the_transcript() {
        QFETCH(QString, separator);
        QFETCH(QStringList, data);
        QFETCH(int, p);
        QFETCH(QStringList, results);
        chemistry::SetDecimalSeparator(separator.toStdString());
        MessageRecorder boxes;
        SetData(data[0], data[1], data[2], p);
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), results);
        const QStringList added = MemoLines(Form().aide).mid(TForm6::HelpText().size());
        QCOMPARE(added, TranscriptOf(data[0], data[1], data[2], p));
        QCOMPARE(added.filter(QStringLiteral("vérifiez l'unité : V1 est en litres")).size(),
                 data[2] == "250" ? 1 : 0);
    }
    void valider_fills_the_five_boxes_and_appends_the_transcript_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("data");  // C0, C1, V1
        QTest::addColumn<int>("p");
        QTest::addColumn<QStringList>("results");  // V0: L, mL scientific; L, mL decimal; F
        QTest::newRow("help example, p 1") << "." << QStringList{"0.10", "0.010", "0.100"} << 1
                                           << QStringList{"1E-2", "1E+1", "0.01", "10", "10"};
        QTest::newRow("12 mL, p 2") << "." << QStringList{"0.5", "0.02", "0.3"} << 2
                                    << QStringList{"1.2E-02", "1.2E+01", "0.012", "12", "25"};
        // 250 typed for 250 mL: computed all the same, with a caution in the memo.
        QTest::newRow("V1 typed in mL") << "." << QStringList{"1", "0.1", "250"} << 2
                                        << QStringList{"2.5E+01", "2.5E+04", "25", "25000", "10"};
        QTest::newRow("comma") << "," << QStringList{"0,5", "0,02", "0,3"} << 3
                               << QStringList{"1,20E-02", "1,20E+01", "0,0120", "12,0", "25,0"};
        // The numeric keypad's point under French settings, and the reverse:
        // read all the same, the results written with the separator in force.
        QTest::newRow("points while the comma is in force")
            << "," << QStringList{"0.5", "0.02", "0,3"} << 3
            << QStringList{"1,20E-02", "1,20E+01", "0,0120", "12,0", "25,0"};
        QTest::newRow("commas while the point is in force")
            << "." << QStringList{"0,5", "0,02", "0.3"} << 3
            << QStringList{"1.20E-02", "1.20E+01", "0.0120", "12.0", "25.0"};
        // 0.01875 L = 18.75 mL by hand: both units round the tie alike.
        QTest::newRow("0.01875 L, a tie") << "," << QStringList{"0,0800", "0,0300", "0,0500"} << 3
                                          << QStringList{"1,88E-02", "1,88E+01", "0,0188", "18,8", "2,67"};
    }

    // The message names the datum at fault and the focus goes into its box,
    // its text selected, ready to be typed over.
    void a_refusal_empties_the_results_before_its_message_and_keeps_the_data_and_memo() {
        QFETCH(QStringList, data);
        QFETCH(int, refusal);
        QFETCH(int, datum);
        QFETCH(QString, box);
        MessageRecorder boxes;
        CalculateThenPressValiderOn(data, boxes);
        QCOMPARE(boxes.messages(), QList{Refusal(static_cast<chemistry::DilutionRefusal>(refusal),
                                                 static_cast<chemistry::DilutionDatum>(datum))});
        QCOMPARE(resultsWhenShown_, QList<QStringList>{QStringList(5, "")});
        QCOMPARE(Results(), QStringList(5, ""));
        QCOMPARE(MemoLines(Form().aide), memoBefore_);
        QCOMPARE(DataBoxes(), data);
        QCOMPARE(BoxToCorrect(), box);
    }
    void a_refusal_empties_the_results_before_its_message_and_keeps_the_data_and_memo_data() {
        QTest::addColumn<QStringList>("data");  // C0, C1, V1
        QTest::addColumn<int>("refusal");       // a chemistry::DilutionRefusal
        QTest::addColumn<int>("datum");         // a chemistry::DilutionDatum
        QTest::addColumn<QString>("box");       // the box given the focus
        using chemistry::DilutionDatum;
        QTest::newRow("the first opening's zeros")
            << QStringList{"0", "0", "0"} << int(chemistry::DilutionRefusal::NotPositive)
            << int(DilutionDatum::StockConcentration) << "Edit61";
        QTest::newRow("empty volume")
            << QStringList{"1", "0.1", ""} << int(chemistry::DilutionRefusal::EmptyDatum)
            << int(DilutionDatum::TargetVolume) << "Edit63";
        QTest::newRow("empty stock concentration")
            << QStringList{"", "0.1", "0.1"} << int(chemistry::DilutionRefusal::EmptyDatum)
            << int(DilutionDatum::StockConcentration) << "Edit61";
        QTest::newRow("negative concentration")
            << QStringList{"1", "-0.1", "0.1"} << int(chemistry::DilutionRefusal::NotPositive)
            << int(DilutionDatum::TargetConcentration) << "Edit62";
        QTest::newRow("C1 equal to C0")
            << QStringList{"0.1", "0.10", "0.1"} << int(chemistry::DilutionRefusal::NotADilution)
            << int(DilutionDatum::TargetConcentration) << "Edit62";
        QTest::newRow("C1 above C0") << QStringList{"0.1", "0.5", "0.1"}
                                     << int(chemistry::DilutionRefusal::NotADilution)
                                     << int(DilutionDatum::TargetConcentration) << "Edit62";
        QTest::newRow("0.09 mL") << QStringList{"1", "0.0009", "0.1"}
                                 << int(chemistry::DilutionRefusal::TooSmallToMeasure)
                                 << int(DilutionDatum::TargetVolume) << "Edit63";
    }

    void a_failure_empties_the_results_before_the_error_display_and_keeps_the_memo() {
        QFETCH(QStringList, data);
        QFETCH(QString, shown);
        MessageRecorder boxes;
        CalculateThenPressValiderOn(data, boxes);
        QCOMPARE(boxes.messages(), QList<ModalMessage>{Error(shown)});
        QCOMPARE(resultsWhenShown_, QList<QStringList>{QStringList(5, "")});
        QCOMPARE(Results(), QStringList(5, ""));
        QCOMPARE(MemoLines(Form().aide), memoBefore_);
        QCOMPARE(DataBoxes(), data);
        boxes.onShow = nullptr;
        // The window goes on.
        boxes.clear();
        SetData("0.10", "0.010", "0.100", 2);
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Form().Edit67->text(), QStringLiteral("10"));
    }
    void a_failure_empties_the_results_before_the_error_display_and_keeps_the_memo_data() {
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a comma and a point in one number")
            << QStringList{"1", "0,5.1", "0.1"} << "'0,5.1' is not a valid floating point value.";
        QTest::newRow("letters") << QStringList{"abc", "0.1", "0.1"}
                                 << "'abc' is not a valid floating point value.";
        QTest::newRow("a datum beyond the 64-bit range")
            << QStringList{"1e400", "0.1", "0.1"} << "Floating point overflow.";
        QTest::newRow("a factor beyond the 64-bit range")
            << QStringList{"1e300", "1e-10", "1"} << "Floating point overflow.";
    }

    void every_calculation_adds_its_lines_and_the_newest_is_shown() {
        QVERIFY(ShowActive());
        SetData("0.5", "0.02", "0.3", 2);
        const QStringList transcript = TranscriptOf("0.5", "0.02", "0.3", 2);
        for (int i = 1; i <= 3; ++i)
            Click(Form().Button65);
        const QStringList memo = MemoLines(Form().aide);
        const qsizetype help = TForm6::HelpText().size();
        QCOMPARE(memo.size(), help + 3 * transcript.size());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(memo.mid(help + transcript.size() * i, transcript.size()), transcript);
        QTRY_VERIFY_WITH_TIMEOUT(Form().aide->verticalScrollBar()->maximum() > 0,
                                 windows::testing::kWaitTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Form().aide->verticalScrollBar()->value(),
                                  Form().aide->verticalScrollBar()->maximum(),
                                  windows::testing::kWaitTimeoutMs);
    }

    // A screen reader's press action never takes the focus from the spin
    // edit: the window still reads p within 1 to 10 and shows what it read.
    void a_press_that_leaves_the_focus_in_the_spin_edit_reads_p_within_1_to_10() {
        MessageRecorder boxes;
        QVERIFY(ShowActive());
        SetData("0.10", "0.010", "0.100", 2);
        Form().SpinEdit6->setFocus(Qt::OtherFocusReason);
        Form().SpinEdit6->findChild<QLineEdit*>()->clear();
        QTest::keyClicks(Form().SpinEdit6, "15");
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Form().Button65);
        QVERIFY(access && access->actionInterface());
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE_WITH_TIMEOUT(Results(),
                                  (QStringList{"1.000000000E-02", "1.000000000E+01", "0.01000000000",
                                               "10.00000000", "10.00000000"}),
                                  windows::testing::kWaitTimeoutMs);
        QVERIFY(boxes.messages().isEmpty());
        QVERIFY(Form().SpinEdit6->hasFocus());
        QCOMPARE(Form().SpinEdit6->text(), QStringLiteral("10"));
    }

    void the_reset_empties_the_eight_boxes_rewrites_the_memo_and_keeps_p() {
        SetData("0.5", "0.02", "0.3", 4);
        Click(Form().Button65);
        Click(Form().Button64);
        QCOMPARE(DataBoxes(), QStringList(3, ""));
        QCOMPARE(Results(), QStringList(5, ""));
        QCOMPARE(MemoLines(Form().aide), TForm6::ResetText());
        QCOMPARE(Form().SpinEdit6->Value(), 4);
        // Then valider refuses the empty boxes, naming the first.
        MessageRecorder boxes;
        Click(Form().Button65);
        QCOMPARE(boxes.messages(), QList{Plain("C0\u00A0: " + kNeedNumbers)});
    }

    // The check reads C1 as the concentration, V1 as the volume and C0 as the
    // third datum: counts 2 (0.10), 2 (0.010) and 3 (0.100) make p = 2 correct.
    void verifier_judges_p_against_c0_c1_and_v1() {
        QFETCH(QStringList, data);
        QFETCH(int, p);
        QFETCH(QList<ModalMessage>, messages);
        QFETCH(int, pAfter);
        MessageRecorder boxes;
        SetData(data[0], data[1], data[2], p);
        Click(Form().Button61);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(Form().SpinEdit6->Value(), pAfter);
        QCOMPARE(DataBoxes(), data);
    }
    void verifier_judges_p_against_c0_c1_and_v1_data() {
        QTest::addColumn<QStringList>("data");  // C0, C1, V1
        QTest::addColumn<int>("p");
        QTest::addColumn<QList<ModalMessage>>("messages");
        QTest::addColumn<int>("pAfter");
        QTest::newRow("help example, p 2")
            << QStringList{"0.10", "0.010", "0.100"} << 2 << QList{Plain(kCorrect)} << 2;
        QTest::newRow("help example, p 3")
            << QStringList{"0.10", "0.010", "0.100"} << 3 << QList{Plain(kIncorrect + "2")} << 2;
        QTest::newRow("C0 has one figure")
            << QStringList{"0.1", "0.010", "0.100"} << 2 << QList{Plain(kIncorrect + "1")} << 1;
        QTest::newRow("C1 has one figure")
            << QStringList{"0.10", "0.01", "0.100"} << 2 << QList{Plain(kIncorrect + "1")} << 1;
        QTest::newRow("V1 has one figure")
            << QStringList{"0.10", "0.010", "0.1"} << 2 << QList{Plain(kIncorrect + "1")} << 1;
        // Counted whatever the separator.
        QTest::newRow("commas and points")
            << QStringList{"0,10", "0.010", "0,1"} << 2 << QList{Plain(kIncorrect + "1")} << 1;
    }

    // p, then C1, V1 and C0 are checked positive: a negative C1 resets the
    // window, and V1 and C0, now empty, are reported in this order.
    void verifier_with_a_negative_c1_resets_the_window_between_its_messages() {
        MessageRecorder boxes;
        SetData("0.10", "-1", "0.100", 2);
        Click(Form().Button61);
        QCOMPARE(boxes.messages().size(), 5);
        QCOMPARE(boxes.messages().mid(0, 4),
                 (QList{Plain(kNotPositive), Plain(kStartAgain), Plain(kNeedNumbers), Plain(kNeedNumbers)}));
        QVERIFY(boxes.messages()[4].text.startsWith(kCannotCount));
        QCOMPARE(DataBoxes() + Results(), QStringList(8, ""));
        QCOMPARE(MemoLines(Form().aide), TForm6::ResetText());
    }

    void the_first_verifier_makes_the_point_the_separator() {
        chemistry::SetDecimalSeparator(",");
        MessageRecorder boxes;
        SetData("0.10", "0.010", "0.100", 2);
        Click(Form().Button61);
        QCOMPARE(chemistry::DecimalSeparator(), std::string("."));
        Click(Form().Button65);
        QCOMPARE(boxes.messages(), QList{Plain(kCorrect)});
        QCOMPARE(Results(), (QStringList{"1.0E-02", "1.0E+01", "0.010", "10", "10"}));
    }

    void the_about_window_opens_over_this_window_and_quitter_hides_it_keeping_its_contents() {
        TForm5 about;
        Form().setAboutWindow(&about);
        QVERIFY(ShowActive());
        QWidget* shown = nullptr;
        WhenModalShown([&shown](QWidget* modal) {
            shown = modal;
            QTest::keyClick(modal, Qt::Key_Return);
        });
        Click(Form().Button63);
        QCOMPARE(shown, &about);
        QVERIFY(Form().isVisible());
        Form().hide();

        SetData("0.5", "0.02", "0.3", 3);
        Click(Form().Button65);
        const QStringList memo = MemoLines(Form().aide);
        WhenModalShown([this](QWidget*) { Click(Form().Button62); });
        QCOMPARE(Form().ShowModal(), int{windows::Form::mrCancel});
        QVERIFY(Form().isHidden());
        WhenModalShown([](QWidget* modal) { modal->close(); });
        Form().ShowModal();
        QCOMPARE(DataBoxes(), (QStringList{"0.5", "0.02", "0.3"}));
        QCOMPARE(Results(), (QStringList{"1.20E-02", "1.20E+01", "0.0120", "12.0", "25.0"}));
        QCOMPARE(MemoLines(Form().aide), memo);
    }

    // A screen reader tells the two unit choices apart: each is heard by its
    // name, then the unit it shows (Qt alone names both by their item, "mol/L").
    // It still opens as Qt's own combo box, by its press action.
    void a_screen_reader_hears_each_unit_choice_by_its_name_and_unit() {
        const auto heard = [](QWidget* choice) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(choice);
            return access ? access->text(QAccessible::Name) : QString();
        };
        const QString stock = QStringLiteral("unité de la concentration C0\u00a0: ");
        const QString diluted = QStringLiteral("unité de la concentration C1\u00a0: ");
        QCOMPARE(heard(Form().stockUnit), stock + "mol/L");
        QCOMPARE(heard(Form().dilutedUnit), diluted + "mol/L");
        Form().stockUnit->setCurrentIndex(kGramPerLitre);
        QCOMPARE(heard(Form().stockUnit), stock + "g/L");
        QCOMPARE(heard(Form().dilutedUnit), diluted + "mol/L");

        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Form().stockUnit);
        QCOMPARE(access->role(), QAccessible::ComboBox);
        QCOMPARE(access->text(QAccessible::Value), QStringLiteral("g/L"));
        QCOMPARE(access->childCount(), 1);
        QCOMPARE(access->child(0)->object(), Form().stockUnit->view());
        QCOMPARE(access->indexOfChild(access->child(0)), 0);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form(), windows::testing::kWaitTimeoutMs));
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY_WITH_TIMEOUT(Form().stockUnit->view()->isVisible(), windows::testing::kWaitTimeoutMs);
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY_WITH_TIMEOUT(!Form().stockUnit->view()->isVisible(), windows::testing::kWaitTimeoutMs);
    }

    // The unit labels beside C0 and C1 and the boxes' names follow the unit
    // chosen; M and "calculer M" are enabled while either is in g/L.
    void the_unit_choices_set_the_unit_labels_and_enable_m() {
        QList<QWidget*> massControls{Form().molarMassLabel, Form().molarMass, Form().molarMassUnit,
                                     Form().computeMolarMass};
        auto massEnabled = [&massControls] {
            QList<bool> enabled;
            for (QWidget* control : massControls)
                enabled.append(control->isEnabled());
            return enabled;
        };
        // Each has its own place, right of C0 and C1.
        QCOMPARE(windows::testing::Overlaps({Form().stockUnit, Form().bottleLabel, Form().dilutedUnit,
                                             Form().molarMassLabel, Form().molarMass, Form().molarMassUnit,
                                             Form().computeMolarMass}),
                 QStringList{});
        QCOMPARE(Form().stockUnit->currentText(), QStringLiteral("mol/L"));
        QCOMPARE(Form().dilutedUnit->currentText(), QStringLiteral("mol/L"));
        QCOMPARE(massEnabled(), QList<bool>(4, false));

        Form().stockUnit->setCurrentIndex(kGramPerLitre);
        QCOMPARE(Form().stockUnit->currentText(), QStringLiteral("g/L"));
        QCOMPARE(Form().ZtSymbLabel61->text(), QStringLiteral("$g.L$>-$>1"));
        QCOMPARE(Form().Label66->text(), QStringLiteral("g/L"));
        QCOMPARE(Form().Edit61->accessibleName(),
                 QStringLiteral("concentration de la solution mère C0 (g/L)"));
        QCOMPARE(Form().ZtSymbLabel62->text(), QStringLiteral("$mol.L$>-$>1"));
        QCOMPARE(Form().Label67->text(), QStringLiteral("mol/L"));
        QCOMPARE(massEnabled(), QList<bool>(4, true));

        Form().dilutedUnit->setCurrentIndex(kGramPerLitre);
        Form().stockUnit->setCurrentIndex(kMolePerLitre);
        QCOMPARE(Form().ZtSymbLabel61->text(), QStringLiteral("$mol.L$>-$>1"));
        QCOMPARE(Form().Label66->text(), QStringLiteral("mol/L"));
        QCOMPARE(Form().Edit61->accessibleName(),
                 QStringLiteral("concentration de la solution mère C0 (mol/L)"));
        QCOMPARE(Form().Label67->text(), QStringLiteral("g/L"));
        QCOMPARE(Form().Edit62->accessibleName(),
                 QStringLiteral("concentration de la solution fille C1 (g/L)"));
        QCOMPARE(massEnabled(), QList<bool>(4, true));

        Form().dilutedUnit->setCurrentIndex(kMolePerLitre);
        QCOMPARE(massEnabled(), QList<bool>(4, false));
    }

    // A concentration read in g/L gives the V0 of its equivalent in mol/L;
    // the memo gets the conversion's lines, then the dilution's of the
    // converted value.
    void a_concentration_in_g_per_l_gives_the_v0_of_its_equivalent_in_mol_per_l() {
        QFETCH(QString, separator);
        QFETCH(QStringList, typed);  // C0, C1, V1 as typed
        QFETCH(QList<int>, units);   // of C0 and C1
        QFETCH(QString, M);
        QFETCH(QStringList, equivalent);  // C0, C1 in mol/L, as the conversion writes them
        QFETCH(int, p);
        chemistry::SetDecimalSeparator(separator.toStdString());
        MessageRecorder boxes;
        // The equivalent first, in mol/L.
        SetData(equivalent[0], equivalent[1], typed[2], p);
        Click(Form().Button65);
        const QStringList inMolePerLitre = Results();
        QVERIFY(!inMolePerLitre.contains(""));

        const QStringList memoBefore = MemoLines(Form().aide);
        SetData(typed[0], typed[1], typed[2], p);
        Form().stockUnit->setCurrentIndex(units[0]);
        Form().dilutedUnit->setCurrentIndex(units[1]);
        Form().molarMass->setText(M);
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), inMolePerLitre);
        QStringList expected;
        if (units[0] == kGramPerLitre)
            expected += ConversionOf(typed[0], M, "C0");
        if (units[1] == kGramPerLitre)
            expected += ConversionOf(typed[1], M, "C1");
        expected += TranscriptOf(equivalent[0], equivalent[1], typed[2], p);
        QCOMPARE(MemoLines(Form().aide).mid(memoBefore.size()), expected);
        QCOMPARE(DataBoxes(), typed);
    }
    void a_concentration_in_g_per_l_gives_the_v0_of_its_equivalent_in_mol_per_l_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<QString>("M");
        QTest::addColumn<QStringList>("equivalent");
        QTest::addColumn<int>("p");
        // HCl, M = 36.5 g/mol: 365 g/L = 10 mol/L, 3.65 g/L = 0.1 mol/L.
        QTest::newRow("C0 in g/L") << "." << QStringList{"365", "0.100", "0.1000"}
                                   << QList{kGramPerLitre, kMolePerLitre} << "36.5"
                                   << QStringList{"10", "0.100"} << 3;
        QTest::newRow("C1 in g/L") << "." << QStringList{"1.00", "3.65", "0.100"}
                                   << QList{kMolePerLitre, kGramPerLitre} << "36.5"
                                   << QStringList{"1.00", "0.1"} << 3;
        QTest::newRow("both in g/L") << "." << QStringList{"365", "3.65", "0.250"}
                                     << QList{kGramPerLitre, kGramPerLitre} << "36.5"
                                     << QStringList{"10", "0.1"} << 2;
        // NaCl, M = 58.5 g/mol: 117 g/L = 2 mol/L.
        QTest::newRow("comma") << "," << QStringList{"117", "0,200", "0,500"}
                               << QList{kGramPerLitre, kMolePerLitre} << "58,5" << QStringList{"2", "0,200"}
                               << 3;
    }

    // The conversion's lines say which unit was typed, then convert once.
    void the_memo_says_the_concentration_was_typed_in_g_per_l_and_converts_it() {
        MessageRecorder boxes;
        SetData("365", "0.100", "0.1000", 3);
        Form().stockUnit->setCurrentIndex(kGramPerLitre);
        Form().molarMass->setText("36.5");
        const qsizetype before = MemoLines(Form().aide).size();
        Click(Form().Button65);
        const QStringList added = MemoLines(Form().aide).mid(before, 2);
        QCOMPARE(added, (QStringList{
                            "vous avez entré la concentration C0 en g/L: Cm0 = 365 g/L",
                            "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C0 = Cm0 / M = "
                            "365 g/L / 36.5 g/mol = 10 mol/L",
                        }));
        QCOMPARE(Form().Edit67->text(), QStringLiteral("1.00"));  // 0.100 x 100.0 mL / 10
    }

    // A g/L without a usable M, or a g/L that is no positive number, is
    // refused like a dilution: the results emptied before the message, the
    // data and the memo kept. An unreadable M reaches the error display.
    void a_g_per_l_without_a_usable_m_is_refused() {
        QFETCH(QStringList, data);  // C0, C1, V1
        QFETCH(QList<int>, units);
        QFETCH(QString, M);
        QFETCH(ModalMessage, shown);
        QFETCH(QString, box);
        MessageRecorder boxes;
        CalculateThenPressValiderOn(data, boxes, units, M);
        QCOMPARE(boxes.messages(), QList{shown});
        QCOMPARE(resultsWhenShown_, QList<QStringList>{QStringList(5, "")});
        QCOMPARE(Results(), QStringList(5, ""));
        QCOMPARE(MemoLines(Form().aide), memoBefore_);
        QCOMPARE(DataBoxes(), data);
        QCOMPARE(Form().molarMass->text(), M);
        // A refusal puts the focus in the box it names; a failure moves nothing.
        if (!box.isEmpty())
            QCOMPARE(BoxToCorrect(), box);
    }
    void a_g_per_l_without_a_usable_m_is_refused_data() {
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<QString>("M");
        QTest::addColumn<ModalMessage>("shown");
        QTest::addColumn<QString>("box");  // the box given the focus; none for a failure
        const QList<int> stockInGrams{kGramPerLitre, kMolePerLitre};
        const QList<int> dilutedInGrams{kMolePerLitre, kGramPerLitre};
        const auto empty = [](const char* datum) {
            return Plain(datum + QStringLiteral("\u00A0: ") + kNeedNumbers);
        };
        const auto notPositive = [](const char* datum) {
            return Plain(datum + QStringLiteral("\u00A0: ") + kNotPositive);
        };
        QTest::newRow("C0 in g/L, M empty")
            << QStringList{"365", "0.1", "0.1"} << stockInGrams << "" << empty("M") << "molarMass";
        QTest::newRow("C1 in g/L, M empty")
            << QStringList{"1", "3.65", "0.1"} << dilutedInGrams << "" << empty("M") << "molarMass";
        QTest::newRow("M zero") << QStringList{"365", "0.1", "0.1"} << stockInGrams << "0" << notPositive("M")
                                << "molarMass";
        QTest::newRow("M negative") << QStringList{"1", "3.65", "0.1"} << dilutedInGrams << "-36.5"
                                    << notPositive("M") << "molarMass";
        QTest::newRow("C0 in g/L empty")
            << QStringList{"", "0.1", "0.1"} << stockInGrams << "36.5" << empty("C0") << "Edit61";
        QTest::newRow("C1 in g/L negative")
            << QStringList{"1", "-3.65", "0.1"} << dilutedInGrams << "36.5" << notPositive("C1") << "Edit62";
        // Converted, 3.65 g/L is C1 = 0.1 mol/L = C0: no dilution.
        QTest::newRow("C1 converted equal to C0")
            << QStringList{"0.1", "3.65", "0.1"} << dilutedInGrams << "36.5"
            << Refusal(chemistry::DilutionRefusal::NotADilution,
                       chemistry::DilutionDatum::TargetConcentration)
            << "Edit62";
        QTest::newRow("M unreadable") << QStringList{"365", "0.1", "0.1"} << stockInGrams << "abc"
                                      << Error("'abc' is not a valid floating point value.") << "";
        QTest::newRow("C0 beyond the 64-bit range once converted")
            << QStringList{"1e300", "0.1", "0.1"} << stockInGrams << "1e-300"
            << Error("Floating point overflow.") << "";
    }

    // "calculer M" opens the molar-mass window and brings its total back into M.
    void calculer_m_brings_the_molar_mass_windows_total_back_into_m() {
        TForm1 molarMassWindow;
        Form().setMolarMassWindow(&molarMassWindow);
        Form().stockUnit->setCurrentIndex(kGramPerLitre);
        WhenModalShown([&molarMassWindow](QWidget* modal) {
            QCOMPARE(modal, &molarMassWindow);
            molarMassWindow.Edit13->setText("HCl");
            QTest::mouseClick(molarMassWindow.Button5, Qt::LeftButton);
            QTest::mouseClick(molarMassWindow.Button3, Qt::LeftButton);  // "Quitter"
        });
        Click(Form().computeMolarMass);
        QVERIFY(molarMassWindow.isHidden());
        QCOMPARE(Form().molarMass->text(), QStringLiteral("36.5"));
    }

    // ... and names the solution by the formula typed there, unless a name
    // was typed by hand; the name heads the sheet and the transcript.
    void calculer_m_names_the_solution_by_its_formula() {
        TForm1 molarMassWindow;
        Form().setMolarMassWindow(&molarMassWindow);
        Form().dilutedUnit->setCurrentIndex(kGramPerLitre);
        const auto computeFrom = [&molarMassWindow, this](const QString& formula) {
            WhenModalShown([&molarMassWindow, formula](QWidget*) {
                molarMassWindow.Edit13->setText(formula);
                QTest::mouseClick(molarMassWindow.Button5, Qt::LeftButton);
                QTest::mouseClick(molarMassWindow.Button3, Qt::LeftButton);
            });
            Click(Form().computeMolarMass);
            QVERIFY(molarMassWindow.isHidden());
        };
        QCOMPARE(Form().solutionName->text(), QString());
        computeFrom(QStringLiteral("HCl"));
        QCOMPARE(Form().molarMass->text(), QStringLiteral("36.5"));
        QCOMPARE(Form().solutionName->text(), QStringLiteral("HCl"));

        MessageRecorder boxes;
        SetData("1", "3.65", "0.1000", 3);
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(MemoLines(Form().aide).filter(QStringLiteral("nom de la solution")),
                 QStringList{QStringLiteral("nom de la solution : HCl")});
        QVERIFY(Form().lastSheet());
        QCOMPARE(Form().lastSheet()->name, std::string("HCl"));

        // A name typed by hand stays.
        Form().solutionName->setText(QStringLiteral("acide chlorhydrique"));
        computeFrom(QStringLiteral("NaCl"));
        QCOMPARE(Form().molarMass->text(), QStringLiteral("58.5"));
        QCOMPARE(Form().solutionName->text(), QStringLiteral("acide chlorhydrique"));
        // The reset empties it.
        Click(Form().Button64);
        QCOMPARE(Form().solutionName->text(), QString());
    }

    // From the label of a bottle of hydrochloric acid, 37 %, d = 1.19, to the
    // volume to pipette for 100.0 mL at 0.100 mol/L, in this one window:
    // C0 = 0.37 x 1.19 x 1000 / 36.5 = 12.0630136986301 mol/L, with all its
    // figures (12.1 to 3 figures is for the eye only),
    // V0 = 0.100 x 0.1000 / 12.063... = 8.29E-04 L = 0.829 mL, F = 12.06 / 0.100 = 121.
    // The label's "calculer M" names the dilution's solution on "utiliser".
    void the_labels_formula_names_the_solution() {
        BottleLabelDialog dialog;
        TForm1 molarMassWindow;
        dialog.setMolarMassWindow(&molarMassWindow);
        Form().setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([&dialog] { return &dialog; }));
        WhenModalShown([&dialog, &molarMassWindow](QWidget*) {
            dialog.massPercent->setText("37");
            dialog.density->setText("1.19");
            WhenModalShown([&molarMassWindow](QWidget*) {
                molarMassWindow.Edit13->setText("HCl");
                QTest::mouseClick(molarMassWindow.Button5, Qt::LeftButton);
                QTest::mouseClick(molarMassWindow.Button3, Qt::LeftButton);
            });
            QTest::mouseClick(dialog.computeMolarMass, Qt::LeftButton);
            QTest::mouseClick(dialog.compute, Qt::LeftButton);
            QTest::mouseClick(dialog.use, Qt::LeftButton);
        });
        Click(Form().bottleLabel);
        QVERIFY(dialog.isHidden());
        QCOMPARE(Form().Edit61->text(), QStringLiteral("12.0630136986301"));
        QCOMPARE(Form().solutionName->text(), QStringLiteral("HCl"));
    }

    void utiliser_fills_c0_and_the_memo_and_valider_gives_the_volume_of_acid_to_pipette() {
        BottleLabelDialog dialog;
        Form().setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([&dialog] { return &dialog; }));
        MessageRecorder boxes;
        SetData("365", "0.100", "0.1000", 3);
        Form().stockUnit->setCurrentIndex(kGramPerLitre);  // the dialog's C0 is in mol/L
        const QStringList memoBefore = MemoLines(Form().aide);
        int figuresAsked = 0;
        WhenModalShown([&dialog, &figuresAsked](QWidget* modal) {
            QCOMPARE(modal, &dialog);
            figuresAsked = dialog.significantFigures();
            dialog.massPercent->setText("37");
            dialog.density->setText("1.19");
            dialog.molarMass->setText("36.5");
            QTest::mouseClick(dialog.compute, Qt::LeftButton);
            QTest::mouseClick(dialog.use, Qt::LeftButton);
        });
        Click(Form().bottleLabel);
        QVERIFY(dialog.isHidden());
        QCOMPARE(figuresAsked, 3);
        QCOMPARE(Form().Edit61->text(), QStringLiteral("12.0630136986301"));
        QCOMPARE(Form().Edit61->cursorPosition(), 0);  // the box, too narrow, shows "12.06..."
        QCOMPARE(Form().stockUnit->currentIndex(), kMolePerLitre);
        const QStringList reasoning = ReasoningOf("37", "1.19", "36.5", 3);
        QCOMPARE(MemoLines(Form().aide), memoBefore + reasoning);

        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), (QStringList{"8.29E-04", "8.29E-01", "0.000829", "0.829", "121"}));
        const QStringList transcript =
            TranscriptOf("12.0630136986301", "0.100", "0.1000", 3, {.concentratedLabel = true});
        QCOMPARE(MemoLines(Form().aide), memoBefore + reasoning + transcript);
        // The water goes into the flask first.
        QVERIFY(transcript.contains(
            "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 = "
            "100 mL;"));
        // The sheet carries the label's data, then its reasoning before the dilution's.
        QVERIFY(Form().lastSheet());
        const tools::Sheet& sheet = *Form().lastSheet();
        QStringList data;
        for (const tools::Quantity& datum : sheet.data)
            data.append(QString::fromStdString(datum.symbol + " = " + datum.text));
        QStringList kept;
        for (const std::string& line : sheet.transcript)
            kept << QString::fromStdString(line);
        QCOMPARE(data, (QStringList{"C0 = 12.0630136986301", "w = 37", "d = 1.19", "M = 36.5", "C1 = 0.100",
                                    "V1 = 0.1000"}));
        // Too long for its page whole: what the tables do not say, the label's
        // safety line before the steps.
        const qsizetype safety = kept.indexOf(reasoning.last());
        QVERIFY(reasoning.last().startsWith("attention : une solution commerciale"));
        QVERIFY(safety >= 0);
        QVERIFY(kept.indexOf("C0 = 12.0630136986301 mol/L (affichée à 3 chiffres significatifs)") >= 0);
        QVERIFY(kept.indexOf("au laboratoire:") > safety);
    }

    // A C0 from a label of 10 % or more is a concentrated stock, even below
    // 1 mol/L: the steps put the water first. C0 typed over, or its unit
    // changed, or the window reset, and C0 no longer comes from the label.
    // w = 10 %, d = 1.00, M = 200 g/mol: Cm0 = 100 g/L, C0 = 0.5 mol/L.
    void c0_from_a_concentrated_label_keeps_its_steps_until_c0_changes() {
        QFETCH(QString, change);
        QFETCH(bool, fromLabel);
        BottleLabelDialog dialog;
        MessageRecorder boxes;
        SetData("1", "0.05", "0.1", 2);
        UseTheLabel(dialog, "10", "1.00", "200");
        QCOMPARE(Form().Edit61->text(), QStringLiteral("0.5"));
        if (change == "typed over") {
            Form().Edit61->setText("0.50");
        } else if (change == "typed again") {
            Form().Edit61->setText("0.5");
        } else if (change == "unit") {
            Form().stockUnit->setCurrentIndex(kGramPerLitre);
            Form().molarMass->setText("200");
            Form().Edit61->setText("100");
        } else if (change == "reset") {
            Click(Form().Button64);
            SetData("0.5", "0.05", "0.1", 2);
        }
        Click(Form().Button65);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), (QStringList{"1.0E-02", "1.0E+01", "0.010", "10", "10"}));
        const QStringList memo = MemoLines(Form().aide);
        const bool waterFirst = memo.contains(
            "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole "
            "jaugée de V1 = 100 mL;");
        QCOMPARE(waterFirst, fromLabel);
        QVERIFY(Form().lastSheet());
        const bool labelOnSheet = Form().lastSheet()->data.size() == 6;
        QCOMPARE(labelOnSheet, fromLabel);
    }
    void c0_from_a_concentrated_label_keeps_its_steps_until_c0_changes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("fromLabel");
        QTest::newRow("as handed over") << "none" << true;
        // The same text is the same C0.
        QTest::newRow("the same text typed again") << "typed again" << true;
        QTest::newRow("another text of the same value") << "typed over" << false;
        QTest::newRow("the same stock typed in g/L") << "unit" << false;
        QTest::newRow("after a reset") << "reset" << false;
    }

    // "annuler" hands nothing back: C0, its unit, the results and the memo stay.
    void annuler_in_the_bottle_label_dialog_changes_nothing() {
        BottleLabelDialog dialog;
        Form().setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([&dialog] { return &dialog; }));
        SetData("365", "0.100", "0.1000", 3);
        Form().stockUnit->setCurrentIndex(kGramPerLitre);
        Form().molarMass->setText("36.5");
        Click(Form().Button65);
        const QStringList results = Results();
        const QStringList memo = MemoLines(Form().aide);
        WhenModalShown([&dialog](QWidget*) {
            dialog.massPercent->setText("37");
            dialog.density->setText("1.19");
            dialog.molarMass->setText("36.5");
            QTest::mouseClick(dialog.compute, Qt::LeftButton);
            QTest::mouseClick(dialog.cancel, Qt::LeftButton);
        });
        Click(Form().bottleLabel);
        QVERIFY(dialog.isHidden());
        QCOMPARE(DataBoxes(), (QStringList{"365", "0.100", "0.1000"}));
        QCOMPARE(Form().stockUnit->currentIndex(), kGramPerLitre);
        QCOMPARE(Results(), results);
        QCOMPARE(MemoLines(Form().aide), memo);
    }
};

WINDOW_TEST_MAIN(Dilu07Test, "Vialune 1.7")
#include "dilu07_test.moc"
