// SPDX-License-Identifier: MIT
#include "frm_ks_parts.h"

#include "controls/base/devicepixels.h"
#include "controls/base/drawncaption.h"
#include "controls/base/pictures.h"
#include "controls/base/twips.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// One getter is registered under the class name and reads whichever frame it is handed, so
// captions set later through setCaption are what screen readers get. With border false only the
// caption is painted.
ExamFrame::ExamFrame(const QString &caption, QWidget *parent, bool border)
    : QWidget(parent), m_caption(caption), m_border(border)
{
    // The caption is drawn; this is how screen readers learn it.
    RegisterDrawnCaption(staticMetaObject.className(), QAccessible::Grouping,
                         [](const QWidget *w) { return static_cast<const ExamFrame *>(w)->Caption(); });
    // Qt fills the frame with its palette's window colour before each paintEvent, which gives the
    // frame its back colour; paintEvent itself draws only the lines and the caption.
    setAutoFillBackground(true);
}

void ExamFrame::setCaption(const QString &caption)
{
    m_caption = caption;
    // The accessible name is read from m_caption, so the change is announced only after the field
    // is set.
    NotifyDrawnCaptionChanged(this);
    update();
}

void ExamFrame::setCaptionColour(const QColor &colour)
{
    // An invalid colour, the default, makes paintEvent fall back to the palette's text colour.
    m_captionColour = colour;
    update();
}

void ExamFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    // With a caption the top line runs through the middle of the caption's text: a font 14 pixels
    // high puts it at y = 7.
    const int lineTop = m_caption.isEmpty() ? 0 : fm.height() / 2;
    const qreal ratio = devicePixelRatioF();
    // A ratio of 1 or 2 takes the pen path; 1.25 or 1.5 takes the fill path below.
    if (m_border && ratio == std::floor(ratio)) {
        // At a whole ratio the frame begins on a whole device pixel and the pen's lines
        // fall inside it.
        const QRect r(0, lineTop, width() - 2, height() - lineTop - 2);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(r);
        p.setPen(Qt::white);
        p.drawRect(r.translated(1, 1));
    } else if (m_border) {
        // At a fractional ratio a frame may begin inside a device pixel, and a line drawn
        // there with a pen of one logical pixel can land on the device column its
        // neighbour paints. Each line is laid on exactly the device pixels its own logical
        // row or column covers in the window, counted from the nearest whole device pixel
        // the frame begins at.
        const QPoint inWindow = mapTo(window(), QPoint(0, 0));
        // Where the frame's logical corner falls on the device, possibly between device pixels.
        const QPointF origin = p.deviceTransform().map(QPointF(0, 0));
        const QPoint start = DeviceRectInWindow(inWindow, size(), ratio).topLeft();
        // The distance to the nearest whole device pixel; an origin at x = 10.5 rounds to 11,
        // giving a shift of 0.5.
        const QPointF shift(std::round(origin.x()) - origin.x(), std::round(origin.y()) - origin.y());
        const auto fill = [&](const QRect &logical, const QColor &colour) {
            const QRect device =
                DeviceRectInWindow(inWindow + logical.topLeft(), logical.size(), ratio).translated(-start);
            // The device rect is divided back by the ratio so the painter maps it onto exactly
            // those device pixels, moved by the shift onto the whole-pixel grid.
            p.fillRect(QRectF((QPointF(device.topLeft()) + shift) / ratio, QSizeF(device.size()) / ratio), colour);
        };
        // Covers the same columns and rows as the pen path: on a frame 100 wide the grey box is
        // 0..98 and the white 1..99.
        const QRect outer(0, lineTop, width() - 1, height() - lineTop - 1);
        // Grey first, then white one pixel right and down, each cut into a top, bottom, left and
        // right strip one logical pixel thick.
        for (const auto &[box, colour] : {std::pair{outer, QColor(160, 160, 160)},
                                          std::pair{outer.translated(1, 1), QColor(Qt::white)}}) {
            fill(QRect(box.left(), box.top(), box.width(), 1), colour);
            fill(QRect(box.left(), box.bottom(), box.width(), 1), colour);
            fill(QRect(box.left(), box.top(), 1, box.height()), colour);
            fill(QRect(box.right(), box.top(), 1, box.height()), colour);
        }
    }
    if (m_caption.isEmpty())
        return;
    // The box starts 8 pixels in and is 4 pixels wider than the text, so the centred caption has 2
    // pixels of clear space each side; at y = 0 it spans the top line.
    const QRect text(8, 0, fm.horizontalAdvance(m_caption) + 4, fm.height());
    // Blanks the line under the caption.
    p.fillRect(text, palette().color(QPalette::Window));
    QColor colour = m_captionColour.isValid() ? m_captionColour : palette().color(QPalette::WindowText);
    // A disabled frame greys its caption even when a caption colour is set.
    if (!isEnabled())
        colour = palette().color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(colour);
    p.drawText(text, Qt::AlignCenter, m_caption);
}

