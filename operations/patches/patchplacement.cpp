/*
 * Puts a tree patch on the map in two independent halves, terrain values and layer pictures, each
 * with a function that writes and one that puts the old content back. The terrain half turns the
 * tile and element under the hotpoint into map-wide element coordinates, offsets each patch cell
 * from there and turns the result back into a tile and element. The picture half works in pixels
 * from the picture's Left and Top. Undo data is taken before the first write it covers, so
 * overlapping placements have to be undone latest first.
 */
#include "operations/patches/patchplacement.h"

#include "model/mapclass.h"
#include "model/pictureutils.h"
#include "model/terrainpatchclass.h"
#include "operations/writeprotection.h"

#include <QColor>
#include <QRect>

#include <algorithm>

namespace {

// The map element column and row of element `element` of tile `tile`.
QPoint ElementColumnRow(const MapClass& map, int tile, int element)
{
    // At least 1, so that the remainder and the division below never divide by zero. On a map 10
    // tiles wide, tile 23 and element 6 give column 4 * 3 + 2 = 14 and row 4 * 2 + 1 = 9.
    const int columns = std::max(1, map.MapXTiles);
    return { kElementsPerTileSide * (tile % columns) + element % kElementsPerTileSide,
        kElementsPerTileSide * (tile / columns) + element / kElementsPerTileSide };
}

bool OnMap(const MapClass& map, int column, int row)
{
    // Tiles are numbered row by row, so a column past the right edge would be counted into the
    // next row of tiles; testing columns and rows separately drops such a cell instead.
    return column >= 0 && row >= 0 && column < kElementsPerTileSide * map.MapXTiles
        && row < kElementsPerTileSide * map.MapYTiles;
}

std::int32_t* TerrainAt(MapClass& map, int column, int row)
{
    // The tile data is asked as well as the map's dimensions, so a place without a tile record
    // gives null, which callers must test. The pointer leads into the tile data itself, so it
    // holds only as long as that data is not resized.
    const MapElementPosition place = map.ElementPosition(column, row);
    if (!map.MapData.Contains(place.tile))
        return nullptr;
    return &map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
}

// Pixels in the colours QImage gives them, so a 16-bit white reads as pure white like a 32-bit one. The
// 32-bit layers, the usual case, are reached through their rows.
class Pixels {
public:
    // Keeps a reference, so the picture must outlive this object, and the format is judged once,
    // so it must not change meanwhile.
    explicit Pixels(QImage& picture)
        : picture_(picture)
        , direct_(picture.format() == QImage::Format_RGB32)
    {
    }
    QRgb Get(int x, int y) const
    {
        return direct_ ? reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x] : picture_.pixel(x, y);
    }
    void Set(int x, int y, QRgb colour)
    {
        // The top byte of an RGB32 pixel has to be 255, hence the OR. The non-const scanLine also
        // detaches the image from any copy sharing its pixels, so such copies keep their old
        // content.
        if (direct_)
            reinterpret_cast<QRgb*>(picture_.scanLine(y))[x] = colour | 0xFF000000u;
        else
            picture_.setPixel(x, y, colour);
    }

private:
    QImage& picture_;
    bool direct_;
};

// The colour with its brightness (the HSV value) scaled by `factor`, its hue and saturation kept.
QRgb Darkened(QRgb colour, double factor)
{
    // A grey has no hue and is reported with hue -1, which setHsvF accepts, so greys stay grey:
    // 200 with factor 0.6 becomes 120.
    QColor hsv = QColor::fromRgb(colour).toHsv();
    float hue = 0;
    float saturation = 0;
    float value = 0;
    hsv.getHsvF(&hue, &saturation, &value);
    hsv.setHsvF(hue, saturation, std::clamp(float(value * factor), 0.0f, 1.0f));
    return hsv.rgb();
}

bool PureWhite(QRgb colour)
{
    // An exact test without any tolerance; alpha is ignored.
    return qRed(colour) == 255 && qGreen(colour) == 255 && qBlue(colour) == 255;
}

} // namespace

std::shared_ptr<TreePatchUndoRecord> OverwriteDataWithPatch(MapClass& map, const TerrainElementListClass* table,
    const TerrainPatchClass& patch, int tile, int element, bool keepUndo)
{
    if (tile < 0 || element < 0 || !map.MapData.Exists() || map.MapXTiles <= 0)
        return nullptr;
    std::shared_ptr<TreePatchUndoRecord> undo;
    // The size is cut to the grid because both the patch's cells and the undo record's are indexed
    // up to it.
    const int width = std::clamp(patch.Width, 0, TerrainPatchClass::kGridSize);
    const int height = std::clamp(patch.Height, 0, TerrainPatchClass::kGridSize);
    if (keepUndo) {
        undo = std::make_shared<TreePatchUndoRecord>();
        undo->tile = tile;
        undo->element = element;
        undo->width = width;
        undo->height = height;
        undo->hotpointX = patch.HotpointX;
        undo->hotpointY = patch.HotpointY;
        // The filler only marks unused cells; whether a cell is restored depends on its reached
        // flag, since -1 could also be a genuine old value.
        for (auto& column : undo->oldValues)
            column.fill(-1);
    }
    const TerrainWriteProtection protection(table);
    const QPoint hotpoint = ElementColumnRow(map, tile, element);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::int32_t value = patch.TerrainElements[std::size_t(x)][std::size_t(y)];
            if (value == -1)
                continue;
            // The cell at the patch's own hotpoint lands exactly on the chosen element. With the
            // hotpoint at column 14 and HotpointX 3, cell x = 0 goes to column 11 and x = 3 to
            // column 14.
            const int column = hotpoint.x() - patch.HotpointX + x;
            const int row = hotpoint.y() - patch.HotpointY + y;
            std::int32_t* present = OnMap(map, column, row) ? TerrainAt(map, column, row) : nullptr;
            if (!present)
                continue;
            // Recorded before the write, and before the protection test, so the record also holds
            // cells that the patch leaves unchanged.
            if (undo) {
                undo->oldValues[std::size_t(x)][std::size_t(y)] = *present;
                undo->reached[std::size_t(x)][std::size_t(y)] = true;
            }
            if (!protection.Protects(*present))
                *present = value;
        }
    return undo;
}

