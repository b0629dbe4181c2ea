// The running program as main.cpp starts it: every hook the windows and the editor take is installed, and
// the commands that reach their work through those hooks do that work.
#include <gtest/gtest.h>

#include "app/app_graphics.h"
#include "app/app_preferences.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor_metacomments.h"
#include "formats/bridgefile.h"
#include "formats/preferencesfile.h"
#include "formats/rooffile.h"
#include "formats/targa16.h"
#include "openmap_testing.h"
#include "support/namedpipe.h"
#include "windows/bridgeimport/windowaddbridgesazp.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/dataactions/windowgraphicactions.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/windowhelp.h"
#include "windows/layers/windowlayers.h"
#include "windows/losactions/windowlosactions.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/metacomments/windowmapmetainfos.h"
#include "windows/navigation/windownavigation.h"
#include "windows/newmap/windownewmapdialog.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/preferences/windowuitexts.h"
#include "windows/roofinspector/windowroofinspector.h"
#include "windows/terrain/terrainlist.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"
#include "windows/treeimage/windowtreeimage.h"
#include "windows/checkroofs/windowcheckroofs.h"
#include "windows/trees/windowtrees.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

namespace {

// The application as main.cpp starts it (the object, the menu handlers and the hidden editor, then the start-up
// work of the open event), with questions and file choosers answered by scripts and the preferences file
// `preferences` (none: the defaults).
struct RunningApp {
    QTemporaryDir home;
    std::unique_ptr<App> app = std::make_unique<App>();
    std::unique_ptr<ScriptedDialogs> dialogs = std::make_unique<ScriptedDialogs>();
    std::unique_ptr<ScriptedFileChoosers> choosers = std::make_unique<ScriptedFileChoosers>();

