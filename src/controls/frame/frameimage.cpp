// SPDX-License-Identifier: MIT
#include "frameimage.h"

#include "controls/base/twips.h"

#include <QMouseEvent>
#include <QPainter>

FrameImage::FrameImage(QWidget *parent, const QRectF &twips, bool stretch, const QPixmap &picture)
    : QWidget(parent), m_twips(twips), m_stretch(stretch), m_picture(picture)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    if (!m_stretch && !m_picture.isNull())
        m_twips.setSize({Twips::fromPixelsX(m_picture.width()), Twips::fromPixelsY(m_picture.height())});
    applyGeometry();
}

void FrameImage::setPicture(const QPixmap &picture)
{
    ++m_assignments;
    m_picture = picture;
    if (!m_stretch && !m_picture.isNull())
        m_twips.setSize({Twips::fromPixelsX(m_picture.width()), Twips::fromPixelsY(m_picture.height())});
    applyGeometry();
    update();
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
    const int w = std::max(0, Twips::toPixelsX(m_twips.width()));
    const int h = std::max(0, Twips::toPixelsY(m_twips.height()));
    setGeometry(x, y, w, h);
}

void FrameImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        // Stretched edges repeat their pixels, so the border's colour lines stay exact.
        p.drawPixmap(rect(), m_picture);
    } else {
        p.drawPixmap(0, 0, m_picture);
    }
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
