/*
 * Builds the layer palette as a strip of checkable buttons plus a text line, and passes each click
 * on to the window it currently serves. The constructor sets size limits first, then creates the
 * controls, then opens: opening clamps the stored size to those limits and writes fonts and states
 * into the controls, so this order has to stay. Clicks travel outwards through
 * ThisBevelButtonAction, while states set by the program come in through SetButtonValue with
 * signals blocked, so the two directions do not feed each other. Placement works from the stored
 * window coordinates, not from the live windows.
 */
#include "windows/layers/windowlayers.h"

#include "model/appsettings.h"
#include "model/layersettings.h"
#include "windows/common/editorhost.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/layers/layerssupportedwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Also the maximum width: the palette can be made narrower than the full strip but not wider.
constexpr int kWidth = 435;
constexpr int kHeight = 20;

// Flat strip buttons on which a shown layer stands out at a glance: pressed in dark green with white text.
const char* const kLayerButtonStyle = R"(
QToolButton {
    border: 1px solid #6f8f3f;
    border-radius: 3px;
    padding: 0px;
    color: #1c2a0c;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfff2, stop:1 #dcebc0);
}
QToolButton:hover { border-color: #3d5a17; }
QToolButton:checked {
    border: 1px solid #1f3d0a;
    color: white;
    font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f7a1c, stop:1 #5c9c2c);
}
QToolButton:disabled { border-color: #b5c79a; color: #98a88a; background: #e6efd6; }
)";

struct ButtonDesign {
    const char* name;
    // The left edges lie 48 pixels apart: a 45 pixel button and a gap of 3. The last one ends at
    // 243 + 45 = 288, just before the text line at 295.
    int left;
    const char* caption;
    const char* helpTag;
};

// By layer number; the strip reads BGM, Interior, Shadow, Trunks, Tree, Color from the left.
const ButtonDesign kButtons[WindowLayers::kLayerCount] = {
    { "BevelButtonBGM", 3, "BGM", "make BGM layer visible" },
    { "BevelButtonAddedInterior", 51, "Interior", "make added interior background image layer visible" },
    { "BevelButtonShadow", 99, "Shadow", "make Shadow layer visible" },
    { "BevelButtonTrunks", 147, "Trunks", "make Trunks layer visible" },
    { "BevelButtonTreeImage", 195, "Tree", "make tree images overlay visible" },
    { "BevelButtonFalschfarben", 243, "Color", "make terrain-coloring layer visible" },
};

// Text sizes are those of a screen of 72 pixels an inch: a size of 10 is 10 pixels (one more for the
// wider fonts here), in a narrower cut of the font where it has one, so the captions fit their buttons.
QFont PointFont(const QFont& base, int points)
{
    QFont font = base;
    // The lower bound keeps the size positive, as setPixelSize requires: 0 or a negative size
    // gives 2 pixels.
    font.setPixelSize(std::max(points, 1) + 1);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace

WindowLayers& WindowLayers::Instance()
{
    return Built([] { return new WindowLayers(NewSettings(), NewHost()); });
}

WindowLayers::WindowLayers(AppSettings& settings, EditorHost& host, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , host_(host)
{
    setObjectName(QStringLiteral("WindowLayers"));
    Layout();
    _CreateControls0();
    Event_Open();
}

WindowLayers::~WindowLayers() = default;

void WindowLayers::Layout()
{
    setWindowTitle(QStringLiteral("Visible Layers"));
    resize(kWidth, kHeight);
    // At 49 pixels the first button, which spans 3 to 48, still fits.
    setMinimumSize(49, kHeight);
    setMaximumSize(kWidth, 32000);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(204, 255, 102));
    setPalette(colours);
    setStyleSheet(QString::fromLatin1(kLayerButtonStyle));
}

void WindowLayers::_CreateControls0()
{
    // In the order of the design: the status line lies between the trunk and tree buttons.
    for (int layer : { 0, 2, 3 })
        CreateButton(
            layer, kButtons[layer].name, kButtons[layer].left, kButtons[layer].caption, kButtons[layer].helpTag);
    staticTextSelected_ = new QLabel(this);
    staticTextSelected_->setObjectName(QStringLiteral("StaticTextSelected"));
    staticTextSelected_->setGeometry(295, 2, 141, 16);
    staticTextSelected_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    staticTextSelected_->setToolTip(QStringLiteral("the actual selected value at your mouse pointer"));
    QPalette black = staticTextSelected_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    staticTextSelected_->setPalette(black);
    for (int layer : { 4, 5, 1 })
        CreateButton(
            layer, kButtons[layer].name, kButtons[layer].left, kButtons[layer].caption, kButtons[layer].helpTag);
}

QToolButton* WindowLayers::CreateButton(int layer, const char* name, int left, const char* caption, const char* helpTag)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(helpTag));
    button->setCheckable(true);
    button->setChecked(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, 2, 45, 16);
    // The array only refers to the button; the palette owns it as its parent. Other methods use
    // these pointers unchecked, so each layer must have been created before they run.
    buttons_[std::size_t(layer)] = button;
    // The signal is clicked, not toggled, because setChecked does not raise it. The value passed
    // is the state after the click, that is, the visibility being asked for.
    connect(
        button, &QToolButton::clicked, this, [this, layer](bool checked) { ThisBevelButtonAction(layer, checked); });
    return button;
}

