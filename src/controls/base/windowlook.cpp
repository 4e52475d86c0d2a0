// SPDX-License-Identifier: MIT
#include "windowlook.h"

#include "twips.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

QFont SongTiFont(double points, bool bold, bool italic)
{
    // The font is asked for by family name. Fractional point sizes are allowed.
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void SetBackColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    // Ordinary widgets fill their background from the Window role.
    pal.setColor(QPalette::Window, colour);
    // Buttons (option buttons included) fill their background from the button role.
    pal.setColor(w->backgroundRole(), colour);
    w->setPalette(pal);
    // Without auto-fill, the widget does not paint the palette colour itself, and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    // Labels and other plain text draw with WindowText.
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

void PlaceTwips(QWidget *w, int left, int top, int width, int height)
{
    // For example, at 15 twips per pixel, a width of 1440 twips becomes 96 pixels.
    w->setGeometry(Twips::toPixels(left, top, width, height));
}

namespace {
// Paints the graphical command buttons; everything else is left to the application's style.
class GraphicalButtonStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        // Anything other than a whole push button, or an option that is not a button option, goes
        // to the base style unchanged.
        if (element != CE_PushButton || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = button->rect;
        // A checked toggle button (State_On) is drawn sunken, just as a pressed one is.
        const bool down = button->state & (State_Sunken | State_On);
        painter->save();
        painter->fillRect(r, button->palette.color(QPalette::Button));
        // The edge greys are fixed and do not follow the palette. Only the face takes the button's
        // colour.
        const QColor darkShadow(64, 64, 64), shadow(128, 128, 128), highlight(255, 255, 255);
        if (down) {
            // When down, both rings are dark, with no highlight. When up, the outer ring is white
            // above and left and dark below and right, and the inner ring shades the bottom and
            // right.
            frame(painter, r, darkShadow, darkShadow);
            frame(painter, r.adjusted(1, 1, -1, -1), shadow, shadow);
        } else {
            frame(painter, r, highlight, darkShadow);
            frame(painter, r.adjusted(1, 1, -1, -1), button->palette.color(QPalette::Button), shadow);
        }
        painter->restore();

        // The caption moves with the face while it is down (see pixelMetric).
        QStyleOptionButton label = *button;
        // Insetting by 2 keeps the caption inside the two-pixel edge.
        label.rect = r.adjusted(2, 2, -2, -2);
        // Clearing the focus flag stops the base style from drawing its own focus frame; the
        // dotted one is drawn below instead.
        label.state &= ~State_HasFocus;
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);

        if (button->state & State_HasFocus) {
            painter->save();
            QPen dots(button->palette.color(QPalette::ButtonText), 0, Qt::CustomDashLine);
            dots.setDashPattern({1, 1});
            dots.setCosmetic(true);
            painter->setPen(dots);
            painter->setBrush(Qt::NoBrush);
            // For a 75x23 button, the inset rectangle runs from (4,4) to (69,17).
            painter->drawRect(r.adjusted(4, 4, -5, -5));
            painter->restore();
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // A one-pixel shift makes the label sink with the sunken face.
        if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    // One pixel round the rectangle: top and left in one colour, bottom and right in another.
    static void frame(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
    {
        // The top and left strips stop one pixel short, and the bottom and right strips are full
        // length. So the top-right and bottom-left corners take the bottom-right colour.
        painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }
};

QStyle *graphicalButtonStyle()
{
    // One style for every such button, alive as long as the application.
    static QPointer<QStyle> style;
    // QPointer becomes null if the style is deleted, and a new one is then made.
    if (!style) {
        style = new GraphicalButtonStyle;
        // Parenting the style to the application deletes it along with the application.
        style->setParent(qApp);
    }
    return style;
}
} // namespace

void SetGraphicalStyle(QPushButton *button, const QColor &backColour)
{
    // An invalid colour, the default, leaves the palette alone, so the system button face stays.
    if (backColour.isValid()) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, backColour);
        button->setPalette(pal);
    }
    // Each graphical button shares the one style object. The style belongs to the application, not
    // to the button.
    button->setStyle(graphicalButtonStyle());
}
