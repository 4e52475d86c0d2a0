// SPDX-License-Identifier: MIT
// Pictures of the question editor: the icon of its open-picture button.
#include "assetregistry.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// An open yellow folder with a small landscape picture sticking out of it, 32 x 32. The
// button that shows it is a little smaller, so the drawing keeps to the middle.
QImage drawOpenPicture() {
    QImage img = newCanvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The picture: a framed landscape with a sun and a hill.
    const QRectF photo(9, 5, 16, 13);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(photo);
    const QRectF inner = photo.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 205, 250));
    p.drawRect(inner);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(inner.right() - 3.5, inner.top() + 3), 2, 2);
    QPainterPath hill;
    hill.moveTo(inner.left(), inner.bottom());
    hill.lineTo(inner.left() + 5, inner.top() + 5);
    hill.lineTo(inner.left() + 9, inner.bottom() - 3);
    hill.lineTo(inner.left() + 11, inner.bottom() - 5);
    hill.lineTo(inner.right(), inner.bottom());
    hill.closeSubpath();
    p.setBrush(QColor(60, 150, 60));
    p.drawPath(hill);

    // The folder: back, then the open front flap over the picture's lower half.
    const QColor edge(150, 110, 20);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(235, 190, 70));
    QPainterPath back;
    back.moveTo(4, 11);
    back.lineTo(10, 11);
    back.lineTo(12, 13);
    back.lineTo(27, 13);
    back.lineTo(27, 26);
    back.lineTo(4, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 215, 95));
    QPainterPath front;
    front.moveTo(7, 16);
    front.lineTo(30, 16);
    front.lineTo(27, 26);
    front.lineTo(4, 26);
    front.closeSubpath();
    p.drawPath(front);
    return img;
}
} // namespace

static AssetRegistrar openPicture{"bank/openpicture.png", AssetDest::Resource, drawOpenPicture};
