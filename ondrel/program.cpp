#include "ondrel/program.h"

#include <QPixmap>

#include "chemistry/element_table.h"
#include "qtlayer/command_line.h"
#include "qtlayer/platform_start.h"

#include "ondrel/ondrel_icon.xpm"

MolarMassOptions OndrelMolarMassOptions() {
    using windows::FontSpec;
    MolarMassOptions options;
    windows::FormDesign& d = options.design;
    d.caption = QStringLiteral("calcul d'une masse molaire");
    d.clientSize = {905, 585};  // as Vialune's, for the formula box (719 before it)
    d.control("Button1").bounds = {40, 48, 449, 25};
    d.control("Edit3").bounds.setWidth(65);
    d.control("Button2").font.reset();  // the window's font
    d.control("GroupBox1").bounds = {8, 368, 569, 193};
    d.control("GroupBox1").font = FontSpec{.height = 16, .bold = true};
    // Inside its group box, so that the newest lines, at the bottom, stay in sight.
    d.control("Memo1").bounds = {24, 32, 521, 153};
    d.control("Memo1").font = FontSpec{.height = 16};
    d.control("Button3").bounds = {616, 104, 75, 25};
    d.control("Button3").font.reset();
    d.control("Button4").bounds = {616, 64, 75, 25};
    d.control("Button4").font.reset();
    windows::ControlDesign& calculator = d.control("Button53");
    calculator.bounds = {8, 328, 585, 25};
    calculator.text = QStringLiteral("utiliser la calculatrice de WINDOWS pour vérifier ");
    calculator.font = FontSpec{.height = 16};
    d.control("Button5").font.reset();  // "remplir les cases" like VALIDER
    d.control("Button6").font.reset();  // "imprimer la fiche" too
    options.memoReadOnly = false;
    options.quitClosesAboutWindow = true;
    return options;
}

QIcon OndrelIcon() {
    return QIcon(QPixmap(ondrel_icon_xpm));
}

OndrelWindows CreateOndrelWindows(windows::Application& app) {
    app.setWindowIcon(OndrelIcon());
    OndrelWindows created{};
    created.Form1 = app.CreateForm<TForm1>(OndrelMolarMassOptions());
    created.Form2 = windows::Deferred<TForm2>([&app] { return app.CreateForm<TForm2>(); });
    created.Form1->setAboutWindow(created.Form2);
    return created;
}

int RunOndrel(int& argc, char** argv, const std::function<void()>& beforeFirstWindow) {
    const windows::CommandLine commandLine{
        .program = QStringLiteral("ondrel"),
        .version = QStringLiteral("Ondrel 3.0"),  // as its About window says
        .description =
            QStringLiteral("Calcul d'une masse molaire, pour les élèves : la formule se saisit case par\n"
                           "case, ou se tape en texte dans la case « formule » (CuSO4·5H2O, Ca(OH)2), que\n"
                           "« remplir les cases » range dans les cases ; « imprimer la fiche » imprime le\n"
                           "calcul."),
    };
    if (const auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
        return *exitCode;

    chemistry::FillElementTable();                                           // before any window exists
    QApplication::setDesktopFileName(QStringLiteral("org.vialune.Ondrel"));  // its menu entry and icon
    // A platform that cannot start (no display...) ends the program here, with exit code 1.
    const auto app = windows::StartApplication(argc, argv, QStringLiteral("Ondrel"), commandLine.program);
    if (beforeFirstWindow)
        beforeFirstWindow();
    CreateOndrelWindows(*app);
    return app->Run();
}
