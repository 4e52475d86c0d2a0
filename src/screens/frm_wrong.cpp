// SPDX-License-Identifier: MIT
// The wrong-answer review: its controls, its load, the question shown on every move of its
// cursor, the three buttons and the hotkeys.
#include "frm_wrong.h"

#include "frm_ks_parts.h"

#include "controls/base/deviceborders.h"
#include "controls/base/keypreview.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/base/virtualkeys.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "core/sharedstate.h"
#include "core/xortext.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using namespace ExamWindow;

namespace {
// The question text is assembled with these breaks; only the copy shown in Text1 has them turned
// into "\n".
const QString LineBreak = QStringLiteral("\r\n");
const QString ReviewTitle = QStringLiteral("错题回顾");
// The window's size in twips, applied in CreateControls.
constexpr int WindowWidth = 9555;
constexpr int WindowHeight = 6480;

// An auto-size label: its top-left corner stays, its size follows its text.
void placeAuto(QLabel *label, int left, int top) {
    label->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    label->adjustSize();
}

QPushButton *faceButton(const QString &caption, QWidget *parent) {
    // Every button of the review is made here, so all of them get the same face colour.
    auto *b = new QPushButton(caption, parent);
    SetGraphicalStyle(b, ButtonFaceColour);
    return b;
}
} // namespace

// PrepareReviewWindow comes last because it needs Adojc-free setup done first: it reads Adodc1 and
// the labels, which CreateControls makes, and may show a message before the window is ever shown.
frm_wrong::frm_wrong(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    // Closing the window deletes it; nothing may keep a pointer to it past close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(ProgramPicture(QStringLiteral("icon.png"))));
    CreateControls();
    // Only the key is passed on, so modifiers never change which hotkey acts.
    m_keyPreview.setHandler([this](int virtualKey, int) { HandleReviewHotKey(virtualKey); });
    KeyPreview::install(this);
    PrepareReviewWindow();
}

frm_wrong::~frm_wrong() = default;

