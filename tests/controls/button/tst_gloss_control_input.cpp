// SPDX-License-Identifier: MIT
#include "glosscontrolfixture.h"

#include <QLineEdit>

#include "controls/base/messagebox.h"

#include <QKeyEvent>
#include <QTest>

namespace {
// Marks rows whose step should paint nothing; inputRules then skips the LastPaintedState check,
// because that state would still be the one left by the setup steps.
constexpr int None = -1; // nothing painted by the last step
// A point well inside the fixture's default 80 x 30 button; the expected texts such as
// "MouseDown(1,0,10,10)" show these coordinates arriving unchanged in the button's events.
const QPoint Inside(10, 10);

// Builds a Return key event with the text "\r" and the given auto-repeat flag, and delivers it
// straight to the widget through sendEvent. QTest's key helpers could not give the separate
// release/press pair with the repeat flag that a held key needs.
void SendKey(QWidget *w, QEvent::Type type, bool autoRepeat) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QCoreApplication::sendEvent(w, &key);
}

// Runs one input step on the host's button.
void Step(GlossHost &host, const QString &step) {
    // Each step name maps to exactly one action on the button or its host, so the data table can
    // spell setups as space-separated step names.
    GlossButton *b = host.button;
    if (step == "focus") {
        // Rows show that gaining the focus paints Focused, unless the pointer is already over the
        // button; then nothing is painted.
        b->setFocus();
    } else if (step == "unfocus") {
        // Moves the focus to the fixture's second focusable widget, which is outside the button.
        host.other->setFocus();
    } else if (step == "enter") { // the pointer moves in with no button held
        QTest::mouseMove(b, Inside);
    } else if (step == "move") {
        QTest::mouseMove(b, QPoint(20, 12));
    } else if (step == "enterAtX0") {
        // The first column does not count as an entry: the rows expect a MouseMove event but no
        // MouseEnter and no paint.
        QTest::mouseMove(b, QPoint(0, 10));
    } else if (step == "enterAtY0") {
        QTest::mouseMove(b, QPoint(10, 0));
    } else if (step == "enterAt11") {
        // Expected to enter after a move at column 0, so (1,1) is the first point inside for
        // entering.
        QTest::mouseMove(b, QPoint(1, 1));
    } else if (step == "enterAtLast") {
        // The bottom-right pixel, (79,29) for the default size, does count as inside for entering.
        QTest::mouseMove(b, QPoint(b->width() - 1, b->height() - 1));
    } else if (step == "leave") {
        // (10,180) lies on the window but outside the button placed at (50,50) with size 80 x 30,
        // so the pointer leaves the button.
        QTest::mouseMove(&host.window, QPoint(10, 180));
    } else if (step == "press") {
        QTest::mousePress(b, Qt::LeftButton, {}, Inside);
    } else if (step == "pressRight") {
        QTest::mousePress(b, Qt::RightButton, {}, Inside);
    } else if (step == "release") {
        QTest::mouseRelease(b, Qt::LeftButton, {}, Inside);
    } else if (step == "releaseRight") {
        QTest::mouseRelease(b, Qt::RightButton, {}, Inside);
    } else if (step == "releaseOutside") {
        // The release lands left of the button; the row expects MouseUp with these coordinates but
        // no Click.
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, 10));
    } else if (step == "dclick") {
        QTest::mouseDClick(b, Qt::LeftButton, {}, Inside);
    } else if (step == "dragOut") { // with whatever button is held
        QTest::mouseMove(b, QPoint(-5, 10));
    } else if (step == "dragOutBelow") {
        // Lands at y = height + 1, which is 31 for the default height, as the expected
        // "MouseMove(1,0,10,31)" shows.
        QTest::mouseMove(b, QPoint(10, b->height() + 1));
    } else if (step == "dragToEdge") { // X = ScaleWidth still counts as inside
        // x = width, which is 80 here, is still treated as inside while dragging: the row expects
        // no repaint.
        QTest::mouseMove(b, QPoint(b->width(), 10));
    } else if (step == "dragIn") {
        QTest::mouseMove(b, Inside);
    } else if (step == "shiftDragIn") {
        // A move with no button and Shift held; the event's second field reads 1 for Shift and 2
        // for Ctrl. Unlike a plain drag back in, these moves raise MouseEnter.
        QTest::mouseEvent(QTest::MouseMove, b, Qt::NoButton, Qt::ShiftModifier, Inside);
    } else if (step == "ctrlDragIn") {
        QTest::mouseEvent(QTest::MouseMove, b, Qt::NoButton, Qt::ControlModifier, Inside);
    } else if (step == "enterKey") {
        SendKey(b, QEvent::KeyPress, false);
    } else if (step == "enterKeyRepeat") { // how Qt reports a held key: release, press
        SendKey(b, QEvent::KeyRelease, true);
        SendKey(b, QEvent::KeyPress, true);
    } else if (step == "enterKeyUp") {
        SendKey(b, QEvent::KeyRelease, false);
    } else if (step == "spaceKey") {
        // Space is one of the other keys: its row expects no event and no paint.
        QTest::keyClick(b, Qt::Key_Space);
    } else if (step == "check") {
        b->SetChecked(true);
    } else if (step == "uncheck") {
        b->SetChecked(false);
    } else {
        // An unknown step name fails the row, so a misspelt step in the data table shows up as a
        // failure and is not skipped.
        QFAIL(qPrintable("unknown step " + step));
    }
}
} // namespace