    explicit RunningApp(const QString& preferences = {})
    {
        app->SetPreferencesFilePath(preferences.isEmpty() ? home.filePath("missing.ini") : preferences);
        app->PrepareStartUp();
        app->Event_Open();
        app->settings.gPreferedLoadLOStoo = false;
    }
    ~RunningApp()
    {
        choosers.reset();
        dialogs.reset();
        app.reset();
    }
    WindowEditor& Editor() const { return WindowEditor::Instance(); }
    MapClass* Map() const { return Editor().state.thisWindowMap.get(); }
    // Chooses a menu item as the user does with the editor in front: only an enabled item runs.
    bool Choose(const QString& item, int index = -1) const
    {
        MenuBar1& menus = MenuBar1::Instance();
        menus.RefreshEnabling(&Editor());
        const QAction* action = index < 0 ? menus.Item(item) : menus.Item(item, index);
        EXPECT_TRUE(action && action->isEnabled()) << item.toStdString();
        return menus.Dispatch(item, index, &Editor());
    }
};

template <class Services, class List> std::string Uninstalled(const Services& services, const List& list)
{
    QStringList names;
    for (const HookState& hook : HookStates(services, list))
        if (!hook.installed)
            names << QString::fromLatin1(hook.name);
    return names.join(QStringLiteral(", ")).toStdString();
}

void ProcessEvents()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Every services struct keeps the list of its hooks beside it (a hook added without its line there does not
// compile); here the running program is asked for each hook of each list, and for the binding of each
// application command.
TEST(Wiring, TheApplicationInstallsEveryHookOfTheEditorAndTheWindows)
{
    RunningApp running;
    App& app = *running.app;
    const struct {
        const char* services;
        std::string uninstalled;
    } cases[] = {
        { "EditorServices", Uninstalled(running.Editor().services, kEditorServicesHooks) },
        { "PreferencesServices", Uninstalled(ApplicationPreferencesServices(), kPreferencesServicesHooks) },
        { "OverviewViewerServices of WindowOVM", Uninstalled(WindowOVM::Services(), kOverviewViewerServicesHooks) },
        { "OverviewViewerServices of WindowMMM", Uninstalled(WindowMMM::Services(), kOverviewViewerServicesHooks) },
        { "BridgeInspectorServices", Uninstalled(WindowBridgeInspector::Services(), kBridgeInspectorServicesHooks) },
        { "TreesServices", Uninstalled(WindowTrees::Services(), kTreesServicesHooks) },
        { "TreeImageServices", Uninstalled(WindowTreeImage::Services(), kTreeImageServicesHooks) },
        { "DataBulkActionsServices", Uninstalled(WindowDataBulkActions::Services(), kDataBulkActionsServicesHooks) },
        { "MapMetaInfosServices", Uninstalled(WindowMapMetaInfos::Services(), kMapMetaInfosServicesHooks) },
        { "ElementsFileEditorServices",
            Uninstalled(WindowElementsFileEditor::Services(), kElementsFileEditorServicesHooks) },
        { "NewMapDialogServices", Uninstalled(WindowNewMapDialog::Services(), kNewMapDialogServicesHooks) },
        { "WindowHelp::Services", Uninstalled(WindowHelp::Instance().services, kWindowHelpServicesHooks) },
        { "MapPropertiesServices", Uninstalled(WindowMapProperties::Services(), kMapPropertiesServicesHooks) },
        { "ApplicationMenuContext", Uninstalled(ApplicationMenuContextFor(app), kApplicationMenuContextHooks) },
        { "GraphicsFileChoosers",
            Uninstalled(ApplicationGraphicsFileChoosers(app.settings), kGraphicsFileChoosersHooks) },
        { "OpenMapMetaComments::Hooks", Uninstalled(OpenMapMetaComments::Instance().hooks, kOpenMapMetaCommentsHooks) },
        { "CanvasPaintSources", Uninstalled(ApplicationCanvasPaintSources(), kCanvasPaintSourcesHooks) },
    };
    for (const auto& [services, uninstalled] : cases)
        EXPECT_EQ(uninstalled, "") << services;
    EXPECT_TRUE(app.chooseDataFile);
    // Each of the application's 109 commands is bound where its work lives.
    for (const QString& name : ApplicationBoundItemNames())
        EXPECT_TRUE(MenuBar1::Instance().HasApplicationHandler(name)) << name.toStdString();
}

// Every floating window's settings and host are the application's: a window asked for before would stop a
// test run, and in the running program works on defaults and a host that does nothing.
TEST(Wiring, TheApplicationNamesEveryWindowItsSettingsAndHost)
{
    RunningApp running;
    const AppSettings* settings = &running.app->settings;
    const struct {
        const char* window;
        bool named;
    } cases[] = {
        { "WindowTools", WindowTools::ApplicationSettings() == settings && WindowTools::ApplicationHost() },
        { "WindowNavigation", WindowNavigation::ApplicationSettings() == settings && WindowNavigation::ApplicationHost() },
        { "WindowLayers", WindowLayers::ApplicationSettings() == settings && WindowLayers::ApplicationHost() },
        { "WindowTerrain", WindowTerrain::ApplicationSettings() == settings && WindowTerrain::ApplicationHost() },
        { "WindowLosActions", WindowLosActions::ApplicationSettings() == settings && WindowLosActions::ApplicationHost() },
        { "WindowDataActions", WindowDataActions::ApplicationSettings() == settings && WindowDataActions::ApplicationHost() },
        { "WindowGraphicActions", WindowGraphicActions::ApplicationHost() != nullptr },
        { "WindowPreferences", WindowPreferences::ApplicationSettings() == settings && WindowPreferences::ApplicationHost() },
        { "WindowRoofInspector", WindowRoofInspector::ApplicationSettings() == settings && WindowRoofInspector::Host() },
        { "WindowAddBridgesAZP", WindowAddBridgesAZP::ApplicationSettings() == settings && WindowAddBridgesAZP::ApplicationHost() },
        { "WindowBridgeInspector", WindowBridgeInspector::ApplicationSettings() == settings },
        { "WindowHelp", WindowHelp::ApplicationSettings() == settings },
        { "WindowMapProperties", WindowMapProperties::ApplicationSettings() == settings },
        { "WindowTreeImage", WindowTreeImage::ApplicationSettings() == settings },
        { "WindowUITexts", WindowUITexts::ApplicationSettings() == settings },
        { "WindowOVM", WindowOVM::ApplicationSettings() == settings },
        { "WindowMMM", WindowMMM::ApplicationSettings() == settings },
        { "WindowMapMetaInfos", WindowMapMetaInfos::ApplicationSettings() == settings },
        { "WindowDataBulkActions", WindowDataBulkActions::ApplicationSettings() == settings },
        { "WindowElementsFileEditor", WindowElementsFileEditor::ApplicationSettings() == settings },
        { "WindowTrees", WindowTrees::ApplicationSettings() == settings },
    };
    for (const auto& [window, named] : cases)
        EXPECT_TRUE(named) << window;
}

// Each floating window of the running program is a tool window of the editor without a maximise button, so
// that the window manager keeps it above the editor whatever is clicked.
TEST(Wiring, EveryFloatingWindowBelongsToTheEditor)
{
    RunningApp running;
    WindowEditor& editor = running.Editor();
    editor.show();
    ProcessEvents();
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        { "WindowTools", &WindowTools::Instance() },
        { "WindowNavigation", &WindowNavigation::Instance() },
        { "WindowLayers", &WindowLayers::Instance() },
        { "WindowTerrain", &WindowTerrain::Instance() },
        { "WindowLosActions", &WindowLosActions::Instance() },
        { "WindowDataActions", &WindowDataActions::Instance() },
        { "WindowGraphicActions", &WindowGraphicActions::Instance() },
        { "WindowPreferences", &WindowPreferences::Instance() },
        { "WindowRoofInspector", &WindowRoofInspector::Instance() },
        { "WindowAddBridgesAZP", &WindowAddBridgesAZP::Instance() },
        { "WindowBridgeInspector", &WindowBridgeInspector::Instance() },
        { "WindowHelp", &WindowHelp::Instance() },
        { "WindowMapProperties", &WindowMapProperties::Instance() },
        { "WindowTreeImage", &WindowTreeImage::Instance() },
        { "WindowOVM", &WindowOVM::Instance() },
        { "WindowMMM", &WindowMMM::Instance() },
        { "WindowMapMetaInfos", &WindowMapMetaInfos::Instance() },
        { "WindowDataBulkActions", &WindowDataBulkActions::Instance() },
        { "WindowElementsFileEditor", &WindowElementsFileEditor::Instance() },
        { "WindowCheckRoofs", &WindowCheckRoofs::Instance() },
        { "WindowTrees", &WindowTrees::Instance() },
    };
    for (const auto& [name, window] : windows) {
        window->show();
        ProcessEvents();
        EXPECT_EQ(window->windowType(), Qt::Tool) << name;
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << name;
        ASSERT_NE(window->windowHandle(), nullptr) << name;
        EXPECT_EQ(window->windowHandle()->transientParent(), editor.windowHandle()) << name;
        window->hide();
    }

    // The new map dialog is a modal dialog of the editor: it stays above it and blocks it while it is open.
    running.Choose("MenuFileNew");
    ProcessEvents();
    ASSERT_TRUE(WindowNewMapDialog::Exists());
    WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.parentWidget(), &editor);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), editor.windowHandle());
    dialog.PushButtonCancel()->click();
    ProcessEvents();
    EXPECT_FALSE(WindowNewMapDialog::Exists());
}

