// SPDX-License-Identifier: MIT
#include "glosscontrolfixture.h"

#include "controls/base/messagebox.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>

namespace {
// The names, in order, that ReadProperties asks an empty bag for, as readDefaults reads them back
// from bag.readLog().
const QStringList ReadOrder = {
    "Font",        "Caption",          "ForeColor",        "Picture",       "PictureAlignment",
    "Style",       "Checked",          "ColorButtonHover", "ColorButtonUp", "ColorButtonDown",
    "ColorBright", "BorderBrightness", "DisplayHand",      "ColorScheme"};
// The order WriteProperties writes keys in when every property is set; unlike ReadOrder,
// BorderBrightness comes before ColorBright.
const QStringList WriteOrder = {
    "Font",        "Caption",          "ForeColor",     "Picture",         "PictureAlignment", "Style",
    "Checked",     "ColorButtonHover", "ColorButtonUp", "ColorButtonDown", "BorderBrightness", "ColorBright",
    "DisplayHand", "ColorScheme"};

// A solid 8 x 6 image, compared by value after setting, writing and reading, so each call must
// produce an equal picture.
QImage SmallPicture() {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    return img;
}

// A button with its stored properties, not shown.
struct Standalone {
    // The host is never shown. The button is 65 x 57 and named GlossButton7, and the report
    // handler is connected only after ReadProperties, so reports collected start with the first
    // change made after reading.
    QWidget host;
    GlossButton *button;
    QStringList reports;

    explicit Standalone(const PropertyBag &bag = PropertyBag()) {
        button = new GlossButton(&host);
        button->setObjectName(QStringLiteral("GlossButton7"));
        button->setGeometry(0, 0, 65, 57);
        button->ReadProperties(bag);
        QObject::connect(button, &GlossButton::PropertyChanged,
                         [this](const QString &key) { reports << key; });
    }
};
} // namespace

// Covers property setters and colour schemes, reading and writing stored properties, the hook
// record, shape and repaint over the button's life, and the accessible name.
class TestGlossControlProps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void schemes_data();
    void schemes();
    void setters_data();
    void setters();
    void checkedReportsAfterPainting();
    void styleReshapes();
    void readDefaults();
    void readStored();
    void readInstallsHook();
    void writeOrder_data();
    void writeOrder();
    void roundTrip();
    void initProperties_data();
    void initProperties();
    void lifecycle();
    void showsPublishedImage();
    void destructionUnhooks();
    void captionIsAccessibleName_data();
    void captionIsAccessibleName();
};

void TestGlossControlProps::initTestCase() {
    MessageBox::setScripted(true);
}

// Clears the list of shown message boxes before each test, so MessageBox::shown() checks see only
// that test's boxes.
void TestGlossControlProps::init() {
    MessageBox::clearShown();
}

