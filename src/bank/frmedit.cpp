// SPDX-License-Identifier: MIT
#include "frmedit.h"

#include "bankcommon.h"
#include "frmmanager.h"
#include "questiongrid.h"

#include "controls/base/busycursor.h"
#include "controls/base/deviceborders.h"
#include "controls/base/filedialog.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/taskbar.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/datacursor.h"
#include "core/execsql.h"
#include "core/sharedstate.h"
#include "core/xortext.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextDocument>

#include <limits>

using namespace Bank;

namespace {
const QString SaveErrorTitle = QStringLiteral("Brivon驾校考试系统");
const QString ProgramTitle = QStringLiteral("Kestaro");
const QString PictureFilter = QStringLiteral("图片文件（*.bmp,*.jpg） (*.bmp *.jpg)");
const QString PictureSuffix = QStringLiteral(".jpg");

// Question ids are 16-bit: the paper and the chapter codes depend on it.
constexpr int MaxQuestionId = 32767;

// The grid columns the editor reads a question from.
enum GridColumn {
    ColId = 1,
    ColNumber = 3,
    ColType = 4,
    ColText = 5,
    ColOptionA = 6,
    ColAnswer = 10,
    ColPicture = 11
};

// A picture file name that stays a plain file inside the image folder.
bool isPlainPictureName(const QString &name) {
    if (QuestionPicturePath(name).isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// The text a plain text box holds, every character as it is (toPlainText would turn
// non-breaking spaces into blanks and line separators into line feeds).
QString plainText(const QPlainTextEdit *box) {
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Line ends as a text box gives them back: CR LF, a lone CR and a paragraph separator
// all become LF.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Another question whose row names this picture file, as "试题号（题库号 id）"; empty when
// none does. A bank that cannot be asked counts as one that does: its reason is given.
QString questionNamingPicture(const QString &fileName, int ownId, bool *unknown) {
    *unknown = false;
    const auto rows =
        ExecSQL(QStringLiteral("select testname, id from test where picture = ? and id <> ? order by id"),
                {fileName, ownId});
    if (!rows) {
        *unknown = true;
        return LastExecSQLError();
    }
    if (!rows->onRow())
        return {};
    return QStringLiteral("%1（题库号 %2）").arg(rows->value(0).toString(), rows->value(1).toString());
}
} // namespace

QString NextQuestionNumber(const QString &lastNumber) {
    const QStringList parts = lastNumber.split(QLatin1Char('.'));
    if (lastNumber.isEmpty() || parts.size() < 4)
        return {};
    bool ok = false;
    const qlonglong fourth = parts[3].trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.') + QString::number(fourth + 1);
}

frmedit::frmedit(frmManager *manager)
    : QWidget(manager, Qt::Window | Qt::FramelessWindowHint), m_manager(manager) {
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    PrepareEditor();
}

frmedit::~frmedit() = default;

void frmedit::CreateControls() {
    setObjectName(QStringLiteral("frmedit"));
    setFont(SongTiFont(9, false));
    resize(Twips::toPixels(10530, 6540));

    UserControl11 = CreateWindowFrame(this, 10455, 6495);
    UserControl11->setGeometry(Twips::toPixels(0, 0, 10455, 6495));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PlaceTwips(Picture1, 360, 840, 9735, 5415);

    Text1 = new QPlainTextEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    PlaceTwips(Text1, 0, 0, 6855, 2655);

    struct LabelPlace {
        int index;
        const char *text;
        int left, top;
    };
    const LabelPlace labels[] = {
        {0, "题库号：", 7320, 120},    {1, "试题号：", 7320, 600},   {2, "题型：", 7440, 1080},
        {3, "标准答案：", 7080, 1560}, {4, "选择图片：", 120, 4440}, {6, "答案A：", 120, 2760},
        {7, "答案B：", 120, 3120},     {8, "答案C：", 120, 3480},    {9, "答案D：", 120, 3840},
    };
    for (const LabelPlace &l : labels) {
        auto *label = new QLabel(QString::fromUtf8(l.text), Picture1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(l.index));
        label->move(Twips::toPixelsX(l.left), Twips::toPixelsY(l.top));
        label->adjustSize();
        Label1[std::size_t(l.index)] = label;
    }

    const std::array<std::array<int, 3>, 3> boxes{{{0, 8040, 0}, {1, 8040, 480}, {5, 1080, 4320}}};
    for (const auto &b : boxes) {
        auto *box = new QLineEdit(Picture1);
        box->setObjectName(QStringLiteral("Text2_%1").arg(b[0]));
        PlaceTwips(box, b[1], b[2], b[0] == 5 ? 6495 : 1575, 375);
        Text2[std::size_t(b[0])] = box;
    }
    Text2[5]->setEnabled(false);

    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    PlaceTwips(Combo1, 8040, 960, 1575, 300);
    Combo2 = new QComboBox(Picture1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    PlaceTwips(Combo2, 8040, 1440, 1575, 300);

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setLineWidth(1);
    Image1->setScaledContents(true);
    PlaceTwips(Image1, 7080, 1920, 2535, 2295);

    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(Picture1);
        box->setObjectName(QStringLiteral("Text4_%1").arg(i));
        PlaceTwips(box, 720, 2760 + 360 * i, 6135, 270);
        Text4[std::size_t(i)] = box;
    }

    // A stored text of any length is held whole; the boxes' usual limit would cut it.
    for (QLineEdit *box : {Text2[0], Text2[1], Text2[5], Combo1->lineEdit(), Combo2->lineEdit(), Text4[0],
                           Text4[1], Text4[2], Text4[3]})
        box->setMaxLength(std::numeric_limits<int>::max());

    Command1 = new QPushButton(Picture1);
    // No back colour of its own: the system's button face, set here so that the content
    // panel's colour does not reach it.
    SetGraphicalStyle(Command1, QApplication::palette().color(QPalette::Button));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(QIcon(ProgramPicture(QStringLiteral("bank/openpicture.png"))));
    // The button is smaller than its 32 x 32 icon; the icon is shown shrunk to fit.
    Command1->setIconSize(QSize(21, 21));
    PlaceTwips(Command1, 7680, 4320, 375, 375);
    connect(Command1, &QPushButton::clicked, this, &frmedit::ChoosePicture);

    Text3 = new QLineEdit(Picture1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setEnabled(false);
    Text3->setMaxLength(std::numeric_limits<int>::max());
    PlaceTwips(Text3, 120, 4800, 1455, 375);

    Command2 = new QPushButton(QStringLiteral("加入题库"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    SetGraphicalStyle(Command2, ButtonFaceColour);
    PlaceTwips(Command2, 8160, 4920, 1215, 375);
    connect(Command2, &QPushButton::clicked, this, &frmedit::SaveQuestion);
}

void frmedit::PrepareEditor() {
    setWindowIcon(MainMenuIcon());
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                   QStringLiteral("试题编辑"));
    centreOnScreen(this);
    SkinForm(this, UserControl11, Picture1);
    UseDevicePixelBorders(this);
    setBackColour(Picture1, PanelColour);

    Combo1->addItems({QStringLiteral("判断题"), QStringLiteral("选择题")});
    Combo1->setCurrentIndex(0);
    Combo2->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                      QStringLiteral("对"), QStringLiteral("错")});
    Combo2->setCurrentIndex(0);

    Text3->clear();
    for (QLineEdit *box : Text4)
        box->clear();
    Text2[0]->setEnabled(false);

    if (EditMode)
        FillFromGridRow();
    else
        ProposeNewQuestion();
}

void frmedit::FillFromGridRow() {
    const QuestionGrid *grid = m_manager->MS1;
    const int r = grid->Row();
    if (grid->TextMatrix(r, ColId).isEmpty())
        return;
    Text2[0]->setText(grid->TextMatrix(r, ColId));
    Text2[1]->setText(grid->TextMatrix(r, ColNumber));
    Combo1->setCurrentText(grid->TextMatrix(r, ColType));
    Combo2->setCurrentText(grid->TextMatrix(r, ColAnswer));
    Text1->setPlainText(grid->TextMatrix(r, ColText));
    // Column 9 already holds option D in plain text.
    for (int i = 0; i < 4; ++i)
        Text4[std::size_t(i)]->setText(grid->TextMatrix(r, ColOptionA + i));

    // What each box was given, to keep the stored text where the user leaves a box alone.
    const int columns[FieldCount] = {ColNumber,      ColType,        ColText,        ColOptionA,
                                     ColOptionA + 1, ColOptionA + 2, ColOptionA + 3, ColAnswer};
    for (int f = 0; f < FieldCount; ++f) {
        LoadedText &loaded = m_loaded[std::size_t(f)];
        const QString given = grid->TextMatrix(r, columns[f]);
        loaded.shown = fieldText(Field(f));
        loaded.held = (f == FieldText ? withLineFeeds(given) : given) == loaded.shown;
        loaded.stored = given;
    }
    // Option D is stored scrambled: keep the stored form itself, as restoring and
    // scrambling again need not give back every character.
    const auto stored = ExecSQL(QStringLiteral("select selectd from test where id = ?"),
                                {grid->TextMatrix(r, ColId).trimmed().toInt()});
    LoadedText &optionD = m_loaded[FieldOptionD];
    optionD.stored =
        stored && stored->onRow() && XorText(ScrambleKey, stored->value(0).toString()) == optionD.stored
            ? stored->value(0).toString()
            : XorText(ScrambleKey, optionD.stored);
    m_modifying = true;

    const QString picture = grid->TextMatrix(r, ColPicture);
    m_storedPicture = picture;
    if (!picture.isEmpty()) {
        Text3->setText(picture);
        setPreview(QuestionPictureImage(picture));
    } else {
        setPreview({});
    }
}

QString frmedit::fieldText(Field field) const {
    switch (field) {
    case FieldNumber:
        return Text2[1]->text();
    case FieldType:
        return Combo1->currentText();
    case FieldText:
        return plainText(Text1);
    case FieldAnswer:
        return Combo2->currentText();
    default:
        return Text4[std::size_t(field - FieldOptionA)]->text();
    }
}

QString frmedit::fieldName(Field field) const {
    switch (field) {
    case FieldNumber:
        return QStringLiteral("试题号");
    case FieldType:
        return QStringLiteral("题型");
    case FieldText:
        return QStringLiteral("试题内容");
    case FieldAnswer:
        return QStringLiteral("标准答案");
    default:
        return QStringLiteral("答案") + QChar(u'A' + (field - FieldOptionA));
    }
}

bool frmedit::TextsToStore(QStringList *values) {
    values->clear();
    for (int f = 0; f < FieldCount; ++f) {
        const Field field = Field(f);
        const QString now = fieldText(field);
        const LoadedText &loaded = m_loaded[std::size_t(f)];
        if (m_modifying && now == loaded.shown) {
            // Left alone: the stored text exactly, line ends and length included; the
            // question text loses only its leading and trailing blanks, as any saved text.
            *values << (field == FieldText ? trimBlanks(loaded.stored) : loaded.stored);
            continue;
        }
        if (m_modifying && !loaded.held) {
            tellSaveFailed(QStringLiteral("“%1”框无法完整显示题库中原有的内容（%2 个字符），"
                                          "修改后保存会丢失原有内容，记录未保存。")
                               .arg(fieldName(field))
                               .arg(loaded.stored.size()));
            return false;
        }
        if (field == FieldText)
            *values << trimBlanks(now);
        else if (field == FieldOptionD)
            *values << XorText(ScrambleKey, now);
        else
            *values << now;
    }
    return true;
}

void frmedit::ProposeNewQuestion() {
    // A new question takes the next id after the largest of the whole table: ids are the
    // key of the paper and of updates and deletions, so one chapter's count must not be
    // reused when other chapters hold the same numbers. Once the largest id is taken, the
    // lowest free one is used.
    Text2[0]->clear();
    m_idError.clear();
    const auto free =
        ExecSQL(QStringLiteral("select case when coalesce(max(id), 0) < ? then coalesce(max(id), 0) + 1 "
                               "when not exists (select 1 from test where id = 1) then 1 "
                               "else (select min(id) + 1 from test t where id >= 1 and id < ? "
                               "and not exists (select 1 from test u where u.id = t.id + 1)) end from test"),
                {MaxQuestionId, MaxQuestionId});
    if (!free)
        m_idError = LastExecSQLError();
    if (free && free->onRow() && !free->value(0).isNull())
        Text2[0]->setText(QString::number(free->value(0).toInt()));

    DataCursor *questions = m_manager->Adodc2;
    const int n = questions->RecordCount();
    if (n < 1) {
        Text2[1]->clear();
    } else {
        // The chapter's last question by testid; its number continues.
        questions->MoveLast();
        Text2[1]->setText(NextQuestionNumber(questions->value(QStringLiteral("testname")).toString()));
    }
    Text2[5]->clear();
    Text3->clear();
    Text1->clear();
    setPreview({});
}

void frmedit::setPreview(const QImage &picture) {
    m_picture = picture;
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture));
}

void frmedit::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Text1->setFocus();
}

