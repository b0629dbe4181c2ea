#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "operations/patches/patchplacement.h"

void WindowEditor::CreateLayersForTreePlacing()
{
    auto& layers = state.thisWindowLayer;
    const QImage& background = layers[0];
    if (background.isNull() || !layers[3].isNull())
        return;
    if (layers[1].isNull())
        layers[1] = background.copy();
    if (layers[2].isNull())
        layers[2] = NewWhitePicture(background.width(), background.height(), background.format());
    layers[3] = NewWhitePicture(background.width(), background.height(), background.format());
    if (layers[2].isNull() || layers[3].isNull())
        return;
    menus_.SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM, shadow and trunk files..."));
    LayerMenuItemAction(2, settings_.gLayerActiveShadows);
    LayerMenuItemAction(3, settings_.gLayerActiveTrunks);
}

void WindowEditor::OverwriteLayersWithPatch(const GraphicsCutOutClass& cutOut, bool keepUndo)
{
    const PatchStampSettings stamp { settings_.gInternalColorWhiteTolerance, settings_.gInternalColorBlackTolerance,
        settings_.gLayerAcceptDoubleShadows };
    ::OverwriteLayersWithPatch(state.thisWindowLayer, cutOut, stamp, keepUndo ? &state.thisUndoGraphicsPatch : nullptr);
}
