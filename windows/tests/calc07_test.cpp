// The solution-preparation window: what the user reads in its boxes, its help
// memo and its message boxes, for the calculation, the check of p, the reset
// and the failures that reach the application's error display.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "chemistry/number_text.h"
#include "chemistry/solution.h"
#include "labels/CLabels.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "sheets/preparation_sheet.h"
#include "windows/apropos7.h"
#include "windows/calc07.h"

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
const QString kUnreadable =
    QStringLiteral("erreur  de dépassement de capacité;vous n avez pas entré un nombre positif;");
// The verdict when a datum cannot be counted: the start of its long text.
const QString kCannotCount = QStringLiteral(" erreur1. vous avez peut-être  entré des lettres");

ModalMessage Plain(const QString& text) {
    return {MessageKind::Plain, kTitle, text};
}
ModalMessage Information(const QString& text) {
    return {MessageKind::Information, QStringLiteral("Information"), text};
}
ModalMessage Error(const QString& text) {
    return {MessageKind::Error, kTitle, text};
}

// The lines the calculation delivers for these data, as the core gives them.
QStringList TranscriptOf(const QString& volume, const QString& concentration, const QString& molarMass,
                         int p) {
    QStringList lines;
    std::string grams;
    chemistry::ComputeSoluteMass(
        volume.toStdString(), concentration.toStdString(), molarMass.toStdString(), p,
        {.putResult =
             [&grams](chemistry::SoluteMassText which, const std::string& text) {
                 if (which == chemistry::SoluteMassText::GramDecimal)
                     grams = text;
                 return text;
             },
         .appendLine = [&lines](const std::string& line) { lines.append(QString::fromStdString(line)); }});
    // Then the bench, for the mass the gram box shows.
    for (const std::string& line : chemistry::SolutionBenchLines(volume.toStdString(), grams))
        lines.append(QString::fromStdString(line));
    return lines;
}

// Characters of the memo counted as the original edit control holds them: a
// line break after every line takes two.
int StoredLength(const QStringList& lines) {
    int length = 0;
    for (const QString& line : lines)
        length += static_cast<int>(line.size()) + 2;
    return length;
}

}  // namespace

class Calc07Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form_;

    TForm2& Form() { return *form_; }

    void SetData(const QString& volume, const QString& concentration, const QString& molarMass, int p) {
        Form().Edit21->setText(volume);
        Form().Edit22->setText(concentration);
        Form().Edit23->setText(molarMass);
        Form().SpinEdit3->SetValue(p);
    }
    QStringList Results() {
        return {Form().Edit24->text(), Form().Edit25->text(), Form().Edit26->text(), Form().Edit27->text()};
    }
    // The four result texts the calculation gives for these data and p.
    static QStringList ResultsOf(const QStringList& data, int p) {
        QStringList results(4);
        chemistry::ComputeSoluteMass(
            data[0].toStdString(), data[1].toStdString(), data[2].toStdString(), p,
            {.putResult =
                 [&results](chemistry::SoluteMassText which, const std::string& text) {
                     results[static_cast<int>(which)] = QString::fromStdString(text);
                     return text;
                 },
             .appendLine = [](const std::string&) {}});
        return results;
    }
    QStringList DataBoxes() { return {Form().Edit21->text(), Form().Edit22->text(), Form().Edit23->text()}; }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Shows the window and makes it active, so that the focus moves as the user moves it.
    bool ShowActive() {
        Form().show();
        Form().activateWindow();
        return QTest::qWaitForWindowActive(&Form(), windows::testing::kWaitTimeoutMs);
    }

