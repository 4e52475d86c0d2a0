// SPDX-License-Identifier: MIT
// The pictures of the supplied question bank: road signs after GB 5768, traffic lights,
// road markings seen from above and dashboard symbols. Each picture is written into the
// image folder under its question's number plus ".jpg". They are 220 x 160 pixels, so the
// exam window, which shows a picture at its own size in a box of 225 x 225 pixels, shows
// all of it.
//
// A picture is a board (the sign's shape and colours, or a scene) plus a glyph drawn on it.
// Glyphs are drawn in a unit square (-1..1) that the board scales to its face. The colours,
// the sign glyphs and the round signs are the sign kit's (signkit.h), which the charts draw
// with too; the other boards, scenes and symbols are drawn here.
#include "assetregistry.h"
#include "signkit.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using namespace SignKit;

// One row of the picture table. The board picks the drawing function in drawPicture, and the glyph
// picks what that function draws.
struct BankPicture {
    const char *name; // the question number plus ".jpg"
    // Road, Lights and Dash boards are whole scenes rather than signs. For these the glyph names
    // the scene.
    Board board;
    Glyph glyph;
    const char *text; // for Glyph::Text, Width and Height
};

// Each row becomes one image file when the table is registered, so adding a row adds a picture.
// Every row gives a text, left empty when its glyph takes none.
const BankPicture kPictures[] = {
    // Traffic lights.
    {"2.1.2.1.jpg", Board::Lights, Glyph::Green, ""},
    {"2.1.2.2.jpg", Board::Lights, Glyph::Yellow, ""},
    {"2.1.2.3.jpg", Board::Lights, Glyph::Red, ""},
    {"2.1.2.4.jpg", Board::Lights, Glyph::LeftRed, ""},
    {"2.1.2.5.jpg", Board::Lights, Glyph::FlashYellow, ""},
    {"2.1.2.6.jpg", Board::Lights, Glyph::LaneSignals, ""},
    {"2.1.2.7.jpg", Board::Lights, Glyph::Railway, ""},
    // Prohibition signs.
    {"2.2.1.1.jpg", Board::Ring, Glyph::None, ""},
    {"2.2.1.2.jpg", Board::NoEntry, Glyph::None, ""},
    {"2.2.1.3.jpg", Board::RingBar, Glyph::Left, ""},
    {"2.2.1.4.jpg", Board::RingBar, Glyph::Right, ""},
    {"2.2.1.5.jpg", Board::RingBar, Glyph::Straight, ""},
    {"2.2.1.6.jpg", Board::RingBar, Glyph::UTurn, ""},
    {"2.2.1.7.jpg", Board::RingBar, Glyph::LeftRight, ""},
    {"2.2.1.8.jpg", Board::RingBar, Glyph::StraightLeft, ""},
    {"2.2.1.9.jpg", Board::RingBar, Glyph::Car, ""},
    {"2.2.1.10.jpg", Board::RingBar, Glyph::Truck, ""},
    {"2.2.1.11.jpg", Board::RingBar, Glyph::Bicycle, ""},
    {"2.2.1.12.jpg", Board::RingBar, Glyph::Person, ""},
    {"2.2.1.13.jpg", Board::RingBar, Glyph::Horn, ""},
    {"2.2.1.14.jpg", Board::Ring, Glyph::Overtake, ""},
    {"2.2.2.1.jpg", Board::Ring, Glyph::Text, "40"},
    {"2.2.2.2.jpg", Board::EndLimit, Glyph::Text, "40"},
    {"2.2.2.3.jpg", Board::Ring, Glyph::Width, "3m"},
    {"2.2.2.4.jpg", Board::Ring, Glyph::Height, "3.5m"},
    {"2.2.2.5.jpg", Board::Ring, Glyph::Text, "10t"},
    {"2.2.3.1.jpg", Board::Stop, Glyph::None, ""},
    {"2.2.3.2.jpg", Board::Yield, Glyph::None, ""},
    {"2.2.3.3.jpg", Board::NoParking, Glyph::None, ""},
    {"2.2.3.4.jpg", Board::NoLongParking, Glyph::None, ""},
    // Warning signs.
    {"2.3.1.1.jpg", Board::Warning, Glyph::Cross, ""},
    {"2.3.1.2.jpg", Board::Warning, Glyph::TJunction, ""},
    {"2.3.1.3.jpg", Board::Warning, Glyph::CurveLeft, ""},
    {"2.3.1.4.jpg", Board::Warning, Glyph::CurveRight, ""},
    {"2.3.1.5.jpg", Board::Warning, Glyph::Reverse, ""},
    {"2.3.1.6.jpg", Board::Warning, Glyph::Winding, ""},
    {"2.3.1.7.jpg", Board::Warning, Glyph::NarrowBoth, ""},
    {"2.3.1.8.jpg", Board::Warning, Glyph::NarrowRight, ""},
    {"2.3.1.9.jpg", Board::Warning, Glyph::TwoWay, ""},
    {"2.3.1.10.jpg", Board::Warning, Glyph::Person, ""},
    {"2.3.1.11.jpg", Board::Warning, Glyph::Bicycle, ""},
    {"2.3.1.12.jpg", Board::Warning, Glyph::SignalLights, ""},
    {"2.3.1.13.jpg", Board::Warning, Glyph::Tunnel, ""},
    {"2.3.1.14.jpg", Board::Warning, Glyph::Exclaim, ""},
    {"2.3.1.15.jpg", Board::Warning, Glyph::Text, "慢"},
    {"2.3.1.16.jpg", Board::Warning, Glyph::Bumps, ""},
    {"2.3.1.17.jpg", Board::Warning, Glyph::Roundabout, ""},
    // Mandatory signs.
    {"2.4.1.1.jpg", Board::Blue, Glyph::Straight, ""},
    {"2.4.1.2.jpg", Board::Blue, Glyph::Left, ""},
    {"2.4.1.3.jpg", Board::Blue, Glyph::Right, ""},
    {"2.4.1.4.jpg", Board::Blue, Glyph::StraightLeft, ""},
    {"2.4.1.5.jpg", Board::Blue, Glyph::StraightRight, ""},
    {"2.4.1.6.jpg", Board::Blue, Glyph::LeftRight, ""},
    {"2.4.1.7.jpg", Board::Blue, Glyph::KeepRight, ""},
    {"2.4.1.8.jpg", Board::Blue, Glyph::KeepLeft, ""},
    {"2.4.1.9.jpg", Board::Blue, Glyph::Roundabout, ""},
    {"2.4.1.10.jpg", Board::Blue, Glyph::Horn, ""},
    {"2.4.1.11.jpg", Board::Blue, Glyph::Text, "60"},
    {"2.4.1.12.jpg", Board::Blue, Glyph::Person, ""},
    {"2.4.1.13.jpg", Board::Blue, Glyph::Bicycle, ""},
    {"2.4.1.14.jpg", Board::Blue, Glyph::Car, ""},
    {"2.4.1.15.jpg", Board::Blue, Glyph::UTurn, ""},
    {"2.4.1.16.jpg", Board::BlueRect, Glyph::OneWay, ""},
    {"2.4.1.17.jpg", Board::BlueRect, Glyph::LaneArrows, ""},
    {"2.4.1.18.jpg", Board::BlueRect, Glyph::Crosswalk, ""},
    // Guide signs.
    {"2.5.1.1.jpg", Board::GreenGuide, Glyph::Exit, ""},
    {"2.5.1.2.jpg", Board::BlueGuide, Glyph::Junction, ""},
    {"2.5.1.3.jpg", Board::BlueRect, Glyph::Parking, ""},
    // Road markings.
    {"2.6.1.1.jpg", Board::Road, Glyph::WhiteDashed, ""},
    {"2.6.1.2.jpg", Board::Road, Glyph::WhiteSolid, ""},
    {"2.6.1.3.jpg", Board::Road, Glyph::YellowDouble, ""},
    {"2.6.1.4.jpg", Board::Road, Glyph::YellowDashed, ""},
    {"2.6.1.5.jpg", Board::Road, Glyph::YellowSolidDashed, ""},
    {"2.6.1.6.jpg", Board::Road, Glyph::Zebra, ""},
    {"2.6.1.7.jpg", Board::Road, Glyph::GridBox, ""},
    {"2.6.1.8.jpg", Board::Road, Glyph::ArrowLanes, ""},
    {"2.6.1.9.jpg", Board::Road, Glyph::YieldLine, ""},
    {"2.6.1.10.jpg", Board::Road, Glyph::StopLine, ""},
    {"2.6.1.11.jpg", Board::Road, Glyph::Channel, ""},
    {"2.6.1.12.jpg", Board::Road, Glyph::BusLane, ""},
    {"2.6.1.13.jpg", Board::Road, Glyph::CurbNoParking, ""},
    {"2.6.1.14.jpg", Board::Road, Glyph::LeftWait, ""},
    {"2.6.1.15.jpg", Board::Road, Glyph::DistanceCheck, ""},
    // Dashboard.
    {"4.1.1.1.jpg", Board::Dash, Glyph::Hazard, ""},
    {"4.1.1.2.jpg", Board::Dash, Glyph::HighBeam, ""},
    {"4.1.1.3.jpg", Board::Dash, Glyph::LowBeam, ""},
    {"4.1.1.4.jpg", Board::Dash, Glyph::ParkBrake, ""},
    {"4.1.1.5.jpg", Board::Dash, Glyph::BrakeFault, ""},
    {"4.1.1.6.jpg", Board::Dash, Glyph::Battery, ""},
    {"4.1.1.7.jpg", Board::Dash, Glyph::Abs, ""},
    {"4.1.1.8.jpg", Board::Dash, Glyph::Fuel, ""},
    {"4.1.1.9.jpg", Board::Dash, Glyph::Gear, ""},
    {"4.1.1.10.jpg", Board::Dash, Glyph::TurnBoth, ""},
};

