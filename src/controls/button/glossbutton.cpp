// SPDX-License-Identifier: MIT
#include "glossbutton.h"

#include "controls/base/drawncaption.h"
#include "controls/base/virtualkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr OleColor DefaultColorButtonUp = 0x00E99950;
constexpr OleColor DefaultColorButtonDown = 0x00E99950;
constexpr OleColor DefaultColorButtonHover = 0x00FFC090;
constexpr OleColor DefaultColorBright = 0x00FFEDB0;
const QString DefaultCaption = QStringLiteral("GlossButton");

struct ColourPreset {
    OleColor up;
    OleColor hover;
    OleColor down;
    OleColor bright;
};

// Colour schemes 1 to 6.
constexpr ColourPreset Presets[6] = {
    {0x00D06720, 0x00E99950, 0x00A06710, 0x00FFEDB0}, {0x00D09060, 0x00E06000, 0x00A98050, 0x00FFFAFA},
    {0x00800000, 0x00A00000, 0x00F00000, 0x00FF0000}, {0x00000080, 0x000000A0, 0x000000F0, 0x000000FF},
    {0x00008000, 0x0000A000, 0x0000C000, 0x0000FF00}, {0x00008080, 0x0000A0A0, 0x0000C0C0, 0x0000FFFF},
};

qint16 ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

qint16 HeldButtonsCode(Qt::MouseButtons buttons) {
    qint16 code = 0;
    if (buttons.testFlag(Qt::LeftButton))
        code |= 1;
    if (buttons.testFlag(Qt::RightButton))
        code |= 2;
    if (buttons.testFlag(Qt::MiddleButton))
        code |= 4;
    return code;
}

qint16 ShiftCode(Qt::KeyboardModifiers modifiers) {
    qint16 code = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        code |= 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        code |= 2;
    if (modifiers.testFlag(Qt::AltModifier))
        code |= 4;
    return code;
}

bool IsEnter(const QKeyEvent *event) {
    return VirtualKeyFromQtKey(event->key(), event->modifiers()) == 13;
}

// Focus that leaves with the window's deactivation (or a popup) comes back with it; inside
// the window nothing moved.
bool IsWindowFocusChange(const QFocusEvent *event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

OleColor ColourValue(const QVariant &v) {
    return OleColor(v.toLongLong());
}

QImage ImageValue(const QVariant &v) {
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    return v.value<QImage>();
}
} // namespace

GlossButton::GlossButton(QWidget *parent) : QWidget(parent), WindowHook(QStringLiteral("GlossButton")) {
    // The caption is drawn; this is how screen readers learn it.
    RegisterDrawnCaption(staticMetaObject.className(), QAccessible::Button,
                         [](const QWidget *w) { return static_cast<const GlossButton *>(w)->Caption(); });
    // The button sees every move over it, as a window does.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Focus that left with the window comes back with it only if nothing else of the window
    // takes it in the meantime (the focus given back elsewhere when a modal window closes,
    // a click on another control of a window that is not active); otherwise it is lost for
    // good, and so is the focus look.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!m_focusSuspended || !now || now == this || now->window() != window())
            return;
        m_focusSuspended = false;
        m_hasFocus = false;
        if (!Look().Checked)
            Paint(DrawState::Normal);
    });
    FitPainter();
    m_painter.SetHostBackColorSource([this]() -> std::optional<OleColor> {
        QWidget *host = window();
        if (host == this)
            return std::nullopt;
        return QColorToOle(host->palette().color(QPalette::Window));
    });
    m_painter.SetPublishHandler([this](const QImage &) { update(); });
    m_painter.SetRegionHandler([this](const std::optional<QRegion> &region) {
        if (region)
            setMask(LogicalCover(*region, m_painter.DeviceRatio(), m_faceShift));
        else
            clearMask();
    });
}

GlossButton::~GlossButton() {
    // The hook must not outlive its owner: no callback may reach a button that is going.
    UnhookAll();
}

void GlossButton::Paint(ButtonDrawState state) {
    m_painter.DrawButton(state);
    m_lastPainted = state;
    ++m_paintCount;
}

