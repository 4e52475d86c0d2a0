// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <functional>

// One picture piece of the window frame. It keeps its place and size in twips, so the
// frame can lay its pieces out in one unit whatever the screen's resolution, and takes the
// mouse events over its own rectangle. A piece that is not stretched takes the size of its
// picture, a picture being drawn for 15 twips a pixel, so the piece keeps its size in
// twips at every resolution; a stretched one draws its picture over its whole rectangle.
class FrameImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameImage)
public:
    FrameImage(QWidget *parent, const QRectF &twips, bool stretch, const QPixmap &picture = {});

    QPixmap Picture() const { return m_picture; }
    // Assigns the picture (also the same one again); a piece that is not stretched resizes
    // to it.
    void setPicture(const QPixmap &picture);

    // What the piece is painted at: its size in device pixels, the device pixels per pixel
    // of its picture, and the map from the piece's own pixels to device pixels.
    struct ArtRequest {
        QSize size;
        double scale;
        QTransform toDevice;
    };
    // Draws the piece's picture again for the device it is painted on, so it is never
    // stretched from its design pixels; the image is drawn over the piece's device pixels
    // (stretched only where it is smaller). Without it the picture itself is drawn.
    using Art = std::function<QImage(const ArtRequest &)>;
    void setArt(Art art);
    // The device pixels a rectangle in a piece's own pixels covers, each edge rounded on
    // its own as the platform rounds widget edges.
    static QRect deviceRect(const QTransform &toDevice, const QRectF &local);
    // The same within the device pixels the host window shows: on the window's own screen
    // the window system may have given the window a device pixel less than Qt paints.
    QRect shownDeviceRect(const QTransform &toDevice, const QRectF &local) const;
    // Where the host window's shape cuts through the piece, the piece draws its outermost
    // line along the cut in this colour (no colour: nothing).
    void setCutOutline(const QColor &colour) { m_cutOutline = colour; }
    // How many times a picture was assigned since creation (the frame's button looks are
    // decided by such assignments).
    int pictureAssignments() const { return m_assignments; }

    bool Stretch() const { return m_stretch; }

    // Place and size in twips, relative to the frame.
    double Left() const { return m_twips.left(); }
    double Top() const { return m_twips.top(); }
    double Width() const { return m_twips.width(); }
    double Height() const { return m_twips.height(); }
    QRectF twipsGeometry() const { return m_twips; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top);

    // Pixel geometry again from the twips geometry (after a change of the twips factors).
    void applyGeometry();

signals:
    // Button: Qt::MouseButton of the event; pos in the piece's own pixels.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // The left button pressed and released over the piece.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Whether the painter paints for the window's own screen at a ratio other than 1 (the
    // window or a grab of it), not for another device.
    bool paintsForScreen(const QTransform &toDevice) const;
    QRect shownWindowRect(const QTransform &toDevice) const;
    void drawCutOutline(QPainter &p, const QTransform &toDevice, const QRect &device, int line) const;

    QRectF m_twips;
    bool m_stretch;
    QPixmap m_picture;
    Art m_art;
    QColor m_cutOutline;
    int m_assignments = 0;
    bool m_leftDown = false;
};
