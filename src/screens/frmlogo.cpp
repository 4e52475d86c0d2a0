// SPDX-License-Identifier: MIT
#include "frmlogo.h"

#include "frm_ks.h"
#include "frm_ks_parts.h"
#include "frmbiaoxian.h"
#include "frmsetup.h"
#include "frmstudy.h"

#include "bank/dialog.h"

#include "controls/base/busycursor.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/base/windowlook.h"
#include "controls/button/glossbutton.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/execsql.h"
#include "core/papergen.h"
#include "core/sharedstate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>

namespace {
// Back colour of Frame3, the school panel that holds the name, the address and the settings
// buttons.
const QColor Frame3Colour(192, 192, 255); // &H00FFC0C0&

// Caption of every message box that LaunchExam shows.
const QString SystemTitle = QStringLiteral("系统提示");

// Where each class picture and its caption stand (twips, relative to Frame1).
struct ClassPlace {
    int left, top, width, height;
    int captionLeft, captionTop, captionWidth;
};
// Entry i places both Image1[i] and Label1[i], and i is also the index into VehicleClassTable(),
// so the three lists must keep the same order and length.
constexpr std::array<ClassPlace, 6> ClassPlaces{{
    {360, 840, 1680, 1035, 360, 2040, 1515},
    {2280, 840, 2040, 1080, 2520, 2040, 1515},
    {4440, 840, 2055, 1095, 4560, 2040, 1515},
    {6480, 720, 1815, 1215, 6600, 2040, 1515},
    {8400, 840, 1575, 1095, 8400, 2040, 1515},
    {10080, 840, 1575, 1095, 10080, 2160, 1635},
}};
constexpr int CaptionHeight = 480;
// Image1_MouseDown adds this and Image1_MouseUp subtracts it. Qt delivers a double click's second
// press as mouseDoubleClickEvent, which still emits MouseDown, so every down still has exactly one
// up, and the picture always returns to where it started.
constexpr int PressedShift = 30; // twips a pressed class picture moves to the right
} // namespace

// Built once, on the first call. Entry i belongs to class picture i. Its caption goes under the
// picture, with CRLF as the line break. LaunchExam copies its code into ExamClassCode and its
// minutes into ExamMinutes.
const std::array<VehicleClassInfo, 6> &VehicleClassTable() {
    static const std::array<VehicleClassInfo, 6> table{{
        {QStringLiteral("C1 C2 C3 C4\r\n小型汽车"), QStringLiteral("C1 C2 C3 C4"), 45},
        {QStringLiteral("A1 A3 B1\r\n客 车 类"), QStringLiteral("A1 A3 B1"), 45},
        {QStringLiteral("A2  B2\r\n货 车 类"), QStringLiteral("A2 B2"), 45},
        {QStringLiteral("M  轮式\r\n自行机械车"), QStringLiteral("M"), 45},
        {QStringLiteral("D E F\r\n摩托车类"), QStringLiteral("DEF"), 45},
        {QStringLiteral("恢复驾驶资格"), QStringLiteral("恢复驾驶资格"), 30},
    }};
    return table;
}

// ---- ClassPicture -----------------------------------------------------------------------

ClassPicture::ClassPicture(QWidget *parent) : QLabel(parent) {
    // The class pixmap is stretched to whatever twips rectangle setTwipsGeometry gives the label.
    setScaledContents(true);
}

// Left and top are kept as exact twips, so setLeft can shift from the stored value instead of from
// rounded pixels. Pressing (+30) and releasing (-30) therefore lands back on the same twips with
// no rounding drift.
void ClassPicture::setTwipsGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                Twips::toPixelsY(height));
}

void ClassPicture::setLeft(double twips) {
    m_left = twips;
    move(Twips::toPixelsX(twips), y());
}

// Every button gives the pressed look, but only a left press can later become a click.
void ClassPicture::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    emit MouseDown();
}

// Example: pressing left, dragging off the picture and releasing there undoes the pressed look
// (MouseUp) but fails the rect() test, so no exam starts.
void ClassPicture::mouseReleaseEvent(QMouseEvent *event) {
    emit MouseUp();
    // The release comes after the pressed look is undone, so the picture is back in
    // place before a click opens anything.
    const bool click =
        event->button() == Qt::LeftButton && m_clickArmed && rect().contains(event->position().toPoint());
    // Every left release disarms the click. A later left release that had no left press on this
    // picture then cannot click.
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (click)
        emit Click();
}

void ClassPicture::mouseDoubleClickEvent(QMouseEvent *) {
    // The second press of a double click still shows the pressed look, but does not make
    // a second click: one double click must not start two exams in a row.
    emit MouseDown();
}

