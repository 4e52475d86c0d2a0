// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "controls/base/twips.h"
#include "controls/base/windowlook.h"

class Connection;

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

// What question id's rows hold as that connection sees them, as a mark: a picture save
// records the mark of the row it stores, and the bank holding the same mark later says the
// save was committed. Empty when the rows cannot be read.
QByteArray QuestionRowMark(Connection &db, int id);

// Settles a picture save of the editor that was stopped midway, by whether its row is in
// the bank, and removes the working files the program left in the image folder. Runs at
// start and before every save; a bank that cannot be read leaves it for the next time.
void RecoverPictureSave();
} // namespace Bank
