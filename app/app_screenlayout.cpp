/*
 * Puts the program's windows into a computed arrangement on the primary screen. All palettes are
 * shown first, because the layout is computed from the sizes they have once shown; only then are
 * they moved. The layers palette is unbound for the whole run and bound again at the end, so an
 * early return added in between would have to restore the binding too.
 */
#include "app/menuapplication.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/layers/windowlayers.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/navigation/windownavigation.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Places a window's content at `place`, keeping the size its ShowMeNow restored (or `width` when given).
void PlaceAt(QWidget& window, QPoint place, int width = -1)
{
    // Only the width can be replaced, and 0 counts as a given width; the height stays as it is.
    window.setGeometry(QRect(place, QSize(width >= 0 ? width : window.width(), window.height())));
}

} // namespace

void RestoreOptimizedScreenLayout(AppSettings& settings)
{
    // While the windows move the layers palette follows none of them.
    const int boundTo = settings.gLayerBoundToWindow;
    settings.gLayerBoundToWindow = -1;

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The available area leaves out task bars and docks. Without a screen a 1024 by 768 area at
    // the origin stands in.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    WindowNavigation& navigation = WindowNavigation::Instance();
    navigation.ShowMeNow();
    if (WindowEditor::Exists())
        WindowEditor::Instance().state.thisCoordinatesOn = true;
    WindowMapProperties& properties = WindowMapProperties::Instance();
    properties.ShowMeNow();
    WindowLayers& layers = WindowLayers::Instance();
    layers.ShowMeNow();
    WindowTerrain& terrain = WindowTerrain::Instance();
    terrain.ShowMeNow();

    const OptimizedScreenLayout layout
        = ComputeOptimizedScreenLayout(available, tools.size(), navigation.size(), properties.size(), layers.size());
    PlaceAt(tools, layout.tools);
    PlaceAt(navigation, layout.navigation);
    PlaceAt(properties, layout.mapProperties);
    PlaceAt(layers, layout.layers);
    PlaceAt(terrain, layout.terrain, layout.terrainWidth);
    if (WindowEditor::Exists()) {
        WindowEditor& editor = WindowEditor::Instance();
        editor.setGeometry(layout.editor);
        editor.show();
        editor.raise();
    }

    settings.gLayerBoundToWindow = boundTo;
}