// ---- Frmlogo ----------------------------------------------------------------------------

QString Frmlogo::SchoolNamePlaceholder() {
    // Shown until LoadSettingsRow finds a settings row with the school's name.
    return QString(24, QLatin1Char('*'));
}
QString Frmlogo::SchoolAddressPlaceholder() {
    // The address counterpart, shown until a settings row replaces it.
    return QString(40, QLatin1Char('*'));
}

// Builds the controls first, because PrepareMainMenu captions, colours and reads settings into
// them.
Frmlogo::Frmlogo(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    CreateControls();
    PrepareMainMenu();
}

Frmlogo::~Frmlogo() = default;

// Picture1 holds three stacked panels at twips tops 0, 2760 and 4320. They are the class pictures
// (Frame1), the study and chart buttons (Frame2) and the school panel with the settings buttons
// (Frame3).
void Frmlogo::CreateControls() {
    setObjectName(QStringLiteral("Frmlogo"));
    resize(Twips::toPixels(12690, 6795));
    setWindowIcon(QIcon(ProgramPicture(QStringLiteral("icon.png"))));

    // The frame first, so that the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 12615, 6735);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    Frame1 = new ExamFrame(QStringLiteral("考试科目"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(SongTiFont(14.25, true));
    PlaceTwips(Frame1, 0, 0, 11895, 2655);
    for (int i = 0; i < 6; ++i) {
        const ClassPlace &c = ClassPlaces[std::size_t(i)];
        auto *image = new ClassPicture(Frame1);
        image->setObjectName(QStringLiteral("Image1_%1").arg(i));
        image->setTwipsGeometry(c.left, c.top, c.width, c.height);
        image->setPixmap(ProgramPicture(QStringLiteral("menu/class%1.png").arg(i)));
        // Each lambda captures the loop index by value, so every picture's signals reach the
        // handlers with its own index.
        connect(image, &ClassPicture::MouseDown, this, [this, i] { Image1_MouseDown(i); });
        connect(image, &ClassPicture::MouseUp, this, [this, i] { Image1_MouseUp(i); });
        connect(image, &ClassPicture::Click, this, [this, i] { LaunchExam(i); });
        Image1[std::size_t(i)] = image;

        auto *caption = new QLabel(Frame1);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(i));
        caption->setFont(SongTiFont(9, false));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        PlaceTwips(caption, c.captionLeft, c.captionTop, c.captionWidth, CaptionHeight);
        Label1[std::size_t(i)] = caption;
    }
    // Only the first picture carries the hand; the load hands it on to the others.
    Image1[0]->setCursor(QCursor(ProgramPicture(QStringLiteral("menu/hand.png")), 10, 1));

    Frame2 = new ExamFrame(QStringLiteral("试题学习（2010年4月1日全国统一最新题库）"), Picture1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(SongTiFont(14.25, true));
    PlaceTwips(Frame2, 0, 2760, 11895, 1455);

    Frame3 = new QWidget(Picture1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    SetBackColour(Frame3, Frame3Colour);
    PlaceTwips(Frame3, 0, 4320, 11895, 1335);

    const QColor white(255, 255, 255);
    // Font size and top in twips for each school line: the name in 15 pt at 240, the address in
    // 10.5 pt at 720.
    const std::array<std::pair<double, int>, 2> schoolLines{{{15, 240}, {10.5, 720}}};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(Frame3);
        label->setObjectName(QStringLiteral("Label3_%1").arg(i));
        // The school's name and address are typed in the settings: text, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(SongTiFont(schoolLines[std::size_t(i)].first, true));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, white);
        label->setPalette(pal);
        PlaceTwips(label, 4800, schoolLines[std::size_t(i)].second, 5985, 300);
        Label3[std::size_t(i)] = label;
    }
    Label3[0]->setText(SchoolNamePlaceholder());
    Label3[1]->setText(SchoolAddressPlaceholder());

    CreateButtons();
}

// Places the button by twips and then hands it all its look through ReadProperties, the same way
// stored properties arrive. Colours go in as qlonglong values.
GlossButton *Frmlogo::CreateButton(QWidget *parent, const QString &name, const ButtonLook &look) {
    // The values the window stores for each button: a stored scheme stays a number beside
    // the stored colours, and reading them starts the button's hover tracking.
    auto *button = new GlossButton(parent);
    button->setObjectName(name);
    PlaceTwips(button, look.left, look.top, look.width, look.height);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    PropertyBag bag{{QStringLiteral("Font"), tahoma},
                    {QStringLiteral("PictureAlignment"), 0},
                    {QStringLiteral("Style"), look.style},
                    {QStringLiteral("Checked"), false},
                    {QStringLiteral("ColorButtonHover"), qlonglong(look.hover)},
                    {QStringLiteral("ColorButtonUp"), qlonglong(look.up)},
                    {QStringLiteral("ColorButtonDown"), qlonglong(look.down)},
                    {QStringLiteral("BorderBrightness"), 0},
                    {QStringLiteral("ColorBright"), qlonglong(look.bright)},
                    {QStringLiteral("DisplayHand"), false},
                    {QStringLiteral("ColorScheme"), look.scheme}};
    // A look with no picture path stores no Picture property at all, rather than an empty image.
    if (!look.picture.isEmpty())
        bag.WriteProperty(QStringLiteral("Picture"), ProgramPicture(look.picture).toImage());
    button->ReadProperties(bag);
    return button;
}

