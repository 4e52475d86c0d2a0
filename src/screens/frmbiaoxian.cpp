// SPDX-License-Identifier: MIT
#include "frmbiaoxian.h"

#include "frm_ks_parts.h"

#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

namespace {
constexpr int WindowWidth = 14040;
constexpr int WindowHeight = 8775;

// The held charts by the main menu's chart buttons, in button order.
const char *const ChartPictures[4] = {"chart/prohibition.jpg", "chart/warning.jpg", "chart/mandatory.jpg",
                                      "chart/markings.bmp"};

// Scroll-bar values are 16-bit.
constexpr int LargestScrollValue = 32767;

int scrollValue(double units) {
    return std::clamp(Twips::roundHalfEven(units), -32768, LargestScrollValue);
}
} // namespace

// ---- ChartPictureBox ----------------------------------------------------------------------

ChartPictureBox::ChartPictureBox(QWidget *parent, bool autoSize) : QWidget(parent), m_autoSize(autoSize) {
    setAutoFillBackground(true);
}

void ChartPictureBox::setPicture(const QPixmap &picture) {
    m_picture = picture;
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    update();
}

double ChartPictureBox::widthTwips() const {
    return Twips::fromPixelsX(width());
}
double ChartPictureBox::heightTwips() const {
    return Twips::fromPixelsY(height());
}

void ChartPictureBox::setLeft(double twips) {
    m_left = twips;
    move(Twips::toPixelsX(twips), y());
}

void ChartPictureBox::setTop(double twips) {
    m_top = twips;
    move(x(), Twips::toPixelsY(twips));
}

void ChartPictureBox::setTwipsGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                Twips::toPixelsY(height));
}

void ChartPictureBox::paintEvent(QPaintEvent *) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

// ---- ChartViewport ------------------------------------------------------------------------

ChartViewport::ChartViewport(QWidget *parent) : QFrame(parent), m_client(new QWidget(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    m_client->setObjectName(QStringLiteral("Picture1_client"));
}

double ChartViewport::widthTwips() const {
    return Twips::fromPixelsX(width());
}
double ChartViewport::heightTwips() const {
    return Twips::fromPixelsY(height());
}

void ChartViewport::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    m_client->setGeometry(contentsRect());
    emit Resize();
}

// ---- FrmBiaoXian --------------------------------------------------------------------------

FrmBiaoXian::FrmBiaoXian(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    LoadChartWindow();
}

FrmBiaoXian::~FrmBiaoXian() = default;

void FrmBiaoXian::CreateControls() {
    setObjectName(QStringLiteral("FrmBiaoXian"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(Twips::toPixels(WindowWidth, WindowHeight));

    // The frame first, so the viewport lies above it.
    UserControl11 = CreateWindowFrame(this, 14055, 8775);

    Picture1 = new ChartViewport(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips::toPixels(360, 840, 13335, 7695));
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->setAutoFillBackground(true);
    QWidget *inside = Picture1->client();

    // The held charts: hidden boxes that only carry the pictures.
    for (int i = 0; i < 4; ++i) {
        auto *held = new ChartPictureBox(inside);
        held->setObjectName(QStringLiteral("Picture%1").arg(i + 3));
        held->setTwipsGeometry(840 * i, 0, 615, 375);
        held->setPicture(ProgramPicture(QString::fromLatin1(ChartPictures[i])));
        held->hide();
        HeldCharts[std::size_t(i)] = held;
    }

    Picture2 = new ChartPictureBox(inside, true);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    QPalette face = Picture2->palette();
    face.setColor(QPalette::Window, ButtonFaceColour);
    Picture2->setPalette(face);
    Picture2->setTwipsGeometry(0, 0, 4080, 3360);

    // The bars after the display picture, so they lie above the chart.
    HScroll1 = new QScrollBar(Qt::Horizontal, inside);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, inside);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        // The chart follows a dragged thumb only once it is released.
        bar->setTracking(false);
        bar->setRange(0, 32767);
    }
    placeBar(HScroll1, m_hPlace.left, m_hPlace.top, m_hPlace.width, m_hPlace.height);
    placeBar(VScroll1, m_vPlace.left, m_vPlace.top, m_vPlace.width, m_vPlace.height);
    connect(HScroll1, &QScrollBar::valueChanged, this, &FrmBiaoXian::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmBiaoXian::VScroll1_Change);
    connect(Picture1, &ChartViewport::Resize, this, &FrmBiaoXian::LayOutChartScrollBars);
}

