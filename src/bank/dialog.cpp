// SPDX-License-Identifier: MIT
#include "dialog.h"

#include "adminpassword.h"
#include "bankcommon.h"
#include "frmmanager.h"

#include "controls/base/deviceborders.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/taskbar.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace Bank;

namespace {
const QString Title = QStringLiteral("题库管理");

// Auto-default and default are both off, so Enter in the entry presses no button.
QPushButton *faceButton(const QString &caption, QWidget *parent, const QString &name) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    SetGraphicalStyle(button, ButtonFaceColour);
    return button;
}
} // namespace

// The dialog deletes itself when it closes; ShowModal is handed ownership of the new window.
void OpenBankManagement(QWidget *mainMenu) {
    ShowModal(new Dialog(mainMenu));
}

Dialog::Dialog(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    KeepOutOfTaskbar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(Title);
    setFont(SongTiFont(9, false));
    setBackColour(this, ButtonFaceColour);

    Label1 = new QLabel(
        QStringLiteral("   此功能只有系统管理员才可使用，如果你是系统操作员，请输入密码进入题库管理，"
                       "如不是，请按取消后退出"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->move(Twips::toPixelsX(360), Twips::toPixelsY(240));
    Label1->setFixedWidth(Twips::toPixelsX(4200));
    // Width is fixed first, so the height is that of the text wrapped at that width.
    Label1->setFixedHeight(Label1->heightForWidth(Label1->width()));

    Label3 = new QLabel(QStringLiteral("系统管理员密码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(SongTiFont(10.5, true));
    Label3->move(Twips::toPixelsX(720), Twips::toPixelsY(1440));
    Label3->adjustSize();

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(SongTiFont(10.5, true));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    PlaceTwips(Text1, 2520, 1320, 2295, 375);
    UseDevicePixelBorders(Text1);

    OKButton = faceButton(QStringLiteral("确定"), this, QStringLiteral("OKButton"));
    PlaceTwips(OKButton, 4680, 120, 1215, 375);
    CancelButton = faceButton(QStringLiteral("取消"), this, QStringLiteral("CancelButton"));
    PlaceTwips(CancelButton, 4680, 600, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &Dialog::CheckAdminPassword);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    // The window's load. The title bar's size is known only once the window is shown.
    fitOuterSize(QMargins());
    Text1->clear();
}

// The outer size is given in twips, title bar and borders included.
QSize Dialog::OuterSize() { return Twips::toPixels(6030, 1995); }

// The client area is the outer size less the frame. An outer 402x133 with frame 1,30,1,1 gives a
// 400x102 client. The fixed size is set again only when it differs or is not yet fixed.
void Dialog::fitOuterSize(const QMargins &frame) {
    const QSize outer = OuterSize();
    const QSize client(outer.width() - frame.left() - frame.right(),
                       outer.height() - frame.top() - frame.bottom());
    if (client != size() || minimumSize() != maximumSize())
        setFixedSize(client);
    // The title bar takes its height off the client area: the entry and its label move up
    // as far as the entry needs to show whole.
    const QRect entry = Twips::toPixels(2520, 1320, 2295, 375);
    // QRect::bottom is top+height-1, hence the +1. An entry bottom of 112 with margin 4 in a
    // 102-high client gives a rise of 15.
    const int rise = std::max(0, entry.bottom() + EntryMargin - client.height() + 1);
    Text1->move(entry.left(), entry.top() - rise);
    Label3->move(Twips::toPixelsX(720), Twips::toPixelsY(1440) - rise);
    // Centred by its outer size; a window's position is that of its frame.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // The centring uses the outer size, since move places the frame and not the client area.
        const QPoint place(s.x() + (s.width() - outer.width()) / 2, s.y() + (s.height() - outer.height()) / 2);
        if (pos() != place)
            move(place);
    }
}

// The margins are zero until the window has a native handle and is visible, so the fit made at
// construction assumes no frame.
QMargins Dialog::frameMargins() const {
    const QWindow *window = windowHandle();
    return window && isVisible() ? window->frameMargins() : QMargins();
}

bool Dialog::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    // The window manager's frame arrives after the window is shown and may change later.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // A refit moves and resizes the window, which raises further Move and Resize events.
        // Refitting only when the margins change stops that loop. Show always refits, to centre
        // the window once it is shown.
        if (frameMargins() != m_frame || event->type() == QEvent::Show) {
            m_frame = frameMargins();
            fitOuterSize(m_frame);
        }
        break;
    default:
        break;
    }
    return handled;
}

Dialog::~Dialog() = default;

void Dialog::CheckAdminPassword() {
    // Only spaces are trimmed from the entry; any other character is compared as typed.
    switch (CheckAdminPasswordEntry(trimBlanks(Text1->text()))) {
    case AdminPasswordCheck::Unreadable:
        // The default password does not come back in its place: no entry opens the manager.
        MessageBox::show(this,
                         QStringLiteral("无法读取保存的系统管理员密码，不能进入题库管理。\n"
                                        "请检查设置文件：%1")
                             .arg(QDir::toNativeSeparators(AdminPasswordSettingsFile())),
                         Title, QMessageBox::Critical);
        return;
    case AdminPasswordCheck::Wrong:
        MessageBox::show(this, QStringLiteral("密码错误，请重新确认"), Title, QMessageBox::Information);
        return;
    case AdminPasswordCheck::Matches:
        break;
    }
    // The manager is shown only after the dialog has gone; it belongs to the dialog's opener.
    QWidget *opener = parentWidget();
    // The typed password is cleared before the dialog goes.
    Text1->clear();
    close();
    ShowModal(new frmManager(opener));
}