// Each inputRules row builds a fresh shown host, runs its setup steps, and then measures only the
// step under test. It checks the events raised, the number of paints, the last painted state and
// the MouseOver/HasFocus flags.
class TestGlossControlInput : public QObject {
    Q_OBJECT

private slots:
    // Puts MessageBox into its scripted mode for the whole run; inputRules checks that
    // MessageBox::shown() stays empty.
    void initTestCase();
    void cleanup();
    void inputRules_data();
    void inputRules();
    void windowActivationKeepsFocusLook();
    void focusMovedWhileInactiveDropsFocusLook();
    void enterTrackingNeedsHook();

private:
    std::unique_ptr<GlossHost> m_host;
};

void TestGlossControlInput::initTestCase() {
    MessageBox::setScripted(true);
}

// Runs after each test function and each data row.
void TestGlossControlInput::cleanup() {
    // QTest remembers held buttons across tests; let go of them.
    if (m_host) {
        // Releases any button QTest still counts as held, at (-50,-50), outside the button.
        // Without this, a row that ends with a press would turn the next row's first move into a
        // drag.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            if (QTestPrivate::qtestMouseButtons.testFlag(b))
                QTest::mouseRelease(m_host->button, b, {}, QPoint(-50, -50));
    }
    // Destroys the window, which owns the button, so every row starts from a new button with no
    // carried state.
    m_host.reset();
}

