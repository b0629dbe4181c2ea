#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/windoweditor.h"

ApplicationMenuContext ApplicationMenuContextFor(App& app)
{
    ApplicationMenuContext context;
    context.settings = &app.settings;
    context.openMap = [&app](const QString& path) { app.OpenMap(path); };
    context.quit = [&app] { return app.QuitProgram(); };
    context.editorHasMap = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap(); };
    // The terrain elements window arrives later; until then its submenu stays closed.
    context.terrainWindowVisible = [] { return false; };
    context.terrainWindowGrouped = [&app] { return app.settings.gTerrainShowHierarchical; };
    return context;
}
