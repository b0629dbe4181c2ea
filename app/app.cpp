#include "app/app.h"

#include "app/app_bridgeimport.h"
#include "app/app_bridgeinspector.h"
#include "app/app_bulkreplacement.h"
#include "app/app_dataactions.h"
#include "app/app_elementsfile.h"
#include "app/app_graphics.h"
#include "app/app_help.h"
#include "app/app_los.h"
#include "app/app_metacomments.h"
#include "app/app_newmap.h"
#include "app/app_openmap.h"
#include "app/app_overview.h"
#include "app/app_palettes.h"
#include "app/app_preferences.h"
#include "app/app_roofinspector.h"
#include "app/app_terrain.h"
#include "app/app_treeimage.h"
#include "app/app_trees.h"
#include "app/appdialogs.h"
#include "app/documents.h"
#include "app/filechooser_open.h"
#include "app/menuapplication.h"
#include "app/treelibrarymerge.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/roofs/roofservices.h"
#include "editor/windoweditor.h"
#include "editor/windoweditorhost.h"
#include "formats/preferencesfile.h"
#include "platform/filetypes.h"
#include "platform/fonts.h"
#include "platform/macroman.h"
#include "platform/systeminfo.h"
#include "resources/pictures.h"
#include "windows/common/floatingwindow.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/dialogs/windowsplash.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/layers/windowlayers.h"
#include "windows/losactions/windowlosactions.h"
#include "windows/navigation/windownavigation.h"
#include "windows/roofinspector/windowroofinspector.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"
#include "windows/treeimage/windowtreeimage.h"
#include "windows/trees/windowtrees.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeySequence>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

App* gApp = nullptr;

// Notes the windows that come on screen while it lives, in the order they come.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QList<QPointer<QWidget>> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !windows.contains(widget))
                windows.append(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

App& App::Instance()
{
    Q_ASSERT(gApp);
    return *gApp;
}

bool App::Exists()
{
    return gApp != nullptr;
}

App::App()
    : dialogs_(std::make_unique<AppDialogs>(settings))
{
    Q_ASSERT(!gApp);
    gApp = this;
    previousDialogs_ = SetDialogs(dialogs_.get());
    WindowEditor::SetApplicationSettings(&settings);
    WindowEditor::SetServicesInstaller([this](WindowEditor& editor) {
        AcceptDroppedDocuments(editor);
        InstallGraphicsServices(editor);
        InstallPaletteServices(editor, [this] { return startedUp_; });
        editor.services.floodFillColorAdjust = [&editor] { editor.ShowFloodFillColorAdjust(); };
        InstallLosServices(editor, gTerrainElementTable);
        InstallDataBulkActionsServices(editor);
        InstallDataActionsServices(editor);
        InstallTerrainTableServices(editor);
        InstallElementsFileEditorServices(editor);
        InstallRoofServices(editor);
        InstallBridgeImportServices(editor);
        InstallMapPropertiesServices(editor);
    });
    // Every floating window belongs to the editor window of the moment.
    SetFloatingWindowsOwner([]() -> QWidget* { return WindowEditor::Exists() ? &WindowEditor::Instance() : nullptr; });
    // The tool palette and the coordinates window reach the editor through its host.
    editorHost_ = std::make_unique<WindowEditorHost>(settings);
    WindowTools::SetApplicationSettings(&settings);
    WindowTools::SetHost(editorHost_.get());
    WindowNavigation::SetApplicationSettings(&settings);
    WindowNavigation::SetHost(editorHost_.get());
    WindowLayers::SetApplicationSettings(&settings);
    WindowLayers::SetHost(editorHost_.get());
    InstallTerrainTableWindow(settings, editorHost_.get(), &gTerrainElementTable);
    InstallHelpWindows(settings);
    InstallPreferencesWindow(*this);
    InstallOverviewViewers(settings);
    InstallNewMapAndProperties(*this);
    InstallMetaCommentsWindow(settings);
    // The windows whose commands and services the start-up installs work on these settings from the first.
    WindowDataBulkActions::SetApplicationSettings(&settings);
    WindowBridgeInspector::SetApplicationSettings(&settings);
    NameDataActionsWindows(settings);
    WindowRoofInspector::SetApplicationSettings(&settings);
    WindowTreeImage::SetApplicationSettings(&settings);
    WindowTrees::SetApplicationSettings(&settings);
    WindowLosActions::SetEnvironment(&settings, &losActionsEditor_);
    // The map view fills elements in their false colours and draws trees from this table; the false colours
    // follow the categories that the terrain table shows expanded.
    SetCanvasPaintSources(CanvasPaintSources { &gTerrainElementTable, {},
        [](const QByteArray& category) {
            return WindowTerrain::Exists() && WindowTerrain::Instance().CategoryIsExpanded(category);
        },
        [] { return WindowTerrain::Exists() ? WindowTerrain::Instance().ExpansionAnswersVersion() : 0; } });
    chooseDataFile = [this] { return GetDataFile(settings); };
    if (qApp) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Event_Activate();
        });
        connect(qApp, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
    }
}