// Every coordinate below is a literal pixel position laid out for 220 × 160. Changing these two
// constants alone would move only the backgrounds, not the drawings on them.
constexpr int kWidth = 220;
constexpr int kHeight = 160;

// The car that stands for the driver in the road scenes. Other cars are given other colours.
const QColor kOwnCar(40, 110, 220);

// ---- boards -----------------------------------------------------------------------------

// A pale sky with the sign's post; the sign is drawn over it.
QImage signCanvas(double postTop)
{
    // The post is 8 pixels wide and centred at x = 110. It runs from postTop to the bottom, so a
    // postTop of 100 gives a 60-pixel post.
    QImage img = newCanvas(kWidth, kHeight, Qt::white);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(206, 226, 246));
    sky.setColorAt(1, QColor(240, 246, 252));
    p.fillRect(img.rect(), sky);
    // The post is drawn first, so the sign drawn afterwards covers its top.
    p.fillRect(QRectF(kWidth / 2.0 - 4, postTop, 8, kHeight - postTop), QColor(150, 155, 160));
    return img;
}

// The round sign spans y = 10 to 138 (74 ± 64), which leaves the post visible below it.
const QPointF kRoundCentre(110, 74);
constexpr double kRoundRadius = 64;

void octagonBoard(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The red octagon is 2 pixels larger than the round signs' radius. The white border sits 5
    // pixels inside it, and the character is centred on the sign in an 80-pixel box.
    p.drawPolygon(octagon(kRoundCentre, kRoundRadius + 2));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(octagon(kRoundCentre, kRoundRadius - 5));
    fillText(p, QStringLiteral("停"), QRectF(kRoundCentre.x() - 40, kRoundCentre.y() - 40, 80, 80), Qt::white,
             true);
}

