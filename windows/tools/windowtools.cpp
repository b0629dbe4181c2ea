/*
 * Builds the tool palette from a table of button places, pictures and kinds, and keeps its window
 * place in the settings. The constructor creates the controls first, then binds the menu items
 * through the host, and runs the open handlers last, when the controls exist. Button actions,
 * pop-up changes and presses on the terrain label are passed to handler methods of the window.
 * InitMe reads the stored place, while moving, resizing and closing write it back.
 */
#include "windows/tools/windowtools.h"

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/editorhost.h"
#include "windows/common/windowhousekeeping.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

using Kind = BevelButtonTool::Kind;

// One row of kTools, whose position in the table is the button's index. The picture is held as a
// function, so it is fetched when the button is created rather than when the table is set up.
// Button 0 has none, and CreateTool must not call it there.
struct ToolSettings {
    int left;
    int top;
    const QImage& (*icon)();
    const char* helpTag;
    Kind kind;
    bool menu;
};

// The tool buttons as the palette is built; button 0 has its caption instead of an icon.
const ToolSettings kTools[WindowTools::kButtonCount] = {
    { 1, 1, nullptr, "", Kind::Push, false },
    { 1, 40, Pictures::imagePointerT, "switch to terrain element editing", Kind::Toggle, false },
    { 37, 40, Pictures::imageBridge, "switch to bailey bridge data editing", Kind::Toggle, false },
    { 1, 66, Pictures::imagePencilT, "set terrain element", Kind::Toggle, false },
    { 37, 66, Pictures::imagePipetteT, "select this terrain element", Kind::Toggle, false },
    { 1, 92, Pictures::imageRectT, "set terrain element rectangle", Kind::Toggle, false },
    { 37, 92, Pictures::imageLineT, "set terrain element line", Kind::Toggle, false },
    { 1, 118, Pictures::imageTreeT, "tree shadow patch tool", Kind::Sticky, true },
    { 37, 118, Pictures::imageFillT, "flood fill terrain", Kind::Toggle, false },
    { 1, 144, Pictures::imageFillColorT, "BGM-color-based terrain flood fill", Kind::Sticky, false },
    { 37, 144, Pictures::imageFillBorderT, "terrain bordering", Kind::Toggle, false },
    { 1, 243, Pictures::imagePointerE, "switch to elevation editing", Kind::Toggle, false },
    { 37, 243, Pictures::imagePipetteE, "select this elevation", Kind::Toggle, false },
    { 1, 269, Pictures::imagePencilE, "set elevation", Kind::Toggle, false },
    { 37, 269, Pictures::imageBrushE, "brush elevation", Kind::Toggle, false },
    { 1, 295, Pictures::imagePlusE, "increase elevation", Kind::Toggle, false },
    { 37, 295, Pictures::imageMinusE, "decrease elevation", Kind::Toggle, false },
    { 1, 321, Pictures::imageLineE, "set elevation line", Kind::Toggle, false },
    { 37, 321, Pictures::imageFillE, "flood fill elevation", Kind::Toggle, false },
    { 1, 366, Pictures::imagePointerL, "switch to LOS editing and select LOS tile", Kind::Toggle, false },
    { 37, 366, Pictures::imageSvS, "select LOS view mode", Kind::Push, true },
    { 1, 392, Pictures::imagePencilL, "set LOS visible", Kind::Toggle, false },
    { 37, 392, Pictures::imageEraserL, "set LOS unvisible", Kind::Toggle, false },
    { 1, 417, Pictures::imageInvertL, "LOS invert", Kind::Toggle, false },
    { 37, 417, Pictures::imageLayer1L, "select LOS layer write-through mode", Kind::Push, true },
    { 1, 463, Pictures::imagePointerR, "switch to roof editing and select roof", Kind::Toggle, false },
    { 37, 463, Pictures::imageBridge, "switch to VE2-Bridg### graphics editing and select a bridge graphics",
        Kind::Toggle, false },
    { 1, 489, Pictures::imageRectR, "define area for new roof by rectangle", Kind::Toggle, false },
    { 37, 489, Pictures::imagePolyR, "define area for new roof by polygon", Kind::Toggle, false },
    { 1, 515, Pictures::imageDefineR, "define selected area as roof", Kind::Push, false },
    { 37, 515, Pictures::imageEraserR, "delete roof", Kind::Toggle, false },
};

