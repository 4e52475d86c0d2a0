// SPDX-License-Identifier: MIT
#pragma once

#include "controls/button/glossbutton.h"

#include <QCursor>
#include <QTest>

#include <memory>

// A host window with one drawn button, a second focusable widget that holds the focus
// first, and a log of the button's events in the order they were raised.
struct GlossHost {
    QWidget window;
    QWidget *other = nullptr;
    GlossButton *button = nullptr;
    QStringList events;
    QStringList reports;

    explicit GlossHost(const PropertyBag &bag = PropertyBag(), QSize size = QSize(80, 30)) {
        window.resize(300, 200);
        window.move(100, 100);
        other = new QWidget(&window); // first in the focus chain: it takes the first focus
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(200, 150, 20, 20);
        button = new GlossButton(&window);
        button->setObjectName(QStringLiteral("GlossButton1"));
        button->setGeometry(50, 50, size.width(), size.height());
        button->ReadProperties(bag);
        Watch();
    }

    void Watch() {
        auto mouse = [this](const char *name) {
            return [this, name](qint16 b, qint16 s, float x, float y) {
                events << QStringLiteral("%1(%2,%3,%4,%5)")
                              .arg(QLatin1String(name))
                              .arg(b)
                              .arg(s)
                              .arg(double(x))
                              .arg(double(y));
            };
        };
        QObject::connect(button, &GlossButton::MouseDown, mouse("MouseDown"));
        QObject::connect(button, &GlossButton::MouseMove, mouse("MouseMove"));
        QObject::connect(button, &GlossButton::MouseUp, mouse("MouseUp"));
        QObject::connect(button, &GlossButton::Click, [this] { events << "Click"; });
        QObject::connect(button, &GlossButton::DblClick, [this] { events << "DblClick"; });
        QObject::connect(button, &GlossButton::MouseEnter, [this] { events << "MouseEnter"; });
        QObject::connect(button, &GlossButton::MouseLeave, [this] { events << "MouseLeave"; });
        QObject::connect(button, &GlossButton::PropertyChanged,
                         [this](const QString &key) { reports << key; });
    }

    // Shows the window, active, with the pointer away from it.
    bool Show() {
        QCursor::setPos(QPoint(5, 5));
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        return other->hasFocus();
    }
};
