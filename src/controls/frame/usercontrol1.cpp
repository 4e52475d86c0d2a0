// SPDX-License-Identifier: MIT
#include "usercontrol1.h"

#include "frameart.h"
#include "frameimage.h"

#include "controls/base/propertybag.h"
#include "controls/base/twips.h"
#include "controls/base/virtualkeys.h"
#include "controls/base/windowlook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>


namespace {
// Default caption colour; WriteProperties also compares Forecolor against it.
const QColor DefaultForeColor(0, 0, 255);
const QString DefaultCaption = QStringLiteral("Brivon软件");
// Default design extent in twips: the frame's starting size, and the default of ScaleWidth and
// ScaleHeight when they are read and written.
constexpr float DesignWidth = 8220;
constexpr float DesignHeight = 5910;

// The caption takes the mouse over its own text, so a press there never reaches the
// title piece beneath it nor the frame's surface.
class CaptionLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Accepting each mouse event stops Qt from passing it on to the parent, so the title piece's
    // drag and the frame's Click never see it.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
};

using FrameArt::Piece;

// Margins are held as whole twips; every value read from a piece goes through Twips::roundHalfEven
// here.
int WholeTwips(double v) { return Twips::roundHalfEven(v); }

// Buttons as a bit mask: left 1, right 2, middle 4. For example, left and middle held together
// give 5, and any other button adds nothing.
qint16 MouseButtonCode(Qt::MouseButtons b)
{
    qint16 code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Modifiers as a bit mask: Shift 1, Control 2, Alt 4. For example, Control with Alt gives 6.
qint16 ShiftCode(Qt::KeyboardModifiers m)
{
    qint16 code = 0;
    if (m & Qt::ShiftModifier)
        code |= 1;
    if (m & Qt::ControlModifier)
        code |= 2;
    if (m & Qt::AltModifier)
        code |= 4;
    return code;
}

} // namespace