// Each row starts from scheme `start` and then sets `scheme`; reports and paints are counted only
// for the second call.
void TestGlossControlProps::schemes_data() {
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("scheme");
    QTest::addColumn<QList<quint32>>("colours"); // Up, Hover, Down, Bright afterwards
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<int>("paints");

    // A preset scheme reports its four colours and then m_ColorScheme; the five paints match these
    // five reports.
    const QStringList preset = {"m_ColorButtonUp", "m_ColorButtonHover", "m_ColorButtonDown", "m_ColorBright",
                                "m_ColorScheme"};
    QTest::newRow("1") << 0 << 1
                       << QList<quint32>{OleRgb(32, 103, 208), OleRgb(80, 153, 233), OleRgb(16, 103, 160),
                                         OleRgb(176, 237, 255)}
                       << preset << 5;
    QTest::newRow("2") << 0 << 2
                       << QList<quint32>{OleRgb(96, 144, 208), OleRgb(0, 96, 224), OleRgb(80, 128, 169),
                                         OleRgb(250, 250, 255)}
                       << preset << 5;
    QTest::newRow("3") << 0 << 3
                       << QList<quint32>{OleRgb(0, 0, 128), OleRgb(0, 0, 160), OleRgb(0, 0, 240),
                                         OleRgb(0, 0, 255)}
                       << preset << 5;
    QTest::newRow("4") << 0 << 4
                       << QList<quint32>{OleRgb(128, 0, 0), OleRgb(160, 0, 0), OleRgb(240, 0, 0),
                                         OleRgb(255, 0, 0)}
                       << preset << 5;
    QTest::newRow("5") << 0 << 5
                       << QList<quint32>{OleRgb(0, 128, 0), OleRgb(0, 160, 0), OleRgb(0, 192, 0),
                                         OleRgb(0, 255, 0)}
                       << preset << 5;
    QTest::newRow("6") << 0 << 6
                       << QList<quint32>{OleRgb(128, 128, 0), OleRgb(160, 160, 0), OleRgb(192, 192, 0),
                                         OleRgb(255, 255, 0)}
                       << preset << 5;
    // The first preset colour setter resets the old scheme number and reports it, giving six
    // reports against five paints.
    QTest::newRow("6 over 4: the first colour clears the old scheme")
        << 4 << 6
        << QList<quint32>{OleRgb(128, 128, 0), OleRgb(160, 160, 0), OleRgb(192, 192, 0), OleRgb(255, 255, 0)}
        << QStringList{"m_ColorScheme",     "m_ColorButtonUp", "m_ColorButtonHover",
                       "m_ColorButtonDown", "m_ColorBright",   "m_ColorScheme"}
        << 5;
    const QList<quint32> scheme4 = {OleRgb(128, 0, 0), OleRgb(160, 0, 0), OleRgb(240, 0, 0),
                                    OleRgb(255, 0, 0)};
    // Numbers without a preset are only stored: the colours keep scheme 4's values, with one
    // report and one paint.
    QTest::newRow("7 is only a number") << 4 << 7 << scheme4 << QStringList{"m_ColorScheme"} << 1;
    QTest::newRow("0 is only a number") << 4 << 0 << scheme4 << QStringList{"m_ColorScheme"} << 1;
    QTest::newRow("-1 is only a number") << 4 << -1 << scheme4 << QStringList{"m_ColorScheme"} << 1;
}

void TestGlossControlProps::schemes() {
    QFETCH(qint32, start);
    QFETCH(qint32, scheme);
    QFETCH(QList<quint32>, colours);
    QFETCH(QStringList, reports);
    QFETCH(int, paints);

    Standalone s;
    s.button->SetColorScheme(start);
    s.reports.clear();
    const int before = s.button->PaintCount();
    s.button->SetColorScheme(scheme);
    GlossButton *b = s.button;
    QCOMPARE(
        (QList<quint32>{b->ColorButtonUp(), b->ColorButtonHover(), b->ColorButtonDown(), b->ColorBright()}),
        colours);
    QCOMPARE(b->ColorScheme(), scheme);
    QCOMPARE(s.reports, reports);
    QCOMPARE(b->PaintCount() - before, paints);
    // The standalone button is never shown, focused or hovered, so each paint shows Normal.
    QCOMPARE(b->LastPaintedState(), DrawState::Normal);
}

