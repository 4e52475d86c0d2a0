// SPDX-License-Identifier: MIT
#include "qtchinese.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString QtChineseCatalogue() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_zh_CN.qm"));
}

bool InstallQtChineseTexts() {
    // Set only after a successful load and install, so a failed attempt leaves it null and a later
    // call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QtChineseCatalogue()) || !QCoreApplication::installTranslator(translator)) {
        // A translator that failed is deleted rather than left under the application.
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
