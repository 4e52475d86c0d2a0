// SPDX-License-Identifier: MIT
#include "bankcommon.h"

#include <QGuiApplication>
#include <QScreen>

namespace Bank {
void centreOnScreen(QWidget *window) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        window->move(s.x() + (s.width() - window->width()) / 2, s.y() + (s.height() - window->height()) / 2);
    }
}

QString trimBlanks(const QString &text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}
} // namespace Bank