// File > Import > "Import Roof file..." and File > Add > "Add Roof file..." ask for a roof file and read it.
TEST(Wiring, RoofFileCommandsAskForTheFileAndReadIt)
{
    QTemporaryDir root;
    const QString sample = root.filePath("sample");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(sample));
    RunningApp running;
    running.app->OpenMap(QDir(sample).filePath("Riverside.txt"));
    ASSERT_NE(running.Map(), nullptr);
    MapClass& map = *running.Map();
    const int roofs = map.RoofCount;
    ASSERT_GT(roofs, 0);
    const QString roofFile = QDir(sample).filePath("Riverside.rfm");
    auto& requests = running.choosers->openRequests;
    requests.clear();

    // Cancelled: nothing read, nothing marked.
    running.choosers->openAnswers = { QString() };
    running.Choose("ImportImportRoofFile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().title, "Select a Roof/RFM file");
    EXPECT_EQ(map.RoofCount, roofs);
    EXPECT_FALSE(map.ChangedRoof);

    running.choosers->openAnswers = { roofFile };
    running.Choose("AddAddRoofFile");
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(map.RoofCount, 2 * roofs);
    EXPECT_TRUE(map.ChangedRoof);

    running.choosers->openAnswers = { roofFile };
    running.Choose("ImportImportRoofFile");
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(map.RoofCount, roofs);
    EXPECT_EQ(map.MapRoofFileName, roofFile);
    EXPECT_TRUE(running.dialogs->messages.empty());
}

// The sample set twice, as the map opened and as another map's set.
struct TwoSampleSets {
    QTemporaryDir root;
    QString sample = root.filePath("sample");
    QString other = root.filePath("other");
    void Write() const
    {
        ASSERT_NO_FATAL_FAILURE(WriteSampleSet(sample));
        ASSERT_NO_FATAL_FAILURE(WriteSampleSet(other));
    }
};

int RoofsIn(const QString& path)
{
    const FileResultOf<RoofFileContents> read = ReadRoofFile(FileBytes(path), QStringLiteral("roofs"));
    EXPECT_TRUE(read.ok) << path.toStdString();
    return int(read.value.roofs.Size());
}

