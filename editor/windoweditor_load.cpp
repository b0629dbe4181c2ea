#include "editor/windoweditor_load.h"

#include "editor/waitcursor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"

#include <QFileInfo>

#include <utility>

namespace {

void TakeMetaComments(MetaCommentList comments)
{
    OpenMapMetaComments& meta = OpenMapMetaComments::Instance();
    meta.list = std::move(comments);
    meta.ListRefilled(true);
    meta.MarkChanged(false);
}

bool LoadAsNewMap(WindowEditor& editor, const QString& path, const NewMapTable& table, NewMapBackground background)
{
    AppSettings& settings = editor.Settings();
    DataFileReadSettings readSettings;
    readSettings.mapInit = MapInitSettingsFrom(settings);
    readSettings.allowNewFeatures2012 = settings.gAllowNewFeatures2012;
    FileResultOf<DataFileNewMap> read;
    {
        WaitCursor wait;
        read = ReadDataFileAsNewMap(path, readSettings, [&editor] { return MayReplaceOpenMap(editor); });
    }
    DataFileNewMap& made = read.value;
    if (made.newCreateType != 0) {
        settings.gNewCreateType = made.newCreateType;
        settings.gNewCreateWidth = made.newCreateWidth;
        settings.gNewCreateHeight = made.newCreateHeight;
        settings.gNewCreateName = made.newCreateName;
        if (made.newCreateVE2Slot >= 0)
            settings.gNewCreateVE2Slot = made.newCreateVE2Slot;
    }
    if (!read.ok || !made.map) {
        TellUser(read.message);
        return false;
    }
    // A map read from its file has a background of its own: the new map dialog's template, which stays
    // set after that dialog's Create, would mark the background and minimap of the map read as changed.
    QImage dialogTemplate = std::exchange(settings.gNewCreateBackPict, QImage());
    const bool installed = InstallNewMap(editor, std::move(made.map), made.windowTitle, table, background);
    settings.gNewCreateBackPict = std::move(dialogTemplate);
    if (!installed) {
        TellUser(QStringLiteral("Load/import a data file: unable to create new map data in RAM."));
        return false;
    }
    TakeMetaComments(std::move(made.metaComments));
    // A file cut short opens all the same, and the user is told so. The map is not marked changed, as no
    // read marks it: nothing then asks to save the default values of the missing tiles over the file, and a
    // Save without an edit leaves the file as it is.
    TellUser(read.message);
    return true;
}

} // namespace

bool LoadDataFile(WindowEditor& editor, const QString& path, bool asNewMap, bool readTerrain, bool readElevation,
    const NewMapTable& table, NewMapBackground background)
{
    if (path.isEmpty()) {
        HighlightUsedTerrains(editor, table);
        return false;
    }
    if (asNewMap || !editor.state.thisWindowMap) {
        const bool read = LoadAsNewMap(editor, path, table, background);
        HighlightUsedTerrains(editor, table);
        return read;
    }
    FileResultOf<DataFileImport> read;
    {
        WaitCursor wait;
        read = ImportDataFile(path, *editor.state.thisWindowMap, DataFileImportFlags { readTerrain, readElevation });
    }
    if (read.value.declined)
        return false;
    if (read.ok) {
        // The imported terrain or elevations replace what an undo step would write back.
        editor.state.EraseAllUndoProperties();
        TakeMetaComments(std::move(read.value.metaComments));
    }
    // A failure, or a file cut short that was imported as far as it goes.
    TellUser(read.message);
    HighlightUsedTerrains(editor, table);
    return read.ok;
}

void HighlightUsedTerrains(WindowEditor& editor, const NewMapTable& table)
{
    UserDialogs& dialogs = Dialogs();
    dialogs.ProgressStart(2, QStringLiteral("comparing datas read with terrain elements..."), false);
    dialogs.ProgressGo(0);
    editor.AdjustPopupMenusOnThisWindow();
    dialogs.ProgressGo(1);
    if (table.table)
        editor.HighlightUsedTerrainsInWindowTerrain(*table.table, table.elementSettings);
    dialogs.ProgressClose();
}

bool LoadLOSFile(WindowEditor& editor, const QString& path)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (!map || path.isEmpty())
        return false;
    const LosFileMap shape = LosFileMapOf(*map);
    FileResultOf<LosDataClass> read;
    {
        WaitCursor wait;
        read = ReadLosFile(path, &shape);
    }
    if (!read.ok) {
        TellUser(read.message);
        return false;
    }
    editor.state.thisWindowLOS = std::make_unique<LosDataClass>(std::move(read.value));
    map->MapLosFileName = QFileInfo(path).absoluteFilePath();
    editor.MapOrLosChanged();
    // A file shorter than the map needs is read all the same; the user is told which views it lacked.
    TellUser(read.message);
    return true;
}
