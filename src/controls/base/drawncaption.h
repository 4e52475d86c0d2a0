// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

class QWidget;

// A control that paints its caption itself shows nothing that a screen reader or an
// automation tool can read. Registering its class gives every instance an accessible
// interface whose name is the caption it draws, read afresh at every query, in the role
// the control plays. A name set with setAccessibleName still comes first.
// Registering a class again changes nothing.
using DrawnCaptionReader = QString (*)(const QWidget *control);
void RegisterDrawnCaption(const char *className, QAccessible::Role role, DrawnCaptionReader caption);

// Tells assistive technology that the caption of a registered control has changed.
void NotifyDrawnCaptionChanged(QWidget *control);
