// SPDX-License-Identifier: MIT
#include "skinform.h"

#include "controls/base/propertybag.h"

#include "usercontrol1.h"

#include "controls/base/devicepixels.h"
#include "controls/base/nativesize.h"
#include "controls/base/twips.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Keeps a fitted window's frame and shape on the window's real edge.
// A window manager can give a window a pixel more or less than it asked for, and sizes it
// a device pixel at a time. The frame follows such a step, so that its outline stays on
// the window's edge; a larger change, such as a maximise, leaves the frame where its host
// last fitted it.
// At a device-pixel ratio other than 1 a change may be too small for Qt to report: the
// window keeps its logical size and loses a device pixel. The shape is then cut again in
// device pixels whenever the window system gives the window another size, and whenever
// the window is shown or exposed at another device size.
class FollowWindowSize final : public QObject {
public:
    FollowWindowSize(QWidget *window, UserControl1 *frame, QWidget *panel)
        : QObject(window), m_window(window), m_frame(frame), m_panel(panel)
    {
        window->installEventFilter(this);
        // The window manager is asked for steps of one device pixel, which the frame
        // follows; a change of device pixels only is told by the window system alone.
        FollowNativeSize(window, [this] {
            m_fitted = QSize();
            FitDevicePixels();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_frame || !m_panel)
            return false;
        if (watched == m_window && event->type() == QEvent::Resize)
            FollowStep();
        else if (watched == m_window && event->type() == QEvent::Show)
            WatchNativeWindow();
        else if (event->type() == QEvent::Expose)
            FitDevicePixels();
        return false;
    }

private:
    void FollowStep()
    {
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const int dw = std::abs(m_window->width() - m_frame->width());
        const int dh = std::abs(m_window->height() - m_frame->height());
        if ((dw != 0 || dh != 0) && dw <= 1 && dh <= 1) {
            SkinForm(m_window, m_frame, m_panel);
            m_fitted = QSize();
        }
    }

    void WatchNativeWindow()
    {
        QWindow *handle = m_window->windowHandle();
        if (handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
            // A new native window got the logical shape from Qt.
            m_fitted = QSize();
        }
        FitDevicePixels();
    }

    void FitDevicePixels()
    {
        // Only a frame that fits its window follows it; a maximised host keeps its load
        // size shape.
        if (m_window->devicePixelRatioF() == 1.0 || m_frame->size() != m_window->size()
            || !HasNativeWindow(m_window))
            return;
        const QSize device = ShownDeviceSize(m_window);
        if (device == m_fitted)
            return;
        m_fitted = device;
        RoundWindow(m_window);
        m_frame->update();
    }

    QWidget *m_window;
    QPointer<UserControl1> m_frame;
    QPointer<QWidget> m_panel;
    QPointer<QWindow> m_handle;
    QSize m_fitted;
};

const char *const FollowsWindowSize = "kestaroFollowsWindowSize";
} // namespace

void SkinForm(QWidget *window, UserControl1 *frame, QWidget *panel)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(207, 207, 207));
    window->setPalette(pal);
    window->setAutoFillBackground(true);

    // An empty caption keeps the frame's own; one blank is a caption like any other.
    if (!window->windowTitle().isEmpty())
        frame->setCaption(window->windowTitle());
    frame->setIcon(window->windowIcon());

    // Width first, then height; each change lays the frame out (a hidden frame gets its
    // resize event only when shown, so it is laid out here).
    frame->move(0, 0);
    const double W = Twips::fromPixelsX(window->width());
    const double H = Twips::fromPixelsY(window->height());
    if (frame->width() != window->width()) {
        frame->resize(window->width(), frame->height());
        if (!frame->isVisible())
            frame->Resize();
    }
    if (frame->height() != window->height()) {
        frame->resize(frame->width(), window->height());
        if (!frame->isVisible())
            frame->Resize();
    }

    // Each edge rounded on its own, as the frame rounds its pieces, so the panel meets the
    // border's inner lines at every resolution.
    const int left = Twips::toPixelsX(frame->Lefttag());
    const int top = Twips::toPixelsY(frame->Toptag());
    const double width = W - frame->Lefttag() - frame->righttag();
    const double height = H - frame->Toptag() - frame->Bottomtag();
    panel->setGeometry(left, top, std::max(0, Twips::toPixelsX(frame->Lefttag() + width) - left),
                       std::max(0, Twips::toPixelsY(frame->Toptag() + height) - top));

    RoundWindow(window);
    // The border draws its outline along the new cut.
    frame->update();

    if (!window->property(FollowsWindowSize).toBool()) {
        window->setProperty(FollowsWindowSize, true);
        new FollowWindowSize(window, frame, panel);
    }
}

