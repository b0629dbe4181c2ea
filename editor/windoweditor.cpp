/*
 * Makes, opens and closes the main editor window and keeps its name field and two pop-ups in step
 * with the open map. Construction builds the controls and binds the menus; opening is a separate
 * step, because it reads the settings and calls the installed services. Values go both ways: the
 * map fills the controls, and a control's change signal writes back into the map and marks it
 * changed. A close request first passes the question about unsaved changes, then the clean-up, and
 * then either ends the program or, for File > Close, leads to a fresh window without a map.
 */
#include "editor/windoweditor.h"

#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/editormenuenabling.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/selection/selectedvalues.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "platform/macroman.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/windownavigation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Turns null by itself when the window is deleted, so a later Instance() makes a new window
// instead of returning a dangling one.
QPointer<WindowEditor> gInstance;
// Not owned. Each window keeps a reference to the settings it was made with, so they must outlive
// it, and a later change of this pointer reaches only windows made afterwards.
AppSettings* gApplicationSettings = nullptr;
std::function<void(WindowEditor&)> gServicesInstaller;

// The content area lays its controls out itself, as the window's sizing rules say, rather than by a layout.
class EditorContent : public QWidget {
public:
    explicit EditorContent(WindowEditor* editor)
        : QWidget(editor)
        , editor_(editor)
    {
    }

protected:
    // Hangs on the resize of the central area, whose size is what the menu bar leaves of the
    // window, so the controls are laid out for the room they really have.
    void resizeEvent(QResizeEvent*) override { editor_->AdjustWindowSizeToMapMaxSize(); }

private:
    // Not owned: the editor is also the parent, which deletes this widget.
    WindowEditor* editor_;
};

} // namespace

void WindowEditor::SetApplicationSettings(AppSettings* settings)
{
    gApplicationSettings = settings;
}

void WindowEditor::SetServicesInstaller(std::function<void(WindowEditor&)> installer)
{
    gServicesInstaller = std::move(installer);
}

bool WindowEditor::Exists()
{
    return !gInstance.isNull();
}

// Asking for the window creates it when there is none; code that only wants to know whether there
// is one uses Exists().
WindowEditor& WindowEditor::Instance()
{
    if (!gInstance)
        Create(Opening::Now);
    return *gInstance;
}

WindowEditor& WindowEditor::CreateForStartUp()
{
    Q_ASSERT(!gInstance);
    return Create(Opening::Later);
}

WindowEditor& WindowEditor::Create(Opening opening)
{
    // Without the application's settings (a tool or test that never set them) the window works on defaults.
    static AppSettings fallback;
    AppSettings& settings = gApplicationSettings ? *gApplicationSettings : fallback;
    // Built with Opening::Later even when it is to open now, since the services are not installed
    // yet. gInstance is set before Open(), so code that calls Instance() during opening gets this
    // window. While the constructor itself runs it is still null, and a call of Instance() from
    // there would start a second window.
    gInstance = new WindowEditor(settings, MenuBar1::Instance(), nullptr, Opening::Later);
    gInstance->setAttribute(Qt::WA_DeleteOnClose);
    // Set only here: a window built directly through the public constructor can close without
    // ending the program.
    gInstance->quitsOnClose_ = true;
    MenuBar1::Instance().SetMainWindow(gInstance);
    // the services first: opening shows the tool palette through them
    if (gServicesInstaller)
        gServicesInstaller(*gInstance);
    if (opening == Opening::Now)
        gInstance->Open();
    return *gInstance;
}

// Delegates with Opening::Later so that the services are in place before Open(), which calls
// showTools() on them.
WindowEditor::WindowEditor(AppSettings& settings, MenuBar1& menus, EditorServices installed, QWidget* parent)
    : WindowEditor(settings, menus, parent, Opening::Later)
{
    services = std::move(installed);
    Open();
}

WindowEditor::WindowEditor(AppSettings& settings, MenuBar1& menus, QWidget* parent, Opening opening)
    : QMainWindow(parent)
    , settings_(settings)
    , menus_(menus)
{
    setObjectName(QStringLiteral("WindowEditor"));
    Layout();
    CreateControls();
    ConnectCanvas();
    AddMenuHandlers();
    menus_.SetWindowEnableRules(this, [this](MenuBar1&) { Event_EnableMenuItems(); });
    if (opening == Opening::Now)
        Open();
}

void WindowEditor::OpenAfterStartUp()
{
    if (!opened_)
        Open();
}