void yieldBoard(QPainter &p)
{
    // This triangle points down, with its apex at y = 135. The 14-pixel pen with round joins gives
    // it its thick red rim.
    const QPolygonF outer{{40, 14}, {180, 14}, {110, 135}};
    p.setPen(QPen(kRed, 14, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(outer);
    // The character sits near the wide top edge, the only part of a downward triangle with room
    // for it.
    fillText(p, QStringLiteral("让"), QRectF(86, 26, 48, 48), kInk, true);
}

void warningBoard(QPainter &p, const BankPicture &pic)
{
    // This triangle points up, from y = 12 to y = 132, with a 9-pixel dark rim.
    const QPolygonF tri{{110, 12}, {178, 132}, {42, 132}};
    p.setPen(QPen(kInk, 9, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(kYellow);
    p.drawPolygon(tri);
    // The glyph sits a little below the triangle's centre, where the face is widest.
    UnitFrame unit(p, QPointF(110, 98), 34);
    // The glyph is drawn in ink, with the board's yellow passed as its background colour.
    drawGlyph(p, pic.glyph, QString::fromUtf8(pic.text), kInk, kYellow);
}

void blueRectBoard(QPainter &p, const BankPicture &pic)
{
    QRectF r;
    switch (pic.glyph) {
    case Glyph::OneWay: r = QRectF(25, 40, 170, 70); break;
    case Glyph::LaneArrows: r = QRectF(25, 14, 170, 112); break;
    default: r = QRectF(52, 14, 116, 116); break;
    }
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(kBlue);
    p.drawRoundedRect(r, 8, 8);
    // The face is 6 pixels inside the board. The glyphs below are laid out within it.
    const QRectF face = r.adjusted(6, 6, -6, -6);
    switch (pic.glyph) {
    case Glyph::OneWay: {
        UnitFrame unit(p, r.center(), 34);
        // At scale 34 about the board's centre, the shaft runs from about x = 45 (110 − 1.9 × 34)
        // to x = 147.
        arrow(p, line({-1.9, 0}, {1.1, 0}), {1.1, 0}, {1, 0}, Qt::white, 0.42, 0.7, 0.62);
        break;
    }
    case Glyph::LaneArrows: {
        // The face is 158 pixels wide, so each of the three lanes is about 52.7 pixels. Only the
        // two inner dividers are drawn, at i = 1 and i = 2.
        const double w = face.width() / 3;
        for (int i = 1; i < 3; ++i)
            strokeLine(p, {face.left() + i * w, face.top() + 4}, {face.left() + i * w, face.bottom() - 4}, Qt::white,
                       3);
        const Glyph lanes[] = {Glyph::Left, Glyph::Straight, Glyph::StraightRight};
        for (int i = 0; i < 3; ++i) {
            // Each lane's arrow is centred in its third of the face. With face.left = 31, the
            // centres fall at about x = 57, 110 and 163.
            UnitFrame unit(p, {face.left() + (i + 0.5) * w, face.center().y()}, 24);
            drawGlyph(p, lanes[i], {}, Qt::white, kBlue);
        }
        break;
    }
    case Glyph::Crosswalk: {
        // The white triangle's apex is at the board's centre line, and its base is near the bottom
        // of the face.
        const QPolygonF tri{{r.center().x(), face.top() + 4}, {face.right() - 2, face.bottom() - 6},
                            {face.left() + 2, face.bottom() - 6}};
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
        // Four dark squares, 13 pixels apart, sit near the bottom of the triangle as the
        // crossing's stripes. The person is drawn above them.
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(face.left() + 26 + i * 13, face.bottom() - 18, 8, 8), kInk);
        UnitFrame unit(p, {r.center().x(), face.bottom() - 42}, 24);
        glyphPerson(p, kInk);
        break;
    }
    case Glyph::Parking:
        // The letter is inset further than the face, so it keeps clear of the white border.
        fillText(p, QStringLiteral("P"), face.adjusted(14, 10, -14, -10), Qt::white);
        break;
    default:
        break;
    }
}

void guideBoard(QPainter &p, const BankPicture &pic)
{
    // The green and blue guide boards share their frame and differ in colour and content.
    const bool expressway = pic.board == Board::GreenGuide;
    const QRectF r(14, 12, 192, 122);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(expressway ? kGreen : kBlue);
    p.drawRoundedRect(r, 8, 8);
    // The exit board draws its own text and arrow and returns early, so the crossing below is
    // drawn only on the blue board.
    if (expressway) {
        fillText(p, QStringLiteral("出口"), QRectF(30, 24, 92, 46), Qt::white, true);
        fillText(p, QStringLiteral("EXIT"), QRectF(34, 76, 60, 18), Qt::white);
        fillText(p, QStringLiteral("2 km"), QRectF(104, 84, 90, 38), Qt::white);
        UnitFrame unit(p, QPointF(160, 48), 26);
        // The direction (0.7071, −0.7071) is the unit vector pointing 45° up and right. It matches
        // the shaft from (−0.6, 0.6) to (0.2, −0.2).
        arrow(p, line({-0.6, 0.6}, {0.2, -0.2}), {0.2, -0.2}, {0.7071, -0.7071}, Qt::white, 0.3, 0.5, 0.42);
        return;
    }
    // A crossing ahead: straight on to 人民路, left to 火车站, right to 体育馆.
    const QPointF centre(110, 78);
    {
        // The braces end this unit frame before the place names, so those names are placed in
        // pixels.
        UnitFrame unit(p, centre, 30);
        // The stem comes up from below the centre, and the next three calls add the straight, left
        // and right arrows. At scale 30, the left tip lands at x ≈ 69.5 (110 − 1.35 × 30).
        strokeLine(p, {0, 1.6}, {0, -0.6}, Qt::white, 0.34);
        arrow(p, line({0, -0.55}, {0, -0.9}), {0, -0.9}, {0, -1}, Qt::white, 0.34, 0.42, 0.36);
        arrow(p, line({0, 0}, {-1.35, 0}), {-1.35, 0}, {-1, 0}, Qt::white, 0.34, 0.42, 0.36);
        arrow(p, line({0, 0}, {1.35, 0}), {1.35, 0}, {1, 0}, Qt::white, 0.34, 0.42, 0.36);
    }
    fillText(p, QStringLiteral("人民路"), QRectF(82, 16, 56, 18), Qt::white, true);
    fillText(p, QStringLiteral("火车站"), QRectF(20, 50, 58, 18), Qt::white, true);
    fillText(p, QStringLiteral("体育馆"), QRectF(142, 50, 58, 18), Qt::white, true);
}

// ---- road markings (seen from above, traffic drives up) ----------------------------------

void ownCar(QPainter &p, QPointF c, const QColor &colour = kOwnCar, bool up = true)
{
    // save and restore keep the translate and rotate from affecting later drawing.
    p.save();
    p.translate(c);
    // The windscreen is at negative y, so an unrotated car faces up. Rotating by 180° makes it
    // face down, toward the viewer.
    if (!up)
        p.rotate(180);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-10, -17, 20, 34), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 225, 245));
    p.drawRoundedRect(QRectF(-7.5, -10, 15, 7), 2, 2); // windscreen
    p.drawRoundedRect(QRectF(-7, 8, 14, 4), 1.5, 1.5);  // rear window
    p.restore();
}

