// SPDX-License-Identifier: MIT
// The key preview: a released key counts once, where it is first seen, although the same
// release travels on from the control to its window; a later release counts again even
// when it happens to live where an earlier, gone event lived.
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

private slots:
    void releaseCountsOnceOnItsWayUp()
    {
        QWidget window;
        QWidget child(&window);
        KeyPreview preview;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(preview.releasedKey(&window, &child, &press), 0);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(preview.releasedKey(&window, &child, &up), 65);
        QCOMPARE(preview.releasedKey(&window, &window, &up), 0); // passed up: the same release
        QKeyEvent again(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        again.setTimestamp(up.timestamp() + 80);
        QCOMPARE(preview.releasedKey(&window, &window, &again), 65);
    }

    // A control took a release for itself (the window never saw it); the next release, made
    // where the first one lived, is a new key and counts.
    void laterReleaseAtTheSameAddressCounts()
    {
        QWidget window;
        QWidget child(&window);
        KeyPreview preview;
        alignas(QKeyEvent) unsigned char place[sizeof(QKeyEvent)];
        QKeyEvent *first = release(place, Qt::Key_Right, 1000);
        QCOMPARE(preview.releasedKey(&window, &child, first), 0x27);
        first->~QKeyEvent();
        QKeyEvent *second = release(place, Qt::Key_Right, 1200);
        QCOMPARE(static_cast<void *>(second), static_cast<void *>(first));
        QCOMPARE(preview.releasedKey(&window, &window, second), 0x27);
        second->~QKeyEvent();
    }
};

QTEST_MAIN(TestKeyPreview)
#include "tst_keypreview.moc"