ExamImage::ExamImage(QWidget *parent) : QWidget(parent) {}

void ExamImage::setPicture(const QPixmap &picture)
{
    // The box is not resized here; the exam window sizes auto-size images from pictureSize when it
    // applies their geometry.
    m_picture = picture;
    update();
}

QSize ExamImage::pictureSize() const
{
    // The pixel size divided by the pixmap's device pixel ratio: a 200 x 100 pixmap at ratio 2
    // gives 100 x 50.
    return m_picture.isNull() ? QSize() : m_picture.deviceIndependentSize().toSize();
}

void ExamImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    // Drawn unscaled; a box smaller than the picture cuts it off.
    p.drawPixmap(0, 0, m_picture);
}

// Accepting both stops Qt passing them to the parent, so a press on a picture never reaches the
// result panel.
void ExamImage::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ExamImage::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

ExamResultPanel::ExamResultPanel(QWidget *parent) : QWidget(parent) {}

void ExamResultPanel::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void ExamResultPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black shows wherever the background picture does not reach.
    p.fillRect(rect(), Qt::black);
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
}

void ExamResultPanel::mousePressEvent(QMouseEvent *event)
{
    // Labels pass their presses on to us; only the surface itself counts.
    m_pressed = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    event->accept();
}

void ExamResultPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Press and release must both be left-button and on the bare surface; a press dragged off the
    // panel or onto a child is not a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos) && !childAt(pos);
    // Cleared on every release, so a stale press never joins a later release.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void AnswerGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    // The clip is what cuts a number wider than its cell.
    painter->setClipRect(option.rect);
    const QBrush back = index.data(Qt::BackgroundRole).value<QBrush>();
    // Cells without a background brush keep what the view painted under them.
    if (back.style() != Qt::NoBrush)
        painter->fillRect(option.rect, back);
    QRect textRect = option.rect;
    const QIcon glyph = index.data(Qt::DecorationRole).value<QIcon>();
    if (!glyph.isNull()) {
        const QSize size = glyph.actualSize(option.rect.size());
        // One pixel from the cell's left, centred vertically: a glyph 16 high in a cell 30 high
        // starts 7 below its top.
        const QRect place(option.rect.left() + 1, option.rect.top() + (option.rect.height() - size.height()) / 2,
                          size.width(), size.height());
        glyph.paint(painter, place);
        // The number is centred in the space right of the glyph, not in the whole cell.
        textRect.setLeft(place.right() + 1);
    }
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(textRect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

namespace ExamWindow {
// Edge i is total * i / parts rounded with halves up, the product taken in 64 bits; each piece is
// the gap between two edges, so the pieces sum to edge(parts) = total. For 103 pixels in 20 parts
// the edges run 5, 10, 15… and pieces are 5 or 6.
int ShareOfPixels(int total, int parts, int index)
{
    const auto edge = [&](int i) { return int((qint64(total) * i + parts / 2) / parts); };
    return edge(index + 1) - edge(index);
}

QString AnswerCode(int index)
{
    static const QString codes[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("对"), QStringLiteral("错")};
    // Indices outside 0..5 give an empty code.
    return index >= 0 && index < 6 ? codes[index] : QString();
}

QPixmap AnswerGlyph(int index)
{
    static const char *const names[] = {"exam/answer_a.png", "exam/answer_b.png",     "exam/answer_c.png",
                                        "exam/answer_d.png", "exam/answer_right.png", "exam/answer_wrong.png"};
    // Same order as AnswerCode; outside 0..5 a null pixmap.
    return index >= 0 && index < 6 ? ProgramPicture(QLatin1String(names[index])) : QPixmap();
}
} // namespace ExamWindow