QToolButton* WindowLayers::Button(int layer) const
{
    // A number outside 0 to 5 gives null, which lets the two setters below ignore it.
    return layer >= 0 && layer < kLayerCount ? buttons_[std::size_t(layer)] : nullptr;
}

void WindowLayers::SetButtonValue(int layer, bool pressed)
{
    if (QToolButton* button = Button(layer)) {
        // Blocks the button's signals until the end of this scope, so the served window can write
        // a state back from within its own click handling without starting another round.
        const QSignalBlocker quiet(button);
        button->setChecked(pressed);
    }
}

void WindowLayers::SetButtonEnabled(int layer, bool enabled)
{
    if (QToolButton* button = Button(layer))
        button->setEnabled(enabled);
}

void WindowLayers::ShowSelectedText(const QString& text)
{
    // Text that arrives while the palette is hidden is dropped, not kept for later.
    if (isVisible())
        staticTextSelected_->setText(text);
}

// ---- the window served

void WindowLayers::SetSupportedWindow(QWidget* window)
{
    supportedWidget_ = window;
    // This second pointer reaches the same object through its other base class, and is null if the
    // window lacks that base or is null itself. Unlike the QPointer it does not clear itself when
    // the window is destroyed, so it may be used only after supportedWidget_ has been tested.
    supported_ = dynamic_cast<LayersSupportedWindow*>(window);
    if (!supported_)
        return;
    // Buttons 0 and 4 serve both kinds of window, so their caption, tooltip and state are switched
    // together. The states come from separate settings for each kind, which keeps the editor's
    // choices apart from the overview's.
    const bool editor = supported_->LayersKind() == LayersSupportedWindow::Kind::Editor;
    QToolButton* background = buttons_[0];
    QToolButton* tree = buttons_[4];
    if (editor) {
        background->setText(QStringLiteral("BGM"));
        background->setToolTip(QStringLiteral("make BGM layer visible"));
        SetButtonValue(0, settings_.gLayerActiveBGM);
        tree->setText(QStringLiteral("Tree"));
        tree->setToolTip(QStringLiteral("make tree images overlay visible"));
        SetButtonValue(4, settings_.gLayerActiveTreeImage);
    }
    else {
        background->setText(QStringLiteral("OVM"));
        background->setToolTip(QStringLiteral("make OVM layer visible"));
        SetButtonValue(0, settings_.gLayerActiveOVM);
        tree->setText(QStringLiteral("Mines"));
        tree->setToolTip(QStringLiteral("make mines/explosives layer visible"));
        SetButtonValue(4, settings_.gLayerActiveExplosives);
    }
    for (int layer : { 1, 2, 3, 5 })
        buttons_[std::size_t(layer)]->setVisible(editor);
    staticTextSelected_->setVisible(editor);
}

