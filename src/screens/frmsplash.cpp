// SPDX-License-Identifier: MIT
#include "frmsplash.h"

#include "controls/base/deviceborders.h"
#include "controls/base/pictures.h"
#include "controls/base/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
// Builds an auto-size label: the twips rectangle gives only its place, and its centre for a
// centred label, because adjustSize then takes the size from the text and font.
QLabel *makeLabel(QWidget *parent, const QString &text, QRect twips, QColor colour, const QFont &font,
                  Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    l->setAlignment(align);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    // Auto-size: the label takes its text's size at its place.
    const QRect r = Twips::toPixels(twips.x(), twips.y(), twips.width(), twips.height());
    l->adjustSize();
    if (align & Qt::AlignHCenter) {
        // A centred auto-size label keeps its centre.
        const int cx = r.center().x();
        // Keeps the centre of the twips rectangle: if r.center().x() is 200 and the text is 300
        // pixels wide, the label's left edge lands at 50.
        l->move(cx - l->width() / 2, r.y());
    } else {
        l->move(r.topLeft());
    }
    return l;
}
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_background(ProgramPicture("splash.png"))
{
    setObjectName("frmSplash");
    // The window's size is fixed in twips; the picture is stretched over it in paintEvent.
    setFixedSize(Twips::toPixels(6015, 3930));
    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(18);
    title.setBold(true);
    title.setItalic(true);
    const QString caption = QStringLiteral("机动车Kestaro(最新题库)");
    const QColor defaultText = palette().color(QPalette::WindowText);
    // Listed first lies in front: the grey shadow is created first so the red title covers it.
    lblTitleGray = makeLabel(this, caption, {195, 260, 5655, 360}, defaultText, title, Qt::AlignHCenter);
    lblTitleColor = makeLabel(this, caption, {180, 240, 5655, 360}, QColor(255, 0, 0), title, Qt::AlignHCenter);
    const QString wait = QStringLiteral("正在连接数据库，请稍候...");
    // Same text and place as Label3 but created before it, so Label3 in the default colour lies
    // over this light grey copy.
    Label4 = makeLabel(this, wait, {1965, 3705, 2250, 180}, QColor(0xC0, 0xC0, 0xC0), font(), Qt::AlignLeft);
    Label3 = makeLabel(this, wait, {1965, 3705, 2250, 180}, defaultText, font(), Qt::AlignLeft);
    lblTitleGray->setObjectName("lblTitleGray");
    lblTitleColor->setObjectName("lblTitleColor");
    Label3->setObjectName("Label3");
    Label4->setObjectName("Label4");
    // Centres the window on the primary screen; without a primary screen it stays where it was
    // created.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The window colour is painted first, so a splash picture that failed to load leaves a plain
    // background.
    p.fillRect(rect(), palette().window());
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
    // A single fixed border, on the window's outermost device pixels.
    p.setPen(QColor(100, 100, 100));
    // Shrinking by one pixel keeps the right and bottom lines of the 1-pixel pen inside the
    // window.
    PaintOnDevicePixels(&p, rect(), [&p](const QRect &device) { p.drawRect(device.adjusted(0, 0, -1, -1)); });
}
