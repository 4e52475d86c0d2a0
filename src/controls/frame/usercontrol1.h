// SPDX-License-Identifier: MIT
#pragma once

#include "frameimage.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QWidget>

class PropertyBag;
namespace FrameArt {
enum class Piece;
}
class QLabel;

// The window frame every framed window wears: a border of picture pieces with a title bar
// (icon, caption, minimise, maximise and close buttons) that lies at (0, 0) over the whole
// host window, beneath the host's content panel. The frame lays its pieces out again on
// every change of its size, moves the host window when the left button is pressed on the
// title pieces and acts on the host from its three buttons.
//
// A host creates it first, then its content panel (so the panel lies above), hands it its
// stored values and fits itself into it:
//   auto *UserControl11 = new UserControl1(this);
//   UserControl11->ReadProperties(PropertyBag{{"Toptag", 825}, {"Lefttag", 285},
//       {"righttag", 300}, {"Bottomtag", 225}, {"ScaleWidth", 12615}, {"ScaleHeight", 6735}});
//   ... create the panel ...
//   SkinForm(this, UserControl11, Picture1);
//
// Geometry is in twips throughout (Twips::perPixelX/Y convert); the surface keeps the twip
// as its unit whatever its Scale values say.
class UserControl1 : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserControl1)
public:
    // The frame at its design size with the values of a frame newly placed on a host
    // (InitProperties); ReadProperties then replaces them with the host's stored values.
    explicit UserControl1(QWidget *parent = nullptr);
    ~UserControl1() override;

    // Stored values. A newly placed frame takes its margins from its edge pieces; a host's
    // stored values are read in a fixed order and anything missing takes its default.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The surface's enabled flag; write it with QWidget::setEnabled. A disabled frame takes
    // no mouse or keyboard input: no move, no buttons.
    bool Enabled() const { return isEnabled(); }
    // Repaints the frame at once.
    void Refresh();

    // The margins in twips, used only to place the host's content panel. Writing stores.
    qint32 Toptag() const { return m_toptag; }
    void setToptag(qint32 value);
    qint32 Lefttag() const { return m_lefttag; }
    void setLefttag(qint32 value);
    qint32 righttag() const { return m_righttag; }
    void setRighttag(qint32 value);
    qint32 Bottomtag() const { return m_bottomtag; }
    void setBottomtag(qint32 value);

    // The title caption; the label sizes itself to its text.
    QString Caption() const;
    void setCaption(const QString &caption);
    // The title icon, drawn stretched into its 225 x 240 twips.
    QIcon Icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    // The caption's text colour.
    QColor ForeColor() const;
    void setForeColor(const QColor &color);

    // The surface's coordinate system as stored with the host (its design extent).
    float ScaleTop() const { return m_scaleTop; }
    void setScaleTop(float value);
    float ScaleWidth() const { return m_scaleWidth; }
    void setScaleWidth(float value);
    float ScaleHeight() const { return m_scaleHeight; }
    void setScaleHeight(float value);
    float ScaleLeft() const { return m_scaleLeft; }
    void setScaleLeft(float value);

    // The surface's background picture: only the stored "Icon" value reaches it.
    QPixmap backgroundPicture() const { return m_background; }

    // The frame's size in twips.
    double widthTwips() const;
    double heightTwips() const;

    // Lays the pieces out for the current size; runs on every change of the size.
    void Resize();

    // The pieces, named as the frame's designer named them. Image10 to Image18 are the
    // button pictures (hover, pressed, normal of minimise, maximise and close) held in the
    // hidden Frame1.
    FrameImage *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
    QLabel *Label1;
    QWidget *Frame1;
    FrameImage *Image10, *Image11, *Image12, *Image13, *Image14, *Image15, *Image16, *Image17,
        *Image18;
    FrameImage *Image19, *Image20, *Image21;

signals:
    // The surface's own events, passed on unchanged (X, Y in twips from ScaleLeft/ScaleTop;
    // KeyCode a Windows virtual-key code; Shift 1 Shift, 2 Ctrl, 4 Alt; Button 1 left,
    // 2 right, 4 middle).
    void Click();
    void DblClick();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    // A stored property changed (its key), so the host's definition must be written again.
    void PropertyChanged(const QString &key);

protected:
    // Hands the host window to the system's window-move loop; the window follows the
    // pointer until the button is released. Overridable where no window system can move
    // windows (tests).
    virtual void BeginDragMove();

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // A picture of the frame's artwork; an own copy is a picture object of its own.
    QPixmap ArtPicture(FrameArt::Piece piece, bool ownCopy = false);
    // The picture a piece shows, drawn for the device it is painted on.
    QImage DrawPiece(const FrameImage *image, const FrameImage::ArtRequest &r) const;
    void TitleMouseDown(Qt::MouseButton button);
    void ButtonMouseDown(FrameImage *button);
    void ButtonMouseMove(FrameImage *button);
    void TitleRightMouseMove();
    void MinimiseClick();
    void MaximiseClick();
    void CloseClick();

    qint32 m_toptag = 0, m_lefttag = 0, m_righttag = 0, m_bottomtag = 0;
    float m_scaleTop = 0, m_scaleWidth = 8220, m_scaleHeight = 5910, m_scaleLeft = 0;
    QIcon m_icon;
    QIcon m_defaultIcon;
    QHash<qint64, FrameArt::Piece> m_artPieces;
    QPixmap m_background;
    bool m_explicitlyEnabled = true;
    bool m_mouseDownOnSurface = false;
};
