// SPDX-License-Identifier: MIT
// The key preview: a released key counts once, where it is first seen, although the same
// release travels on from the control to its window; a later release counts again even
// when it happens to live where an earlier, gone event lived; and a key held down counts
// once however the window system reports its repeats; a release waiting to learn whether it
// was a repeat acts before anything the user does next.
#include "controls/base/keypreview.h"

#include <QKeyEvent>
#include <QPointingDevice>
#include <QWidget>
#include <QtTest>

#include <memory>

#include <new>

class TestKeyPreview : public QObject {
    Q_OBJECT

    static QKeyEvent *release(void *place, Qt::Key key, quint64 timestamp)
    {
        auto *e = new (place) QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, 0, 0, 0);
        e->setTimestamp(timestamp);
        return e;
    }

    // Notes how many keys the preview had acted on when an event reached its receiver.
    class Arrival : public QObject {
    public:
        Arrival(const QList<int> &acted, QEvent::Type type) : m_acted(acted), m_type(type) {}
        int actedBefore = -1;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == m_type && actedBefore < 0)
                actedBefore = int(m_acted.size());
            return false;
        }

    private:
        const QList<int> &m_acted;
        QEvent::Type m_type;
    };

    static std::unique_ptr<QEvent> makeEvent(const QString &kind)
    {
        const QPointF at(5, 5);
        auto mouse = [&at](QEvent::Type type, Qt::MouseButtons buttons) {
            auto *e = new QMouseEvent(type, at, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
            e->setTimestamp(1005);
            return e;
        };
        if (kind == QLatin1String("press"))
            return std::unique_ptr<QEvent>(mouse(QEvent::MouseButtonPress, Qt::LeftButton));
        if (kind == QLatin1String("double click"))
            return std::unique_ptr<QEvent>(mouse(QEvent::MouseButtonDblClick, Qt::LeftButton));
        if (kind == QLatin1String("title bar press"))
            return std::unique_ptr<QEvent>(mouse(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton));
        if (kind == QLatin1String("move"))
            return std::unique_ptr<QEvent>(mouse(QEvent::MouseMove, Qt::NoButton));
        if (kind == QLatin1String("button release"))
            return std::unique_ptr<QEvent>(mouse(QEvent::MouseButtonRelease, Qt::NoButton));
        if (kind == QLatin1String("wheel"))
            return std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                                 Qt::NoScrollPhase, false);
        if (kind == QLatin1String("touch"))
            return std::make_unique<QTouchEvent>(QEvent::TouchBegin);
        if (kind == QLatin1String("focus out"))
            return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::MouseFocusReason);
        if (kind == QLatin1String("focus in"))
            return std::make_unique<QFocusEvent>(QEvent::FocusIn, Qt::TabFocusReason);
        if (kind == QLatin1String("focus about to change"))
            return std::make_unique<QFocusEvent>(QEvent::FocusAboutToChange, Qt::OtherFocusReason);
        if (kind == QLatin1String("show"))
            return std::make_unique<QShowEvent>();
        if (kind == QLatin1String("hide"))
            return std::make_unique<QHideEvent>();
        if (kind == QLatin1String("close"))
            return std::make_unique<QCloseEvent>();
        const QHash<QString, QEvent::Type> plain{{QStringLiteral("activate"), QEvent::WindowActivate},
                                                 {QStringLiteral("deactivate"), QEvent::WindowDeactivate},
                                                 {QStringLiteral("blocked"), QEvent::WindowBlocked},
                                                 {QStringLiteral("paint request"), QEvent::UpdateRequest},
                                                 {QStringLiteral("timer"), QEvent::Timer}};
        return std::make_unique<QEvent>(plain.value(kind, QEvent::None));
    }

    // The keys the preview acted on, in order.
    struct Acted {
        QList<int> keys;
        explicit Acted(KeyPreview &preview)
        {
            preview.setHandler([this](int virtualKey, int) { keys << virtualKey; });
        }
    };

