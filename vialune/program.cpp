#include "vialune/program.h"

#include <QPixmap>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "qtlayer/command_line.h"
#include "qtlayer/platform_start.h"
#include "tools/series_tool.h"

#include "vialune/vialune_icon.xpm"

QIcon VialuneIcon() {
    return QIcon(QPixmap(vialune_icon_xpm));
}

VialuneWindows CreateVialuneWindows(windows::Application& app) {
    app.setWindowIcon(VialuneIcon());
    VialuneWindows created{};
    created.Form4 = app.CreateForm<TForm4>();
    const windows::Deferred<TForm5> about([&app] { return app.CreateForm<TForm5>(); });
    const windows::Deferred<TForm1> molarMass([&app, about] {
        auto* form = app.CreateForm<TForm1>();
        form->setAboutWindow(about);
        return form;
    });
    created.Form5 = about;
    created.Form1 = molarMass;
    created.Form2 = windows::Deferred<TForm2>([&app, about, molarMass] {
        auto* form = app.CreateForm<TForm2>();
        form->setMolarMassWindow(molarMass);
        form->setAboutWindow(about);
        return form;
    });
    created.Calibration =
        windows::Deferred<CalibrationForm>([&app] { return app.CreateForm<CalibrationForm>(); });
    // "exploiter la gamme : courbe d'étalonnage" takes the standards'
    // concentrations to the calibration curve, above the series window.
    created.Series = windows::Deferred<StandardSeriesForm>([&app, about, curve = created.Calibration] {
        auto* form = app.CreateForm<StandardSeriesForm>();
        form->setAboutWindow(about);
        form->onCalibrate = [curve](const std::vector<std::string>& concentrations) {
            curve->SetConcentrations(concentrations, tools::SeriesTool::ConcentrationUnit());
            curve->ShowModal();
        };
        return form;
    });
    created.BottleLabel = windows::Deferred<BottleLabelDialog>([&app, molarMass] {
        auto* dialog = app.CreateForm<BottleLabelDialog>();
        dialog->setMolarMassWindow(molarMass);
        return dialog;
    });
    created.Form6 = windows::Deferred<TForm6>(
        [&app, about, molarMass, series = created.Series, label = created.BottleLabel] {
            auto* form = app.CreateForm<TForm6>();
            form->setAboutWindow(about);
            form->setSeriesWindow(series);
            form->setBottleLabelDialog(label);
            form->setMolarMassWindow(molarMass);
            return form;
        });

    created.Form4->setMolarMassWindow(created.Form1);
    created.Form4->setSolutionWindow(created.Form2);
    created.Form4->setDilutionWindow(created.Form6);
    created.Form4->setCalibrationWindow(created.Calibration);
    created.Form4->setAboutWindow(created.Form5);
    return created;
}

int RunVialune(int& argc, char** argv, const std::function<void()>& beforeFirstWindow) {
    const windows::CommandLine commandLine{
        .program = QStringLiteral("vialune"),
        .version = QString::fromUtf8(kVialuneTitle),
        .description = QStringLiteral(
            "Utilitaire de chimie pour le laboratoire d'enseignement, trois outils :\n"
            "  - calculer une masse molaire : la formule se saisit case par case, ou se tape\n"
            "    en texte dans la case « formule » (CuSO4·5H2O, Ca(OH)2), que « remplir les\n"
            "    cases » range dans les cases ;\n"
            "  - préparer une solution de concentration donnée : la masse de solide à peser ;\n"
            "  - préparer une solution par dilution : le volume de solution mère à prélever,\n"
            "    V0 = C1 × V1 / C0, le facteur de dilution F = C0 / C1 et la verrerie à\n"
            "    utiliser (pipette et fiole jaugées) ; C0 peut se calculer d'après l'étiquette\n"
            "    du flacon (pourcentage massique et densité), C0 et C1 se lire en g/L ; de là,\n"
            "    « préparer une gamme de solutions » prépare une gamme de solutions étalons.\n"
            "Chaque calcul s'imprime en fiche de préparation (« imprimer la fiche »)."),
    };
    if (const auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
        return *exitCode;

    chemistry::FillElementTable();                                            // before any window exists
    QApplication::setDesktopFileName(QStringLiteral("org.vialune.Vialune"));  // its menu entry and icon
    // A platform that cannot start (no display...) ends the program here, with exit code 1.
    const auto app =
        windows::StartApplication(argc, argv, QString::fromUtf8(kVialuneTitle), commandLine.program);
    if (beforeFirstWindow)
        beforeFirstWindow();
    CreateVialuneWindows(*app);
    return app->Run();
}
