// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QWidget>

#include <array>

class QScrollBar;
class UserControl1;

// A picture box: shows its picture unscaled from its top-left corner over its back colour.
// An auto-size box takes the size of the picture put into it; without a picture it keeps
// its own size. Its place is kept in twips.
class ChartPictureBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartPictureBox)
public:
    explicit ChartPictureBox(QWidget *parent = nullptr, bool autoSize = false);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // Place and size in twips, relative to the parent's inner area.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double widthTwips() const;
    double heightTwips() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setTwipsGeometry(double left, double top, double width, double height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    bool m_autoSize;
    double m_left = 0, m_top = 0;
};

// The viewport: a picture box with a fixed sunken border. Its controls lie in its inner
// area (client()), whose top-left corner is the origin of their twips; its size is the
// outer one, border included.
class ChartViewport final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartViewport)
public:
    explicit ChartViewport(QWidget *parent = nullptr);
    QWidget *client() const { return m_client; }
    double widthTwips() const;
    double heightTwips() const;

signals:
    void Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_client;
};

// The chart viewer: one of the four charts carried with the program in a display picture
// that two scroll bars move behind a fixed viewport.
//
// Opening (OpenChartWindow does it): construct (the window's load: centred, caption, the
// main menu's icon, fitted into its frame), put a held chart into Picture2, then show it
// modally. Showing it sets the scroll bars up for the chart that Picture2 holds.
class FrmBiaoXian final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBiaoXian)
public:
    explicit FrmBiaoXian(QWidget *parent = nullptr);
    ~FrmBiaoXian() override;

    // The held chart of the main menu's chart buttons 0..3 (禁令标志, 警告标志, 指示标志,
    // 交通标线): Picture3 to Picture6; null for any other number.
    ChartPictureBox *HeldChart(int chart) const;

    // The window's activation: each bar is set up for the display picture, or hidden when
    // the picture is not larger than the viewport that way. Runs when the window is shown.
    void SetUpChartScrolling();
    // The viewport's resize: the bars along its bottom and right edges.
    void LayOutChartScrollBars();

    // Controls, named as the window's designer named them.
    UserControl1 *UserControl11 = nullptr;
    ChartViewport *Picture1 = nullptr;             // the viewport; also the content panel
    ChartPictureBox *Picture2 = nullptr;           // the display picture
    std::array<ChartPictureBox *, 4> HeldCharts{}; // Picture3 .. Picture6
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;

    // The bars' fixed thickness in twips.
    static constexpr int ScrollBarThickness = 255;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void LoadChartWindow();
    void placeBar(QScrollBar *bar, double left, double top, double width, double height);
    void HScroll1_Change(int value);
    void VScroll1_Change(int value);

    // The bars' places in twips (the pixels follow from them).
    struct BarPlace {
        double left, top, width, height;
    };
    BarPlace m_hPlace{0, 7440, 13335, 255};
    BarPlace m_vPlace{13080, 0, 255, 7455};
    QSize m_laidOutFor;
    bool m_scrollingSetUp = false;
    // Twips a scroll value stands for: 1 unless the chart's excess is beyond 16 bits.
    double m_hUnit = 1.0, m_vUnit = 1.0;
};

// Opens the chart viewer over the main menu on chart 0..3 (the main menu's chart buttons
// in their order: 禁令标志, 警告标志, 指示标志, 交通标线, that is the held charts Picture3 to
// Picture6) and returns when it has closed. Any other number opens nothing.
void OpenChartWindow(QWidget *mainMenu, int chart);