private slots:
    void releaseCountsOnceOnItsWayUp()
    {
        QWidget window;
        QWidget child(&window);
        KeyPreview preview;
        Acted acted(preview);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        preview.filter(&window, &child, &press);
        QVERIFY(acted.keys.isEmpty());
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        preview.filter(&window, &child, &up);
        QCOMPARE(acted.keys, QList<int>{65});
        preview.filter(&window, &window, &up); // passed up: the same release
        QCOMPARE(acted.keys, QList<int>{65});
        QKeyEvent again(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        again.setTimestamp(up.timestamp() + 80);
        preview.filter(&window, &window, &again);
        QTRY_COMPARE(acted.keys, (QList<int>{65, 65}));
    }

    // A control took a release for itself (the window never saw it); the next release, made
    // where the first one lived, is a new key and counts.
    void laterReleaseAtTheSameAddressCounts()
    {
        QWidget window;
        QWidget child(&window);
        KeyPreview preview;
        Acted acted(preview);
        alignas(QKeyEvent) unsigned char place[sizeof(QKeyEvent)];
        QKeyEvent *first = release(place, Qt::Key_Right, 1000);
        preview.filter(&window, &child, first);
        first->~QKeyEvent();
        QKeyEvent *second = release(place, Qt::Key_Right, 1200);
        QCOMPARE(static_cast<void *>(second), static_cast<void *>(first));
        preview.filter(&window, &window, second);
        second->~QKeyEvent();
        QTRY_COMPARE(acted.keys, (QList<int>{0x27, 0x27}));
    }

    // Key events as the window system sends them, one step each: P press, R release (lower
    // case: flagged as auto-repeat by Qt), a key letter (A, B, or > for the right arrow)
    // and the time stamp in ms (0: none); W lets the wait for a following press run out,
    // as when the program was busy when the press came.
    void heldKeyActsOnce_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QList<int>>("acted");
        const QList<int> a{65}, aa{65, 65};
        QTest::newRow("tap") << "PA1000 RA1100" << a;
        QTest::newRow("two taps") << "PA1000 RA1100 PA1300 RA1400" << aa;
        QTest::newRow("held, no repeat flagged") << "PA1000 RA1500 PA1500 RA1540 PA1540 RA1580 PA1580 RA1900" << a;
        QTest::newRow("held, some repeats flagged")
            << "PA1000 rA1500 pA1500 RA1540 PA1540 rA1580 pA1580 RA1620 PA1620 RA1900" << a;
        QTest::newRow("held, every repeat flagged") << "PA1000 pA1500 pA1540 pA1580 RA1900" << a;
        QTest::newRow("repeat's press a few ms late") << "PA1000 RA1500 PA1504 RA1544 PA1547 RA1900" << a;
        QTest::newRow("pressed again after the interval") << "PA1000 RA1100 PA1200 RA1300" << aa;
        QTest::newRow("right arrow held") << "P>1000 R>1500 P>1500 R>1540 P>1540 R>1900" << QList<int>{0x27};
        QTest::newRow("B tapped while A is held")
            << "PA1000 RA1500 PA1500 PB1520 RA1540 PA1540 RB1600 RA1700" << QList<int>{66, 65};
        QTest::newRow("repeat's press after the wait ran out")
            << "PA1000 RA1500 W PA1500 RA1540 PA1540 RA1900 PA3000 RA3100" << aa;
        QTest::newRow("no time stamps: each release counts") << "PA0 RA0 PA0 RA0" << aa;
        QTest::newRow("no time stamps: a flagged release does not") << "PA0 rA0 pA0 RA0" << a;
    }
    void heldKeyActsOnce()
    {
        QFETCH(QString, events);
        QFETCH(QList<int>, acted);
        QWidget window;
        QWidget child(&window);
        KeyPreview preview;
        Acted seen(preview);
        for (const QString &step : events.split(QLatin1Char(' '))) {
            if (step == QLatin1String("W")) {
                QTRY_VERIFY(!preview.hasPending());
                continue;
            }
            const bool press = step[0].toUpper() == QLatin1Char('P');
            const bool flagged = step[0].isLower();
            const Qt::Key key = step[1] == QLatin1Char('>') ? Qt::Key_Right : Qt::Key(step[1].unicode());
            QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(), flagged);
            e.setTimestamp(step.mid(2).toULongLong());
            preview.filter(&window, &child, &e);
            preview.filter(&window, &window, &e); // passed up to the window
        }
        QTRY_VERIFY(!preview.hasPending());
        QCOMPARE(seen.keys, acted);
    }

    // A release that may be half of a repeat waits only until the press after it shows
    // what it is: a later press of any key lets it act at once.
    void laterPressSettlesAReleaseAtOnce()
    {
        QWidget window;
        KeyPreview preview;
        Acted acted(preview);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        up.setTimestamp(1000);
        preview.filter(&window, &window, &up);
        QVERIFY(preview.hasPending());
        QVERIFY(acted.keys.isEmpty());
        QKeyEvent next(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        next.setTimestamp(1400);
        preview.filter(&window, &window, &next);
        QVERIFY(!preview.hasPending());
        QCOMPARE(acted.keys, QList<int>{65});
    }

    // A released key waits for a press of its own, not for anything else the user does: a
    // mouse press, focus or window change anywhere in the program comes after the key, and
    // the key acts before it arrives. What the program does by itself (paint, timers,
    // controls shown inside a window) and the pointer's motion leave the wait as it is.
    void laterUserActionSettlesAReleaseFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("acts");
        QTest::newRow("mouse press on a control") << "press" << "control" << true;
        QTest::newRow("mouse press on the window") << "press" << "window" << true;
        QTest::newRow("mouse press in another window") << "press" << "other window" << true;
        QTest::newRow("mouse press seen first by the platform window") << "press" << "platform window" << true;
        QTest::newRow("double click") << "double click" << "control" << true;
        QTest::newRow("press on a title bar") << "title bar press" << "other window" << true;
        QTest::newRow("touch") << "touch" << "platform window" << true;
        QTest::newRow("focus about to change") << "focus about to change" << "control" << true;
        QTest::newRow("focus out") << "focus out" << "control" << true;
        QTest::newRow("focus in elsewhere") << "focus in" << "other window" << true;
        QTest::newRow("window deactivated") << "deactivate" << "window" << true;
        QTest::newRow("window deactivated, platform window") << "deactivate" << "platform window" << true;
        QTest::newRow("another window activated") << "activate" << "other window" << true;
        QTest::newRow("window blocked by a dialog") << "blocked" << "window" << true;
        QTest::newRow("another window shown") << "show" << "other window" << true;
        QTest::newRow("window hidden") << "hide" << "window" << true;
        QTest::newRow("window closed") << "close" << "window" << true;
        QTest::newRow("pointer moved") << "move" << "platform window" << false;
        QTest::newRow("mouse button released") << "button release" << "control" << false;
        QTest::newRow("wheel") << "wheel" << "control" << false;
        QTest::newRow("control shown") << "show" << "control" << false;
        QTest::newRow("control hidden") << "hide" << "control" << false;
        QTest::newRow("paint request") << "paint request" << "window" << false;
        QTest::newRow("timer") << "timer" << "window" << false;
    }
    void laterUserActionSettlesAReleaseFirst()
    {
        QFETCH(QString, kind);
        QFETCH(QString, receiver);
        QFETCH(bool, acts);
        QWidget window;
        QWidget control(&window);
        QWidget other;
        QWindow platform;
        KeyPreview preview;
        Acted acted(preview);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        up.setTimestamp(1000);
        preview.filter(&window, &control, &up);
        preview.filter(&window, &window, &up);
        QVERIFY(preview.hasPending());

        const std::unique_ptr<QEvent> event = makeEvent(kind);
        QVERIFY(event->type() != QEvent::None);
        QObject *to = receiver == QLatin1String("control") ? &control
                      : receiver == QLatin1String("window") ? static_cast<QObject *>(&window)
                      : receiver == QLatin1String("other window") ? static_cast<QObject *>(&other)
                                                                  : &platform;
        Arrival arrival(acted.keys, event->type());
        to->installEventFilter(&arrival);
        QCoreApplication::sendEvent(to, event.get());
        QCOMPARE(arrival.actedBefore, acts ? 1 : 0);
        QCOMPARE(preview.hasPending(), !acts);
        QTRY_VERIFY(!preview.hasPending());
        QCOMPARE(acted.keys, QList<int>{65}); // once, either way
    }

    // A hold that a repeat's press ended is over: a later click finds nothing to act on.
    void clickAfterARepeatLeavesItAlone()
    {
        QWidget window;
        KeyPreview preview;
        Acted acted(preview);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        up.setTimestamp(1000);
        preview.filter(&window, &window, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        down.setTimestamp(1003);
        preview.filter(&window, &window, &down);
        QVERIFY(!preview.hasPending());
        const std::unique_ptr<QEvent> press = makeEvent(QStringLiteral("press"));
        QCoreApplication::sendEvent(&window, press.get());
        QVERIFY(acted.keys.isEmpty());
    }
};

QTEST_MAIN(TestKeyPreview)
#include "tst_keypreview.moc"
