#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class MapClass;

// The reduced pictures of a map (overview and minimap) and the pictures that expand, shrink and rescale
// make. Every reader takes its source in the source's own format, a row at a time through scanLine, so a
// background of a billion pixels is never copied into another format on the way.

// Pixels laid over some rows of a picture as they are read from it: a row that the overlay covers is read
// from a copy of it (in the picture's format, one row high) over which Lay has laid them. Asked from
// several threads at once.
class RowOverlay {
public:
    virtual ~RowOverlay() = default;
    virtual bool Covers(int row) const = 0;
    virtual void Lay(QImage& copy, int row) const = 0;
};

// A picture to read, with the undamaged girders of `girdersOf` (when given) drawn over it where they lie,
// exactly as PasteOverUndamagedGirder would draw them onto a copy, and then the overlay (when given) laid
// over it. The picture itself is never copied: only a row that a girder or the overlay crosses is, one row
// at a time, so a billion-pixel background with a few girders costs no second background.
struct SourcePicture {
    const QImage& picture;
    const MapClass* girdersOf = nullptr;
    const RowOverlay* overlay = nullptr;
};

// The threads the drawings below work on for a picture of `pixels`: one for small ones, where starting them
// would cost more than it saves, up to 8 for large ones, and no more than the processors the program may use.
int PictureThreadsFor(std::int64_t pixels);

// Runs `band(top, bottom)` over the rows 0 to `rows` - 1 cut into `threads` bands, each band on a thread of
// its own but the first. A band that fails (out of memory) is told after every thread has ended; a thread
// that cannot be started leaves its bands to this one.
void InRowBands(int rows, int threads, const std::function<void(int top, int bottom)>& band);

// A new picture of width x height pixels in `format`, white throughout: a fresh QImage holds whatever the
// memory held, and margins or bands left undrawn would carry it into the game's files. Null when a side
// is below 1, the size cannot be indexed, or the memory cannot be had.
QImage NewWhitePicture(std::int64_t width, std::int64_t height, QImage::Format format);

// The whole source drawn into a new white picture of `size`, scaled by one factor and centred on
// (width div 2, height div 2): a destination wider than tall takes the factor of the widths, any other
// that of the heights, so its longer side is covered exactly and the other side is cropped or keeps
// white bands. Reducing, each destination pixel is the mean of the source pixels whose centres fall in
// it (every source pixel read once); enlarging, the nearest source pixel. Null when the picture cannot
// be had or the source is null.
QImage ScaledDrawing(const SourcePicture& source, QSize size, QImage::Format format);
inline QImage ScaledDrawing(const QImage& source, QSize size, QImage::Format format)
{
    return ScaledDrawing(SourcePicture { source }, size, format);
}

// The box mean: destination pixel (x, y) is the mean of the source pixels within q of
// ((x * basis.width) div size.width, (y * basis.height) div size.height), the box clipped at the source's
// edges, each channel's 64-bit sum divided by the count and truncated; black where the box holds no
// pixel. `progress` is called with the row before rows 0, 30, 60 ... are computed. Null when the
// picture cannot be had or the source is null.
QImage BoxMean(const SourcePicture& source, QSize size, QSize basis, int q, QImage::Format format,
    const std::function<void(int row)>& progress = {});
inline QImage BoxMean(const QImage& source, QSize size, QSize basis, int q, QImage::Format format,
    const std::function<void(int row)>& progress = {})
{
    return BoxMean(SourcePicture { source }, size, basis, q, format, progress);
}

// Draws the undamaged picture of every girder of the map (entry 2k + 1; never the blown one) into its
// rectangle of `picture`, stretched to that rectangle, its white left out. Entries that are not
// defined or have no picture are passed over. True when something was drawn. With `origin`, the picture
// is the part of the map's pixels whose top left corner lies at `origin` (a band of the background), and
// gets the pixels the whole picture would get there.
bool PasteOverUndamagedGirder(QImage& picture, const MapClass& map, QPoint origin = {});
// Whether PasteOverUndamagedGirder would draw anything.
bool HasDrawableGirders(const MapClass& map);

// The picture re-made for new margins: a new white picture of the old size plus the margins, the old
// one drawn unscaled with its top left corner at (left, top), so negative margins crop it. Null when
// the new size is below 1 or the picture cannot be had.
QImage ExpandedPicture(
    const QImage& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
// ExpandedPicture in two steps, so that a caller can make room for several pictures before it fills any:
// ExpandedPictureSpace only asks for the memory (a picture of the new size and the old format whose pixels
// are not yet set, and whose pages the system has not yet had to provide; null when it cannot be had), and
// FillExpandedPicture then sets every pixel of it as ExpandedPicture would, with no memory of its own.
QImage ExpandedPictureSpace(
    const QImage& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
void FillExpandedPicture(QImage& expanded, const QImage& picture, std::int64_t left, std::int64_t top);

// The rectangle (0, 0, oldSize) of the picture scaled onto the whole of a new white picture of
// `newSize` in `format`: the mean of the source pixels whose centres fall in a destination pixel when
// reducing, the nearest source pixel otherwise. Null when it cannot be had.
QImage RescaledPicture(const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format);
// RescaledPicture in two steps, as ExpandedPicture: RescaledPictureSpace only asks for the memory (null when
// it cannot be had), and FillRescaledPicture then sets every pixel of it as RescaledPicture(picture, oldSize,
// space's size, space's format) would.
QImage RescaledPictureSpace(QSize newSize, QImage::Format format);
void FillRescaledPicture(QImage& space, const QImage& picture, QSize oldSize);

// RescaledPicture a part at a time, for a caller that wants only some parts of the new picture: which old
// pixels feed which new ones is worked out once, and each part costs only its own pixels. `picture` must
// outlive the object.
class RescaledParts {
public:
    // With an overlay, the picture is read with the overlay laid over it (see RowOverlay).
    RescaledParts(const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format,
        const RowOverlay* overlay = nullptr);
    ~RescaledParts();
    RescaledParts(const RescaledParts&) = delete;
    RescaledParts& operator=(const RescaledParts&) = delete;

    // The pixels of RescaledPicture(picture, oldSize, newSize, format) inside the rectangle from (left, top)
    // of width x height, cut to the new picture: its copy of that rectangle, without the whole. Null when
    // the cut is empty, RescaledPicture would be null, or the memory cannot be had.
    QImage Part(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) const;
    // Every pixel of `whole`, a picture of the new size and format, as RescaledPicture sets them.
    void Fill(QImage& whole) const;

private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};