void WindowLayers::ThisBevelButtonAction(int layer, bool visible)
{
    // The served window may have gone since it was named.
    if (supportedWidget_ && supported_)
        supported_->LayerMenuItemAction(layer, visible);
}

// ---- placement

void WindowLayers::FollowParentWindow(int window)
{
    // Entry 12 is the palette's own, so it cannot follow itself; the size test guards against a
    // shorter list of entries.
    if (window < 0 || window > 11 || std::size_t(window) >= settings_.gCoordsWindows.size())
        return;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[std::size_t(window)];
    // With Top 100, Height 600 and a vertical offset of 5, the palette's top is 105 when bound to
    // the top and 705 when bound to the bottom.
    const int top = settings_.gLayerBoundToTopOfWindow ? entry.Top + settings_.gLayerBoundYOffset
                                                       : entry.Top + entry.Height + settings_.gLayerBoundYOffset;
    // Lines up the right edges, and a positive offset moves the palette further left: Left 50,
    // Width 800, a palette 435 wide and an offset of 10 give 405.
    const int left = entry.Left + entry.Width - width() - settings_.gLayerBoundXOffset;
    setGeometry(PalettePlace(*this, QRect(left, top, width(), height()), host_.EditorWindow()));
}

void WindowLayers::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // The stored width is brought into the range 49 to 435, so 0 becomes 49 and 900 becomes 435.
    // The height gets only a lower bound of 20.
    const QRect stored(entry.Left, entry.Top, std::clamp(entry.Width, minimumWidth(), maximumWidth()),
        std::max(entry.Height, minimumHeight()));
    ApplyPlace(*this, PalettePlace(*this, stored, host_.EditorWindow()));
}

void WindowLayers::ShowMeNow()
{
    // Reads the stored entry again on each call, so a position that was not stored beforehand is
    // not what the palette returns to.
    InitMe();
    setVisible(true);
    show();
    raise();
}

void WindowLayers::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowNumber, *this, geometry());
}

void WindowLayers::AdjustFontSizeToGlobalProperties()
{
    // A stored font size of 0 or less counts as not set and falls back to 10. PointFont then adds
    // one pixel: 11 for the text line and the short captions, 10 for the longer ones.
    const int size
        = settings_.gCoordsWindows[kWindowNumber].FontSize > 0 ? settings_.gCoordsWindows[kWindowNumber].FontSize : 10;
    staticTextSelected_->setFont(PointFont(font(), size));
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // The three longer captions are a point smaller.
        const bool longer = layer >= 1 && layer <= 3;
        buttons_[std::size_t(layer)]->setFont(PointFont(font(), longer ? size - 1 : size));
    }
}

void WindowLayers::Event_Open()
{
    // Changing a window flag makes Qt hide a visible window, so this belongs before showing;
    // calling it on a visible palette means showing it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, settings_.gFloatingWindowsToGlobal);
    InitMe();
    AdjustFontSizeToGlobalProperties();
    for (int layer : { 0, 1, 2, 3, 5 })
        SetButtonValue(layer, LayerActiveSetting(settings_, layer));
    // Until an activation relabels it, the palette serves the editor with the captions as designed.
    supportedWidget_ = host_.EditorWindow();
    // Only the target is set here; captions and button visibility stay untouched, unlike in
    // SetSupportedWindow.
    supported_ = dynamic_cast<LayersSupportedWindow*>(supportedWidget_.data());
}

void WindowLayers::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
}

void WindowLayers::closeEvent(QCloseEvent* event)
{
    // The place is stored before the close is accepted, while the window still has its geometry.
    Event_Close();
    event->accept();
}
