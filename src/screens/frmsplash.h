// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QWidget>

// The splash window shown for two seconds at start-up: a picture with the program's
// title (with a drop shadow) and a line of decoration text. It has no handlers.
class frmSplash final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSplash)
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *lblTitleColor;
    QLabel *lblTitleGray;
    QLabel *Label3;
    QLabel *Label4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
};
