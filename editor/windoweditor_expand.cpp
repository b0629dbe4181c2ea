#include "editor/windoweditor_expand.h"

#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_newmap.h"
#include "model/appsettings.h"
#include "model/mapexpand.h"
#include "operations/overview/overviewpictures.h"
#include "operations/roofs/roofcomposites.h"
#include "operations/roofs/roofcutouts.h"
#include "platform/userdialogs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

QString ExpandShrinkQuestion(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool data,
    bool graphics, bool coordinates)
{
    QString opening;
    if (left >= 0 && top >= 0 && right >= 0 && bottom >= 0)
        opening = QStringLiteral("Do you really want to expand the size of the map ");
    else if (left <= 0 && top <= 0 && right <= 0 && bottom <= 0)
        opening = QStringLiteral("Do you really want to shrink the size of the map ");
    else
        opening = QStringLiteral("Do you really want to expand/shrink the size of the map ");
    QStringList parts;
    if (data)
        parts << QStringLiteral("data");
    if (graphics)
        parts << QStringLiteral("graphics");
    if (coordinates)
        parts << QStringLiteral("coordinates");
    QString scope;
    if (parts.size() == 1)
        scope = parts[0];
    else if (parts.size() == 2)
        scope = parts[0] + QStringLiteral(" and ") + parts[1];
    else if (parts.size() == 3)
        scope = parts[0] + QStringLiteral(", ") + parts[1] + QStringLiteral(" and ") + parts[2];
    if (!scope.isEmpty())
        scope = QLatin1Char('(') + scope + QLatin1Char(')');
    return opening + scope + QStringLiteral(" ?") + QStringLiteral(" An 'Undo' is not possible !");
}

namespace {

QString MemoryMessage(const QString& what)
{
    return what + QStringLiteral(": not enough memory to create the new pictures. Nothing was changed.");
}

} // namespace

