// SPDX-License-Identifier: MIT
#include "frmmanager.h"

#include "bankcommon.h"
#include "frmedit.h"
#include "questiongrid.h"

#include "controls/base/busycursor.h"
#include "controls/base/deviceborders.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/propertybag.h"
#include "controls/button/glossbutton.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "core/execsql.h"
#include "core/sharedstate.h"
#include "core/xortext.h"

#include <QLabel>

using namespace Bank;

namespace {
// The window's title, and also the caption of its hint and error boxes for adding, deleting and
// reading questions.
const QString Caption = AppTitle + QStringLiteral("-----题库管理");

// The headers; their blanks set the columns' widths.
const QString GridFormat = QStringLiteral(
    "序号|id|testid|试题编号|题  型  |试          题              内         容           |"
    "答案A                             |答案B                             |"
    "答案C                               |答案D                            |正确答案|图片      ");

// Grid columns hold the question query's fields shifted right by one, because column 0 holds the
// running number; so column 1 holds the id and column 9 option D, in the order the headers of
// GridFormat name them.
constexpr int IdColumn = 1;
constexpr int OptionDColumn = 9;

// Chapters in code order: numberid is the code the list is bound to and testname the name it
// shows.
const QString ChapterStatement = QStringLiteral("select numberid,testname from testsetup order by numberid");
// A question belongs to the chapter whose code equals the first two characters of its testid; the
// chosen chapter's code fills the placeholder, so code "01" selects the testids that begin with
// "01".
const QString QuestionStatement =
    QStringLiteral("select * from test where substr(testid, 1, 2) = ? order by testid");
} // namespace

// ---- ChapterList ------------------------------------------------------------------------

void ChapterList::setRowSource(DataCursor &rows, const QString &listField, const QString &boundColumn) {
    // The first addItem into an empty list makes item 0 current and would emit
    // currentIndexChanged, loading questions while the list is still being filled; blocked, the
    // fill sends no notification at all.
    const QSignalBlocker quiet(this);
    clear();
    if (rows.RecordCount() <= 0)
        return;
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
        addItem(rows.value(listField).toString(), rows.value(boundColumn).toString());
    // Leaves the cursor on its first row rather than past its end.
    rows.MoveFirst();
    // Undoes the choice of item 0 made by the first addItem, so that a later setBoundText that
    // finds any chapter changes the index and so emits the change notification.
    setCurrentIndex(-1);
}