void frmedit::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    Text1->setFocus();
}

void frmedit::ChoosePicture() {
    const QString path = FileDialog::getOpenFileName(
        this, QStringLiteral("打开图片文件"),
        QDir::toNativeSeparators(GetAppFolder() + QStringLiteral("image")), PictureFilter);
    Text2[5]->setText(path);
    if (path.isEmpty())
        return;
    Text3->setText(trimBlanks(Text2[1]->text()) + PictureSuffix);
    QString why;
    const QImage picture = ReadPictureFile(path, &why);
    if (picture.isNull()) {
        // Until another picture is chosen, a save would store a picture name without its
        // picture: it is refused.
        m_choiceFailed = QStringLiteral("无法载入图片“%1”：%2").arg(QDir::toNativeSeparators(path), why);
        MessageBox::show(this, m_choiceFailed, ProgramTitle, QMessageBox::NoIcon);
        return;
    }
    m_choiceFailed.clear();
    m_pictureChosen = true;
    setPreview(picture);
}

void frmedit::tellSaveFailed(const QString &text) {
    MessageBox::show(this, text, SaveErrorTitle, QMessageBox::Critical);
}

bool frmedit::StoreRow(const QString &statement, const QVariantList &values, int id, PendingPicture *picture,
                       QString *why) {
    auto db = Connection::open(GetConnectionString(), why);
    if (!db || !db->exec(QStringLiteral("begin immediate"), {}, why))
        return false;
    auto rollback = qScopeGuard([&db] { db->exec(QStringLiteral("rollback"), {}); });
    if (!db->exec(statement, values, why))
        return false;
    // A question another program deleted meanwhile is not stored again, nor its picture.
    QSqlQuery changed(db->db());
    if (!changed.exec(QStringLiteral("select changes()")) || !changed.next() ||
        changed.value(0).toInt() < 1) {
        *why = QStringLiteral("该试题已不在题库中，可能已被别的程序删除");
        return false;
    }
    changed.finish();
    // The picture takes its name before the commit, with a journal that the next start or
    // save reads should the program be stopped before the end: the row as stored here says
    // the change was committed.
    if (picture) {
        const QByteArray mark = QuestionRowMark(*db, id);
        if (mark.isEmpty()) {
            *why = QStringLiteral("题库无法读取");
            return false;
        }
        if (!picture->putInPlace(mark, why))
            return false;
    }
    if (!db->exec(QStringLiteral("commit"), {}, why))
        return false;
    rollback.dismiss();
    if (picture)
        picture->finish();
    return true;
}

