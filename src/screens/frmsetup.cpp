// SPDX-License-Identifier: MIT
#include "frmsetup.h"

#include "frm_ks_parts.h"

#include "controls/base/busycursor.h"
#include "controls/base/deviceborders.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"
#include "controls/base/pictures.h"
#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/base/virtualkeys.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"
#include "core/execsql.h"
#include "core/recordset.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int WindowWidth = 6255;
constexpr int WindowHeight = 6765;

const QString SettingsTitle = QStringLiteral("参数设置");

// The exam-time box takes at most two typed characters: 0 to 99 minutes.
constexpr int ExamTimeTypedLength = 2;

// An auto-size, transparent label at its place.
QLabel *label(const QString &text, QWidget *parent, int left, int top) {
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    l->adjustSize();
    return l;
}

// Where the hotkey labels stand (twips, relative to Frame1), in slot order.
struct HotKeyLabel {
    const char *caption;
    int left, top;
};
constexpr HotKeyLabel HotKeyLabels[10] = {
    {"选择A或正确：", 360, 480}, {"选择B或错误：", 360, 960},     {"选择C：", 600, 1440},
    {"选择D：", 600, 1920},      {"上一题或换考生：", 120, 2400}, {"下一题或重考试：", 120, 2880},
    {"开始：", 600, 3360},       {"交卷：", 600, 3840},           {"未答题：", 480, 4320},
    {"错题回顾：", 360, 4800},
};

// The number its leading digits form (0 when it starts with none).
int leadingNumber(const QString &text) {
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || value > 99999999)
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
} // namespace

QString Frmsetup::UnsetHotKeyText() {
    return QStringLiteral("未设定");
}

Frmsetup::Frmsetup(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    PrepareSettingsWindow();
}

Frmsetup::~Frmsetup() = default;

