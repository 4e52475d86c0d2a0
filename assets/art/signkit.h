// SPDX-License-Identifier: MIT
// What the question pictures (bank_art.cpp) and the sign charts (chart_art.cpp) draw alike:
// the sign colours, text and path helpers, the glyphs of the signs and the round signs. The
// charts teach the signs the questions ask about, so a glyph must not look one way in a
// question and another in its chart; each file keeps only the shapes it draws at its own
// sizes (the bank's fixed 220 x 160 boards, the charts' signs scaled to a table cell).
//
// Glyphs are drawn in a unit square (-1..1, y down) that a sign's face scales to its size.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace SignKit {

// The colours of GB 5768 signs and of the road.
inline constexpr QColor kRed(204, 20, 40);
inline constexpr QColor kYellow(255, 205, 0);
inline constexpr QColor kBlue(0, 84, 166);
inline constexpr QColor kGreen(0, 122, 72);
inline constexpr QColor kInk(20, 20, 20);
inline constexpr QColor kAsphalt(88, 90, 95);
inline constexpr QColor kMarkWhite(240, 240, 240);
inline constexpr QColor kMarkYellow(250, 196, 0);

// The kind of picture: a sign's shape and colours, or for the question pictures a scene.
enum class Board {
    Ring,          // prohibition: white disc, red ring, black glyph
    RingBar,       // the same with the red bar over the glyph
    NoEntry,       // red disc with a white bar
    NoParking,     // blue disc, red ring, red cross
    NoLongParking, // blue disc, red ring, one red bar
    EndLimit,      // end of a limit: white disc, black ring, grey glyph, black stripes
    Stop,          // red octagon with "停"
    Yield,         // inverted triangle with "让"
    Warning,       // yellow triangle, black border, black glyph
    Blue,          // mandatory: blue disc, white glyph
    BlueRect,      // blue rectangle (one-way street, lane directions, crossing, parking)
    BlueWide,      // blue oblong (the charts' one-way street)
    GreenGuide,    // expressway guide sign
    BlueGuide,     // ordinary road guide sign
    Road,          // road markings seen from above
    Lights,        // traffic lights
    Dash,          // dashboard symbols and controls
};

// What is drawn on a board. drawGlyph() knows the glyphs up to Bumps; the rest are drawn by
// the board that shows them, in the file that draws that picture.
enum class Glyph {
    None,
    Text,
    Straight,
    Left,
    Right,
    StraightLeft,
    StraightRight,
    LeftRight,
    UTurn,
    KeepRight,
    KeepLeft,
    Roundabout,
    Car,
    Truck,
    Overtake,
    Person,
    Bicycle,
    Horn,
    Width,
    Height,
    Cross,
    TJunction,
    CurveLeft,
    CurveRight,
    Reverse,
    Winding,
    NarrowBoth,
    NarrowRight,
    TwoWay,
    SignalLights,
    Tunnel,
    Exclaim,
    Bumps,
    // Signs on blue rectangles, in the questions and in the charts.
    LaneArrows,
    Crosswalk,
    Parking,
    BusLane, // a painted bus lane in the questions, the bus-lane sign in the charts
    // Only in the question pictures.
    OneWay,
    Exit,
    Junction,
    WhiteDashed,
    WhiteSolid,
    YellowDouble,
    YellowDashed,
    YellowSolidDashed,
    Zebra,
    GridBox,
    ArrowLanes,
    YieldLine,
    StopLine,
    Channel,
    CurbNoParking,
    LeftWait,
    DistanceCheck,
    Green,
    Yellow,
    Red,
    LeftRed,
    FlashYellow,
    LaneSignals,
    Railway,
    Hazard,
    HighBeam,
    LowBeam,
    ParkBrake,
    BrakeFault,
    Battery,
    Abs,
    Fuel,
    Gear,
    TurnBoth,
    // Only in the charts.
    TLeft,
    TRight,
    YJunction,
    SlopeUp,
    SlopeDown,
    NarrowLeft,
    NarrowBridge,
    Children,
    Rocks,
    Slippery,
    Village,
    Ford,
    GuardedRail,
    Train,
    Works,
    OneWayUp,
    OneWayRight,
    PriorityOncoming,
    MotorLane,
    CycleLane,
};

// ---- text -------------------------------------------------------------------------------

QString cjkFamily();

// Text as an outline scaled into a box, so that it looks the same at any painter scale.
void fillText(QPainter &p, const QString &text, const QRectF &box, const QColor &colour, bool cjk = false);

bool isCjk(const QString &text);

// ---- paths ------------------------------------------------------------------------------

// Scales the painter so that the unit square -1..1 covers s pixels either side of c.
class UnitFrame {
public:
    UnitFrame(QPainter &p, QPointF c, double s) : m_p(p) {
        m_p.save();
        m_p.translate(c);
        m_p.scale(s, s);
    }
    ~UnitFrame() { m_p.restore(); }
    UnitFrame(const UnitFrame &) = delete;
    UnitFrame &operator=(const UnitFrame &) = delete;

private:
    QPainter &m_p;
};

// A stroked shaft ending at `end` with a filled head pointing along `dir` (unit length).
void arrow(QPainter &p, QPainterPath shaft, QPointF end, QPointF dir, const QColor &c, double w = 0.17,
           double headLength = 0.34, double headHalf = 0.3);

QPainterPath line(QPointF a, QPointF b);

void strokeLine(QPainter &p, QPointF a, QPointF b, const QColor &c, double w,
                Qt::PenCapStyle cap = Qt::FlatCap);

// A dashed line: dash and gap in the painter's units.
void dashedLine(QPainter &p, QPointF a, QPointF b, const QColor &c, double w, double dash, double gap);

void disc(QPainter &p, QPointF c, double r, const QColor &fill);

QPainterPath mirrored(const QPainterPath &path);

// The eight corners of a stop sign of radius r round c.
QPolygonF octagon(QPointF c, double r);

// ---- glyphs (unit square, y down) -------------------------------------------------------

// A car seen from the front; `hole` is the face colour for the windscreen and lamps.
void glyphCar(QPainter &p, const QColor &c, const QColor &hole);
void glyphPerson(QPainter &p, const QColor &c);
void glyphBicycle(QPainter &p, const QColor &c);
// The road narrowing on the right, or on both sides.
void glyphNarrow(QPainter &p, const QColor &c, bool both);
void glyphExclaim(QPainter &p, const QColor &c);

// Draws a round-sign glyph (or text) in the unit frame; `face` is the colour behind it.
void drawGlyph(QPainter &p, Glyph glyph, const QString &text, const QColor &ink, const QColor &face);

// ---- signs ------------------------------------------------------------------------------

// A round sign (the prohibition and mandatory boards) of radius r round c.
void roundSign(QPainter &p, QPointF c, double r, Board board, Glyph glyph, const QString &text);

} // namespace SignKit
