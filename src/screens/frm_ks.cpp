// SPDX-License-Identifier: MIT
// The exam window: its controls and its load. The layout lives in frm_ks_layout.cpp, the
// questions and answers in frm_ks_answer.cpp, the countdown, grading and hotkeys in
// frm_ks_grading.cpp.
#include "frm_ks.h"

#include "frm_ks_parts.h"

#include "controls/base/busycursor.h"
#include "controls/base/keypreview.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/virtualkeys.h"
#include "controls/base/propertybag.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "core/recordset.h"
#include "core/sharedstate.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace ExamWindow;

namespace {
// A white frame with its caption in red (or the default colour when captionColour is
// invalid).
ExamFrame *whiteFrame(QWidget *parent, const QString &caption, const QColor &captionColour = QColor(255, 0, 0))
{
    auto *g = new ExamFrame(caption, parent);
    SetBackColour(g, Qt::white);
    g->setCaptionColour(captionColour);
    return g;
}

// The answer grid, which takes no typed text: a flex grid has no search by typing, and a
// digit hotkey must act on the question shown, not first jump to a cell whose number
// starts with that digit.
class AnswerGridTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void keyboardSearch(const QString &) override {}
};
} // namespace

frm_ks::frm_ks(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));
    CreateControls();
    installKeyPreview();
    PrepareExamWindow();
}

frm_ks::~frm_ks() = default;

