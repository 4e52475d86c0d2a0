// SPDX-License-Identifier: MIT
#include "frm_ks.h"

#include "core/recordset.h"

#include <QKeyEvent>

frm_ks::frm_ks(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

frm_ks::~frm_ks() = default;

void frm_ks::SetReviewOpener(std::function<void(QWidget *)>) {}
void frm_ks::setWindowWidthTwips(double twips) { m_widthTwips = twips; }
void frm_ks::setWindowHeightTwips(double twips) { m_heightTwips = twips; }
QRectF frm_ks::twipsGeometry(const QWidget *) const { return {}; }
void frm_ks::FitToWorkArea() {}
void frm_ks::RelayoutExamWindow() {}
void frm_ks::ScaleControlsToForm() {}
void frm_ks::ShowExamQuestion() {}
void frm_ks::RecordAnswer(int) {}
void frm_ks::NavigateOrSubmit(int) {}
void frm_ks::GoToGridQuestion() {}
void frm_ks::GridLeaveCell() {}
void frm_ks::GridGotFocus() {}
void frm_ks::GridLostFocus() {}
void frm_ks::TickCountdown() {}
void frm_ks::GradeExam() {}
void frm_ks::HandleResultButton(int) {}
void frm_ks::ResultPanelClick() {}
void frm_ks::HandleExamHotKey(int, int) {}
void frm_ks::setVisible(bool visible) { QWidget::setVisible(visible); }
void frm_ks::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
void frm_ks::changeEvent(QEvent *event) { QWidget::changeEvent(event); }
bool frm_ks::eventFilter(QObject *watched, QEvent *event) { return QWidget::eventFilter(watched, event); }
