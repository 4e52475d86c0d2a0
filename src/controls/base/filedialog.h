// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVector>

class QWidget;

// Every file dialog of the program goes through here, so tests can answer it and see what
// was asked instead of blocking on a modal dialog.
namespace FileDialog {
struct Shown {
    QString caption;
    QString folder;
    QString filter;
};

// Asks for one existing file to open. `filter` holds one entry per line in the form
// "description (patterns)"; the description alone is shown. Cancelling yields the empty text.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter);

// Testing: from now on no dialog is shown; each call is recorded and answered with the next
// queued file name (the empty text, a cancel, when none is queued).
void setScripted(bool scripted);
void setNextFileName(const QString &fileName);
const QVector<Shown> &shown();
void clearShown();
} // namespace FileDialog
