// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QGuiApplication>
#include <QQueue>

namespace {
bool s_scripted = false;
QQueue<QMessageBox::StandardButton> s_answers;
QVector<MessageBox::Shown> s_shown;

// Walks the bits from FirstButton up to LastButton, so the button with the lowest flag value wins,
// not the one the caller named first.
QMessageBox::StandardButton firstOf(QMessageBox::StandardButtons buttons)
{
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
        if (buttons.testFlag(QMessageBox::StandardButton(b)))
            return QMessageBox::StandardButton(b);
    // An empty set yields NoButton.
    return QMessageBox::NoButton;
}
} // namespace

namespace MessageBox {
QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &title,
                                 QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    if (s_scripted) {
        // Recorded whether or not an answer is queued; the flag notes whether any override cursor,
        // such as the hourglass, was still set.
        s_shown.push_back({text, title, icon, QGuiApplication::overrideCursor() != nullptr});
        if (!s_answers.isEmpty())
            return s_answers.dequeue();
        return defaultButton != QMessageBox::NoButton ? defaultButton : firstOf(buttons);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // Messages carry stored and typed data (question numbers, file names, driver texts);
    // none of it may be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // With NoButton, QMessageBox picks its own default.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the value of the standard button pressed, cast back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

void setScripted(bool scripted) { s_scripted = scripted; }
void setNextAnswer(QMessageBox::StandardButton answer) { s_answers.enqueue(answer); }
const QVector<Shown> &shown() { return s_shown; }
void clearShown()
{
    s_shown.clear();
    // Queued answers go too, so answers left over from one test cannot answer the next.
    s_answers.clear();
}
} // namespace MessageBox
