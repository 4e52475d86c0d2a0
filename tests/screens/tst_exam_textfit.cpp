// SPDX-License-Identifier: MIT
// Every text of the exam window fits its box on a screen of more than 96 DPI, or with a
// scale factor above 1, as it does at 96 DPI. The window takes its size from the work area
// in device pixels, so on a full-HD screen its boxes are the same at any DPI, and its fonts
// must be too. On a larger screen the boxes are larger, and fonts given in points keep
// their growth with the DPI as far as the boxes grow.
//
// The screen's DPI and scale factor are fixed when a process starts, so the test runs
// itself once per screen with QT_FONT_DPI (and high-DPI scaling off for a plain logical
// DPI). Each run opens the exam window on its screen's work area, finds the ink of every
// text by grabbing the content panel with and without that text, and reports it; this
// process then compares the runs with the one at 96 DPI on a work area of 1920 x 1050.
#include "screenfixture.h"

#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>

#include <climits>
#include <functional>

namespace {

const char *const OutputVariable = "KESTARO_EXAM_TEXTS_OUT";
const char *const ScreenVariable = "KESTARO_EXAM_TEXTS_SCREEN";

struct Screen {
    const char *name;
    int fontDpi;   // 0: the default 96
    bool scaling;  // high-DPI scaling: the DPI becomes a scale factor
    QSize area;    // the work area in device pixels
    double growth; // of every text on the screen against 96 DPI on the full-HD work area
};

const QSize FullHd(1920, 1050);

// The first is the one the others are compared with.
const Screen Screens[] = {
    {"96 dpi", 0, true, FullHd, 1},
    {"120 dpi", 120, false, FullHd, 1},
    {"144 dpi", 144, false, FullHd, 1},
    {"125 %", 120, true, FullHd, 1},
    {"150 %", 144, true, FullHd, 1},
    // Larger screens: the texts grow with the DPI as far as the smaller of the two sides
    // grew, and never at 96 DPI.
    {"96 dpi on 2560x1400", 0, true, {2560, 1400}, 1},
    {"125 % on 2560x1400", 120, true, {2560, 1400}, 1.25},
    {"150 % on 2560x1400", 144, true, {2560, 1400}, 4.0 / 3},
    {"144 dpi on 3440x1400", 144, false, {3440, 1400}, 4.0 / 3},
    {"200 % on 3840x2100", 192, true, {3840, 2100}, 2},
};

// A question long enough to wrap in the question box.
const QString LongQuestion = QStringLiteral(
    "驾驶机动车在道路上行驶，遇有前方车辆停车排队等候或者缓慢行驶时，不得借道超车或者占用对面车道，"
    "不得穿插等候的车辆；在车道减少的路段、路口，或者在没有交通信号灯、交通标志、交通标线或者交通警察"
    "指挥的交叉路口遇到停车排队等候或者缓慢行驶时，机动车应当依次交替通行，这是为了什么？");

// ---- The run on one screen ------------------------------------------------------------

// What one text paints: the smallest rectangle of changed pixels and the number of its
// lines (bands of rows with ink), in device pixels of the content panel.
struct Ink {
    QRect rect;
    int lines = 0;
};

Ink inkBetween(const QImage &with, const QImage &without, const QPoint &offset) {
    Ink ink;
    bool previousRow = false;
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (int y = 0; y < with.height(); ++y) {
        bool row = false;
        const auto *a = reinterpret_cast<const QRgb *>(with.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x) {
            if (a[x] == b[x])
                continue;
            row = true;
            left = qMin(left, x);
            right = qMax(right, x);
        }
        if (row) {
            top = qMin(top, y);
            bottom = y;
            if (!previousRow)
                ++ink.lines;
        }
        previousRow = row;
    }
    if (ink.lines > 0)
        ink.rect = QRect(QPoint(left, top), QPoint(right, bottom)).translated(offset);
    return ink;
}

class TextProbe {
public:
    explicit TextProbe(QWidget *panel) : m_panel(panel), m_dpr(panel->devicePixelRatioF()) {}