void WindowEditor::ExpandShrinkMap(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
    bool data, bool bgm, bool shadows, bool trunks, bool roofs, bool bridges, bool ovm, bool mmm, bool clipRoofs)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return;

    // A size the map may not have is refused before anything is asked.
    const MapSize64 tiles = ExpandedTileSize(*map, left, top, right, bottom);
    const std::int64_t smallest = kTilesPerMegaTileSide;
    if (tiles.width < smallest || tiles.height < smallest) {
        Dialogs().AskUserOkay(QStringLiteral("Expand/shrink map: these margins leave less than one deployment tile "
                                             "in width or height. Nothing was changed."));
        return;
    }
    if (tiles.width > kLargestMapSide || tiles.height > kLargestMapSide
        || (tiles.width * tiles.height > kMapTileLimit && !settings_.gIgnoreMapSizeLimits)) {
        Dialogs().AskUserOkay(QStringLiteral("Expand/shrink map: these margins give a map of %1 x %2 tiles, more "
                                             "than the %3 tiles a map may have. Nothing was changed.")
                                  .arg(tiles.width)
                                  .arg(tiles.height)
                                  .arg(kMapTileLimit));
        return;
    }

    const bool graphics = bgm || shadows || trunks;
    if (!Dialogs().AskUser(ExpandShrinkQuestion(left, top, right, bottom, data, graphics, roofs || bridges)))
        return;
    state.EraseAllUndoProperties();

    right += MapExpandSizeRespectGridWidth(*map, left, right);
    bottom += MapExpandSizeRespectGridHeight(*map, top, bottom);
    const std::int64_t leftPx = left * map->MapWidthOfElement;
    const std::int64_t topPx = top * map->MapHeightOfElement;
    const std::int64_t rightPx = right * map->MapWidthOfElement;
    const std::int64_t bottomPx = bottom * map->MapHeightOfElement;

    // Room for every new picture is had before anything is installed, so that a failure changes nothing.
    // The pictures are then filled and installed one at a time, each old one let go at once: the new pages
    // are only taken up as they are filled, so the peak is the new pictures and one old one, not both sets.
    // Filling asks for no memory and cannot fail.
    struct Remade {
        QImage* holder;
        QImage made;
    };
    std::vector<Remade> remade;
    auto room = [&](QImage& holder) {
        if (holder.isNull())
            return true;
        QImage space = ExpandedPictureSpace(holder, leftPx, topPx, rightPx, bottomPx);
        if (space.isNull())
            return false;
        remade.push_back({ &holder, std::move(space) });
        return true;
    };
    bool made = true;
    if (bgm) {
        made = room(state.thisWindowLayer[0]) && made;
        if (!state.thisWindowLayer[0].isNull())
            made = made && room(state.thisWindowInteriorBackPicture);
    }
    if (bgm || shadows)
        made = made && room(state.thisWindowLayer[1]);
    if (shadows)
        made = made && room(state.thisWindowLayer[2]);
    if (trunks)
        made = made && room(state.thisWindowLayer[3]);
    if (!made) {
        Dialogs().AskUserOkay(MemoryMessage(QStringLiteral("Expand/shrink map")));
        return;
    }

    if (data) {
        const MapExpandResult result = MapExpandSizeData(
            *map, left, top, right, bottom, settings_.gDefaultTerrainElement, settings_.gDefaultElevation);
        if (result != MapExpandResult::Done) {
            Dialogs().AskUserOkay(
                QStringLiteral("MapExpandSizeData: error when creating new map datas in RAM. No expansion done."));
            return;
        }
    }
    const bool backgroundRemade = bgm && !state.thisWindowLayer[0].isNull();
    QImage& work = state.thisWindowTreeImagePicture;
    for (Remade& picture : remade) {
        // The work picture that is a plain copy of this picture follows it, rather than keeping the old one.
        const bool workShares = !work.isNull() && work.cacheKey() == picture.holder->cacheKey();
        FillExpandedPicture(picture.made, *picture.holder, leftPx, topPx);
        *picture.holder = std::move(picture.made);
        if (workShares)
            work = *picture.holder;
    }
    if (backgroundRemade) {
        map->MapBGMWidth = state.thisWindowLayer[0].width();
        map->MapBGMHeight = state.thisWindowLayer[0].height();
    }

    if (roofs) {
        MapExpandSizeRoof(*map, leftPx, topPx);
        if (clipRoofs)
            ClipAllRoofsHangingOverBorderOfMap(*map, InternalImageFormat(settings_.gInternalColorDepth));
    }
    if (bridges)
        MapExpandSizeBridgeGirder(*map, leftPx, topPx);
    if (ovm)
        CreateOverviewFromBackground(false, false);
    if (mmm)
        CreateMiniMapFromBackgroundFast(false, false);
    if (data) {
        SetTitle(NewMapTitle(*map));
        MarkChanged(3);
    }
    struct Mark {
        bool on;
        int code;
    };
    for (const Mark& mark :
        { Mark { bgm, 1 }, Mark { shadows, 8 }, Mark { trunks, 9 }, Mark { roofs, 7 }, Mark { bridges, 2 } })
        if (mark.on)
            MarkChanged(mark.code);
    AdjustControlsOnThisWindow(true, true, true);
    if (bgm || mmm)
        CreateNewMinimapOnCoordinatesWindow(*this);
    if (ovm)
        RepaintOverviewViewer(6);
    if (mmm)
        RepaintOverviewViewer(5);
}