void Frmlogo::CreateButtons() {
    // Style 0 paints its light gradient whatever the colours; the colours are stored all
    // the same.
    const ButtonLook chart{0, 0, 15309136, 16760976, 15309136, 16772528, 0, 360, 2055, 855, {}};
    // Takes the template by value, so each chart button gets its own copy that differs only in
    // left and picture.
    auto at = [](ButtonLook look, int left, const char *picture) {
        look.left = left;
        look.picture = QString::fromLatin1(picture);
        return look;
    };
    GlossButton6 = CreateButton(
        Frame2, QStringLiteral("GlossButton6"),
        {0, 3, 8388608, 10485760, 15728640, 16711680, 360, 360, 2055, 855, QStringLiteral("menu/study.png")});
    // The chart buttons stand 2280 twips apart: 360 + 2280 = 2640, then 4920, 7200 and 9480.
    GlossButton7 =
        CreateButton(Frame2, QStringLiteral("GlossButton7"), at(chart, 2640, "menu/prohibition.png"));
    GlossButton8 = CreateButton(Frame2, QStringLiteral("GlossButton8"), at(chart, 4920, "menu/warning.png"));
    GlossButton9 =
        CreateButton(Frame2, QStringLiteral("GlossButton9"), at(chart, 7200, "menu/mandatory.png"));
    GlossButton10 =
        CreateButton(Frame2, QStringLiteral("GlossButton10"), at(chart, 9480, "menu/marking.jpg"));
    GlossButton1 = CreateButton(Frame3, QStringLiteral("GlossButton1"),
                                {2, 4, 128, 160, 240, 255, 240, 120, 975, 855, {}});
    GlossButton2 = CreateButton(Frame3, QStringLiteral("GlossButton2"),
                                {2, 6, 32896, 41120, 49344, 65535, 1320, 120, 975, 855, {}});

    connect(GlossButton1, &GlossButton::Click, this, &Frmlogo::OpenSettingsWindow);
    connect(GlossButton2, &GlossButton::Click, this, &Frmlogo::OpenBankManagement);
    connect(GlossButton6, &GlossButton::Click, this, &Frmlogo::OpenChapterPractice);
    // OpenChart subtracts Chart::Picture3, so these four buttons open charts 0 to 3 in order. For
    // example, GlossButton9 gives Picture5 - Picture3 = 2, the third held chart.
    connect(GlossButton7, &GlossButton::Click, this, [this] { OpenChart(Chart::Picture3); });
    connect(GlossButton8, &GlossButton::Click, this, [this] { OpenChart(Chart::Picture4); });
    connect(GlossButton9, &GlossButton::Click, this, [this] { OpenChart(Chart::Picture5); });
    connect(GlossButton10, &GlossButton::Click, this, [this] { OpenChart(Chart::Picture6); });
}

// Centres the window on the primary screen, rounding half to even; with no screen it stays where
// it is. The caption is the executable's name without its last suffix, so "exam.bin.exe" gives
// "exam.bin".
void Frmlogo::PrepareMainMenu() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + Twips::roundHalfEven((s.width() - width()) / 2.0),
             s.y() + Twips::roundHalfEven((s.height() - height()) / 2.0));
    }
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    SkinForm(this, UserControl11, Picture1);
    SetBackColour(Picture1, PanelColour);
    SetBackColour(Frame1, PanelColour);
    SetBackColour(Frame2, PanelColour);

    for (int i = 0; i < 6; ++i)
        Label1[std::size_t(i)]->setText(VehicleClassTable()[std::size_t(i)].caption);

    GlossButton1->SetCaption(QStringLiteral("参数设置"));
    GlossButton2->SetCaption(QStringLiteral("题库管理"));
    GlossButton6->SetCaption(QStringLiteral("章节练习"));
    GlossButton7->SetCaption(QStringLiteral("禁令标志"));
    GlossButton8->SetCaption(QStringLiteral("警告标志"));
    GlossButton9->SetCaption(QStringLiteral("指示标志"));
    GlossButton10->SetCaption(QStringLiteral("交通标线"));

    // Copies the hand cursor set on Image1[0] in CreateControls, so it must run after
    // CreateControls.
    for (int i = 1; i < 6; ++i)
        Image1[std::size_t(i)]->setCursor(Image1[0]->cursor());

    // Runs last, so settings values overwrite the placeholders set while the controls were built.
    LoadSettingsRow();
}