// Roofs imported or added from another map's roof file are saved into the map's own roof file, or, for a map
// that had none, into the one named after its data file; the other map's file is only read.
TEST(Wiring, RoofsReadFromAnotherMapsFileAreSavedInTheMapsOwn)
{
    QTemporaryDir root;
    const QString other = root.filePath("other");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(other));
    const QString otherRoofs = QDir(other).filePath("Riverside.rfm");
    const QByteArray otherBytes = FileBytes(otherRoofs);
    const int roofs = RoofsIn(otherRoofs);
    ASSERT_GT(roofs, 0);

    struct Case {
        const char* command;
        bool ownRoofFile; // the opened map has a roof file of its own
        int savedRoofs;
    };
    for (const Case& c : { Case { "AddAddRoofFile", true, 2 * roofs }, Case { "ImportImportRoofFile", true, roofs },
             Case { "AddAddRoofFile", false, roofs }, Case { "ImportImportRoofFile", false, roofs } }) {
        SCOPED_TRACE(std::string(c.command) + (c.ownRoofFile ? " into a map with roofs" : " into a map without"));
        QTemporaryDir folder;
        ASSERT_NO_FATAL_FAILURE(WriteSampleSet(folder.path()));
        const QString own = folder.filePath("Riverside.rfm");
        if (!c.ownRoofFile) {
            ASSERT_TRUE(QFile::remove(own));
        }
        RunningApp running;
        running.app->OpenMap(folder.filePath("Riverside.txt"));
        ASSERT_NE(running.Map(), nullptr);
        ASSERT_EQ(running.Map()->MapRoofFileName.isEmpty(), !c.ownRoofFile);

        running.choosers->openAnswers = { otherRoofs };
        running.Choose(QString::fromLatin1(c.command));
        EXPECT_TRUE(running.Map()->ChangedRoof);
        running.Choose("MenuFileSave");

        EXPECT_EQ(FileBytes(otherRoofs), otherBytes) << "the other map's roof file is left as it was";
        EXPECT_EQ(QFileInfo(running.Map()->MapRoofFileName).absoluteFilePath(), QFileInfo(own).absoluteFilePath());
        EXPECT_EQ(RoofsIn(own), c.savedRoofs);
        EXPECT_FALSE(running.Map()->ChangedRoof);
    }
}

// Every file under `folder`, with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        files.insert(path, FileBytes(path));
    }
    return files;
}

// A map holding the names of a set's data file and background, for the names of its other files.
MapClass NamesOf(const MapSetFiles& files, int type)
{
    MapClass map;
    map.MapType = type;
    map.MapDataFileName = files.data;
    map.MapBGMFileName = files.bgm;
    return map;
}

// Gives a set written by WriteMapSet pictures, layers, a LOS table and (VE2) a bridge of its own, so that a
// file of it cannot be taken for the same file of another set. The LOS file is written with `version` and
// `elements`, as the application saves one.
void MakeSetOwn(
    const MapSetFiles& files, int type, QColor colour, int losTarget, const QByteArray& version, bool elements)
{
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("v-test"));
    MapClass map;
    ASSERT_TRUE(map.MapInit(type, 6, 6, MapInitSettingsFrom(settings)));
    for (const auto& [path, kind, width, height] :
        { std::tuple { files.bgm, MapPictureKind::BGM, map.MapPixelWidth(), map.MapPixelHeight() },
            std::tuple { files.ovm, MapPictureKind::OVM, map.MapOVMWidth, map.MapOVMHeight },
            std::tuple { files.mmm, MapPictureKind::MMM, map.MapMMMWidth, map.MapMMMHeight } })
        ASSERT_TRUE(SaveMapPictureFile(path, Drawn(width, height, colour), kind, 16, type).ok);
    LosDataClass los;
    ASSERT_EQ(los.Build(map.MapXTiles, map.MapYTiles), LosDataClass::BuildResult::Built);
    los.SetFlag(0, losTarget, 1, true);
    const LosFileMap shape = LosFileMapOf(map);
    ASSERT_TRUE(WriteLosFile(files.los, &shape, &los, elements, version).ok);
    const MapClass names = NamesOf(files, type);
    ASSERT_TRUE(gmWrite16bitTargaFile(names.GenerateShadowPath(false),
        Drawn(map.MapPixelWidth(), map.MapPixelHeight(), colour.darker()), QStringLiteral("shadow"))
                    .ok);
    ASSERT_TRUE(gmWrite16bitTargaFile(names.GenerateTrunkPath(false),
        Drawn(map.MapPixelWidth(), map.MapPixelHeight(), colour.lighter()), QStringLiteral("trunks"))
                    .ok);
    if (type == kMapTypeVE2) {
        BridgeCoordinatesClass blown;
        blown.Left = 4 + losTarget;
        blown.Top = 6;
        blown.Width = 8;
        blown.Height = 5;
        blown.ImageCount = 1;
        blown.ImageBridge = Drawn(blown.Width, blown.Height, colour);
        // Both views, as the map holds them: the repaired one undefined.
        ASSERT_TRUE(
            SaveBridgFile(names.GenerateBridgPath(false), std::array { blown, BridgeCoordinatesClass {} }).ok);
    }
}

