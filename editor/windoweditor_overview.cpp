/*
 * Generates the overview and the minimap by shrinking a larger picture: the map background,
 * optionally with tree images and girders, or for the minimap also the finished overview. Each
 * entry point resets generationFailed_, returns early when its map or source picture is absent,
 * and hands GeneratePicture a callback that supplies the source. GeneratePicture then sizes, draws
 * and stores the result and marks it changed. Making a minimap from the overview needs an overview
 * that already exists.
 */
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "operations/overview/overviewpictures.h"
#include "platform/userdialogs.h"

namespace {

// The map's size of the overview or of the minimap, which generating one works out afresh.
QSize PictureSize(const MapClass& map, bool minimap)
{
    return minimap ? QSize(map.MapMMMWidth, map.MapMMMHeight) : QSize(map.MapOVMWidth, map.MapOVMHeight);
}

void SetPictureSize(MapClass& map, bool minimap, QSize size)
{
    (minimap ? map.MapMMMWidth : map.MapOVMWidth) = size.width();
    (minimap ? map.MapMMMHeight : map.MapOVMHeight) = size.height();
}

} // namespace

// The map must exist, as it is dereferenced unchecked; the callers test it. A quality above 0
// averages the source with BoxMean, and 0 or less makes a scaled drawing. Only BoxMean uses
// sourceSize, so a caller that passes quality 0 may give an empty size.
void WindowEditor::GeneratePicture(
    bool minimap, const std::function<SourcePicture()>& source, QSize sourceSize, int quality, const char* where)
{
    MapClass& map = *state.thisWindowMap;
    // The size calculation overwrites the map's stored size, so the old one is kept for a failed
    // drawing.
    const QSize oldSize = PictureSize(map, minimap);
    if (minimap)
        map.MapMMMSizeCalculation(MapPictureLimitsFrom(settings_));
    else
        map.MapOVMSizeCalculation(MapPictureLimitsFrom(settings_));
    const QSize size = PictureSize(map, minimap);
    const SourcePicture from = source();
    const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
    QImage picture;
    if (quality > 0) {
        // The progress range is the target's height, since BoxMean reports by row.
        Dialogs().ProgressStart(size.height(),
            minimap ? QStringLiteral("generating MMM graphics...") : QStringLiteral("generating OVM graphics..."),
            false);
        picture = BoxMean(from, size, sourceSize, quality, format, [](int row) { Dialogs().ProgressGo(row); });
        Dialogs().ProgressClose();
    }
    else {
        picture = ScaledDrawing(from, size, format);
    }
    if (picture.isNull()) {
        // The previous picture is still in place, so its size goes back with it and the two keep
        // matching.
        SetPictureSize(map, minimap, oldSize);
        // Stays false when an entry point returns early, so false alone does not prove that a
        // picture was made.
        generationFailed_ = true;
        ErrorMsgNilRGBSurface(QLatin1StringView(where));
        return;
    }
    (minimap ? state.thisWindowMiniMapPicture : state.thisWindowOverviewPicture) = std::move(picture);
    MarkChanged(minimap ? 5 : 6);
}

SourcePicture WindowEditor::BackgroundSource(bool withTreeImages, bool withGirders)
{
    const QImage& background = state.thisWindowLayer[0];
    // Null when girders were not asked for or the map has none to draw.
    const MapClass* girders
        = withGirders && HasDrawableGirders(*state.thisWindowMap) ? state.thisWindowMap.get() : nullptr;
    if (withTreeImages) {
        CreateTreeImagesLayerFromBackground(false);
        // The tree-image layer is a picture of its own: the girders go into it.
        if (girders && !state.thisWindowTreeImagePicture.isNull())
            PasteOverUndamagedGirder(state.thisWindowTreeImagePicture);
        if (!state.thisWindowTreeImagePicture.isNull())
            return { state.thisWindowTreeImagePicture };
        // With no tree-image picture to use, the source falls back to the plain background.
        return { background };
    }
    // A plain copy shares the background's pixels; the girders are drawn over it as it is read.
    state.thisWindowTreeImagePicture = background;
    return { state.thisWindowTreeImagePicture, girders };
}

void WindowEditor::PasteOverUndamagedGirder(QImage& g)
{
    // The leading :: picks the free function; without it the name would find this one-argument
    // member.
    if (state.thisWindowMap)
        ::PasteOverUndamagedGirder(g, *state.thisWindowMap);
}

void WindowEditor::CreateOverviewFromBackground(bool withTreeImages, bool withGirders)
{
    generationFailed_ = false;
    MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisWindowLayer[0].isNull())
        return;
    const int quality = settings_.gQualityCalcOVM;
    GeneratePicture(
        false, [&] { return BackgroundSource(withTreeImages, withGirders); },
        QSize(map->MapPixelWidth(), map->MapPixelHeight()), quality,
        quality > 0 ? "CreateOverviewFromBackground" : "CreateOverviewFromBackground-PixMapShape");
}

void WindowEditor::CreateMiniMapFromOverview()
{
    generationFailed_ = false;
    // A reference is enough here, because generating a minimap replaces the minimap picture and
    // leaves the overview alone.
    const QImage& overview = state.thisWindowOverviewPicture;
    if (!state.thisWindowMap || overview.isNull())
        return;
    // An imported overview of another size is scaled from its own size.
    const int quality = settings_.gQualityCalcMMM;
    GeneratePicture(
        true, [&] { return SourcePicture { overview }; }, overview.size(), quality,
        quality > 0 ? "CreateMiniMapFromOverview" : "CreateMiniMapFromOverview-PixMapShape");
}

void WindowEditor::CreateMiniMapFromBackgroundFast(bool withTreeImages, bool withGirders)
{
    generationFailed_ = false;
    if (!state.thisWindowMap || state.thisWindowLayer[0].isNull())
        return;
    // Always a scaled drawing, whatever the quality setting.
    GeneratePicture(
        true, [&] { return BackgroundSource(withTreeImages, withGirders); }, QSize(), 0,
        "CreateMiniMapFromBackgroundFast");
}