// Every row starts at scheme 4. A colour setter first drops the scheme to 0 and reports
// m_ColorScheme before its own key; the other setters leave 4.
void TestGlossControlProps::setters_data() {
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored"); // what the getter gives afterwards
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<int>("paints");
    QTest::addColumn<qint32>("scheme"); // ColorScheme afterwards (it starts at 4)

    QTest::newRow("BorderBrightness 40")
        << "BorderBrightness" << QVariant(40) << QVariant(40) << QStringList{"m_BorderBrightness"} << 1 << 4;
    // The setter clamps BorderBrightness to the range -100 to 100 (150 gives 100, -150 gives
    // -100), whereas readStored shows that a stored 150 is taken as it is.
    QTest::newRow("BorderBrightness 150 clamps") << "BorderBrightness" << QVariant(150) << QVariant(100)
                                                 << QStringList{"m_BorderBrightness"} << 1 << 4;
    QTest::newRow("BorderBrightness -150 clamps") << "BorderBrightness" << QVariant(-150) << QVariant(-100)
                                                  << QStringList{"m_BorderBrightness"} << 1 << 4;
    QTest::newRow("ColorButtonUp leaves the scheme")
        << "ColorButtonUp" << QVariant(0x123456) << QVariant(0x123456)
        << QStringList{"m_ColorScheme", "m_ColorButtonUp"} << 1 << 0;
    QTest::newRow("ColorButtonHover") << "ColorButtonHover" << QVariant(1) << QVariant(1)
                                      << QStringList{"m_ColorScheme", "m_ColorButtonHover"} << 1 << 0;
    QTest::newRow("ColorButtonDown") << "ColorButtonDown" << QVariant(2) << QVariant(2)
                                     << QStringList{"m_ColorScheme", "m_ColorButtonDown"} << 1 << 0;
    QTest::newRow("ColorBright") << "ColorBright" << QVariant(3) << QVariant(3)
                                 << QStringList{"m_ColorScheme", "m_ColorBright"} << 1 << 0;
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(0xFF) << QVariant(0xFF) << QStringList{"ForeColor"}
                               << 1 << 4;
    QTest::newRow("Caption") << "Caption" << QVariant("参数设置") << QVariant("参数设置")
                             << QStringList{"Caption"} << 1 << 4;
    QTest::newRow("Font") << "Font" << QVariant(QFont("Tahoma", 9)) << QVariant(QFont("Tahoma", 9))
                          << QStringList{"Font"} << 1 << 4;
    QTest::newRow("Picture") << "Picture" << QVariant(SmallPicture()) << QVariant(SmallPicture())
                             << QStringList{"Picture"} << 1 << 4;
    QTest::newRow("no Picture") << "Picture" << QVariant(QImage()) << QVariant(QImage())
                                << QStringList{"Picture"} << 1 << 4;
    QTest::newRow("PictureAlignment changed")
        << "PictureAlignment" << QVariant(2) << QVariant(2) << QStringList{"PictureAlignment"} << 1 << 4;
    // Setting the current value, 0, neither reports nor paints.
    QTest::newRow("PictureAlignment unchanged")
        << "PictureAlignment" << QVariant(0) << QVariant(0) << QStringList{} << 0 << 4;
    // Values outside the known alignments or styles are stored and reported, not rejected.
    QTest::newRow("PictureAlignment out of range is kept")
        << "PictureAlignment" << QVariant(9) << QVariant(9) << QStringList{"PictureAlignment"} << 1 << 4;
    QTest::newRow("Style unchanged") << "Style" << QVariant(0) << QVariant(0) << QStringList{} << 0 << 4;
    QTest::newRow("Style changed") << "Style" << QVariant(2) << QVariant(2) << QStringList{"Style"} << 1 << 4;
    QTest::newRow("Style out of range is kept")
        << "Style" << QVariant(7) << QVariant(7) << QStringList{"Style"} << 1 << 4;
    // DisplayHand is stored without a report or a paint, and the setter leaves the cursor as it
    // was (checked at the end of setters).
    QTest::newRow("DisplayHand") << "DisplayHand" << QVariant(true) << QVariant(true) << QStringList{} << 0
                                 << 4;
}

void TestGlossControlProps::setters() {
    QFETCH(QString, setter);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, reports);
    QFETCH(int, paints);
    QFETCH(qint32, scheme);

    Standalone s;
    GlossButton *b = s.button;
    b->SetColorScheme(4);
    s.reports.clear();
    const int before = b->PaintCount();
    // Sampled before the setter, so the last check can prove the cursor shape did not change.
    const Qt::CursorShape cursor = b->cursor().shape();

    QVariant got;
    if (setter == "BorderBrightness") {
        b->SetBorderBrightness(value.toInt());
        got = b->BorderBrightness();
    } else if (setter == "ColorButtonUp") {
        b->SetColorButtonUp(value.toUInt());
        // The colour getters return unsigned values; the cast to int makes the QVariant compare
        // equal to the int values in the data table.
        got = int(b->ColorButtonUp());
    } else if (setter == "ColorButtonHover") {
        b->SetColorButtonHover(value.toUInt());
        got = int(b->ColorButtonHover());
    } else if (setter == "ColorButtonDown") {
        b->SetColorButtonDown(value.toUInt());
        got = int(b->ColorButtonDown());
    } else if (setter == "ColorBright") {
        b->SetColorBright(value.toUInt());
        got = int(b->ColorBright());
    } else if (setter == "ForeColor") {
        b->SetForeColor(value.toUInt());
        got = int(b->ForeColor());
    } else if (setter == "Caption") {
        b->SetCaption(value.toString());
        got = b->Caption();
    } else if (setter == "Font") {
        b->SetFont(value.value<QFont>());
        got = b->Font();
    } else if (setter == "Picture") {
        b->SetPicture(value.value<QImage>());
        got = b->Picture();
    } else if (setter == "PictureAlignment") {
        b->SetPictureAlignment(value.toInt());
        got = b->PictureAlignment();
    } else if (setter == "Style") {
        b->SetStyle(value.toInt());
        got = b->Style();
    } else if (setter == "DisplayHand") {
        b->SetDisplayHand(value.toBool());
        got = b->DisplayHand();
    }

    QCOMPARE(got, stored);
    QCOMPARE(s.reports, reports);
    QCOMPARE(b->PaintCount() - before, paints);
    if (paints)
        QCOMPARE(b->LastPaintedState(), DrawState::Normal);
    QCOMPARE(b->ColorScheme(), scheme);
    QCOMPARE(b->cursor().shape(), cursor); // the pointer follows only the stored properties
}