// A part of the map that File > Import or Add reads from another map's file: the next save writes it into the
// map's own file of the part, or, for a map that had none, into the one named after the map; every file of the
// other map's set stays as it was.
TEST(Wiring, PartsImportedFromAnotherMapsFilesAreSavedInTheMapsOwn)
{
    struct Case {
        const char* command;
        int type;
        QString MapClass::*name;
        QString (*file)(const MapSetFiles&, int type);
    };
    const auto bgm = [](const MapSetFiles& files, int) { return files.bgm; };
    const auto ovm = [](const MapSetFiles& files, int) { return files.ovm; };
    const auto mmm = [](const MapSetFiles& files, int) { return files.mmm; };
    const auto los = [](const MapSetFiles& files, int) { return files.los; };
    const auto shadow
        = [](const MapSetFiles& files, int type) { return NamesOf(files, type).GenerateShadowPath(false); };
    const auto trunks
        = [](const MapSetFiles& files, int type) { return NamesOf(files, type).GenerateTrunkPath(false); };
    const auto bridges
        = [](const MapSetFiles& files, int type) { return NamesOf(files, type).GenerateBridgPath(false); };
    std::vector<Case> cases;
    for (const int type : { kMapTypeVE2, 3 }) {
        cases.push_back({ "ImportImportBGMFile", type, &MapClass::MapBGMFileName, bgm });
        cases.push_back({ "ImportImportOVMFile", type, &MapClass::MapOVMFileName, ovm });
        cases.push_back({ "ImportImportMMMFile", type, &MapClass::MapMMMFileName, mmm });
        cases.push_back({ "ImportImportLOSFile", type, &MapClass::MapLosFileName, los });
        cases.push_back({ "AddAddShadowTarga", type, &MapClass::MapShadowFileName, shadow });
        cases.push_back({ "AddAddTrunksTarga", type, &MapClass::MapTrunkFileName, trunks });
    }
    cases.push_back({ "ImportImportBridgFile", kMapTypeVE2, &MapClass::MapBridgFileName, bridges });

    for (const Case& c : cases)
        for (const bool ownFile : { true, false }) {
            SCOPED_TRACE(std::string(c.command) + " into a map of type " + std::to_string(c.type)
                + (ownFile ? " with its own file" : " without one"));
            RunningApp running;
            running.app->settings.gPreferedLoadLOStoo = true;
            const QByteArray version = running.app->settings.gVersion.toLatin1();
            const bool elements = running.app->gTerrainElementTable.ListRegularCount() > 0;
            QTemporaryDir root;
            const QString ownFolder = root.filePath("own");
            const QString otherFolder = root.filePath("other");
            ASSERT_TRUE(QDir().mkpath(ownFolder) && QDir().mkpath(otherFolder));
            const MapSetFiles own = WriteMapSet(ownFolder, c.type, QStringLiteral("Own"));
            const MapSetFiles other = WriteMapSet(otherFolder, c.type, QStringLiteral("Other"));
            ASSERT_NO_FATAL_FAILURE(MakeSetOwn(own, c.type, Qt::yellow, 2, version, elements));
            ASSERT_NO_FATAL_FAILURE(MakeSetOwn(other, c.type, Qt::blue, 3, version, elements));
            const QString ownPart = QFileInfo(c.file(own, c.type)).absoluteFilePath();
            const QString otherPart = c.file(other, c.type);
            ASSERT_NE(FileBytes(ownPart), FileBytes(otherPart));
            if (!ownFile) {
                ASSERT_TRUE(QFile::remove(ownPart));
            }
            const QMap<QString, QByteArray> otherSet = FilesUnder(otherFolder);

            running.app->OpenMap(own.data);
            ASSERT_NE(running.Map(), nullptr);
            MapClass& map = *running.Map();
            const QString before = map.*c.name;
            running.choosers->openAnswers = { otherPart };
            running.Choose(QString::fromLatin1(c.command));
            EXPECT_EQ(map.*c.name, before) << "the map keeps its own name";
            running.Choose("MenuFileSave");

            EXPECT_EQ(FilesUnder(otherFolder), otherSet) << "the other map's set is left as it was";
            // A VE2 map whose game folder holds no file of the part gets it beside its data file.
            const QString saved = QFileInfo(map.*c.name).absoluteFilePath();
            if (ownFile)
                EXPECT_EQ(saved, ownPart);
            else
                EXPECT_TRUE(saved.startsWith(QFileInfo(ownFolder).absoluteFilePath() + QLatin1Char('/')))
                    << saved.toStdString();
            EXPECT_EQ(FileBytes(saved), FileBytes(otherPart)) << "the map's own file holds what was read";
            EXPECT_FALSE(map.AnyChangeFlagSet());
            EXPECT_TRUE(running.dialogs->messages.empty()) << running.dialogs->messages.front().toStdString();
        }
}