// Bevel-like buttons on which the pressed tool stands out at a glance: sunk in blue, under a dark blue frame.
// The menu buttons carry the program's small black triangle in their lower right corner.
const char* const kToolButtonStyle = R"(
BevelButtonTool {
    border: 1px solid #8c8c8c;
    border-radius: 3px;
    padding: 0px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #dcdcdc);
}
BevelButtonTool:hover { border-color: #555555; }
BevelButtonTool:pressed { background: #bcbcbc; }
BevelButtonTool:checked {
    border: 1px solid #123f7a;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8eb0de, stop:1 #c3d6f0);
}
BevelButtonTool:disabled { border-color: #c4c4c4; background: #efefef; }
BevelButtonTool::menu-indicator {
    image: url(:/pictures/blacktriangleformenu.svg);
    subcontrol-origin: padding;
    subcontrol-position: right bottom;
    width: 6px;
    height: 4px;
    right: 1px;
    bottom: 1px;
}
)";

QFont PointFont(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

WindowTools& WindowTools::Instance()
{
    return Built([] { return new WindowTools(NewSettings(), NewHost()); });
}

WindowTools::WindowTools(AppSettings& settings, EditorHost& host, QWidget* parent)
    : FloatingWindow(parent)
    , isAltClick(gmIsAltClick)
    , settings_(settings)
    , host_(host)
{
    setObjectName(QStringLiteral("WindowTools"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    for (int index = 0; index < kButtonCount; ++index)
        BevelButtonTool_Open(index);
    PopupMenuElevation_Open();
    Event_Open();
}

WindowTools::~WindowTools() = default;

void WindowTools::Layout()
{
    setWindowTitle(QStringLiteral("Tools"));
    // The right-hand buttons start at 37 and are 32 wide, ending at 69, so a width of 70 just
    // holds both columns. The minimum height is far below what the buttons need: a short window
    // cuts off the lower ones.
    resize(70, 548);
    setMinimumSize(70, 50);
    setMaximumSize(32000, 32000);
    InitResources();
    // The rules select by the class name BevelButtonTool, so renaming that class would lose the
    // look.
    setStyleSheet(QString::fromLatin1(kToolButtonStyle));
}

void WindowTools::CreateControls()
{
    _CreateControls0();
}

void WindowTools::_CreateControls0()
{
    // The lists in this method name each index from 0 to 30 once; an index left out would stay
    // null in tools_.
    CreateTool(0);
    staticTextElevation_ = CreateLabel("StaticTextElevation", QStringLiteral("Elevation:"), 1, 208);
    for (int index : { 11, 12, 13, 14 })
        CreateTool(index);
    staticTextTerrain_ = CreateLabel("StaticTextTerrain", QStringLiteral("Terrain:"), 1, 24);
    // A QLabel has no click signal, so its presses are caught in eventFilter.
    staticTextTerrain_->installEventFilter(this);
    for (int index : { 1, 2, 3, 4, 15, 16, 5, 6 })
        CreateTool(index);
    popupMenuElevation_ = CreatePopupMenu("PopupMenuElevation", QStringLiteral("actual selected elevation"), 5, 223);
    // Connected while the pop-up is still empty, so filling it later signals a change here unless
    // signals are blocked.
    connect(popupMenuElevation_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuElevation_Change(); });
    staticTextLos_ = CreateLabel("StaticTextLos", QStringLiteral("LOS:"), 1, 350);
    for (int index : { 19, 20, 21, 22 })
        CreateTool(index);
    staticTextRoof_ = CreateLabel("StaticTextRoof", QStringLiteral("Roof:"), 1, 447);
    for (int index : { 25, 26, 27, 28, 29, 30, 23, 7, 24, 8 })
        CreateTool(index);
    staticTextPensize_ = CreateLabel("StaticTextPensize", QStringLiteral("Pen size:"), 1, 170);
    popupMenuPensize_ = CreatePopupMenu(
        "PopupMenuPensize", QStringLiteral("actual selected pen size for terrain and elevation editing"), 5, 185);
    // The label is the width that the pencils paint for the size; there is no width 4.
    for (const char* size :
        { "1", "2", "3", "5", "7", "9", "11", "13", "15", "17", "19", "21", "23", "25", "27", "29" })
        popupMenuPensize_->addItem(QString::fromLatin1(size));
    // Index and width differ: from index 2 on the width is twice the index less 1, so index 3 is
    // width 5 and index 15 is width 29.
    popupMenuPensize_->setCurrentIndex(0);
    // Connected after filling, because a QComboBox selects its first item by itself and would
    // otherwise run the change handler during construction.
    connect(popupMenuPensize_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuPensize_Change(); });
    for (int index : { 17, 18, 9, 10 })
        CreateTool(index);
}

void WindowTools::CreateTool(int index)
{
    const ToolSettings& tool = kTools[index];
    // The window owns the button as its parent; tools_ only points to it.
    auto* button = new BevelButtonTool(index, tool.kind, this);
    tools_[size_t(index)] = button;
    // Font and geometry have to precede SetCaption: its fitting starts from these 12 points and,
    // for button 0, has 68 - 8 = 60 pixels of room.
    button->setFont(PointFont(font(), 12));
    if (index == 0) {
        button->setGeometry(tool.left, tool.top, 68, 22);
        button->SetCaption(QStringLiteral("VH"));
    }
    else {
        button->setGeometry(tool.left, tool.top, 32, 22);
        button->SetIcon(tool.icon());
        button->SetHelpTag(QString::fromLatin1(tool.helpTag));
    }
    if (tool.menu)
        button->GiveMenu(index != 7); // a plain click chooses the tree patch tool; 20 and 24 only choose
    connect(button, &BevelButtonTool::Action, this, &WindowTools::BevelButtonTool_Action);
}

QLabel* WindowTools::CreateLabel(const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(PointFont(font(), 9));
    label->setGeometry(left, top, 68, 14);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QComboBox* WindowTools::CreatePopupMenu(const char* name, const QString& helpTag, int left, int top)
{
    auto* popup = new QComboBox(this);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setFont(PointFont(font(), 9));
    popup->setGeometry(left, top, 60, 20);
    popup->setToolTip(helpTag);
    popup->setFocusPolicy(Qt::NoFocus);
    // a long list of elevations scrolls rather than covering the screen
    popup->setMaxVisibleItems(20);
    return popup;
}

BevelButtonTool* WindowTools::Tool(int index) const
{
    // Null for an index outside 0 to 30, so a caller with an unchecked index has to test the
    // result.
    return index >= 0 && index < kButtonCount ? tools_[size_t(index)] : nullptr;
}

void WindowTools::AddMenuHandlers()
{
    host_.BindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
    host_.BindMenuItem(
        this, QStringLiteral("MenuVisibilityTerrain"), [this] { return _MenuVisibilityTerrain_Action(); });
}

bool WindowTools::_MenuFileClose_Action()
{
    // Goes through closeEvent, so Event_Close runs here just as it does for the title bar's close
    // button.
    close();
    return false;
}

// ---- placement

void WindowTools::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // A stored height below the minimum is raised to it, for example 0 to 50; the width is passed
    // on as stored.
    const QRect stored(entry.Left, entry.Top, entry.Width, std::max(entry.Height, minimumHeight()));
    ApplyPlace(*this, PalettePlace(*this, stored, host_.EditorWindow()), LateReport::Ignored);
}

void WindowTools::ShowMeNow()
{
    InitMe();
    setVisible(true);
    show();
    raise();
}

void WindowTools::TransferWindowSizeToGlobalProperties()
{
    // On null the stored size stays as it was. Otherwise the size is written no smaller than the
    // window's minimum.
    if (WindowCoordinatesClass* entry = KeepGoodPlace(settings_, kWindowNumber, *this)) {
        entry->Width = std::max(width(), minimumWidth());
        entry->Height = std::max(height(), minimumHeight());
    }
}

void WindowTools::LetWindowLayersFollowMyTitleBar()
{
    // Runs on each move and resize, so without this test the layers would follow the palette even
    // when bound to another window.
    if (settings_.gLayerBoundToWindow == kWindowNumber)
        host_.LayersFollowParentWindow(kWindowNumber);
}

void WindowTools::Event_Moved()
{
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowTools::Event_Resized()
{
    // This may raise a nested resize event, which finds the height at the minimum and so does not
    // resize again.
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowTools::Event_Close()
{
    host_.HideTerrainTable();
    TransferWindowSizeToGlobalProperties();
}

void WindowTools::closeEvent(QCloseEvent* event)
{
    // Called while the window is still open, so its last place and size can be stored.
    Event_Close();
    event->accept();
}

void WindowTools::moveEvent(QMoveEvent*)
{
    // Qt holds back moves and resizes of a hidden window until it is shown, so these handlers can
    // also run without the user dragging anything.
    Event_Moved();
}

void WindowTools::resizeEvent(QResizeEvent*)
{
    Event_Resized();
}

bool WindowTools::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == staticTextTerrain_ && event->type() == QEvent::MouseButtonPress) {
        // The position is relative to the label, not the window: with the label at (1, 24), a
        // press at (10, 30) in the window arrives as (9, 6).
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // True ends the press here; false lets the label receive it as well.
        return StaticTextTerrain_MouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}
