// SPDX-License-Identifier: MIT
#include "filedialog.h"

#include <QFileDialog>
#include <QQueue>

namespace {
// Scripted state lasts the whole program: recorded calls and queued answers pile up until
// clearShown().
bool s_scripted = false;
QQueue<QString> s_answers;
QVector<FileDialog::Shown> s_shown;
} // namespace

namespace FileDialog {
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter) {
    if (s_scripted) {
        // Recorded before answering, so a test sees the call even when no answer was queued.
        s_shown.push_back({caption, folder, filter});
        return s_answers.isEmpty() ? QString() : s_answers.dequeue();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

void setScripted(bool scripted) {
    // Switching scripting off leaves the queue and the records as they are.
    s_scripted = scripted;
}
void setNextFileName(const QString &fileName) {
    s_answers.enqueue(fileName);
}
const QVector<Shown> &shown() {
    return s_shown;
}
void clearShown() {
    s_shown.clear();
    s_answers.clear();
}
} // namespace FileDialog
