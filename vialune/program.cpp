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
    created.Form6 = windows::Deferred<TForm6>([&app, about] {
        auto* form = app.CreateForm<TForm6>();
        form->setAboutWindow(about);
        return form;
    });

    created.Form4->setMolarMassWindow(created.Form1);
    created.Form4->setSolutionWindow(created.Form2);
    created.Form4->setDilutionWindow(created.Form6);
    created.Form4->setAboutWindow(created.Form5);
    return created;
}