UserControl1::UserControl1(QWidget *parent) : QWidget(parent)
{
    // The surface: twips as its unit (Twips helper), painted in the panel colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PanelColour);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);
    // Clicking the frame may take the focus like any control; keys it does not use go on to
    // the host window.
    setFocusPolicy(Qt::ClickFocus);
    // The frame starts at the design extent; ReadProperties later resizes it to the stored
    // ScaleWidth and ScaleHeight, and SkinForm then fits it to the window.
    resize(Twips::toPixelsX(DesignWidth), Twips::toPixelsY(DesignHeight));

    // Created bottom to top, so that each piece lies above the ones before it.
    Image1 = new FrameImage(this, {0, 0, 2175, 825}, false, ArtPicture(Piece::TitleLeft));
    Image2 = new FrameImage(this, {2040, 0, 3405, 825}, true, ArtPicture(Piece::TitleMiddle));
    Image3 = new FrameImage(this, {5400, 0, 2610, 825}, false, ArtPicture(Piece::TitleRight));
    Image4 = new FrameImage(this, {0, 720, 285, 3000}, true, ArtPicture(Piece::EdgeLeft));
    Image5 = new FrameImage(this, {7800, 960, 300, 2535}, true, ArtPicture(Piece::EdgeRight));
    Image6 = new FrameImage(this, {0, 5280, 390, 450}, false, ArtPicture(Piece::CornerBottomLeft));
    Image7 = new FrameImage(this, {480, 5520, 3900, 225}, true, ArtPicture(Piece::EdgeBottom));
    Image8 = new FrameImage(this, {7560, 5520, 510, 285}, false, ArtPicture(Piece::CornerBottomRight));
    Image9 = new FrameImage(this, {300, 250, 225, 240}, true, ArtPicture(Piece::TitleIcon));
    // m_defaultIcon keeps the default's cache key, so Image9's art callback can tell whether
    // setIcon has replaced the icon.
    m_icon = QIcon(Image9->Picture());
    m_defaultIcon = m_icon;

    // A CaptionLabel, so a press on the caption text does not reach the title piece beneath it and
    // start a window move.
    Label1 = new CaptionLabel(DefaultCaption, this);
    Label1->setMouseTracking(true);
    Label1->move(Twips::toPixelsX(600), Twips::toPixelsY(315));
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, DefaultForeColor);
    Label1->setPalette(lp);
    // The label is sized to its text; every later change of text calls adjustSize again, or long
    // captions would be cut off.
    Label1->adjustSize();

    // Frame1 stays hidden. The nine pictures it holds are only sources that ButtonMouseDown,
    // ButtonMouseMove and TitleRightMouseMove copy onto the visible buttons.
    Frame1 = new QWidget(this);
    Frame1->setGeometry(Twips::toPixels(5280, 2760, 2295, 2535));
    Frame1->hide();
    // Every held picture sits at Frame1's origin; only its picture is ever used.
    auto held = [this](Piece piece, double w, double h) {
        return new FrameImage(Frame1, {0, 0, w, h}, false, ArtPicture(piece));
    };
    Image10 = held(Piece::MinimiseHover, 435, 480);
    Image11 = held(Piece::MinimisePressed, 435, 480);
    Image12 = held(Piece::MinimiseNormal, 435, 480);
    Image13 = held(Piece::MaximiseHover, 390, 450);
    Image14 = held(Piece::MaximisePressed, 390, 450);
    Image15 = held(Piece::MaximiseNormal, 390, 450);
    Image16 = held(Piece::CloseHover, 510, 510);
    Image17 = held(Piece::ClosePressed, 510, 510);
    Image18 = held(Piece::CloseNormal, 510, 510);

    // Each button starts with a picture of its own, so that it is not the very picture
    // held in Frame1 even though it looks the same.
    Image19 = new FrameImage(this, {6590, 100, 435, 480}, false, ArtPicture(Piece::MinimiseNormal, true));
    Image20 = new FrameImage(this, {7000, 130, 390, 450}, false, ArtPicture(Piece::MaximiseNormal, true));
    Image21 = new FrameImage(this, {7400, 100, 510, 510}, false, ArtPicture(Piece::CloseNormal, true));

    // Every shown piece is drawn for the device it is painted on; the border pieces draw
    // the outline along the window's rounded cut.
    for (FrameImage *piece : {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8}) {
        // DrawPiece finds the piece by the cache key of its current picture and redraws the art
        // for the request. A picture that ArtPicture did not make falls back to its own image.
        piece->setArt([this, piece](const FrameImage::ArtRequest &r) { return DrawPiece(piece, r); });
        // Only the eight border and title pieces follow the window's cut; the buttons and the icon
        // do not.
        piece->setCutOutline(FrameArt::Outline);
    }
    for (FrameImage *piece : {Image19, Image20, Image21})
        piece->setArt([this, piece](const FrameImage::ArtRequest &r) { return DrawPiece(piece, r); });
    // While m_icon still has the default's cache key, the icon is drawn as art. After setIcon, the
    // icon's pixmap at the requested size and ratio 1 is used, or an empty image for a null icon.
    Image9->setArt([this](const FrameImage::ArtRequest &r) {
        if (m_icon.cacheKey() == m_defaultIcon.cacheKey())
            return DrawPiece(Image9, r);
        return m_icon.isNull() ? QImage() : m_icon.pixmap(r.size, 1.0).toImage();
    });

    // A press on any of the three title pieces reaches TitleMouseDown, which only acts on the left
    // button.
    for (FrameImage *title : {Image1, Image2, Image3})
        connect(title, &FrameImage::mouseDown, this,
                [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { TitleMouseDown(b); });
    // Moving over the right title piece, where the buttons sit, returns any button showing a hover
    // or pressed picture to its normal one.
    connect(Image3, &FrameImage::mouseMove, this, [this] { TitleRightMouseMove(); });
    for (FrameImage *button : {Image19, Image20, Image21}) {
        // A press shows the button's pressed picture and a move shows its hover picture. Nothing
        // puts back the normal picture except TitleRightMouseMove.
        connect(button, &FrameImage::mouseDown, this, [this, button] { ButtonMouseDown(button); });
        connect(button, &FrameImage::mouseMove, this, [this, button] { ButtonMouseMove(button); });
    }
    connect(Image19, &FrameImage::clicked, this, &UserControl1::MinimiseClick);
    connect(Image20, &FrameImage::clicked, this, &UserControl1::MaximiseClick);
    connect(Image21, &FrameImage::clicked, this, &UserControl1::CloseClick);

    // InitProperties takes the margins from the pieces' sizes before Resize lays the pieces out
    // for the design extent.
    InitProperties();
    Resize();
}