void frm_ks::CreateControls()
{
    setObjectName(QStringLiteral("frm_ks"));
    setFont(SongTiFont(9, false));

    // The frame first, so the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 15735, 9375);
    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    SetBackColour(Picture3, Qt::white);

    // Candidate information.
    Frame4 = whiteFrame(Picture3, QStringLiteral("科目一考试中心"));
    placeControl(Frame4, 0, 0, 2175, 495);
    Label6[0] = new QLabel(QStringLiteral("第402考台"), Frame4);
    Label6[0]->setAlignment(Qt::AlignCenter);
    SetTextColour(Label6[0], QColor(0, 0, 255));
    placeControl(Label6[0], 240, 240, 1575, 255);

    Frame5 = whiteFrame(Picture3, QStringLiteral("考生消息"));
    placeControl(Frame5, 0, 480, 2175, 3735);
    Frame6 = whiteFrame(Frame5, QString());
    placeControl(Frame6, 240, 240, 1695, 2175);
    Label7 = new QLabel(QStringLiteral("暂无照片"), Frame6);
    Label7->setWordWrap(true);
    Label7->setFont(SongTiFont(14.25, true, true));
    SetTextColour(Label7, QColor(0, 0, 192));
    placeControl(Label7, 720, 600, 375, 1215);
    const QString candidate[] = {QStringLiteral("考生姓名：* * *"), QStringLiteral("性    别：女"),
                                 QStringLiteral("考试车型：C1"), QStringLiteral("申请原因：初次申请")};
    for (int i = 0; i < 4; ++i) {
        Label8[i] = new QLabel(candidate[i], Frame5);
        SetTextColour(Label8[i], Qt::black);
        placeControl(Label8[i], 240, 2640 + 240 * i, 0, 0, true);
    }

    // The question.
    Frame8 = whiteFrame(Picture3, QStringLiteral("考试题目"));
    placeControl(Frame8, 2280, 0, 12735, 4215);
    Text3 = new QPlainTextEdit(Frame8);
    Text3->setFrameShape(QFrame::NoFrame);
    Text3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setFont(SongTiFont(12, true));
    placeControl(Text3, 120, 240, 8895, 3375);
    Image6 = new ExamImage(Frame8);
    placeControl(Image6, 9120, 240, 3375, 3375, true);
    const QString answerLabels[] = {QStringLiteral("您选择的答案："), QStringLiteral("错"), QStringLiteral("请选择：")};
    const int answerLabelLeft[] = {240, 1920, 2760};
    for (int i = 0; i < 3; ++i) {
        Label9[i] = new QLabel(answerLabels[i], Frame8);
        Label9[i]->setFont(SongTiFont(12, true));
        SetTextColour(Label9[i], Qt::black);
        placeControl(Label9[i], answerLabelLeft[i], 3840, 0, 0, true);
    }
    const int answerLeft[] = {3720, 4560, 5400, 6240, 3840, 5160};
    for (int i = 0; i < 6; ++i) {
        m_glyphs[i] = AnswerGlyph(i);
        Command3[i] = new QPushButton(Frame8);
        SetGraphicalStyle(Command3[i]);
        Command3[i]->setIcon(QIcon(m_glyphs[i]));
        Command3[i]->setIconSize(m_glyphs[i].deviceIndependentSize().toSize());
        // The button shows its answer only as a picture; this is what a screen reader reads.
        Command3[i]->setAccessibleName(AnswerCode(i));
        placeControl(Command3[i], answerLeft[i], 3720, 735, 375);
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { RecordAnswer(i); });
    }
    Adodc1 = new DataCursor(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    connect(Adodc1, &DataCursor::moveComplete, this, &frm_ks::ShowExamQuestion);

    // Countdown and steps.
    Frame11 = new QWidget(Picture3);
    SetBackColour(Frame11, Qt::white);
    placeControl(Frame11, 0, 4200, 14895, 735);
    // The candidate and question boxes end 15 twips into the strip; their bottom lines lie in
    // front of it. Stacking leaves the order of keyboard focus as it is.
    Frame11->stackUnder(Frame5);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frm_ks::TickCountdown);
    Frame7 = whiteFrame(Frame11, QStringLiteral("剩余时间"));
    placeControl(Frame7, 0, 120, 2175, 615);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    arial.setBold(true);
    const QString clock[] = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("：")};
    const int clockLeft[] = {600, 1200, 960};
    const int clockTop[] = {135, 135, 0};
    for (int i = 0; i < 3; ++i) {
        Label4[i] = new QLabel(clock[i], Frame7);
        Label4[i]->setFont(i == 2 ? SongTiFont(21.75, true) : arial);
        SetTextColour(Label4[i], Qt::black);
    }
    // Listed minutes, colon, seconds.
    for (int i : {0, 2, 1})
        placeControl(Label4[i], clockLeft[i], clockTop[i], 0, 0, true);
    Frame9 = whiteFrame(Frame11, QStringLiteral("提示信息"), QColor());
    Frame9->setFont(SongTiFont(9, true));
    placeControl(Frame9, 2280, 120, 4455, 615);
    Label8[5] = new QLabel(TrueFalseHint, Frame9);
    SetTextColour(Label8[5], Qt::black);
    placeControl(Label8[5], 360, 240, 0, 0, true);
    const QString steps[] = {QStringLiteral("上一题"), QStringLiteral("下一题"), QStringLiteral("交卷")};
    const int stepLeft[] = {9840, 11520, 13080};
    const int stepWidth[] = {1095, 1095, 1815};
    for (int i = 0; i < 3; ++i) {
        Command4[i] = new QPushButton(steps[i], Frame11);
        placeControl(Command4[i], stepLeft[i], 240, stepWidth[i], 375);
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { NavigateOrSubmit(i); });
    }

    // The answer grid.
    Frame10 = whiteFrame(Picture3, QStringLiteral("答题信息"));
    placeControl(Frame10, 0, 5040, 15015, 3255);
    MSHFlexGrid1 = new AnswerGridTable(GridRows, GridCols, Frame10);
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    MSHFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSHFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setFrameShape(QFrame::NoFrame);
    MSHFlexGrid1->setTabKeyNavigation(false);
    MSHFlexGrid1->setItemDelegate(new AnswerGridDelegate(MSHFlexGrid1));
    // The cells fill the grid exactly; it never scrolls, whichever cell is current.
    MSHFlexGrid1->setAutoScroll(false);
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridCols; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            MSHFlexGrid1->setItem(r, c, item);
        }
    placeControl(MSHFlexGrid1, 0, 240, 14895, 2895);
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, &frm_ks::gridCurrentCellChanged);
    MSHFlexGrid1->installEventFilter(this);

    // The result panel, above everything else in the content panel.
    Picture2 = new ExamResultPanel(Picture3);
    Picture2->setBackgroundPicture(ProgramPicture(QStringLiteral("exam/result_back.png")));
    placeControl(Picture2, 4440, 2280, 6480, 2865);
    Label2 = new QLabel(QStringLiteral("100分"), Picture2);
    Label2->setFont(SongTiFont(42, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetTextColour(Label2, QColor(255, 0, 0));
    placeControl(Label2, 2280, 600, 0, 0, true);
    Label3 = new QLabel(PassText, Picture2);
    Label3->setFont(SongTiFont(21.75, true));
    Label3->setAlignment(Qt::AlignCenter);
    SetTextColour(Label3, QColor(255, 0, 0));
    placeControl(Label3, 1560, 1440, 0, 0, true);
    Image4 = new ExamImage(Picture2);
    placeControl(Image4, 1680, 840, 480, 480, true);
    Image5[0] = new ExamImage(Picture2);
    Image5[0]->setPicture(ProgramPicture(QStringLiteral("exam/pass.png")));
    Image5[0]->hide();
    placeControl(Image5[0], 360, 120, 480, 480, true);
    Image5[1] = new ExamImage(Picture2);
    Image5[1]->setPicture(ProgramPicture(QStringLiteral("exam/fail.png")));
    Image5[1]->hide();
    placeControl(Image5[1], 960, 120, 480, 480, true);
    const QString results[] = {QStringLiteral("返回主菜单"), QStringLiteral("重考一次"), QStringLiteral("错题回顾")};
    const int resultLeft[] = {2760, 960, 4680};
    for (int i = 0; i < 3; ++i) {
        Command2[i] = new QPushButton(results[i], Picture2);
        SetGraphicalStyle(Command2[i], ButtonFaceColour);
        placeControl(Command2[i], resultLeft[i], 2280, 1335, 375);
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { HandleResultButton(i); });
    }
    connect(Picture2, &ExamResultPanel::clicked, this, &frm_ks::ResultPanelClick);
    Picture2->raise();

    // Names for tests and tools: the control's name, with its index for arrays.
    const auto name = [](QObject *o, const char *base, int index = -1) {
        o->setObjectName(index < 0 ? QLatin1String(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index));
    };
    name(Frame4, "Frame4");
    name(Label6[0], "Label6", 0);
    name(Frame5, "Frame5");
    name(Frame6, "Frame6");
    name(Label7, "Label7");
    for (int i : {0, 1, 2, 3, 5})
        name(Label8[i], "Label8", i);
    name(Frame8, "Frame8");
    name(Text3, "Text3");
    name(Image6, "Image6");
    for (int i = 0; i < 3; ++i) {
        name(Label9[i], "Label9", i);
        name(Label4[i], "Label4", i);
        name(Command4[i], "Command4", i);
        name(Command2[i], "Command2", i);
    }
    for (int i = 0; i < 6; ++i)
        name(Command3[i], "Command3", i);
    name(Frame11, "Frame11");
    name(Frame7, "Frame7");
    name(Frame9, "Frame9");
    name(Frame10, "Frame10");
    name(MSHFlexGrid1, "MSHFlexGrid1");
    name(Picture2, "Picture2");
    name(Label2, "Label2");
    name(Label3, "Label3");
    name(Image4, "Image4");
    name(Image5[0], "Image5", 0);
    name(Image5[1], "Image5", 1);
}

