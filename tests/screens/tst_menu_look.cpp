// SPDX-License-Identifier: MIT
// The main menu as it is painted: its two captioned frames as the exam window draws its
// frames (the caption on the border line, the inside in the panel colour), and the school's
// name and address as plain text.
#include "menufixture.h"

#include "controls/base/windowlook.h"
#include "screens/frm_ks_parts.h"

#include <QAccessible>
#include <QTemporaryDir>

class TestMenuLook : public QObject {
    Q_OBJECT
    std::unique_ptr<MenuFixture> m_fx;

    // Rows of an area that hold caption ink (dark pixels).
    static QPair<int, int> inkRows(const QImage &image, const QRect &area)
    {
        int top = -1, bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        return {top, bottom};
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<MenuFixture>();
        QVERIFY(m_fx->setUp());
    }
    void cleanup() { m_fx.reset(); }

    void captionedFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::newRow("考试科目") << QStringLiteral("Frame1") << QStringLiteral("考试科目");
        QTest::newRow("试题学习") << QStringLiteral("Frame2") << QStringLiteral("试题学习（2010年4月1日全国统一最新题库）");
    }
    void captionedFrames()
    {
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        auto *f = menu->findChild<ExamFrame *>(frame);
        QVERIFY(f);
        // The caption is drawn; screen readers and automation tools read it all the same.
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(f);
        QVERIFY(readable);
        QCOMPARE(readable->role(), QAccessible::Grouping);
        QCOMPARE(readable->text(QAccessible::Name), caption);
        const QImage image = f->grab().toImage();
        const QRgb panel = PanelColour.rgb();
        // Right of the caption, clear of the controls: the first pixel down that is not the
        // panel is the border's top line.
        const int x = image.width() - 12;
        int line = 0;
        while (line < image.height() && image.pixel(x, line) == panel)
            ++line;
        QVERIFY(line > 0 && line < image.height() / 3);
        // The caption stands across that line, not above it.
        const QPair<int, int> ink = inkRows(image, QRect(0, 0, image.width() / 3, image.height() / 3));
        QVERIFY(ink.first >= 0);
        QVERIFY2(ink.first < line && line < ink.second,
                 qPrintable(QStringLiteral("caption rows %1..%2, line %3").arg(ink.first).arg(ink.second).arg(line)));
        // Inside the border the frame is the panel colour, right up to the line's inner edge.
        QCOMPARE(image.pixel(x, line + 3), panel);
        QCOMPARE(image.pixel(x, image.height() - 6), panel);
        QCOMPARE(image.pixel(3, image.height() / 2), panel);
    }

    // Stored school texts that look like markup show as the characters they are: no
    // colour, size or picture of theirs is painted.
    void schoolTextsArePlain_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("name, font markup") << QStringLiteral("驾校名称") << QStringLiteral("<font color=red size=7>平安驾校</font>");
        QTest::newRow("address, picture markup") << QStringLiteral("驾校地址") << QStringLiteral("<img src=\"%1\">");
        QTest::newRow("name, struck out") << QStringLiteral("驾校名称") << QStringLiteral("<s>平安</s><font color=#ff0000>驾校</font>");
    }
    void schoolTextsArePlain()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        const QString picture = dir.path() + QStringLiteral("/red.png");
        QVERIFY(red.save(picture));
        if (text.contains(QStringLiteral("%1")))
            text = text.arg(picture);
        QVERIFY(m_fx->exec({QStringLiteral("update syssetup set %1 = '%2'").arg(column, text)}));
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        QLabel *label = menu->Label3[column == QStringLiteral("驾校名称") ? 0 : 1];
        QCOMPARE(label->text(), text);
        const QImage image = label->grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(!(c.red() > 200 && c.green() < 90 && c.blue() < 90),
                         qPrintable(QStringLiteral("red at (%1, %2)").arg(x).arg(y)));
                white += c == Qt::white;
            }
        QVERIFY(white > 20); // the characters themselves, in the label's white
    }
};

QTEST_MAIN(TestMenuLook)
#include "tst_menu_look.moc"