void Frmlogo::LoadSettingsRow() {
    // Without a settings row (or without a readable settings table) the shared state keeps
    // its start values and the school labels their placeholders.
    m_settings = ExecSQL(QStringLiteral("select * from syssetup"));
    if (!m_settings || m_settings->isEOF())
        return;
    // Reads the first row; any further rows are ignored.
    m_settings->MoveFirst();
    // This is only the starting value: LaunchExam replaces ExamMinutes with the chosen class's
    // minutes before any exam.
    ExamMinutes = m_settings->value(QStringLiteral("Lngtime")).toInt();
    AutoTurnPages = m_settings->value(QStringLiteral("自动翻题")).toBool();
    Label3[0]->setText(m_settings->value(QStringLiteral("驾校名称")).toString());
    Label3[1]->setText(m_settings->value(QStringLiteral("驾校地址")).toString());
    // The hotkeys are read by position, whatever the columns are called: slot n at
    // column n + 1.
    for (int position = 2; position <= 11; ++position)
        HotKeys[std::size_t(position - 2)] = qint16(m_settings->value(position).toInt());
}

// Index comes from the connect lambdas and is always 0..5, so no range check is done here.
void Frmlogo::Image1_MouseDown(int Index) {
    ClassPicture *image = Image1[std::size_t(Index)];
    image->setLeft(image->Left() + PressedShift);
}

void Frmlogo::Image1_MouseUp(int Index) {
    ClassPicture *image = Image1[std::size_t(Index)];
    image->setLeft(image->Left() - PressedShift);
}

// The scope guard clears m_launching on every return, including after the modal exam window has
// closed. Until then, further class clicks are ignored.
void Frmlogo::LaunchExam(int Index) {
    // The generator handles pending window events: a second class click waiting there
    // must not start a second exam (nor change the class of the first).
    if (m_launching || Index < 0 || Index >= int(VehicleClassTable().size()))
        return;
    m_launching = true;
    const auto launched = qScopeGuard([this] { m_launching = false; });
    const VehicleClassInfo &vehicleClass = VehicleClassTable()[std::size_t(Index)];
    ExamClassCode = vehicleClass.code;
    // Example: choosing 恢复驾驶资格 sets 30 minutes, whatever Lngtime said.
    ExamMinutes = vehicleClass.minutes;

    // A bank that another program keeps locked holds each step below for up to its busy
    // time-out; the pointer says so until there is an answer.
    BusyCursor busy;
    QString why;
    if (!GenerateExamPaper(Index, &why)) {
        // The busy pointer is dropped before each message box, so the user reads it with a normal
        // pointer.
        busy.release();
        MessageBox::show(this, QStringLiteral("无法生成试卷，考试不能开始。\n%1").arg(why), SystemTitle,
                         QMessageBox::Critical);
        return;
    }
    // An exam window on an empty paper could not be worked at all.
    const auto paper = ExecSQL(QStringLiteral("select count(*) from testciles"));
    busy.release();
    if (!paper) {
        MessageBox::show(this, QStringLiteral("无法读取试卷，考试不能开始。\n%1").arg(LastExecSQLError()),
                         SystemTitle, QMessageBox::Critical);
        return;
    }
    if (paper->value(0).toInt() <= 0) {
        MessageBox::show(
            this, QStringLiteral("题库中没有可供“%1”考试抽取的试题，考试不能开始。").arg(vehicleClass.code),
            SystemTitle, QMessageBox::Warning);
        return;
    }
    // The exam window is parented to the main menu and shown modally. The scope guard above
    // releases m_launching only after it closes.
    ShowModal(new frm_ks(this));
}

// The global scope operator reaches the free function; an unqualified name would find this member
// and call itself.
void Frmlogo::OpenSettingsWindow() { ::OpenSettingsWindow(this); }

void Frmlogo::OpenBankManagement() { ::OpenBankManagement(this); }

void Frmlogo::OpenChapterPractice() { OpenChapterPracticeWindow(this); }

// Turns the Chart value into the chart number 0..3 that OpenChartWindow expects. Any other number
// opens nothing.
void Frmlogo::OpenChart(Chart chart) { OpenChartWindow(this, int(chart) - int(Chart::Picture3)); }