UserControl1::~UserControl1() = default;

// Records which piece a picture shows, keyed by its cache key, for DrawPiece. With ownCopy the
// picture is a new pixmap with its own key. The first move over the right title piece therefore
// sees each button differ from its held normal picture and sets it once.
QPixmap UserControl1::ArtPicture(FrameArt::Piece piece, bool ownCopy)
{
    const QPixmap design = FrameArt::picture(piece);
    const QPixmap picture = ownCopy ? QPixmap::fromImage(design.toImage().copy()) : design;
    m_artPieces.insert(picture.cacheKey(), piece);
    return picture;
}

QImage UserControl1::DrawPiece(const FrameImage *image, const FrameImage::ArtRequest &r) const
{
    const auto it = m_artPieces.constFind(image->Picture().cacheKey());
    // A picture that is not recorded, such as a set icon, is returned unchanged.
    if (it == m_artPieces.constEnd())
        return image->Picture().toImage();
    // The device pixels of a neighbouring piece, seen from this one.
    const auto deviceSizeOf = [&](const FrameImage *other) {
        return image->shownDeviceRect(r.toDevice, QRectF(other->geometry().translated(-image->pos()))).size();
    };
    QSize size = r.size;
    QSize borders;
    switch (*it) {
    case Piece::TitleMiddle:
    // Pieces that stretch along one axis are drawn one pixel long in that axis.
    case Piece::EdgeBottom: size.setWidth(1); break;
    case Piece::EdgeLeft:
    case Piece::EdgeRight: size.setHeight(1); break;
    // Each bottom corner takes the width of its side edge and the height of the bottom edge, as
    // they are shown in device pixels.
    case Piece::CornerBottomLeft: borders = {deviceSizeOf(Image4).width(), deviceSizeOf(Image7).height()}; break;
    case Piece::CornerBottomRight: borders = {deviceSizeOf(Image5).width(), deviceSizeOf(Image7).height()}; break;
    case Piece::TitleIcon: {
        // Drawn at its own proportions and stretched into the piece, as its picture is.
        const int side = std::max(1, int(std::lround(FrameArt::designSize(Piece::TitleIcon).width() * r.scale)));
        size = {side, side};
        break;
    }
    default: break;
    }
    return FrameArt::draw(*it, size, r.scale, borders);
}

void UserControl1::InitProperties()
{
    // Top margin from the title middle's height, left and right from the side edges' widths,
    // bottom from the bottom edge's height.
    m_toptag = WholeTwips(Image2->Height());
    m_lefttag = WholeTwips(Image4->Width());
    m_righttag = WholeTwips(Image5->Width());
    m_bottomtag = WholeTwips(Image7->Height());
}

