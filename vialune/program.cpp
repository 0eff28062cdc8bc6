#include "vialune/program.h"

#include <QPixmap>

#include "vialune/vialune_icon.xpm"

QIcon VialuneIcon() {
    return QIcon(QPixmap(vialune_icon_xpm));
}

VialuneWindows CreateVialuneWindows(windows::Application& app) {
    app.setWindowIcon(VialuneIcon());
    VialuneWindows created{};
    created.Form4 = app.CreateForm<TForm4>();
    created.Form2 = app.CreateForm<TForm2>();
    created.Form1 = app.CreateForm<TForm1>();
    created.Form5 = app.CreateForm<TForm5>();
    created.Form6 = app.CreateForm<TForm6>();

    created.Form4->setMolarMassWindow(created.Form1);
    created.Form4->setSolutionWindow(created.Form2);
    created.Form4->setDilutionWindow(created.Form6);
    created.Form4->setAboutWindow(created.Form5);
    created.Form2->setMolarMassWindow(created.Form1);
    created.Form2->setAboutWindow(created.Form5);
    created.Form1->setAboutWindow(created.Form5);
    created.Form6->setAboutWindow(created.Form5);
    return created;
}
