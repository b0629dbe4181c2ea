#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "operations/overview/overviewpictures.h"
#include "platform/userdialogs.h"

namespace {

QSize OverviewSize(const MapClass& map)
{
    return { map.MapOVMWidth, map.MapOVMHeight };
}

QSize MinimapSize(const MapClass& map)
{
    return { map.MapMMMWidth, map.MapMMMHeight };
}

} // namespace

void WindowEditor::GenerationFailed(const QString& what)
{
    generationFailed_ = true;
    Dialogs().AskUserOkay(what + QStringLiteral(": not enough memory to create picture, the former picture was kept."));
}

const QImage& WindowEditor::BackgroundSource(bool withTreeImages, bool withGirders)
{
    const QImage& background = state.thisWindowLayer[0];
    if (withTreeImages) {
        CreateTreeImagesLayerFromBackground(false);
    }
    else {
        // A plain copy shares the background's pixels until something is drawn over it.
        state.thisWindowTreeImagePicture = background;
    }
    QImage& work = state.thisWindowTreeImagePicture;
    if (withGirders && !work.isNull() && HasDrawableGirders(*state.thisWindowMap))
        PasteOverUndamagedGirder(work);
    return work.isNull() ? background : work;
}

void WindowEditor::PasteOverUndamagedGirder(QImage& g)
{
    if (state.thisWindowMap)
        ::PasteOverUndamagedGirder(g, *state.thisWindowMap);
}

void WindowEditor::CreateOverviewFromBackground(bool withTreeImages, bool withGirders)
{
    generationFailed_ = false;
    MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisWindowLayer[0].isNull())
        return;
    const QSize oldSize = OverviewSize(*map);
    map->MapOVMSizeCalculation(MapPictureLimitsFrom(settings_));
    const QImage& source = BackgroundSource(withTreeImages, withGirders);
    const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
    const int q = settings_.gQualityCalcOVM;
    QImage overview;
    if (q > 0) {
        Dialogs().ProgressStart(map->MapOVMHeight, QStringLiteral("generating OVM graphics..."), false);
        overview = BoxMean(source, OverviewSize(*map), QSize(map->MapPixelWidth(), map->MapPixelHeight()), q, format,
            [](int row) { Dialogs().ProgressGo(row); });
        Dialogs().ProgressClose();
    }
    else {
        overview = ScaledDrawing(source, OverviewSize(*map), format);
    }
    if (overview.isNull()) {
        map->MapOVMWidth = oldSize.width();
        map->MapOVMHeight = oldSize.height();
        GenerationFailed(QStringLiteral("Generate OVM"));
        return;
    }
    state.thisWindowOverviewPicture = std::move(overview);
    MarkChanged(6);
}

void WindowEditor::CreateMiniMapFromOverview()
{
    generationFailed_ = false;
    MapClass* map = state.thisWindowMap.get();
    const QImage& overview = state.thisWindowOverviewPicture;
    if (!map || overview.isNull())
        return;
    const QSize oldSize = MinimapSize(*map);
    map->MapMMMSizeCalculation(MapPictureLimitsFrom(settings_));
    const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
    const int q = settings_.gQualityCalcMMM;
    QImage minimap;
    if (q > 0) {
        // An imported overview of another size is scaled from its own size.
        Dialogs().ProgressStart(map->MapMMMHeight, QStringLiteral("generating MMM graphics..."), false);
        minimap = BoxMean(
            overview, MinimapSize(*map), overview.size(), q, format, [](int row) { Dialogs().ProgressGo(row); });
        Dialogs().ProgressClose();
    }
    else {
        minimap = ScaledDrawing(overview, MinimapSize(*map), format);
    }
    if (minimap.isNull()) {
        map->MapMMMWidth = oldSize.width();
        map->MapMMMHeight = oldSize.height();
        GenerationFailed(QStringLiteral("Generate MMM"));
        return;
    }
    state.thisWindowMiniMapPicture = std::move(minimap);
    MarkChanged(5);
}

void WindowEditor::CreateMiniMapFromBackgroundFast(bool withTreeImages, bool withGirders)
{
    generationFailed_ = false;
    MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisWindowLayer[0].isNull())
        return;
    const QSize oldSize = MinimapSize(*map);
    map->MapMMMSizeCalculation(MapPictureLimitsFrom(settings_));
    const QImage& source = BackgroundSource(withTreeImages, withGirders);
    QImage minimap = ScaledDrawing(source, MinimapSize(*map), InternalImageFormat(settings_.gInternalColorDepth));
    if (minimap.isNull()) {
        map->MapMMMWidth = oldSize.width();
        map->MapMMMHeight = oldSize.height();
        GenerationFailed(QStringLiteral("Generate MMM"));
        return;
    }
    state.thisWindowMiniMapPicture = std::move(minimap);
    MarkChanged(5);
}
