/*
 * Prepares and fills the picture layers that lie over the background, which is layer 0.
 * CreateLayersForTreePlacing adds layers 1 to 3, and OverwriteLayersWithPatch stamps a cut-out
 * into the layers. The methods for minefields, tree images and patches pass the editor's state and
 * settings to free functions of the same names; the leading :: is what reaches those instead of
 * the method itself.
 */
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "operations/patches/patchplacement.h"
#include "operations/treeimages/minefieldlayer.h"
#include "operations/treeimages/treeimageslayer.h"
#include "windows/layers/windowlayers.h"

void WindowEditor::CreateLayersForTreePlacing()
{
    auto& layers = state.thisWindowLayer;
    const QImage& background = layers[0];
    // Layer 3 is made last, so its presence means that the work was done. If it could not be made,
    // the next call tries again and keeps the layers it finds.
    if (background.isNull() || !layers[3].isNull())
        return;
    if (layers[1].isNull())
        layers[1] = background.copy();
    if (layers[2].isNull()) {
        layers[2] = NewWhitePicture(background.width(), background.height(), background.format());
        // A null picture means that the memory did not suffice; the caption and the button then
        // stay as they were, offering no layer that is not there.
        if (!layers[2].isNull()) {
            menus_.SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM and shadow files..."));
            WindowLayers::Instance().SetButtonEnabled(2, true);
        }
    }
    layers[3] = NewWhitePicture(background.width(), background.height(), background.format());
    if (!layers[3].isNull()) {
        // Renames the same menu item again, so with all layers made this longer caption is the one
        // that stays.
        menus_.SetCaption(
            QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM, shadow and trunk files..."));
        WindowLayers::Instance().SetButtonEnabled(3, true);
    }
}

bool WindowEditor::EraseLayer(int index, const QString& name)
{
    return EditorGraphics(*this).EraseLayer(index, name);
}

QImage WindowEditor::CreateMinefieldLayer(int width, int height, int diameter) const
{
    return ::CreateMinefieldLayer(state.thisWindowMap.get(), ApplicationCanvasPaintSources().terrainTable, width,
        height, diameter, settings_.gColorOVMExplosives);
}

void WindowEditor::CreateTreeImagesLayerFromBackground(bool white)
{
    const QImage& background = state.thisWindowLayer[0];
    if (background.isNull())
        return;
    const CanvasPaintSources& sources = ApplicationCanvasPaintSources();
    state.thisWindowTreeImagePicture = QImage(); // the earlier layer goes before the new one is made
    state.thisWindowTreeImagePicture = ::CreateTreeImagesLayerFromBackground(
        background, white, state.thisWindowMap.get(), settings_, sources.terrainTable, sources.sprites);
}

void WindowEditor::OverwriteLayersWithPatch(const GraphicsCutOutClass& cutOut, bool keepUndo)
{
    // The tolerances are read at each stamp, so a changed setting counts from the next patch on.
    // Without keepUndo a null pointer goes in place of the undo patches, and the earlier ones are
    // not handed over.
    const PatchStampSettings stamp { settings_.gInternalColorWhiteTolerance, settings_.gInternalColorBlackTolerance,
        settings_.gLayerAcceptDoubleShadows };
    ::OverwriteLayersWithPatch(state.thisWindowLayer, cutOut, stamp, keepUndo ? &state.thisUndoGraphicsPatch : nullptr);
}