// Grass on both sides, asphalt from x = left to right.
void roadBase(QPainter &p, double left = 36, double right = 184)
{
    // Grass fills the whole picture and asphalt covers the band from left to right. An edge line
    // is drawn 3 pixels inside each side of the asphalt.
    p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(118, 168, 88));
    p.fillRect(QRectF(left, 0, right - left, kHeight), kAsphalt);
    strokeLine(p, {left + 3, 0}, {left + 3, kHeight}, kMarkWhite, 2.5);
    strokeLine(p, {right - 3, 0}, {right - 3, kHeight}, kMarkWhite, 2.5);
}

// A lane arrow painted on the road, in pixels.
void laneArrow(QPainter &p, QPointF c, Glyph glyph)
{
    // At scale 16, the glyph's unit square covers 32 × 32 pixels around c.
    UnitFrame unit(p, c, 16);
    drawGlyph(p, glyph, {}, kMarkWhite, kAsphalt);
}

void roadBoard(QPainter &p, const BankPicture &pic)
{
    switch (pic.glyph) {
    case Glyph::WhiteDashed:
    case Glyph::WhiteSolid:
        roadBase(p);
        if (pic.glyph == Glyph::WhiteDashed)
            dashedLine(p, {110, 0}, {110, kHeight}, kMarkWhite, 3, 22, 14);
        else
            strokeLine(p, {110, 0}, {110, kHeight}, kMarkWhite, 3);
        // With the road from 36 to 184 and the divider at 110, the lane centres are 73 and 147.
        // The driver's car is in the right lane, and a grey car is ahead of it in the left lane.
        ownCar(p, {147, 104});
        ownCar(p, {73, 40}, QColor(170, 170, 170));
        break;
    case Glyph::YellowDouble:
    case Glyph::YellowDashed:
    case Glyph::YellowSolidDashed:
        roadBase(p);
        if (pic.glyph == Glyph::YellowDouble) {
            strokeLine(p, {106, 0}, {106, kHeight}, kMarkYellow, 3);
            strokeLine(p, {114, 0}, {114, kHeight}, kMarkYellow, 3);
        } else if (pic.glyph == Glyph::YellowDashed) {
            dashedLine(p, {110, 0}, {110, kHeight}, kMarkYellow, 3, 22, 14);
        } else {
            strokeLine(p, {106, 0}, {106, kHeight}, kMarkYellow, 3);
            dashedLine(p, {114, 0}, {114, kHeight}, kMarkYellow, 3, 22, 14);
        }
        ownCar(p, {148, 106});
        // The red car in the left lane faces down, so the yellow scenes show traffic in both
        // directions.
        ownCar(p, {72, 42}, QColor(200, 70, 60), false);
        break;
    case Glyph::Zebra:
        roadBase(p);
        // The centre line starts at y = 60, below the crossing.
        dashedLine(p, {110, 60}, {110, kHeight}, kMarkYellow, 3, 22, 14);
        // Stripes 8 pixels wide every 14 pixels, starting at x = 44: ten stripes, the last at 170
        // to 178.
        for (double x = 44; x < 178; x += 14)
            p.fillRect(QRectF(x, 14, 8, 36), kMarkWhite);
        // The two diamonds sit in the right lane at x = 147, at y = 76 and y = 122.
        for (double y : {76.0, 122.0}) {
            p.setPen(QPen(kMarkWhite, 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF{{147, y - 16}, {157, y}, {147, y + 16}, {137, y}});
        }
        break;
    case Glyph::GridBox:
        roadBase(p);
        // Asphalt across the full width, from y = 50 to 110, for the crossing road.
        p.fillRect(QRectF(0, 50, kWidth, 60), kAsphalt);
        {
            const QRectF box(44, 54, 132, 52);
            p.save();
            p.setClipRect(box);
            // Each pair of lines rises by the box's height over an equal run, so the lines are at
            // 45°. Starting one height left of the box fills its left corners, and the clip trims
            // whatever runs outside.
            for (double x = box.left() - box.height(); x < box.right(); x += 16) {
                strokeLine(p, {x, box.top()}, {x + box.height(), box.bottom()}, kMarkYellow, 2);
                strokeLine(p, {x + box.height(), box.top()}, {x, box.bottom()}, kMarkYellow, 2);
            }
            p.restore();
            p.setPen(QPen(kMarkYellow, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        }
        ownCar(p, {147, 136});
        break;
    case Glyph::ArrowLanes: {
        roadBase(p, 30, 190);
        p.fillRect(QRectF(30, 0, 160, 12), QColor(96, 98, 104));
        strokeLine(p, {30, 16}, {190, 16}, kMarkWhite, 4); // stop line
        // The dividers at 83.3 and 136.7 split the 30 to 190 road into three lanes of about 53.3
        // pixels. The arrows sit near the lane centres.
        for (double x : {83.3, 136.7})
            strokeLine(p, {x, 18}, {x, kHeight}, kMarkWhite, 2.5);
        laneArrow(p, {58, 50}, Glyph::Left);
        laneArrow(p, {110, 50}, Glyph::Straight);
        laneArrow(p, {163, 50}, Glyph::Right);
        ownCar(p, {57, 120});
        break;
    }
    case Glyph::YieldLine:
    case Glyph::StopLine: {
        // A crossroad at the top; our road enters it from below.
        p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(118, 168, 88));
        // The crossroad band runs from y = 8 to 54. The road from below, at x = 36 to 184, joins
        // it.
        p.fillRect(QRectF(0, 8, kWidth, 46), kAsphalt);
        p.fillRect(QRectF(36, 0, 148, kHeight), kAsphalt);
        dashedLine(p, {110, 70}, {110, kHeight}, kMarkYellow, 3, 20, 12);
        if (pic.glyph == Glyph::YieldLine) {
            // A double dashed line across the right half, with a triangle beneath, is the yield
            // marking. The else branch draws a double solid line with a character instead.
            dashedLine(p, {112, 60}, {184, 60}, kMarkWhite, 3, 10, 6);
            dashedLine(p, {112, 67}, {184, 67}, kMarkWhite, 3, 10, 6);
            p.setPen(QPen(kMarkWhite, 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF{{132, 88}, {162, 88}, {147, 116}});
        } else {
            strokeLine(p, {112, 60}, {184, 60}, kMarkWhite, 3);
            strokeLine(p, {112, 67}, {184, 67}, kMarkWhite, 3);
            fillText(p, QStringLiteral("停"), QRectF(133, 80, 28, 34), kMarkWhite, true);
        }
        ownCar(p, {147, 140});
        break;
    }
    case Glyph::Channel: {
        // The road widens into two lanes; the island between them is hatched.
        roadBase(p, 30, 190);
        // The island's apex is at the bottom, (110, 150), and it widens to x = 84 to 136 at y =
        // 20.
        const QPolygonF island{{110, 150}, {136, 20}, {84, 20}};
        p.save();
        QPainterPath clip;
        clip.addPolygon(island);
        p.setClipPath(clip);
        // The hatch lines rise 40 pixels over 80. At x = 110 a line sits at y − 20, so reaching
        // the apex at y = 150 needs y = 170. That is why the loop runs past kHeight.
        for (double y = 0; y < kHeight + 40; y += 12)
            strokeLine(p, {70, y}, {150, y - 40}, kMarkWhite, 3);
        p.restore();
        p.setPen(QPen(kMarkWhite, 3));
        p.setBrush(Qt::NoBrush);
        // The outline follows both sides of the island and continues straight up from y = 20 to
        // the top edge.
        p.drawPolyline(QPolygonF{{84, 0}, {84, 20}, {110, 150}, {136, 20}, {136, 0}});
        ownCar(p, {160, 110});
        break;
    }
    case Glyph::BusLane:
        roadBase(p, 26, 194);
        dashedLine(p, {82, 0}, {82, kHeight}, kMarkWhite, 2.5, 20, 12);
        // The yellow line at 138 sets off the right-hand lane, 138 to 194, which holds the two
        // lines of text.
        strokeLine(p, {138, 0}, {138, kHeight}, kMarkYellow, 3);
        for (double y : {20.0, 92.0}) {
            fillText(p, QStringLiteral("公交"), QRectF(146, y, 38, 20), kMarkYellow, true);
            fillText(p, QStringLiteral("专用"), QRectF(146, y + 22, 38, 20), kMarkYellow, true);
        }
        ownCar(p, {110, 110});
        break;
    case Glyph::CurbNoParking:
        roadBase(p, 36, 176);
        // The pavement and kerb are drawn over the asphalt to the right of x = 176. The yellow
        // line at 170 runs along the kerb.
        p.fillRect(QRectF(176, 0, 44, kHeight), QColor(200, 196, 186)); // pavement
        p.fillRect(QRectF(174, 0, 5, kHeight), QColor(170, 170, 170));  // kerb
        strokeLine(p, {170, 0}, {170, kHeight}, kMarkYellow, 3.5);
        dashedLine(p, {106, 0}, {106, kHeight}, kMarkYellow, 3, 22, 14);
        ownCar(p, {140, 96});
        break;
    case Glyph::LeftWait: {
        // Our approach from below; the crossroad above; the waiting bay runs on from the
        // left-turn lane into the crossroad.
        p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(118, 168, 88));
        // The crossroad band runs from y = 10 to 90, and the approach road from x = 20 to 200.
        p.fillRect(QRectF(0, 10, kWidth, 80), kAsphalt);
        p.fillRect(QRectF(20, 0, 180, kHeight), kAsphalt);
        strokeLine(p, {110, 100}, {110, kHeight}, kMarkYellow, 3);
        strokeLine(p, {112, 100}, {200, 100}, kMarkWhite, 3); // stop line
        // The stop line is at y = 100. Below it, the divider at 156 separates the left-turn lane
        // (110 to 156, arrow at 136) from the straight lane (arrow at 178).
        strokeLine(p, {156, 102}, {156, kHeight}, kMarkWhite, 2.5);
        laneArrow(p, {136, 128}, Glyph::Left);
        laneArrow(p, {178, 128}, Glyph::Straight);
        // Paths a and b are the bay's two edges. They start at the stop line and curve left into
        // the crossroad, and the straight line after them closes the bay's front.
        QPainterPath a({113, 98}), b({155, 98});
        a.lineTo(113, 56);
        a.cubicTo(113, 40, 106, 30, 96, 22);
        b.lineTo(155, 52);
        b.cubicTo(155, 36, 146, 24, 136, 16);
        QPen pen(kMarkWhite, 2.5, Qt::CustomDashLine, Qt::FlatCap);
        // Qt measures a custom dash pattern in pen widths, so at width 2.5 this gives 7.5-pixel
        // dashes with 5-pixel gaps.
        pen.setDashPattern({3, 2});
        p.strokePath(a, pen);
        p.strokePath(b, pen);
        p.strokePath(line({96, 22}, {136, 16}), pen);
        fillText(p, QStringLiteral("左弯"), QRectF(118, 50, 32, 16), kMarkWhite, true);
        fillText(p, QStringLiteral("待转区"), QRectF(117, 70, 34, 14), kMarkWhite, true);
        ownCar(p, {135, 148});
        break;
    }
    case Glyph::DistanceCheck:
        roadBase(p, 44, 176);
        dashedLine(p, {110, 0}, {110, kHeight}, kMarkWhite, 3, 22, 14);
        for (int i = 0; i < 3; ++i) {
            // The bars fall at y = 18, 74 and 130, labelled 100 m, 50 m and 0 m from top to
            // bottom.
            const double y = 18 + i * 56;
            p.fillRect(QRectF(50, y, 120, 8), kMarkWhite);
            const QString label = QStringList{QStringLiteral("100 m"), QStringLiteral("50 m"),
                                              QStringLiteral("0 m")}[i];
            // Each label gets a white box on the grass right of the road, between x = 180 and 216.
            p.fillRect(QRectF(180, y - 4, 36, 16), Qt::white);
            fillText(p, label, QRectF(182, y - 2, 32, 12), kGreen);
        }
        ownCar(p, {143, 146});
        break;
    default:
        break;
    }
}

// ---- traffic lights ---------------------------------------------------------------------

enum class Lamp { Off, Red, Yellow, Green };

// Each lamp colour has a bright lit shade and a dark unlit one. Off, like any value not listed,
// gets a neutral grey.
QColor lampColour(Lamp lamp, bool lit)
{
    switch (lamp) {
    case Lamp::Red: return lit ? QColor(255, 40, 30) : QColor(70, 30, 30);
    case Lamp::Yellow: return lit ? QColor(255, 200, 0) : QColor(70, 60, 25);
    case Lamp::Green: return lit ? QColor(20, 220, 90) : QColor(25, 60, 40);
    default: return QColor(55, 55, 58);
    }
}

// One lamp: a disc, an arrow or a cross, lit or dark.
void lamp(QPainter &p, QPointF c, double r, Lamp colour, bool lit, Glyph shape = Glyph::None)
{
    // A near-black ring 3 pixels wider than the lamp forms its rim.
    disc(p, c, r + 3, QColor(18, 18, 20));
    const QColor col = lampColour(colour, lit);
    if (lit) {
        // The glow reaches 1.6 times the radius and fades from alpha 110 to 0. It is drawn before
        // the lamp's disc, which covers its middle.
        QRadialGradient glow(c, r * 1.6);
        glow.setColorAt(0, QColor(col.red(), col.green(), col.blue(), 110));
        glow.setColorAt(1, QColor(col.red(), col.green(), col.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, r * 1.6, r * 1.6);
    }
    // A plain lamp is a coloured disc. A shaped lamp is a dark disc with the symbol drawn in the
    // lamp's colour.
    if (shape == Glyph::None) {
        disc(p, c, r, col);
        return;
    }
    disc(p, c, r, QColor(30, 30, 32));
    // The symbols reach 0.75 in the unit frame. At scale 0.95 × r they stay inside the disc.
    UnitFrame unit(p, c, r * 0.95);
    switch (shape) {
    case Glyph::Cross:
        strokeLine(p, {-0.6, -0.6}, {0.6, 0.6}, col, 0.26);
        strokeLine(p, {0.6, -0.6}, {-0.6, 0.6}, col, 0.26);
        break;
    // TwoWay is reused here to mean a downward arrow.
    case Glyph::TwoWay: // a down arrow
        arrow(p, line({0, -0.75}, {0, 0.2}), {0, 0.2}, {0, 1}, col, 0.26, 0.5, 0.42);
        break;
    case Glyph::Left:
        arrow(p, line({0.75, 0}, {-0.2, 0}), {-0.2, 0}, {-1, 0}, col, 0.26, 0.5, 0.42);
        break;
    case Glyph::Right:
        arrow(p, line({-0.75, 0}, {0.2, 0}), {0.2, 0}, {1, 0}, col, 0.26, 0.5, 0.42);
        break;
    // Straight, and any other glyph not listed, gives an upward arrow.
    default:
        arrow(p, line({0, 0.75}, {0, -0.2}), {0, -0.2}, {0, -1}, col, 0.26, 0.5, 0.42);
        break;
    }
}

void housing(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(10, 10, 10), 2));
    p.setBrush(QColor(35, 35, 38));
    p.drawRoundedRect(r, 8, 8);
}

void lightsBoard(QPainter &p, const BankPicture &pic)
{
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(196, 220, 244));
    sky.setColorAt(1, QColor(236, 244, 252));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), sky);
    const QColor post(110, 115, 120);
    switch (pic.glyph) {
    case Glyph::Green:
    case Glyph::Yellow:
    case Glyph::Red: {
        p.fillRect(QRectF(0, 36, kWidth, 8), post); // the mast arm
        housing(p, QRectF(26, 50, 168, 60));
        // The glyph picks which lamp is lit. The lamps are drawn red, yellow, green from left to
        // right, 52 pixels apart at x = 58, 110 and 162.
        const Lamp lit = pic.glyph == Glyph::Red ? Lamp::Red : pic.glyph == Glyph::Yellow ? Lamp::Yellow : Lamp::Green;
        const Lamp order[] = {Lamp::Red, Lamp::Yellow, Lamp::Green};
        for (int i = 0; i < 3; ++i)
            lamp(p, {58.0 + i * 52, 80}, 20, order[i], order[i] == lit);
        break;
    }
    case Glyph::LeftRed: {
        p.fillRect(QRectF(0, 36, kWidth, 8), post);
        housing(p, QRectF(26, 50, 168, 60));
        // Only the left-turn arrow is red; straight and right are green. The labels sit under the
        // lamps.
        lamp(p, {58, 80}, 20, Lamp::Red, true, Glyph::Left);
        lamp(p, {110, 80}, 20, Lamp::Green, true, Glyph::Straight);
        lamp(p, {162, 80}, 20, Lamp::Green, true, Glyph::Right);
        fillText(p, QStringLiteral("左转"), QRectF(40, 118, 36, 14), QColor(40, 40, 40), true);
        fillText(p, QStringLiteral("直行"), QRectF(92, 118, 36, 14), QColor(40, 40, 40), true);
        fillText(p, QStringLiteral("右转"), QRectF(144, 118, 36, 14), QColor(40, 40, 40), true);
        break;
    }
    case Glyph::FlashYellow: {
        // The post stands below the housing, not above it as with the mast arm.
        p.fillRect(QRectF(106, 96, 8, 64), post);
        housing(p, QRectF(80, 30, 60, 66));
        lamp(p, {110, 63}, 22, Lamp::Yellow, true);
        const QPen ray(QColor(230, 170, 0), 3, Qt::SolidLine, Qt::RoundCap);
        for (int k = 0; k < 8; ++k) {
            // There are eight rays at 45° steps (k × π/4). Each runs from 44 to 56 pixels out from
            // the lamp's centre at (110, 63).
            const double a = k * 3.14159265358979 / 4;
            const QPointF d(std::cos(a), std::sin(a));
            p.strokePath(line(QPointF(110, 63) + d * 44, QPointF(110, 63) + d * 56), ray);
        }
        p.fillRect(QRectF(150, 112, 58, 24), Qt::white);
        fillText(p, QStringLiteral("持续闪烁"), QRectF(153, 116, 52, 16), QColor(160, 110, 0), true);
        break;
    }
    case Glyph::LaneSignals: {
        // Road below in perspective, the gantry above with one signal a lane.
        QPainterPath road({20, kHeight});
        road.lineTo(86, 62);
        road.lineTo(134, 62);
        road.lineTo(200, kHeight);
        road.closeSubpath();
        p.fillRect(QRectF(0, 62, kWidth, kHeight - 62), QColor(118, 168, 88));
        p.fillPath(road, kAsphalt);
        dashedLine(p, {110, 64}, {110, kHeight}, kMarkWhite, 2.5, 14, 10);
        // Two posts and a beam across the top make the gantry. It holds one housing at x = 70 and
        // one at x = 150.
        p.fillRect(QRectF(8, 6, 6, 100), post);
        p.fillRect(QRectF(206, 6, 6, 100), post);
        p.fillRect(QRectF(8, 8, 204, 6), post);
        for (double x : {70.0, 150.0}) {
            p.setPen(QPen(QColor(10, 10, 10), 2));
            p.setBrush(QColor(35, 35, 38));
            p.drawRoundedRect(QRectF(x - 26, 16, 52, 52), 6, 6);
        }
        // The left signal shows a red cross and the right one a green downward arrow.
        lamp(p, {70, 42}, 20, Lamp::Red, true, Glyph::Cross);
        lamp(p, {150, 42}, 20, Lamp::Green, true, Glyph::TwoWay);
        break;
    }
    case Glyph::Railway: {
        p.fillRect(QRectF(106, 70, 8, 90), post);
        // The cross that marks the level crossing.
        for (double s : {1.0, -1.0}) {
            p.save();
            p.translate(110, 30);
            p.rotate(35 * s);
            p.fillRect(QRectF(-50, -7, 100, 14), Qt::white);
            p.setPen(QPen(kRed, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(-50, -7, 100, 14));
            p.restore();
        }
        housing(p, QRectF(42, 62, 136, 48));
        // One lamp is lit and the other dark. The label under them says that they alternate.
        lamp(p, {78, 86}, 17, Lamp::Red, true);
        lamp(p, {142, 86}, 17, Lamp::Red, false);
        p.fillRect(QRectF(144, 124, 70, 24), Qt::white);
        fillText(p, QStringLiteral("交替闪烁"), QRectF(148, 128, 62, 16), kRed, true);
        break;
    }
    default:
        break;
    }
}

