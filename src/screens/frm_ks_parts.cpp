// SPDX-License-Identifier: MIT
#include "frm_ks_parts.h"

#include "controls/base/pictures.h"
#include "controls/base/twips.h"

#include <QMouseEvent>
#include <QPainter>

ExamImage::ExamImage(QWidget *parent) : QWidget(parent) {}

void ExamImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QSize ExamImage::pictureSize() const
{
    return m_picture.isNull() ? QSize() : m_picture.deviceIndependentSize().toSize();
}

void ExamImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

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
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos) && !childAt(pos);
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

namespace ExamWindow {
QString AnswerCode(int index)
{
    static const QString codes[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("对"), QStringLiteral("错")};
    return index >= 0 && index < 6 ? codes[index] : QString();
}

QPixmap AnswerGlyph(int index)
{
    static const char *const names[] = {"exam/answer_a.png", "exam/answer_b.png",     "exam/answer_c.png",
                                        "exam/answer_d.png", "exam/answer_right.png", "exam/answer_wrong.png"};
    return index >= 0 && index < 6 ? ProgramPicture(QLatin1String(names[index])) : QPixmap();
}
} // namespace ExamWindow
