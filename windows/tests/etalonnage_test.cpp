// The calibration-curve window: the worked example drawn (the digits the
// user reads, the figure's series and axes, its text alternative), a refusal
// said with the box to correct focused, the headings that follow the
// quantity, the concentrations carried over from a series, and the reset.

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/etalonnage.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;

namespace {

const QString kTitle = QStringLiteral("Vialune 1.7");

const QStringList kConcentrations{"0", "1.0", "2.0", "3.0", "4.0", "5.0"};
const QStringList kAbsorbances{"0.000", "0.152", "0.298", "0.455", "0.602", "0.748"};

// The series of a chart, by the name the window gives it.
QXYSeries* SeriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name)
            return qobject_cast<QXYSeries*>(series);
    return nullptr;
}

}  // namespace

class EtalonnageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CalibrationForm> form_;

    void TypeExample(const QString& separator = QStringLiteral(".")) {
        for (int k = 0; k < kConcentrations.size(); ++k) {
            form_->concentrations[static_cast<std::size_t>(k)]->setText(
                QString(kConcentrations[k]).replace('.', separator));
            form_->measures[static_cast<std::size_t>(k)]->setText(
                QString(kAbsorbances[k]).replace('.', separator));
        }
        form_->unknown->setText(QStringLiteral("0.380").replace('.', separator));
    }