    // A widget's rectangle in device pixels of the content panel.
    QRect devicePixels(const QWidget *w, const QRect &inner) const {
        const QRect logical(w->mapTo(m_panel, inner.topLeft()), inner.size());
        const auto px = [this](int v) { return qRound(v * m_dpr); };
        return QRect(
            QPoint(px(logical.left()), px(logical.top())),
            QPoint(px(logical.left() + logical.width()) - 1, px(logical.top() + logical.height()) - 1));
    }

    // Grabs `area` (a widget that holds the text) with the text and after `hide`, then
    // `show` puts the text back.
    // `shaped`: the text's ink follows its box (wrapped lines, texts spread over the grid).
    void measure(const QString &group, const QString &name, const QString &text, QWidget *area,
                 const QRect &box, const std::function<void()> &hide, const std::function<void()> &show,
                 bool shaped = false) {
        qsizetype widest = 0;
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
            widest = qMax(widest, line.size());
        const QImage with = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        hide();
        const QImage without = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        show();
        const Ink ink = inkBetween(with, without, devicePixels(area, area->rect()).topLeft());
        QJsonObject o;
        o[QStringLiteral("group")] = group;
        o[QStringLiteral("name")] = name;
        o[QStringLiteral("box")] = QJsonArray{box.left(), box.top(), box.width(), box.height()};
        o[QStringLiteral("ink")] =
            QJsonArray{ink.rect.left(), ink.rect.top(), ink.rect.width(), ink.rect.height()};
        o[QStringLiteral("lines")] = ink.lines;
        o[QStringLiteral("chars")] = int(widest);
        o[QStringLiteral("shaped")] = shaped;
        m_items.append(o);
    }

    // A label of fixed size has its own box; one that sizes itself to its text has the
    // inside of the frame or panel it stands in, within the frame's line.
    void label(const QString &group, QLabel *l, bool sizedToText) {
        QWidget *parent = l->parentWidget();
        const int line = qobject_cast<ExamFrame *>(parent) ? 2 : 0;
        const QRect box = sizedToText ? devicePixels(parent, parent->rect().adjusted(0, 0, -line, -line))
                                      : devicePixels(l, l->rect());
        measure(
            group, l->objectName(), l->text(), parent, box, [l] { l->hide(); }, [l] { l->show(); },
            l->wordWrap());
    }

    void caption(const QString &group, ExamFrame *f) {
        // The caption in its background colour: gone, while the gap it leaves in the frame's
        // line stays as it was. Its box is that gap, down the frame: wider, the text would
        // run into the line.
        const QColor colour = f->CaptionColour();
        const QRect box(8, 0, QFontMetrics(f->font()).horizontalAdvance(f->Caption()) + 4, f->height());
        measure(
            group, f->objectName() + QStringLiteral(" caption"), f->Caption(), f, devicePixels(f, box),
            [f] { f->setCaptionColour(f->palette().color(QPalette::Window)); },
            [f, colour] { f->setCaptionColour(colour); });
    }

    void button(const QString &group, QPushButton *b) {
        const QString text = b->text();
        measure(
            group, b->objectName(), text, b, devicePixels(b, b->rect()), [b] { b->setText(QString()); },
            [b, text] { b->setText(text); });
    }