// ---- dashboard --------------------------------------------------------------------------

const QColor kLampRed(235, 40, 35);
const QColor kLampAmber(255, 170, 0);
const QColor kLampGreen(40, 210, 80);
const QColor kLampBlue(40, 120, 255);

// A headlamp symbol: the lamp's rounded back on the right, beams to the left.
void headlamp(QPainter &p, const QColor &c, bool dipped)
{
    // These sizes are in unit-frame units. A pen of 0.12 is about 6 pixels at scale 48.
    const QPen pen(c, 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath lampShape({0.1, -0.5});
    lampShape.cubicTo(0.85, -0.5, 0.85, 0.5, 0.1, 0.5);
    lampShape.cubicTo(0.0, 0.2, 0.0, -0.2, 0.1, -0.5);
    p.fillPath(lampShape, c);
    // Four beams at y = −0.42, −0.14, 0.14 and 0.42. When dipped, each slants 0.24 downward, since
    // y grows downward.
    for (int i = 0; i < 4; ++i) {
        const double y = -0.42 + i * 0.28;
        p.strokePath(line({-0.12, y}, {-0.72, dipped ? y + 0.24 : y}), pen);
    }
}

void parenthesised(QPainter &p, const QColor &c)
{
    // Draws a circle of radius 0.58 with an arc on each side at radius 0.85. Qt arcs take degrees
    // counter-clockwise from three o'clock, so 140° spanning 80° is the left arc and −40° spanning
    // 80° is the right.
    const QPen pen(c, 0.12, Qt::SolidLine, Qt::RoundCap);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawEllipse(QPointF(0, 0), 0.58, 0.58);
    QPainterPath arcs;
    const QRectF box(-0.85, -0.85, 1.7, 1.7);
    arcs.arcMoveTo(box, 140);
    arcs.arcTo(box, 140, 80);
    arcs.arcMoveTo(box, -40);
    arcs.arcTo(box, -40, 80);
    p.strokePath(arcs, pen);
}

void dashBoard(QPainter &p, const BankPicture &pic)
{
    // A dark panel with a rounded, graded bezel. The symbol is then drawn at its centre, (110,
    // 80).
    p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(40, 42, 46));
    QRadialGradient bezel(QPointF(110, 80), 110);
    bezel.setColorAt(0, QColor(18, 18, 22));
    bezel.setColorAt(1, QColor(8, 8, 10));
    p.setPen(QPen(QColor(120, 124, 130), 3));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(12, 10, 196, 140), 24, 24);
    const QPointF c(110, 80);
    switch (pic.glyph) {
    case Glyph::Hazard: {
        // A switch on the console, not a lamp.
        p.setPen(QPen(QColor(20, 20, 20), 2));
        QLinearGradient face(0, 30, 0, 130);
        face.setColorAt(0, QColor(90, 92, 98));
        face.setColorAt(1, QColor(50, 52, 56));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(60, 30, 100, 100), 14, 14);
        UnitFrame unit(p, c, 38);
        const QPen pen(kLampRed, 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        // Two nested triangle outlines on the switch face form the hazard symbol.
        p.drawPolygon(QPolygonF{{0, -0.8}, {0.82, 0.62}, {-0.82, 0.62}});
        p.drawPolygon(QPolygonF{{0, -0.3}, {0.4, 0.38}, {-0.4, 0.38}});
        break;
    }
    case Glyph::HighBeam:
    case Glyph::LowBeam: {
        UnitFrame unit(p, c, 48);
        // High beam is blue with straight beams; low beam is green with dipped ones.
        headlamp(p, pic.glyph == Glyph::HighBeam ? kLampBlue : kLampGreen, pic.glyph == Glyph::LowBeam);
        break;
    }
    case Glyph::ParkBrake:
    case Glyph::BrakeFault:
    case Glyph::Abs: {
        // ABS is amber and the other two are red. All three share the bracketed circle from
        // parenthesised.
        const QColor col = pic.glyph == Glyph::Abs ? kLampAmber : kLampRed;
        UnitFrame unit(p, c, 56);
        parenthesised(p, col);
        if (pic.glyph == Glyph::ParkBrake)
            fillText(p, QStringLiteral("P"), QRectF(-0.28, -0.34, 0.56, 0.68), col);
        else if (pic.glyph == Glyph::BrakeFault) {
            // Shrinks the exclamation mark to 60%, so it fits inside the circle of radius 0.58.
            p.scale(0.6, 0.6);
            glyphExclaim(p, col);
        } else
            fillText(p, QStringLiteral("ABS"), QRectF(-0.44, -0.2, 0.88, 0.4), col);
        break;
    }
    case Glyph::Battery: {
        UnitFrame unit(p, c, 50);
        p.setPen(QPen(kLampRed, 0.1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-0.8, -0.44, 1.6, 1.0), 0.08, 0.08);
        // The two terminals stand on the battery's top edge. Below, the left pair of strokes makes
        // a plus and the right stroke a minus.
        p.fillRect(QRectF(-0.6, -0.62, 0.3, 0.18), kLampRed);
        p.fillRect(QRectF(0.3, -0.62, 0.3, 0.18), kLampRed);
        strokeLine(p, {-0.6, 0.06}, {-0.2, 0.06}, kLampRed, 0.1);
        strokeLine(p, {-0.4, -0.14}, {-0.4, 0.26}, kLampRed, 0.1);
        strokeLine(p, {0.2, 0.06}, {0.6, 0.06}, kLampRed, 0.1);
        break;
    }
    case Glyph::Fuel: {
        UnitFrame unit(p, c, 52);
        p.setPen(Qt::NoPen);
        p.setBrush(kLampAmber);
        // The pump body and its base, a dark window near the top, and then the hose curving down
        // the right side.
        p.drawRoundedRect(QRectF(-0.6, -0.7, 0.8, 1.3), 0.08, 0.08);
        p.fillRect(QRectF(-0.75, 0.55, 1.1, 0.15), kLampAmber);
        p.setBrush(QColor(10, 10, 12));
        p.drawRect(QRectF(-0.46, -0.56, 0.52, 0.36));
        QPainterPath hose({0.2, -0.1});
        hose.lineTo(0.42, -0.1);
        hose.lineTo(0.5, 0.4);
        hose.cubicTo(0.52, 0.55, 0.7, 0.55, 0.7, 0.4);
        hose.lineTo(0.7, -0.3);
        hose.lineTo(0.5, -0.55);
        p.strokePath(hose, QPen(kLampAmber, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        break;
    }
    case Glyph::Gear: {
        // The selector of an automatic gearbox: the lever stands at D.
        p.setPen(QPen(QColor(20, 20, 20), 2));
        p.setBrush(QColor(60, 62, 66));
        p.drawRoundedRect(QRectF(56, 20, 108, 120), 12, 12);
        p.fillRect(QRectF(84, 32, 8, 96), QColor(10, 10, 10)); // the slot
        const QString letters = QStringLiteral("PRND");
        // P, R, N and D are drawn 26 pixels apart from y = 30. The knob drawn next, at y = 104 to
        // 124, sits level with D.
        for (int i = 0; i < 4; ++i)
            fillText(p, letters.mid(i, 1), QRectF(112, 30 + i * 26, 22, 20), QColor(235, 235, 235));
        p.setPen(QPen(QColor(20, 20, 20), 2));
        p.setBrush(QColor(150, 152, 158));
        p.drawRoundedRect(QRectF(74, 104, 28, 20), 6, 6);
        break;
    }
    case Glyph::TurnBoth:
        // For s = −1 the arrow is mirrored to point left. The two arrows sit 52 pixels either side
        // of the centre.
        for (double s : {-1.0, 1.0}) {
            UnitFrame unit(p, c + QPointF(52 * s, 0), 34);
            p.setPen(Qt::NoPen);
            p.setBrush(kLampGreen);
            p.drawPolygon(QPolygonF{{0.9 * s, 0},
                                    {0.1 * s, -0.7},
                                    {0.1 * s, -0.3},
                                    {-0.7 * s, -0.3},
                                    {-0.7 * s, 0.3},
                                    {0.1 * s, 0.3},
                                    {0.1 * s, 0.7}});
        }
        break;
    default:
        break;
    }
}

QImage drawPicture(const BankPicture &pic)
{
    // Road, Lights and Dash paint their own full backgrounds on a plain canvas. Every other board
    // is a sign in front of the sky and post, and the post rises to y = 120 for the two triangles
    // and to 100 for the rest.
    const bool signWithPost = pic.board != Board::Road && pic.board != Board::Lights && pic.board != Board::Dash;
    QImage img = signWithPost ? signCanvas(pic.board == Board::Warning || pic.board == Board::Yield ? 120 : 100)
                              : newCanvas(kWidth, kHeight, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (pic.board) {
    case Board::Stop: octagonBoard(p); break;
    case Board::Yield: yieldBoard(p); break;
    case Board::Warning: warningBoard(p, pic); break;
    case Board::BlueRect: blueRectBoard(p, pic); break;
    case Board::GreenGuide:
    case Board::BlueGuide: guideBoard(p, pic); break;
    case Board::Road: roadBoard(p, pic); break;
    case Board::Lights: lightsBoard(p, pic); break;
    case Board::Dash: dashBoard(p, pic); break;
    default:
        // Every board not named above, which in the table are the round signs, is drawn by the
        // sign kit at the shared round centre and radius.
        roundSign(p, kRoundCentre, kRoundRadius, pic.board, pic.glyph, QString::fromUtf8(pic.text));
        break;
    }
    return img;
}

// Runs once during static initialisation and registers one image-folder asset per table row. Each
// drawing function refers to its own row of the table and draws only when it is called.
[[maybe_unused]] const bool registered = [] {
    for (const BankPicture &pic : kPictures)
        registerAsset({QString::fromUtf8(pic.name), AssetDest::ImageFolder, [&pic] { return drawPicture(pic); }});
    return true;
}();

} // namespace