void FrmBiaoXian::LoadChartWindow() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + Twips::roundHalfEven((s.width() - width()) / 2.0),
             s.y() + Twips::roundHalfEven((s.height() - height()) / 2.0));
    }
    setWindowTitle(AppTitle);
    setWindowIcon(MainMenuIcon());
    SkinForm(this, UserControl11, Picture1);
    // A hidden viewport gets its resize notice only when shown; the bars are laid out for
    // its new size now, while both are still visible.
    LayOutChartScrollBars();
}

ChartPictureBox *FrmBiaoXian::HeldChart(int chart) const {
    return chart >= 0 && chart < int(HeldCharts.size()) ? HeldCharts[std::size_t(chart)] : nullptr;
}

void FrmBiaoXian::placeBar(QScrollBar *bar, double left, double top, double width, double height) {
    BarPlace &place = bar == HScroll1 ? m_hPlace : m_vPlace;
    place = {left, top, width, height};
    bar->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                     Twips::toPixelsY(height));
}

void FrmBiaoXian::LayOutChartScrollBars() {
    // Only a change of the viewport's size lays the bars out again (the notice of a size
    // already laid out, which arrives when the window is shown, changes nothing).
    if (Picture1->size() == m_laidOutFor)
        return;
    m_laidOutFor = Picture1->size();
    Picture1->client()->setGeometry(Picture1->contentsRect());
    const double width = Picture1->widthTwips();
    const double height = Picture1->heightTwips();
    placeBar(HScroll1, 0, height - m_hPlace.height, width, m_hPlace.height);
    const double vHeight = HScroll1->isHidden() ? height : height - m_hPlace.height;
    placeBar(VScroll1, width - m_vPlace.width, 0, m_vPlace.width, vHeight);
}

void FrmBiaoXian::SetUpChartScrolling() {
    const auto setUp = [](QScrollBar *bar, double &unit, double picture, double viewport) {
        if (picture > viewport) {
            // A value is a twip while the excess fits the bar's 16 bits. On a coarse screen
            // (20 twips a pixel at 72 DPI) the warning-sign chart exceeds the viewport by more;
            // a value then stands for as many twips as it takes for the largest one to reach
            // the chart's end, and the steps keep their length in twips.
            const double excess = picture - viewport;
            unit = excess > LargestScrollValue ? excess / LargestScrollValue : 1.0;
            bar->setMinimum(0);
            bar->setMaximum(scrollValue(excess / unit));
            bar->setPageStep(scrollValue(viewport / unit));
            bar->setSingleStep(scrollValue(viewport / 2 / unit));
            bar->setValue(0);
        } else {
            bar->hide();
        }
    };
    setUp(HScroll1, m_hUnit, Picture2->widthTwips(), Picture1->widthTwips());
    setUp(VScroll1, m_vUnit, Picture2->heightTwips(), Picture1->heightTwips());
}

void FrmBiaoXian::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Nothing is opened from the viewer, so it becomes active once per opening: when it is
    // first shown, after the opener has put the chart in place.
    if (!m_scrollingSetUp && !event->spontaneous()) {
        m_scrollingSetUp = true;
        SetUpChartScrolling();
    }
}

void FrmBiaoXian::HScroll1_Change(int value) {
    Picture2->setLeft(-value * m_hUnit);
}

void FrmBiaoXian::VScroll1_Change(int value) {
    Picture2->setTop(-value * m_vUnit);
}

void OpenChartWindow(QWidget *mainMenu, int chart) {
    if (chart < 0 || chart > 3)
        return;
    auto *viewer = new FrmBiaoXian(mainMenu);
    viewer->Picture2->setPicture(viewer->HeldChart(chart)->Picture());
    ShowModal(viewer);
}