    QJsonArray items() const { return m_items; }

private:
    QWidget *m_panel;
    qreal m_dpr;
    QJsonArray m_items;
};

int measureExamTexts(const QString &outputPath, const Screen &screen) {
    BankSource bank = ScreenFixture::standardBank();
    bank.questions[0].testcontent = LongQuestion;
    const qreal dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    ScreenFixture fx(QRect(QPoint(0, 0), (QSizeF(screen.area) / dpr).toSize()));
    if (!fx.setUp(bank))
        return 2;
    // Twips follow the screen, as in the program.
    Twips::setPerPixel(0, 0);
    QVector<int> ids;
    QStringList answers;
    for (int id = 1; id <= 100; ++id) {
        ids << id;
        answers << (id <= 89 ? ScreenFixture::standardAnswer(id) : QString());
    }
    if (!fx.setPaper(ids) || !fx.setAnswers(answers))
        return 2;
    ExamClassCode = QStringLiteral("C1 C2 C3 C4");
    ExamMinutes = 45;
    auto *w = new frm_ks;
    w->show();
    if (!QTest::qWaitForWindowExposed(w) || !w->paperLoaded())
        return 3;
    // The clock four seconds in, and still from here on: a tick between two grabs would
    // count as ink. The grid has the focus, so no text cursor blinks in the question.
    for (int i = 0; i < 4; ++i)
        w->TickCountdown();
    w->Timer1->stop();
    w->MSHFlexGrid1->setFocus();

    TextProbe probe(w->Picture3);
    const QString exam = QStringLiteral("exam");
    for (ExamFrame *f : {w->Frame4, w->Frame5, w->Frame8, w->Frame7, w->Frame9, w->Frame10})
        probe.caption(exam, f);
    for (QLabel *l : {w->Label6[0], w->Label7})
        probe.label(exam, l, false);
    for (QLabel *l : {w->Label8[0], w->Label8[1], w->Label8[2], w->Label8[3], w->Label8[5], w->Label9[0],
                      w->Label9[1], w->Label9[2], w->Label4[0], w->Label4[2], w->Label4[1]})
        probe.label(exam, l, true);
    QPlainTextEdit *text = w->Text3;
    const QString question = text->toPlainText();
    probe.measure(
        exam, text->objectName(), question, text, probe.devicePixels(text, text->rect()),
        [text] { text->setPlainText(QString()); }, [text, question] { text->setPlainText(question); }, true);
    for (QPushButton *b : w->Command4)
        probe.button(exam, b);
    QTableWidget *grid = w->MSHFlexGrid1;
    const auto setNumbers = [grid](bool on) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->item(r, c)->setText(on ? QString::number(r * grid->columnCount() + c + 1) : QString());
    };
    probe.measure(
        exam, QStringLiteral("grid numbers"), QStringLiteral("100"), grid,
        probe.devicePixels(grid, grid->rect()), [&] { setNumbers(false); }, [&] { setNumbers(true); }, true);
    QTableWidgetItem *last = grid->item(4, 19);
    const QRect lastCell = grid->visualItemRect(last).translated(grid->viewport()->pos());
    probe.measure(
        QStringLiteral("cell 100"), QStringLiteral("grid cell 100"), QStringLiteral("100"), grid,
        probe.devicePixels(grid, lastCell), [last] { last->setText(QString()); },
        [last] { last->setText(QStringLiteral("100")); });

    w->GradeExam();
    const QString result = QStringLiteral("result");
    for (QLabel *l : {w->Label2, w->Label3})
        probe.label(result, l, true);
    for (int i : {0, 2})
        probe.button(result, w->Command2[i]);

    QJsonObject out;
    out[QStringLiteral("dpi")] = w->logicalDpiY();
    out[QStringLiteral("dpr")] = w->devicePixelRatioF();
    out[QStringLiteral("items")] = probe.items();
    delete w;
    QFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(out).toJson()) < 0)
        return 4;
    return 0;
}

// ---- The comparison --------------------------------------------------------------------

struct Item {
    QString group, name;
    QRect box, ink;
    int lines = 0;
    int chars = 0;       // in the text's widest line
    bool shaped = false; // its ink follows its box: wrapped, or spread over the grid
};