void UserControl1::ReadProperties(const PropertyBag &bag)
{
    // Read, not written: no change is reported.
    m_explicitlyEnabled = bag.ReadProperty("Enabled", true).toBool();
    // m_explicitlyEnabled is set before setEnabled, so changeEvent finds no difference and emits
    // nothing while reading.
    setEnabled(m_explicitlyEnabled);
    m_background = bag.ReadProperty("Icon").value<QPixmap>();
    // Missing margins read as 0, not as the values InitProperties derived from the pieces.
    m_toptag = bag.ReadProperty("Toptag", 0).toInt();
    m_lefttag = bag.ReadProperty("Lefttag", 0).toInt();
    m_righttag = bag.ReadProperty("righttag", 0).toInt();
    m_bottomtag = bag.ReadProperty("Bottomtag", 0).toInt();
    Label1->setText(bag.ReadProperty("Caption", DefaultCaption).toString());
    Label1->adjustSize();
    m_background = bag.ReadProperty("Icon").value<QPixmap>();
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, bag.ReadProperty("Forecolor", DefaultForeColor).value<QColor>());
    Label1->setPalette(lp);
    // The scale origin and extent feed the twip coordinates of the mouse events and the frame's
    // size below.
    m_scaleTop = bag.ReadProperty("ScaleTop", 0.0f).toFloat();
    m_scaleWidth = bag.ReadProperty("ScaleWidth", DesignWidth).toFloat();
    m_scaleHeight = bag.ReadProperty("ScaleHeight", DesignHeight).toFloat();
    m_scaleLeft = bag.ReadProperty("ScaleLeft", 0.0f).toFloat();
    // The stored extent is the frame's size on the host's design; the host fits it to the
    // window afterwards.
    resize(std::max(0, Twips::toPixelsX(m_scaleWidth)), std::max(0, Twips::toPixelsY(m_scaleHeight)));
    // A hidden frame gets its resize event only when shown, so it is laid out here.
    if (!isVisible())
        Resize();
    update();
}

void UserControl1::WriteProperties(PropertyBag &bag) const
{
    // WA_ForceDisabled is set only by the frame's own setEnabled(false), so a disabled parent does
    // not write Enabled as false.
    bag.WriteProperty("Enabled", !testAttribute(Qt::WA_ForceDisabled), true);
    bag.WriteProperty("Toptag", m_toptag, 0);
    bag.WriteProperty("Lefttag", m_lefttag, 0);
    bag.WriteProperty("righttag", m_righttag, 0);
    bag.WriteProperty("Bottomtag", m_bottomtag, 0);
    bag.WriteProperty("Caption", Label1->text(), DefaultCaption);
    bag.WriteProperty("Icon", m_background.isNull() ? QVariant() : QVariant(m_background), QVariant());
    bag.WriteProperty("Forecolor", ForeColor(), DefaultForeColor);
    bag.WriteProperty("ScaleTop", m_scaleTop, 0.0f);
    bag.WriteProperty("ScaleWidth", m_scaleWidth, DesignWidth);
    bag.WriteProperty("ScaleHeight", m_scaleHeight, DesignHeight);
    bag.WriteProperty("ScaleLeft", m_scaleLeft, 0.0f);
}

// repaint paints at once, where update would only schedule a paint.
void UserControl1::Refresh() { repaint(); }

void UserControl1::setToptag(qint32 value)
{
    // The margin setters only store and report the value. SkinForm reads the margins again the
    // next time it fits the window.
    m_toptag = value;
    emit PropertyChanged("Toptag");
}

void UserControl1::setLefttag(qint32 value)
{
    m_lefttag = value;
    emit PropertyChanged("Lefttag");
}

void UserControl1::setRighttag(qint32 value)
{
    m_righttag = value;
    emit PropertyChanged("righttag");
}

void UserControl1::setBottomtag(qint32 value)
{
    m_bottomtag = value;
    emit PropertyChanged("Bottomtag");
}

QString UserControl1::Caption() const { return Label1->text(); }

void UserControl1::setCaption(const QString &caption)
{
    Label1->setText(caption);
    Label1->adjustSize();
    emit PropertyChanged("Caption");
}

void UserControl1::setIcon(const QIcon &icon)
{
    // m_icon is kept for Image9's art callback. A different cache key from the default makes that
    // callback draw this icon.
    m_icon = icon;
    // The icon scales itself smoothly to the title icon's size; the piece stretches the rest.
    Image9->setPicture(icon.isNull() ? QPixmap() : icon.pixmap(Image9->size()));
    emit PropertyChanged("Icon");
}

// The caption colour lives only in the label's palette; no field duplicates it.
QColor UserControl1::ForeColor() const { return Label1->palette().color(QPalette::WindowText); }