void WindowEditor::Open()
{
    // Set before the opening work, so that a call of OpenAfterStartUp() from within it does not
    // open the window twice.
    opened_ = true;
    // Open handlers of the scroll bars: live scrolling follows the preference.
    for (QScrollBar* bar : { scrollBarVertical_, scrollBarHorizontal_ })
        bar->setTracking(settings_.gLiveScroll);
    Event_Open();
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be deleted.
WindowEditor::~WindowEditor() = default;

void WindowEditor::Layout()
{
    menus_.InstallOn(this);
    SetTitle(QStringLiteral("Editing"));
    resize(544, 430);
    setMinimumSize(240, 120);
    setMaximumSize(32000, 32000);
}

void WindowEditor::SetTitle(const QString& title)
{
    title_ = title;
    // Qt shows its modified mark at the place of "[*]" while setWindowModified(true) holds, and
    // nothing there otherwise. title_ is kept without the placeholder, so Title() returns the
    // plain text.
    setWindowTitle(title + QStringLiteral("[*]"));
}

void WindowEditor::CreateControls()
{
    auto* content = new EditorContent(this);
    content->setObjectName(QStringLiteral("EditorContent"));
    setCentralWidget(content);

    canvas_ = new Canvas1(content);
    canvas_->setGeometry(0, 0, 524, 410);

    // Range and value are set before the signal is connected below, so building the bars does not
    // run the scroll handler. The geometries are for the starting size: the vertical bar ends at
    // 528 + 16 = 544, the window's initial width.
    auto makeBar = [content](Qt::Orientation orientation, const char* name) {
        auto* bar = new QScrollBar(orientation, content);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(10);
        bar->setPageStep(120);
        return bar;
    };
    scrollBarVertical_ = makeBar(Qt::Vertical, "ScrollBarVertical");
    scrollBarVertical_->setGeometry(528, 0, 16, 410);
    scrollBarHorizontal_ = makeBar(Qt::Horizontal, "ScrollBarHorizontal");
    scrollBarHorizontal_->setGeometry(275, 412, 249, 16);
    for (QScrollBar* bar : { scrollBarVertical_, scrollBarHorizontal_ })
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ScrollBarValueChanged(bar); });

    editFieldMapName_ = new QLineEdit(content);
    editFieldMapName_->setObjectName(QStringLiteral("EditFieldMapName"));
    editFieldMapName_->setGeometry(1, 412, 100, 16);
    connect(editFieldMapName_, &QLineEdit::textChanged, this, [this] { EditFieldMapName_TextChange(); });

    popupMenuMudOrSnow_ = new QComboBox(content);
    popupMenuMudOrSnow_->setObjectName(QStringLiteral("PopupMenuMudOrSnow"));
    // The row number is itself the value stored in the map, so rows must keep their order and may
    // not be left out in the middle. Filling comes before connecting, so the first selection is
    // not taken for a user's change.
    popupMenuMudOrSnow_->addItems({ QStringLiteral("0 - normal weather"), QStringLiteral("1 - light mud"),
        QStringLiteral("2 - heavy mud"), QStringLiteral("3 - light snow"), QStringLiteral("4 - heavy snow") });
    popupMenuMudOrSnow_->setCurrentIndex(0);
    popupMenuMudOrSnow_->setToolTip(QStringLiteral("weather descriptor (VH3 or newer)"));
    connect(popupMenuMudOrSnow_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuMudOrSnow_Change(); });

    popupMenuNameColor_ = new QComboBox(content);
    popupMenuNameColor_->setObjectName(QStringLiteral("PopupMenuNameColor"));
    // One list serves two meanings of the same stored number, chosen by map type; the third row
    // has a meaning only as terrain type, hence its blank left half.
    popupMenuNameColor_->addItems({ QStringLiteral("0 - white   /   0 - open"),
        QStringLiteral("1 - green   /   1 - mixed"), QStringLiteral("                  /   2 - dense") });
    popupMenuNameColor_->setCurrentIndex(0);
    popupMenuNameColor_->setToolTip(
        QStringLiteral("VH3/Uvm: map-name color descriptor; VHM/Kro/VHMT: terrain type descriptor"));
    connect(popupMenuNameColor_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuNameColor_Change(); });

    contextualMenuEditing_ = new QMenu(this);
    contextualMenuEditing_->setObjectName(QStringLiteral("ContextualMenuEditing"));
    // The menu's separators group its entries as listed, also at its head or two in a row.
    contextualMenuEditing_->setSeparatorsCollapsible(false);
}