// In the event texts the fields are the mouse button (1 left, 2 right), the shift state, then x
// and y. Keyboard presses report button 1 at (0,0).
void TestGlossControlInput::inputRules_data() {
    QTest::addColumn<QString>("setup");  // steps before the one under test
    QTest::addColumn<QString>("step");   // the step under test
    QTest::addColumn<int>("painted");    // state painted by it (last paint), or None
    QTest::addColumn<int>("paints");     // how many paints it made
    QTest::addColumn<bool>("mouseOver"); // flags afterwards
    QTest::addColumn<bool>("hasFocus");
    QTest::addColumn<QStringList>("events");

    using namespace DrawState;
    using L = QStringList;

    QTest::newRow("left press") << "focus"
                                << "press" << Pressed << 1 << false << true << L{"MouseDown(1,0,10,10)"};
    QTest::newRow("right press") << "focus"
                                 << "pressRight" << Pressed << 1 << false << true
                                 << L{"MouseDown(2,0,10,10)"};
    // Return without prior focus still leaves HasFocus true, and raises MouseDown followed at once
    // by Click.
    QTest::newRow("press sets HasFocus without focus events")
        << ""
        << "enterKey" << Pressed << 1 << false << true << L{"MouseDown(1,0,0,0)", "Click"};
    QTest::newRow("drag out with left alone")
        << "focus press"
        << "dragOut" << Normal << 1 << false << true << L{"MouseMove(1,0,-5,10)"};
    QTest::newRow("drag out below") << "focus press"
                                    << "dragOutBelow" << Normal << 1 << false << true
                                    << L{"MouseMove(1,0,10,31)"};
    QTest::newRow("drag to X = ScaleWidth is inside")
        << "focus press"
        << "dragToEdge" << None << 0 << false << true << L{"MouseMove(1,0,80,10)"};
    // With the right button held, dragging out neither repaints nor changes the flags; only a left
    // drag-out repaints Normal.
    QTest::newRow("drag out with right held")
        << "focus pressRight"
        << "dragOut" << None << 0 << false << true << L{"MouseMove(2,0,-5,10)"};
    QTest::newRow("drag out clears MouseOver")
        << "enter focus press"
        << "dragOut" << Normal << 1 << false << true << L{"MouseMove(1,0,-5,10)"};
    QTest::newRow("release over the button")
        << "enter focus press"
        << "release" << Hover << 1 << true << true << L{"MouseUp(1,0,10,10)", "Click"};
    QTest::newRow("release outside after drag")
        << "focus press dragOut"
        << "releaseOutside" << Focused << 1 << false << true << L{"MouseUp(1,0,-5,10)"};
    QTest::newRow("release with focus, pointer not tracked")
        << "focus press"
        << "release" << Focused << 1 << false << true << L{"MouseUp(1,0,10,10)", "Click"};
    // After the focus is gone, the release still clicks but paints nothing.
    QTest::newRow("release after losing the focus")
        << "focus press unfocus"
        << "release" << None << 0 << false << false << L{"MouseUp(1,0,10,10)", "Click"};
    QTest::newRow("right release makes no click")
        << "focus pressRight"
        << "releaseRight" << Focused << 1 << false << true << L{"MouseUp(2,0,10,10)"};
    // A double click paints Pressed again and raises only DblClick, with no MouseDown.
    QTest::newRow("double click") << "focus press release"
                                  << "dclick" << Pressed << 1 << false << true << L{"DblClick"};
    QTest::newRow("release after a double click")
        << "enter focus press release dclick"
        << "release" << Hover << 1 << true << true << L{"MouseUp(1,0,10,10)"};
    QTest::newRow("focus gained") << ""
                                  << "focus" << Focused << 1 << false << true << L{};
    // Focus gained while hovered makes no paint: the Hover look takes precedence over Focused.
    QTest::newRow("focus gained under the pointer") << "enter"
                                                    << "focus" << None << 0 << true << true << L{};
    QTest::newRow("focus lost") << "focus"
                                << "unfocus" << Normal << 1 << false << false << L{};
    // Losing the focus repaints Normal even while MouseOver stays true.
    QTest::newRow("focus lost under the pointer") << "enter focus"
                                                  << "unfocus" << Normal << 1 << true << false << L{};
    QTest::newRow("Enter pressed") << "focus"
                                   << "enterKey" << Pressed << 1 << false << true
                                   << L{"MouseDown(1,0,0,0)", "Click"};
    // An auto-repeated release/press pair acts like a fresh press: MouseDown and Click again.
    QTest::newRow("Enter repeats") << "focus enterKey"
                                   << "enterKeyRepeat" << Pressed << 1 << false << true
                                   << L{"MouseDown(1,0,0,0)", "Click"};
    QTest::newRow("Enter released") << "focus enterKey enterKeyRepeat"
                                    << "enterKeyUp" << Focused << 1 << false << true << L{"MouseUp(1,0,0,0)"};
    // The key release repaints Hover when the pointer is over the button, and Focused otherwise.
    QTest::newRow("Enter released under the pointer")
        << "enter focus enterKey"
        << "enterKeyUp" << Hover << 1 << true << true << L{"MouseUp(1,0,0,0)"};
    QTest::newRow("other keys do nothing") << "focus"
                                           << "spaceKey" << None << 0 << false << true << L{};
    QTest::newRow("entering move") << ""
                                   << "enter" << Hover << 1 << true << false
                                   << L{"MouseMove(0,0,10,10)", "MouseEnter"};
    QTest::newRow("entering move with focus")
        << "focus"
        << "enter" << Hover << 1 << true << true << L{"MouseMove(0,0,10,10)", "MouseEnter"};
    QTest::newRow("first column does not enter")
        << ""
        << "enterAtX0" << None << 0 << false << false << L{"MouseMove(0,0,0,10)"};
    QTest::newRow("top row does not enter")
        << ""
        << "enterAtY0" << None << 0 << false << false << L{"MouseMove(0,0,10,0)"};
    // Follows the column-0 move: the first move at an inside point enters.
    QTest::newRow("next move at 1,1 enters")
        << "enterAtX0"
        << "enterAt11" << Hover << 1 << true << false << L{"MouseMove(0,0,1,1)", "MouseEnter"};
    QTest::newRow("last pixel enters")
        << ""
        << "enterAtLast" << Hover << 1 << true << false << L{"MouseMove(0,0,79,29)", "MouseEnter"};
    // Further moves inside raise only MouseMove; MouseEnter and the Hover paint come once per
    // entry.
    QTest::newRow("moves inside enter once")
        << "enter"
        << "move" << None << 0 << true << false << L{"MouseMove(0,0,20,12)"};
    // After focus loss the pointer is still tracked (MouseOver true), but no Hover repaint
    // follows.
    QTest::newRow("moves after focus loss stay without hover")
        << "enter focus unfocus"
        << "move" << None << 0 << true << false << L{"MouseMove(0,0,20,12)"};
    QTest::newRow("leave with focus") << "focus enter"
                                      << "leave" << Focused << 1 << false << true << L{"MouseLeave"};
    QTest::newRow("leave without focus") << "enter"
                                         << "leave" << Normal << 1 << false << false << L{"MouseLeave"};
    QTest::newRow("enter again after leaving")
        << "enter leave"
        << "enter" << Hover << 1 << true << false << L{"MouseMove(0,0,10,10)", "MouseEnter"};
    // A plain left drag back in neither enters nor repaints; MouseOver stays false.
    QTest::newRow("drag back in with left alone")
        << "focus press dragOut"
        << "dragIn" << None << 0 << false << true << L{"MouseMove(1,0,10,10)"};
    QTest::newRow("drag back in with Shift")
        << "focus press dragOut"
        << "shiftDragIn" << Hover << 1 << true << true << L{"MouseMove(1,1,10,10)", "MouseEnter"};
    QTest::newRow("drag back in with Ctrl")
        << "focus press dragOut"
        << "ctrlDragIn" << Hover << 1 << true << true << L{"MouseMove(1,2,10,10)", "MouseEnter"};
    // Once the outside release ends the drag, the next move enters normally.
    QTest::newRow("move after release outside enters")
        << "focus press dragOut releaseOutside"
        << "enter" << Hover << 1 << true << true << L{"MouseMove(0,0,10,10)", "MouseEnter"};

    // Checked latches the look.
    QTest::newRow("check") << ""
                           << "check" << Checked << 1 << false << false << L{};
    // Unchecking repaints according to the current flags: Normal, or Hover when the pointer is
    // over the button.
    QTest::newRow("uncheck") << "check"
                             << "uncheck" << Normal << 1 << false << false << L{};
    QTest::newRow("uncheck under the pointer") << "enter check"
                                               << "uncheck" << Hover << 1 << true << false << L{};
    QTest::newRow("checked press") << "check focus"
                                   << "press" << Checked << 1 << false << true << L{"MouseDown(1,0,10,10)"};
    // The checked look stays, so a release over the button needs no repaint but still clicks.
    QTest::newRow("checked release") << "check enter focus press"
                                     << "release" << None << 0 << true << true
                                     << L{"MouseUp(1,0,10,10)", "Click"};
    QTest::newRow("checked double click") << "check focus press release"
                                          << "dclick" << Checked << 1 << false << true << L{"DblClick"};
    QTest::newRow("checked drag out")
        << "check focus press"
        << "dragOut" << Checked << 1 << false << true << L{"MouseMove(1,0,-5,10)"};
    // While checked, focus changes neither paint nor alter the look.
    QTest::newRow("checked focus gained") << "check"
                                          << "focus" << None << 0 << false << true << L{};
    QTest::newRow("checked focus lost") << "check focus"
                                        << "unfocus" << None << 0 << false << false << L{};
    QTest::newRow("checked Enter") << "check focus"
                                   << "enterKey" << Checked << 1 << false << true
                                   << L{"MouseDown(1,0,0,0)", "Click"};
    QTest::newRow("checked Enter up") << "check focus enterKey"
                                      << "enterKeyUp" << None << 0 << false << true << L{"MouseUp(1,0,0,0)"};
    QTest::newRow("checked entering move")
        << "check"
        << "enter" << Checked << 1 << true << false << L{"MouseMove(0,0,10,10)", "MouseEnter"};
    // Leaving while checked raises MouseLeave without a repaint.
    QTest::newRow("checked leave") << "check focus enter"
                                   << "leave" << None << 0 << false << true << L{"MouseLeave"};
}

