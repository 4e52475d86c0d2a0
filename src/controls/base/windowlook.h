// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

// What every window of the program shares in its look.
inline const QString AppTitle = QStringLiteral("机动车Kestaro（2010.4.1）");
// Content panels, group frames and the frame's own surface.
inline const QColor PanelColour(237, 246, 255);
// Coloured command buttons, the password dialog, the chart viewer's picture.
inline const QColor ButtonFaceColour(255, 224, 192);

// "宋体" at a point size (GB2312 text through fontconfig's CJK font).
QFont SongTiFont(double points, bool bold = false, bool italic = false);
// The widget's back colour, painted by the widget itself.
void SetBackColour(QWidget *w, const QColor &colour);
void SetTextColour(QWidget *w, const QColor &colour);
// Places a widget by its twips geometry, relative to its parent.
void PlaceTwips(QWidget *w, int left, int top, int width, int height);
// A command button of graphical style: a flat fill of its back colour inside a raised edge,
// sunken while pressed (and, for a toggle button, while on), with a dotted rectangle while
// it has the focus. The style's own gradients and hover glow never show on it. Without a back
// colour the button keeps the system's button face.
void SetGraphicalStyle(QPushButton *button, const QColor &backColour = QColor());
