// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "controls/base/twips.h"

// What the question-bank windows share with the rest of the program's look.
namespace Bank {
inline const QString AppTitle = QStringLiteral("机动车Kestaro（2010.4.1）");
inline const QColor PanelColour(237, 246, 255);
inline const QColor ButtonFaceColour(255, 224, 192);

inline QFont songTi(double points, bool bold) {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

inline void setBackColour(QWidget *w, const QColor &colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

inline void placeTwips(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPixels(left, top, width, height));
}

// Centres a top-level window on the primary screen.
void centreOnScreen(QWidget *window);

// The text with its leading and trailing blanks (spaces) removed; other white space stays.
QString trimBlanks(const QString &text);
} // namespace Bank
