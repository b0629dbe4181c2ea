#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "model/pictureutils.h"
#include "model/terrainpatchclass.h"

namespace {

// The colour with its HSV value multiplied by percent / 100, hue and saturation kept.
QRgb Darkened(QRgb colour, int percent)
{
    auto scale = [percent](int channel) { return channel * percent / 100; };
    return qRgb(scale(qRed(colour)), scale(qGreen(colour)), scale(qBlue(colour)));
}

} // namespace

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
    auto& layers = state.thisWindowLayer;
    QImage& shaded = layers[1];
    QImage& shadow = layers[2];
    QImage& trunks = layers[3];
    const QImage& picture = cutOut.ImageCutOut;
    if (shaded.isNull() || shadow.isNull() || trunks.isNull() || picture.isNull())
        return;
    const QRect covered = QRect(cutOut.Left, cutOut.Top, picture.width(), picture.height()) & shadow.rect()
        & shaded.rect() & trunks.rect();
    if (covered.isEmpty())
        return;
    if (keepUndo) {
        for (int layer = 1; layer <= 3; ++layer) {
            auto kept = std::make_shared<GraphicsCutOutClass>();
            kept->ImageCutOut = layers[std::size_t(layer)].copy(covered);
            kept->Left = covered.left();
            kept->Top = covered.top();
            state.thisUndoGraphicsPatch[std::size_t(layer)] = std::move(kept);
        }
    }
    const int keep = 100 - std::clamp(cutOut.Opacity, 0, 100);
    const int black = settings_.gInternalColorBlackTolerance;
    const int white = settings_.gInternalColorWhiteTolerance;
    for (int y = covered.top(); y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const QRgb colour = picture.pixel(x - cutOut.Left, y - cutOut.Top);
            if (gmRecognizeAsBlack(colour, black)) {
                // A second shadow over a shadow darkens only when the settings allow it.
                if (settings_.gLayerAcceptDoubleShadows || !gmRecognizeAsNotWhite(shadow.pixel(x, y), white)) {
                    shadow.setPixel(x, y, Darkened(shadow.pixel(x, y), keep));
                    shaded.setPixel(x, y, Darkened(shaded.pixel(x, y), keep));
                }
            }
            else if (gmRecognizeAsNotWhite(colour, white)) {
                trunks.setPixel(x, y, colour);
            }
        }
}
