#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>

class PictureCache;
struct PreparedPicture;

// A drawing context over a 32-bit picture (Format_RGB32), with the state the map view's drawing relies
// on: fore colour, pen width and height, font, text size and bold. Every operation sets pixels by fixed
// rules, so tests can check them exactly:
//  - FillRect(x, y, w, h) covers exactly w x h pixels from (x, y).
//  - DrawLine moves a pen of PenWidth x PenHeight pixels, its top-left corner on the path, from the first
//    point to the second; both end points are covered. A 1 x 1 line from (x, y1) to (x1, y1) covers
//    x1 - x + 1 pixels. Horizontal and vertical lines are filled spans.
//  - DrawRect(x, y, w, h) draws the outline inside the rectangle: bands PenHeight high along the top and
//    bottom, PenWidth wide along the left and right.
//  - DrawString(text, x, y) starts the text's baseline at (x, y), on one line.
// Coordinates are 64-bit and everything is clipped to the picture, so positions far outside it (the far
// corner of a large map) neither wrap nor cost time.
class DrawingSurface {
public:
    using Coord = std::int64_t;

    // `image` is converted to Format_RGB32 when it has another format. The cache, when given, keeps the
    // converted forms of the pictures drawn.
    explicit DrawingSurface(QImage& image, PictureCache* pictures = nullptr);

    QRgb ForeColor = 0xFF000000u;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("Helvetica");
    int TextSize = 12;
    bool Bold = false;

    int Width() const { return width_; }
    int Height() const { return height_; }

    void FillRect(Coord x, Coord y, Coord width, Coord height);
    void DrawLine(Coord x1, Coord y1, Coord x2, Coord y2);
    void DrawRect(Coord x, Coord y, Coord width, Coord height);
    void DrawString(const QString& text, Coord x, Coord y);
    // DrawString for a text of Latin-1 characters, without making a QString.
    void DrawLatin1(std::string_view text, Coord x, Coord y);
    // DrawString(format(value), x, y), from texts kept by value (see PaintFont::Number).
    void DrawNumber(int value, QString (*format)(int), Coord x, Coord y);
    // Pixels of a mask: `coverage` is width x height values 0..255, blended in the fore colour.
    void DrawCoverage(std::span<const std::uint8_t> coverage, int width, int height, Coord x, Coord y);

    // 0 outside the picture.
    QRgb Pixel(Coord x, Coord y) const;
    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(bits_ + std::ptrdiff_t(y) * stride_); }

    // Copies the source rectangle (sourceX, sourceY, width, height) of `picture` unscaled to (x, y); with
    // whiteTransparent its pure white pixels are left out. Parts outside either picture are skipped.
    void DrawPictureRegion(const QImage& picture, Coord x, Coord y, Coord width, Coord height, Coord sourceX,
        Coord sourceY, bool whiteTransparent);
    // DrawPictureRegion of `picture` and then of `above` with its white left out, in one pass over the rows
    // when the two pictures have one size (the background and the trunks drawn over it).
    void DrawPictureRegionOver(const QImage& picture, const QImage& above, Coord x, Coord y, Coord width, Coord height,
        Coord sourceX, Coord sourceY);
    // The whole picture at its own size, top-left corner at (x, y).
    void DrawPicture(const QImage& picture, Coord x, Coord y, bool whiteTransparent);
    // The whole picture scaled into the rectangle (x, y, width, height).
    void DrawPictureScaled(const QImage& picture, Coord x, Coord y, Coord width, Coord height, bool whiteTransparent);

    // A picture already in the prepared form of PictureCache (RGB32, or ARGB32 with alpha 0 where it is
    // see-through), at its own size.
    void DrawPreparedPicture(const PreparedPicture& prepared, Coord x, Coord y);

private:
    void FillClipped(Coord left, Coord top, Coord right, Coord bottom); // right and bottom exclusive
    // The rows of a region as DrawPictureRegion clips it, of pictures of one size: copyRow(row, column,
    // count, out) writes `count` pixels of each from the picture's column to `out`.
    template <typename CopyRow>
    void CopyRegionRows(std::span<const QImage* const> pictures, Coord x, Coord y, Coord width, Coord height,
        Coord sourceX, Coord sourceY, CopyRow&& copyRow);

    QImage& image_;
    PictureCache* pictures_;
    int width_ = 0;
    int height_ = 0;
    // The picture's rows, fetched once: QImage::scanLine checks for sharing on every call.
    uchar* bits_ = nullptr;
    std::ptrdiff_t stride_ = 0;
};
