// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

// Offscreen screens side by side, one for each device-pixel ratio asked for (a screen of
// 96 dots per inch times the ratio), for tests that put windows on several of them.

inline QScreen *ScreenWithRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Runs the test object's slots in an application whose offscreen platform has those screens,
// each `logical` pixels (device pixels divided by its ratio) large.
template <typename Test>
int RunOnRatioScreens(int argc, char **argv, std::initializer_list<qreal> ratios,
                      QSize logical = QSize(1000, 750)) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray screens;
    int x = 0;
    for (const qreal ratio : ratios) {
        const int width = qRound(logical.width() * ratio), height = qRound(logical.height() * ratio);
        if (!screens.isEmpty())
            screens += ",\n";
        screens += QStringLiteral(R"({"name": "Ratio%1", "x": %2, "y": 0, "width": %3, "height": %4, )"
                                  R"("logicalDpi": %5, "logicalBaseDpi": 96})")
                       .arg(ratio)
                       .arg(x)
                       .arg(width)
                       .arg(height)
                       .arg(96 * ratio)
                       .toUtf8();
        x += width;
    }
    file.write("{\"screens\": [" + screens + "]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