void frm_ks::PrepareExamWindow()
{
    setWindowTitle(AppTitle);
    setWindowIcon(MainMenuIcon());
    // The controls stand at their design geometry for the design size.
    m_widthTwips = DesignWidth;
    m_heightTwips = DesignHeight;
    applyWindowSize();
    m_layoutWidth = DesignWidth;
    m_layoutHeight = DesignHeight;
    FitFontsToScreen();
    FitToWorkArea();
    SkinForm(this, UserControl11, Picture3);
    SetBackColour(Picture3, PanelColour);
    Timer1->stop();
    setLabelText(Label8[2], QStringLiteral("考试车型：") + ExamClassCode);
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridCols; ++c)
            MSHFlexGrid1->item(r, c)->setText(QString::number(r * GridCols + c + 1));

    Adodc1->setConnectionString(DbConnectionString);
    Adodc1->setRecordSource(QStringLiteral("查询1"));
    BusyCursor busy; // the paper is read from a bank that another program may hold locked
    const bool opened = Adodc1->Refresh();
    busy.release();
    // A paper that cannot be opened or holds no question leaves an exam that cannot be
    // worked or graded; say so rather than show an empty window.
    if (!opened) {
        MessageBox::show(parentWidget(), QStringLiteral("试卷无法打开，不能开始考试。\n") + Adodc1->lastError(),
                         QStringLiteral("系统提示"), QMessageBox::Critical);
        return;
    }
    if (Adodc1->RecordCount() == 0) {
        MessageBox::show(parentWidget(),
                         QStringLiteral("本次考试没有抽到试题，不能开始考试。\n请检查题库中该车型各章节的抽题数量。"),
                         QStringLiteral("系统提示"), QMessageBox::Warning);
        return;
    }
    Adodc1->MoveFirst();
    m_paperLoaded = true;

    setLabelText(Label4[0], QString::number(ExamMinutes));
    setLabelText(Label4[1], QStringLiteral("00"));
    Timer1->start();
    Picture2->hide();
    Command2[1]->hide();
}

void frm_ks::setVisible(bool visible)
{
    // Without a paper the window is never shown; the user has been told why.
    if (visible && !m_paperLoaded) {
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
        return;
    }
    QWidget::setVisible(visible);
}

void frm_ks::closeEvent(QCloseEvent *event)
{
    // Nothing is graded or saved on the way out; the answers are in the database already.
    Timer1->stop();
    event->accept();
}

void frm_ks::installKeyPreview()
{
    m_keyPreview.setHandler([this](int virtualKey, int shift) { HandleExamHotKey(virtualKey, shift); });
    KeyPreview::install(this);
}

bool frm_ks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSHFlexGrid1) {
        if (event->type() == QEvent::FocusIn)
            GridGotFocus();
        else if (event->type() == QEvent::FocusOut)
            GridLostFocus();
    }
    m_keyPreview.filter(this, watched, event);
    // A hotkey acts on its release; its press must not also move the grid's current cell,
    // or one key press would step twice. Other keys keep the grid's own movement.
    if (watched == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int vk = VirtualKeyFromQtKey(key->key(), key->modifiers());
        if (vk != 0 && MatchHotKeySlot(vk) >= 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