bool WindowEditor::ScalingGraphics(
    std::int64_t oldWidth, std::int64_t oldHeight, std::int64_t newWidth, std::int64_t newHeight, int depth, int mask)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return false;
    if (oldWidth < 1 || oldHeight < 1 || newWidth < 1 || newHeight < 1 || oldWidth > INT32_MAX || oldHeight > INT32_MAX
        || newWidth > INT32_MAX || newHeight > INT32_MAX) {
        Dialogs().AskUserOkay(QStringLiteral("Scaling graphics: a width or height below 1 cannot be scaled to. "
                                             "Nothing was changed."));
        return false;
    }
    const QSize oldSize { int(oldWidth), int(oldHeight) };
    const QSize newSize { int(newWidth), int(newHeight) };
    const QImage::Format format = InternalImageFormat(depth);
    const bool withRoofs = (mask & 16) && map->RoofCount >= 1 && map->Roof.First();
    const QImage& background = state.thisWindowLayer[0];

    // Every picture is made, or has its room, first; only then is anything replaced. The scaled interior composite
    // is made without the one at the old size where it can be (see RescaledRoofComposite). The roofs' exterior pictures
    // are those cut from the scaled exterior composite, but only the parts under the roofs are scaled, each on its own.
    QImage exteriorComposite;
    std::optional<QImage> interiorScaled;
    std::vector<QImage> exteriorPictures; // one per roof, in list order
    if (withRoofs && !background.isNull()) {
        interiorScaled = RescaledRoofComposite(background, map->Roof, true, oldSize, newSize, format);
        if (interiorScaled && !interiorScaled->isNull())
            exteriorComposite = ComposeRoofsOverBackground(background, map->Roof, false, false);
        if (exteriorComposite.isNull()) {
            Dialogs().AskUserOkay(MemoryMessage(QStringLiteral("Scaling graphics")));
            return false;
        }
        const RescaledParts exteriorScaled(exteriorComposite, oldSize, newSize, format);
        for (const RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor) {
            RoofCoordinatesClass scaled = *roof;
            scaled.ScaleAllCoordinates(oldSize.width(), oldSize.height(), newSize.width(), newSize.height());
            // The part of the scaled composite that the roof's rectangle covers, as the re-cut reads it.
            QImage part = exteriorScaled.Part(scaled.Left, scaled.Top, scaled.Width, scaled.Height);
            const QPoint origin(std::max(scaled.Left, 0), std::max(scaled.Top, 0));
            const bool covers = scaled.Width > 0 && scaled.Height > 0 && std::int64_t(scaled.Left) + scaled.Width > 0
                && std::int64_t(scaled.Top) + scaled.Height > 0 && scaled.Left < newSize.width()
                && scaled.Top < newSize.height();
            if (covers && part.isNull()) {
                Dialogs().AskUserOkay(MemoryMessage(QStringLiteral("Scaling graphics")));
                return false;
            }
            RecutRoofExterior(scaled, std::move(part), covers ? origin : QPoint(), map->MapType, depth);
            exteriorPictures.push_back(std::move(scaled.ExteriorPic));
        }
    }
    // Room for every new layer is had before any is filled; each is then filled from its old picture, which
    // goes at once, so no more than one old layer is held beside the new ones.
    std::array<std::optional<QImage>, 4> layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!(mask & (1 << i)) || state.thisWindowLayer[i].isNull())
            continue;
        layers[i] = RescaledPictureSpace(newSize, format);
        if (layers[i]->isNull()) {
            Dialogs().AskUserOkay(MemoryMessage(QStringLiteral("Scaling graphics")));
            return false;
        }
    }

    if (withRoofs) {
        // The exterior composite at the old size stays in the white holder, as the export commands expect.
        if (!exteriorComposite.isNull())
            state.thisWindowInteriorWhitePicture = std::move(exteriorComposite);
        if (interiorScaled) {
            state.thisWindowInteriorBackPicture = std::move(*interiorScaled);
            state.thisWindowInteriorBackPictName.clear();
        }
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i]) {
            FillRescaledPicture(*layers[i], state.thisWindowLayer[i], oldSize);
            state.thisWindowLayer[i] = std::move(*layers[i]);
        }
    }
    if (layers[0]) {
        map->MapBGMWidth = state.thisWindowLayer[0].width();
        map->MapBGMHeight = state.thisWindowLayer[0].height();
        MarkChanged(1);
    }
    if (layers[2])
        MarkChanged(8);
    if (layers[3])
        MarkChanged(9);
    if (withRoofs) {
        std::size_t index = 0;
        for (RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor, ++index) {
            roof->ScaleAllCoordinates(oldSize.width(), oldSize.height(), newSize.width(), newSize.height());
            if (index < exteriorPictures.size())
                roof->ExteriorPic = std::move(exteriorPictures[index]);
            RecutRoofPictures(*roof, nullptr, &state.thisWindowInteriorBackPicture, map->MapType, depth);
        }
        MarkChanged(7);
    }
    AdjustControlsOnThisWindow(true, true, true);
    return true;
}