// A new map starts without comments, whether the map before it was closed first or not; the data file it
// is saved into carries none, and the meta comments window lists none.
TEST(Wiring, ANewMapDoesNotTakeThePreviousMapsMetaComments)
{
    QTemporaryDir root;
    const QString sample = root.filePath("sample");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(sample));
    for (const bool closeFirst : { true, false }) {
        SCOPED_TRACE(closeFirst ? "closed first" : "not closed");
        RunningApp running;
        running.app->OpenMap(QDir(sample).filePath("Riverside.txt"));
        ASSERT_NE(running.Map(), nullptr);
        ASSERT_GT(OpenMapMetaComments::Instance().MetaTagCount(), 0) << "the sample's comments are read";
        if (closeFirst) {
            running.Choose("MenuFileClose");
            EXPECT_EQ(OpenMapMetaComments::Instance().MetaTagCount(), 0) << "closing leaves none behind";
        }
        running.Choose("MenuFileNew");
        WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
        dialog.PopupMenuType()->setCurrentIndex(2);
        dialog.PushButtonCreate()->click();
        ProcessEvents();
        ASSERT_NE(running.Map(), nullptr);
        EXPECT_EQ(OpenMapMetaComments::Instance().MetaTagCount(), 0);
        EXPECT_FALSE(OpenMapMetaComments::Instance().IsChanged());

        QTemporaryDir saved;
        const QString data = saved.filePath("New.txt");
        running.choosers->saveAnswers = { data };
        running.Choose("MenuFileSaveAs");
        const QList<QByteArray> lines = FileBytes(data).split('\n');
        ASSERT_GT(lines.size(), 6);
        EXPECT_FALSE(lines[6].contains("Author")) << lines[6].toStdString();
        EXPECT_FALSE(FileBytes(data).contains("make_sample_map"));

        running.Choose("MenuVisibilityShowMetaComments");
        EXPECT_EQ(WindowMapMetaInfos::Instance().List()->rowCount(), 0);
        WindowMapMetaInfos::Instance().close();
    }
}

// A chooser whose command names no folder opens in the open map's folder, and with no map open in the folder
// of the file chosen last; one that names its folder keeps it.
TEST(Wiring, ChoosersOpenInTheMapsFolderOrTheOneUsedLast)
{
    const TwoSampleSets sets;
    ASSERT_NO_FATAL_FAILURE(sets.Write());
    const QString& sample = sets.sample;
    const QString& other = sets.other;
    RunningApp running;
    running.app->OpenMap(QDir(sample).filePath("Riverside.txt"));
    ASSERT_NE(running.Map(), nullptr);
    auto& opened = running.choosers->openRequests;
    for (const char* command : { "ImportImportRoofFile", "ImportImportLOSFile", "AddAddRoofFile", "MenuFileOpen" }) {
        running.choosers->openAnswers = { QString() };
        running.Choose(QString::fromLatin1(command));
        ASSERT_FALSE(opened.empty()) << command;
        EXPECT_EQ(opened.back().folder, QFileInfo(sample).absoluteFilePath()) << command;
        opened.clear();
    }
    running.choosers->saveAnswers = { QString() };
    running.Choose("MenuFileSaveAs");
    ASSERT_FALSE(running.choosers->saveRequests.empty());
    EXPECT_EQ(running.choosers->saveRequests.back().folder, QFileInfo(sample).absoluteFilePath());

    running.choosers->openAnswers = { QDir(other).filePath("Riverside.rfm") };
    running.Choose("AddAddRoofFile");
    running.dialogs->answers = { true }; // the added roofs may go
    running.Choose("MenuFileClose");
    ASSERT_EQ(running.Map(), nullptr);
    running.choosers->openAnswers = { QString() };
    running.Choose("MenuFileOpen");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().folder, QFileInfo(other).absoluteFilePath()) << "no map: the folder used last";

    OpenFileRequest named;
    named.folder = sets.root.path();
    running.choosers->openAnswers = { QString() };
    Choosers().ChooseOpenFile(named);
    EXPECT_EQ(opened.back().folder, sets.root.path()) << "a folder of its own is kept";
}