void frm_wrong::CreateControls() {
    setObjectName(QStringLiteral("frm_wrong"));
    setFont(SongTiFont(9, false));
    resize(Twips::toPixels(WindowWidth, WindowHeight));

    // The frame first, so the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 9495, 6495);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    Label1 = new QLabel(QStringLiteral("错    题    回    顾"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SongTiFont(21.75, true));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    SetTextColour(Label1, QColor(255, 0, 0));
    // Sized to its text first, because the centring below needs the width the font gives it.
    Label1->adjustSize();
    // Centred over its design box whatever width the font gives the text.
    const QRect titleBox = Twips::toPixels(2040, 240, 4695, 435);
    // The label's centre lands on the design box's centre: a label 200 pixels wide over a box
    // centred at x = 500 starts at 400.
    Label1->move(titleBox.center().x() - Label1->width() / 2, titleBox.top());

    Line1 = new QWidget(Picture1);
    Line1->setObjectName(QStringLiteral("Line1"));
    SetBackColour(Line1, Qt::black);
    // Two pixels high, starting one pixel above 720 twips so the line straddles it, from 1560 to
    // 7560 twips across.
    Line1->setGeometry(Twips::toPixelsX(1560), Twips::toPixelsY(720) - 1, Twips::toPixelsX(7560 - 1560), 2);

    Frame1 = new ExamFrame(QStringLiteral("错题答案"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(Frame1, 120, 960, 8655, 3855);

    struct LabelDesign {
        const char *text;
        int left, top;
        bool red;
    };
    // Entries 0, 2, 4, 6 and 8 are rewritten for each record by ShowWrongQuestion; the others are
    // fixed captions. The texts here show only until then; 6 and 8 are red.
    static const LabelDesign labels[9] = {
        {"第一题，共错100道", 240, 360, false},
        {"题号：", 3360, 360, false},
        {"1100001", 3960, 360, false},
        {"题型：", 5640, 360, false},
        {"选择题", 6360, 360, false},
        {"标准答案：", 5880, 3120, false},
        {"A", 7080, 3120, true},
        {"学员答案：", 5880, 3480, false},
        {"D", 7080, 3480, true},
    };
    for (int i = 0; i < 9; ++i) {
        Label2[i] = new QLabel(QString::fromUtf8(labels[i].text), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setFont(SongTiFont(10.5, true));
        // Stored texts show as typed, whatever markup they hold.
        Label2[i]->setTextFormat(Qt::PlainText);
        SetTextColour(Label2[i], labels[i].red ? QColor(255, 0, 0) : QColor(Qt::black));
        placeAuto(Label2[i], labels[i].left, labels[i].top);
    }

    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Read-only with no scroll bars, so the box shows only what fits.
    Text1->setReadOnly(true);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFont(SongTiFont(10.5, true));
    PlaceTwips(Text1, 120, 720, 5295, 3015);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the whole box, whatever its own proportions.
    Image1->setScaledContents(true);
    PlaceTwips(Image1, 5520, 720, 3015, 2295);

    Command1 = faceButton(QStringLiteral("上一题"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    PlaceTwips(Command1, 5400, 4920, 1335, 375);
    Command2 = faceButton(QStringLiteral("下一题"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    PlaceTwips(Command2, 6960, 4920, 1335, 375);
    Command3 = faceButton(QStringLiteral("结束"), Picture1);
    Command3->setObjectName(QStringLiteral("Command3"));
    PlaceTwips(Command3, 4080, 4920, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, &frm_wrong::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_wrong::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frm_wrong::Command3_Click);

    Adodc1 = new DataCursor(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    // Every completed move of the cursor redraws the question, so the buttons and MoveFirst only
    // move the cursor.
    connect(Adodc1, &DataCursor::moveComplete, this, &frm_wrong::ShowWrongQuestion);
}

void frm_wrong::PrepareReviewWindow() {
    setWindowTitle(AppTitle + QStringLiteral("-----错题回顾"));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred on the primary screen's full geometry, not its work area; without a primary
        // screen the window keeps its place.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    SkinForm(this, UserControl11, Picture1);
    UseDevicePixelBorders(this);
    SetBackColour(Picture1, PanelColour);
    SetBackColour(Frame1, PanelColour);

    Adodc1->setConnectionString(DbConnectionString);
    Adodc1->setRecordSource(WrongAnswerQuery);
    // An unreadable paper is not a paper without mistakes: say so instead of congratulating.
    if (!Adodc1->Refresh()) {
        // The parent is the exam window, since the review itself is not yet shown.
        MessageBox::show(parentWidget(),
                         QStringLiteral("无法读取本次考试的错题，不能回顾。\n") + Adodc1->lastError(),
                         ReviewTitle, QMessageBox::Critical);
        return;
    }
    // Set also for an empty list: a paper without mistakes still shows the review, with only "结束"
    // left working.
    m_loaded = true;
    // The message appears during construction, before the window itself is shown.
    if (Adodc1->RecordCount() <= 0) {
        setLabelText(Label2[0], QStringLiteral("完全正确，没有错题被查到"));
        for (int i : {2, 4, 6, 8})
            setLabelText(Label2[i], QString());
        Text1->clear();
        m_questionText.clear();
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        MessageBox::show(parentWidget(), QStringLiteral("本次测试全部通过，没有错题，恭喜您！"), ReviewTitle,
                         QMessageBox::NoIcon, QMessageBox::Ok);
        return;
    }
    // Through the moveComplete connection this puts the first wrong question on screen.
    Adodc1->MoveFirst();
}

void frm_wrong::ShowWrongQuestion() {
    // With the cursor past either end the labels keep the last record shown.
    if (Adodc1->isBOF() || Adodc1->isEOF())
        return;
    const auto field = [this](const char *name) { return Adodc1->value(QLatin1String(name)).toString(); };

    // The position is the record's "testciles.id" value, the total its record count: id 3 of 12
    // records reads "第3题，共12道".
    setLabelText(Label2[0], QStringLiteral("第") + field("testciles.id") + QStringLiteral("题，共") +
                                QString::number(Adodc1->RecordCount()) + QStringLiteral("道"));
    setLabelText(Label2[2], field("testname"));
    setLabelText(Label2[4], field("testtype"));

    QString text = field("testcontent");
    // A true/false question shows its stem alone.
    if (field("testtype") == MultipleChoice) {
        text += LineBreak + LineBreak;
        text += QStringLiteral("A.") + field("selecta") + LineBreak;
        text += QStringLiteral("B.") + field("selectb") + LineBreak;
        text += QStringLiteral("C.") + field("selectc") + LineBreak;
        // Choice D alone is passed through XorText with ScrambleKey before it is shown.
        text += QStringLiteral("D.") + XorText(ScrambleKey, field("selectd"));
    }
    m_questionText = text;
    // Text1 gets single "\n" breaks; m_questionText keeps the "\r\n" form.
    Text1->setPlainText(QString(text).replace(LineBreak, QStringLiteral("\n")));

    // A missing or unreadable picture, or a name that leads out of the image folder, shows
    // no picture.
    const QString picture = field("picture");
    // An empty name clears the previous question's picture.
    Image1->setPixmap(picture.isEmpty() ? QPixmap() : QuestionPicture(picture));

    // The standard answer goes into the label under "标准答案：", the user's answer under "学员答案：".
    setLabelText(Label2[6], field("sdtjdg"));
    setLabelText(Label2[8], field("select_key"));
}

void frm_wrong::Command1_Click() {
    // Should the move leave the cursor at BOF, ShowWrongQuestion changes nothing, the first
    // question stays on screen and further presses are ignored until a move forward.
    if (!Adodc1->isBOF())
        Adodc1->MovePrevious();
}

void frm_wrong::Command2_Click() {
    if (!Adodc1->isEOF())
        Adodc1->MoveNext();
}

void frm_wrong::Command3_Click() {
    // With WA_DeleteOnClose set, this also deletes the window.
    close();
}

// Slots index the same HotKeys table the exam window uses.
void frm_wrong::HandleReviewHotKey(int virtualKey, int /*shift: a key counts as itself with any modifier*/) {
    // Only three slots are looked at here, in this order; a key that also stands in another
    // slot (an answer key, say) still acts.
    if (virtualKey == HotKeys[HotKeyPrevious])
        Command1_Click();
    else if (virtualKey == HotKeys[HotKeyNext])
        Command2_Click();
    else if (virtualKey == HotKeys[HotKeySubmit])
        Command3_Click();
}

void frm_wrong::setLabelText(QLabel *label, const QString &text) {
    // Unlike the exam window's setLabelText, the size simply follows the text; there is no twips
    // placement to reapply.
    label->setText(text);
    label->adjustSize();
}

void frm_wrong::setVisible(bool visible) {
    // Without a review list the window is never shown; the user has been told why.
    if (visible && !m_loaded) {
        // A show request for a window that failed to load schedules its deletion instead; hiding
        // always goes through.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
        return;
    }
    QWidget::setVisible(visible);
}

bool frm_wrong::eventFilter(QObject *watched, QEvent *event) {
    // Esc clicks "结束", wherever the focus is.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The key preview still sees Esc before the window closes; returning true keeps it from
        // the focused widget.
        m_keyPreview.filter(this, watched, event);
        Command3_Click();
        return true;
    }
    // Every other event goes through the key preview and then the default filter.
    m_keyPreview.filter(this, watched, event);
    return QWidget::eventFilter(watched, event);
}

// Its signature fits the opener frm_ks::SetReviewOpener takes, with the exam window as parent.
void OpenReviewWindow(QWidget *examWindow) {
    auto *review = new frm_wrong(examWindow);
    if (!review->reviewLoaded()) {
        // The failure message was shown during construction; the window was never shown, so it is
        // deleted outright.
        delete review;
        return;
    }
    ShowModal(review);
}
