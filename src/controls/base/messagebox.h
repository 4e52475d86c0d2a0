// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>
#include <QVector>

// Every message box of the program goes through here, so tests can answer them and see
// what was shown instead of blocking on a modal dialog.
namespace MessageBox {
struct Shown {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    bool busyCursor = false; // the hourglass was still up when the box came
};

QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &title,
                                 QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Testing: from now on no box is shown; each call is recorded and answered with the
// next queued answer (or the default button, else the first button, when none is queued).
void setScripted(bool scripted);
void setNextAnswer(QMessageBox::StandardButton answer);
const QVector<Shown> &shown();
void clearShown();
} // namespace MessageBox