// A named pipe chosen as any of the program's input files, or standing as a file of the map's set, is refused
// at once as a file that cannot be read: nothing waits for a writer that never comes.
TEST(Wiring, ANamedPipeIsRefusedByEveryReaderOfTheProgram)
{
    QTemporaryDir root;
    const QString sample = root.filePath("sample");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(sample));
    const QString pipe = root.filePath("Pipe.txt");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    RunningApp running;
    std::vector<QString>& messages = running.dialogs->messages;
    const auto refused = [&messages] {
        return std::count_if(messages.begin(), messages.end(),
            [](const QString& message) { return message.contains("file not found or access denied"); });
    };

    running.app->OpenMap(pipe);
    EXPECT_EQ(running.Map(), nullptr) << "refused as a missing data file is, silently";

    running.app->OpenMap(QDir(sample).filePath("Riverside.txt"));
    ASSERT_NE(running.Map(), nullptr);
    messages.clear();
    running.dialogs->defaultAnswer = true; // go on wherever asked
    int ran = 0;
    for (const QAction* item : MenuBar1::Instance().AllItems()) {
        const QString name = MenuBar1::Instance().NameOf(item);
        if (!(name.startsWith("ImportImport") || name.startsWith("AddAdd")) || name.contains("Separator")
            || name == "ImportImportBridgesAZP")
            continue;
        MenuBar1::Instance().RefreshEnabling(&running.Editor());
        if (!item->isEnabled())
            continue;
        running.choosers->openAnswers = { pipe };
        running.Choose(name);
        ++ran;
        ASSERT_NE(running.Map(), nullptr) << name.toStdString();
    }
    EXPECT_GE(ran, 20);
    EXPECT_GE(refused(), 7) << "the data file imports, the BGM, OVM, MMM and roof readers tell it";

    running.choosers->openAnswers = { pipe };
    running.app->ReadSpriteFile(pipe);
    EXPECT_TRUE(running.choosers->openAnswers.empty()) << "asked for another file";
    running.choosers->openAnswers = { pipe };
    WindowDataBulkActions::Instance().SelectExternalTranslationTable();

    // A pipe standing as the map's background: the map opens all the same, without it.
    const QString other = root.filePath("other");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(other));
    ASSERT_TRUE(QFile::remove(QDir(other).filePath("Riverside.bgm")));
    ASSERT_TRUE(MakeNamedPipe(QDir(other).filePath("Riverside.bgm")));
    running.dialogs->defaultAnswer = false;
    running.Map()->ClearChangeFlags();
    messages.clear();
    running.choosers->openRequests.clear();
    running.app->OpenMap(QDir(other).filePath("Riverside.txt"));
    ASSERT_NE(running.Map(), nullptr);
    EXPECT_EQ(QFileInfo(running.Map()->MapDataFileName).absolutePath(), QFileInfo(other).absoluteFilePath());
    ASSERT_FALSE(running.choosers->openRequests.empty()) << "the user is asked for the background instead";
    EXPECT_EQ(running.choosers->openRequests.front().title, "Select a BGM file");
}

// A new mines circle diameter in the preferences redraws the overview window while it is shown, with the new
// circles; so does a new colour theme.
TEST(Wiring, MinesDiameterAndColourThemeRedrawTheShownOverview)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    RunningApp running;
    running.app->OpenMap(files.data);
    ASSERT_NE(running.Map(), nullptr);
    running.app->settings.gLayerActiveExplosives = true;
    WindowOVM& overview = WindowOVM::Instance();
    overview.ShowMeNow();
    PaintCounter counter;
    overview.CanvasOVM()->installEventFilter(&counter);
    ProcessEvents();
    const int builds = overview.MinesOverlayBuilds();
    ASSERT_GT(builds, 0);

    auto* diameter = WindowPreferences::Instance().ControlAs<QComboBox>(QStringLiteral("PopupMenuMinesOVMDiameter"));
    ASSERT_NE(diameter, nullptr);
    counter.paints = 0;
    diameter->setCurrentIndex(running.app->settings.gColorOVMDiameterExplosives + 7);
    ProcessEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(overview.MinesOverlayBuilds(), builds + 1);

    // So does the choice of a colour theme, which gives the mines their colour.
    counter.paints = 0;
    running.Choose(QStringLiteral("MenuItemColorTheme"), 1);
    ProcessEvents();
    EXPECT_GT(counter.paints, 0);

    // Hidden, the overview is left alone.
    overview.hide();
    const int hiddenBuilds = overview.MinesOverlayBuilds();
    counter.paints = 0;
    diameter->setCurrentIndex(diameter->currentIndex() + 1);
    ProcessEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(overview.MinesOverlayBuilds(), hiddenBuilds);
    overview.CanvasOVM()->removeEventFilter(&counter);
}

// The editor's File menu enables the three meta comment exports exactly when the open map has meta comment rows.
TEST(Wiring, MetaCommentExportsFollowTheRowsOfTheOpenMap)
{
    for (int rows : { 0, 3 }) {
        SCOPED_TRACE(rows);
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3, QStringLiteral("Sample"), rows);
        RunningApp running;
        running.app->OpenMap(files.data);
        ASSERT_NE(running.Map(), nullptr);
        ASSERT_EQ(OpenMapMetaComments::Instance().MetaTagCount(), rows);
        MenuBar1& menus = MenuBar1::Instance();
        menus.RefreshEnabling(&running.Editor());
        for (const char* item : { "ExportExportMetaTXT", "ExportExportMetaHTML", "ExportExportMetaXML" })
            EXPECT_EQ(menus.IsEnabled(QLatin1String(item)), rows > 0) << item;
    }
}

