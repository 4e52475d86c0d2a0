// SPDX-License-Identifier: MIT
#include "dialog.h"

#include "adminpassword.h"
#include "bankcommon.h"
#include "frmmanager.h"

#include "controls/base/messagebox.h"
#include "controls/base/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Bank;

namespace {
const QString Title = QStringLiteral("题库管理");

QPushButton *faceButton(const QString &caption, QWidget *parent, const QString &name) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    SetGraphicalStyle(button, ButtonFaceColour);
    return button;
}
} // namespace

void OpenBankManagement(QWidget *mainMenu) {
    ShowModal(new Dialog(mainMenu));
}

Dialog::Dialog(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(Title);
    setFont(SongTiFont(9, false));
    setFixedSize(Twips::toPixels(6030, 1995));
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

    OKButton = faceButton(QStringLiteral("确定"), this, QStringLiteral("OKButton"));
    PlaceTwips(OKButton, 4680, 120, 1215, 375);
    CancelButton = faceButton(QStringLiteral("取消"), this, QStringLiteral("CancelButton"));
    PlaceTwips(CancelButton, 4680, 600, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &Dialog::CheckAdminPassword);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    // The window's load.
    centreOnScreen(this);
    Text1->clear();
}

Dialog::~Dialog() = default;

void Dialog::CheckAdminPassword() {
    if (!AdminPasswordMatches(trimBlanks(Text1->text()))) {
        MessageBox::show(this, QStringLiteral("密码错误，请重新确认"), Title, QMessageBox::Information);
        return;
    }
    // The manager is shown only after the dialog has gone; it belongs to the dialog's opener.
    QWidget *opener = parentWidget();
    Text1->clear();
    close();
    ShowModal(new frmManager(opener));
}