// The handler samples PaintCount at the moment of the report. before + 1 proves that SetChecked
// paints first and reports afterwards.
void TestGlossControlProps::checkedReportsAfterPainting() {
    Standalone s;
    GlossButton *b = s.button;
    int paintsAtReport = -1;
    QObject::connect(b, &GlossButton::PropertyChanged, [&] { paintsAtReport = b->PaintCount(); });
    const int before = b->PaintCount();
    b->SetChecked(true);
    QCOMPARE(s.reports, QStringList{"Checked"});
    QCOMPARE(paintsAtReport, before + 1);
    QCOMPARE(b->LastPaintedState(), DrawState::Checked);

    // While checked, every setter's paint shows Checked.
    b->SetCaption(QStringLiteral("x"));
    QCOMPARE(b->LastPaintedState(), DrawState::Checked);
}

// Style 0 leaves the widget unmasked. Style 2 masks it with the painter's region, which leaves out
// the corner (0,0) and keeps the middle (32,28) of the 65 x 57 button; back at style 0 the mask is
// cleared.
void TestGlossControlProps::styleReshapes() {
    Standalone s;
    GlossButton *b = s.button;
    QVERIFY(b->mask().isEmpty());
    b->SetStyle(2);
    QVERIFY(b->Painter().Region().has_value());
    QCOMPARE(b->mask(), *b->Painter().Region());
    QVERIFY(!b->mask().contains(QPoint(0, 0)));
    QVERIFY(b->mask().contains(QPoint(32, 28)));
    b->SetStyle(0);
    QVERIFY(b->mask().isEmpty());
    QCOMPARE(b->Painter().Look().CornerRadius, 28); // kept for the picture layout
}

