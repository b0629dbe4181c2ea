/*
 * Reads map files into the editor and binds the File menu's save, import and export commands.
 * App::OpenMap settles on a path and OpenMapSet reads the data file first, because the background
 * and LOS file names are derived from the map it yields. The imports read into the map that is
 * already open and mark what changed. Where a derived name leads to no readable file, a chooser
 * supplies the path.
 */
#include "app/app_openmap.h"

#include "app/app.h"
#include "app/app_save.h"
#include "app/filechooser_open.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_load.h"
#include "model/appsettings.h"
#include "model/ownfilename.h"
#include "platform/companionfile.h"
#include "platform/fileerror.h"

#include <QFileInfo>

#include <functional>

namespace {

// An empty path, which is what a search without a result gives, is refused before the file system
// is asked.
bool Usable(const QString& path)
{
    return !path.isEmpty() && IsReadableFile(QFileInfo(path));
}

// The background of the open map: under its derived name, for VE2 maps also in the data file's own
// folder, else as the user picks it.
QString BackgroundFile(const MapClass& map, const AppSettings& settings)
{
    const QString derived = map.GenerateBGMPath(false);
    // With no derived name there is nothing to search for, so the user is asked at once.
    if (derived.isEmpty())
        return GetGraphicsFile(settings, QStringLiteral("BGM"));
    QString found = FindCompanionFile(derived);
    // The second search runs only when the first found nothing. A file that was found but cannot
    // be read goes straight to the chooser.
    if (found.isEmpty() && map.MapType == kMapTypeVE2)
        found = FindCompanionFile(map.GenerateBGMPath(true));
    if (Usable(found))
        return found;
    return GetGraphicsFile(settings, QStringLiteral("BGM"));
}

} // namespace

// The result points at the application's own element table, so it must not outlive `app`.
NewMapTable NewMapTableOf(App& app)
{
    return NewMapTable { &app.gTerrainElementTable, app.ElementSettings() };
}

bool AddToRecentMaps(AppSettings& settings, const QString& dataFile)
{
    std::vector<RecentMapClass>& recent = settings.gRecentOpened;
    for (const RecentMapClass& entry : recent)
        if (entry.FullPath == dataFile)
            return false;
    const int count = settings.gRecentOpenedCount();
    const bool full = count >= settings.gRecentOpenedActualMax || count >= AppSettings::kMaxRecentOpened;
    // With a limit of 10 and 10 entries the last one leaves before the new one enters, so the list
    // stays at 10.
    if (full && count >= 2)
        recent.pop_back();
    recent.insert(recent.begin(), RecentMapClass::FromPath(dataFile));
    return true;
}

void OpenMapSet(WindowEditor& editor, const NewMapTable& table, const QString& dataFile, bool chosen)
{
    AppSettings& settings = editor.Settings();
    // An unusable path returns before the open map is touched, and without the refresh at the end.
    if (!Usable(dataFile))
        return;
    // The background comes from its file; only a set that brings none gets the white one of a new map.
    if (LoadDataFile(editor, dataFile, true, true, true, table, NewMapBackground::FromFile)
        && editor.state.thisWindowMap) {
        // The stored canvas picture is emptied before the refresh, so nothing of the previous
        // map's picture is left in it.
        editor.state.thisCanvas1Contents = QImage();
        editor.Canvas1Refresh();
        MapClass& map = *editor.state.thisWindowMap;
        // The list is touched only for a chosen file, and the menu is rebuilt only when the list
        // really changed. The path stored is the one the map holds after loading.
        if (chosen && AddToRecentMaps(settings, map.MapDataFileName))
            PopulateOpenRecentMenu(editor.Menus(), settings);

        EditorGraphics(editor).LoadBGMFile(BackgroundFile(map, settings), true, map.MapType);
        // Layer 0 is the test of whether a background arrived; the result of the load is not
        // looked at. If it is still null, the white one is placed, and the canvas is redrawn only
        // when that succeeded.
        if (editor.state.thisWindowLayer[0].isNull() && PlaceWhiteBackground(editor)) {
            editor.state.thisCanvas1Contents = QImage();
            editor.Canvas1Refresh();
        }

        // The LOS file beside the data file, else as the user picks it.
        if (settings.gPreferedLoadLOStoo) {
            const QString derived = FindCompanionFile(map.GenerateLosPath());
            // Only one side of the choice is evaluated, so no chooser opens when the derived file
            // is usable.
            LoadLOSFile(editor, Usable(derived) ? derived : GetLOSFile());
        }
    }
    // After every data file read, also one that failed or was declined: the window shows the open map.
    editor.services.updateMapProperties();
}