// Start-up shows each of the 18 windows as its saved start-up visibility says. Two exceptions hold whatever was
// saved: the editor is always shown (it carries the menu bar), and the open event hides the data actions window.
TEST(Wiring, StartUpShowsEveryWindowItsSavedVisibilityAsksFor)
{
    const std::pair<int, std::function<QWidget*()>> windows[] = {
        { kWindowEditor, [] { return &WindowEditor::Instance(); } },
        { kWindowTools, [] { return &WindowTools::Instance(); } },
        { kWindowNavigation, [] { return &WindowNavigation::Instance(); } },
        { kWindowOVM, [] { return &WindowOVM::Instance(); } },
        { kWindowMMM, [] { return &WindowMMM::Instance(); } },
        { kWindowRoofInspector, [] { return &WindowRoofInspector::Instance(); } },
        { kWindowMapProperties, [] { return &WindowMapProperties::Instance(); } },
        { kWindowPreferences, [] { return &WindowPreferences::Instance(); } },
        { kWindowTerrain, [] { return &WindowTerrain::Instance(); } },
        { kWindowHelp, [] { return &WindowHelp::Instance(); } },
        { kWindowLosActions, [] { return &WindowLosActions::Instance(); } },
        { kWindowTrees, [] { return &WindowTrees::Instance(); } },
        { kWindowLayers, [] { return &WindowLayers::Instance(); } },
        { kWindowDataActions, [] { return &WindowDataActions::Instance(); } },
        { kWindowElementsFileEditor, [] { return &WindowElementsFileEditor::Instance(); } },
        { kWindowMapMetaInfos, [] { return &WindowMapMetaInfos::Instance(); } },
        { kWindowBridgeInspector, [] { return &WindowBridgeInspector::Instance(); } },
        { kWindowDataBulkActions, [] { return &WindowDataBulkActions::Instance(); } },
    };
    static_assert(std::size(windows) == kWindowCount);
    for (bool saved : { true, false }) {
        SCOPED_TRACE(saved ? "all saved as visible" : "all saved as hidden");
        QTemporaryDir folder;
        AppSettings stored;
        stored.SetDefaults(folder.path() + "/", "v1");
        for (WindowCoordinatesClass& entry : stored.gCoordsWindows)
            entry.VisibleAtStartup = entry.LastSavedVisibleAtStartup = saved;
        const QString preferences = folder.filePath("Q7V.ini");
        QFile file(preferences);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PreferencesFileContent(stored));
        file.close();

        RunningApp running(preferences);
        for (const auto& [number, window] : windows) {
            const bool expected = number == kWindowEditor || (saved && number != kWindowDataActions);
            EXPECT_EQ(window()->isVisible(), expected) << "window " << number;
        }
    }
}

// The 23 commands of Visibility > "Terrain elements table" do their work in the terrain table and answer false.
TEST(Wiring, TerrainTableCommandsWorkAndAnswerFalse)
{
    RunningApp running;
    const AppSettings& settings = running.app->settings;
    const auto terrainTextSize = [&settings] { return settings.gCoordsWindows[kWindowTerrain].FontSize; };
    WindowTerrain::Instance().ShowMeNow();
    MenuBar1& menus = MenuBar1::Instance();
    for (const char* name : TerrainCommandNames())
        EXPECT_FALSE(menus.Dispatch(QLatin1String(name), -1, &running.Editor())) << name;

    struct Case {
        const char* item;
        std::function<bool()> done;
    };
    const Case cases[] = {
        { "VisibilityWindowTerrainIncreaseSize",
            [&, size = terrainTextSize()] { return terrainTextSize() == size + 1; } },
        { "VisibilityWindowTerrainShowAll", [&] { return !settings.gTerrainShowHierarchical; } },
        { "VisibilityWindowTerrainShowCategory", [&] { return settings.gTerrainShowHierarchical; } },
        { "VisibilityWindowTerrainShowOnlyUsed", [&] { return settings.gTerrainShowOnlyUsed; } },
        { "VisibilityWindowTerrainShowUnsedAndUsed", [&] { return !settings.gTerrainShowOnlyUsed; } },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(running.Choose(QLatin1String(c.item))) << c.item;
        EXPECT_TRUE(c.done()) << c.item;
    }
    const bool bold = settings.gTerrainCategoryBold;
    running.Choose(QStringLiteral("VisibilityWindowTerrainCategoriesBold"));
    EXPECT_NE(settings.gTerrainCategoryBold, bold);
}
