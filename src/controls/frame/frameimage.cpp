// SPDX-License-Identifier: MIT
#include "frameimage.h"

#include "frameart.h"

#include "controls/base/devicepixels.h"
#include "controls/base/twips.h"
#include "skinform.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {
QSizeF PictureTwips(const QPixmap &picture)
{
    return QSizeF(picture.width(), picture.height()) * FrameArt::DesignTwipsPerPixel;
}
} // namespace

FrameImage::FrameImage(QWidget *parent, const QRectF &twips, bool stretch, const QPixmap &picture)
    : QWidget(parent), m_twips(twips), m_stretch(stretch), m_picture(picture)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    if (!m_stretch && !m_picture.isNull())
        m_twips.setSize(PictureTwips(m_picture));
    applyGeometry();
}

void FrameImage::setPicture(const QPixmap &picture)
{
    ++m_assignments;
    m_picture = picture;
    if (!m_stretch && !m_picture.isNull())
        m_twips.setSize(PictureTwips(m_picture));
    applyGeometry();
    update();
}

void FrameImage::setArt(Art art)
{
    m_art = std::move(art);
    update();
}

QRect FrameImage::deviceRect(const QTransform &toDevice, const QRectF &local)
{
    const QRectF r = toDevice.mapRect(local);
    const QPoint topLeft(qRound(r.left()), qRound(r.top()));
    return QRect(topLeft, QSize(qRound(r.right()) - topLeft.x(), qRound(r.bottom()) - topLeft.y()));
}

bool FrameImage::paintsForScreen(const QTransform &toDevice) const
{
    const qreal ratio = window()->devicePixelRatioF();
    return ratio != 1.0 && toDevice.m11() == ratio && toDevice.m22() == ratio;
}

QRect FrameImage::shownWindowRect(const QTransform &toDevice) const
{
    const QWidget *host = window();
    const QPoint offset = mapTo(host, QPoint(0, 0));
    QRect shown = deviceRect(toDevice, QRectF(QRect(-offset, host->size())));
    // Painted for the window's own screen: the window shows only the device pixels the
    // window system gave it.
    if (paintsForScreen(toDevice))
        shown.setSize(shown.size().boundedTo(ShownDeviceSize(host)));
    return shown;
}

QRect FrameImage::shownDeviceRect(const QTransform &toDevice, const QRectF &local) const
{
    return deviceRect(toDevice, local) & shownWindowRect(toDevice);
}

void FrameImage::setLeft(double v)
{
    m_twips.moveLeft(v);
    applyGeometry();
}

void FrameImage::setTop(double v)
{
    m_twips.moveTop(v);
    applyGeometry();
}

void FrameImage::setWidth(double v)
{
    m_twips.setWidth(v);
    applyGeometry();
}

void FrameImage::setHeight(double v)
{
    m_twips.setHeight(v);
    applyGeometry();
}

void FrameImage::Move(double left, double top)
{
    m_twips.moveTo(left, top);
    applyGeometry();
}

void FrameImage::applyGeometry()
{
    // Each edge is rounded on its own so that pieces that meet in twips meet in pixels.
    const int x = Twips::toPixelsX(m_twips.left());
    const int y = Twips::toPixelsY(m_twips.top());
    const int w = std::max(0, Twips::toPixelsX(m_twips.right()) - x);
    const int h = std::max(0, Twips::toPixelsY(m_twips.bottom()) - y);
    setGeometry(x, y, w, h);
}

void FrameImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QTransform toDevice = p.deviceTransform();
    if (!m_art || toDevice.type() > QTransform::TxScale) {
        if (m_picture.isNull())
            return;
        if (m_stretch) {
            // Stretched edges repeat their pixels, so the border's colour lines stay exact.
            p.drawPixmap(rect(), m_picture);
        } else {
            p.drawPixmap(0, 0, m_picture);
        }
        return;
    }

    // A piece on the window's right or bottom edge ends on the last device pixel the window
    // shows, so that its outline is seen whatever the window system made of the size.
    const QRect device = shownDeviceRect(toDevice, rect());
    if (device.isEmpty())
        return;
    const double scale = toDevice.m11() * FrameArt::DesignTwipsPerPixel / Twips::perPixelX();
    const QImage art = m_art({device.size(), scale, toDevice});
    // From here on the painter works in device pixels, one to one.
    p.setWorldTransform(toDevice.inverted());
    if (!art.isNull())
        p.drawImage(device, art);
    if (m_cutOutline.isValid())
        drawCutOutline(p, toDevice, device, FrameArt::lineWidth(scale));
}

void FrameImage::drawCutOutline(QPainter &p, const QTransform &toDevice, const QRect &device, int line) const
{
    const QWidget *host = window();
    const QRegion mask = host->mask();
    if (mask.isEmpty())
        return;
    // The shape in device pixels: on the window's own screen the one it is cut to there,
    // elsewhere the logical one as Qt scales it.
    const QPoint offset = mapTo(host, QPoint(0, 0));
    const QRegion deviceShape = paintsForScreen(toDevice) ? WindowDeviceShape(host) : QRegion();
    const QRegion shape = !deviceShape.isEmpty()
                              ? deviceShape.translated(shownWindowRect(toDevice).topLeft())
                              : (QTransform::fromTranslate(-offset.x(), -offset.y()) * toDevice).map(mask);
    if ((QRegion(device) - shape).isEmpty())
        return;
    // The outline: the pixels of the shape within a line's width of a pixel outside it,
    // counted in steps across and down, so that a slanting cut gets a line as thin as a
    // straight one.
    const QRegion outside = QRegion(device.adjusted(-line, -line, line, line)) - shape;
    QRegion near;
    for (int dy = -line; dy <= line; ++dy)
        for (int dx = std::abs(dy) - line; dx <= line - std::abs(dy); ++dx)
            near += outside.translated(dx, dy);
    for (const QRect &r : near & shape & device)
        p.fillRect(r, m_cutOutline);
}

void FrameImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void FrameImage::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void FrameImage::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
}

void FrameImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a double click, not a press: it neither
    // presses a button nor starts a move, and its release is no click.
    event->accept();
}