void GlossButton::SetDisplayHand(bool newValue) {
    // The pointer follows only when the stored properties are next read.
    m_displayHand = newValue;
}

void GlossButton::SetColorScheme(qint32 newValue) {
    if (newValue >= 1 && newValue <= 6) {
        const ColourPreset &p = Presets[newValue - 1];
        SetColorButtonUp(p.up);
        SetColorButtonHover(p.hover);
        SetColorButtonDown(p.down);
        SetColorBright(p.bright);
    }
    m_colorScheme = newValue;
    emit PropertyChanged(QStringLiteral("m_ColorScheme"));
    Paint(DrawState::Normal);
}

void GlossButton::SetBorderBrightness(qint32 newValue) {
    Look().BorderBrightness = ClampValue(newValue, -100, 100);
    emit PropertyChanged(QStringLiteral("m_BorderBrightness"));
    Paint(DrawState::Normal);
}

void GlossButton::SetLookColour(OleColor GlossLook::*field, OleColor value, const QString &key) {
    Look().*field = value;
    // Colours of one's own are no scheme any more.
    if (m_colorScheme != 0) {
        m_colorScheme = 0;
        emit PropertyChanged(QStringLiteral("m_ColorScheme"));
    }
    emit PropertyChanged(key);
    Paint(DrawState::Normal);
}

void GlossButton::SetColorBright(OleColor newValue) {
    SetLookColour(&GlossLook::ColorBright, newValue, QStringLiteral("m_ColorBright"));
}

void GlossButton::SetColorButtonDown(OleColor newValue) {
    SetLookColour(&GlossLook::ColorButtonDown, newValue, QStringLiteral("m_ColorButtonDown"));
}

void GlossButton::SetColorButtonUp(OleColor newValue) {
    SetLookColour(&GlossLook::ColorButtonUp, newValue, QStringLiteral("m_ColorButtonUp"));
}

void GlossButton::SetColorButtonHover(OleColor newValue) {
    SetLookColour(&GlossLook::ColorButtonHover, newValue, QStringLiteral("m_ColorButtonHover"));
}

void GlossButton::SetForeColor(OleColor NewForeColor) {
    Look().ForeColor = NewForeColor;
    emit PropertyChanged(QStringLiteral("ForeColor"));
    Paint(DrawState::Normal);
}

void GlossButton::SetPicture(const QImage &Value) {
    Look().Picture = Value;
    emit PropertyChanged(QStringLiteral("Picture"));
    Paint(DrawState::Normal);
}

void GlossButton::SetChecked(bool Value) {
    Look().Checked = Value;
    if (Value)
        Paint(DrawState::Checked);
    else if (m_mouseOver)
        Paint(DrawState::Hover);
    else
        Paint(DrawState::Normal);
    emit PropertyChanged(QStringLiteral("Checked"));
}

void GlossButton::SetStyle(qint32 eVal) {
    if (eVal == Look().Style)
        return;
    Look().Style = eVal;
    emit PropertyChanged(QStringLiteral("Style"));
    FitPainter();
    m_painter.UpdateShape(); // paints Normal
    m_lastPainted = Look().Checked ? DrawState::Checked : DrawState::Normal;
    ++m_paintCount;
}

void GlossButton::SetPictureAlignment(qint32 eVal) {
    if (eVal == Look().PictureAlignment)
        return;
    Look().PictureAlignment = eVal;
    emit PropertyChanged(QStringLiteral("PictureAlignment"));
    Paint(DrawState::Normal);
}

void GlossButton::SetCaption(const QString &New_Caption) {
    Look().Caption = New_Caption;
    NotifyDrawnCaptionChanged(this);
    emit PropertyChanged(QStringLiteral("Caption"));
    Paint(DrawState::Normal);
}

void GlossButton::SetFont(const QFont &NewFont) {
    Look().Font = NewFont;
    emit PropertyChanged(QStringLiteral("Font"));
    Paint(DrawState::Normal);
}

