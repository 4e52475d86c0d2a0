// SPDX-License-Identifier: MIT
#include "windowlook.h"

#include "twips.h"

#include <QPalette>
#include <QWidget>

QFont SongTiFont(double points, bool bold, bool italic)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void SetBackColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

void PlaceTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::toPixels(left, top, width, height));
}