App::~App()
{
    // the menu bar stays for the whole run; the commands bound to this application go with it
    MenuBar1::Instance().RemoveApplicationBindings();
    if (splash_)
        delete splash_;
    // the questions go back to whoever asked them before, unless another has taken over since
    if (&Dialogs() == dialogs_.get())
        SetDialogs(previousDialogs_);
    // the editor window works on these settings: it does not outlive them
    if (WindowEditor::Exists() && &WindowEditor::Instance().Settings() == &settings)
        delete &WindowEditor::Instance();
    if (WindowLosActions::Exists())
        delete &WindowLosActions::Instance();
    CloseBridgeImportWindow();
    WindowLosActions::SetEnvironment(nullptr, nullptr);
    WindowEditor::SetApplicationSettings(nullptr);
    WindowEditor::SetServicesInstaller(nullptr);
    ClosePalettes();
    WindowTools::SetApplicationSettings(nullptr);
    WindowTools::SetHost(nullptr);
    WindowNavigation::SetApplicationSettings(nullptr);
    WindowNavigation::SetHost(nullptr);
    WindowLayers::SetApplicationSettings(nullptr);
    WindowLayers::SetHost(nullptr);
    CloseTerrainTableWindow();
    CloseHelpWindows();
    CloseElementsFileEditor();
    CloseRoofInspector();
    CloseBridgeInspector();
    CloseDataBulkActions();
    CloseDataActions();
    ClosePreferencesWindow();
    CloseTreeImageWindow();
    CloseOverviewViewers();
    CloseTreesWindow();
    CloseNewMapAndProperties();
    CloseMetaCommentsWindow();
    SetCanvasPaintSources({});
    SetFloatingWindowsOwner(nullptr);
    gApp = nullptr;
}

int App::Run(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q7V"));
    UseProgramFonts();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(Pictures::imageIcon())));

    // the file types come first, before any object of the program exists
    FileTypes::Initialize();
    App app;
    app.PrepareStartUp();

    // documents named on the command line are handed over once the start-up work has finished
    QStringList documents = QApplication::arguments();
    documents.removeFirst();
    QTimer::singleShot(0, &app, [&app, documents] {
        app.Event_Open();
        for (const QString& document : documents)
            app.Event_OpenDocument(document);
        app.BringStartUpWindowsForward();
    });
    return QApplication::exec();
}

void App::PrepareStartUp()
{
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(*this));
    InstallElementsFileEditor(*this, MenuBar1::Instance());
    InstallRoofInspector(*this);
    InstallDataBulkActions(*this, MenuBar1::Instance());
    InstallDataActions(*this, MenuBar1::Instance());
    BindMetaCommentCommands(MenuBar1::Instance(), settings);
    BindMapFileCommands(MenuBar1::Instance(), *this);
    BindMapGraphicsCommands(MenuBar1::Instance());
    InstallTreeImageWindow(*this);
    InstallTreesWindow(*this);
    BindTreeLibraryCommands(MenuBar1::Instance(), *this);
    // the main editor window exists, hidden and not yet opened, before the application opens
    WindowEditor::CreateForStartUp();
}

void App::GiveSortCommandsTheirShortcuts()
{
    static const char* const kShortcuts[][2] = {
        { "VisibilityWindowTerrainSortByUsed", "Cmd+Alt+U" },
        { "VisibilityWindowTerrainSortByLevel", "Cmd+Alt+L" },
        { "VisibilityWindowTerrainSortByUseName", "Cmd+Shift+Alt+U" },
        { "VisibilityWindowTerrainSortByUseLevelName", "Cmd+Shift+Alt+L" },
    };
    for (const auto& [name, keys] : kShortcuts)
        if (QAction* item = MenuBar1::Instance().Item(QLatin1String(name)))
            item->setShortcut(QKeySequence(PortableShortcut(QLatin1String(keys))));
}

WindowSplash* App::CreateSplash()
{
    if (!splash_) {
        splash_ = new WindowSplash(
            GetLongVersionOSString(gmGetAppVersionString()), [this] { return settings.gUserCancel; });
        MenuBar1::Instance().AddWindowHandler(splash_, QStringLiteral("MenuFileClose"), [this](int) {
            CloseSplash();
            return true;
        });
    }
    return splash_;
}

void App::CloseSplash()
{
    if (splash_)
        splash_->close();
}

void App::Event_Open()
{
    GiveSortCommandsTheirShortcuts();
    settings.gUserCancel = false;
    WindowSplash* splash = CreateSplash();
    splash->show();
    ShownWindows shown;
    splash->MakeGlobalInits([this] { InitGlobalPropertiesOnStartup(); });
    // the data actions window is hidden here, whatever its saved visibility said
    HideDataActionsAfterStartUp();
    CloseSplash();
    startUpWindows_ = shown.windows;
}