void UserControl1::setForeColor(const QColor &color)
{
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, color);
    Label1->setPalette(lp);
    emit PropertyChanged("Forecolor");
}

void UserControl1::setScaleTop(float value)
{
    m_scaleTop = value;
    emit PropertyChanged("ScaleTop");
}

void UserControl1::setScaleWidth(float value)
{
    m_scaleWidth = value;
    emit PropertyChanged("ScaleWidth");
}

void UserControl1::setScaleHeight(float value)
{
    m_scaleHeight = value;
    emit PropertyChanged("ScaleHeight");
}

void UserControl1::setScaleLeft(float value)
{
    m_scaleLeft = value;
    emit PropertyChanged("ScaleLeft");
}

double UserControl1::widthTwips() const { return Twips::fromPixelsX(width()); }
double UserControl1::heightTwips() const { return Twips::fromPixelsY(height()); }

// The fixed title ends and corners are pinned to the frame's edges, and the four stretching pieces
// span between them. For example, a frame 8220 twips wide with end pieces 2175 and 2610 wide gives
// the title middle a width of 3435.
void UserControl1::Resize()
{
    const double W = widthTwips();
    const double H = heightTwips();
    // The right edge and the bottom edge would get a negative size on a frame lower than
    // 1110 or narrower than 900 twips; they shrink to nothing like the other two.
    Image2->setWidth(std::max(0, WholeTwips(W - Image1->Width() - Image3->Width())));
    Image4->setHeight(std::max(0, WholeTwips(H - Image1->Height() - Image6->Height())));
    // The title middle and left edge are moved after the fixed pieces and are placed from Image1's
    // size alone.
    Image1->Move(0, 0);
    Image3->Move(W - Image3->Width(), 0);
    Image6->Move(0, H - Image6->Height());
    Image8->Move(W - Image8->Width(), H - Image8->Height());
    Image2->Move(Image1->Width(), 0);
    Image4->Move(0, Image1->Height());
    Image5->Move(W - Image5->Width(), Image3->Height());
    Image5->setHeight(std::max(0.0, H - Image3->Height() - Image8->Height()));
    Image7->Move(Image6->Width(), H - Image7->Height());
    Image7->setWidth(std::max(0.0, W - Image6->Width() - Image8->Width()));
    // The buttons keep fixed offsets from the title right piece's left edge, so they follow the
    // right edge as the frame widens.
    Image19->setLeft(Image3->Left() + 1190);
    Image20->setLeft(Image3->Left() + 1600);
    Image21->setLeft(Image3->Left() + 2000);
}

void UserControl1::BeginDragMove()
{
    // A widget holding the mouse grab is released first, so the window system can take over the
    // drag.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Without a native window, before the host is shown, no move starts.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void UserControl1::TitleMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        BeginDragMove();
}

void UserControl1::ButtonMouseDown(FrameImage *button)
{
    // Any button other than Image19 and Image20 falls to the close button's pressed picture.
    if (button == Image19)
        button->setPicture(Image11->Picture());
    else if (button == Image20)
        button->setPicture(Image14->Picture());
    else
        button->setPicture(Image17->Picture());
}

void UserControl1::ButtonMouseMove(FrameImage *button)
{
    if (button == Image19)
        button->setPicture(Image10->Picture());
    else if (button == Image20)
        button->setPicture(Image13->Picture());
    else
        button->setPicture(Image16->Picture());
}

void UserControl1::TitleRightMouseMove()
{
    const std::pair<FrameImage *, FrameImage *> buttons[] = {
        {Image19, Image12}, {Image20, Image15}, {Image21, Image18}};
    // Only buttons whose picture differs by cache key are set again; the others are left
    // untouched.
    for (const auto &[button, normal] : buttons)
        if (button->Picture().cacheKey() != normal->Picture().cacheKey())
            button->setPicture(normal->Picture());
}

