// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Checks on what a widget paints, for the window tests.
namespace PaintCheck {

// The colours of a grabbed widget's pixels along one row or column, device pixels.
inline QSet<QRgb> coloursInRect(const QImage &image, const QRect &rect) {
    QSet<QRgb> out;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            out.insert(image.pixel(x, y) & 0xffffffu);
    return out;
}

inline QImage grabbed(QWidget *w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A command button of graphical style: the face between its edge and its caption is one
// flat colour (no gradient, no glow), and its outermost top-left pixel is light when it is
// up and dark when it is down.
inline void verifyFlatFace(QPushButton *button, const QColor &face, bool down) {
    const QImage image = grabbed(button);
    const qreal dpr = button->devicePixelRatioF();
    const int inset = qCeil(3 * dpr);
    const int w = image.width(), h = image.height();
    // Rows just inside the edge, and the columns at either end: the caption never reaches them.
    for (const QRect &strip : {QRect(inset, inset, w - 2 * inset, 1), QRect(inset, h - inset - 1, w - 2 * inset, 1),
                               QRect(inset, inset, 1, h - 2 * inset), QRect(w - inset - 1, inset, 1, h - 2 * inset)}) {
        const QSet<QRgb> colours = coloursInRect(image, strip);
        QVERIFY2(colours == QSet<QRgb>{face.rgb() & 0xffffffu},
                 qPrintable(QStringLiteral("%1: %2 colours in the face strip, first #%3")
                                .arg(button->objectName())
                                .arg(colours.size())
                                .arg(*colours.cbegin(), 6, 16, QLatin1Char('0'))));
    }
    const QColor corner = image.pixelColor(0, 0);
    QVERIFY2(down ? corner.lightness() < 100 : corner.lightness() > 200,
             qPrintable(QStringLiteral("%1: corner %2").arg(button->objectName(), corner.name())));
}

// What a label with this text in plain form paints, in the label's own font, palette and size.
inline QImage plainRendering(const QLabel *label) {
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    // Every colour as the label sees it, inherited ones included.
    QPalette colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             label->palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    plain.setPalette(colours);
    plain.setAlignment(label->alignment());
    plain.setText(label->text());
    plain.resize(label->size());
    return grabbed(&plain);
}

// A label that shows stored text: the text's own characters are painted, not markup rendered.
inline void verifyShownAsText(QLabel *label, const QString &stored) {
    QCOMPARE(label->text(), stored);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY2(label->width() >= QFontMetrics(label->font()).horizontalAdvance(stored),
             qPrintable(label->objectName()));
    QVERIFY2(grabbed(label) == plainRendering(label), qPrintable(label->objectName()));
}

// Stored texts that look like markup, as a test's "markup" rows: the given text struck
// through, a large coloured font, and a local picture whose "%1" stands for its path.
inline void addMarkupRows(const QString &struckText) {
    QTest::addColumn<QString>("markup");
    QTest::newRow("struck through") << QStringLiteral("<s>%1</s>").arg(struckText);
    QTest::newRow("font") << QStringLiteral("<font color=#00ff00 size=7>绿</font>");
    QTest::newRow("local picture") << QStringLiteral("<img src=\"%1\">");
}

// A markup row's text with the picture's path put in where the row names a picture.
inline QString withPicture(const QString &markup, const QString &picturePath) {
    return markup.contains(QLatin1String("%1")) ? markup.arg(picturePath) : markup;
}

} // namespace PaintCheck