void WindowEditor::Event_Open()
{
    InitMe();
    state.Open(settings_);
    SetRoofIndexNumberShow(menus_.IsChecked(QStringLiteral("RoofIndexShow")));
    menus_.SetChecked(QStringLiteral("MenuVisibilityGridNone"), true);
    menus_.SetChecked(QStringLiteral("MenuVisibilityGrid10"), false);
    menus_.SetChecked(QStringLiteral("MenuVisibilityGrid40"), false);
    menus_.SetChecked(QStringLiteral("MenuVisibilityGrid120"), false);
    menus_.SetChecked(QStringLiteral("MenuVisibilityNumbersOff"), true);
    menus_.SetChecked(QStringLiteral("MenuVisibilityNumbersOn"), false);
    menus_.SetChecked(QStringLiteral("MenuVisibilityBordersOn"), true);
    menus_.SetChecked(QStringLiteral("MenuVisibilityBordersOff"), false);
    services.showTools();
    UncheckAllRoofMenuEntries();
    UncheckAllRectPolyMenuEntries();
    // A setting other than 0 to 2 checks none of the three entries.
    switch (settings_.gShowRectsOrPolygons) {
    case 0:
        menus_.SetChecked(QStringLiteral("ShowRectanglesOnly"), true);
        break;
    case 1:
        menus_.SetChecked(QStringLiteral("ShowPolygonsOnly"), true);
        break;
    case 2:
        menus_.SetChecked(QStringLiteral("ShowRectanglesAndPolygons"), true);
        break;
    default:
        break;
    }
    // Switch 1, the added interior picture, is not set from the settings here.
    LayerMenuItemAction(0, settings_.gLayerActiveBGM);
    LayerMenuItemAction(2, settings_.gLayerActiveShadows);
    LayerMenuItemAction(3, settings_.gLayerActiveTrunks);
    LayerMenuItemAction(4, settings_.gLayerActiveTreeImage);
    LayerMenuItemAction(5, settings_.gLayerActiveFalschfarben);
    AdjustControlsOnThisWindow(true, true, true);
    AdjustPopupMenusOnThisWindow();
}

void WindowEditor::Event_Activate()
{
    // The captions take the mode counted from 500: mode 502 is passed as 2, mode 202 as -298.
    SetMenubarItemEditCaptions(state.thisMode - 500);
    menus_.SetCaption(QStringLiteral("LayersBGMShow"), QStringLiteral("BGM"));
    // A palette made later starts serving the editor by itself.
    if (WindowLayers::Exists())
        WindowLayers::Instance().SetSupportedWindow(this);
}

// Returning true refuses the close. The window size is stored before the question, so it is kept
// even when the user then decides to stay. Without a map or without changes there is no question.
bool WindowEditor::Event_CancelClose(bool appQuitting)
{
    // The map is in the middle of a change.
    if (IsBusy())
        return true;
    TransferWindowSizeToGlobalProperties();
    if (!state.thisWindowMap || !state.MapHasUnsavedChanges())
        return false;
    const QString question = appQuitting
        ? QStringLiteral("You are about to quit the program without saving your changes. All changes will be "
                         "lost. Continue?")
        : QStringLiteral("You are about to close the window without saving your changes. All changes will be "
                         "lost. Continue?");
    if (!Dialogs().AskUserUnsavedChanges(question))
        return true;
    MapClass& map = *state.thisWindowMap;
    // The user has given the changes up, so the marks go although nothing was saved; the edits
    // themselves stay in memory until the map goes.
    map.ClearChangeFlags();
    if (MapMetaCommentsMark* meta = map.MetaCommentsMark())
        meta->MarkChanged(false);
    setWindowModified(false);
    return false;
}

// Runs only after Event_CancelClose() has allowed the close. While the program quits, just the
// window size is stored and the other windows are left alone.
void WindowEditor::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
    if (!settings_.gAppIsQuitting)
        services.hideFloatingWindows();
    // The coordinates window stays open; it no longer shows the minimap of the map closed here.
    if (!settings_.gAppIsQuitting && WindowNavigation::Exists())
        WindowNavigation::Instance().SetMonitoringMap(nullptr);
    // The closed map's comments go with it; the next map, new or read, brings its own.
    if (!settings_.gAppIsQuitting)
        OpenMapMetaComments::Instance().Clear();
}