// The fixture is built per row, not per test, so the flags left by one row cannot leak into the
// next.
void TestGlossControlInput::inputRules() {
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(int, painted);
    QFETCH(int, paints);
    QFETCH(bool, mouseOver);
    QFETCH(bool, hasFocus);
    QFETCH(QStringList, events);

    m_host = std::make_unique<GlossHost>();
    QVERIFY(m_host->Show());
    GlossButton *b = m_host->button;
    for (const QString &s : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Step(*m_host, s);

    // Clearing the log and sampling PaintCount just before the step leaves the setup steps' events
    // and paints out of the comparison.
    m_host->events.clear();
    const int before = b->PaintCount();
    Step(*m_host, step);

    QCOMPARE(m_host->events, events);
    QCOMPARE(b->PaintCount() - before, paints);
    // None rows skip this check: with zero paints, the last painted state still belongs to the
    // setup.
    if (painted != None)
        QCOMPARE(b->LastPaintedState(), painted);
    QCOMPARE(b->MouseOver(), mouseOver);
    QCOMPARE(b->HasFocus(), hasFocus);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Focuses the button, activates another top-level window, then reactivates the host. The button
// must still report focus, and PaintCount must not change, so neither deactivation nor
// reactivation repaints it.
void TestGlossControlInput::windowActivationKeepsFocusLook() {
    m_host = std::make_unique<GlossHost>();
    QVERIFY(m_host->Show());
    GlossButton *b = m_host->button;
    b->setFocus();
    QVERIFY(b->hasFocus());
    const int before = b->PaintCount();

    // A separate top-level window far from the host, used only to take activation away.
    QWidget elsewhere;
    elsewhere.setGeometry(500, 400, 50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));

    QVERIFY(b->hasFocus());
    QVERIFY(b->HasFocus());
    QCOMPARE(b->PaintCount(), before);
}

void TestGlossControlInput::focusMovedWhileInactiveDropsFocusLook() {
    // While another window is active the focus of this one moves to another control (as
    // when a modal window closes and the focus comes back elsewhere): the button that had
    // it must not keep its focus look beside the new one.
    m_host = std::make_unique<GlossHost>();
    QVERIFY(m_host->Show());
    GlossButton *b = m_host->button;
    auto *other = new QLineEdit(&m_host->window);
    other->setGeometry(10, 10, 40, 20);
    other->show();
    b->setFocus();
    QVERIFY(b->HasFocus());

    QWidget elsewhere;
    elsewhere.setGeometry(500, 400, 50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    // The focus moves inside the host while it is inactive; no focus-out reaches the button as an
    // active-window event.
    other->setFocus();
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));

    QVERIFY(other->hasFocus());
    QVERIFY(!b->HasFocus());
    // The button has dropped its focus look and repainted Normal.
    QCOMPARE(b->LastPaintedState(), DrawState::Normal);
}

void TestGlossControlInput::enterTrackingNeedsHook() {
    // A button whose layout is being edited installs no hook: no hover, no enter events.
    m_host = std::make_unique<GlossHost>();
    // A second button below the fixture's own, which covers (50,50)-(129,79), so the move at
    // Inside reaches only this one.
    auto *b = new GlossButton(&m_host->window);
    b->setGeometry(50, 100, 80, 30);
    // The second argument is true here, unlike every other ReadProperties call in these tests; the
    // checks below expect no hook map and no hover tracking afterwards.
    b->ReadProperties(PropertyBag(), true);
    QStringList events;
    // Connected before Show so that any MouseEnter raised during showing would be caught too.
    connect(b, &GlossButton::MouseEnter, [&] { events << "MouseEnter"; });
    QVERIFY(m_host->Show());
    QTest::mouseMove(b, Inside);
    QVERIFY(events.isEmpty());
    QVERIFY(!b->MouseOver());
    QVERIFY(!b->HoverTracking());
    QVERIFY(!b->HasHookMap());
}

QTEST_MAIN(TestGlossControlInput)
#include "tst_gloss_control_input.moc"
