// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "controls/base/twips.h"
#include "controls/base/windowlook.h"

// What the question-bank windows share with the rest of the program's look.
namespace Bank {
// The back colour of a window or a face button (the button face takes it too).
inline void setBackColour(QWidget *w, const QColor &colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Centres a top-level window on the primary screen.
void centreOnScreen(QWidget *window);

// The text with its leading and trailing blanks (spaces) removed; other white space stays.
QString trimBlanks(const QString &text);
} // namespace Bank
