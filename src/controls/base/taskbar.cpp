// SPDX-License-Identifier: MIT
#include "taskbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The atoms of an atom-list property of a window.
QList<xcb_atom_t> atomList(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    QList<xcb_atom_t> atoms;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
    }
    std::free(reply);
    return atoms;
}

// Adds _NET_WM_STATE_SKIP_TASKBAR to the state of a window that is about to be mapped.
// Before mapping, the state is the client's to set; Qt keeps the atoms it finds there.
void requestSkipTaskbar(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return; // not on X11: the tool window type alone keeps it out
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    if (!atomList(c, id, state).contains(skip))
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
}

// A window that the window manager has minimised must stay within reach, and with no
// entry in the taskbar nothing may bring it back (the main menu has no other window to
// come back with). So while minimised the window is listed as an ordinary window; once
// restored it leaves the taskbar again. A mapped window's state belongs to the window
// manager and is asked for by a message to the root window; the window type is the
// client's own property.
class TaskbarEntryWhileMinimised {
public:
    void follow(QWidget *window)
    {
        xcb_connection_t *c = x11Connection();
        if (!c || !window->testAttribute(Qt::WA_WState_Created) || !window->isVisible())
            return;
        const bool minimised = window->windowState() & Qt::WindowMinimized;
        if (minimised == m_listed)
            return;
        const auto id = xcb_window_t(window->winId());
        if (minimised) {
            m_ownType = atomList(c, id, internAtom(c, "_NET_WM_WINDOW_TYPE"));
            setType(c, id, {internAtom(c, "_NET_WM_WINDOW_TYPE_NORMAL")});
        } else {
            setType(c, id, m_ownType);
        }
        m_listed = minimised;
        askWindowManager(c, id, !minimised);
    }

    // Hidden (withdrawn) while listed, the window gets its own type back before it is
    // shown again, out of the taskbar.
    void forget(QWidget *window)
    {
        if (xcb_connection_t *c = x11Connection(); c && m_listed)
            setType(c, xcb_window_t(window->winId()), m_ownType);
        m_listed = false;
    }

private:
    static void setType(xcb_connection_t *c, xcb_window_t id, const QList<xcb_atom_t> &type)
    {
        if (!type.isEmpty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                                32, uint32_t(type.size()), type.constData());
    }

    static void askWindowManager(xcb_connection_t *c, xcb_window_t id, bool skip)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = internAtom(c, "_NET_WM_STATE");
        message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD : _NET_WM_STATE_REMOVE
        message.data.data32[1] = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
        message.data.data32[3] = 1; // from an application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(c);
    }

    bool m_listed = false;
    QList<xcb_atom_t> m_ownType;
};

class KeepsOutOfTaskbar final : public QObject {
public:
    explicit KeepsOutOfTaskbar(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // The show event comes after the native window exists and before it is mapped.
            if (!event->spontaneous())
                requestSkipTaskbar(window);
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                m_minimised.forget(window);
            break;
        case QEvent::WindowStateChange:
            m_minimised.follow(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    TaskbarEntryWhileMinimised m_minimised;
};
} // namespace

void KeepOutOfTaskbar(QWidget *window)
{
    if (!window)
        return;
    if (window->windowType() == Qt::Window)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    new KeepsOutOfTaskbar(window);
}