private slots:
    void init() {
        chemistry::SetDecimalSeparator(".");
        form_ = std::make_unique<CalibrationForm>();
    }
    void cleanup() { form_.reset(); }

    void the_worked_example_gives_its_digits_and_draws_the_figure() {
        MessageRecorder boxes;
        form_->show();
        TypeExample();
        QCOMPARE(form_->figures->Value(), 3);
        QVERIFY(!form_->printButton->isEnabled());
        QTest::mouseClick(form_->drawButton, Qt::LeftButton);
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});

        QCOMPARE(form_->equation->text(), QStringLiteral("A = 0.1502 x C"));
        QCOMPARE(form_->r2->text(), QStringLiteral("0.99990"));
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QCOMPARE(form_->resultUnit->text(), QStringLiteral("mmol/L"));
        QCOMPARE(form_->cautions->toPlainText(), QString());
        const QStringList memo = MemoLines(form_->aide);
        QVERIFY(memo.contains(
            QStringLiteral("à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L")));
        QVERIFY(form_->printButton->isEnabled());

        QChart* chart = form_->chartView->chart();
        QCOMPARE(chart->title(), QStringLiteral("A = 0.1502 x C") + QString(6, QChar(0x00A0)) +
                                     QStringLiteral("R² = 0.99990"));
        struct Expected {
            const char* name;
            int count;
            Qt::PenStyle style;
        };
        for (const Expected& e :
             {Expected{"solutions étalons", 6, Qt::SolidLine},
              Expected{"droite d'étalonnage", 2, Qt::SolidLine}, Expected{"échantillon", 1, Qt::SolidLine},
              Expected{"lecture de C", 2, Qt::DashLine}, Expected{"lecture de la mesure", 2, Qt::DashLine}}) {
            QXYSeries* series = SeriesNamed(chart, QString::fromUtf8(e.name));
            QVERIFY2(series, e.name);
            QCOMPARE(series->count(), e.count);
            if (qobject_cast<QLineSeries*>(series) && !qobject_cast<QScatterSeries*>(series))
                QCOMPARE(series->pen().style(), e.style);
        }
        // The unknown's point and its readings down to C and across to A.
        const QPointF unknown = SeriesNamed(chart, "échantillon")->at(0);
        QCOMPARE(unknown.y(), 0.38);
        QVERIFY(qAbs(unknown.x() - 0.380 / 0.1502) < 1e-12);
        QCOMPARE(SeriesNamed(chart, "lecture de C")->at(1), QPointF(unknown.x(), 0));
        QCOMPARE(SeriesNamed(chart, "lecture de la mesure")->at(1), QPointF(0, 0.38));

        const auto axes = [chart](Qt::Orientation orientation) {
            return qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0));
        };
        QCategoryAxis* x = axes(Qt::Horizontal);
        QCategoryAxis* y = axes(Qt::Vertical);
        QVERIFY(x && y);
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(x->max(), 6.0);
        QCOMPARE(x->titleText(), QStringLiteral("C (mmol/L)"));
        QCOMPARE(x->categoriesLabels(), (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
        QCOMPARE(y->min(), 0.0);
        QCOMPARE(y->max(), 0.8);
        QCOMPARE(y->titleText(), QStringLiteral("A"));
        QCOMPARE(y->categoriesLabels().size(), 9);
        QCOMPARE(y->categoriesLabels().at(4), QStringLiteral("0.4"));

        // The text alternative: the line, R², the reading and every point.
        const QString description = form_->chartView->accessibleDescription();
        QVERIFY2(description.contains(QStringLiteral("A = 0.1502 x C")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("R² = 0.99990")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("se lit à C = 2.53 mmol/L")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("solution 6, C = 5.0 mmol/L, A = 0.748")),
                 qPrintable(description));
        QCOMPARE(form_->chartView->accessibleName(), QStringLiteral("courbe d'étalonnage"));
    }

    void with_the_comma_and_the_affine_line_the_same_concentration() {
        MessageRecorder boxes;
        chemistry::SetDecimalSeparator(",");
        TypeExample(QStringLiteral(","));
        form_->affine->setChecked(true);
        form_->drawButton->click();
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        QCOMPARE(form_->equation->text(), QStringLiteral("A = 0,14991 x C + 0,00105"));
        QCOMPARE(form_->r2->text(), QStringLiteral("0,99991"));
        QCOMPARE(form_->result->text(), QStringLiteral("2,53"));
        chemistry::SetDecimalSeparator(".");
    }

    void a_refusal_is_said_and_its_box_takes_the_focus() {
        MessageRecorder boxes;
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), windows::testing::kWaitTimeoutMs));
        TypeExample();
        form_->drawButton->click();
        QVERIFY(form_->chartView->chart()->series().size() > 0);
        form_->measures[2]->setText(QStringLiteral("0,29.8"));
        form_->drawButton->click();
        const QString refusal = QStringLiteral(
            "la mesure de la solution étalon 3, «\u00A00,29.8\u00A0», n'est pas un nombre\u00A0: écrivez-la "
            "en chiffres, avec la virgule ou le point comme séparateur décimal.");
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Plain, kTitle, refusal}}));
        QCOMPARE(QApplication::focusWidget(), form_->measures[2]);
        QCOMPARE(form_->measures[2]->selectedText(), QStringLiteral("0,29.8"));
        QCOMPARE(form_->measures[2]->toolTip(), refusal);
        QCOMPARE(form_->result->text(), QString());
        QCOMPARE(form_->equation->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        QCOMPARE(form_->chartView->accessibleDescription(), QString());
        // No sheet of the curve drawn before beside the refused data.
        QVERIFY(!form_->printButton->isEnabled());
    }

    void the_headings_follow_the_quantity_and_the_unit() {
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("A"));
        QVERIFY(!form_->measureName->isEnabled());
        form_->conductivity->setChecked(true);
        form_->unitBox->setCurrentText(QStringLiteral("µmol/L"));
        QCOMPARE(form_->concentrationHeading->text(), QStringLiteral("C (µmol/L)"));
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("σ (mS/cm)"));
        QCOMPARE(form_->unknownUnit->text(), QStringLiteral("mS/cm"));
        form_->otherQuantity->setChecked(true);
        QVERIFY(form_->measureName->isEnabled());
        form_->measureName->setText(QStringLiteral("I"));
        form_->measureUnit->setText(QStringLiteral("µA"));
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("I (µA)"));
    }

    void a_series_concentrations_fill_the_table() {
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        boxes.answer = true;  // "remplacer le tableau"
        form_->SetConcentrations({"0.0010", "0.0020", "0.0030"}, "mol/L");
        QCOMPARE(boxes.questions().size(), 1);
        QCOMPARE(form_->unitBox->currentText(), QStringLiteral("mol/L"));
        QCOMPARE(form_->concentrationHeading->text(), QStringLiteral("C (mol/L)"));
        QStringList table;
        for (std::size_t k = 0; k < 4; ++k)
            table << form_->concentrations[k]->text() + "|" + form_->measures[k]->text();
        QCOMPARE(table, (QStringList{"0.0010|", "0.0020|", "0.0030|", "|"}));
        QCOMPARE(form_->result->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        // Nothing to print: the curve drawn is no longer the table's.
        QVERIFY(!form_->printButton->isEnabled());
        QVERIFY(!form_->tool().LastSheet());
    }

    // "exploiter la gamme" again with the series the table holds keeps the
    // measures, the unknown, the results, the figure and the sheet, without a question.
    void the_same_series_again_keeps_the_measures() {
        MessageRecorder boxes;
        form_->SetConcentrations({"0", "1.0", "2.0", "3.0", "4.0", "5.0"}, "mmol/L");
        for (int k = 0; k < kAbsorbances.size(); ++k)
            form_->measures[static_cast<std::size_t>(k)]->setText(kAbsorbances[k]);
        form_->unknown->setText(QStringLiteral("0.380"));
        form_->drawButton->click();
        QVERIFY(form_->printButton->isEnabled());

        form_->SetConcentrations({"0", "1.0", "2.0", "3.0", "4.0", "5.0"}, "mmol/L");
        QCOMPARE(boxes.questions(), QList<windows::ModalQuestion>{});
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        QStringList measures;
        for (std::size_t k = 0; k < 6; ++k)
            measures << form_->measures[k]->text();
        QCOMPARE(measures, kAbsorbances);
        QCOMPARE(form_->unknown->text(), QStringLiteral("0.380"));
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QVERIFY(!form_->chartView->chart()->series().isEmpty());
        QVERIFY(form_->printButton->isEnabled());
        QVERIFY(form_->tool().LastSheet());
    }

    // Another series is asked about first, saying what it would replace:
    // keeping the measures leaves the table, the curve and its sheet as they
    // are; replacing empties them, and there is then no sheet to print.
    void another_series_asks_before_it_empties_the_measures() {
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        const QString question = QStringLiteral(
            "les concentrations de la gamme ne sont pas celles du tableau\u00A0: les prendre remplace celles "
            "du "
            "tableau (en mol/L au lieu de mmol/L) et efface les 6 mesures des solutions étalons, la mesure "
            "de "
            "l'échantillon et la courbe tracée.\n«\u00A0garder les mesures\u00A0» laisse le tableau tel "
            "qu'il est.");
        const windows::ModalQuestion asked{kTitle, question, QStringLiteral("remplacer le tableau"),
                                           QStringLiteral("garder les mesures")};

        boxes.answer = false;  // "garder les mesures"
        form_->SetConcentrations({"0.0010", "0.0020"}, "mol/L");
        QCOMPARE(boxes.questions(), QList<windows::ModalQuestion>{asked});
        QCOMPARE(form_->concentrations[1]->text(), QStringLiteral("1.0"));
        QCOMPARE(form_->measures[1]->text(), QStringLiteral("0.152"));
        QCOMPARE(form_->unknown->text(), QStringLiteral("0.380"));
        QCOMPARE(form_->unitBox->currentText(), QStringLiteral("mmol/L"));
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QVERIFY(!form_->chartView->chart()->series().isEmpty());
        QVERIFY(form_->printButton->isEnabled());

        boxes.answer = true;  // "remplacer le tableau"
        form_->SetConcentrations({"0.0010", "0.0020"}, "mol/L");
        QCOMPARE(boxes.questions(), (QList<windows::ModalQuestion>{asked, asked}));
        QCOMPARE(form_->concentrations[1]->text(), QStringLiteral("0.0020"));
        QCOMPARE(form_->measures[1]->text(), QString());
        QCOMPARE(form_->unknown->text(), QString());
        QCOMPARE(form_->result->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        // The sheet never prints a curve whose data are gone.
        QVERIFY(!form_->printButton->isEnabled());
        QVERIFY(!form_->tool().LastSheet());
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
    }

    // At 10 figures in mol/L every result is longer than at 3: each box is
    // wide enough for it and shows its start, and the equation of a named
    // quantity with the affine line, longer than a box takes from the
    // keyboard, is kept whole.
    void at_ten_figures_each_result_box_shows_its_start_and_its_whole_text() {
        MessageRecorder boxes;
        chemistry::SetDecimalSeparator(",");
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->unitBox->setCurrentText(QStringLiteral("mol/L"));
        for (int k = 0; k < kConcentrations.size(); ++k) {
            form_->concentrations[static_cast<std::size_t>(k)]->setText(
                k == 0 ? QStringLiteral("0") : QStringLiteral("0,00%1").arg(k) + "0");
            form_->measures[static_cast<std::size_t>(k)]->setText(QString(kAbsorbances[k]).replace('.', ','));
        }
        form_->unknown->setText(QStringLiteral("0,380"));
        form_->figures->SetValue(10);
        const auto shown = [](const QLineEdit* box) {
            return QStringLiteral("%1 [%2] %3/%4")
                .arg(box->objectName(), box->text())
                .arg(box->fontMetrics().horizontalAdvance(box->text()))
                .arg(box->width());
        };
        const auto check = [&](QLineEdit* box) {
            QVERIFY2(box->cursorPosition() == 0, qPrintable(shown(box)));
            // The text, its frame and its margins within the box.
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) + 12 <= box->width(),
                     qPrintable(shown(box)));
        };
        for (QLabel* label : {form_->equationLabel, form_->r2Label, form_->resultLabel})
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        form_->drawButton->click();
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        QCOMPARE(form_->result->text(), QStringLiteral("0,002529960053"));
        QCOMPARE(form_->r2->text(), QStringLiteral("0,999901356810"));
        for (QLineEdit* box : {form_->equation, form_->r2, form_->result})
            check(box);
        QVERIFY(form_->resultUnit->sizeHint().width() <= form_->resultUnit->width());

        form_->otherQuantity->setChecked(true);
        form_->measureName->setText(QStringLiteral("I"));
        form_->measureUnit->setText(QStringLiteral("µA"));
        form_->affine->setChecked(true);
        form_->drawButton->click();
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        QCOMPARE(form_->equation->text(), QStringLiteral("I = 149,914285714 x C + 0,001047619048"));
        for (QLineEdit* box : {form_->equation, form_->r2, form_->result})
            check(box);

        // A longer name: the equation is longer than a box takes from the
        // keyboard, and is kept whole, its start in sight.
        const QString name = QStringLiteral("intensité du courant de diffusion");
        form_->measureName->setText(name);
        form_->drawButton->click();
        QCOMPARE(form_->equation->text(), name + QStringLiteral(" = 149,914285714 x C + 0,001047619048"));
        QVERIFY(form_->equation->text().size() > windows::kBoxMaxLength);
        QCOMPARE(form_->equation->cursorPosition(), 0);
        // Its limit for typing is back with a text that fits it.
        form_->measureName->setText(QStringLiteral("I"));
        form_->drawButton->click();
        QCOMPARE(form_->equation->maxLength(), windows::kBoxMaxLength);
        chemistry::SetDecimalSeparator(".");
    }

    // Two cautions at once (beyond the standards, points not aligned): both
    // whole in their box, in colours that read (WCAG contrast at least
    // 4.5:1), their text read by a screen reader beside the box's name.
    void both_cautions_show_whole_and_read_well() {
        MessageRecorder boxes;
        form_->resize(1366, 768);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QStringList c{"1.0", "2.0", "3.0"};
        const QStringList a{"0.100", "0.250", "0.280"};
        for (int k = 0; k < c.size(); ++k) {
            form_->concentrations[static_cast<std::size_t>(k)]->setText(c[k]);
            form_->measures[static_cast<std::size_t>(k)]->setText(a[k]);
        }
        form_->unknown->setText(QStringLiteral("0.900"));
        form_->drawButton->click();
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        const QStringList lines = form_->cautions->toPlainText().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("extrapolation")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("les points ne sont pas alignés")), qPrintable(lines[1]));

        // Whole: laid out on several lines each, from the first line to the
        // last inside the box, nothing to scroll.
        QPlainTextEdit* box = form_->cautions;
        QTRY_VERIFY_WITH_TIMEOUT(box->document()->documentLayout()->documentSize().height() >= 4, 5000);
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(box->cursorRect(QTextCursor(box->document())).top() >= 0);
        QVERIFY2(box->cursorRect(end).bottom() < box->viewport()->height(),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(box->cursorRect(end).bottom())
                                .arg(box->viewport()->height())));
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);

        const auto luminance = [](const QColor& colour) {
            const auto channel = [](double v) {
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
                   0.0722 * channel(colour.blueF());
        };
        const double text = luminance(box->palette().color(QPalette::Active, QPalette::Text));
        const double ground = luminance(box->viewport()->palette().color(QPalette::Active, QPalette::Base));
        const double contrast = (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        // Red still: the caution reads as one.
        const QColor red = box->palette().color(QPalette::Active, QPalette::Text);
        QVERIFY(red.red() > 2 * red.green() && red.red() > 2 * red.blue());

        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("mises en garde"));
        QVERIFY(read->textInterface());
        // (toPlainText() writes the no-break spaces as spaces.)
        QCOMPARE(
            read->textInterface()->text(0, read->textInterface()->characterCount()).replace(QChar(0xA0), ' '),
            form_->cautions->toPlainText());
    }

    // The table's headings are named for a screen reader as they read, in
    // the unit and the quantity chosen.
    void the_headings_are_named_as_they_read() {
        form_->unitBox->setCurrentText(QStringLiteral("mol/L"));
        form_->conductivity->setChecked(true);
        const auto name = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(form_->concentrationHeading), QStringLiteral("C (mol/L)"));
        QCOMPARE(name(form_->measureHeading), QStringLiteral("σ (mS/cm)"));
        form_->absorbance->setChecked(true);
        QCOMPARE(name(form_->measureHeading), QStringLiteral("A"));
    }

    // Another unit or another quantity: the results, the cautions and the
    // figure of the curve drawn in the former are gone, and so is its sheet.
    void another_unit_or_quantity_empties_the_results_and_the_figure_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("conductivity");
        QTest::newRow("another unit") << QStringLiteral("mol/L") << false;
        QTest::newRow("another quantity") << QStringLiteral("mmol/L") << true;
    }
    void another_unit_or_quantity_empties_the_results_and_the_figure() {
        QFETCH(QString, unit);
        QFETCH(bool, conductivity);
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QVERIFY(!form_->chartView->chart()->series().isEmpty());
        form_->unitBox->setCurrentText(unit);
        if (conductivity)
            form_->conductivity->setChecked(true);
        for (QLineEdit* box : {form_->equation, form_->r2, form_->result})
            QCOMPARE(box->text(), QString());
        QCOMPARE(form_->resultUnit->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        QCOMPARE(form_->chartView->accessibleDescription(), QString());
        QVERIFY(!form_->printButton->isEnabled());
        // The data stay, to draw the curve again.
        QCOMPARE(form_->measures[1]->text(), QStringLiteral("0.152"));
        form_->drawButton->click();
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
    }

    void the_reset_empties_the_window() {
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        QTest::mouseClick(form_->resetButton, Qt::LeftButton);
        QCOMPARE(form_->concentrations[1]->text(), QString());
        QCOMPARE(form_->unknown->text(), QString());
        QCOMPARE(form_->result->text(), QString());
        QVERIFY(!form_->printButton->isEnabled());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        QCOMPARE(MemoLines(form_->aide).first(), QStringLiteral("remarque préliminaire:"));
    }
};

WINDOW_TEST_MAIN(EtalonnageTest, "Vialune 1.7")
#include "etalonnage_test.moc"