void RoundWindow(QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    if (ratio == 1.0 || !HasNativeWindow(window)) {
        window->setMask(RoundWindowRegion(Twips::fromPixelsX(window->width()),
                                          Twips::fromPixelsY(window->height())));
        return;
    }
    // Qt would scale the logical shape edge by edge, cutting the right and bottom corners
    // a device pixel less than the others and beside the window's real edge. The shape is
    // cut in device pixels instead; the logical mask only covers it, for Qt's painting.
    const QRegion device = WindowDeviceShape(window);
    window->setMask(LogicalCover(device, ratio));
    SetDeviceMask(window, device);
}

QRegion WindowDeviceShape(const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    if (ratio == 1.0 || !HasNativeWindow(window))
        return {};
    const QSize size = ShownDeviceSize(window);
    const int ellipse = qRound(24 * ratio);
    return RoundRectRegion(size.width(), size.height(), ellipse, ellipse);
}

QRegion RoundWindowRegion(double widthTwips, double heightTwips)
{
    const int w = Twips::roundHalfEven(widthTwips / Twips::perPixelX());
    const int h = Twips::roundHalfEven(heightTwips / Twips::perPixelY());
    return RoundRectRegion(w, h, 24, 24);
}

QRegion RoundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight)
{
    if (width <= 0 || height <= 0)
        return {};
    // Corner ellipses never larger than the rectangle itself.
    const double rx = std::min(ellipseWidth, width) / 2.0;
    const double ry = std::min(ellipseHeight, height) / 2.0;
    if (rx <= 0 || ry <= 0)
        return QRegion(0, 0, width, height);

    QRegion region;
    const int cornerRows = int(std::ceil(ry));
    // Rows in the corners: a pixel is inside when its centre lies inside the ellipse.
    for (int y = 0; y < height; ++y) {
        const int fromTop = std::min(y, height - 1 - y);
        if (fromTop >= cornerRows)
            continue;
        const double dy = ry - (fromTop + 0.5);
        const double t = 1.0 - (dy * dy) / (ry * ry);
        if (t < 0)
            continue;
        const double dx = rx * std::sqrt(t);
        const int inset = std::max(0, int(std::ceil(rx - dx - 0.5)));
        if (width - 2 * inset > 0)
            region += QRect(inset, y, width - 2 * inset, 1);
    }
    if (height - 2 * cornerRows > 0)
        region += QRect(0, cornerRows, width, height - 2 * cornerRows);
    return region;
}

UserControl1 *CreateWindowFrame(QWidget *host, int scaleWidth, int scaleHeight)
{
    auto *frame = new UserControl1(host);
    frame->setObjectName(QStringLiteral("UserControl11"));
    frame->ReadProperties(PropertyBag{{QStringLiteral("Toptag"), 825},
                                      {QStringLiteral("Lefttag"), 285},
                                      {QStringLiteral("righttag"), 300},
                                      {QStringLiteral("Bottomtag"), 225},
                                      {QStringLiteral("ScaleWidth"), scaleWidth},
                                      {QStringLiteral("ScaleHeight"), scaleHeight}});
    return frame;
}