private slots:
    void init() {
        chemistry::SetDecimalSeparator(".");
        form_ = std::make_unique<TForm2>();
    }
    void cleanup() { form_.reset(); }

    void the_window_opens_on_zeros_p_2_and_the_55_lines_of_help() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("préparation d'une solution de concentration donnée"));
        QVERIFY(Form().windowState() & Qt::WindowMaximized);
        QCOMPARE(DataBoxes(), QStringList(3, "0"));
        QCOMPARE(Results(), QStringList(4, "0"));
        QCOMPARE(Form().SpinEdit3->Value(), 2);
        const QStringList help = MemoLines(Form().aide);
        QCOMPARE(help.size(), 55);
        QCOMPARE(help, TForm2::HelpText());
        QCOMPARE(StoredLength(help), 1139);
        QCOMPARE(help.front(), QStringLiteral("remarque préliminaire:"));
        QCOMPARE(help.back(), QStringLiteral("  m= 7.488 g"));
        // The worked example agrees with its own computation, 0.01 mol/L x 3.0 L = 0.03 mol.
        QCOMPARE(help.at(34 - 1), QStringLiteral("V=3.0 L"));
        QCOMPARE(help.at(44 - 1), QStringLiteral("ici:  n= 0.01mol/L x 3.0L =0.03 mol"));
        QCOMPARE(help.at(46 - 1), QStringLiteral("la quantité de matière nécessaire est 0.03 mol."));
        QVERIFY(Form().aide->isReadOnly());
    }

    void every_box_button_and_memo_has_an_accessible_name_of_its_own() {
        QStringList names;
        for (QWidget* control : Form().findChildren<QWidget*>()) {
            const bool named = qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QGroupBox*>(control) ||
                               qobject_cast<QAbstractSpinBox*>(control);
            if (!named || control->objectName().startsWith("qt_"))
                continue;  // the spin box's inner line edit speaks through the spin box
            QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
            names.append(control->accessibleName());
        }
        // 8 edit boxes (the name of the solution with them), 8 buttons, the memo, 3 group boxes,
        // the spin edit
        QCOMPARE(names.size(), 21);
        names.removeDuplicates();
        QCOMPARE(names.size(), 21);
        QCOMPARE(Form().Button25->accessibleName(), QStringLiteral(" valider les données"));
        QCOMPARE(Form().SpinEdit3->accessibleName(),
                 QStringLiteral(" D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS"));
        QCOMPARE(Form().Edit24->toolTip(), QStringLiteral("AFFICHE le résultat en Notation scientifique"));
        QCOMPARE(Form().Edit27->toolTip(),
                 QStringLiteral("AFFICHE le résultat en Notation  décimale si possible"));
    }

    void tab_runs_from_valider_through_the_data_boxes_upwards() {
        QVERIFY(ShowActive());
        // After a calculation, so that "imprimer la fiche" takes the focus too.
        MessageRecorder boxes;
        Click(Form().Button25);
        // The name of the solution, added, comes last.
        const QList<QWidget*> cycle = TabCycle(Form().Button25, 18);
        const QList<QWidget*> expected{Form().Button25, Form().Button21,     Form().Edit23,    Form().Edit22,
                                       Form().Edit21,   Form().Button22,     Form().Button31,  Form().Edit24,
                                       Form().Edit25,   Form().Edit26,       Form().Edit27,    Form().aide,
                                       Form().Button52, Form().Button23,     Form().SpinEdit3, Form().Button1,
                                       Form().Button24, Form().solutionName, Form().Button25};
        QCOMPARE(cycle.size(), expected.size());
        for (qsizetype i = 0; i < cycle.size(); ++i) {
            // The spin box's focus sits in its inner line edit.
            QWidget* reached = cycle[i];
            if (reached && reached->parentWidget() == Form().SpinEdit3)
                reached = Form().SpinEdit3;
            QVERIFY2(reached == expected[i], qPrintable(QString::number(i)));
        }
    }

    void valider_on_the_first_opening_shows_zeros_and_appends_21_lines_after_the_help() {
        MessageRecorder boxes;
        Click(Form().Button25);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), (QStringList{"0.0E+00", "0.0E+00", "0", "0"}));
        const QStringList memo = MemoLines(Form().aide);
        QCOMPARE(memo.size(), 55 + 21);
        QCOMPARE(memo.mid(0, 55), TForm2::HelpText());
        QCOMPARE(memo.mid(55), TranscriptOf("0", "0", "0", 2));
        QCOMPARE(StoredLength(memo), 1991);
    }

    void the_four_results_go_to_their_boxes() {
        QFETCH(QString, volume);
        QFETCH(QString, concentration);
        QFETCH(QString, molarMass);
        QFETCH(int, p);
        QFETCH(QStringList, results);
        MessageRecorder boxes;
        SetData(volume, concentration, molarMass, p);
        Click(Form().Button25);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), results);
        QCOMPARE(MemoLines(Form().aide).mid(55), TranscriptOf(volume, concentration, molarMass, p));
    }
    void the_four_results_go_to_their_boxes_data() {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("concentration");
        QTest::addColumn<QString>("molarMass");
        QTest::addColumn<int>("p");
        QTest::addColumn<QStringList>("results");  // Edit24 (kg) Edit25 (g) scientific, Edit26 Edit27 decimal
        QTest::newRow("help example, p 1") << "3.0"
                                           << "0.01"
                                           << "249.6" << 1 << QStringList{"7E-3", "7E+0", "0.007", "7"};
        QTest::newRow("help example, p 2")
            << "3.0"
            << "0.01"
            << "249.6" << 2 << QStringList{"7.5E-03", "7.5E+00", "0.0075", "7.5"};
        QTest::newRow("help example, p 4")
            << "3.0"
            << "0.01"
            << "249.6" << 4 << QStringList{"7.488E-03", "7.488E+00", "0.007488", "7.488"};
        QTest::newRow("120 g, p 2: no decimal form")
            << "2"
            << "1"
            << "60" << 2 << QStringList{"1.2E-01", "1.2E+02", "0.12", "1.2E2"};
        // Zero data are computed: zero gives zero, as on the first opening.
        QTest::newRow("zero volume") << "0"
                                     << "0.01"
                                     << "249.6" << 2 << QStringList{"0.0E+00", "0.0E+00", "0", "0"};
        QTest::newRow("zero molar mass, p 1") << "3.0"
                                              << "0.01"
                                              << "0" << 1 << QStringList{"0E+0", "0E+0", "0", "0"};
    }

    // No negative mass to weigh: a negative datum is refused before the
    // calculation, with the check's own two messages; the results of the
    // calculation before are emptied and its sheet dropped before the first
    // of them, the data stay as typed and the memo gets no line.
    void a_negative_datum_is_refused_before_calculating() {
        QFETCH(QStringList, data);
        MessageRecorder boxes;
        QStringList resultsAtFirstMessage;
        bool printableAtFirstMessage = true;
        boxes.onShow = [&](const ModalMessage& message) {
            if (message.text == kNotPositive) {
                resultsAtFirstMessage = Results();
                printableAtFirstMessage = Form().Button24->isEnabled();
            }
        };
        SetData("3.0", "0.01", "249.6", 2);
        Click(Form().Button25);
        const QStringList memo = MemoLines(Form().aide);
        QVERIFY(Form().lastSheet());

        SetData(data[0], data[1], data[2], 2);
        Click(Form().Button25);
        QCOMPARE(boxes.messages(), (QList{Plain(kNotPositive), Plain(kStartAgain)}));
        QCOMPARE(resultsAtFirstMessage, QStringList(4, ""));
        QCOMPARE(Results(), QStringList(4, ""));
        QCOMPARE(DataBoxes(), data);
        QCOMPARE(MemoLines(Form().aide), memo);
        QVERIFY(!printableAtFirstMessage);
        QVERIFY(!Form().lastSheet());
        QVERIFY(!Form().Button24->isEnabled());
    }
    void a_negative_datum_is_refused_before_calculating_data() {
        QTest::addColumn<QStringList>("data");  // volume, concentration, molar mass
        QTest::newRow("volume -0.25 L") << QStringList{"-0.25", "0.1", "249.6"};
        QTest::newRow("concentration") << QStringList{"3.0", "-0.01", "249.6"};
        QTest::newRow("molar mass") << QStringList{"3.0", "0.01", "-249.6"};
        QTest::newRow("two negatives, a positive mass") << QStringList{"-3.0", "-0.01", "249.6"};
        QTest::newRow("a negative beside a zero") << QStringList{"0", "0.01", "-1e-300"};
    }

    void for_p_1_the_boxes_are_written_kg_first_and_line_20_quotes_the_gram_box() {
        QFETCH(int, p);
        QFETCH(QStringList, order);
        QStringList written;
        for (QLineEdit* box : {Form().Edit24, Form().Edit25, Form().Edit26, Form().Edit27}) {
            connect(box, &QLineEdit::textChanged, this,
                    [&written, box] { written.append(box->objectName()); });
        }
        // The gram decimal box holds one character: line 20 tells what it shows.
        Form().Edit27->setMaxLength(1);
        SetData("2", "0.08", "60", p);  // 9.6 g
        Click(Form().Button25);
        QCOMPARE(written, order);
        QFETCH(QString, line20);
        QCOMPARE(MemoLines(Form().aide).at(55 + 19), line20);
    }
    void for_p_1_the_boxes_are_written_kg_first_and_line_20_quotes_the_gram_box_data() {
        QTest::addColumn<int>("p");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("line20");
        QTest::newRow("p 1") << 1 << QStringList{"Edit24", "Edit26", "Edit25", "Edit27"}
                             << "ou m =1 g en notation décimale";
        QTest::newRow("p 2") << 2 << QStringList{"Edit24", "Edit25", "Edit26", "Edit27"}
                             << "ou m =9.6 g en notation décimale";
    }

    // Each calculation adds its 21 lines, then the bench's.
    void every_calculation_adds_its_transcript_and_the_newest_is_shown() {
        QVERIFY(ShowActive());
        SetData("3.0", "0.01", "249.6", 2);
        for (int i = 1; i <= 4; ++i)
            Click(Form().Button25);
        const QStringList memo = MemoLines(Form().aide);
        const QStringList transcript = TranscriptOf("3.0", "0.01", "249.6", 2);
        QVERIFY(transcript.size() > 21);
        QCOMPARE(memo.size(), 55 + 4 * transcript.size());  // nothing is cut at 2000 characters
        QVERIFY(StoredLength(memo) > 4000);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(memo.mid(55 + transcript.size() * i, transcript.size()), transcript);
        QTRY_VERIFY_WITH_TIMEOUT(Form().aide->verticalScrollBar()->maximum() > 0,
                                 windows::testing::kWaitTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Form().aide->verticalScrollBar()->value(),
                                  Form().aide->verticalScrollBar()->maximum(),
                                  windows::testing::kWaitTimeoutMs);
    }

    // What to prepare, typed beside the data: the first line of the
    // calculation's transcript and of the sheet; a new solution empties it.
    void the_name_of_the_solution_heads_the_transcript_and_the_sheet() {
        QCOMPARE(Form().solutionNameLabel->text(), QStringLiteral("nom de la solution"));
        QCOMPARE(Form().solutionName->accessibleName(), QStringLiteral("nom de la solution (facultatif)"));
        QCOMPARE(Form().solutionName->maxLength(), 64);
        SetData("3.0", "0.01", "249.6", 2);
        Form().solutionName->setText(QStringLiteral("sulfate de cuivre(II)"));
        Click(Form().Button25);
        const QStringList memo = MemoLines(Form().aide);
        QCOMPARE(memo.at(55), QStringLiteral("nom de la solution : sulfate de cuivre(II)"));
        QCOMPARE(memo.mid(56), TranscriptOf("3.0", "0.01", "249.6", 2));
        QVERIFY(Form().lastSheet());
        QCOMPARE(Form().lastSheet()->name, std::string("sulfate de cuivre(II)"));
        Click(Form().Button31);
        QCOMPARE(Form().solutionName->text(), QString());
    }

    void the_reset_empties_the_seven_boxes_writes_six_lines_and_keeps_p() {
        SetData("3.0", "0.01", "249.6", 4);
        Click(Form().Button25);
        Click(Form().Button31);
        QCOMPARE(DataBoxes(), QStringList(3, ""));
        QCOMPARE(Results(), QStringList(4, ""));
        QCOMPARE(
            MemoLines(Form().aide),
            (QStringList{"Remarque préliminaire", "le séparateur pour les nombres décimaux",
                         "est  la virgule. ", "sa saisie s'obtient ", "soit par le point du pavé numérique, ",
                         "soit par la virgule du bloc lettres."}));
        QCOMPARE(Form().SpinEdit3->Value(), 4);
    }

    // The error display, the results emptied before it: no mass beside data
    // it was not computed from ("0.5000" under French, an empty box, "1/4").
    void a_failure_of_the_calculation_reaches_the_error_display_and_empties_the_results() {
        QFETCH(QStringList, data);
        QFETCH(QString, shown);
        MessageRecorder boxes;
        SetData("3.0", "0.01", "249.6", 2);
        Click(Form().Button25);
        QVERIFY(Form().Button24->isEnabled());
        SetData(data[0], data[1], data[2], 2);
        const QStringList memo = MemoLines(Form().aide);
        QStringList resultsShown;
        bool printable = true;
        boxes.onShow = [&](const ModalMessage&) {
            resultsShown = Results();
            printable = Form().Button24->isEnabled();
        };
        Click(Form().Button25);
        boxes.onShow = {};
        QCOMPARE(boxes.messages(), QList<ModalMessage>{Error(shown)});
        QCOMPARE(resultsShown, QStringList(4, ""));
        QVERIFY(!printable);
        QVERIFY(!Form().lastSheet());
        QCOMPARE(Results(), QStringList(4, ""));
        QCOMPARE(MemoLines(Form().aide), memo);
        QCOMPARE(DataBoxes(), data);
        // The window goes on.
        SetData("3.0", "0.01", "249.6", 2);
        Click(Form().Button25);
        QCOMPARE(Form().Edit25->text(), QStringLiteral("7.5E+00"));
    }
    void a_failure_of_the_calculation_reaches_the_error_display_and_empties_the_results_data() {
        QTest::addColumn<QStringList>("data");  // volume, concentration, molar mass
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty concentration")
            << QStringList{"1", "", "2"} << "'' is not a valid floating point value.";
        QTest::newRow("concentration read before the volume")
            << QStringList{"abc", "0,5", "2"} << "'0,5' is not a valid floating point value.";
        QTest::newRow("molar mass") << QStringList{"1", "1", "x1"}
                                    << "'x1' is not a valid floating point value.";
        QTest::newRow("a fraction") << QStringList{"1/4", "0.1", "58.5"}
                                    << "'1/4' is not a valid floating point value.";
        QTest::newRow("mass beyond the 64-bit range")
            << QStringList{"1e300", "1e300", "1"} << "Floating point overflow.";
        // Every datum is read before a negative one is refused.
        QTest::newRow("unreadable molar mass beside a negative volume")
            << QStringList{"-1", "1", "x1"} << "'x1' is not a valid floating point value.";
        QTest::newRow("negative beside a datum beyond the 64-bit range")
            << QStringList{"-1", "1e400", "2"} << "Floating point overflow.";
    }

    void the_reset_then_valider_shows_the_conversion_message_and_keeps_the_six_lines() {
        MessageRecorder boxes;
        Click(Form().Button31);
        Click(Form().Button25);
        QCOMPARE(boxes.messages(), QList<ModalMessage>{Error("'' is not a valid floating point value.")});
        QCOMPARE(MemoLines(Form().aide), TForm2::ResetText());
    }

    void verifier_judges_p_against_the_data() {
        QFETCH(QStringList, data);
        QFETCH(int, p);
        QFETCH(QList<ModalMessage>, messages);
        QFETCH(int, pAfter);
        MessageRecorder boxes;
        SetData(data[0], data[1], data[2], p);
        Click(Form().Button1);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(Form().SpinEdit3->Value(), pAfter);
        QCOMPARE(DataBoxes(), data);
    }
    void verifier_judges_p_against_the_data_data() {
        QTest::addColumn<QStringList>("data");  // volume, concentration, molar mass
        QTest::addColumn<int>("p");
        QTest::addColumn<QList<ModalMessage>>("messages");
        QTest::addColumn<int>("pAfter");
        const QStringList example{"3.0", "0.01", "249.6"};
        QTest::newRow("help example, p 2") << example << 2 << QList{Plain(kIncorrect + "1")} << 1;
        QTest::newRow("help example, p 1") << example << 1 << QList{Plain(kCorrect)} << 1;
        QTest::newRow("counts 11, 12, 11 with p 10")
            << QStringList{"1.2345678901", "12.3456789012", "9.8765432101"} << 10
            << QList{Plain(kIncorrect + "11")} << 10;
    }

    void verif_reports_through_the_window_and_resets_it_for_a_value_not_above_zero() {
        QFETCH(QString, text);
        QFETCH(QList<ModalMessage>, messages);
        QFETCH(bool, reset);
        MessageRecorder boxes;
        Form().verif(text);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(Form().Edit21->text().isEmpty(), reset);
        QCOMPARE(MemoLines(Form().aide), reset ? TForm2::ResetText() : TForm2::HelpText());
    }
    void verif_reports_through_the_window_and_resets_it_for_a_value_not_above_zero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<ModalMessage>>("messages");
        QTest::addColumn<bool>("reset");
        QTest::newRow("positive") << "2.5" << QList<ModalMessage>{} << false;
        QTest::newRow("empty") << "" << QList{Plain(kNeedNumbers)} << false;
        QTest::newRow("letters") << "abc" << QList{Information(kUnreadable)} << false;
        QTest::newRow("beyond the 64-bit range") << "1e400" << QList{Information(kUnreadable)} << false;
        QTest::newRow("minus zero") << "-0" << QList{Plain(kNotPositive), Plain(kStartAgain)} << true;
    }

    void verifier_twice_corrects_p_then_finds_it_correct_and_valider_uses_it() {
        MessageRecorder boxes;
        SetData("3.0", "0.01", "249.6", 2);
        Click(Form().Button1);
        QCOMPARE(Form().SpinEdit3->text(), QStringLiteral("1"));
        Click(Form().Button1);
        QCOMPARE(boxes.messages(), (QList{Plain(kIncorrect + "1"), Plain(kCorrect)}));
        Click(Form().Button25);
        QCOMPARE(Results(), (QStringList{"7E-3", "7E+0", "0.007", "7"}));
    }

    void verifier_with_a_negative_concentration_resets_the_window_between_its_messages() {
        MessageRecorder boxes;
        QStringList boxesAtReset;
        boxes.onShow = [&](const ModalMessage& message) {
            if (message.text == kStartAgain)
                boxesAtReset = DataBoxes() + Results();
        };
        SetData("3.0", "-1", "249.6", 2);
        Click(Form().Button1);
        QCOMPARE(boxes.messages().size(), 5);
        QCOMPARE(boxes.messages().mid(0, 4),
                 (QList{Plain(kNotPositive), Plain(kStartAgain), Plain(kNeedNumbers), Plain(kNeedNumbers)}));
        QVERIFY(boxes.messages()[4].text.startsWith(kCannotCount));
        QCOMPARE(boxesAtReset, QStringList(7, ""));
        QCOMPARE(DataBoxes() + Results(), QStringList(7, ""));
        QCOMPARE(MemoLines(Form().aide), TForm2::ResetText());
    }

    void verifier_with_a_comma_empties_the_data_boxes_only() {
        MessageRecorder boxes;
        SetData("3.0", "0,5", "249.6", 2);
        Click(Form().Button25);
        QCOMPARE(boxes.messages(), QList{Error("'0,5' is not a valid floating point value.")});
        boxes.clear();
        Form().Edit25->setText("7.5E+00");
        Click(Form().Button1);
        QCOMPARE(boxes.messages().size(), 2);
        QCOMPARE(boxes.messages()[0], Information(kUnreadable));
        QVERIFY(boxes.messages()[1].text.startsWith(kCannotCount));
        QCOMPARE(boxes.messages()[1].kind, MessageKind::Plain);
        QCOMPARE(DataBoxes(), QStringList(3, ""));
        QCOMPARE(Form().Edit25->text(), QStringLiteral("7.5E+00"));
        QCOMPARE(MemoLines(Form().aide), TForm2::HelpText());
    }

    void verifier_with_a_datum_beyond_the_64_bit_range_ends_on_the_error_display() {
        MessageRecorder boxes;
        SetData("1e400", "0.01", "249.6", 2);
        Click(Form().Button1);
        QCOMPARE(boxes.messages(), (QList{Information(kUnreadable), Error("Floating point overflow.")}));
        QCOMPARE(DataBoxes(), (QStringList{"1e400", "0.01", "249.6"}));
        QCOMPARE(Form().SpinEdit3->Value(), 2);
    }

    void the_first_verifier_makes_the_point_the_separator_for_good() {
        chemistry::SetDecimalSeparator(",");  // French regional settings
        MessageRecorder boxes;
        SetData("3,0", "0,01", "249,6", 2);
        Click(Form().Button25);
        QCOMPARE(Results(), (QStringList{"7,5E-03", "7,5E+00", "0,0075", "7,5"}));
        Click(Form().Button1);
        QCOMPARE(chemistry::DecimalSeparator(), std::string("."));
        boxes.clear();
        SetData("3.0", "0.01", "249.6", 2);
        Click(Form().Button25);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Results(), (QStringList{"7.5E-03", "7.5E+00", "0.0075", "7.5"}));
        SetData("3,0", "0,01", "249,6", 2);
        Click(Form().Button25);
        QCOMPARE(boxes.messages(), QList{Error("'0,01' is not a valid floating point value.")});
    }

    void typing_15_for_p_then_valider_shows_10_and_ten_digits() {
        MessageRecorder boxes;
        QVERIFY(ShowActive());
        SetData("3.0", "0.01", "249.6", 2);
        Form().SpinEdit3->setFocus(Qt::OtherFocusReason);
        Form().SpinEdit3->findChild<QLineEdit*>()->clear();
        QTest::keyClicks(Form().SpinEdit3, "15");
        QCOMPARE(Form().SpinEdit3->text(), QStringLiteral("15"));
        Click(Form().Button25);
        QCOMPARE(Form().SpinEdit3->text(), QStringLiteral("10"));
        QCOMPARE(Form().Edit24->text(), QStringLiteral("7.488000000E-03"));
        QCOMPARE(Form().Edit25->text(), QStringLiteral("7.488000000E+00"));
        QVERIFY(boxes.messages().isEmpty());
    }

    // A screen reader's press action and a click that leaves the focus where
    // it is never take the focus from the spin edit: the window still reads p
    // within 1 to 10, and the box shows the p it read.
    void a_press_that_leaves_the_focus_in_the_spin_edit_reads_p_within_1_to_10() {
        QFETCH(bool, verifier);
        QFETCH(bool, accessiblePress);
        QFETCH(QString, typed);
        QFETCH(int, pRead);
        QFETCH(QList<ModalMessage>, messages);
        MessageRecorder boxes;
        QVERIFY(ShowActive());
        const QStringList data = verifier ? QStringList{"1.234567890", "12.34567890", "9.876543210"}
                                          // k = 10
                                          : QStringList{"3.0", "0.01", "249.6"};
        SetData(data[0], data[1], data[2], 2);
        Form().SpinEdit3->setFocus(Qt::OtherFocusReason);
        Form().SpinEdit3->findChild<QLineEdit*>()->clear();
        QTest::keyClicks(Form().SpinEdit3, typed);
        QPushButton* button = verifier ? Form().Button1 : Form().Button25;
        if (accessiblePress) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
            QVERIFY(access && access->actionInterface());
            access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            button->click();
        }
        const QStringList results = verifier ? QStringList{"0", "0", "0", "0"} : ResultsOf(data, pRead);
        QTRY_COMPARE_WITH_TIMEOUT(Results(), results, windows::testing::kWaitTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages(), messages, windows::testing::kWaitTimeoutMs);
        QVERIFY(Form().SpinEdit3->hasFocus());
        QCOMPARE(Form().SpinEdit3->text(), QString::number(pRead));
        QCOMPARE(DataBoxes(), data);
    }
    void a_press_that_leaves_the_focus_in_the_spin_edit_reads_p_within_1_to_10_data() {
        QTest::addColumn<bool>("verifier");
        QTest::addColumn<bool>("accessiblePress");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pRead");
        QTest::addColumn<QList<ModalMessage>>("messages");
        for (const bool accessible : {true, false}) {
            const char* how = accessible ? "press action" : "click";
            QTest::addRow("valider, 15, %s", how)
                << false << accessible << "15" << 10 << QList<ModalMessage>{};
            QTest::addRow("valider, 0, %s", how) << false << accessible << "0" << 1 << QList<ModalMessage>{};
            QTest::addRow("valider, empty, %s", how)
                << false << accessible << "" << 1 << QList<ModalMessage>{};
            // Read as 15, p would be judged wrong; read as 0, verif would refuse
            // it and reset the window.
            QTest::addRow("vérifier, 15, %s", how)
                << true << accessible << "15" << 10 << QList{Plain(kCorrect)};
            QTest::addRow("vérifier, 0, %s", how)
                << true << accessible << "0" << 10 << QList{Plain(kIncorrect + "10")};
        }
    }

    void the_about_window_opens_over_this_window_and_returns_to_it() {
        TForm5 about;
        Form().setAboutWindow(&about);
        QVERIFY(ShowActive());
        QWidget* shown = nullptr;
        WhenModalShown([&shown](QWidget* modal) {
            shown = modal;
            QTest::keyClick(modal, Qt::Key_Return);
        });
        Click(Form().Button23);
        QCOMPARE(shown, &about);
        QVERIFY(about.isHidden());
        QVERIFY(Form().isVisible());
    }

    void quitter_hides_the_window_and_it_keeps_its_contents() {
        SetData("3.0", "0.01", "249.6", 3);
        Click(Form().Button25);
        const QStringList memo = MemoLines(Form().aide);
        int result = -1;
        WhenModalShown([this](QWidget*) { Click(Form().Button22); });
        result = Form().ShowModal();
        QCOMPARE(result, int{windows::Form::mrCancel});
        QVERIFY(Form().isHidden());
        WhenModalShown([](QWidget* modal) { modal->close(); });
        Form().ShowModal();
        QCOMPARE(DataBoxes(), (QStringList{"3.0", "0.01", "249.6"}));
        QCOMPARE(Results(), (QStringList{"7.49E-03", "7.49E+00", "0.00749", "7.49"}));
        QCOMPARE(Form().SpinEdit3->Value(), 3);
        QCOMPARE(MemoLines(Form().aide), memo);
    }

    void the_unit_labels_draw_their_mark_up_in_the_window_colour() {
        QCOMPARE(Form().ZtSymbLabel1->text(), QStringLiteral("$mol.L$>-$>1"));
        QCOMPARE(Form().ZtSymbLabel3->text(), QStringLiteral("$g.mol$>-$>1"));
        QCOMPARE(Form().ZtSymbLabel1->palette().color(QPalette::Window), windows::clTeal);
        QCOMPARE(Form().ZtSymbLabel1->SmallFont().pixelSize(), 8);
        QCOMPARE(Form().ZtSymbLabel1->StrongFontColor(), windows::clRed);
        QCOMPARE(Form().Label15->palette().color(QPalette::WindowText), windows::clRed);
    }
};

WINDOW_TEST_MAIN(Calc07Test, "Vialune 1.7")
#include "calc07_test.moc"