// Installed in the constructor as this window's enabling rules. The facts are collected anew on
// each run, so no copy of the state has to be kept current.
void WindowEditor::Event_EnableMenuItems()
{
    // The meta comments window shows the open map's list: its rows enable the meta comment exports.
    ApplyEditorEnablingRules(
        menus_, CollectEditorMenuFacts(state, settings_, OpenMapMetaComments::Instance().MetaTagCount()));
}

// The quit is posted with a zero timer, so it runs from the event loop after this handler has
// returned. It is left out for File > Close, for windows not made by Create() and when quitting is
// already under way.
void WindowEditor::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(settings_.gAppIsQuitting)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // Closing the main window by its close box ends the program, as on every desktop where the window is the
    // document.
    if (quitsOnClose_ && !closingTheMapOnly_ && !settings_.gAppIsQuitting)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool WindowEditor::_MenuFileClose_Action()
{
    // close() runs closeEvent() before it returns, so the flag needs to stand only around this
    // call. If the user refuses, close() gives false and the window stays as it is.
    closingTheMapOnly_ = true;
    const bool closed = close();
    closingTheMapOnly_ = false;
    // WA_DeleteOnClose deletes the window later, from the event loop, so `this` is still valid
    // here and gInstance still points to it. Without resetting it, Instance() would return the
    // closing window.
    if (closed && gInstance == this) {
        // This window goes once its close has run; the next use of the accessor makes the new one.
        gInstance = nullptr;
        Instance().ShowMeNow();
        // The overview and minimap viewers stay open, showing no map.
        RepaintOverviewViewers();
    }
    return true;
}

void WindowEditor::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation as well; the second test lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

void WindowEditor::EditFieldMapName_TextChange()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    // Compared exactly: a name that only changes the case of its letters is a change the user wants kept.
    const QByteArray typed = StringToMacRoman(editFieldMapName_->text());
    // Also ends the signal that AdjustPopupMenusOnThisWindow() causes by setting the text: the
    // field then equals the map's name, and showing a map does not mark it changed.
    if (typed == map->MapName)
        return;
    map->MapName = typed;
    MarkChanged(3);
}

void WindowEditor::PopupMenuMudOrSnow_Change()
{
    MapClass* map = state.thisWindowMap.get();
    const int index = popupMenuMudOrSnow_->currentIndex();
    // No selection (a stored value outside the list) is not a value to store.
    if (!map || index < 0 || index == map->MapMudOrSnow)
        return;
    map->MapMudOrSnow = index;
    MarkChanged(3);
}

void WindowEditor::PopupMenuNameColor_Change()
{
    MapClass* map = state.thisWindowMap.get();
    const int index = popupMenuNameColor_->currentIndex();
    if (!map || index < 0 || index == map->MapNameColor)
        return;
    map->MapNameColor = index;
    MarkChanged(3);
}

// Without a map the controls keep what they show. The setters here fire the change handlers, which
// find the map's own value and return.
void WindowEditor::AdjustPopupMenusOnThisWindow()
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    if (map->MapType == kMapTypeVE2) {
        editFieldMapName_->hide();
        popupMenuMudOrSnow_->hide();
        popupMenuNameColor_->hide();
        return;
    }
    editFieldMapName_->show();
    popupMenuMudOrSnow_->show();
    popupMenuNameColor_->show();
    editFieldMapName_->setText(MacRomanToString(map->MapName));
    // a name wider than the narrow field shows from its start, not scrolled to its end
    editFieldMapName_->setCursorPosition(0);
    const int mud = map->MapMudOrSnow;
    // A stored value without a row selects nothing and survives: with five rows, 3 selects row 3,
    // while 7 gives -1, which the handler ignores, so the map keeps 7.
    popupMenuMudOrSnow_->setCurrentIndex(mud >= 0 && mud < popupMenuMudOrSnow_->count() ? mud : -1);
    const int color = map->MapNameColor;
    popupMenuNameColor_->setCurrentIndex(color >= 0 && color < popupMenuNameColor_->count() ? color : -1);
}

void WindowEditor::AdjustMudOrSnowMenu(int mapType)
{
    // Without the blocker, refilling the emptied list would select row 0 and the handler would
    // store it: a map holding 3 would become 0 and be marked changed. The box is left on row 0, so
    // AdjustPopupMenusOnThisWindow() has to run afterwards to show the map's value.
    const QSignalBlocker blocker(popupMenuMudOrSnow_);
    popupMenuMudOrSnow_->clear();
    popupMenuMudOrSnow_->addItems(MudOrSnowRows(mapType));
}

void WindowEditor::MapOrLosChanged()
{
    services.mapOrLosChanged();
}
