// SPDX-License-Identifier: MIT
#include "nativesize.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// WM_NORMAL_HINTS: eighteen 32-bit values, the flags first (ICCCM 4.1.2.3).
constexpr int HintValues = 18;
constexpr quint32 ResizeStepsGiven = 1u << 6; // PResizeInc
constexpr quint32 BaseSizeGiven = 1u << 8;    // PBaseSize
constexpr int WidthStep = 9, HeightStep = 10, BaseWidth = 15, BaseHeight = 16;

xcb_connection_t *x11Connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes the resize steps, and the base size Qt gives with them, out of the window's size
// hints. Writing the hints again notifies once more; then there is nothing to take.
void DropSizeSteps(xcb_connection_t *c, xcb_window_t window) {
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, HintValues),
        nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= HintValues * 4) {
        quint32 hints[HintValues];
        std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
        if (hints[0] & (ResizeStepsGiven | BaseSizeGiven)) {
            hints[0] &= ~(ResizeStepsGiven | BaseSizeGiven);
            hints[WidthStep] = hints[HeightStep] = hints[BaseWidth] = hints[BaseHeight] = 0;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                                XCB_ATOM_WM_SIZE_HINTS, 32, HintValues, hints);
            xcb_flush(c);
        }
    }
    std::free(reply);
}

// Watches the windows handed to it. Qt writes a window's size hints when it creates, shows
// or places the window and when its size limits change, and the window manager reads them
// as soon as they change. A new size reaches the filter before Qt takes it in, so the
// window hears of it through its event queue.
class NativeSizeFilter final : public QAbstractNativeEventFilter {
public:
    static NativeSizeFilter &instance() {
        static NativeSizeFilter *filter = [] {
            auto *f = new NativeSizeFilter;
            QCoreApplication::instance()->installNativeEventFilter(f);
            return f;
        }();
        return *filter;
    }

    void watch(QWidget *window, std::function<void()> resized) {
        m_windows.removeIf([](const Watched &w) { return w.window.isNull(); });
        m_windows.append({window, std::move(resized), {}});
        // Hints written before the window was handed over.
        if (xcb_connection_t *c = x11Connection(); c && window->internalWinId() && asksForNoSteps(window))
            DropSizeSteps(c, xcb_window_t(window->internalWinId()));
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
            if (notify->atom != XCB_ATOM_WM_NORMAL_HINTS || notify->state != XCB_PROPERTY_NEW_VALUE)
                break;
            if (Watched *w = find(notify->window); w && asksForNoSteps(w->window))
                if (xcb_connection_t *c = x11Connection())
                    DropSizeSteps(c, notify->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *notify = static_cast<const xcb_configure_notify_event_t *>(message);
            Watched *w = find(notify->window);
            const QSize size(notify->width, notify->height);
            if (!w || w->size == size)
                break;
            w->size = size;
            QMetaObject::invokeMethod(w->window, w->resized, Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> resized;
        QSize size; // as last reported by the window system
    };

    static bool asksForNoSteps(const QWidget *window) {
        return window->sizeIncrement().isEmpty() && window->baseSize().isEmpty();
    }

    Watched *find(xcb_window_t id) {
        for (Watched &w : m_windows)
            if (w.window && xcb_window_t(w.window->internalWinId()) == id)
                return &w;
        return nullptr;
    }

    QList<Watched> m_windows;
};
} // namespace

void FollowNativeSize(QWidget *window, std::function<void()> resized) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    NativeSizeFilter::instance().watch(window, std::move(resized));
}
