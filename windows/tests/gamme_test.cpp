// The series window: what the user reads in its table, its stock boxes, its
// help memo and its message boxes, for a series, its refusals, the failures
// that reach the application's error display, the check of p and the reset;
// and its opening from the dilution window.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/standard_series.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/dilu07.h"
#include "windows/gamme.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::Overlaps;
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

ModalMessage Plain(const QString& text) {
    return {MessageKind::Plain, kTitle, text};
}
ModalMessage Error(const QString& text) {
    return {MessageKind::Error, kTitle, text};
}
ModalMessage Refusal(chemistry::SeriesRefusal refusal, chemistry::SeriesDatum datum) {
    return Plain(QString::fromStdString(chemistry::SeriesRefusalMessage(refusal, datum)));
}

// The example: 1.0 to 5.0 mmol/L in 50.0 mL flasks from 0.0100 mol/L.
const QStringList kExampleTable{
    "1|0.0010|5.0|10|pipette jaugée de 5 mL",  "2|0.0020|10|5.0|pipette jaugée de 10 mL",
    "3|0.0030|15|3.3|burette de 25 mL",        "4|0.0040|20|2.5|pipette jaugée de 20 mL",
    "5|0.0050|25|2.0|pipette jaugée de 25 mL",
};

}  // namespace

class GammeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandardSeriesForm> form_;

    StandardSeriesForm& Form() { return *form_; }

    void SetEven(const QString& C0, const QString& Vf, int n, const QString& lowest, const QString& highest,
                 int p) {
        Form().stockConcentration->setText(C0);
        Form().flaskVolume->setText(Vf);
        Form().standardCount->SetValue(n);
        Form().evenSpacing->setChecked(true);
        Form().lowestConcentration->setText(lowest);
        Form().highestConcentration->setText(highest);
        Form().figures->SetValue(p);
    }
    void SetListed(const QString& C0, const QString& Vf, int n, const QString& list, int p) {
        Form().stockConcentration->setText(C0);
        Form().flaskVolume->setText(Vf);
        Form().standardCount->SetValue(n);
        Form().listedSpacing->setChecked(true);
        Form().concentrationList->setText(list);
        Form().figures->SetValue(p);
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Each row of the table as "number|C|V0|F|glassware".
    QStringList Table() {
        QStringList rows;
        for (int row = 0; row < Form().standardsTable->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < Form().standardsTable->columnCount(); ++column)
                cells << Form().standardsTable->item(row, column)->text();
            rows << cells.join('|');
        }
        return rows;
    }
    QStringList Stock() { return {Form().stockUsed->text(), Form().stockNeeded->text()}; }
    QStringList DataBoxes() {
        return {Form().stockConcentration->text(), Form().flaskVolume->text(),
                Form().lowestConcentration->text(), Form().highestConcentration->text(),
                Form().concentrationList->text()};
    }

    // The lines the calculation delivers for these data, as the core gives them.
    static QStringList TranscriptOf(const chemistry::SeriesData& data, int p) {
        QStringList lines;
        chemistry::ComputeSeries(
            data, p,
            {.putStandard = [](const chemistry::SeriesStandard&) {},
             .putStock = [](const std::string&, const std::string&) {},
             .appendLine =
                 [&lines](const std::string& line) { lines.append(QString::fromStdString(line)); }});
        return lines;
    }

    // The example computed, then new data pressed: what the table and stock
    // show when the message appears.
    QList<QStringList> resultsWhenShown_;
    QStringList memoBefore_;
    void CalculateExampleThenPressValider(MessageRecorder& boxes) {
        SetEven("0.0100", "0.0500", 5, "0.0010", "0.0050", 2);
        Click(Form().validateButton);
        QCOMPARE(Table(), kExampleTable);
        resultsWhenShown_.clear();
        boxes.onShow = [this](const ModalMessage&) { resultsWhenShown_.append(Table() + Stock()); };
        memoBefore_ = MemoLines(Form().aide);
    }