void frmedit::SaveQuestion() {
    if (plainText(Text1).isEmpty() || Text2[1]->text().isEmpty())
        return;
    const bool modify = EditMode;

    bool idOk = false;
    const int id = trimBlanks(Text2[0]->text()).toInt(&idOk);
    if (!idOk || id < 1 || id > MaxQuestionId) {
        const QString why =
            m_idError.isEmpty()
                ? QStringLiteral("题库号只能是1到%1之间的整数，题库中已没有可用的题库号。").arg(MaxQuestionId)
                : QStringLiteral("题库无法读取。\n") + m_idError;
        MessageBox::show(this, QStringLiteral("无法为试题分配题库号：") + why, SaveErrorTitle,
                         QMessageBox::Critical);
        return;
    }
    const QString testid =
        m_manager->DataCombo1->BoundText() + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));

    QStringList texts;
    if (!TextsToStore(&texts))
        return;

    // A save writes a picture only when the user chose one and it could be read; the row
    // keeps the picture name it has otherwise, whether or not that file can be shown now.
    if (!m_choiceFailed.isEmpty()) {
        tellSaveFailed(m_choiceFailed +
                       QStringLiteral("\n记录未保存。请重新选择图片，或关闭本窗口放弃修改。"));
        return;
    }
    // A bank that another program holds locked keeps the save waiting for its busy time-out;
    // the pointer is given back before any message.
    BusyCursor busy;
    // What a save stopped midway left is settled first: its journal must not be lost, nor its
    // working files taken for this save's.
    RecoverPictureSave();
    QString picture = modify ? m_storedPicture : QString();
    std::unique_ptr<PendingPicture> pending;
    if (m_pictureChosen) {
        // It goes under the question number, and the row names exactly that file.
        const QString fileName = trimBlanks(Text2[1]->text()) + PictureSuffix;
        if (!isPlainPictureName(fileName)) {
            busy.release();
            tellSaveFailed(QStringLiteral("试题号“%1”不能用作图片文件名：图片只能保存在图片文件夹中，"
                                          "试题号中不能含有“/”“\\”或控制字符。")
                               .arg(Text2[1]->text()));
            return;
        }
        // Another question's picture is never replaced; the question's own may be.
        bool unknown = false;
        const QString owner = questionNamingPicture(fileName, id, &unknown);
        if (unknown) {
            busy.release();
            tellSaveFailed(QStringLiteral("无法确认图片文件“%1”是否属于别的试题，记录未保存。\n%2")
                               .arg(fileName, owner));
            return;
        }
        if (!owner.isEmpty()) {
            busy.release();
            tellSaveFailed(QStringLiteral("图片文件“%1”是试题%2的图片，不能被本题的图片替换，记录未保存。"
                                          "请改用别的试题号。")
                               .arg(fileName, owner));
            return;
        }
        // Written aside first: a picture that cannot be written leaves the database as it was.
        QString why;
        pending = PendingPicture::write(fileName, m_picture, &why);
        if (!pending) {
            busy.release();
            tellSaveFailed(QStringLiteral("图片文件“%1”无法保存：%2")
                               .arg(QDir::toNativeSeparators(ImageFolder() + fileName), why));
            return;
        }
        picture = fileName;
    }

    QVariantList values;
    for (const QString &text : std::as_const(texts))
        values << text;
    values << picture;
    const QString statement =
        modify ? QStringLiteral("update test set testid = ?, testname = ?, testtype = ?, testcontent = ?, "
                                "selecta = ?, selectb = ?, selectc = ?, selectd = ?, sdtjdg = ?, picture = ? "
                                "where id = ?")
               : QStringLiteral("insert into test values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (modify)
        values << id;
    else
        values.prepend(id);
    values.insert(modify ? 0 : 1, testid);
    QString why;
    if (!StoreRow(statement, values, id, pending.get(), &why)) {
        // The picture is put back before the message.
        pending.reset();
        busy.release();
        tellSaveFailed(QStringLiteral("记录未能保存：%1").arg(why));
        return;
    }

    busy.release();
    MessageBox::show(this, QStringLiteral("记录保存成功！"), QStringLiteral("提示"), QMessageBox::NoIcon);
    m_manager->RefreshQuestionCursor();
    m_manager->ms1REfresh();
    close();
}