void UserControl1::MinimiseClick()
{
    // The normal state: a maximised host is restored, any other keeps its state.
    QWidget *host = window();
    // showNormal also brings back a minimised or full-screen host; a normal host is left as it is.
    if (host->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        host->showNormal();
}

void UserControl1::MaximiseClick() { window()->showMaximized(); }

void UserControl1::CloseClick() { window()->close(); }

void UserControl1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs after the base handler on every size change, so the pieces always match the frame's
    // current size.
    Resize();
}

void UserControl1::paintEvent(QPaintEvent *)
{
    // Without a background picture, only the palette fill from autoFillBackground shows.
    if (m_background.isNull())
        return;
    QPainter p(this);
    // Drawn at its own size from the origin, not scaled to the frame.
    p.drawPixmap(0, 0, m_background);
}

void UserControl1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Only a change of the frame's own setting is reported; disabling an ancestor changes
        // isEnabled without WA_ForceDisabled and emits nothing.
        const bool explicitlyEnabled = !testAttribute(Qt::WA_ForceDisabled);
        if (explicitlyEnabled != m_explicitlyEnabled) {
            m_explicitlyEnabled = explicitlyEnabled;
            emit PropertyChanged("Enabled");
        }
    }
}

void UserControl1::mousePressEvent(QMouseEvent *event)
{
    qint16 button = MouseButtonCode(event->button());
    qint16 shift = ShiftCode(event->modifiers());
    // The position in twips, offset by ScaleLeft and ScaleTop. At 15 twips per pixel with
    // ScaleLeft 0, x = 10 gives 150.
    float x = float(m_scaleLeft + event->position().x() * Twips::perPixelX());
    float y = float(m_scaleTop + event->position().y() * Twips::perPixelY());
    if (event->button() == Qt::LeftButton)
        m_mouseDownOnSurface = true;
    emit MouseDown(button, shift, x, y);
}

void UserControl1::mouseMoveEvent(QMouseEvent *event)
{
    // buttons(), not button(): a move has no single button, so every held one is reported.
    qint16 button = MouseButtonCode(event->buttons());
    qint16 shift = ShiftCode(event->modifiers());
    float x = float(m_scaleLeft + event->position().x() * Twips::perPixelX());
    float y = float(m_scaleTop + event->position().y() * Twips::perPixelY());
    emit MouseMove(button, shift, x, y);
}

void UserControl1::mouseReleaseEvent(QMouseEvent *event)
{
    qint16 button = MouseButtonCode(event->button());
    qint16 shift = ShiftCode(event->modifiers());
    float x = float(m_scaleLeft + event->position().x() * Twips::perPixelX());
    float y = float(m_scaleTop + event->position().y() * Twips::perPixelY());
    emit MouseUp(button, shift, x, y);
    if (event->button() == Qt::LeftButton && m_mouseDownOnSurface) {
        m_mouseDownOnSurface = false;
        // A left release outside the frame, after the press was dragged away, gives MouseUp but no
        // Click.
        if (rect().contains(event->position().toPoint()))
            emit Click();
    }
}

void UserControl1::mouseDoubleClickEvent(QMouseEvent *)
{
    emit DblClick();
}

void UserControl1::keyPressEvent(QKeyEvent *event)
{
    qint16 code = qint16(VirtualKeyFromQtKey(event->key(), event->modifiers()));
    qint16 shift = ShiftCode(event->modifiers());
    emit KeyDown(code, shift);
    const QString text = event->text();
    // KeyPress is sent only when the first character lies below 0x100. For example, 'a' sends 97,
    // while a character above 0xFF sends nothing.
    if (!text.isEmpty() && text.at(0).unicode() < 0x100) {
        qint16 ascii = qint16(text.at(0).unicode());
        emit KeyPress(ascii);
    }
    // The key is ignored so it goes on to the host window after KeyDown and KeyPress.
    event->ignore();
}

void UserControl1::keyReleaseEvent(QKeyEvent *event)
{
    qint16 code = qint16(VirtualKeyFromQtKey(event->key(), event->modifiers()));
    qint16 shift = ShiftCode(event->modifiers());
    emit KeyUp(code, shift);
    // The release is also ignored, so the host window sees it after KeyUp.
    event->ignore();
}