private slots:
    void init() {
        chemistry::SetDecimalSeparator(".");
        form_ = std::make_unique<StandardSeriesForm>();
    }
    void cleanup() { form_.reset(); }

    void the_window_opens_on_zeros_five_even_standards_p_2_and_the_help() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("préparation d'une gamme de solutions étalons"));
        QVERIFY(Form().windowState() & Qt::WindowMaximized);
        QCOMPARE(DataBoxes(), (QStringList{"0", "0", "0", "0", ""}));
        QCOMPARE(Form().standardCount->Value(), 5);
        QCOMPARE(Form().figures->Value(), 2);
        QVERIFY(Form().evenSpacing->isChecked());
        QVERIFY(!Form().concentrationList->isEnabled());
        QCOMPARE(Form().standardsTable->rowCount(), 0);
        QCOMPARE(MemoLines(Form().aide), StandardSeriesForm::HelpText());
        QVERIFY(Form().aide->isReadOnly());
        QCOMPARE(Form().standardsTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        QStringList headings;
        for (int column = 0; column < Form().standardsTable->columnCount(); ++column)
            headings << Form().standardsTable->horizontalHeaderItem(column)->text();
        QCOMPARE(headings, StandardSeriesForm::TableHeadings());
        // Choosing the list takes the input from the two bounds.
        Form().listedSpacing->setChecked(true);
        QVERIFY(Form().concentrationList->isEnabled());
        QVERIFY(!Form().lowestConcentration->isEnabled());
    }

    // The unit label takes the extent of its raw caption, markers included,
    // wider than what it draws, as in the dilution window: it is left out.
    void each_control_has_its_own_place() {
        QList<QWidget*> controls;
        for (const windows::ControlDesign& row : StandardSeriesForm::Design().controls)
            controls << Form().findChild<QWidget*>(row.name);
        QVERIFY(!controls.contains(nullptr));
        QStringList overlaps = Overlaps(controls);
        overlaps.removeIf([](const QString& pair) { return pair.split('/').contains("stockUnit"); });
        QCOMPARE(overlaps, QStringList{});
    }

    // The example, evenly spaced and listed, with either separator:
    // V0 5.0, 10, 15, 20 and 25 mL, 75 mL of stock and 90 mL with the margin.
    void valider_fills_the_table_and_the_stock_and_appends_the_transcript() {
        QFETCH(QString, separator);
        QFETCH(bool, listed);
        chemistry::SetDecimalSeparator(separator.toStdString());
        const auto typed = [&separator](QString text) { return text.replace('.', separator); };
        MessageRecorder boxes;
        if (listed)
            SetListed(typed("0.0100"), typed("0.0500"), 5, typed("0.0010; 0.0020; 0.0030; 0.0040; 0.0050"),
                      2);
        else
            SetEven(typed("0.0100"), typed("0.0500"), 5, typed("0.0010"), typed("0.0050"), 2);
        Click(Form().validateButton);
        QVERIFY(boxes.messages().isEmpty());
        QStringList expected;
        for (const QString& row : kExampleTable)
            expected << typed(row);
        QCOMPARE(Table(), expected);
        QCOMPARE(Stock(), (QStringList{"75", "90"}));
        const chemistry::SeriesData data{
            .stockConcentration = Form().stockConcentration->text().toStdString(),
            .flaskVolume = Form().flaskVolume->text().toStdString(),
            .count = 5,
            .spacing = listed ? chemistry::SeriesSpacing::Listed : chemistry::SeriesSpacing::Even,
            .concentrationList = Form().concentrationList->text().toStdString(),
            .lowestConcentration = Form().lowestConcentration->text().toStdString(),
            .highestConcentration = Form().highestConcentration->text().toStdString(),
        };
        const QStringList added = MemoLines(Form().aide).mid(StandardSeriesForm::HelpText().size());
        QCOMPARE(added, TranscriptOf(data, 2));
        QVERIFY(added.contains(typed("volume de solution mère utilisé pour toute la gamme : 75 mL")));
    }
    void valider_fills_the_table_and_the_stock_and_appends_the_transcript_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("listed");
        QTest::newRow("even, point") << "." << false;
        QTest::newRow("listed, point") << "." << true;
        QTest::newRow("even, comma") << "," << false;
        QTest::newRow("listed, comma") << "," << true;
    }

    // "exploiter la gamme : courbe d'étalonnage" hands over the
    // concentrations the table shows, with the separator in force; it is
    // disabled before a series, after a refusal and after the reset.
    // At 10 figures the stock boxes show their whole text, from its start.
    void at_ten_figures_the_stock_boxes_show_their_whole_text() {
        MessageRecorder boxes;
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        SetEven("0.0100", "0.0500", 5, "0.0010", "0.0060", 10);
        Click(Form().validateButton);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Stock(), (QStringList{"87.50000000", "105.0000000"}));
        for (QLineEdit* box : {Form().stockUsed, Form().stockNeeded}) {
            QCOMPARE(box->cursorPosition(), 0);
            // The text within the box's frame and margins.
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) + 8 <= box->width(),
                     qPrintable(box->objectName()));
        }
    }

    void the_calibration_button_hands_the_tables_concentrations_over() {
        QFETCH(QString, separator);
        chemistry::SetDecimalSeparator(separator.toStdString());
        std::vector<std::vector<std::string>> handed;
        Form().onCalibrate = [&handed](const std::vector<std::string>& concentrations) {
            handed.push_back(concentrations);
        };
        QCOMPARE(Form().calibrateButton->text(), QStringLiteral("exploiter la gamme : courbe d'étalonnage"));
        // Its text whole: the button is as wide as its text needs, whatever the font.
        QVERIFY2(Form().calibrateButton->sizeHint().width() <= Form().calibrateButton->width(),
                 qPrintable(QString::number(Form().calibrateButton->sizeHint().width())));
        QVERIFY(!Form().calibrateButton->isEnabled());
        const auto typed = [&separator](QString text) { return text.replace('.', separator); };
        SetEven(typed("0.0100"), typed("0.0500"), 5, typed("0.0010"), typed("0.0050"), 2);
        Click(Form().validateButton);
        QVERIFY(Form().calibrateButton->isEnabled());
        Click(Form().calibrateButton);
        std::vector<std::string> shown;
        for (int row = 0; row < Form().standardsTable->rowCount(); ++row)
            shown.push_back(Form().standardsTable->item(row, 1)->text().toStdString());
        QCOMPARE(handed, (std::vector<std::vector<std::string>>{shown}));
        QCOMPARE(shown.front(), typed("0.0010").toStdString());

        MessageRecorder boxes;
        Form().highestConcentration->setText(typed("0.0100"));
        Click(Form().validateButton);
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(!Form().calibrateButton->isEnabled());
        QVERIFY(!Form().printButton->isEnabled());  // no sheet of another series to print
        Form().highestConcentration->setText(typed("0.0050"));
        Click(Form().validateButton);
        QVERIFY(Form().calibrateButton->isEnabled());
        Click(Form().resetButton);
        QVERIFY(!Form().calibrateButton->isEnabled());
        QVERIFY(!Form().printButton->isEnabled());
        QCOMPARE(handed.size(), std::size_t{1});
    }
    void the_calibration_button_hands_the_tables_concentrations_over_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }

    // A refusal shows its message with the table and the stock already
    // empty; the data and the memo stay as they were.
    void a_refusal_empties_the_results_before_its_message() {
        QFETCH(QStringList, data);  // C0, Vf, list ("" for even spacing 0.0010 to highest)
        QFETCH(int, n);
        QFETCH(int, refusal);
        QFETCH(int, datum);
        MessageRecorder boxes;
        CalculateExampleThenPressValider(boxes);
        if (data[2].isEmpty())
            SetEven(data[0], data[1], n, "0.0010", data[3], 2);
        else
            SetListed(data[0], data[1], n, data[2], 2);
        Click(Form().validateButton);
        QCOMPARE(boxes.messages(), QList{Refusal(static_cast<chemistry::SeriesRefusal>(refusal),
                                                 static_cast<chemistry::SeriesDatum>(datum))});
        QCOMPARE(resultsWhenShown_, QList<QStringList>{QStringList(2, "")});
        QCOMPARE(Table(), QStringList{});
        QCOMPARE(Stock(), QStringList(2, ""));
        QCOMPARE(MemoLines(Form().aide), memoBefore_);
    }
    void a_refusal_empties_the_results_before_its_message_data() {
        QTest::addColumn<QStringList>("data");  // C0, Vf, list, highest
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("datum");
        using D = chemistry::SeriesDatum;
        QTest::newRow("highest at C0")
            << QStringList{"0.0100", "0.0500", "", "0.010"} << 5
            << int(chemistry::SeriesRefusal::NotADilution) << int(D::HighestConcentration);
        QTest::newRow("empty flask volume")
            << QStringList{"0.0100", "", "", "0.0050"} << 5 << int(chemistry::SeriesRefusal::EmptyDatum)
            << int(D::FlaskVolume);
        QTest::newRow("a letter in the list")
            << QStringList{"0.0100", "0.0500", "0.001; abc", ""} << 2
            << int(chemistry::SeriesRefusal::UnreadableList) << int(D::ConcentrationList);
        QTest::newRow("three listed for five")
            << QStringList{"0.0100", "0.0500", "0.001 0.002 0.003", ""} << 5
            << int(chemistry::SeriesRefusal::CountMismatch) << int(D::ConcentrationList);
        QTest::newRow("0.05 mL of stock")
            << QStringList{"1", "0.0500", "0.001; 0.002", ""} << 2
            << int(chemistry::SeriesRefusal::TooSmallToMeasure) << int(D::FlaskVolume);
    }

    // A failure reaches the error display with the results already empty,
    // and the window goes on.
    void a_failure_empties_the_results_before_the_error_display() {
        MessageRecorder boxes;
        CalculateExampleThenPressValider(boxes);
        SetEven("abc", "0.0500", 5, "0.0010", "0.0050", 2);
        Click(Form().validateButton);
        QCOMPARE(boxes.messages(), QList{Error("'abc' is not a valid floating point value.")});
        QCOMPARE(resultsWhenShown_, QList<QStringList>{QStringList(2, "")});
        QCOMPARE(MemoLines(Form().aide), memoBefore_);
        boxes.onShow = nullptr;
        boxes.clear();
        SetEven("0.0100", "0.0500", 5, "0.0010", "0.0050", 2);
        Click(Form().validateButton);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Table(), kExampleTable);
    }

    void the_reset_empties_the_data_table_and_stock_rewrites_the_memo_and_keeps_n_and_p() {
        SetListed("0.0100", "0.0500", 5, "0.0010; 0.0020; 0.0030; 0.0040; 0.0050", 3);
        Click(Form().validateButton);
        QCOMPARE(Form().standardsTable->rowCount(), 5);
        Click(Form().resetButton);
        QCOMPARE(DataBoxes(), QStringList(5, ""));
        QCOMPARE(Table(), QStringList{});
        QCOMPARE(Stock(), QStringList(2, ""));
        QCOMPARE(MemoLines(Form().aide), StandardSeriesForm::ResetText());
        QCOMPARE(Form().standardCount->Value(), 5);
        QCOMPARE(Form().figures->Value(), 3);
        MessageRecorder boxes;
        Click(Form().validateButton);
        QCOMPARE(boxes.messages(), QList{Refusal(chemistry::SeriesRefusal::EmptyDatum,
                                                 chemistry::SeriesDatum::StockConcentration)});
    }

    // A refusal names its datum and puts the keyboard focus in its box, the
    // text selected; an unreadable datum, shown by the error display, too.
    // n is typed as a user types it and kept as typed: 13 is refused, not 12.
    void a_refusal_names_its_datum_and_focuses_its_box() {
        QFETCH(QStringList, data);  // C0, Vf, list, lowest, highest
        QFETCH(QString, n);
        QFETCH(QString, box);
        QFETCH(ModalMessage, message);
        MessageRecorder boxes;
        QWidget* focusedWhenShown = nullptr;
        boxes.onShow = [&focusedWhenShown](const ModalMessage&) {
            focusedWhenShown = QApplication::focusWidget();
        };
        Form().show();
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form(), windows::testing::kWaitTimeoutMs));
        if (data[2].isEmpty())
            SetEven(data[0], data[1], 5, data[3], data[4], 2);
        else
            SetListed(data[0], data[1], 5, data[2], 2);
        // n typed key by key, then "valider" clicked: the focus leaves n.
        auto* count = Form().standardCount->findChild<QLineEdit*>();
        Form().standardCount->setFocus(Qt::OtherFocusReason);
        count->clear();
        QTest::keyClicks(count, n);
        Click(Form().validateButton);
        QCOMPARE(boxes.messages(), QList{message});
        QWidget* expected = Form().findChild<QWidget*>(box);
        QVERIFY(expected);
        auto* edit = expected == Form().standardCount ? count : qobject_cast<QLineEdit*>(expected);
        QVERIFY(edit);
        // A spin box holds the focus itself, its text box showing the selection.
        QCOMPARE(focusedWhenShown, expected);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected, windows::testing::kWaitTimeoutMs);
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(count->text(), n);
    }
    void a_refusal_names_its_datum_and_focuses_its_box_data() {
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("box");
        QTest::addColumn<ModalMessage>("message");
        const QStringList example{"0.0100", "0.0500", "", "0.0010", "0.0050"};
        QTest::newRow("n = 13") << example << "13"
                                << "standardCount"
                                << Plain(QStringLiteral("n\u00A0: le nombre de solutions étalons doit être "
                                                        "compris entre 2 et 12."));
        QTest::newRow("n = 1") << example << "1"
                               << "standardCount"
                               << Plain(QStringLiteral("n\u00A0: le nombre de solutions étalons doit être "
                                                       "compris entre 2 et 12."));
        QTest::newRow("C0 zero") << QStringList{"0", "0.0500", "", "0.0010", "0.0050"} << "5"
                                 << "stockConcentration"
                                 << Plain(QStringLiteral("C0\u00A0: nombre négatif ou nul  non autorisé "));
        QTest::newRow("Vf empty") << QStringList{"0.0100", "", "", "0.0010", "0.0050"} << "5"
                                  << "flaskVolume"
                                  << Plain(QStringLiteral("Vf\u00A0: il faut entrer des nombres positifs"));
        QTest::newRow("lowest above highest")
            << QStringList{"0.0100", "0.0500", "", "0.0050", "0.0010"} << "5"
            << "lowestConcentration"
            << Plain(QStringLiteral("la plus basse\u00A0: la concentration la plus basse doit être plus "
                                    "petite que la concentration la plus haute."));
        QTest::newRow("highest at C0")
            << QStringList{"0.0100", "0.0500", "", "0.0010", "0.0100"} << "5"
            << "highestConcentration"
            << Plain(QStringLiteral("la plus haute\u00A0: chaque concentration de la gamme doit être "
                                    "plus petite que la concentration C0 de la solution mère : une "
                                    "dilution ne peut pas augmenter la concentration."));
        QTest::newRow("four listed for five")
            << QStringList{"0.0100", "0.0500", "0.001 0.002 0.003 0.004", "", ""} << "5"
            << "concentrationList"
            << Plain(QStringLiteral("la liste\u00A0: la liste doit contenir autant de concentrations que de "
                                    "solutions étalons demandées (n)."));
        // A failure keeps the error display's own message.
        QTest::newRow("C0 unreadable")
            << QStringList{"abc", "0.0500", "", "0.0010", "0.0050"} << "5"
            << "stockConcentration" << Error(QStringLiteral("'abc' is not a valid floating point value."));
    }

    // "vérifier " judges p against C0, Vf and every concentration typed.
    void verifier_judges_p_against_c0_vf_and_the_concentrations() {
        QFETCH(QString, list);  // empty: even spacing from 0.0010 to 0.0050
        QFETCH(int, p);
        QFETCH(QList<ModalMessage>, messages);
        QFETCH(int, pAfter);
        MessageRecorder boxes;
        if (list.isEmpty())
            SetEven("0.0100", "0.0500", 5, "0.0010", "0.0050", p);
        else
            SetListed("0.0100", "0.0500", 3, list, p);
        Click(Form().checkButton);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(Form().figures->Value(), pAfter);
    }
    void verifier_judges_p_against_c0_vf_and_the_concentrations_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("p");
        QTest::addColumn<QList<ModalMessage>>("messages");
        QTest::addColumn<int>("pAfter");
        // 0.0100 and 0.0500 count 3, 0.0010 and 0.0050 count 2.
        QTest::newRow("even, p 2") << QString() << 2 << QList{Plain(kCorrect)} << 2;
        QTest::newRow("even, p 3") << QString() << 3 << QList{Plain(kIncorrect + "2")} << 2;
        QTest::newRow("listed, one with one figure")
            << "0.0010; 0.0020 0.003" << 2 << QList{Plain(kIncorrect + "1")} << 1;
        QTest::newRow("listed, three figures")
            << "0.00100;0.00200;0.00300" << 3 << QList{Plain(kCorrect)} << 3;
    }

    // A stock concentration not above zero resets the window; Vf and the
    // list, now empty, are reported in this order (the empty list as one
    // datum), then the count of 0.
    void verifier_with_a_negative_stock_resets_the_window_between_its_messages() {
        MessageRecorder boxes;
        SetListed("-0.0100", "0.0500", 2, "0.0010; 0.0020", 2);
        Click(Form().checkButton);
        QCOMPARE(boxes.messages().mid(0, 4),
                 (QList{Plain(kNotPositive), Plain(kStartAgain), Plain(kNeedNumbers), Plain(kNeedNumbers)}));
        QCOMPARE(boxes.messages().size(), 5);
        QVERIFY(boxes.messages()[4].text.startsWith(" erreur1."));
        QCOMPARE(DataBoxes(), QStringList(5, ""));
        QCOMPARE(MemoLines(Form().aide), StandardSeriesForm::ResetText());
    }

    void the_about_window_opens_and_quitter_hides_the_window_keeping_its_contents() {
        SetEven("0.0100", "0.0500", 5, "0.0010", "0.0050", 2);
        Click(Form().validateButton);
        WhenModalShown([this](QWidget*) { Click(Form().quitButton); });
        QCOMPARE(Form().ShowModal(), int{windows::Form::mrCancel});
        QVERIFY(Form().isHidden());
        QCOMPARE(Table(), kExampleTable);
    }

    // The dilution window opens the series window modally from its new
    // button, placed in a free row: no control of the window moved for it.
    void the_dilution_window_opens_the_series_window() {
        TForm6 dilution;
        dilution.setSeriesWindow(&Form());
        QCOMPARE(dilution.Button67->text(), QStringLiteral("préparer une gamme de solutions"));
        QCOMPARE(Overlaps({dilution.Button67}), QStringList{});
        QWidget* shown = nullptr;
        WhenModalShown([this, &shown](QWidget* modal) {
            shown = modal;
            Click(Form().quitButton);
        });
        Click(dilution.Button67);
        QCOMPARE(shown, &Form());
        QVERIFY(Form().isHidden());
    }
};

WINDOW_TEST_MAIN(GammeTest, "Vialune 1.7")
#include "gamme_test.moc"