void App::BringStartUpWindowsForward()
{
    // The windows over the editor, as a user would bring them forward: the palettes float above the editor by
    // themselves, and the splash and the progress window are gone.
    const QWidget* editor = WindowEditor::Exists() ? &WindowEditor::Instance() : nullptr;
    const auto palette = [](const QWidget* window) {
        return qobject_cast<const WindowTools*>(window) || qobject_cast<const WindowTerrain*>(window)
            || qobject_cast<const WindowLayers*>(window);
    };
    for (const QPointer<QWidget>& window : std::as_const(startUpWindows_))
        if (window && window != editor && window->isVisible() && !palette(window)
            && (window->windowType() == Qt::Window || FloatingLinkOf(*window))) {
            window->raise();
            window->activateWindow();
        }
}

void App::ShowSplashAgain()
{
    settings.gUserCancel = true;
    WindowSplash* splash = CreateSplash();
    splash->show();
    splash->raise();
}

void App::Event_Activate()
{
    if (settings.gWeAreLoadingOnStart)
        return;
    if (settings.gWeAreInFirstActivation) {
        settings.gWeAreInFirstActivation = false;
        return;
    }
    // Qt keeps no front-to-back list of windows: the active window is taken as the front one, so it
    // is raised last and ends in front again.
    constexpr qsizetype kMostWindowsBroughtForward = 40;
    QList<QWidget*> visible;
    QWidget* front = QApplication::activeWindow();
    if (front && !front->isVisible())
        front = nullptr;
    const qsizetype others = front ? kMostWindowsBroughtForward - 1 : kMostWindowsBroughtForward;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != front && visible.size() < others)
            visible.append(window);
    if (front)
        visible.append(front);
    for (QWidget* window : visible)
        window->raise();
}

void App::Event_OpenDocument(const QString& path)
{
    OpenMap(DataFileForDocument(path));
}

// App::OpenMap is defined in app_openmap.cpp, with the rest of the open road.

void App::Event_Close()
{
    if (preferencesWritten_)
        return;
    preferencesWritten_ = true;
    CloseDataBulkActionsOnQuit();
    CloseDataActionsOnQuit();
    CloseMetaCommentsWindowOnQuit();
    const FileResult written = WritePreferencesFile(settings, PreferencesFilePath(true));
    if (!written.ok && !written.message.isEmpty())
        AskUserOkay(written.message);
}

bool App::QuitProgram()
{
    settings.gAppIsQuitting = true;
    // The trees window keeps unsaved libraries also while hidden: it is asked whether it is shown or not.
    if (!TreesWindowAllowsQuit()) {
        settings.gAppIsQuitting = false;
        return false;
    }
    // The editor window is asked first: when the user keeps the map there, the palettes are still open.
    QWidgetList windows = QApplication::topLevelWidgets();
    if (WindowEditor::Exists())
        windows.prepend(&WindowEditor::Instance());
    for (QWidget* window : windows) {
        if (!window->isVisible() || window->parentWidget())
            continue;
        if (!window->close()) {
            // the user kept the map: the program goes on, and later closes are not quits
            settings.gAppIsQuitting = false;
            return false;
        }
    }
    Event_Close();
    QCoreApplication::quit();
    return true;
}

QString App::PreferencesFilePath(bool forWriting) const
{
    if (!preferencesPath_.isEmpty())
        return preferencesPath_;
    return PreferencesFileLocation(settings.gPreferencesFileName, forWriting);
}

TerrainElementSettings App::ElementSettings() const
{
    return TerrainElementSettingsFrom(settings);
}

bool App::AskUser(const QString& question)
{
    return Dialogs().AskUser(question);
}

bool App::AskUserUnsavedChanges(const QString& question)
{
    return Dialogs().AskUserUnsavedChanges(question);
}

void App::AskUserOkay(const QString& message)
{
    Dialogs().AskUserOkay(message);
}

int App::AskForMapType(const QString& fileName, int expectedType, int foundType)
{
    return Dialogs().AskForMapType(fileName, expectedType, foundType);
}

void App::ProgressStart(int steps, const QString& text, bool cancelAllowed)
{
    Dialogs().ProgressStart(steps, text, cancelAllowed);
}

void App::ProgressGo(int step)
{
    Dialogs().ProgressGo(step);
}

void App::ProgressClose()
{
    Dialogs().ProgressClose();
}

WindowProgress* App::Progress() const
{
    return dialogs_->Progress();
}

void App::AcceptDroppedDocuments(WindowEditor& editor)
{
    editor.setAcceptDrops(true);
    editor.installEventFilter(this);
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (!urls.isEmpty() && urls.front().isLocalFile()) {
            drop->acceptProposedAction();
            // one map is open at a time: the first dropped file is the one that opens
            const QString path = urls.front().toLocalFile();
            QTimer::singleShot(0, this, [this, path] { Event_OpenDocument(path); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
