// SPDX-License-Identifier: MIT
// A message that carries stored data shows it as it stands: markup in a question number or
// a file name is neither struck through, coloured nor loaded as a picture.
#include "controls/base/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void markupInTheTextIsShownAsCharacters()
    {
        const QString text = QStringLiteral("试题<s>2.1</s><font color=red size=7>x</font><img src=\"/tmp/p.png\">");
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        QImage painted;
        bool fired = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            fired = true;
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text() == text) {
                    shownText = label->text();
                    format = label->textFormat();
                    painted = label->grab().toImage();
                }
            }
            box->accept();
        });
        MessageBox::show(nullptr, text, QStringLiteral("题库管理"), QMessageBox::Information,
                         QMessageBox::Ok, QMessageBox::Ok);
        QVERIFY(fired);
        QCOMPARE(shownText, text);
        QCOMPARE(format, Qt::PlainText);
        // Rendered as rich text the red font would paint red pixels.
        bool red = false;
        for (int y = 0; y < painted.height() && !red; ++y)
            for (int x = 0; x < painted.width() && !red; ++x) {
                const QColor c = painted.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY(!red);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
