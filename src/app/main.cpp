// SPDX-License-Identifier: MIT
#include "controls/base/pictures.h"
#include "screens/startup.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitAssets();
    SetMainMenuFactory([] {
        // Stands in until the main menu window exists.
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        w->resize(640, 400);
        return w;
    });
    QWidget *menu = RunStartup();
    if (!menu)
        return 0;
    return app.exec();
}
