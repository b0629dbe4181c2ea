/*
 * Connects two windows to the editor through structs of callbacks, in both directions.
 * InstallNewMapAndProperties gives the window classes the settings and the calls they make
 * outwards; InstallMapPropertiesServices gives the editor the calls it makes into the properties
 * window. The callbacks look up the editor, menu bar and windows when they run, not when they are
 * installed. CloseNewMapAndProperties ends the windows first and then takes the settings and
 * callbacks back.
 */
#include "app/app_newmap.h"

#include "app/app.h"
#include "app/app_metacomments.h"
#include "app/app_openmap.h"
#include "app/filechooser_open.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "editor/windoweditor_newmap.h"
#include "model/appsettings.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/newmap/windownewmapdialog.h"

namespace {

// Gathers a fresh snapshot on each request. Its map is a pointer borrowed from the editor's
// thisWindowMap, so a snapshot must not be kept beyond the life of that map.
MapPropertiesSource PropertiesSourceOf(const AppSettings& settings)
{
    MapPropertiesSource source;
    source.allowNewFeatures2012 = settings.gAllowNewFeatures2012;
    source.terrainElemActual = settings.gTerrainElemActual;
    source.metaCommentCount = OpenMapMetaComments::Instance().list.MetaTagCount();
    // Without an editor the two settings and the comment count are still filled in; the map and
    // layer fields keep their defaults.
    if (!WindowEditor::Exists())
        return source;
    const WindowEditorState& state = WindowEditor::Instance().state;
    source.map = state.thisWindowMap.get();
    source.shadowLayer = !state.thisWindowLayer[2].isNull();
    source.trunkLayer = !state.thisWindowLayer[3].isNull();
    source.interiorPicture = !state.thisWindowInteriorBackPicture.isNull();
    source.interiorName = state.thisWindowInteriorBackPictName;
    return source;
}

// Runs `work` on the editor when it exists.
template <class Work> void OnEditor(Work work)
{
    // Without an editor the window's button does nothing.
    if (WindowEditor::Exists())
        work(WindowEditor::Instance());
}

bool PropertiesVisible()
{
    // Exists comes first, so that merely asking does not make the window.
    return WindowMapProperties::Exists() && WindowMapProperties::Instance().isVisible();
}

} // namespace

void InstallNewMapAndProperties(App& app)
{
    // The callbacks below hold this reference, or `app` itself, so both must outlive them until
    // CloseNewMapAndProperties drops them.
    AppSettings& settings = app.settings;
    NewMapDialogServices dialog;
    dialog.chooseGraphicsFile = [&settings](const QString& kind) { return GetGraphicsFile(settings, kind); };
    dialog.chooseTargaFile = [] { return GetTargaFile(); };
    dialog.choosePictureFile = [] { return GetPictureFile(); };
    dialog.createNewMap = [&app] {
        WindowEditor& editor = WindowEditor::Instance();
        // The table is built for each new map, so it carries the element settings of that moment
        // rather than those at installation.
        return CreateNewMap(editor, NewMapTableOf(app));
    };
    dialog.showEditor = [] { WindowEditor::Instance().ShowMeNow(); };
    WindowNewMapDialog::SetApplicationSettings(&settings);
    WindowNewMapDialog::SetServices(std::move(dialog));

    MapPropertiesServices properties;
    properties.installMenuBar = [](QMainWindow* window) { MenuBar1::Instance().InstallOn(window); };
    properties.bindMenuItem = [](QWidget* window, const QString& name, std::function<bool()> handler) {
        // The menu bar passes its handlers an int that the window's handler does not take; the
        // wrapper drops it and hands the bool result back.
        MenuBar1::Instance().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    properties.source = [&settings] { return PropertiesSourceOf(settings); };
    properties.resetEditCaptions = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    properties.rescanTrees
        = [] { OnEditor([](WindowEditor& editor) { editor.HighlightUsedTerrainsInWindowTerrain(); }); };
    properties.showRoofInspector
        = [] { OnEditor([](WindowEditor& editor) { editor.services.showRoofInspector(true); }); };
    properties.checkRoofs = [] { OnEditor([](WindowEditor& editor) { editor.RoofCheckLogicalIntegrityAction(); }); };
    properties.showBridgeInspector
        = [] { OnEditor([](WindowEditor& editor) { editor.services.showBridgeInspector(true); }); };
    properties.showMetaComments = [] { ShowMetaCommentsWindow(); };
    WindowMapProperties::SetApplicationSettings(&settings);
    WindowMapProperties::SetServices(std::move(properties));
}

void InstallMapPropertiesServices(WindowEditor& editor)
{
    editor.services.showMapProperties = [] { WindowMapProperties::Instance().ShowMeNow(); };
    editor.services.mapPropertiesVisible = PropertiesVisible;
    editor.services.updateMapProperties = [] {
        // A hidden window is skipped here, and one that was never made is not made for the sake of
        // a refresh.
        if (PropertiesVisible())
            WindowMapProperties::Instance().UpdateProperties();
    };
    editor.services.mapPropertiesMarked = [](int code) {
        // Code 10 refreshes only the comment lines and, unlike the codes below, only while the
        // window is visible.
        if (code == 10) {
            if (PropertiesVisible())
                WindowMapProperties::Instance().UpdateMetaCommentsProperties();
            return;
        }
        // No Exists test here: marking a change makes the window if there is none. Code 2 then
        // refreshes the bridge lines, 7 the roof lines, and another code, 3 for instance, the
        // whole window.
        WindowMapProperties& window = WindowMapProperties::Instance();
        if (code == 2)
            window.UpdateBridgeProperties();
        else if (code == 7)
            window.UpdateRoofProperties();
        else
            window.UpdateProperties();
    };
}

void SetUpMapPropertiesOnStartup(const AppSettings& settings)
{
    WindowMapProperties::Instance().setVisible(
        settings.gCoordsWindows[WindowMapProperties::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseNewMapAndProperties()
{
    // Deleted outright: a window that outlives the application's settings would store into them.
    if (WindowNewMapDialog::Exists())
        delete &WindowNewMapDialog::Instance();
    if (WindowMapProperties::Exists())
        delete &WindowMapProperties::Instance();
    // This follows the deletes, so the windows still have their settings while they are being
    // destroyed. The empty services release the callbacks that refer to the application.
    WindowNewMapDialog::SetApplicationSettings(nullptr);
    WindowNewMapDialog::SetServices({});
    WindowMapProperties::SetApplicationSettings(nullptr);
    WindowMapProperties::SetServices({});
}
