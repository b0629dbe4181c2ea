/*
 * Fills the application menu's context with the app's settings pointer and with callbacks that ask
 * the app and the windows anew at each call; it refers to the app, which must outlive it.
 */
#include "app/app.h"
#include "app/menuapplication.h"
#include "app/app_terrain.h"
#include "editor/windoweditor.h"
#include "windows/terrain/windowterrain.h"

ApplicationMenuContext ApplicationMenuContextFor(App& app)
{
    ApplicationMenuContext context;
    context.settings = &app.settings;
    context.openMap = [&app](const QString& path) { app.OpenMap(path); };
    context.quit = [&app] { return app.QuitProgram(); };
    // Exists() comes first, so Instance() is reached only when there is an editor.
    context.editorHasMap = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap(); };
    context.terrainWindowVisible = [] { return TerrainTableVisible(); };
    context.terrainWindowGrouped = [] { return WindowTerrain::Exists() && WindowTerrain::Instance().List().Hierarchical(); };
    return context;
}
