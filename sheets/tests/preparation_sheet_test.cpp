// The preparation sheet's document: its text for the help texts' worked
// examples (computed by the core, with a fixed date), the typesetting of
// units, indices and formulas, the table of partial masses, and the French
// date whatever the user's locale.

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "chemistry/element_table.h"
#include "chemistry/formula_text.h"
#include "chemistry/number_text.h"
#include "sheets/tests/worked_examples.h"
#include "tools/molar_mass_tool.h"

namespace {

using PreparationSheet = tools::Sheet;
using sheets::testing::FixedDate;

const QString kMinusOne = QStringLiteral("\u22121");

QStringList DocumentLines(const PreparationSheet& sheet) {
    return sheets::SheetDocument(sheet)->toPlainText().split(QLatin1Char('\n'));
}

QStringList Lines(const chemistry::Transcript& lines) {
    QStringList result;
    for (const std::string& line : lines)
        result << QString::fromStdString(line);
    return result;
}

// The first of `expected` missing from `lines` in that order (each after the
// previous one), or nothing when all are there.
QString FirstMissingInOrder(const QStringList& lines, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        if (at < 0)
            return line;
        from = at + 1;
    }
    return {};
}

// The texts set as index ("_4") or exponent ("^-1"), in the document's order.
QStringList RaisedAndLowered(const PreparationSheet& sheet) {
    const auto document = sheets::SheetDocument(sheet);
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            switch (fragment.charFormat().verticalAlignment()) {
                case QTextCharFormat::AlignSubScript:
                    found << "_" + fragment.text();
                    break;
                case QTextCharFormat::AlignSuperScript:
                    found << "^" + fragment.text();
                    break;
                default:
                    break;
            }
        }
    }
    return found;
}

// The formula as the sheet writes it: the line after "formule".
QString FormulaLine(const PreparationSheet& sheet) {
    const QStringList lines = DocumentLines(sheet);
    const qsizetype at = lines.indexOf(QStringLiteral("formule"));
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
}

chemistry::FormulaSlots Slots(const QStringList& symbolsAndCounts, const char* multiplier) {
    chemistry::FormulaSlots filled;
    for (std::size_t k = 0; k < 5; ++k) {
        filled.symbols[k] = symbolsAndCounts[2 * k].toStdString();
        filled.counts[k] = symbolsAndCounts[2 * k + 1].toStdString();
    }
    filled.multiplier = multiplier;
    return filled;
}

QStringList Rows(const std::vector<tools::PartialMass>& rows) {
    QStringList result;
    for (const tools::PartialMass& row : rows)
        result << QString::fromStdString(row.symbol + " | " + row.count + " | " + row.elementMass + " | " +
                                         row.partialMass);
    return result;
}

}  // namespace

class PreparationSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        QCoreApplication::setApplicationName(QStringLiteral("Vialune 1.7"));
        sheets::SetClock(FixedDate);
    }
    void init() { chemistry::SetDecimalSeparator("."); }

    void the_molar_mass_sheet_of_the_default_formula() {
        const sheets::testing::MolarMassPress press =
            sheets::testing::PressValidate(sheets::testing::DefaultFormula());
        QCOMPARE(press.total, std::string("249.6"));
        const PreparationSheet sheet =
            tools::MolarMassSheet(press.formula, press.total, press.lines, sheets::testing::Program());
        const QStringList lines = DocumentLines(sheet);

        const QStringList expected{
            "Vialune 1.7", "mercredi 16 décembre 2026", "Calcul d'une masse molaire", "Données", "formule",
            "CuSO4(H2O)5", "Résultats", "masse molaire, arrondie au dixième", "M = 249.6 g.mol" + kMinusOne,
            "Masses partielles", "élément", "nombre", "masse molaire de l'élément (g.mol" + kMinusOne + ")",
            "masse partielle (g.mol" + kMinusOne + ")",
            // The rows: symbol, count, molar mass of the element, partial mass.
            "Cu", "1", "63.5", "63.5", "S", "1", "32.1", "32.1", "O", "4", "16", "64", "H", "10", "1", "10",
            "O", "5", "16", "80", "Détail du calcul"};
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        // The transcript of the press, whole and in order, after its heading.
        const qsizetype detail = lines.indexOf("Détail du calcul");
        QCOMPARE(lines.mid(detail + 1, qsizetype(press.lines.size())), Lines(press.lines));
        // Nothing of the bench: no preparation is made from a molar mass.
        QVERIFY(!lines.contains("nombre de préparations : ____"));
        QCOMPARE(RaisedAndLowered(sheet),
                 (QStringList{"_4", "_2", "_5", "^" + kMinusOne, "^" + kMinusOne, "^" + kMinusOne}));
    }

    void the_solution_sheet_of_the_help_example() {
        const sheets::testing::SolutionPress press = sheets::testing::PressSolution();
        const PreparationSheet sheet = sheets::testing::SolutionExample();
        const QStringList lines = DocumentLines(sheet);

        const QStringList expected{"Vialune 1.7",
                                   "mercredi 16 décembre 2026",
                                   "Préparation d'une solution de concentration donnée",
                                   "Données",
                                   "volume de solution à préparer",
                                   "V = 3.0 L",
                                   "concentration de la solution",
                                   "c = 0.01 mol.L" + kMinusOne,
                                   "masse molaire du soluté solide",
                                   "M = 249.6 g.mol" + kMinusOne,
                                   "nombre de chiffres significatifs choisi",
                                   "p = 2",
                                   "Résultats",
                                   "masse de soluté solide à peser, en notation scientifique",
                                   "m = 7.5E-03 kg",
                                   "ou",
                                   "m = 7.5E+00 g",
                                   "masse de soluté solide à peser, en notation décimale",
                                   "m = 0.0075 kg",
                                   "ou",
                                   "m = 7.5 g",
                                   "Détail du calcul"};
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        const qsizetype detail = lines.indexOf("Détail du calcul");
        QCOMPARE(press.lines.size(), std::size_t(21));
        QCOMPARE(lines.mid(detail + 1, 21), Lines(press.lines));
        QCOMPARE(lines.mid(detail + 22, 2),
                 (QStringList{"nombre de préparations : ____", "notes du préparateur :"}));
        // V, c, M, m are not indexed; the two units have their exponent.
        QCOMPARE(RaisedAndLowered(sheet), (QStringList{"^" + kMinusOne, "^" + kMinusOne}));
    }

    void the_dilution_sheet_of_the_help_example() {
        // The texts are the core's: the sheet shows what the window's boxes show.
        const sheets::testing::DilutionPress press = sheets::testing::PressDilution();
        const PreparationSheet sheet = sheets::testing::DilutionExample();
        const QStringList lines = DocumentLines(sheet);
        const auto shown = [](const std::string& text) { return QString::fromStdString(text); };
        QVERIFY(!press.results.factor.empty());

        const QStringList expected{"Vialune 1.7",
                                   "mercredi 16 décembre 2026",
                                   "Préparation d'une solution par dilution",
                                   "concentration de la solution mère",
                                   "C0 = 0.10 mol.L" + kMinusOne,
                                   "concentration de la solution fille",
                                   "C1 = 0.010 mol.L" + kMinusOne,
                                   "volume de solution fille à préparer",
                                   "V1 = 0.100 L",
                                   "p = 2",
                                   "Résultats",
                                   "volume de solution mère à prélever, en notation scientifique",
                                   "V0 = " + shown(press.results.litreScientific) + " L",
                                   "ou",
                                   "V0 = " + shown(press.results.millilitreScientific) + " mL",
                                   "volume de solution mère à prélever, en notation décimale",
                                   "V0 = " + shown(press.results.litreDecimal) + " L",
                                   "ou",
                                   "V0 = " + shown(press.results.millilitreDecimal) + " mL",
                                   "facteur de dilution, F = C0 / C1",
                                   "F = " + shown(press.results.factor),
                                   "Détail du calcul"};
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        const qsizetype detail = lines.indexOf("Détail du calcul");
        const qsizetype count = qsizetype(press.lines.size());
        QCOMPARE(lines.mid(detail + 1, count), Lines(press.lines));
        QCOMPARE(lines.mid(detail + 1 + count, 2),
                 (QStringList{"nombre de préparations : ____", "notes du préparateur :"}));
        QCOMPARE(RaisedAndLowered(sheet),
                 (QStringList{"_0", "^" + kMinusOne, "_1", "^" + kMinusOne, "_1", "_0", "_0", "_0", "_0"}));
    }

    // A concentration typed in g/L is on the sheet as typed, with its value in
    // mol/L after it as the dilution read it, and M beside the data.
    void the_dilution_sheet_keeps_a_concentration_typed_in_g_per_l() {
        const QStringList lines = DocumentLines(sheets::testing::DilutionInGramsPerLitre());
        const QStringList expected{"concentration de la solution mère",
                                   "C0 = 1 mol.L" + kMinusOne,
                                   "concentration de la solution fille",
                                   "C1 = 3,65 g.L" + kMinusOne + " soit 0,1 mol.L" + kMinusOne,
                                   "volume de solution fille à préparer",
                                   "V1 = 0,1000 L",
                                   "masse molaire du soluté, pour les concentrations en g/L",
                                   "M = 36,5 g.mol" + kMinusOne,
                                   "p = 3",
                                   "Détail du calcul",
                                   "vous avez entré la concentration C1 en g/L: Cm1 = 3,65 g/L",
                                   "avec la masse molaire M = 36,5 g/mol, elle vaut en mol/L: C1 = Cm1 / M = "
                                   "3,65 g/L / 36,5 g/mol = 0,1 mol/L",
                                   "C0 x V0 = C1 x V1"};
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        // Typed in mol/L, no conversion, no M.
        const QString plain = DocumentLines(sheets::testing::DilutionExample()).join('\n');
        QVERIFY(!plain.contains(QStringLiteral("g.L") + kMinusOne));
        QVERIFY(!plain.contains(QStringLiteral("masse molaire")));
    }

    // C0 from a bottle's label: the label's data, its reasoning with the safety
    // line, then the dilution whose steps put the water first, never the acid
    // into an empty flask.
    void the_dilution_sheet_from_a_label_carries_its_data_reasoning_and_safe_steps() {
        const chemistry::StockFromLabel label = sheets::testing::HydrochloricAcidLabel();
        const QStringList lines = DocumentLines(sheets::testing::DilutionFromTheLabel());
        const QStringList expected{
            "concentration de la solution mère, calculée à partir de l'étiquette du flacon",
            "C0 = 12.0630136986301 mol.L" + kMinusOne,
            "pourcentage massique lu sur l'étiquette",
            "w = 37 %",
            "densité lue sur l'étiquette",
            "d = 1.19",
            "masse molaire du soluté, pour le calcul de C0",
            "M = 36.5 g.mol" + kMinusOne,
            "C1 = 0.100 mol.L" + kMinusOne,
            "V1 = 0.1000 L",
            "V0 = 0.829 mL",
            "Détail du calcul",
            "ou C0 = 12.1 mol/L en notation décimale",
            "C0 = 12.0630136986301 mol/L (affichée à 3 chiffres significatifs)",
            QString::fromStdString(label.lines.back()),  // the safety line
            "au laboratoire:",
            "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 = "
            "100 mL;",
            "3. prélever V0 = 0.829 mL de solution mère et les verser lentement dans l'eau de la fiole;",
            "5. compléter avec de l'eau distillée jusqu'au trait de jauge;"};
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        QVERIFY(label.lines.back().starts_with("attention : une solution commerciale à 10 %"));
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QStringLiteral("les verser dans la fiole jaugée")), qPrintable(line));
    }

    void the_series_sheet_of_the_help_example() {
        const sheets::testing::SeriesPress press =
            sheets::testing::PressSeries(sheets::testing::SeriesExampleData());
        QCOMPARE(press.standards.size(), std::size_t(5));
        const PreparationSheet sheet = sheets::testing::SeriesExample();
        const QStringList lines = DocumentLines(sheet);

        QStringList expected{"Vialune 1.7",
                             "mercredi 16 décembre 2026",
                             "Préparation d'une gamme de solutions étalons",
                             "Données",
                             "concentration de la solution mère",
                             "C0 = 0.0100 mol.L" + kMinusOne,
                             "volume de chaque solution étalon",
                             "Vf = 0.0500 L",
                             "nombre de solutions étalons",
                             "n = 5",
                             "concentrations régulièrement espacées, de",
                             "0.0010 mol.L" + kMinusOne,
                             "à",
                             "0.0050 mol.L" + kMinusOne,
                             "p = 2",
                             "Solutions étalons",
                             "n°",
                             "C (mol.L" + kMinusOne + ")",
                             "V0 (mL)",
                             "F",
                             "verrerie"};
        // The rows as the window's table shows them: the help's figures.
        const QStringList rows[] = {{"1", "0.0010", "5.0", "10", "pipette jaugée de 5 mL"},
                                    {"2", "0.0020", "10", "5.0", "pipette jaugée de 10 mL"},
                                    {"3", "0.0030", "15", "3.3", "burette de 25 mL"},
                                    {"4", "0.0040", "20", "2.5", "pipette jaugée de 20 mL"},
                                    {"5", "0.0050", "25", "2.0", "pipette jaugée de 25 mL"}};
        for (std::size_t i = 0; i < 5; ++i) {
            QCOMPARE(QString::fromStdString(press.standards[i].glasswareText), rows[i][4]);
            expected << rows[i];
        }
        expected << "Résultats"
                 << "solution mère utilisée pour toute la gamme"
                 << "75 mL"
                 << "solution mère à prévoir, avec 20 % de marge"
                 << "90 mL"
                 << "Détail du calcul";
        QCOMPARE(FirstMissingInOrder(lines, expected), QString());
        // The detail keeps what the table does not say: the relation, standard
        // 1 worked out, the flasks, the bench and the stock with its margin;
        // not the data, the other standards, their glassware nor the rules.
        const QStringList detail{
            "pour chaque solution étalon, la quantité de matière de soluté ne change pas (n = C x V):",
            "toute celle prélevée dans la solution mère se retrouve dans la fiole jaugée.",
            "C0 x V0 = C x Vf",
            "le volume de solution mère à prélever est donc donné par: V0 = C x Vf / C0",
            "et le facteur de dilution par: F = C0 / C = Vf / V0",
            "solution 1 : V0 = 0.0010 mol/L x 0.0500 L / 0.0100 mol/L = 0.0050 L = 5.0 mL ; F = 0.0100 / "
            "0.0010 = 10",
            "pour préparer chaque solution étalon, Vf = 50 mL : 5 fioles jaugées de 50 mL, une par solution.",
            "au laboratoire, pour chaque solution étalon (ici la solution 1):",
            "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le "
            "flacon);",
            "2. prélever V0 = 5.0 mL de solution mère (pipette jaugée de 5 mL) et les verser dans la fiole "
            "jaugée de Vf = 50 mL;",
            "3. compléter avec de l'eau distillée jusqu'au trait de jauge;",
            "4. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution;",
            "5. écrire sur la fiole le numéro de la solution et sa concentration C = 0.0010 mol/L.",
            "avec une marge de 20 % : prévoir 90 mL de solution mère dans le bécher.",
            "nombre de préparations : ____",
            "notes du préparateur :"};
        const qsizetype at = lines.indexOf("Détail du calcul");
        QCOMPARE(lines.mid(at + 1, detail.size()), detail);
        QCOMPARE(Lines(sheet.transcript), detail.mid(0, detail.size() - 2));
        // C0, Vf and V0 indexed alike; the four units of concentration raised.
        QCOMPARE(RaisedAndLowered(sheet), (QStringList{"_0", "^" + kMinusOne, "_f", "^" + kMinusOne,
                                                       "^" + kMinusOne, "^" + kMinusOne, "_0"}));
    }

    // The cautions stay on the sheet: they are nowhere else on it.
    void a_series_sheet_keeps_the_cautions() {
        const PreparationSheet sheet = sheets::testing::TwelveStandardsExample();
        QCOMPARE(sheet.standards.size(), std::size_t(12));
        QCOMPARE(QString::fromStdString(sheet.transcript.back()),
                 "attention : solution 1 : V0 = 0.25 mL est inférieur à 0.5 mL : il sera mesuré avec peu de "
                 "précision. Préparez un plus grand volume Vf, ou diluez d'abord la solution mère.");
    }

    // A transcript not cut in the expected sections is printed whole.
    void a_series_transcript_of_another_shape_is_kept_whole() {
        const sheets::testing::SeriesPress press =
            sheets::testing::PressSeries(sheets::testing::SeriesExampleData());
        const chemistry::Transcript lines{"une ligne", std::string(55, '_'), "une autre"};
        const PreparationSheet sheet =
            tools::SeriesSheet(sheets::testing::SeriesExampleData(), 2, press.standards, press.used,
                               press.needed, lines, sheets::testing::Program());
        QCOMPARE(sheet.transcript, lines);
    }

    void a_listed_series_shows_the_list_as_typed() {
        chemistry::SeriesData data = sheets::testing::SeriesExampleData();
        data.spacing = chemistry::SeriesSpacing::Listed;
        data.concentrationList = "0.0010;0.0020 ; 0.0030 0.0040;0.0050";
        const sheets::testing::SeriesPress press = sheets::testing::PressSeries(data);
        const QStringList lines = DocumentLines(tools::SeriesSheet(
            data, 2, press.standards, press.used, press.needed, press.lines, sheets::testing::Program()));
        QCOMPARE(FirstMissingInOrder(lines, {"concentrations en liste",
                                             "0.0010;0.0020 ; 0.0030 0.0040;0.0050 mol.L" + kMinusOne,
                                             "p = 2", "Solutions étalons"}),
                 QString());
        QVERIFY(!lines.contains("concentrations régulièrement espacées, de"));
    }

    void what_the_user_typed_is_shown_as_typed_not_read_as_markup() {
        tools::SoluteMassTexts results;
        results.gramDecimal = "<b>7.5</b>";
        const PreparationSheet sheet = tools::SolutionSheet(" 3.0", "0.01 & <i>", "249.6", 2, results,
                                                            {"<p>ligne & </p>"}, sheets::testing::Program());
        const QStringList lines = DocumentLines(sheet);
        for (const QString& line : {QStringLiteral("V =  3.0 L"), "c = 0.01 & <i> mol.L" + kMinusOne,
                                    QStringLiteral("m = <b>7.5</b> g"), QStringLiteral("<p>ligne & </p>")}) {
            QVERIFY2(lines.contains(line), qPrintable(line));
        }
        QCOMPARE(RaisedAndLowered(sheet), (QStringList{"^" + kMinusOne, "^" + kMinusOne}));
    }

    void the_partial_masses_are_those_of_the_transcript_data() {
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("rows");
        const QStringList defaultSlots{"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1"};
        QTest::newRow("default formula")
            << defaultSlots << "5"
            << "."
            << QStringList{"Cu | 1 | 63.5 | 63.5", "S | 1 | 32.1 | 32.1", "O | 4 | 16 | 64",
                           "H | 10 | 1 | 10", "O | 5 | 16 | 80"};
        QTest::newRow("comma") << defaultSlots << "5"
                               << ","
                               << QStringList{"Cu | 1 | 63,5 | 63,5", "S | 1 | 32,1 | 32,1",
                                              "O | 4 | 16 | 64", "H | 10 | 1 | 10", "O | 5 | 16 | 80"};
        QTest::newRow("no group") << defaultSlots << "1"
                                  << "."
                                  << QStringList{"Cu | 1 | 63.5 | 63.5", "S | 1 | 32.1 | 32.1",
                                                 "O | 4 | 16 | 64", "H | 2 | 1 | 2", "O | 1 | 16 | 16"};
        // An unknown symbol has no partial line, so no row; an empty one has both.
        QTest::newRow("unknown and empty")
            << QStringList{"cu", "1", "", "3", "O", "4", "H", "2", "O", "1"} << "5"
            << "." << QStringList{" | 3 | 0 | 0", "O | 4 | 16 | 64", "H | 10 | 1 | 10", "O | 5 | 16 | 80"};
        // Counts as the partial line writes them: as typed, or the group's product.
        QTest::newRow("typed counts")
            << QStringList{"C", "04", "H", " 4", "O", "-1", "N", "$A", "", "0"} << "5"
            << "."
            << QStringList{"C | 04 | 12 | 48", "H |  4 | 1 | 4", "O | -1 | 16 | -16", "N | 50 | 14 | 700",
                           " | 0 | 0 | 0"};
    }
    void the_partial_masses_are_those_of_the_transcript() {
        QFETCH(QStringList, entered);
        QFETCH(QString, multiplier);
        QFETCH(QString, separator);
        QFETCH(QStringList, rows);
        chemistry::SetDecimalSeparator(separator.toStdString());
        const auto press = sheets::testing::PressValidate(Slots(entered, multiplier.toLatin1().constData()));
        const PreparationSheet sheet =
            tools::MolarMassSheet(press.formula, press.total, press.lines, sheets::testing::Program());
        QCOMPARE(Rows(sheet.partialMasses), rows);
    }

    void the_formula_is_written_from_the_slots_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("indices");
        QTest::newRow("default") << "CuSO4·5H2O"
                                 << "CuSO4(H2O)5" << QStringList{"_4", "_2", "_5"};
        QTest::newRow("hydroxide") << "Ca(OH)2"
                                   << "Ca(OH)2" << QStringList{"_2"};
        QTest::newRow("ammonium sulfate") << "(NH4)2SO4"
                                          << "SO4(NH4)2" << QStringList{"_4", "_4", "_2"};
        // No group (multiplier 1): slots 4 and 5, if any, follow the others.
        QTest::newRow("acetic acid") << "CH3COOH"
                                     << "C2H4O2" << QStringList{"_2", "_4", "_2"};
        QTest::newRow("water") << "H2O"
                               << "H2O" << QStringList{"_2"};
    }
    void the_formula_is_written_from_the_slots() {
        QFETCH(QString, typed);
        QFETCH(QString, formula);
        QFETCH(QStringList, indices);
        const chemistry::FormulaReading reading = chemistry::ReadFormulaText(typed.toStdString());
        QVERIFY(reading.accepted());
        const auto press = sheets::testing::PressValidate(reading.formula);
        const PreparationSheet sheet =
            tools::MolarMassSheet(press.formula, press.total, press.lines, sheets::testing::Program());
        QCOMPARE(FormulaLine(sheet), formula);
        QCOMPARE(RaisedAndLowered(sheet).mid(0, indices.size()), indices);
    }

    // A formula typed as a hydrate is written as typed, with its indices,
    // while the slots hold what it gave; other formulas from the slots.
    void a_hydrate_typed_as_text_is_written_as_typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("indices");
        QTest::newRow("default") << "CuSO4·5H2O"
                                 << "CuSO4·5H2O" << QStringList{"_4", "_2"};
        QTest::newRow("subscript digits, blanks, another separator")
            << "MgCl₂ * 6 H₂O"
            << "MgCl2·6H2O" << QStringList{"_2", "_2"};
        QTest::newRow("no leading count") << "CaCl2.H2O"
                                          << "CaCl2·H2O" << QStringList{"_2", "_2"};
        QTest::newRow("not a hydrate") << "Ca(OH)2"
                                       << "Ca(OH)2" << QStringList{"_2"};
    }
    void a_hydrate_typed_as_text_is_written_as_typed() {
        QFETCH(QString, typed);
        QFETCH(QString, formula);
        QFETCH(QStringList, indices);
        tools::MolarMassTool tool;
        tools::Values boxes;
        boxes["formula"] = typed.toStdString();
        QVERIFY(!tool.Fill(boxes).failed());
        const PreparationSheet sheet = *tool.LastSheet();
        QCOMPARE(FormulaLine(sheet), formula);
        QCOMPARE(RaisedAndLowered(sheet).mid(0, indices.size()), indices);
        QCOMPARE(sheet.date, (tools::Date{2026, 12, 16}));  // the sheets' clock dates the tool's sheet
    }

    void slots_typed_by_hand_give_their_formula_data() {
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("formula");
        QTest::newRow("multiplier 0: no group")
            << QStringList{"Cu", "1", "S", "1", "O", "4", "H", "2", "O", "1"} << "0"
            << "CuSO4H2O";
        QTest::newRow("after the reset") << QStringList{"", "0", "", "0", "", "0", "", "0", "", "0"} << "0"
                                         << "(aucun élément)";
        QTest::newRow("counts by value")
            << QStringList{"C", "04", "O", "-1", "", "0", "N", "$A", "", "0"} << "1"
            << "C4O\u22121N10";
        QTest::newRow("an unknown symbol as typed")
            << QStringList{"cu", "1", "S", "1", "O", "4", "H", "2", "O", "1"} << "5"
            << "cuSO4(H2O)5";
    }
    void slots_typed_by_hand_give_their_formula() {
        QFETCH(QStringList, entered);
        QFETCH(QString, multiplier);
        QFETCH(QString, formula);
        const auto press = sheets::testing::PressValidate(Slots(entered, multiplier.toLatin1().constData()));
        QCOMPARE(FormulaLine(tools::MolarMassSheet(press.formula, press.total, press.lines,
                                                   sheets::testing::Program())),
                 formula);
    }

    void the_sheet_is_dated_by_the_clock() {
        sheets::SetClock([] { return QDate(2027, 3, 1); });
        const PreparationSheet sheet = sheets::testing::SolutionExample();
        sheets::SetClock({});
        QCOMPARE(sheet.date, (tools::Date{2027, 3, 1}));
        QVERIFY(DocumentLines(sheet).contains("lundi 1er mars 2027"));
        sheets::SetClock(FixedDate);
    }
};

QTEST_MAIN(PreparationSheetTest)
#include "preparation_sheet_test.moc"
