// SPDX-License-Identifier: MIT
#pragma once

#include "controls/button/glosspaint.h"
#include "controls/button/hook.h"
#include "controls/base/propertybag.h"

#include <QImage>
#include <QWidget>

// The drawn push button. It paints itself with GlossPainter into a hidden canvas and shows
// the published image; the rounded styles cut the widget to their outline with a mask.
// On a screen with a device-pixel ratio above 1 the face is computed for the device pixels
// the button covers in its window (at a fractional ratio that depends on its place), so
// that it stays as sharp as at ratio 1 with its rim whole; input stays in logical pixels.
// Which draw state is painted follows from the input rules below and from the hover
// tracking, which learns from its own window's WM_MOUSEMOVE and WM_MOUSELEAVE, delivered
// after the widget has handled them by the window hook it installs on itself.
//
// A host creates the button, names it (setObjectName) and gives it its stored properties
// with ReadProperties (or InitProperties for a button without any) before it shows it.
class GlossButton final : public QWidget, public WindowHook {
    Q_OBJECT

public:
    explicit GlossButton(QWidget *parent = nullptr);
    ~GlossButton() override;
    Q_DISABLE_COPY_MOVE(GlossButton)

    // Properties. Every setter but those of DisplayHand and Checked (and of Style and
    // PictureAlignment when the value does not change) leaves the button painted Normal.
    void SetDisplayHand(bool newValue);
    bool DisplayHand() const { return m_displayHand; }
    // 1..6 apply a colour preset; any other number is only stored.
    void SetColorScheme(qint32 newValue);
    qint32 ColorScheme() const { return m_colorScheme; }
    void SetBorderBrightness(qint32 newValue); // kept within -100..100
    qint32 BorderBrightness() const { return Look().BorderBrightness; }
    void SetColorBright(OleColor newValue);
    OleColor ColorBright() const { return Look().ColorBright; }
    void SetColorButtonDown(OleColor newValue);
    OleColor ColorButtonDown() const { return Look().ColorButtonDown; }
    void SetColorButtonUp(OleColor newValue);
    OleColor ColorButtonUp() const { return Look().ColorButtonUp; }
    void SetColorButtonHover(OleColor newValue);
    OleColor ColorButtonHover() const { return Look().ColorButtonHover; }
    void SetForeColor(OleColor NewForeColor);
    OleColor ForeColor() const { return Look().ForeColor; }
    void SetPicture(const QImage &Value); // a null image: no picture
    QImage Picture() const { return Look().Picture; }
    void SetChecked(bool Value);
    bool Checked() const { return Look().Checked; }
    void SetStyle(qint32 eVal);
    qint32 Style() const { return Look().Style; }
    void SetPictureAlignment(qint32 eVal);
    qint32 PictureAlignment() const { return Look().PictureAlignment; }
    void SetCaption(const QString &New_Caption);
    QString Caption() const { return Look().Caption; }
    void SetFont(const QFont &NewFont); // the canvas's font
    QFont Font() const { return Look().Font; }

    // Public methods.
    void DrawIconWCaption(ButtonDrawState &vState);
    OleColor BlendColors(OleColor Color1, OleColor Color2, qint32 &Percentage);
    void GetRGB(qint32 &R, qint32 &G, qint32 &B, OleColor Color);

    // Stored properties. editingLayout: the host's layout is being edited, not run; the
    // program itself always runs.
    void InitProperties(bool editingLayout = false);
    void ReadProperties(const PropertyBag &bag, bool editingLayout = false);
    void WriteProperties(PropertyBag &bag) const;

    qint32 ScaleWidth() const { return width(); }
    qint32 ScaleHeight() const { return height(); }
    bool MouseOver() const { return m_mouseOver; }
    bool HasFocus() const { return m_hasFocus; }
    bool HoverTracking() const { return m_hoverTracking; }

    // The hook's callback, after the widget's own handling of WM_MOUSEMOVE and
    // WM_MOUSELEAVE.
    void OnHookedMessage(bool before, bool &handled, qint32 &result, WindowHandle window, qint32 message,
                         qint32 wParam, qint32 lParam, qint32 &userValue);

    // What the button shows: the painter with its published image and region, and the
    // state of the last paint (after Checked has replaced it) with the number of paints.
    const GlossPainter &Painter() const { return m_painter; }
    ButtonDrawState LastPaintedState() const { return m_lastPainted; }
    int PaintCount() const { return m_paintCount; }

signals:
    void Status(QString sStatus); // declared for hosts; the button never raises it
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    // Button: 1 left, 2 right, 4 middle (in MouseMove the held buttons added together);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y in pixels from the top-left corner.
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);

    // The stored properties changed; names the changed value.
    void PropertyChanged(const QString &key);

public:
    int HookCallbackCount() const override { return 1; }
    void HookCallback(int ordinal, bool before, bool &handled, qint32 &result, WindowHandle window,
                      qint32 message, qint32 wParam, qint32 lParam, qint32 &userValue) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    const GlossLook &Look() const { return m_painter.Look(); }
    GlossLook &Look() { return m_painter.Look(); }
    void Paint(ButtonDrawState state);
    // The device pixels the button covers in its window, and how far their origin lies from
    // the button's logical origin in device pixels.
    QRect DeviceRect() const;
    QPointF FaceShift(const QRect &device) const;
    // Sizes the painter to the device pixels the button covers on the screen it is shown on.
    void FitPainter();
    bool FitChanged() const;
    // Reshapes and repaints the state shown when the device pixels covered have changed.
    void FollowDevice();
    void SetLookColour(OleColor GlossLook::*field, OleColor value, const QString &key);
    void RequestMouseLeave(WindowHandle window);

    // The input rules.
    void OnMouseDown(qint16 button, qint16 shift, float x, float y);
    void OnMouseUp(qint16 button, qint16 shift, float x, float y);

    GlossPainter m_painter;
    bool m_displayHand = false;
    qint32 m_colorScheme = 0;
    bool m_mouseOver = false;
    bool m_hasFocus = false;
    bool m_hoverTracking = false;
    // A left press on the button that its release may turn into a click.
    bool m_clickArmed = false;
    // The keyboard focus went with the window's activation, not within the window.
    bool m_focusSuspended = false;
    ButtonDrawState m_lastPainted = DrawState::Normal;
    // See FaceShift: the mask is cut around the face where the face really lies.
    QPointF m_faceShift;
    int m_paintCount = 0;
};