QString ChapterList::BoundText() const {
    // With no chapter chosen there is no bound code to give.
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ChapterList::setBoundText(const QString &code) {
    // An exact, case-sensitive match on the bound codes is tried first.
    int index = findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Chapter codes are two digits: "01" reads as chapter 1.
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    // The fallback runs only while nothing matched and the code reads as a number, and it stops at
    // the first match: code "1" finds no item "1" but chooses item "01".
    for (int i = 0; index < 0 && isNumber && i < count(); ++i) {
        bool ok = false;
        // The ok check keeps a code that is not a number, which toInt reads as 0, from matching
        // code "0".
        if (itemData(i).toString().toInt(&ok) == number && ok)
            index = i;
    }
    // Index -1 clears the choice; a changed index emits currentIndexChanged, which loads that
    // chapter's questions.
    setCurrentIndex(index);
}

// ---- frmManager ---------------------------------------------------------------------------

frmManager::frmManager(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls must exist before PrepareManagerWindow skins, captions and fills them.
    CreateControls();
    PrepareManagerWindow();
}

frmManager::~frmManager() = default;

void frmManager::CreateControls() {
    setObjectName(QStringLiteral("frmManager"));
    resize(Twips::toPixels(14280, 8430));

    // The frame first, so the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 14295, 8415);
    UserControl11->setGeometry(Twips::toPixels(0, 0, 14295, 8415));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PlaceTwips(Picture1, 360, 840, 13575, 7215);

    Label1 = new QLabel(QStringLiteral("选择章节"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SongTiFont(10.5, true));
    Label1->move(Twips::toPixelsX(120), Twips::toPixelsY(60));
    Label1->adjustSize();

    DataCombo1 = new ChapterList(Picture1);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1->setFont(SongTiFont(10.5, true));
    PlaceTwips(DataCombo1, 1200, 0, 7335, 360);
    // Every change of the chosen chapter reloads the grid; this is why setRowSource blocks signals
    // while filling.
    connect(DataCombo1, &QComboBox::currentIndexChanged, this, &frmManager::LoadChapterQuestions);

    GlossButton1 = CreateButton(QStringLiteral("GlossButton1"), 9240, 1335);
    GlossButton2 = CreateButton(QStringLiteral("GlossButton2"), 10800, 1215);
    GlossButton3 = CreateButton(QStringLiteral("GlossButton3"), 12240, 1215);
    connect(GlossButton1, &GlossButton::Click, this, &frmManager::AddQuestion);
    connect(GlossButton2, &GlossButton::Click, this, &frmManager::ModifyQuestion);
    connect(GlossButton3, &GlossButton::Click, this, &frmManager::DeleteQuestion);

    MS1 = new QuestionGrid(Picture1);
    MS1->setObjectName(QStringLiteral("MS1"));
    PlaceTwips(MS1, 0, 480, 13575, 6735);
    // A double-click in the grid does the same as the modify button.
    connect(MS1, &QuestionGrid::DblClick, this, &frmManager::ModifyQuestion);

    // Both cursors are children of the window and go with it; Adodc1 reads the chapters and Adodc2
    // the chosen chapter's questions.
    Adodc1 = new DataCursor(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Adodc2 = new DataCursor(this);
    Adodc2->setObjectName(QStringLiteral("Adodc2"));
}

// The three buttons share the top row of the panel and a height of 375 twips; only their left edge
// and width differ.
GlossButton *frmManager::CreateButton(const QString &name, int left, int width) {
    auto *button = new GlossButton(Picture1);
    button->setObjectName(name);
    PlaceTwips(button, left, 0, width, 375);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    // The light gradient of style 0 ignores the colours; they are stored all the same.
    button->ReadProperties(PropertyBag{{QStringLiteral("Font"), tahoma},
                                       {QStringLiteral("PictureAlignment"), 0},
                                       {QStringLiteral("Style"), 0},
                                       {QStringLiteral("Checked"), false},
                                       {QStringLiteral("ColorButtonHover"), qlonglong(16760976)},
                                       {QStringLiteral("ColorButtonUp"), qlonglong(15309136)},
                                       {QStringLiteral("ColorButtonDown"), qlonglong(15309136)},
                                       {QStringLiteral("BorderBrightness"), 0},
                                       {QStringLiteral("ColorBright"), qlonglong(16772528)},
                                       {QStringLiteral("DisplayHand"), false},
                                       {QStringLiteral("ColorScheme"), 0}});
    return button;
}

void frmManager::PrepareManagerWindow() {
    centreOnScreen(this);
    setWindowTitle(Caption);
    setWindowIcon(MainMenuIcon());
    SkinForm(this, UserControl11, Picture1);
    UseDevicePixelBorders(this);
    setBackColour(Picture1, PanelColour);
    // The grid's area without cells; the cells themselves stay white.
    QPalette gridPalette = MS1->palette();
    // The Base role paints the grid's area without cells; ensureItem gives the cells their own
    // white background.
    gridPalette.setColor(QPalette::Base, PanelColour);
    MS1->setPalette(gridPalette);

    GlossButton1->SetCaption(QStringLiteral("添加试题"));
    GlossButton2->SetCaption(QStringLiteral("修改试题"));
    GlossButton3->SetCaption(QStringLiteral("删除试题"));

    // An unreadable chapter table leaves the list empty; the window opens all the same.
    Adodc1->setConnectionString(DbConnectionString);
    Adodc1->setRecordSource(ChapterStatement);
    Adodc1->Refresh();
    // The list is filled only when at least one chapter row was read, so a failed or empty read
    // leaves it empty.
    if (Adodc1->RecordCount() >= 1)
        DataCombo1->setRowSource(*Adodc1, QStringLiteral("testname"), QStringLiteral("numberid"));

    // Adodc2 gets only its connection here; LoadChapterQuestions gives it a statement for each
    // chosen chapter.
    Adodc2->setConnectionString(DbConnectionString);

    // Choosing chapter "1" loads its questions through the list's change notification.
    DataCombo1->setBoundText(QStringLiteral("1"));
    // No chapter matched "1", so no notification loaded anything; the grid is given the empty
    // layout (the header and one blank row) and formatted here instead.
    if (DataCombo1->currentIndex() < 0) {
        MS1->setRows(2);
        ms1REfresh();
    }
}

void frmManager::ms1REfresh() {
    // Resets the grid to the twelve columns of GridFormat and restores the header texts, which
    // clearAll or fillFrom may have blanked or replaced.
    MS1->setFormatString(GridFormat);
    // Width 0 hides the id and testid columns; their texts stay readable for ModifyQuestion and
    // DeleteQuestion.
    MS1->setColWidth(1, 0);
    MS1->setColWidth(2, 0);
    if (MS1->Rows() < 2)
        return;
    // Data rows are 1 to Rows()-1; option D is restored in place from the cell's own text, so the
    // pass relies on the cell still holding the stored text.
    for (int i = 1; i < MS1->Rows(); ++i) {
        MS1->setTextMatrix(i, 0, QString::number(i));
        MS1->setTextMatrix(i, OptionDColumn, XorText(ScrambleKey, MS1->TextMatrix(i, OptionDColumn)));
    }
}

void frmManager::RefreshQuestionCursor() {
    // A failed read is reported but not returned from: RecordCount then decides which layout the
    // grid gets.
    if (!Adodc2->Refresh())
        MessageBox::show(this, QStringLiteral("无法读取本章节的试题。\n") + Adodc2->lastError(), Caption,
                         QMessageBox::Critical);
    // No rows gives the empty layout; clearAll also blanks the headers, which ms1REfresh restores.
    if (Adodc2->RecordCount() <= 0) {
        MS1->clearAll();
        MS1->setRows(2);
    } else {
        MS1->fillFrom(*Adodc2->recordset());
    }
}

void frmManager::LoadChapterQuestions() {
    // No chapter chosen, as after setBoundText matched none, leaves the grid as it is.
    if (DataCombo1->currentText().isEmpty())
        return;
    Adodc2->setRecordSource(QuestionStatement, {DataCombo1->BoundText()});
    RefreshQuestionCursor();
    ms1REfresh();
}

void frmManager::OpenEditor(bool modify) {
    // Set before the editor is constructed, since the editor reads it to choose between adding and
    // modifying.
    EditMode = modify;
    ShowModal(new frmedit(this));
}

void frmManager::AddQuestion() {
    if (DataCombo1->currentText().isEmpty()) {
        MessageBox::show(this, QStringLiteral("请选择要添加题目的章节"), Caption, QMessageBox::Information);
        DataCombo1->setFocus();
        return;
    }
    OpenEditor(false);
}

void frmManager::ModifyQuestion() {
    // The blank row of the empty layout has no id, so an empty chapter offers nothing to modify.
    if (MS1->TextMatrix(MS1->Row(), IdColumn).isEmpty()) {
        MessageBox::show(this, QStringLiteral("没有选择需要修改的试题"), QStringLiteral("修改提示"),
                         QMessageBox::NoIcon);
        return;
    }
    OpenEditor(true);
}

void frmManager::DeleteQuestion() {
    if (DataCombo1->currentText().isEmpty()) {
        MessageBox::show(this, QStringLiteral("请先先择章节"), Caption, QMessageBox::Information);
        return;
    }
    if (MessageBox::show(this, QStringLiteral("确实要删除该条记录吗？"), QStringLiteral("删除记录"),
                         QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // An empty chapter has no id to delete; its grid is reloaded all the same.
    const QString id = MS1->TextMatrix(MS1->Row(), IdColumn).trimmed();
    // An empty id skips the delete but still reloads the grid below.
    if (!id.isEmpty()) {
        // A bank that another program holds locked keeps the delete waiting for its busy
        // time-out.
        BusyCursor busy;
        ExecSQL(QStringLiteral("delete from test where id = ?"), {id.toInt()});
        // The busy cursor ends before any error box is shown.
        busy.release();
        if (LastExecSQLFailed())
            MessageBox::show(this, QStringLiteral("试题未能删除。\n") + LastExecSQLError(), Caption,
                             QMessageBox::Critical);
    }
    // The cursor's statement is unchanged, so the same chapter is reloaded and formatted again
    // whether or not the delete worked.
    RefreshQuestionCursor();
    ms1REfresh();
}
