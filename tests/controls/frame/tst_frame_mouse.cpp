// SPDX-License-Identifier: MIT
// The frame under the mouse: button looks, the three buttons' acts on the host, moving
// the window by the title, and the surface's own events.
#include "frametestsupport.h"

#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {
// A point of Image3 that no button covers.
const QPoint UncoveredTitleRight(10, 45);

struct Button {
    FrameImage *image, *hover, *pressed, *normal;
};

Button ButtonOf(UserControl1 *f, int which)
{
    switch (which) {
    case 0: return {f->Image19, f->Image10, f->Image11, f->Image12};
    case 1: return {f->Image20, f->Image13, f->Image14, f->Image15};
    default: return {f->Image21, f->Image16, f->Image17, f->Image18};
    }
}

bool Shows(FrameImage *image, FrameImage *held) { return image->Picture().cacheKey() == held->Picture().cacheKey(); }

QPoint Centre(QWidget *w) { return w->rect().center(); }
} // namespace

class FrameMouseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitAssets(); }
    void init();
    void cleanup() { m_f = {}; }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }

    void hoverOnEveryMove_data() { buttons(); }
    void hoverOnEveryMove();
    void normalOnlyOnceOverTitleRight_data() { buttons(); }
    void normalOnlyOnceOverTitleRight();
    void pressThenMove_data() { buttons(); }
    void pressThenMove();
    void leavingKeepsTheLook_data() { buttons(); }
    void leavingKeepsTheLook();
    void clickKeepsHoverUntilTitleRight();

    void minimiseRestoresOnlyAMaximisedHost_data();
    void minimiseRestoresOnlyAMaximisedHost();
    void maximise();
    void closeUnloadsHost();
    void buttonsActOnlyOnLeftClick();

    void dragMove_data();
    void dragMove();
    void disabledFrameTakesNoInput();

    void surfaceEventsPassedOn();

private:
    static void buttons();
    FramedWindow m_f;
};

void FrameMouseTest::init()
{
    Twips::setPerPixel(15, 15);
    m_f = MakeFramedWindow(12615, 6735, "主菜单");
    m_f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_f.window.get()));
    // The pointer starts over the content panel, so that the first move of a test is a move
    // (the same position again is not one).
    QTest::mouseMove(m_f.panel, QPoint(300, 200));
}

void FrameMouseTest::buttons()
{
    QTest::addColumn<int>("which");
    QTest::newRow("minimise") << 0;
    QTest::newRow("maximise") << 1;
    QTest::newRow("close") << 2;
}

void FrameMouseTest::hoverOnEveryMove()
{
    QFETCH(int, which);
    const Button b = ButtonOf(m_f.frame, which);
    const int before = b.image->pictureAssignments();
    QTest::mouseMove(b.image, QPoint(5, 5));
    QTest::mouseMove(b.image, QPoint(6, 6));
    QTest::mouseMove(b.image, QPoint(7, 7));
    QVERIFY(Shows(b.image, b.hover));
    QCOMPARE(b.image->pictureAssignments() - before, 3);
}

void FrameMouseTest::normalOnlyOnceOverTitleRight()
{
    QFETCH(int, which);
    const Button b = ButtonOf(m_f.frame, which);
    // A fresh button shows a picture of its own, which looks like the normal one.
    QVERIFY(!Shows(b.image, b.normal));
    QCOMPARE(b.image->Picture().toImage(), b.normal->Picture().toImage());
    const int before = b.image->pictureAssignments();
    QTest::mouseMove(m_f.frame->Image3, UncoveredTitleRight);
    QVERIFY(Shows(b.image, b.normal));
    QCOMPARE(b.image->pictureAssignments() - before, 1);
    QTest::mouseMove(m_f.frame->Image3, UncoveredTitleRight + QPoint(1, 0));
    QTest::mouseMove(m_f.frame->Image3, UncoveredTitleRight + QPoint(2, 0));
    QCOMPARE(b.image->pictureAssignments() - before, 1);

    // Only the button that was hovered gets its normal picture again.
    QTest::mouseMove(b.image, QPoint(5, 5));
    const int afterHover = b.image->pictureAssignments();
    const Button other = ButtonOf(m_f.frame, (which + 1) % 3);
    const int otherBefore = other.image->pictureAssignments();
    QTest::mouseMove(m_f.frame->Image3, UncoveredTitleRight);
    QVERIFY(Shows(b.image, b.normal));
    QCOMPARE(b.image->pictureAssignments(), afterHover + 1);
    QCOMPARE(other.image->pictureAssignments(), otherBefore);
}

