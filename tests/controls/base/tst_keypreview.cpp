// SPDX-License-Identifier: MIT
// The key preview: a released key counts once, where it is first seen, although the same
// release travels on from the control to its window; a later release counts again even
// when it happens to live where an earlier, gone event lived; and a key held down counts
// once however the window system reports its repeats.
#include "controls/base/keypreview.h"

#include <QKeyEvent>
#include <QWidget>
#include <QtTest>

#include <new>

class TestKeyPreview : public QObject {
    Q_OBJECT

    static QKeyEvent *release(void *place, Qt::Key key, quint64 timestamp)
    {
        auto *e = new (place) QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, 0, 0, 0);
        e->setTimestamp(timestamp);
        return e;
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
};

QTEST_MAIN(TestKeyPreview)
#include "tst_keypreview.moc"
