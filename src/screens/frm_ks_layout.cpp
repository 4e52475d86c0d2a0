// SPDX-License-Identifier: MIT
// The exam window's geometry: it fills the work area and scales every control in proportion
// whenever its size changes. Controls keep their place and size in twips as fractions, so
// scaling up and back down returns them to where they were; pixels are derived from the
// twips each time.
#include "frm_ks.h"

#include "frm_ks_parts.h"
#include "workarea.h"

#include "controls/base/twips.h"
#include "controls/frame/skinform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTextDocument>

using namespace ExamWindow;

void frm_ks::placeControl(QWidget *control, double left, double top, double width, double height, bool autoSize)
{
    m_place.insert(control, Placement{QRectF(left, top, width, height), autoSize});
    m_scaled.push_back(control);
    applyGeometry(control);
}

void frm_ks::applyGeometry(QWidget *control)
{
    const auto it = m_place.constFind(control);
    if (it == m_place.constEnd())
        return;
    const QRectF &r = it->twips;
    const QPoint pos(Twips::toPixelsX(r.left()), Twips::toPixelsY(r.top()));
    QSize size(Twips::toPixelsX(r.width()), Twips::toPixelsY(r.height()));
    if (it->autoSize) {
        // Labels size themselves to their text and pictures show at their own size; fonts
        // and pictures do not scale.
        if (auto *image = qobject_cast<ExamImage *>(control)) {
            if (!image->Picture().isNull())
                size = image->pictureSize();
        } else {
            size = control->sizeHint();
        }
    }
    control->setGeometry(QRect(pos, size));
}

QRectF frm_ks::twipsGeometry(const QWidget *control) const
{
    const auto it = m_place.constFind(control);
    return it == m_place.constEnd() ? QRectF() : it->twips;
}

qint32 frm_ks::GridColWidth(int col) const { return col >= 0 && col < GridCols ? m_gridColWidth : 0; }
qint32 frm_ks::GridRowHeight(int row) const { return row >= 0 && row < GridRows ? m_gridRowHeight : 0; }

void frm_ks::applyWindowSize()
{
    m_applyingSize = true;
    resize(Twips::toPixelsX(m_widthTwips), Twips::toPixelsY(m_heightTwips));
    m_applyingSize = false;
}

void frm_ks::setWindowWidthTwips(double twips)
{
    if (twips == m_widthTwips)
        return;
    m_widthTwips = twips;
    applyWindowSize();
    RelayoutExamWindow();
}

void frm_ks::setWindowHeightTwips(double twips)
{
    if (twips == m_heightTwips)
        return;
    m_heightTwips = twips;
    applyWindowSize();
    RelayoutExamWindow();
}

void frm_ks::setWindowSizeTwips(double width, double height)
{
    if (width == m_widthTwips && height == m_heightTwips)
        return;
    m_widthTwips = width;
    m_heightTwips = height;
    applyWindowSize();
    RelayoutExamWindow();
}

void frm_ks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_applyingSize)
        return;
    // A size the window set itself (or a late notice of it) is laid out already.
    const QSize size = event->size();
    if (size == QSize(Twips::toPixelsX(m_widthTwips), Twips::toPixelsY(m_heightTwips)))
        return;
    m_widthTwips = Twips::fromPixelsX(size.width());
    m_heightTwips = Twips::fromPixelsY(size.height());
    RelayoutExamWindow();
}

void frm_ks::FitToWorkArea()
{
    // The window takes the work area's size but stands at the screen's corner, also when
    // the work area begins elsewhere (a task bar at the top or left).
    const QRect area = GetWorkArea();
    setWindowWidthTwips(area.width() * Twips::perPixelX());
    setWindowHeightTwips(area.height() * Twips::perPixelY());
    move(0, 0);
}

void frm_ks::RelayoutExamWindow()
{
    SkinForm(this, UserControl11, Picture3);
    const double widthBefore = m_widthTwips, heightBefore = m_heightTwips;
    ScaleControlsToForm();
    // The smallest size replaced a smaller one: the frame follows the window again.
    if (m_widthTwips != widthBefore || m_heightTwips != heightBefore)
        SkinForm(this, UserControl11, Picture3);

    // Centred on the window's size, in the content panel's coordinates.
    QRectF &panel = m_place[Picture2].twips;
    panel.moveTop((m_heightTwips - panel.height()) / 2);
    panel.moveLeft((m_widthTwips - panel.width()) / 2);
    applyGeometry(Picture2);
}