void FrameMouseTest::pressThenMove()
{
    QFETCH(int, which);
    const Button b = ButtonOf(m_f.frame, which);
    QTest::mousePress(b.image, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(Shows(b.image, b.pressed));
    QTest::mouseMove(b.image, QPoint(6, 6));
    QVERIFY(Shows(b.image, b.hover));
    QTest::mouseRelease(b.image, Qt::RightButton, {}, QPoint(6, 6));
    QVERIFY(Shows(b.image, b.hover));
}

void FrameMouseTest::leavingKeepsTheLook()
{
    QFETCH(int, which);
    const Button b = ButtonOf(m_f.frame, which);
    QTest::mouseMove(b.image, QPoint(5, 5));
    QTest::mouseMove(m_f.frame->Image2, QPoint(5, 5));
    QTest::mouseMove(m_f.frame->Label1, QPoint(2, 2));
    QTest::mouseMove(m_f.panel, QPoint(50, 50));
    QVERIFY(Shows(b.image, b.hover));
    QTest::mousePress(b.image, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b.image, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(m_f.frame->Image1, QPoint(5, 5));
    QVERIFY(Shows(b.image, b.pressed));
}

void FrameMouseTest::clickKeepsHoverUntilTitleRight()
{
    // The maximise button: its click leaves the host open.
    const Button b = ButtonOf(m_f.frame, 1);
    QTest::mouseMove(b.image, QPoint(5, 5));
    QTest::mouseClick(b.image, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(Shows(b.image, b.pressed));
    QTest::mouseMove(b.image, QPoint(6, 6));
    QVERIFY(Shows(b.image, b.hover));
    QTest::mouseMove(m_f.frame->Image2, QPoint(5, 5));
    QVERIFY(Shows(b.image, b.hover));
    QTest::mouseMove(m_f.frame->Image3, UncoveredTitleRight);
    QVERIFY(Shows(b.image, b.normal));
}

void FrameMouseTest::minimiseRestoresOnlyAMaximisedHost_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal host") << false;
    QTest::newRow("maximised host") << true;
}

void FrameMouseTest::minimiseRestoresOnlyAMaximisedHost()
{
    QFETCH(bool, maximised);
    if (maximised)
        m_f.window->showMaximized();
    const QRect geometry = m_f.window->geometry();
    QTest::mouseClick(m_f.frame->Image19, Qt::LeftButton, {}, Centre(m_f.frame->Image19));
    QVERIFY(!(m_f.window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
    QVERIFY(m_f.window->isVisible());
    QVERIFY(Shows(m_f.frame->Image19, m_f.frame->Image11));
    if (!maximised)
        QCOMPARE(m_f.window->geometry(), geometry);
    QCOMPARE(m_f.window->closes, 0);
}

// The host is maximised, but it is not fitted again: its frame, its content panel and its
// rounded shape keep the size they got at load, so it still shows only its load-size shape.
void FrameMouseTest::maximise()
{
    const QSize loaded = m_f.window->size();
    const QRect frame = m_f.frame->geometry();
    const QRect panel = m_f.panel->geometry();
    const QRegion shape = m_f.window->mask();
    QCOMPARE(shape.boundingRect(), QRect(QPoint(0, 0), loaded));
    QTest::mouseClick(m_f.frame->Image20, Qt::LeftButton, {}, Centre(m_f.frame->Image20));
    QVERIFY(m_f.window->windowState() & Qt::WindowMaximized);
    QVERIFY(m_f.window->isVisible());
    QTRY_COMPARE(m_f.window->size(), m_f.window->screen()->availableGeometry().size());
    QVERIFY(m_f.window->size() != loaded);
    QCOMPARE(m_f.frame->geometry(), frame);
    QCOMPARE(m_f.frame->Image21->geometry().right() + 1, loaded.width() - Twips::toPixelsX(100));
    QCOMPARE(m_f.panel->geometry(), panel);
    QCOMPARE(m_f.window->mask(), shape);
}

void FrameMouseTest::closeUnloadsHost()
{
    QTest::mouseClick(m_f.frame->Image21, Qt::LeftButton, {}, Centre(m_f.frame->Image21));
    QCOMPARE(m_f.window->closes, 1);
    QVERIFY(!m_f.window->isVisible());
}

void FrameMouseTest::buttonsActOnlyOnLeftClick()
{
    for (QWidget *button : {static_cast<QWidget *>(m_f.frame->Image20), static_cast<QWidget *>(m_f.frame->Image21)}) {
        QTest::mouseClick(button, Qt::RightButton, {}, Centre(button));
        QTest::mouseClick(button, Qt::MiddleButton, {}, Centre(button));
    }
    // Pressed on the button and released outside it is no click either.
    QTest::mousePress(m_f.frame->Image21, Qt::LeftButton, {}, Centre(m_f.frame->Image21));
    QTest::mouseRelease(m_f.frame->Image21, Qt::LeftButton, {}, QPoint(-30, 5));
    QCOMPARE(m_f.window->closes, 0);
    QVERIFY(!(m_f.window->windowState() & Qt::WindowMaximized));
}

void FrameMouseTest::dragMove_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("moves");
    QTest::newRow("left on title left") << "Image1" << int(Qt::LeftButton) << 1;
    QTest::newRow("left on title left under the caption's row") << "Image1" << int(Qt::LeftButton) << 1;
    QTest::newRow("left on title middle") << "Image2" << int(Qt::LeftButton) << 1;
    QTest::newRow("left on title right") << "Image3" << int(Qt::LeftButton) << 1;
    QTest::newRow("right on title left") << "Image1" << int(Qt::RightButton) << 0;
    QTest::newRow("middle on title middle") << "Image2" << int(Qt::MiddleButton) << 0;
    QTest::newRow("left on caption") << "Label1" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on title icon") << "Image9" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on minimise") << "Image19" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on maximise") << "Image20" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on close") << "Image21" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on left edge") << "Image4" << int(Qt::LeftButton) << 0;
    QTest::newRow("left on bottom edge") << "Image7" << int(Qt::LeftButton) << 0;
}

// The window moves by a left press on a title piece itself, never through the caption,
// the icon or a button lying on it.
void FrameMouseTest::dragMove()
{
    QFETCH(QString, piece);
    QFETCH(int, button);
    QFETCH(int, moves);
    const QHash<QString, QWidget *> pieces = {
        {"Image1", m_f.frame->Image1}, {"Image2", m_f.frame->Image2}, {"Image3", m_f.frame->Image3},
        {"Image4", m_f.frame->Image4}, {"Image7", m_f.frame->Image7}, {"Label1", m_f.frame->Label1},
        {"Image9", m_f.frame->Image9}, {"Image19", m_f.frame->Image19}, {"Image20", m_f.frame->Image20},
        {"Image21", m_f.frame->Image21}};
    QWidget *target = pieces.value(piece);
    QVERIFY(target);
    // A point of the piece where the piece itself is on top (the title right piece under
    // its buttons is reached only beside them).
    QPoint at = Centre(target);
    if (target == m_f.frame->Image3)
        at = UncoveredTitleRight;
    else if (target == m_f.frame->Image1)
        at = QString(QTest::currentDataTag()).contains("caption") ? QPoint(130, 45) : QPoint(8, 8);
    QCOMPARE(m_f.window->childAt(target->mapTo(m_f.window.get(), at)), target);
    QTest::mousePress(target, Qt::MouseButton(button), {}, at);
    QCOMPARE(m_f.frame->dragMoves, moves);
    QTest::mouseRelease(target, Qt::MouseButton(button), {}, at);
    QCOMPARE(m_f.frame->dragMoves, moves);
}

void FrameMouseTest::disabledFrameTakesNoInput()
{
    m_f.frame->setEnabled(false);
    QTest::mousePress(m_f.frame->Image2, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(m_f.frame->Image2, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(m_f.frame->Image21, Qt::LeftButton, {}, Centre(m_f.frame->Image21));
    QTest::mouseMove(m_f.frame->Image19, QPoint(5, 5));
    QCOMPARE(m_f.frame->dragMoves, 0);
    QCOMPARE(m_f.window->closes, 0);
    QVERIFY(!Shows(m_f.frame->Image19, m_f.frame->Image10));
}

// The surface's own events, where no piece and no panel covers it, are passed on with
// their arguments in twips.
void FrameMouseTest::surfaceEventsPassedOn()
{
    // The panel is taken away so that the surface shows in the middle of the frame.
    m_f.panel->hide();
    QList<QList<float>> downs;
    connect(m_f.frame, &UserControl1::MouseDown, this,
            [&](qint16 &button, qint16 &shift, float &x, float &y) { downs << QList<float>{float(button), float(shift), x, y}; });
    QSignalSpy clicks(m_f.frame, &UserControl1::Click);
    QTest::mouseClick(m_f.frame, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 200));
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs[0], (QList<float>{1, 1, 1500, 3000}));
    QCOMPARE(clicks.count(), 1);

    // A press on the caption is the caption's: the surface beneath does not see it.
    QTest::mouseClick(m_f.frame->Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(downs.size(), 1);
    QCOMPARE(clicks.count(), 1);

    QList<int> keys;
    connect(m_f.frame, &UserControl1::KeyDown, this, [&](qint16 &code, qint16 &) { keys << code; });
    QTest::keyClick(m_f.frame, Qt::Key_F12);
    QTest::keyClick(m_f.frame, Qt::Key_A);
    QCOMPARE(keys, (QList<int>{123, 65}));
}

QTEST_MAIN(FrameMouseTest)
#include "tst_frame_mouse.moc"
