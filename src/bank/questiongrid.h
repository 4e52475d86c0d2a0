// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTableWidget>

class Recordset;

// The question manager's grid, addressed as the manager and the editor address it: row 0 is
// the fixed header row (the table's own header), rows 1.. are the questions, column 0 the
// fixed column of running numbers. It shows text only; nothing typed into it reaches the
// database.
class QuestionGrid final : public QTableWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionGrid)
public:
    explicit QuestionGrid(QWidget *parent = nullptr);

    // Rows including the header row; at least 1.
    int Rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int Cols() const { return columnCount(); }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The current row: 1.. while the grid has rows below the header, else 0.
    int Row() const;
    void setRow(int row);

    // Headers from the pieces between the bars, one column each; every column becomes as
    // wide as its header text, blanks included, in the header's font.
    void setFormatString(const QString &format);
    // A column's width in pixels (0 when hidden).
    int ColWidth(int col) const;
    void setColWidth(int col, int width);

    // Empties every cell, the header row included.
    void clearAll();
    // One row per record, in the record set's order: grid columns 1.. hold its fields in
    // their order, column 0 stays for the running number. Leaves the record set where it was.
    void fillFrom(Recordset &records);

signals:
    void DblClick();

private:
    void ensureItem(int row, int col);
    void fillCells();
    QFont m_cellFont, m_fixedFont;
};
