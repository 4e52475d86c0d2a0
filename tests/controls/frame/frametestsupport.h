// SPDX-License-Identifier: MIT
#pragma once

#include "controls/base/pictures.h"
#include "controls/base/twips.h"
#include "controls/frame/frameart.h"
#include "controls/frame/frameimage.h"
#include "controls/base/propertybag.h"
#include "controls/frame/skinform.h"
#include "controls/frame/usercontrol1.h"

#include <QCloseEvent>
#include <QRect>
#include <QWidget>

#include <memory>

Q_DECLARE_METATYPE(FrameArt::Piece)

// A frame that counts the window moves it would start, since the offscreen platform has
// no window-move loop.
class CountingFrame final : public UserControl1 {
public:
    using UserControl1::UserControl1;
    int dragMoves = 0;

protected:
    void BeginDragMove() override { ++dragMoves; }
};

// A borderless host window that counts its closes.
class HostWindow final : public QWidget {
public:
    HostWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {}
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        QWidget::closeEvent(e);
    }
};

// What every host stores for its frame.
inline PropertyBag HostFrameBag(int scaleWidth, int scaleHeight)
{
    return PropertyBag{{"Toptag", 825},  {"Lefttag", 285},           {"righttag", 300},
                       {"Bottomtag", 225}, {"ScaleWidth", scaleWidth}, {"ScaleHeight", scaleHeight}};
}

// A host window of the given size in twips, with its frame and content panel, fitted by
// SkinForm as a host's load handler does.
struct FramedWindow {
    std::unique_ptr<HostWindow> window;
    CountingFrame *frame = nullptr;
    QWidget *panel = nullptr;
};

inline FramedWindow MakeFramedWindow(int widthTwips, int heightTwips, const QString &caption = {})
{
    FramedWindow f;
    f.window = std::make_unique<HostWindow>();
    f.window->setWindowTitle(caption);
    f.window->resize(Twips::toPixels(widthTwips, heightTwips));
    f.frame = new CountingFrame(f.window.get());
    f.frame->ReadProperties(HostFrameBag(12615, 6735));
    f.panel = new QWidget(f.window.get());
    f.panel->setAutoFillBackground(true);
    QPalette pal = f.panel->palette();
    pal.setColor(QPalette::Window, QColor(237, 246, 255));
    f.panel->setPalette(pal);
    SkinForm(f.window.get(), f.frame, f.panel);
    return f;
}

// A widget's pixel geometry in twips (at the factors the test set).
inline QRect TwipsRect(const QWidget *w)
{
    return {qRound(Twips::fromPixelsX(w->x())), qRound(Twips::fromPixelsY(w->y())),
            qRound(Twips::fromPixelsX(w->width())), qRound(Twips::fromPixelsY(w->height()))};
}
