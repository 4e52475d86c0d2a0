// SPDX-License-Identifier: MIT
#pragma once

#include "controls/base/windowlook.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

// Pieces of the exam window that are not plain Qt widgets, and its fixed values. The
// captioned frame is also the one every other window draws its groups with.

// A frame as the exam window draws its groups: filled with its back colour, an etched line
// round it and its caption over the top line (a frame without caption has the line at its
// top edge; one without border has neither).
class ExamFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamFrame)
public:
    ExamFrame(const QString &caption, QWidget *parent, bool border = true);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The caption's colour; the frame's text colour when not set.
    QColor CaptionColour() const { return m_captionColour; }
    void setCaptionColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_captionColour;
    bool m_border;
};

// A picture shown at its own size with its top-left corner at the control's place; without
// a picture the control keeps its box and shows nothing.
class ExamImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamImage)
public:
    explicit ExamImage(QWidget *parent = nullptr);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A click on a picture is the picture's own, not its container's.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};

// The result panel: black under a background picture drawn unscaled from its top-left
// corner and cut off at its edges. A click on its own surface (not on a label, picture or
// button lying on it) is reported.
class ExamResultPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamResultPanel)
public:
    explicit ExamResultPanel(QWidget *parent = nullptr);
    void setBackgroundPicture(const QPixmap &picture);
    QPixmap backgroundPicture() const { return m_background; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_background;
    bool m_pressed = false;
};

// How the answer grid paints a cell: its own background (the current cell a flat blue),
// the glyph of the answer given at its left, and its number centred in the rest. No focus
// frame is drawn over the current cell, and a number wider than its cell is cut at the
// cell's edges rather than shortened to "…".
class AnswerGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnswerGridDelegate)
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

namespace ExamWindow {
inline const QColor CurrentCellColour(0, 173, 232);
inline constexpr int PassMark = 90;
inline constexpr int GridRows = 5;
inline constexpr int GridCols = 20;
// The smallest window the proportional layout accepts, in twips.
inline constexpr int MinimumWidth = 6000;
inline constexpr int MinimumHeight = 4000;
// The design size of the window, in twips.
inline constexpr int DesignWidth = 15735;
inline constexpr int DesignHeight = 9420;

// Part `index` of `total` pixels cut into `parts` pieces as even as whole pixels allow;
// the pieces add up to the total exactly.
int ShareOfPixels(int total, int parts, int index);

// The answer codes of the answer buttons 0..5, and the pictures on them.
QString AnswerCode(int index);
QPixmap AnswerGlyph(int index);

inline const QString MultipleChoice = QStringLiteral("选择题");
inline const QString MultipleChoiceHint = QStringLiteral("选择题，请选择答案！点击图片显示放大后图片。");
inline const QString TrueFalseHint = QStringLiteral("判断题，请判断错对！点击图片显示放大后图片。");
inline const QString PassText = QStringLiteral("恭喜！考试通过！");
inline const QString FailText = QStringLiteral("抱歉！本次考试未通过！");
// The count of correct answers; the paper position is the view's column "testciles.id".
inline const QString GradingQuery =
    QStringLiteral("select count(\"testciles.id\") from 查询1 where select_key=sdtjdg");
} // namespace ExamWindow
