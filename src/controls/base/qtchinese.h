// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Qt's own texts (the standard buttons of the message boxes, the text boxes' context menus,
// the file dialog) in Chinese, like the rest of the program, whatever the user's locale.
// The catalogue is Qt's own, from Qt's translations folder. Installing more than once
// changes nothing; yields whether the catalogue is in force. Without it Qt's texts stay in
// English and the program works as before.
bool InstallQtChineseTexts();

// The catalogue file that InstallQtChineseTexts loads.
QString QtChineseCatalogue();