void Frmsetup::CreateControls() {
    setObjectName(QStringLiteral("Frmsetup"));
    setWindowTitle(QStringLiteral("系统设置"));
    setWindowIcon(QIcon(ProgramPicture(QStringLiteral("icon.png"))));
    setFont(SongTiFont(9));
    resize(Twips::toPixels(WindowWidth, WindowHeight));

    // The frame first, so the content panel lies above it.
    UserControl11 = CreateWindowFrame(this, 6255, 6735);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    // The hotkeys.
    Frame1 = new QGroupBox(QStringLiteral("热键设置（在文本框中按下即可）"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(Frame1, 0, 0, 3015, 5535);
    for (int i = 0; i < 10; ++i) {
        const HotKeyLabel &l = HotKeyLabels[i];
        Label1[std::size_t(i)] = label(QString::fromUtf8(l.caption), Frame1, l.left, l.top);
        Label1[std::size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        PlaceTwips(box, 1680, 360 + 480 * i, 975, 375);
        // A box holds a key code only: what a key would type is never inserted, the
        // release of the key puts its code in.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->installEventFilter(this);
        Text1[std::size_t(i)] = box;
    }
    Label6 = label(QStringLiteral("在文本框中按下你需要设置的键即可"), Frame1, 0, 5160);
    Label6->setObjectName(QStringLiteral("Label6"));

    // The other settings.
    Frame2 = new QGroupBox(SettingsTitle, Picture1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    PlaceTwips(Frame2, 3120, 0, 2415, 2775);
    Label4 = label(QStringLiteral("考试时间："), Frame2, 120, 480);
    Label4->setObjectName(QStringLiteral("Label4"));
    Text2 = new QLineEdit(QStringLiteral("45"), Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(ExamTimeTypedLength);
    // A longer stored time keeps its length only until it is shortened (a paste cannot
    // lengthen it again).
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString &text) {
        Text2->setMaxLength(std::max(ExamTimeTypedLength, int(text.size())));
    });
    // Characters arrive one key at a time, so each one is checked.
    Text2->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text2->installEventFilter(this);
    PlaceTwips(Text2, 1080, 360, 615, 375);
    Label2 = label(QStringLiteral("分钟"), Frame2, 1800, 480);
    Label2->setObjectName(QStringLiteral("Label2"));
    const QString schoolLabels[2] = {QStringLiteral("驾校名称："), QStringLiteral("驾校地址：")};
    for (int i = 0; i < 2; ++i) {
        Label3[std::size_t(i)] = label(schoolLabels[i], Frame2, 120, 840 + 720 * i);
        Label3[std::size_t(i)]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        auto *box = new QLineEdit(Frame2);
        box->setObjectName(QStringLiteral("Text3_%1").arg(i));
        box->setFont(SongTiFont(10.5));
        PlaceTwips(box, 120, 1080 + 720 * i, 2055, 375);
        Text3[std::size_t(i)] = box;
    }
    Check1 = new QPushButton(QStringLiteral("是否自动翻题"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setCheckable(true);
    SetGraphicalStyle(Check1, ButtonFaceColour);
    PlaceTwips(Check1, 120, 2280, 2175, 375);

    Command2 = new QPushButton(QStringLiteral("修改"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    PlaceTwips(Command2, 3120, 2880, 1215, 375);
    Command3 = new QPushButton(QStringLiteral("保存"), Picture1);
    Command3->setObjectName(QStringLiteral("Command3"));
    PlaceTwips(Command3, 4440, 2880, 1095, 375);
    Command1 = new QPushButton(QStringLiteral("退出"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    PlaceTwips(Command1, 4080, 5160, 1215, 375);
    for (QPushButton *b : {Command2, Command3, Command1})
        SetGraphicalStyle(b, ButtonFaceColour);
    connect(Command2, &QPushButton::clicked, this, &Frmsetup::EnableSettingsEdit);
    connect(Command3, &QPushButton::clicked, this, &Frmsetup::SaveSettings);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(ProgramPicture(QStringLiteral("setup/picture.png")));
    PlaceTwips(Image1, 3480, 3480, 1725, 1590);
}

void Frmsetup::PrepareSettingsWindow() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + Twips::roundHalfEven((s.width() - width()) / 2.0),
             s.y() + Twips::roundHalfEven((s.height() - height()) / 2.0));
    }
    SkinForm(this, UserControl11, Picture1);
    UseDevicePixelBorders(this);
    SetBackColour(Picture1, PanelColour);
    SetBackColour(Frame1, PanelColour);
    SetBackColour(Frame2, PanelColour);

    m_settings = ExecSQL(QStringLiteral("select * from syssetup"));
    if (!m_settings) {
        // The design state stays, and the user learns why the boxes are empty.
        MessageBox::show(this, QStringLiteral("无法读取参数设置。\r\n%1").arg(LastExecSQLError()),
                         SettingsTitle, QMessageBox::Warning);
        return;
    }
    if (m_settings->isEOF())
        return;
    m_settings->MoveFirst();
    // The two-character limit is on typing only: a longer stored time shows whole, or the
    // next save would store it cut short.
    const QString minutes = m_settings->value(QStringLiteral("lngtime")).toString();
    Text2->setMaxLength(std::max(ExamTimeTypedLength, int(minutes.size())));
    Text2->setText(minutes);
    // The hotkeys by position, whatever the columns are called: box i at column i + 2.
    for (int i = 0; i < 10; ++i)
        Text1[std::size_t(i)]->setText(m_settings->value(i + 2).toString());
    Text3[0]->setText(m_settings->value(QStringLiteral("驾校名称")).toString());
    Text3[1]->setText(m_settings->value(QStringLiteral("驾校地址")).toString());
    // Long texts show from their start, as typed ones do.
    Text3[0]->setCursorPosition(0);
    Text3[1]->setCursorPosition(0);
    Check1->setChecked(m_settings->value(QStringLiteral("自动翻题")).toBool());
    setFieldsEnabled(false);
    Command3->setEnabled(false);
}

void Frmsetup::setFieldsEnabled(bool enabled) {
    for (QLineEdit *box : Text1)
        box->setEnabled(enabled);
    Text2->setEnabled(enabled);
    Text3[0]->setEnabled(enabled);
    Text3[1]->setEnabled(enabled);
    Check1->setEnabled(enabled);
}

void Frmsetup::EnableSettingsEdit() {
    setFieldsEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(true);
}

void Frmsetup::CaptureHotKey(int index, int keyCode, int shift) {
    Q_UNUSED(shift);
    if (index < 0 || index >= int(Text1.size()) || keyCode <= 0)
        return;
    const QString code = QString::number(keyCode);
    Text1[std::size_t(index)]->setText(code);
    for (int i = 0; i < int(Text1.size()); ++i) {
        if (i != index && Text1[std::size_t(i)]->text() == code)
            Text1[std::size_t(i)]->setText(UnsetHotKeyText());
    }
}

void Frmsetup::AcceptDigitsOnly(int &KeyAscii) {
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == 13 || KeyAscii == 8)
        return;
    KeyAscii = 0;
    MessageBox::show(this, QStringLiteral("输入字符必须是数字"), QStringLiteral("提示"),
                     QMessageBox::Warning);
}

void Frmsetup::SaveSettings() {
    // Every hotkey column holds a key code; a box without one cannot be stored, and the
    // user is sent to it rather than told the settings were saved.
    QVariantList values{leadingNumber(Text2->text())};
    for (int i = 0; i < int(Text1.size()); ++i) {
        bool ok = false;
        const int code = Text1[std::size_t(i)]->text().toInt(&ok);
        if (!ok || code < -32768 || code > 32767) {
            QString name = Label1[std::size_t(i)]->text();
            name.chop(1); // the label's colon
            MessageBox::show(
                this,
                QStringLiteral("“%1”没有设定热键，数据没有保存。\r\n请在它的文本框中按下要使用的键。")
                    .arg(name),
                SettingsTitle, QMessageBox::Warning);
            if (Text1[std::size_t(i)]->isEnabled())
                Text1[std::size_t(i)]->setFocus();
            return;
        }
        values << code;
    }
    values << Text3[0]->text() << Text3[1]->text() << Check1->isChecked();

    m_settings.reset();
    // A bank that another program holds locked keeps the save waiting for its busy time-out.
    BusyCursor busy;
    ExecSQL(QStringLiteral(
                "update syssetup set lngtime=?,key1=?,key2=?,key3=?,key4=?,key5=?,key6=?,key7=?,key8=?,"
                "key9=?,key10=?,驾校名称=?,驾校地址=?,自动翻题=? where id=1"),
            values);
    // A failed statement, or an update that found no settings row, stored nothing.
    QString failure;
    if (LastExecSQLFailed()) {
        failure = LastExecSQLError();
    } else {
        const auto row = ExecSQL(QStringLiteral("select id from syssetup where id=1"));
        if (!row)
            failure = LastExecSQLError();
        else if (row->RecordCount() == 0)
            failure = QStringLiteral("数据库中没有参数设置记录。");
    }
    busy.release();
    if (!failure.isEmpty()) {
        MessageBox::show(this, QStringLiteral("数据没有保存！\r\n%1").arg(failure), SettingsTitle,
                         QMessageBox::Critical);
        return;
    }

    setFieldsEnabled(false);
    MessageBox::show(this, QStringLiteral("数据修改成功！\r\n请您关闭软件重新打开"), SettingsTitle,
                     QMessageBox::NoIcon);
    Command2->setEnabled(true);
    Command3->setEnabled(false);
}

bool Frmsetup::eventFilter(QObject *watched, QEvent *event) {
    // A disabled box takes no keys.
    if (auto *box = qobject_cast<QWidget *>(watched); box && !box->isEnabled())
        return QWidget::eventFilter(watched, event);
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Delete, function keys) are no characters, nor are
        // Tab and Shift+Tab, which move the focus on, and Esc.
        if (text.isEmpty() || text.at(0).unicode() == 127 || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
            return false;
        int KeyAscii = text.at(0).unicode();
        AcceptDigitsOnly(KeyAscii);
        if (KeyAscii == 0)
            return true;
        // A digit that would make the box longer than the typing limit has no effect, also
        // in a longer stored time that the box shows whole.
        return KeyAscii >= '0' && KeyAscii <= '9' &&
               Text2->text().size() - Text2->selectedText().size() >= ExamTimeTypedLength;
    }
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        if (watched != Text1[i])
            continue;
        if (event->type() == QEvent::FocusOut) {
            m_pressedKeys[i].clear();
            break;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            break;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Shift+Tab move the focus and are never a hotkey.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return event->type() == QEvent::KeyRelease;
        if (key->isAutoRepeat())
            return true;
        const int code = VirtualKeyFromQtKey(key->key(), key->modifiers());
        if (event->type() == QEvent::KeyPress) {
            m_pressedKeys[i].insert(code);
            return true;
        }
        // Only a key pressed in this box counts: the release of a key held down while the
        // focus came here (Shift after Shift+Tab) belongs to the box it was pressed in.
        if (m_pressedKeys[i].remove(code))
            CaptureHotKey(int(i), code, int(key->modifiers() & Qt::ShiftModifier ? 1 : 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OpenSettingsWindow(QWidget *mainMenu) {
    ShowModal(new Frmsetup(mainMenu));
}
