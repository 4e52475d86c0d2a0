// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

// Shows a window modally and returns when it has closed. The window is deleted when it
// closes unless the caller owns it on its stack (WA_DeleteOnClose is cleared).
// Tests replace the runner so a handler that opens a modal window does not block.
void ShowModal(QWidget *window);
void SetModalRunner(std::function<void(QWidget *)> runner);

// The program's one main menu; windows take their icon from it when they load.
void SetMainMenuWindow(QWidget *menu);
QWidget *MainMenuWindow();
QIcon MainMenuIcon();
