// SPDX-License-Identifier: MIT
// The drawn button's face at device-pixel ratios above 1: painted at its size in device
// pixels exactly as a button of that size would be, with caption and picture grown by the
// ratio, corners left transparent where the logical mask cannot cut them, and a mask that
// still holds the whole device shape.
#include "controls/button/glosspaint.h"

#include <QtTest>

#include <memory>

namespace {

constexpr OleColor HostColour = OleRgb(237, 246, 255);

// A painter for a button of `logical` size shown at `ratio`, in the red scheme of the main
// menu's settings button; ratio 1 with a device size gives the reference face.
std::unique_ptr<GlossPainter> MakePainter(int style, QSize logical, qreal ratio, const QString &caption = {},
                                          const QFont &font = QFont(QStringLiteral("Tahoma"), 9)) {
    auto painter = std::make_unique<GlossPainter>();
    painter->SetHostBackColorSource([] { return std::optional<OleColor>(HostColour); });
    GlossLook &look = painter->Look();
    look.Style = style;
    look.ColorButtonUp = OleRgb(128, 0, 0);
    look.ColorButtonHover = OleRgb(160, 0, 0);
    look.ColorButtonDown = OleRgb(240, 0, 0);
    look.ColorBright = OleRgb(255, 0, 0);
    look.Caption = caption;
    look.Font = font;
    painter->SetDeviceRatio(ratio);
    painter->SetScaleSize(DeviceSize(logical, ratio));
    painter->UpdateShape();
    return painter;
}

QImage Draw(GlossPainter &painter, ButtonDrawState state) {
    painter.DrawButton(state);
    return painter.Published();
}

QFont Tahoma(qreal points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    return font;
}

QString Where(int x, int y) {
    return QStringLiteral("at (%1,%2)").arg(x).arg(y);
}

} // namespace

class TestGlossPaintRatio : public QObject {
    Q_OBJECT

private slots:
    void deviceSize_data();
    void deviceSize();
    void faceAsAtDeviceSize_data();
    void faceAsAtDeviceSize();
    void cornersTransparent_data();
    void cornersTransparent();
    void maskCoversDeviceShape_data();
    void maskCoversDeviceShape();
    void pictureAtDeviceResolution();
};

void TestGlossPaintRatio::deviceSize_data() {
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("device");

    QTest::newRow("settings button at 2") << QSize(65, 57) << 2.0 << QSize(130, 114);
    QTest::newRow("settings button at 1.25") << QSize(65, 57) << 1.25 << QSize(81, 71);
    // 97.5 and 85.5: halves go to the even neighbour.
    QTest::newRow("settings button at 1.5") << QSize(65, 57) << 1.5 << QSize(98, 86);
    QTest::newRow("half to even below") << QSize(63, 1) << 1.5 << QSize(94, 2);
    QTest::newRow("chart button at 1.75") << QSize(137, 57) << 1.75 << QSize(240, 100);
    QTest::newRow("ratio 1") << QSize(65, 57) << 1.0 << QSize(65, 57);
}

void TestGlossPaintRatio::deviceSize() {
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    QFETCH(QSize, device);
    QCOMPARE(DeviceSize(logical, ratio), device);
}

void TestGlossPaintRatio::faceAsAtDeviceSize_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("state");

    for (qreal ratio : {1.25, 1.5, 2.0}) {
        const QByteArray r = QByteArray::number(ratio);
        QTest::newRow("style 2 settings button, " + r) << 2 << QSize(65, 57) << ratio << DrawState::Normal;
        QTest::newRow("style 2 pressed, " + r) << 2 << QSize(65, 57) << ratio << DrawState::Pressed;
        QTest::newRow("style 0 chart button hover, " + r) << 0 << QSize(137, 57) << ratio << DrawState::Hover;
        QTest::newRow("style 6 focused, " + r) << 6 << QSize(90, 40) << ratio << DrawState::Focused;
    }
}