// Reads an empty bag into a bare button whose parent offers Tahoma 11. Every property falls back
// to its default, with no report and no paint.
void TestGlossControlProps::readDefaults() {
    QWidget host;
    host.setFont(QFont("Tahoma", 11));
    auto *b = new GlossButton(&host);
    QStringList reports;
    QObject::connect(b, &GlossButton::PropertyChanged, [&](const QString &k) { reports << k; });
    PropertyBag bag;
    const int before = b->PaintCount();
    b->ReadProperties(bag);

    QCOMPARE(bag.readLog(), ReadOrder);
    QCOMPARE(b->Font(), QFont("Tahoma", 11)); // the font the host offers
    // With nothing stored the caption is the literal "GlossButton", not the object name; this
    // button has none set.
    QCOMPARE(b->Caption(), QStringLiteral("GlossButton"));
    QCOMPARE(b->ForeColor(), 0u);
    QVERIFY(b->Picture().isNull());
    QCOMPARE(b->PictureAlignment(), 0);
    QCOMPARE(b->Style(), 0);
    QCOMPARE(b->Checked(), false);
    // The same hover, up/down and bright values that initProperties expects when the layout is
    // being edited.
    QCOMPARE(b->ColorButtonHover(), 0x00FFC090u);
    QCOMPARE(b->ColorButtonUp(), 0x00E99950u);
    QCOMPARE(b->ColorButtonDown(), 0x00E99950u);
    QCOMPARE(b->ColorBright(), 0x00FFEDB0u);
    QCOMPARE(b->BorderBrightness(), 0);
    QCOMPARE(b->DisplayHand(), false);
    QCOMPARE(b->ColorScheme(), 0);
    // DisplayHand false leaves the arrow cursor.
    QCOMPARE(b->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(reports.isEmpty());
    QCOMPARE(b->PaintCount(), before);
}

void TestGlossControlProps::readStored() {
    PropertyBag bag;
    // The key is written in lower case and still found as Caption.
    bag.WriteProperty("caption", QStringLiteral("题库管理")); // names compare without case
    bag.WriteProperty("Style", 2);
    bag.WriteProperty("ColorButtonUp", 0x00000080);
    bag.WriteProperty("ColorButtonHover", 0x000000A0);
    bag.WriteProperty("ColorButtonDown", 0x000000F0);
    bag.WriteProperty("ColorBright", 0x000000FF);
    bag.WriteProperty("ColorScheme", 6);        // a number only: its preset is not applied
    bag.WriteProperty("BorderBrightness", 150); // taken as stored
    bag.WriteProperty("DisplayHand", true);
    bag.WriteProperty("Checked", true);
    // Stored as a QPixmap and read back as an image equal to SmallPicture.
    bag.WriteProperty("Picture", QPixmap::fromImage(SmallPicture()));
    Standalone s(bag);
    GlossButton *b = s.button;
    QCOMPARE(b->Caption(), QStringLiteral("题库管理"));
    QCOMPARE(b->Style(), 2);
    QCOMPARE(b->ColorButtonUp(), OleRgb(128, 0, 0));
    QCOMPARE(b->ColorButtonHover(), OleRgb(160, 0, 0));
    QCOMPARE(b->ColorButtonDown(), OleRgb(240, 0, 0));
    QCOMPARE(b->ColorBright(), OleRgb(255, 0, 0));
    QCOMPARE(b->ColorScheme(), 6);
    QCOMPARE(b->BorderBrightness(), 150);
    QCOMPARE(b->DisplayHand(), true);
    QCOMPARE(b->Checked(), true);
    QCOMPARE(b->Picture(), SmallPicture());
    // A stored DisplayHand of true does set the hand cursor on reading, while SetDisplayHand
    // leaves the cursor alone.
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    // Reading raises no reports. Here that follows also from Standalone connecting its handler
    // only after reading.
    QVERIFY(s.reports.isEmpty());
}

// A plain read installs a hook record for the button's window handle: nothing in the before-table,
// and mouse move then mouse leave in the after-table.
void TestGlossControlProps::readInstallsHook() {
    Standalone s;
    GlossButton *b = s.button;
    QVERIFY(b->HoverTracking());
    HookRecord *record = b->FindHookRecord(WindowHandleOf(b));
    QVERIFY(record);
    QCOMPARE(record->BeforeTable().count, 0);
    QCOMPARE(record->AfterTable().count, 2);
    QCOMPARE(record->AfterTable().entries[0], WM_MOUSEMOVE);
    QCOMPARE(record->AfterTable().entries[1], WM_MOUSELEAVE);
    QCOMPARE(record->UserValue(), 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

// With defaults, Font, Caption, ForeColor, Picture, PictureAlignment and Style are left out, while
// the other eight keys are written anyway.
void TestGlossControlProps::writeOrder_data() {
    QTest::addColumn<bool>("allSet");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("defaults are left out where they may be")
        << false << QStringList{"Checked",          "ColorButtonHover", "ColorButtonUp", "ColorButtonDown",
                                "BorderBrightness", "ColorBright",      "DisplayHand",   "ColorScheme"};
    QTest::newRow("everything set") << true << WriteOrder;
}

void TestGlossControlProps::writeOrder() {
    QFETCH(bool, allSet);
    QFETCH(QStringList, names);

    Standalone s;
    GlossButton *b = s.button;
    // Gives the six otherwise omitted properties non-default values, so every key is written.
    if (allSet) {
        b->SetFont(QFont("Tahoma", 9));
        b->SetCaption(QStringLiteral("章节练习"));
        b->SetForeColor(OleRgb(1, 2, 3));
        b->SetPicture(SmallPicture());
        b->SetPictureAlignment(1);
        b->SetStyle(2);
    }
    PropertyBag bag;
    b->WriteProperties(bag);
    QCOMPARE(bag.keys(), names);
}

// Sets every property, writes them to a bag and reads the bag into a second button, which must
// match the first.
void TestGlossControlProps::roundTrip() {
    Standalone s;
    GlossButton *a = s.button;
    a->SetFont(QFont("Tahoma", 9));
    a->SetCaption(QStringLiteral("参数设置"));
    a->SetForeColor(OleRgb(1, 2, 3));
    a->SetPicture(SmallPicture());
    a->SetPictureAlignment(3);
    a->SetStyle(2);
    a->SetChecked(true);
    // Scheme 4 is set after the colour setters could run, so the four colours written are the
    // preset's values and the scheme number stays 4.
    a->SetColorScheme(4);
    // -40 lies within the setter's -100 to 100 range, so it is stored unchanged and read back as
    // -40.
    a->SetBorderBrightness(-40);
    a->SetDisplayHand(true);
    PropertyBag bag;
    a->WriteProperties(bag);

    Standalone t(bag);
    GlossButton *b = t.button;
    QCOMPARE(b->Font(), a->Font());
    QCOMPARE(b->Caption(), a->Caption());
    QCOMPARE(b->ForeColor(), a->ForeColor());
    QCOMPARE(b->Picture(), a->Picture());
    QCOMPARE(b->PictureAlignment(), 3);
    QCOMPARE(b->Style(), 2);
    QCOMPARE(b->Checked(), true);
    QCOMPARE(b->ColorButtonUp(), a->ColorButtonUp());
    QCOMPARE(b->ColorButtonHover(), a->ColorButtonHover());
    QCOMPARE(b->ColorButtonDown(), a->ColorButtonDown());
    QCOMPARE(b->ColorBright(), a->ColorBright());
    QCOMPARE(b->BorderBrightness(), -40);
    QCOMPARE(b->DisplayHand(), true);
    QCOMPARE(b->ColorScheme(), 4);
}

// A running button starts with all colours 0, while one whose layout is being edited gets the same
// defaults readDefaults shows.
void TestGlossControlProps::initProperties_data() {
    QTest::addColumn<bool>("editingLayout");
    QTest::addColumn<quint32>("up");
    QTest::addColumn<quint32>("hover");
    QTest::addColumn<quint32>("bright");

    QTest::newRow("running") << false << 0u << 0u << 0u;
    QTest::newRow("layout being edited") << true << 0x00E99950u << 0x00FFC090u << 0x00FFEDB0u;
}

// In both modes InitProperties takes the caption from the object name, reports nothing, paints
// nothing and installs no hook map.
void TestGlossControlProps::initProperties() {
    QFETCH(bool, editingLayout);
    QFETCH(quint32, up);
    QFETCH(quint32, hover);
    QFETCH(quint32, bright);

    QWidget host;
    auto *b = new GlossButton(&host);
    b->setObjectName(QStringLiteral("GlossButton3"));
    QStringList reports;
    QObject::connect(b, &GlossButton::PropertyChanged, [&](const QString &k) { reports << k; });
    const int before = b->PaintCount();
    b->InitProperties(editingLayout);
    QCOMPARE(b->Caption(), QStringLiteral("GlossButton3"));
    QCOMPARE(b->ColorButtonUp(), up);
    QCOMPARE(b->ColorButtonDown(), up);
    QCOMPARE(b->ColorButtonHover(), hover);
    QCOMPARE(b->ColorBright(), bright);
    QVERIFY(reports.isEmpty());
    QCOMPARE(b->PaintCount(), before);
    QVERIFY(!b->HasHookMap());
}

void TestGlossControlProps::lifecycle() {
    PropertyBag bag;
    bag.WriteProperty("Style", 2);
    GlossHost host(bag, QSize(65, 57));
    GlossButton *b = host.button;

    // The stored style's shape is first built by the resize that follows the reading.
    int before = b->PaintCount();
    QVERIFY(host.Show());
    QVERIFY(b->PaintCount() >= before + 2); // the resize reshapes and paints, the show paints
    QCOMPARE(b->LastPaintedState(), DrawState::Normal);
    // The corner radius is 28 at 65 x 57, and becomes 20 after the resize to 90 x 40.
    QCOMPARE(b->Painter().Look().CornerRadius, 28);
    QCOMPARE(b->mask(), *b->Painter().Region());
    QCOMPARE(b->Painter().Published().size(), QSize(65, 57));

    before = b->PaintCount();
    // A resize of a shown button rebuilds the shape, mask and published image at the new size with
    // exactly one paint.
    b->resize(90, 40);
    QCOMPARE(b->PaintCount(), before + 1);
    QCOMPARE(b->Painter().Look().CornerRadius, 20);
    QCOMPARE(b->mask(), *b->Painter().Region());
    QCOMPARE(b->Painter().Published().size(), QSize(90, 40));

    before = b->PaintCount();
    // Hiding and showing again costs exactly one paint, in Normal.
    b->hide();
    b->show();
    QCOMPARE(b->PaintCount(), before + 1);
    QCOMPARE(b->LastPaintedState(), DrawState::Normal);

    // The host sets the caption at load: painted Normal whatever the pointer does.
    QTest::mouseMove(b, QPoint(30, 20));
    // The pointer over the button has painted Hover just before the caption is set.
    QCOMPARE(b->LastPaintedState(), DrawState::Hover);
    b->SetCaption(QStringLiteral("参数设置"));
    QCOMPARE(b->LastPaintedState(), DrawState::Normal);
}

// After the scheme change, the shown pixels at four points, from top to bottom of the 65 x 57
// button, must equal the painter's published image.
void TestGlossControlProps::showsPublishedImage() {
    PropertyBag bag;
    bag.WriteProperty("Style", 2);
    GlossHost host(bag, QSize(65, 57));
    GlossButton *b = host.button;
    QVERIFY(host.Show());
    b->SetColorScheme(4);
    const QImage shown = b->grab().toImage();
    const QImage &face = b->Painter().Published();
    for (const QPoint p : {QPoint(32, 2), QPoint(10, 10), QPoint(32, 40), QPoint(32, 54)})
        QCOMPARE(shown.pixelColor(p), face.pixelColor(p));
    // Pins one face colour of scheme 4 at the lower middle, so a change to the face formulas is
    // caught and not just mirrored on screen.
    QCOMPARE(face.pixelColor(32, 40), QColor(214, 0, 0));
}

void TestGlossControlProps::destructionUnhooks() {
    auto host = std::make_unique<GlossHost>();
    QVERIFY(host->Show());
    GlossButton *b = host->button;
    // The QPointer becomes null once the HookRecord object is destroyed, so the record's lifetime
    // can be checked after the button is gone.
    QPointer<HookRecord> record = b->FindHookRecord(WindowHandleOf(b));
    QVERIFY(record);
    QTest::mouseMove(b, QPoint(10, 10));
    QVERIFY(b->MouseOver());
    // Deleted while MouseOver is true, so a pending leave must not reach the dead button.
    delete b;
    QVERIFY(record.isNull());
    host->events.clear();
    QTest::mouseMove(&host->window, QPoint(290, 10)); // the pointer leaves where it was
    // The fixture's handlers were connected to the deleted button, so no event may arrive; nothing
    // may show a message box either.
    QVERIFY(host->events.isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

// The caption is drawn, so assistive technology learns it from the button: as its name, in
// the role of a push button, whichever way the caption came.
void TestGlossControlProps::captionIsAccessibleName_data() {
    QTest::addColumn<QString>("stored"); // the stored caption; none: the button is new
    QTest::addColumn<QString>("set");    // the caption set afterwards; none: not set
    QTest::addColumn<QString>("name");
    QTest::newRow("stored") << QStringLiteral("参数设置") << QString() << QStringLiteral("参数设置");
    // An empty, non-null caption stores nothing and skips InitProperties, so the read default
    // "GlossButton" becomes the name.
    QTest::newRow("stored default") << QString("") << QString() << QStringLiteral("GlossButton");
    // A null caption stands for a new button: InitProperties gives it its object name,
    // GlossButton7.
    QTest::newRow("new button: its name") << QString() << QString() << QStringLiteral("GlossButton7");
    QTest::newRow("set") << QStringLiteral("参数设置") << QStringLiteral("章节练习") << QStringLiteral("章节练习");
    // Setting an empty caption leaves the accessible name empty.
    QTest::newRow("set empty") << QStringLiteral("参数设置") << QString("") << QString();
}

void TestGlossControlProps::captionIsAccessibleName() {
    QFETCH(QString, stored);
    QFETCH(QString, set);
    QFETCH(QString, name);
    PropertyBag bag;
    // Only a non-empty caption is written to the bag; the null and empty rows both leave the bag
    // without one.
    if (!stored.isEmpty())
        bag.WriteProperty(QStringLiteral("Caption"), stored, QStringLiteral("GlossButton"));
    Standalone s(bag);
    // isNull, not isEmpty, separates the new-button row from the stored-default row.
    if (stored.isNull())
        s.button->InitProperties();
    // The same null/empty split applies here: an empty set value is still set.
    if (!set.isNull())
        s.button->SetCaption(set);
    // The button must be exposed to QAccessible as a push button, with its caption as its name.
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(s.button);
    QVERIFY(readable);
    QCOMPARE(readable->role(), QAccessible::Button);
    QCOMPARE(readable->text(QAccessible::Name), name);
}

QTEST_MAIN(TestGlossControlProps)
#include "tst_gloss_control_props.moc"