void GlossButton::DrawIconWCaption(ButtonDrawState &vState) {
    m_painter.DrawIconWCaption(vState);
}

OleColor GlossButton::BlendColors(OleColor Color1, OleColor Color2, qint32 &Percentage) {
    return ::BlendColors(Color1, Color2, Percentage);
}

void GlossButton::GetRGB(qint32 &R, qint32 &G, qint32 &B, OleColor Color) {
    ::GetRGB(R, G, B, Color);
}

void GlossButton::InitProperties(bool editingLayout) {
    if (editingLayout) {
        Look().ColorButtonUp = DefaultColorButtonUp;
        Look().ColorButtonDown = DefaultColorButtonDown;
        Look().ColorButtonHover = DefaultColorButtonHover;
        Look().ColorBright = DefaultColorBright;
    }
    Look().Caption = objectName();
}

void GlossButton::ReadProperties(const PropertyBag &bag, bool editingLayout) {
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    GlossLook &look = Look();
    // No setter runs: nothing is reported or painted, and a stored scheme stays a number
    // beside the stored colours.
    look.Font = bag.ReadProperty(QStringLiteral("Font"), ambientFont).value<QFont>();
    look.Caption = bag.ReadProperty(QStringLiteral("Caption"), DefaultCaption).toString();
    look.ForeColor = ColourValue(bag.ReadProperty(QStringLiteral("ForeColor"), 0));
    look.Picture = ImageValue(bag.ReadProperty(QStringLiteral("Picture"), QImage()));
    look.PictureAlignment = bag.ReadProperty(QStringLiteral("PictureAlignment"), 0).toInt();
    look.Style = bag.ReadProperty(QStringLiteral("Style"), 0).toInt();
    look.Checked = bag.ReadProperty(QStringLiteral("Checked"), look.Checked).toBool();
    look.ColorButtonHover =
        ColourValue(bag.ReadProperty(QStringLiteral("ColorButtonHover"), DefaultColorButtonHover));
    look.ColorButtonUp = ColourValue(bag.ReadProperty(QStringLiteral("ColorButtonUp"), DefaultColorButtonUp));
    look.ColorButtonDown =
        ColourValue(bag.ReadProperty(QStringLiteral("ColorButtonDown"), DefaultColorButtonDown));
    look.ColorBright = ColourValue(bag.ReadProperty(QStringLiteral("ColorBright"), DefaultColorBright));
    look.BorderBrightness = bag.ReadProperty(QStringLiteral("BorderBrightness"), 0).toInt();
    m_displayHand = bag.ReadProperty(QStringLiteral("DisplayHand"), false).toBool();
    m_colorScheme = bag.ReadProperty(QStringLiteral("ColorScheme"), 0).toInt();

    setCursor(m_displayHand ? Qt::PointingHandCursor : Qt::ArrowCursor);

    if (editingLayout)
        return;
    // Qt tells every widget when the pointer leaves it, so leave tracking is always there.
    m_hoverTracking = true;
    const WindowHandle self = WindowHandleOf(this);
    InstallHook(self, 0, 1);
    AddWatchedMessage(self, WM_MOUSEMOVE, HOOK_AFTER);
    AddWatchedMessage(self, WM_MOUSELEAVE, HOOK_AFTER);
}

void GlossButton::WriteProperties(PropertyBag &bag) const {
    const QFont ambientFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    const GlossLook &look = Look();
    bag.WriteProperty(QStringLiteral("Font"), look.Font, ambientFont);
    bag.WriteProperty(QStringLiteral("Caption"), look.Caption, DefaultCaption);
    bag.WriteProperty(QStringLiteral("ForeColor"), qlonglong(look.ForeColor), qlonglong(0));
    bag.WriteProperty(QStringLiteral("Picture"), look.Picture, QImage());
    bag.WriteProperty(QStringLiteral("PictureAlignment"), look.PictureAlignment, 0);
    bag.WriteProperty(QStringLiteral("Style"), look.Style, 0);
    bag.WriteProperty(QStringLiteral("Checked"), look.Checked);
    bag.WriteProperty(QStringLiteral("ColorButtonHover"), qlonglong(look.ColorButtonHover));
    bag.WriteProperty(QStringLiteral("ColorButtonUp"), qlonglong(look.ColorButtonUp));
    bag.WriteProperty(QStringLiteral("ColorButtonDown"), qlonglong(look.ColorButtonDown));
    bag.WriteProperty(QStringLiteral("BorderBrightness"), look.BorderBrightness);
    bag.WriteProperty(QStringLiteral("ColorBright"), qlonglong(look.ColorBright));
    bag.WriteProperty(QStringLiteral("DisplayHand"), m_displayHand);
    bag.WriteProperty(QStringLiteral("ColorScheme"), m_colorScheme);
}