void frm_ks::ScaleControlsToForm()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    if (m_widthTwips < MinimumWidth || m_heightTwips < MinimumHeight) {
        m_widthTwips = MinimumWidth;
        m_heightTwips = MinimumHeight;
        applyWindowSize();
    }
    const double sx = m_widthTwips / m_layoutWidth;
    const double sy = m_heightTwips / m_layoutHeight;
    for (QWidget *control : std::as_const(m_scaled)) {
        QRectF &r = m_place[control].twips;
        r = QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
        applyGeometry(control);
    }
    m_layoutWidth = Twips::roundHalfEven(m_widthTwips);
    m_layoutHeight = Twips::roundHalfEven(m_heightTwips);

    const QRectF grid = m_place.value(MSHFlexGrid1).twips;
    m_gridColWidth = Twips::roundHalfEven(grid.width() / GridCols);
    m_gridRowHeight = Twips::roundHalfEven(grid.height() / GridRows);
    // In pixels the whole-twip widths would leave the last column a few pixels short (or
    // run past the edge): each cell gets its share of the grid's pixels, the rounding
    // spread over the columns and rows.
    const QSize pixels = MSHFlexGrid1->size();
    for (int c = 0; c < GridCols; ++c)
        MSHFlexGrid1->setColumnWidth(c, ShareOfPixels(pixels.width(), GridCols, c));
    for (int r = 0; r < GridRows; ++r)
        MSHFlexGrid1->setRowHeight(r, ShareOfPixels(pixels.height(), GridRows, r));
}

namespace {
// The work area, in device pixels, on which every text of the window is known to fit at
// 96 DPI: a 1920 x 1080 screen less a task bar, the commonest desktop, on which the tests
// check the window. The boxes of a larger work area have room for texts that much larger.
// A larger reference would shrink fonts where they fit; a smaller one would let them grow
// into boxes at which nobody has checked them.
constexpr qreal ReferenceAreaWidth = 1920;
constexpr qreal ReferenceAreaHeight = 1050;
} // namespace

void frm_ks::FitFontsToScreen()
{
    // The controls take their share of the work area, so their boxes have as many device
    // pixels at 120 or 144 DPI, or at a scale factor of 1.25 or 1.5, as at 96 DPI on the
    // same screen. Fonts given in points grow with the DPI and the scale factor; on a
    // full-HD screen they would outgrow those boxes (a colon running into the seconds, a
    // label wrapping one character a line). On a larger screen, a 4K one at 200 % say,
    // the boxes grow too, and the fonts may keep their growth as far as the boxes do. So
    // each font grows from its size on the screen at 96 DPI by the DPI and scale factor as
    // far as the work area exceeds the one the texts are known to fit at, and keeps at
    // least that 96-DPI size. At 96 DPI and a scale factor of 1 every font keeps its point
    // size, on any screen.
    const qreal dpiGrowth = logicalDpiY() * devicePixelRatioF() / 96.0;
    const QSizeF area = QSizeF(GetWorkArea().size()) * devicePixelRatioF();
    const qreal room = qMin(area.width() / ReferenceAreaWidth, area.height() / ReferenceAreaHeight);
    const qreal factor = qMin(dpiGrowth, qMax(qreal(1), room)) / dpiGrowth;
    const auto scaled = [factor](QFont f) {
        f.setPointSizeF(f.pointSizeF() * factor);
        return f;
    };
    // The content panel carries the window's font to the controls without one of their
    // own; the window frame keeps the window's font and its own sizes.
    Picture3->setFont(scaled(font()));
    for (QWidget *control : std::as_const(m_scaled))
        if (control->testAttribute(Qt::WA_SetFont))
            control->setFont(scaled(control->font()));
    // The question box's margin belongs to its text: it scales with the font, or the
    // text would wrap on a narrower or wider line than its font was fitted for.
    QTextDocument *question = Text3->document();
    question->setDocumentMargin(question->documentMargin() * factor);
    for (QWidget *control : std::as_const(m_scaled))
        applyGeometry(control);
}

void frm_ks::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    applyGeometry(label);
}