QRect rectFrom(const QJsonValue &v) {
    const QJsonArray a = v.toArray();
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

QString show(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestExamTextFit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QHash<QString, QList<Item>> m_runs; // by screen name
    QHash<QString, double> m_dpr;

    QList<Item> run(const QString &screen) const { return m_runs.value(screen); }

    QRect ink(const QString &screen, const char *name) const {
        for (const Item &item : m_runs.value(screen))
            if (item.name == QLatin1String(name))
                return item.ink;
        return {};
    }

    static const Screen &screenNamed(const QString &name) {
        for (const Screen &s : Screens)
            if (name == QLatin1String(s.name))
                return s;
        return Screens[0];
    }

    // Rows for the screens that `which` takes.
    static void addScreenRows(bool (*which)(const Screen &)) {
        QTest::addColumn<QString>("screen");
        for (const Screen &s : Screens)
            if (which(s))
                QTest::newRow(s.name) << QString::fromLatin1(s.name);
    }
    static bool anyScreen(const Screen &) { return true; }
    static bool notTheFirst(const Screen &s) { return &s != &Screens[0]; }
    static bool fullHdNotTheFirst(const Screen &s) { return s.area == FullHd && notTheFirst(s); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // All screens at once: each run is a process of its own.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const Screen &s : Screens) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("QT_FONT_DPI"));
            env.remove(QStringLiteral("QT_SCALE_FACTOR"));
            env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
            env.remove(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"));
            if (s.fontDpi)
                env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(s.fontDpi));
            if (!s.scaling)
                env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
            env.insert(QLatin1String(OutputVariable), m_dir.filePath(QLatin1String(s.name)));
            env.insert(QLatin1String(ScreenVariable), QString::number(&s - Screens));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            processes.push_back(std::move(p));
        }
        for (std::size_t i = 0; i < processes.size(); ++i) {
            QProcess &p = *processes[i];
            const QString name = QLatin1String(Screens[i].name);
            QVERIFY2(p.waitForFinished(120000), qPrintable(name));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(QStringLiteral("%1: exit %2").arg(name).arg(p.exitCode())));
            QFile file(m_dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            // The run really had the screen it asked for.
            const Screen &s = Screens[i];
            const int dpi = s.fontDpi && !s.scaling ? s.fontDpi : 96;
            const double dpr = s.fontDpi && s.scaling ? s.fontDpi / 96.0 : 1.0;
            QCOMPARE(o.value(QStringLiteral("dpi")).toInt(), dpi);
            QCOMPARE(o.value(QStringLiteral("dpr")).toDouble(), dpr);
            QList<Item> items;
            for (const QJsonValue &v : o.value(QStringLiteral("items")).toArray()) {
                const QJsonObject io = v.toObject();
                items << Item{
                    io.value(QStringLiteral("group")).toString(), io.value(QStringLiteral("name")).toString(),
                    rectFrom(io.value(QStringLiteral("box"))),    rectFrom(io.value(QStringLiteral("ink"))),
                    io.value(QStringLiteral("lines")).toInt(),    io.value(QStringLiteral("chars")).toInt(),
                    io.value(QStringLiteral("shaped")).toBool()};
            }
            QVERIFY(!items.isEmpty());
            m_runs.insert(name, items);
            m_dpr.insert(name, dpr);
        }
    }

    // Each text paints inside its box, and no two texts touch. Texts are laid out from
    // their box's top left, so one that outgrows its box runs into the right or bottom edge
    // and is cut there: those edges keep a pixel free.
    void textsInsideTheirBoxes_data() { addScreenRows(anyScreen); }
    void textsInsideTheirBoxes() {
        QFETCH(QString, screen);
        const QList<Item> items = run(screen);
        QStringList faults;
        for (const Item &item : items) {
            if (item.ink.isEmpty())
                faults << item.name + QStringLiteral(" paints nothing");
            else if (!item.box.adjusted(0, 0, -1, -1).contains(item.ink))
                faults << QStringLiteral("%1 ink %2 reaches the edge of its box %3")
                              .arg(item.name, show(item.ink), show(item.box));
        }
        for (int i = 0; i < items.size(); ++i)
            for (int j = i + 1; j < items.size(); ++j) {
                const Item &a = items[i], &b = items[j];
                if (a.group == b.group && a.ink.adjusted(-1, -1, 1, 1).intersects(b.ink))
                    faults << QStringLiteral("%1 %2 touches %3 %4")
                                  .arg(a.name, show(a.ink), b.name, show(b.ink));
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Each text has the size it has at 96 DPI on the full-HD work area, times the growth
    // that its screen allows. On the full-HD work area that is none, whatever the DPI:
    // nothing grows or wraps onto more lines. On a larger one a text that the DPI enlarges
    // keeps that growth as far as the boxes grew, so it is neither the size it has at
    // 96 DPI nor larger than its point size. There texts whose ink the box shapes (wrapped
    // lines, numbers spread over the grid) are left to the check that they fit.
    // Glyphs advance, and lines follow each other, by whole logical pixels, so where the
    // font's pixel size is not the one at 96 DPI each character or line may take half a
    // logical pixel more or less; where the text grew, so may the one at 96 DPI, grown.
    void textsGrowAsTheScreenAllows_data() { addScreenRows(notTheFirst); }
    void textsGrowAsTheScreenAllows() {
        QFETCH(QString, screen);
        const Screen &s = screenNamed(screen);
        const QList<Item> base = run(QLatin1String(Screens[0].name));
        const QList<Item> items = run(screen);
        QCOMPARE(items.size(), base.size());
        const double dpr = m_dpr.value(screen);
        const double perStep =
            (dpr == 1.0 && s.growth == 1.0 ? 0.0 : dpr / 2) + (s.growth == 1.0 ? 0.0 : s.growth / 2);
        QStringList faults;
        for (int i = 0; i < items.size(); ++i) {
            const Item &a = items[i], &b = base[i];
            QCOMPARE(a.name, b.name);
            if (b.shaped && s.area != FullHd)
                continue;
            const double width = b.ink.width() * s.growth, height = b.ink.height() * s.growth;
            if (qAbs(a.ink.width() - width) > 2 + qCeil(b.chars * perStep) ||
                qAbs(a.ink.height() - height) > 2 + qCeil(b.lines * perStep))
                faults << QStringLiteral("%1 ink %2, at 96 dpi %3").arg(a.name, show(a.ink), show(b.ink));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The countdown's colon once ran into the seconds ("44 :56"): the gaps on either side
    // of it stay as they are at 96 DPI.
    void countdownColonAsAt96_data() { addScreenRows(fullHdNotTheFirst); }
    void countdownColonAsAt96() {
        QFETCH(QString, screen);
        const auto gaps = [this](const QString &screen) {
            const QRect minutes = ink(screen, "Label4_0"), colon = ink(screen, "Label4_2"),
                        seconds = ink(screen, "Label4_1");
            return QPair<int, int>(colon.left() - minutes.right() - 1, seconds.left() - colon.right() - 1);
        };
        const QPair<int, int> gap = gaps(screen), gap96 = gaps(QLatin1String(Screens[0].name));
        QVERIFY(gap96.first > 0 && gap96.second > 0);
        QVERIFY2(qAbs(gap.first - gap96.first) <= 2 && qAbs(gap.second - gap96.second) <= 2,
                 qPrintable(QStringLiteral("gaps round the colon %1 and %2 pixels, at 96 dpi %3 and %4")
                                .arg(gap.first)
                                .arg(gap.second)
                                .arg(gap96.first)
                                .arg(gap96.second)));
    }

    // "暂无照片" once wrapped one character a line: it keeps the lines it has at 96 DPI.
    void photoLabelLinesAsAt96_data() { addScreenRows(fullHdNotTheFirst); }
    void photoLabelLinesAsAt96() {
        QFETCH(QString, screen);
        const auto lines = [this](const QString &screen) {
            for (const Item &item : run(screen))
                if (item.name == QLatin1String("Label7"))
                    return item.lines;
            return 0;
        };
        QVERIFY(lines(QLatin1String(Screens[0].name)) > 0);
        QCOMPARE(lines(screen), lines(QLatin1String(Screens[0].name)));
    }
};

int main(int argc, char **argv) {
    const QString output = qEnvironmentVariable(OutputVariable);
    QApplication app(argc, argv);
    if (!output.isEmpty())
        return measureExamTexts(
            output,
            Screens[qBound(0, qEnvironmentVariableIntValue(ScreenVariable), int(std::size(Screens)) - 1)]);
    TestExamTextFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exam_textfit.moc"