void GlossButton::HookCallback(int ordinal, bool before, bool &handled, qint32 &result, WindowHandle window,
                               qint32 message, qint32 wParam, qint32 lParam, qint32 &userValue) {
    if (ordinal == 1)
        OnHookedMessage(before, handled, result, window, message, wParam, lParam, userValue);
}

void GlossButton::OnHookedMessage(bool, bool &, qint32 &, WindowHandle window, qint32 message, qint32 wParam,
                                  qint32 lParam, qint32 &) {
    if (message == WM_MOUSEMOVE) {
        // The left button alone held: a drag, which never counts as entering.
        if (wParam == MK_LBUTTON || m_mouseOver)
            return;
        const qint32 x = LowWordSigned(lParam);
        const qint32 y = HighWord(lParam);
        // The leftmost column and the top row do not count as entering.
        if (!(x >= 1 && x < ScaleWidth() && y >= 1 && y < ScaleHeight()))
            return;
        m_mouseOver = true;
        RequestMouseLeave(window);
        emit MouseEnter();
        Paint(DrawState::Hover);
    } else if (message == WM_MOUSELEAVE) {
        m_mouseOver = false;
        emit MouseLeave();
        if (!Look().Checked)
            Paint(m_hasFocus ? DrawState::Focused : DrawState::Normal);
    }
}

void GlossButton::RequestMouseLeave(WindowHandle window) {
    if (!m_hoverTracking)
        return;
    TrackMouseLeave(window);
}

void GlossButton::OnMouseDown(qint16 button, qint16 shift, float x, float y) {
    m_hasFocus = true;
    Paint(DrawState::Pressed);
    emit MouseDown(button, shift, x, y);
}

void GlossButton::OnMouseUp(qint16 button, qint16 shift, float x, float y) {
    if (!Look().Checked) {
        if (m_mouseOver)
            Paint(DrawState::Hover);
        else if (m_hasFocus)
            Paint(DrawState::Focused);
    }
    emit MouseUp(button, shift, x, y);
}

bool GlossButton::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        FollowDevice();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QRect GlossButton::DeviceRect() const {
    return DeviceRectInWindow(mapTo(window(), QPoint(0, 0)), size(), devicePixelRatioF());
}

QPointF GlossButton::FaceShift(const QRect &device) const {
    return QPointF(device.topLeft()) - QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF();
}

void GlossButton::FitPainter() {
    const QRect device = DeviceRect();
    m_painter.SetDeviceRatio(devicePixelRatioF());
    m_painter.SetScaleSize(device.size());
    m_faceShift = FaceShift(device);
}

bool GlossButton::FitChanged() const {
    if (devicePixelRatioF() != m_painter.DeviceRatio())
        return true;
    const QRect device = DeviceRect();
    return device.size() != QSize(m_painter.ScaleWidth(), m_painter.ScaleHeight())
           || FaceShift(device) != m_faceShift;
}

void GlossButton::FollowDevice() {
    if (!FitChanged())
        return;
    // The same look, computed anew for the device pixels the button now covers: those of
    // another screen, or another share of them after the button or its panel moved.
    const ButtonDrawState shown = m_lastPainted;
    FitPainter();
    m_painter.UpdateShape();
    Paint(shown);
}