int RestoreDataFromPatchUndo(MapClass& map, const TreePatchUndoRecord& record)
{
    if (record.tile < 0 || record.element < 0 || !map.MapData.Exists() || map.MapXTiles <= 0)
        return 0;
    // The place is worked out anew from tile and element, so the map must have the same width in
    // tiles as when the patch was placed.
    const QPoint hotpoint = ElementColumnRow(map, record.tile, record.element);
    const int width = std::clamp(record.width, 0, TreePatchUndoRecord::kGridSize);
    const int height = std::clamp(record.height, 0, TreePatchUndoRecord::kGridSize);
    int written = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!record.reached[std::size_t(x)][std::size_t(y)])
                continue;
            const int column = hotpoint.x() - record.hotpointX + x;
            const int row = hotpoint.y() - record.hotpointY + y;
            std::int32_t* present = OnMap(map, column, row) ? TerrainAt(map, column, row) : nullptr;
            if (!present)
                continue;
            *present = record.oldValues[std::size_t(x)][std::size_t(y)];
            // Counts an element even when the old value equals the present one.
            ++written;
        }
    return written;
}

bool OverwriteLayersWithPatch(std::array<QImage, 4>& layers, const GraphicsCutOutClass& cutOut,
    const PatchStampSettings& settings, LayerPatchPieces* undo)
{
    const QImage& picture = cutOut.ImageCutOut;
    if (picture.isNull()
        || std::any_of(layers.begin(), layers.end(), [](const QImage& layer) { return layer.isNull(); }))
        return false;
    // May lie partly or wholly outside the layers, as Left and Top can be negative.
    const QRect placed(cutOut.Left, cutOut.Top, picture.width(), picture.height());
    if (undo) {
        // All three pieces are taken before any pixel changes. Each has the picture's full size; what lies
        // beyond a layer's edge is never written back.
        (*undo)[0].reset();
        for (std::size_t layer = 1; layer <= 3; ++layer) {
            auto piece = std::make_shared<GraphicsCutOutClass>();
            piece->ImageCutOut = layers[layer].copy(placed);
            piece->Left = cutOut.Left;
            piece->Top = cutOut.Top;
            (*undo)[layer] = std::move(piece);
        }
    }
    // The background's size bounds all three target layers.
    const QRect covered = placed & layers[0].rect() & layers[1].rect() & layers[2].rect() & layers[3].rect();
    // A picture wholly off the layers still counts as success, and the pieces taken above stay
    // with the caller.
    if (covered.isEmpty())
        return true;
    // Opacity 40 gives 0.6, opacity 0 leaves the brightness alone and opacity 100 turns the pixel
    // black.
    const double factor = (100 - std::clamp(cutOut.Opacity, 0, 100)) / 100.0;
    Pixels shaded(layers[1]);
    Pixels shadow(layers[2]);
    Pixels trunks(layers[3]);
    for (int y = covered.top(); y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const QRgb colour = picture.pixel(x - cutOut.Left, y - cutOut.Top);
            // The white test comes first: a colour both white and black by the tolerances is white.
            if (!gmRecognizeAsNotWhite(colour, settings.whiteTolerance))
                continue;
            if (gmRecognizeAsBlack(colour, settings.blackTolerance)) {
                // A shadow over a shadow darkens again only when the settings allow it.
                const QRgb present = shadow.Get(x, y);
                // The shadow layer doubles as the mark that a pixel is already shaded, so both
                // layers must darken together. At factor 0.6 a white shadow pixel becomes 153; a
                // second stamp leaves both layers alone there, or with double shadows takes the
                // shadow to about 92.
                if (PureWhite(present) || settings.acceptDoubleShadows) {
                    shadow.Set(x, y, Darkened(present, factor));
                    shaded.Set(x, y, Darkened(shaded.Get(x, y), factor));
                }
            }
            else {
                // Replaces the trunk pixel outright, without blending; the two shadow layers keep
                // theirs.
                trunks.Set(x, y, colour);
            }
        }
    return true;
}

bool OverwriteLayersWithUndo(std::array<QImage, 4>& layers, const LayerPatchPieces& pieces)
{
    bool written = false;
    for (std::size_t layer = 1; layer <= 3; ++layer) {
        const GraphicsCutOutClass* piece = pieces[layer].get();
        QImage& target = layers[layer];
        // Each layer is judged alone, so a missing piece or layer does not stop the others from
        // being restored.
        if (!piece || piece->ImageCutOut.isNull() || target.isNull())
            continue;
        const QImage& kept = piece->ImageCutOut;
        const QRect covered = QRect(piece->Left, piece->Top, kept.width(), kept.height()) & target.rect();
        Pixels into(target);
        for (int y = covered.top(); y <= covered.bottom(); ++y)
            for (int x = covered.left(); x <= covered.right(); ++x)
                into.Set(x, y, kept.pixel(x - piece->Left, y - piece->Top));
        written = true;
    }
    return written;
}
