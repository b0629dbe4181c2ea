/*
 * Builds the map view's fill patterns as opaque RGB32 pictures in which white stands for
 * see-through. ApplicationPatterns picks the source set, and AdjustPatternToScale brings such a
 * set to a map's element size; both rely on Tiled to bring any source format to that form.
 */
#include "editor/paint/paintpatterns.h"

#include "editor/paint/paintpictures.h"
#include "model/appsettings.h"
#include "resources/pictures.h"

#include <algorithm>
#include <vector>

namespace {

// `source` repeated over width x height, or (without repeat) placed once at the top-left corner.
QImage Tiled(const QImage& source, int width, int height, bool repeat = true)
{
    // A width or height of 0 or less gives a null picture, which is returned as it is.
    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    if (source.isNull() || width <= 0 || height <= 0)
        return result;
    std::vector<std::uint32_t> row(std::size_t(source.width()));
    const int rows = repeat ? height : std::min(height, source.height());
    for (int y = 0; y < rows; ++y) {
        // See-through pixels arrive as white with alpha 0; setting the alpha bits below makes them
        // opaque white.
        ConvertPictureRow(source, y % source.height(), 0, source.width(), row.data(), true);
        auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        const int columns = repeat ? width : std::min(width, source.width());
        for (int x = 0; x < columns; ++x)
            out[x] = row[std::size_t(x % source.width())] | 0xFF000000u;
    }
    return result;
}

// Every pixel that is not pure white takes the one colour, so shades in the source are lost.
QImage Coloured(const QImage& source, QRgb colour)
{
    QImage result = Tiled(source, source.width(), source.height());
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                row[x] = 0xFF000000u | colour;
    }
    return result;
}

} // namespace

PaintPatterns AdjustPatternToScale(const PaintPatterns& sources, int elementSize)
{
    PaintPatterns scaled;
    // Without a valid size all five pictures stay null.
    if (elementSize <= 0)
        return scaled;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        // With elements of 10 pixels, pattern 2 is 40 pixels square and the others are 10.
        const int side = i == 2 ? 4 * elementSize : elementSize;
        // The border patterns are one dotted row or column along the edge they mark, not a fill.
        scaled[i] = Tiled(sources[i], side, side, i != 3 && i != 4);
    }
    return scaled;
}

PaintPatterns ApplicationPatterns(const AppSettings& settings)
{
    bool complete = true;
    for (const QImage& pattern : settings.gPattern)
        complete = complete && !pattern.isNull();
    // The set is taken whole or not at all: one missing picture replaces all five.
    if (complete)
        return settings.gPattern;
    return { Coloured(Pictures::patternPurple(), settings.gColorTerrainPattern),
        Coloured(Pictures::patternShiftPurple(), settings.gColorTerrainPattern),
        Coloured(Pictures::patternLightGrey(), settings.gColorOutOfArea),
        Coloured(Pictures::patternDottedHoriz(), settings.gColorTerrainRect),
        Coloured(Pictures::patternDottedVert(), settings.gColorTerrainRect) };
}
