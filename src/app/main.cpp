// SPDX-License-Identifier: MIT
#include "controls/base/modal.h"
#include "controls/base/pictures.h"
#include "screens/frm_ks.h"
#include "screens/frm_wrong.h"
#include "screens/frmlogo.h"
#include "screens/startup.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The main menu is not a taskbar window, and closing it must end the program whatever
    // else is still around; it ends the program itself below.
    QApplication::setQuitOnLastWindowClosed(false);
    InitAssets();
    frm_ks::SetReviewOpener(OpenReviewWindow);
    SetMainMenuFactory([] {
        auto *menu = new Frmlogo;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        SetMainMenuWindow(menu);
        QObject::connect(menu, &QObject::destroyed, qApp, [] { QCoreApplication::exit(0); });
        return menu;
    });
    if (!RunStartup())
        return 0;
    return app.exec();
}
