// SPDX-License-Identifier: MIT
// Draws every registered picture: resources into a folder with a .qrc listing them,
// question pictures into the image folder.
#include "assetregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QString resDir, imgDir;
    const QStringList args = app.arguments();
    // Stopping at size - 1 means a flag always has a value after it; a final flag without one is
    // ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--resources")
            resDir = args[++i];
        else if (args[i] == "--images")
            imgDir = args[++i];
    }
    if (resDir.isEmpty() || imgDir.isEmpty()) {
        std::fprintf(stderr, "usage: drawassets --resources DIR --images DIR\n");
        return 2;
    }
    QDir().mkpath(resDir);
    QDir().mkpath(imgDir);

    QSet<QString> seen;
    QStringList resources;
    // Pictures are drawn in registration order; the first duplicate name or empty image ends the
    // run with 1, leaving the files written before it.
    for (const AssetEntry &a : registeredAssets()) {
        if (seen.contains(a.name)) {
            std::fprintf(stderr, "drawassets: %s registered twice\n", qPrintable(a.name));
            return 1;
        }
        seen.insert(a.name);
        const QImage img = a.draw();
        if (img.isNull()) {
            std::fprintf(stderr, "drawassets: %s drew nothing\n", qPrintable(a.name));
            return 1;
        }
        const QString base = a.dest == AssetDest::Resource ? resDir : imgDir;
        const QString path = base + "/" + a.name;
        // Names may hold subfolders, such as "frame/title_left.png", so the file's own folder is
        // made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString suffix = QFileInfo(path).suffix().toLower();
        const char *format = suffix == "jpg" ? "JPG" : suffix == "bmp" ? "BMP" : "PNG";
        QImage out = img;
        // JPG and BMP carry no alpha, so those images are converted to RGB32 first; PNG keeps
        // transparency.
        if (qstrcmp(format, "PNG") != 0)
            out = img.convertToFormat(QImage::Format_RGB32);
        // Quality 92 for JPG; -1 leaves other formats at Qt's default.
        if (!out.save(path, format, suffix == "jpg" ? 92 : -1)) {
            std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
            return 1;
        }
        if (a.dest == AssetDest::Resource)
            resources << a.name;
    }

    // QSaveFile replaces the listing only on commit, so a failed run leaves the previous file
    // whole.
    QSaveFile qrc(resDir + "/kestaro_assets.qrc");
    if (!qrc.open(QIODevice::WriteOnly))
        return 1;
    QTextStream ts(&qrc);
    ts << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &r : resources)
        ts << "  <file>" << r << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    return qrc.commit() ? 0 : 1;
}
