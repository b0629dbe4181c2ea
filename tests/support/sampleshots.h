#pragma once

// For the screenshot runs over the sample map set (build/make_sample_map makes one): which folders the
// environment names, the settings of a program whose start-up is over, and the sample's terrains.

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "support/screenshots.h"

#include <QDir>
#include <QRect>

// A screenshot run as the environment asks for it: one variable names the folder the pictures go to, the
// other the sample map set's folder. The run needs both, and a display server.
struct SampleShotRun {
    QString folder; // where the pictures go; made when the run can be made
    QString sample; // the sample map set's folder
    QString dataFile; // the name of the sample's map data file; empty when the folder holds none
    QString skip; // why the run cannot be made here; empty when it can

    QString DataFilePath() const { return QDir(sample).absoluteFilePath(dataFile); }
};

inline SampleShotRun SampleShotRunFrom(const char* shotsVariable, const char* sampleVariable)
{
    SampleShotRun run;
    run.folder = qEnvironmentVariable(shotsVariable);
    run.sample = qEnvironmentVariable(sampleVariable);
    if (run.folder.isEmpty() || run.sample.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        run.skip = QStringLiteral("set %1 and %2 and run with QT_QPA_PLATFORM=xcb under a display server")
                       .arg(QLatin1String(shotsVariable), QLatin1String(sampleVariable));
        return run;
    }
    QDir().mkpath(run.folder);
    run.dataFile = QDir(run.sample).entryList({ QStringLiteral("*.txt") }).value(0);
    return run;
}

// The settings of a program whose start-up is over, its preferences in the temporary folder.
inline void SetShotDefaults(AppSettings& settings)
{
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"));
    settings.gWeAreLoadingOnStart = false;
}

// The terrains of the sample map set as its elements file would give them, the void the map maker starts with
// first: grouped in categories, with false
// colours, the heights and levels that hide a line of sight, the wood a tree; every category expanded and every
// terrain open to painting.
inline void FillSampleTerrains(TerrainElementListClass& table)
{
    struct Terrain {
        int number;
        const char* name;
        const char* category;
        QRgb colour;
        int height, level;
        bool tree;
    };
    for (const Terrain& t : { Terrain { 0, "Void", "Void", 0x202020, 0, 0, false },
             Terrain { 1, "Meadow", "Open ground", 0x9CD35A, 0, 0, false },
             Terrain { 2, "Field", "Open ground", 0xE8D36A, 1, 0, false },
             Terrain { 3, "Road", "Roads", 0xA0785A, 0, 0, false },
             Terrain { 4, "Water", "Water", 0x3A6AD0, 0, 0, false },
             Terrain { 5, "House", "Buildings", 0xD04A3A, 4, 1, false },
             Terrain { 6, "Wood", "Trees", 0x2E6A2C, 7, 0, true },
             Terrain { 7, "Bank", "Water", 0x7A8A50, 1, 0, false } }) {
        TerrainElementClass entry;
        entry.ClassNumber = t.number;
        entry.Name = t.name;
        entry.Category = t.category;
        entry.Couleur = t.colour;
        entry.Height = t.height;
        entry.Level = t.level;
        entry.IsTree = t.tree;
        entry.CategoryIsExpanded = true;
        entry.Overwriteable = true;
        table.AppendRegular(entry);
    }
}

// Where a window opens: its place on the screen as the preferences keep it.
inline void PlaceWindow(AppSettings& settings, int window, const QRect& place)
{
    WindowCoordinatesClass& entry = settings.gCoordsWindows[std::size_t(window)];
    entry.Left = place.left();
    entry.Top = place.top();
    entry.Width = place.width();
    entry.Height = place.height();
}

// The program as a run starts it: the settings of a program whose start-up is over, the menu bar's commands
// bound as the running program binds them, and the editor window at `place` (where the preferences keep it
// too) in front, with the run's sample map opened in it. The map is the editor's `thisWindowMap`; none when
// the sample could not be opened.
inline WindowEditor& OpenSampleInEditor(App& app, const SampleShotRun& run, const QRect& place)
{
    SetShotDefaults(app.settings);
    app.settings.gCoordsWindows[kWindowEditor] = {};
    PlaceWindow(app.settings, kWindowEditor, place);
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapGraphicsCommands(MenuBar1::Instance());
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(place);
    editor.show();
    editor.activateWindow(); // the menu bar's rules follow the front window
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    return editor;
}
