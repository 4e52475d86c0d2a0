// SPDX-License-Identifier: MIT
// Repaint time of the drawn button's face: median of many full draws (painter, caption,
// publish) per style, size and state, at device-pixel ratios 1 and 2 (where the face has
// four times the pixels). Targets at ratio 1: 137 x 57 style 2 under 0.5 ms, 300 x 80
// under 2 ms.
#include "controls/button/glosspaint.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times `runs` draws of one state and returns the median in microseconds. Each run draws from its
// own copy `s` of the given state, so every draw starts from the same state even if DrawButton
// changes its argument.
double MedianMicroseconds(GlossPainter &painter, ButtonDrawState state, int runs) {
    std::vector<qint64> times;
    times.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        ButtonDrawState s = state;
        timer.start();
        painter.DrawButton(s);
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    // Takes the element at size/2 of the sorted times without averaging the two middle ones. With
    // 400 runs that is index 200, the upper of the two middles.
    return double(times[times.size() / 2]) / 1000.0;
}

} // namespace

// Prints one row per ratio, style, size and state, then one "reshape" row per ratio, style and
// size: 2 × 7 × 2 × 6 rows.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = 400;
    const char *names[] = {"Normal", "Pressed", "Focused", "Hover", "Checked"};

    std::printf("%-5s %-6s %-9s %-8s %10s\n", "ratio", "style", "size", "state", "median us");
    for (qreal ratio : {1.0, 2.0})
        for (int style : {0, 1, 2, 3, 4, 5, 6}) {
            for (QSize size : {QSize(137, 57), QSize(300, 80)}) {
                GlossPainter painter;
                // A fixed host back colour, the same for every style, size and state, so the rows
                // differ only in what the loops change.
                painter.SetHostBackColorSource([] { return std::optional<OleColor>(OleRgb(237, 246, 255)); });
                GlossLook &look = painter.Look();
                look.Style = style;
                look.ColorButtonUp = OleRgb(128, 0, 0);
                look.ColorButtonHover = OleRgb(160, 0, 0);
                look.ColorButtonDown = OleRgb(240, 0, 0);
                look.ColorBright = OleRgb(255, 0, 0);
                look.Caption = QStringLiteral("参数设置");
                painter.SetDeviceRatio(ratio);
                painter.SetScaleSize(DeviceSize(size, ratio));

                QElapsedTimer shapeTimer;
                shapeTimer.start();
                // The shape is timed once per painter, a single sample, not a median like the
                // draws below.
                painter.UpdateShape();
                const double shapeUs = double(shapeTimer.nsecsElapsed()) / 1000.0;

                // States 0 to 4 index `names`, which has five entries, so this bound and that
                // array must change together.
                for (ButtonDrawState state = 0; state <= 4; ++state) {
                    const double us = MedianMicroseconds(painter, state, runs);
                    std::printf("%-5.1f %-6d %3dx%-5d %-8s %10.1f\n", ratio, style, size.width(),
                                size.height(), names[state], us);
                }
                std::printf("%-5.1f %-6d %3dx%-5d %-8s %10.1f\n", ratio, style, size.width(), size.height(),
                            "reshape", shapeUs);
            }
        }
    return 0;
}