void App::OpenMap(const QString& path)
{
    WindowEditor& editor = WindowEditor::Instance();
    editor.show();
    editor.ShowMeNow();
    QString dataFile = path;
    // A chooseDataFile function, when one is set, takes the place of the normal chooser.
    if (dataFile.isEmpty())
        dataFile = chooseDataFile ? chooseDataFile() : GetDataFile(settings);
    if (dataFile.isEmpty())
        return;
    // Recorded before loading, so the list also holds files that then fail to load.
    openedMaps_.append(dataFile);
    // `path` is tested, not `dataFile`: it is empty just when the file came from the chooser. A
    // path passed in by the caller therefore stays out of the recent list.
    OpenMapSet(editor, NewMapTableOf(*this), dataFile, path.isEmpty());
}

void ImportDataFileCommand(WindowEditor& editor, const NewMapTable& table, bool readTerrain, bool readElevation)
{
    editor.ShowMeNow();
    const QString file = GetDataFile(editor.Settings());
    // The false asks for a read into the open map, where OpenMapSet passes true for a new one.
    // When the load reports failure, nothing is marked or refreshed.
    if (!LoadDataFile(editor, file, false, readTerrain, readElevation, table))
        return;
    editor.AdjustControlsOnThisWindow(true, true, false);
    editor.MarkChanged(3);
    editor.services.updateMapProperties();
}

void ImportLOSFileCommand(WindowEditor& editor)
{
    editor.ShowMeNow();
    const QString file = GetLOSFile();
    MapClass* map = editor.state.thisWindowMap.get();
    // Without a map the chosen file is not read. Otherwise the change is marked only when the read
    // reports success.
    if (map && ReadKeepingOwnFileName(map->MapLosFileName, [&] { return LoadLOSFile(editor, file); }))
        editor.MarkChanged(4);
}

void BindMapFileCommands(MenuBar1& menus, App& app)
{
    // Wraps the work in a handler that looks up the editor when the command runs, so no handler
    // holds on to a particular editor window.
    auto bind = [&menus](const char* name, std::function<void(WindowEditor&)> work) {
        menus.AddApplicationHandler(QLatin1String(name), [work = std::move(work)](int) {
            work(WindowEditor::Instance());
            return false;
        });
    };
    // Counted at each command, so elements loaded after the binding are taken into account.
    auto elementsLoaded = [&app] { return app.gTerrainElementTable.ListRegularCount() > 0; };
    bind("MenuFileSave", [elementsLoaded](WindowEditor& editor) { SaveItAll(editor, false, elementsLoaded()); });
    bind("MenuFileSaveAs", [elementsLoaded](WindowEditor& editor) { SaveAsCommand(editor, elementsLoaded()); });
    bind("ImportImportTXTFile",
        [&app](WindowEditor& editor) { ImportDataFileCommand(editor, NewMapTableOf(app), true, true); });
    bind("ImportImportTXTDataOnly",
        [&app](WindowEditor& editor) { ImportDataFileCommand(editor, NewMapTableOf(app), true, false); });
    bind("ImportImportTXTElevationOnly",
        [&app](WindowEditor& editor) { ImportDataFileCommand(editor, NewMapTableOf(app), false, true); });
    bind("ImportImportLOSFile", [](WindowEditor& editor) { ImportLOSFileCommand(editor); });
    bind("ExportExportTXTFile", [](WindowEditor& editor) { ExportDataFileCommand(editor); });
    bind("ExportExportBridgFile", [](WindowEditor& editor) { ExportBridgFileCommand(editor); });
    bind("ExportExportRoofFile", [](WindowEditor& editor) { ExportRoofFileCommand(editor); });
    bind("ExportCreateEmptyRoof", [](WindowEditor&) { CreateEmptyRoofFile(3); });
    bind("ExportExportLOSFile",
        [elementsLoaded](WindowEditor& editor) { ExportLOSFileCommand(editor, elementsLoaded()); });
}
