// SPDX-License-Identifier: MIT
// Chapter practice: its controls, its load, the chapter choice, the question shown on every
// move of its cursor, the immediate judgement of an answer, the buttons and the clock.
#include "frmstudy.h"

#include "frm_ks_parts.h"

#include "controls/base/deviceborders.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "core/execsql.h"
#include "core/recordset.h"
#include "core/sharedstate.h"
#include "core/xortext.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTime>
#include <QTimer>

using namespace ExamWindow;

namespace {
// Stored option lines are joined with this carriage return and line feed pair; ShowCurrentQuestion
// builds its text with it and turns each pair into a plain line feed only for the question box.
const QString LineBreak = QStringLiteral("\r\n");
const QString TrueFalse = QStringLiteral("判断题");
const QString SystemTitle = QStringLiteral("系统提示");
// The window size is in twips, like every PlaceTwips position below; CreateControls turns it into
// pixels through Twips::toPixels.
constexpr int WindowWidth = 12480;
constexpr int WindowHeight = 7005;

// Changes one role on a copy of the widget's palette, so a second call on the same widget keeps
// the role the first call set, as Text2's green base and red text both do.
void setColours(QWidget *w, QPalette::ColorRole role, const QColor &colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

// An auto-size label: its top-left corner stays, its size follows its text.
QLabel *autoLabel(const QString &text, QWidget *parent, const QFont &font, int left, int top) {
    auto *label = new QLabel(text, parent);
    // Stored texts show as typed, whatever markup they hold.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    label->adjustSize();
    return label;
}

QPushButton *faceButton(const QString &caption, QWidget *parent, int left, int top, int width, int height) {
    auto *b = new QPushButton(caption, parent);
    SetGraphicalStyle(b, ButtonFaceColour);
    PlaceTwips(b, left, top, width, height);
    return b;
}
} // namespace

// CreateControls must run first, because PreparePracticeWindow colours, hides and fills controls
// that exist only after it.
frmstudy::frmstudy(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    // Closing by 结束 or any other way deletes the window, and with it its children, the clock timer
    // and the data cursor among them.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    PreparePracticeWindow();
}

frmstudy::~frmstudy() = default;

void frmstudy::CreateControls() {
    setObjectName(QStringLiteral("frmstudy"));
    setFont(SongTiFont(9, false));
    resize(Twips::toPixels(WindowWidth, WindowHeight));

    // The frame first, so the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 12375, 6975);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    // The clock runs from the window's creation.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A tick every 100 ms keeps the shown second at most a tenth of a second late; the designed
    // 12:00:00 stays until the first tick.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmstudy::UpdateClock);
    Timer1->start();

    Label1[0] = autoLabel(QStringLiteral("请选择章节："), Picture1, SongTiFont(12, true), 120, 480);
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1_1"));
    Combo1->setFont(SongTiFont(12, true));
    PlaceTwips(Combo1, 1680, 400, 5295, 360);
    // activated fires only on a user's choice, even of the entry already chosen, which loads that
    // chapter again; the programmatic reset to no entry in PreparePracticeWindow triggers nothing.
    connect(Combo1, &QComboBox::activated, this, [this] { SelectChapter(); });

    Text2 = new QLineEdit(QStringLiteral("12:00:00"), Picture1);
    Text2->setObjectName(QStringLiteral("Text2"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(21.75);
    arial.setBold(true);
    arial.setItalic(true);
    Text2->setFont(arial);
    setColours(Text2, QPalette::Base, QColor(0, 255, 0));
    setColours(Text2, QPalette::Text, QColor(255, 0, 0));
    PlaceTwips(Text2, 8640, 360, 1935, 495);

    Frame2 = new ExamFrame(QString(), Picture1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    PlaceTwips(Frame2, 120, 840, 11535, 4815);

    struct LabelDesign {
        int index;
        const char *text;
        int left;
    };
    // In the order the window lists them.
    static const LabelDesign labels[] = {
        {6, "第 道，共  道", 360}, {1, "试题号：", 3600},   {4, "0.0.0.0", 4440}, {2, "题型：", 6000},
        {5, "判断题", 6600},       {0, "题库题号：", 8160}, {3, "0000000", 9240},
    };
    for (const LabelDesign &d : labels) {
        Label2[d.index] = autoLabel(QString::fromUtf8(d.text), Frame2, SongTiFont(10.5, true), d.left, 240);
        Label2[d.index]->setObjectName(QStringLiteral("Label2_%1").arg(d.index));
    }

    Text3 = new QPlainTextEdit(Frame2);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setFont(SongTiFont(12, true));
    PlaceTwips(Text3, 240, 600, 6615, 3495);

    Image2 = new QLabel(Frame2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    PlaceTwips(Image2, 7800, 600, 3135, 2175);

    Image3 = new QLabel(Frame2);
    Image3->setObjectName(QStringLiteral("Image3"));
    PlaceTwips(Image3, 8520, 2880, 480, 480);
    Label4 = new QLabel(QStringLiteral("回答正确！"), Frame2);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(SongTiFont(12, true));
    Label4->setAlignment(Qt::AlignCenter);
    setColours(Label4, QPalette::WindowText, QColor(255, 0, 0));
    PlaceTwips(Label4, 9240, 3000, 1305, 240);
    // adjustSize replaces the placed size with the size the text needs, keeping the placed
    // top-left corner.
    Label4->adjustSize();

    Image4 = new QLabel(Frame2);
    Image4->setObjectName(QStringLiteral("Image4"));
    // Image4 and Image5 stay hidden; they only hold the two verdict icons that CheckAnswer copies
    // into Image3.
    Image4->setPixmap(ProgramPicture(QStringLiteral("study/right.png")));
    PlaceTwips(Image4, 7080, 2160, 480, 480);
    Image4->hide();
    Image5 = new QLabel(Frame2);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setPixmap(ProgramPicture(QStringLiteral("study/wrong.png")));
    PlaceTwips(Image5, 7080, 2760, 480, 480);
    Image5->hide();
    // Hidden: its text is the current question's standard answer, set by ShowCurrentQuestion and
    // compared by CheckAnswer.
    Label3 = new QLabel(QStringLiteral("Label3"), Frame2);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setObjectName(QStringLiteral("Label3"));
    PlaceTwips(Label3, 5040, 4200, 855, 255);
    Label3->hide();

    // The answer group sits inside Frame2; all six buttons share Frame1 as their parent, so they
    // form one exclusive set, though only four or two of them are visible at a time.
    Frame1 = new ExamFrame(QStringLiteral("选择答案"), Frame2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(Frame1, 6960, 3360, 4455, 735);
    static const char *const answers[6] = {"选择A", "选择B", "选择C", "选择D", "正确", "错误"};
    static const int answerLeft[6] = {120, 1200, 2280, 3360, 960, 2520};
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(answers[i]), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setFont(SongTiFont(10.5, true));
        // Buttons 4 and 5 share the row with A to D but are never visible together with them.
        PlaceTwips(Option1[i], answerLeft[i], 360, i == 3 ? 975 : 1095, 255);
        // Only becoming chosen is an answer; losing the choice is not.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                CheckAnswer(i);
        });
    }

    Command1 = faceButton(QStringLiteral("结束"), Frame2, 7200, 4200, 1215, 375);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(SongTiFont(9, true));
    Command2 = faceButton(QStringLiteral("上一题"), Frame2, 8760, 4200, 1095, 375);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = faceButton(QStringLiteral("下一题"), Frame2, 10320, 4200, 1095, 375);
    Command3->setObjectName(QStringLiteral("Command3"));
    connect(Command1, &QPushButton::clicked, this, &frmstudy::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmstudy::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmstudy::Command3_Click);

    Adodc1 = new DataCursor(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    // Every move the cursor reports redraws the question through ShowCurrentQuestion, whether it
    // comes from loading a chapter or from the two buttons.
    connect(Adodc1, &DataCursor::moveComplete, this, &frmstudy::ShowCurrentQuestion);
}

void frmstudy::PreparePracticeWindow() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centres on the primary screen: for example, a 1920 by 1080 screen at origin 0,0 and an
        // 800 by 450 window give left 560 and top 315.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    setWindowTitle(AppTitle + QStringLiteral("------试题学习"));
    setWindowIcon(MainMenuIcon());
    SkinForm(this, UserControl11, Picture1);
    UseDevicePixelBorders(this);
    SetBackColour(Picture1, PanelColour);
    SetBackColour(Frame1, PanelColour);
    SetBackColour(Frame2, PanelColour);
    Image3->hide();
    Label4->hide();
    for (QRadioButton *option : Option1)
        SetBackColour(option, PanelColour);
    Option1[4]->hide();
    Option1[5]->hide();

    const auto chapters = ExecSQL(ChapterListQuery);
    // A failed query returns a null result, which is not the same as a result with no rows; no
    // rows leaves the list empty with no message.
    if (!chapters) {
        // A list that could not be read is not an empty bank: tell the user.
        MessageBox::show(parentWidget(), QStringLiteral("无法读取章节列表。\n") + LastExecSQLError(),
                         SystemTitle, QMessageBox::Warning);
        return;
    }
    // The loop stops at the first failed move or when no row remains; an empty result adds
    // nothing.
    for (bool on = chapters->onRow(); on; on = chapters->MoveNext() && chapters->onRow())
        Combo1->addItem(chapters->value(0).toString());
    // The first addItem made entry 0 current on its own; minus one clears it, so that no chapter
    // looks chosen until the user picks one.
    Combo1->setCurrentIndex(-1);
}

void frmstudy::SelectChapter() {
    const QString chapter = Combo1->currentText();
    // The name goes in as a bound value, so quotes in a chapter name do not change the statement.
    const auto code = ExecSQL(ChapterCodeQuery, {chapter});
    if (!code) {
        MessageBox::show(this, QStringLiteral("无法读取该章节。\n") + LastExecSQLError(), SystemTitle,
                         QMessageBox::Warning);
        return;
    }
    // An unknown name yields no row: nothing changes, and the previous chapter's questions stay in
    // the cursor.
    if (!code->onRow())
        return;
    Adodc1->setConnectionString(DbConnectionString);
    // The code is matched against the first two characters of testid, so code 01 selects every
    // question whose testid begins with 01, in testid order.
    Adodc1->setRecordSource(ChapterQuestionsQuery, {code->value(0).toString()});
    if (!Adodc1->Refresh())
        MessageBox::show(this, QStringLiteral("无法读取该章节的试题。\n") + Adodc1->lastError(), SystemTitle,
                         QMessageBox::Warning);
}

void frmstudy::ShowCurrentQuestion() {
    // Before the first row or after the last, the previous question stays on screen, so a step
    // beyond either end shows no change.
    if (Adodc1->isBOF() || Adodc1->isEOF())
        return;
    const auto field = [this](const char *name) { return Adodc1->value(QLatin1String(name)).toString(); };

    // For example, position 3 of 10 rows reads 第3道，共10道.
    setLabelText(Label2[6], QStringLiteral("第") + QString::number(Adodc1->AbsolutePosition()) +
                                QStringLiteral("道，共") + QString::number(Adodc1->RecordCount()) +
                                QStringLiteral("道"));
    setLabelText(Label2[3], field("testid"));
    setLabelText(Label2[4], field("testname"));

    const QString type = field("testtype");
    const bool trueFalse = type == TrueFalse;
    // Any type other than the true/false text is labelled as multiple choice.
    setLabelText(Label2[5], trueFalse ? TrueFalse : MultipleChoice);
    for (int i = 0; i < 4; ++i)
        Option1[i]->setVisible(!trueFalse);
    Option1[4]->setVisible(trueFalse);
    Option1[5]->setVisible(trueFalse);

    // Option lines only for a stored multiple-choice question; any other type value shows
    // the question's own text alone (while offering A to D above).
    QString text = field("testcontent");
    // For content X the result is X, a blank line, then lines A. to D., each except D ending in
    // the pair.
    if (type == MultipleChoice) {
        text += LineBreak + LineBreak;
        text += QStringLiteral("A.") + field("selecta") + LineBreak;
        text += QStringLiteral("B.") + field("selectb") + LineBreak;
        text += QStringLiteral("C.") + field("selectc") + LineBreak;
        text += QStringLiteral("D.") + XorText(ScrambleKey, field("selectd"));
    }
    // Kept with its pairs for questionText(); only the box's copy gets plain line feeds.
    m_questionText = text;
    Text3->setPlainText(QString(text).replace(LineBreak, QStringLiteral("\n")));

    // A missing or unreadable picture, or a name that leads out of the image folder, shows
    // no picture.
    const QString picture = field("picture");
    // An empty name clears the previous question's picture.
    Image2->setPixmap(picture.isEmpty() ? QPixmap() : QuestionPicture(picture));

    Label3->setText(field("sdtjdg"));
    // Each question starts unanswered, with no verdict showing.
    clearAnswerButtons();
    Image3->hide();
    Label4->hide();
}

void frmstudy::clearAnswerButtons() {
    // A chosen button of an exclusive set cannot be unchosen directly; no Click follows.
    for (QRadioButton *option : Option1) {
        // Once out of the set, the checked button can be cleared; the toggled(false) that follows
        // is ignored by the connected lambda, so no verdict is drawn.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmstudy::CheckAnswer(int index) {
    // Outside 0 to 5 there is no button, so nothing is judged.
    if (index < 0 || index > 5)
        return;
    // Exact string comparison with the hidden standard answer: a stored answer that differs in
    // case or spacing makes every choice wrong.
    if (AnswerCode(index) == Label3->text()) {
        // The icon is copied from its hidden holder, so no file is read again for each answer.
        Image3->setPixmap(Image4->pixmap());
        setLabelText(Label4, QStringLiteral("回答正确！"));
    } else {
        Image3->setPixmap(Image5->pixmap());
        setLabelText(Label4, QStringLiteral("错误！"));
    }
    // The verdict stays until ShowCurrentQuestion hides it for the next question.
    Image3->show();
    Label4->show();
}

void frmstudy::Command1_Click() {
    close();
}

void frmstudy::Command2_Click() {
    // If a move from the first row reaches BOF, ShowCurrentQuestion keeps the first question on
    // screen, and the next press does nothing.
    if (!Adodc1->isBOF())
        Adodc1->MovePrevious();
}

void frmstudy::Command3_Click() {
    // If a move from the last row reaches EOF, ShowCurrentQuestion keeps the last question on
    // screen, and the next press does nothing.
    if (!Adodc1->isEOF())
        Adodc1->MoveNext();
}

void frmstudy::UpdateClock() {
    // HH is the 24-hour form, so a quarter past three in the afternoon reads 15:15:00.
    Text2->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void frmstudy::setLabelText(QLabel *label, const QString &text) {
    // For auto-size labels: adjustSize grows or shrinks the label to fit the new text, with its
    // top-left corner fixed.
    label->setText(text);
    label->adjustSize();
}

void OpenChapterPracticeWindow(QWidget *mainMenu) {
    // The main menu becomes the parent; the window's WA_DeleteOnClose frees it once it is closed.
    ShowModal(new frmstudy(mainMenu));
}
