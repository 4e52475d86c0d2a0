// SPDX-License-Identifier: MIT
#include "deviceborders.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

void PaintOnDevicePixels(QPainter *painter, const QRect &logical,
                         const std::function<void(const QRect &)> &paint) {
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxScale || (toDevice.m11() == 1.0 && toDevice.m22() == 1.0)) {
        paint(logical);
        return;
    }
    const QRectF mapped = toDevice.mapRect(QRectF(logical));
    const QRect device(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                       QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    painter->save();
    // The world transform that, with the painter's own mapping to the device (the ratio and
    // the widget's place), makes the identity.
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    paint(device);
    painter->restore();
}

namespace {
// Draws the frames of text boxes and grids as the application's style draws them at ratio 1,
// on the device pixels the box covers.
class DevicePixelBorderStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || (element != PE_Frame && element != PE_PanelLineEdit && element != PE_FrameLineEdit)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        PaintOnDevicePixels(painter, frame->rect, [&](const QRect &device) {
            QStyleOptionFrame onDevice = *frame;
            onDevice.rect = device;
            QProxyStyle::drawPrimitive(element, &onDevice, painter, widget);
        });
    }
};

QStyle *devicePixelBorderStyle() {
    // One style for every such box, alive as long as the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new DevicePixelBorderStyle;
        style->setParent(qApp);
    }
    return style;
}

bool drawsStyledBorder(const QWidget *w) {
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->hasFrame() && !qobject_cast<const QComboBox *>(w->parentWidget());
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w);
    return area && area->frameShape() == QFrame::StyledPanel;
}
} // namespace

void UseDevicePixelBorders(QWidget *window) {
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets)
        if (drawsStyledBorder(w))
            w->setStyle(devicePixelBorderStyle());
}
