// SPDX-License-Identifier: MIT
#include "questiongrid.h"

#include "bankcommon.h"

#include "core/recordset.h"

#include <QHeaderView>

namespace {
// Room beside a header text so that the text shows whole.
constexpr int HeaderPadding = 8;
} // namespace

// The grid's row 0 is the horizontal header and grid row r is table row r-1; it starts with one
// data row and two columns.
QuestionGrid::QuestionGrid(QWidget *parent)
    : QTableWidget(1, 2, parent), m_cellFont(SongTiFont(9.75, false)),
      m_fixedFont(SongTiFont(9.75, true)) {
    setFont(m_cellFont);
    horizontalHeader()->setFont(m_fixedFont);
    // Lets setColumnWidth make a column narrower than the style's usual minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    // Rows as tight as a flex grid's: the text and a little room.
    verticalHeader()->setMinimumSectionSize(1);
    // Each row is the cell font's height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(m_cellFont).height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Drops the row and column of the double-click; callers read the current row through Row().
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
}

void QuestionGrid::setRows(int rows) {
    // Rows() counts the header row too: setRows(2) gives one data row, and any value below 2 gives
    // none.
    setRowCount(std::max(0, rows - 1));
    fillCells();
}

void QuestionGrid::fillCells() {
    // Cells paint white also where they hold no text; only the area without cells takes
    // the grid's back colour.
    for (int r = 1; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            ensureItem(r, c);
}

// Row 0 reads the header; a cell or header without an item reads as the empty text.
QString QuestionGrid::TextMatrix(int row, int col) const {
    if (row == 0) {
        const QTableWidgetItem *h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void QuestionGrid::ensureItem(int row, int col) {
    if (row == 0) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        return;
    }
    // Items are made only where missing, so an existing item keeps its font, background and text.
    if (!item(row - 1, col)) {
        auto *cell = new QTableWidgetItem;
        // The fixed column looks like the header.
        if (col == 0) {
            cell->setFont(m_fixedFont);
            cell->setBackground(palette().button());
            cell->setTextAlignment(Qt::AlignCenter);
        } else {
            cell->setBackground(Qt::white);
        }
        setItem(row - 1, col, cell);
    }
}

void QuestionGrid::setTextMatrix(int row, int col, const QString &text) {
    // Writes outside the grid's rows and columns are ignored, which is why fillFrom sets the
    // counts before writing.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    ensureItem(row, col);
    if (row == 0)
        horizontalHeaderItem(col)->setText(text);
    else
        item(row - 1, col)->setText(text);
}

int QuestionGrid::Row() const {
    if (rowCount() == 0)
        return 0;
    // With rows but no current row it reports row 1, the first data row; 0 means there are no data
    // rows.
    return currentRow() < 0 ? 1 : currentRow() + 1;
}

void QuestionGrid::setRow(int row) {
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, std::max(0, currentColumn()));
}

void QuestionGrid::setFormatString(const QString &format) {
    const QStringList pieces = format.split(QLatin1Char('|'));
    // One column per piece: GridFormat's twelve pieces give twelve columns, each unhidden and
    // sized to its header text plus HeaderPadding, so a header's blanks widen its column.
    setColumnCount(int(pieces.size()));
    const QFontMetrics fm(m_fixedFont);
    for (int c = 0; c < pieces.size(); ++c) {
        setTextMatrix(0, c, pieces[c]);
        setColumnHidden(c, false);
        setColumnWidth(c, fm.horizontalAdvance(pieces[c]) + HeaderPadding);
    }
    fillCells();
}

int QuestionGrid::ColWidth(int col) const {
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void QuestionGrid::setColWidth(int col, int width) {
    if (width <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, width);
    }
}

void QuestionGrid::clearAll() {
    // clear() removes every item, headers included; the header items are then made again, empty.
    clear(); // cells and header texts alike
    for (int c = 0; c < Cols(); ++c)
        setTextMatrix(0, c, QString());
}

void QuestionGrid::fillFrom(Recordset &records) {
    const int fields = records.fieldCount();
    // Saves the cursor's position so that filling leaves it where it was.
    const int current = records.AbsolutePosition();
    clearContents();
    // The column count never shrinks, and column 0 is kept for the running number: 11 fields need
    // at least 12 columns.
    setColumnCount(std::max(Cols(), fields + 1));
    // One data row for each record: 3 records give grid rows 1 to 3.
    setRows(records.RecordCount() + 1);
    for (int f = 0; f < fields; ++f)
        setTextMatrix(0, f + 1, records.fieldName(f));
    for (int r = 1; r <= records.RecordCount(); ++r) {
        // Record positions start at 1, matching grid rows.
        records.MoveTo(r);
        for (int f = 0; f < fields; ++f)
            setTextMatrix(r, f + 1, records.value(f).toString());
    }
    fillCells();
    if (current > 0)
        records.MoveTo(current);
    else
        records.MoveFirst();
    // Makes the first data row current, so that Row() and a following modify or delete point at
    // it.
    setRow(1);
}
