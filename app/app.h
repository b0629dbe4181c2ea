#pragma once

#include "app/treepatchimages_app.h"
#include "editor/los/losactionseditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "model/vhspriteclass.h"
#include "windows/dialogs/windowprogress.h"
#include "windows/dialogs/windowsplash.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class AppDialogs;
class UserDialogs;
class WindowEditor;
class WindowEditorHost;

// The single application object: owns the global settings (`settings`, the properties named g...),
// the terrain element table and the lists that outlive a map, puts the program's own dialogs behind
// Dialogs(), and runs the program's life: start-up behind the splash window, activation, documents
// handed over by the system, quitting. Exactly one exists while the program runs (App::Instance()).
class App : public QObject {
    Q_OBJECT
public:
    // Program entry: file types, the application object, the menu handlers and the main editor window,
    // then the event loop. Returns the exit code.
    static int Run(int argc, char* argv[]);

    static App& Instance();
    static bool Exists();

    // The start-up sequence before the event loop runs: the application-level menu handlers, bound by item
    // name, and the main editor window, made hidden; that window opens once the start-up work
    // (Event_Open) has read the preferences file.
    void PrepareStartUp();

    // Needs a QApplication. Installs the program's dialogs for Dialogs() while it lives.
    App();
    ~App() override;

    AppSettings settings;
    TerrainElementListClass gTerrainElementTable;
    // The sprites of the game's sprite file ("Terrain"), in file order; settings.gSpriteCount of them count.
    std::vector<VHSpriteClass> gSpriteList;
    // Where tree patches take their pictures from: the resources, TARGA files, the clipboard.
    AppTreePatchImages treePatchImages { settings };

    // ---- the application's events
    // Start-up: the four sort shortcuts, the splash window and the start-up work behind it.
    void Event_Open();
    // The windows that the start-up showed beside the editor (the help window, the overview ...) come to
    // the front in the order they were shown, also when a document opened since brought the editor forward.
    void BringStartUpWindowsForward();
    // The program became the active one: after start-up, its visible windows come forward together.
    void Event_Activate();
    // A document handed over by the system (command line, dropped on the editor) opens as a map.
    void Event_OpenDocument(const QString& path);
    // Quitting: writes the preferences file (once per run).
    void Event_Close();

    // File > Quit: closes every window, the editor asking about unsaved changes. A quit cancelled
    // there clears gAppIsQuitting again and returns false; otherwise the preferences are written and
    // the event loop ends.
    bool QuitProgram();

    // Defaults, preferences file, element file of the last slot, then the windows; closes the splash.
    void InitGlobalPropertiesOnStartup();

    // Reads a sprite file into gSpriteList: `path`, or when that names no readable file, the file the user
    // picks (cancelling changes nothing). The map view draws from the new list; nothing is repainted.
    void ReadSpriteFile(const QString& path);
    // Frees the sprites: the list, the count, the path and the header ID emptied.
    void UnloadSpriteFile();

    // Opens the map whose data file is `path`; an empty path asks for the data file first.
    void OpenMap(const QString& path);
    // Asks the user for a map data file; empty when cancelled. The open dialog unless replaced.
    std::function<QString()> chooseDataFile;

    // ---- questions and progress (the same as Dialogs(), which the lower layers use)
    bool AskUser(const QString& question);
    bool AskUserUnsavedChanges(const QString& question);
    void AskUserOkay(const QString& message);
    int AskForMapType(const QString& fileName, int expectedType, int foundType);
    void ProgressStart(int steps, const QString& text, bool cancelAllowed);
    void ProgressGo(int step);
    void ProgressClose();
    WindowProgress* Progress() const;

    // The splash window while it is open, else nullptr.
    WindowSplash* Splash() const { return splash_; }
    // Shows the splash again (the preferences window's program icon): it stays until a click into
    // it or Ctrl+W.
    void ShowSplashAgain();

    // Where the preferences file is read and written; tests point it elsewhere. Only writing makes the
    // user's configuration folder: while it is missing, a file beside the program is the one read.
    QString PreferencesFilePath(bool forWriting = false) const;
    void SetPreferencesFilePath(const QString& path) { preferencesPath_ = path; }

    // The settings the terrain element table reads, taken from `settings`.
    TerrainElementSettings ElementSettings() const;

    // The maps opened through OpenMap, in order (for the program's own checks and tests).
    const QStringList& OpenedMaps() const { return openedMaps_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GiveSortCommandsTheirShortcuts();
    void AskToRepairStructureDescriptions();
    void LoadElementsFileOfLastSlot();
    void FillRecentListLengthMenu();
    void CloseSplash();
    // Every editor window, the first and any made after a close, takes maps dropped on it.
    void AcceptDroppedDocuments(WindowEditor& editor);
    WindowSplash* CreateSplash();

    std::unique_ptr<AppDialogs> dialogs_;
    std::unique_ptr<WindowEditorHost> editorHost_;
    // The LOS actions window works on the editor window of the moment.
    EditorLosActions losActionsEditor_;
    UserDialogs* previousDialogs_ = nullptr;
    QPointer<WindowSplash> splash_;
    QString preferencesPath_;
    QStringList openedMaps_;
    QList<QPointer<QWidget>> startUpWindows_;
    bool preferencesWritten_ = false;
    bool startedUp_ = false;
};