void TestGlossPaintRatio::faceAsAtDeviceSize() {
    QFETCH(int, style);
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    QFETCH(int, state);

    // The caption too is what a button of the device size shows with a font that many
    // times larger: nothing of the face is stretched.
    const QString caption = QStringLiteral("参数设置");
    auto scaled = MakePainter(style, logical, ratio, caption);
    const QSize device = DeviceSize(logical, ratio);
    auto reference = MakePainter(style, device, 1.0, caption, Tahoma(9 * ratio));

    const QImage face = Draw(*scaled, state);
    const QImage expected = Draw(*reference, state);
    QCOMPARE(face.size(), device);
    QCOMPARE(face.devicePixelRatio(), ratio);
    QCOMPARE(scaled->Look().CornerRadius, reference->Look().CornerRadius);
    QCOMPARE(scaled->Region().has_value(), reference->Region().has_value());
    if (scaled->Region())
        QCOMPARE(*scaled->Region(), *reference->Region());
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            if (reference->Region() && !reference->Region()->contains(QPoint(x, y)))
                continue; // hidden by the shape
            QVERIFY2(face.pixel(x, y) == expected.pixel(x, y), qPrintable(Where(x, y)));
        }
}

void TestGlossPaintRatio::cornersTransparent_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("style 2 at 2") << 2 << 2.0;
    QTest::newRow("style 2 at 1.25") << 2 << 1.25;
    QTest::newRow("style 6 at 1.5") << 6 << 1.5;
    QTest::newRow("style 0 at 2") << 0 << 2.0;
}

void TestGlossPaintRatio::cornersTransparent() {
    QFETCH(int, style);
    QFETCH(qreal, ratio);

    // What the device shape cuts away shows the host through the face; what it keeps is
    // opaque. A shapeless style covers its whole rectangle.
    auto painter = MakePainter(style, QSize(65, 57), ratio);
    const QImage face = painter->Published();
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const bool shown = !painter->Region() || painter->Region()->contains(QPoint(x, y));
            QVERIFY2(qAlpha(face.pixel(x, y)) == (shown ? 255 : 0), qPrintable(Where(x, y)));
        }
}

void TestGlossPaintRatio::maskCoversDeviceShape_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");

    for (qreal ratio : {1.25, 1.5, 1.75, 2.0}) {
        const QByteArray r = QByteArray::number(ratio);
        QTest::newRow("style 2 settings button, " + r) << 2 << QSize(65, 57) << ratio;
        QTest::newRow("style 3 wide, " + r) << 3 << QSize(137, 30) << ratio;
        QTest::newRow("style 6, " + r) << 6 << QSize(90, 40) << ratio;
    }
}

void TestGlossPaintRatio::maskCoversDeviceShape() {
    QFETCH(int, style);
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);

    auto painter = MakePainter(style, logical, ratio);
    const QRegion device = *painter->Region();
    const QRegion cover = LogicalCover(device, ratio);
    // Every device pixel of the shape lies in a logical pixel of the mask, and every
    // logical pixel of the mask holds some device pixel of the shape: the corners that the
    // mask can cut are cut, so clicks there reach what lies beneath.
    for (const QRect &r : device)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRectF area(x, y, 1, 1);
                const QPointF inLogical = area.center() / ratio;
                QVERIFY2(cover.contains(QPoint(int(inLogical.x()), int(inLogical.y()))),
                         qPrintable(Where(x, y)));
            }
    for (const QRect &r : cover)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRect span(
                    QPoint(int(std::floor(x * ratio)), int(std::floor(y * ratio))),
                    QPoint(int(std::ceil((x + 1) * ratio)) - 1, int(std::ceil((y + 1) * ratio)) - 1));
                QVERIFY2(device.intersects(span), qPrintable(Where(x, y)));
            }
    QVERIFY(!cover.contains(QPoint(0, 0)));
    QVERIFY(cover.contains(QPoint(logical.width() / 2, logical.height() / 2)));
}

void TestGlossPaintRatio::pictureAtDeviceResolution() {
    // A 32 x 32 picture above the caption of a chart button fills 64 x 64 device pixels at
    // ratio 2, laid out as on a 274 x 114 face, every picture pixel repeated 2 x 2.
    QImage picture(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) % 2 ? 255 : 0));
    auto painter = MakePainter(0, QSize(137, 57), 2.0, QStringLiteral("禁令标志"));
    painter->Look().Picture = picture;
    const QImage face = Draw(*painter, DrawState::Normal);

    const QFontMetrics fm(Tahoma(18), &painter->Picture1());
    const IconCaptionLayout at =
        LayoutIconWCaption(0, 274, 114, 64, 64, fm.horizontalAdvance(QStringLiteral("禁令标志")), fm.height(),
                           0, DrawState::Normal, QPoint());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            QVERIFY2(face.pixel(at.picture.x() + x, at.picture.y() + y) == picture.pixel(x / 2, y / 2),
                     qPrintable(Where(x, y)));
}

QTEST_MAIN(TestGlossPaintRatio)
#include "tst_gloss_paint_ratio.moc"