void GlossButton::paintEvent(QPaintEvent *) {
    const QImage &face = m_painter.Published();
    if (face.isNull())
        return;
    QPainter painter(this);
    if (face.devicePixelRatio() == 1.0 && devicePixelRatioF() == 1.0) {
        painter.drawImage(0, 0, face);
        return;
    }
    if (FitChanged()) {
        // A ratio change that came without notice, or a panel that moved the button to
        // another share of device pixels; the face is recomputed for it.
        QMetaObject::invokeMethod(this, &GlossButton::FollowDevice, Qt::QueuedConnection);
    }
    // At a fractional ratio the button may begin inside a device pixel; the face starts at
    // the nearest whole one so that each of its pixels lands on exactly one of the screen.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const qreal ratio = devicePixelRatioF();
    const QPointF shift((std::round(origin.x()) - origin.x()) / ratio,
                        (std::round(origin.y()) - origin.y()) / ratio);
    painter.drawImage(shift, face);
}

void GlossButton::resizeEvent(QResizeEvent *) {
    FitPainter();
    m_painter.UpdateShape(); // paints Normal
    m_lastPainted = Look().Checked ? DrawState::Checked : DrawState::Normal;
    ++m_paintCount;
}

void GlossButton::moveEvent(QMoveEvent *) {
    FollowDevice();
}

void GlossButton::showEvent(QShowEvent *) {
    // Shown on another screen than the one it was shaped for, or placed anew since.
    if (FitChanged()) {
        FitPainter();
        m_painter.UpdateShape();
    }
    Paint(DrawState::Normal);
}

void GlossButton::mousePressEvent(QMouseEvent *event) {
    const qint16 button = ButtonCode(event->button());
    if (!button) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (button == 1)
        m_clickArmed = true;
    OnMouseDown(button, ShiftCode(event->modifiers()), float(event->position().x()),
                float(event->position().y()));
}

void GlossButton::mouseMoveEvent(QMouseEvent *event) {
    const qint16 button = HeldButtonsCode(event->buttons());
    const float x = float(event->position().x());
    const float y = float(event->position().y());
    emit MouseMove(button, ShiftCode(event->modifiers()), x, y);
    // Dragged out with the left button alone: the press look goes.
    if (button == 1 && (x < 0 || x > ScaleWidth() || y < 0 || y > ScaleHeight())) {
        m_mouseOver = false;
        Paint(DrawState::Normal);
    }
}

void GlossButton::mouseReleaseEvent(QMouseEvent *event) {
    const qint16 button = ButtonCode(event->button());
    if (!button) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    OnMouseUp(button, ShiftCode(event->modifiers()), float(event->position().x()),
              float(event->position().y()));
    // A click is a left press and release both on the button.
    if (button == 1 && m_clickArmed) {
        m_clickArmed = false;
        if (rect().contains(event->position().toPoint()))
            emit Click();
    }
}

void GlossButton::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        // Only the left button double-clicks; the others just press again.
        mousePressEvent(event);
        return;
    }
    // The second press of a double click; its release makes no second click.
    m_clickArmed = false;
    Paint(DrawState::Pressed);
    emit DblClick();
}

void GlossButton::keyPressEvent(QKeyEvent *event) {
    if (!IsEnter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every key-down of Enter presses and clicks, the keyboard's repeats included.
    OnMouseDown(1, 0, 0, 0);
    emit Click();
}

void GlossButton::keyReleaseEvent(QKeyEvent *event) {
    if (!IsEnter(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Qt reports a release before every repeated press; only the real release lifts.
    if (event->isAutoRepeat())
        return;
    OnMouseUp(1, 0, 0, 0);
}

void GlossButton::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    if (m_focusSuspended && IsWindowFocusChange(event)) {
        m_focusSuspended = false;
        return;
    }
    m_focusSuspended = false;
    m_hasFocus = true;
    if (!Look().Checked && !m_mouseOver)
        Paint(DrawState::Focused);
}

void GlossButton::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    if (IsWindowFocusChange(event)) {
        m_focusSuspended = true;
        return;
    }
    m_hasFocus = false;
    if (!Look().Checked)
        Paint(DrawState::Normal);
}
