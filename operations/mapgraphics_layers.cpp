/*
 * Lays shadows and trunks over a background, and brings pictures from ordinary and 16 bit TARGA
 * files into the map's layers. The general loaders check target, file and size and then hand the
 * picture to Place, which stores it, marks it as changed and refreshes what depends on it. Shadow
 * TARGAs have a stricter path of their own, and AddPicture and AddTarga are the entry points that
 * add the follow-up work. layers[1] is derived from the background in layers[0] and the shadows in
 * layers[2], so loading either of them rebuilds or clears it.
 */
#include "formats/pictureio.h"
#include "formats/pixelcodec.h"
#include "formats/targalayer.h"
#include "model/appsettings.h"
#include "model/pictureutils_pixels.h"
#include "operations/mapgraphics.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Serves as value and as mask: the comparison below ignores the alpha byte.
constexpr QRgb kWhite = 0xFFFFFFu;

// Scaling all three channels by one factor keeps hue and saturation and scales the value.
QRgb Darken(QRgb pixel, QRgb shadow)
{
    // The brightest channel of the shadow is the factor, and adding 127 rounds to the nearest
    // value. Shadow (128, 100, 90) gives 128, so a channel of 200 becomes (200 * 128 + 127) / 255
    // = 100. A pure blue shadow has the value 255 and darkens nothing.
    const int value = std::max({ qRed(shadow), qGreen(shadow), qBlue(shadow) });
    const auto scale = [value](int channel) { return (channel * value + 127) / 255; };
    return qRgb(scale(qRed(pixel)), scale(qGreen(pixel)), scale(qBlue(pixel)));
}

// Copies the top left part that both pictures share; both must have the same format.
void CopyTopLeft(const QImage& from, QImage& to)
{
    const int rows = std::min(from.height(), to.height());
    // Counts the bytes of the shared pixels and not of a whole line, as lines differ in width and
    // padding. Widths of 100 and 80 at 24 bit copy 240 bytes per row. Equal formats are needed
    // because the bytes are not converted.
    const qsizetype bytes = qsizetype(std::min(from.width(), to.width())) * (from.depth() / 8);
    for (int y = 0; y < rows; ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(bytes));
}

QImage Filled(int width, int height, QImage::Format format, Qt::GlobalColor colour)
{
    QImage picture(width, height, format);
    if (!picture.isNull())
        picture.fill(colour);
    return picture;
}

} // namespace

namespace {

// A copy of `base` with every pixel of `over` that is not pure white laid on it by `combine(base pixel,
// over pixel)`, over the part both pictures cover.
template <typename Combine>
QImage WithNonWhiteOf(const QImage& base, const QImage& over, Combine combine)
{
    // The result has its own pixels, so the stored layer stays as it is. A null result means that
    // base was null or memory ran out; a null `over` simply gives the plain copy.
    QImage result = base.copy();
    if (result.isNull() || over.isNull())
        return result;
    const int rows = std::min(base.height(), over.height());
    const int columns = std::min(base.width(), over.width());
    std::vector<QRgb> pixels(static_cast<size_t>(columns));
    std::vector<QRgb> laid(static_cast<size_t>(columns));
    for (int y = 0; y < rows; ++y) {
        // Both rows are unpacked to QRgb first, so the two pictures may have different formats.
        ReadPixelRow(base, y, 0, columns, pixels.data());
        ReadPixelRowWhiteRespecting(over, y, 0, columns, laid.data());
        for (size_t x = 0; x < size_t(columns); ++x) {
            // Only exact white is transparent: 0xFEFFFF is already laid on the base.
            if ((laid[x] & kWhite) != kWhite)
                pixels[x] = combine(pixels[x], laid[x]);
        }
        WritePixelRow(result, y, 0, columns, pixels.data());
    }
    return result;
}

} // namespace

// White in the shadow leaves the background unchanged and black turns it black. The result has the
// size of the background, and parts beyond the shadow picture stay unshaded.
QImage ShadowedBackground(const QImage& background, const QImage& shadow)
{
    return WithNonWhiteOf(background, shadow, [](QRgb pixel, QRgb shade) { return Darken(pixel, shade); });
}

// Trunk pixels replace the base outright, with no blending.
QImage WithTrunks(const QImage& base, const QImage& trunks)
{
    return WithNonWhiteOf(base, trunks, [](QRgb, QRgb trunk) { return trunk; });
}

// Returns true without a question when the size fits. Uses the map unchecked, so callers must have
// tested it.
bool MapGraphics::SizeQuestion(const QString& prefix, int width, int height) const
{
    const MapClass& map = *pictures_.map;
    if (width == map.MapPixelWidth() && height == map.MapPixelHeight())
        return true;
    return Dialogs().AskUser(prefix + QStringLiteral("picture does not fit to map's size: expected ")
        + QString::number(map.MapPixelWidth()) + QStringLiteral("x") + QString::number(map.MapPixelHeight())
        + QStringLiteral(" pixels, but loaded ") + QString::number(width) + QStringLiteral("x")
        + QString::number(height) + QStringLiteral(" pixels. Do you want to proceed ?"));
}

// Cuts or extends to the map's size from the top left corner. On a 640 x 640 map a 500 x 700
// picture loses its lowest 60 rows and gets 140 white columns on the right.
QImage MapGraphics::MapSized(const QImage& picture) const
{
    const MapClass& map = *pictures_.map;
    if (picture.width() == map.MapPixelWidth() && picture.height() == map.MapPixelHeight())
        return picture;
    QImage sized = NewWhitePicture(map.MapPixelWidth(), map.MapPixelHeight(), picture.format());
    // Without memory the picture goes back in its own size, so callers must not count on the map's
    // size.
    if (sized.isNull())
        return picture;
    CopyTopLeft(picture, sized);
    return sized;
}

// Overview and minimap are left out, as they have sizes of their own that are recorded with them.
static bool SizeChecked(const QString& target)
{
    return target == QLatin1StringView("BGM") || target == QLatin1StringView("Interior")
        || target == QLatin1StringView("Trunks") || target == QLatin1StringView("Shadow")
        || target == QLatin1StringView("ElevationGreyscale");
}

// Stores the picture in the slot for target and does the refreshing that goes with it. An unknown
// target would store nothing and still return true, so callers filter with KnownTarget first.
bool MapGraphics::Place(QImage picture, const QString& target, const QString& progressText)
{
    MapClass& map = *pictures_.map;
    Dialogs().ProgressStart(0, progressText, false);
    if (target == QLatin1StringView("Interior")) {
        pictures_.interiorBack = std::move(picture);
        Call(hooks_.interiorAdded);
    }
    else if (target == QLatin1StringView("ElevationGreyscale")) {
        pictures_.elevationGreyscale = std::move(picture);
    }
    else if (target == QLatin1StringView("Trunks")) {
        pictures_.layers[3] = std::move(picture);
        Mark(9);
        if (hooks_.layerAdded)
            hooks_.layerAdded(3);
    }
    else if (target == QLatin1StringView("Shadow")) {
        pictures_.layers[2] = std::move(picture);
        // The shadows can be loaded before any background; then there is nothing to darken and
        // layers[1] stays empty.
        pictures_.layers[1]
            = pictures_.layers[0].isNull() ? QImage() : ShadowedBackground(pictures_.layers[0], pictures_.layers[2]);
        Mark(8);
        if (hooks_.layerAdded)
            hooks_.layerAdded(2);
    }
    else if (target == QLatin1StringView("BGM")) {
        // The size is read before the move, because a moved-from picture no longer has it.
        map.MapBGMWidth = picture.width();
        map.MapBGMHeight = picture.height();
        pictures_.layers[0] = std::move(picture);
        // Still shows the previous background, so it must not outlive it.
        pictures_.layers[1] = QImage();
        Mark(1);
        // With the setting on, only the overview is computed here and the minimap follows from it
        // further down. Otherwise a quick minimap is made at once.
        if (settings_.gPreferedGenerateOVMMMM) {
            Dialogs().ProgressStart(0, QStringLiteral("calculating OVM graphics..."), false);
            Call(hooks_.generateOverview);
            Mark(6);
        }
        else {
            Call(hooks_.generateMinimapFast);
            Mark(5);
        }
    }
    else if (target == QLatin1StringView("OVM")) {
        map.MapOVMWidth = picture.width();
        map.MapOVMHeight = picture.height();
        pictures_.overview = std::move(picture);
        Mark(6);
    }
    else if (target == QLatin1StringView("MMM")) {
        map.MapMMMWidth = picture.width();
        map.MapMMMHeight = picture.height();
        pictures_.minimap = std::move(picture);
        Mark(5);
    }
    // Reached for a new background and for a loaded overview, in both cases after the overview is
    // in place, since the minimap is computed from it.
    if ((target == QLatin1StringView("BGM") || target == QLatin1StringView("OVM"))
        && settings_.gPreferedGenerateOVMMMM) {
        Dialogs().ProgressStart(0, QStringLiteral("calculating MMM graphics..."), false);
        Call(hooks_.generateMinimapFromOverview);
        Mark(5);
    }
    Dialogs().ProgressClose();
    // Interior and elevation pictures change neither background, overview nor minimap, so the
    // minimap coordinates stay valid.
    if (target != QLatin1StringView("Interior") && target != QLatin1StringView("ElevationGreyscale"))
        Call(hooks_.coordinatesMinimap);
    AdjustControls(true, false);
    return true;
}

// Shadow is optional because LoadBackgroundTARGA refuses it; shadow TARGAs go through
// LoadShadowTARGA.
static bool KnownTarget(const QString& target, bool shadowToo)
{
    for (const char* known : { "BGM", "Interior", "ElevationGreyscale", "Trunks", "OVM", "MMM" }) {
        if (target == QLatin1StringView(known))
            return true;
    }
    return shadowToo && target == QLatin1StringView("Shadow");
}

// A bad target or an unreadable file is refused silently, while a file that fails to decode is
// reported if the reader gave a message. A size the user accepts is then cut or extended to the
// map.
bool MapGraphics::LoadBackgroundPicture(const QString& path, const QString& target)
{
    if (path.isEmpty() || !pictures_.map || !KnownTarget(target, true))
        return false;
    const QFileInfo info(path);
    if (!IsReadableFile(info))
        return false;
    const QString prefix = QStringLiteral("Load backgroundPicture(") + target + QStringLiteral("): ");
    FileResultOf<QImage> read = ReadPictureFile(path);
    if (!read.ok) {
        if (!read.message.isEmpty())
            TellUser(prefix + QStringLiteral("picture was not read (file format not recognized?): ") + info.fileName());
        return false;
    }
    QImage picture = std::move(read.value);
    if (SizeChecked(target)) {
        if (!SizeQuestion(prefix, picture.width(), picture.height()))
            return false;
        picture = MapSized(picture);
    }
    return Place(std::move(picture), target, QStringLiteral("loading ") + target + QStringLiteral(" picture file..."));
}

// All checks work on the header, so the pixels are read only once depth, size and pixel offset
// have been accepted.
bool MapGraphics::LoadBackgroundTARGA(const QString& path, const QString& target)
{
    if (path.isEmpty() || !pictures_.map || !KnownTarget(target, false))
        return false;
    const QFileInfo info(path);
    QFile file(path);
    if (!IsReadableFile(info) || !file.open(QIODevice::ReadOnly))
        return false;
    const QString name = info.fileName();
    const QString prefix = QStringLiteral("Load backgroundTGA(") + target + QStringLiteral("): ");
    const std::optional<TargaLayerHeader> header = ReadTargaLayerHeader(file);
    if (!header) {
        TellUser(prefix + QStringLiteral("unexpected end of file after header: ") + name);
        return false;
    }
    if (!header->IsSixteenBit()) {
        TellUser(prefix + TargaNotSixteenBitText(*header, name));
        return false;
    }
    // Asked before reading, so declining costs no loading time. Overview and minimap skip the
    // question.
    if (SizeChecked(target) && !SizeQuestion(prefix, header->width, header->height))
        return false;
    if (header->pixelOffset >= file.size()) {
        TellUser(prefix + QStringLiteral("unexpected end of file after header: ") + name);
        return false;
    }
    FileResultOf<QImage> pixels;
    {
        Dialogs().ProgressStart(
            header->height, QStringLiteral("loading ") + target + QStringLiteral(" TARGA file..."), false);
        pixels = ReadTargaLayerPixels(file, *header,
            prefix + QStringLiteral("not enough memory to create picture. Operation stopped."),
            { true, settings_.gProgressBarStepCount });
        // Closed before a possible error message; Place opens the window again for its own steps.
        Dialogs().ProgressClose();
    }
    if (!pixels.ok) {
        TellUser(pixels.message);
        return false;
    }
    // Size-checked targets are fitted to the map, the others move through unchanged.
    QImage picture = SizeChecked(target) ? MapSized(pixels.value) : std::move(pixels.value);
    return Place(std::move(picture), target, QStringLiteral("loading ") + target + QStringLiteral(" TARGA file..."));
}

// Needs a loaded background and a picture of exactly the map's size; a difference ends the load
// without a question. Both the shadow layer and the shadowed background are finished before either
// is stored, so a failure leaves the old pair intact.
bool MapGraphics::LoadShadowTARGA(const QString& path)
{
    MapClass* map = pictures_.map;
    if (path.isEmpty() || !map || pictures_.layers[0].isNull())
        return false;
    const QFileInfo info(path);
    QFile file(path);
    if (!IsReadableFile(info) || !file.open(QIODevice::ReadOnly))
        return false;
    const QString name = info.fileName();
    const std::optional<TargaLayerHeader> header = ReadTargaLayerHeader(file);
    if (!header) {
        TellUser(QStringLiteral("Load shadowTGA: unexpected end of file after header: ") + name);
        return false;
    }
    if (!header->IsSixteenBit()) {
        TellUser(QStringLiteral("Load shadowTGA: ") + TargaNotSixteenBitText(*header, name));
        return false;
    }
    if (header->width != map->MapPixelWidth() || header->height != map->MapPixelHeight()) {
        TellUser(QStringLiteral("Load shadowTGA: picture does not fit to map's size. Operation stopped."));
        return false;
    }
    if (header->pixelOffset >= file.size()) {
        TellUser(QStringLiteral("Load shadowTGA: unexpected end of file after header: ") + name);
        return false;
    }
    // Two bytes per pixel: a 640 x 640 picture has 409,600 pixels and needs 819,200 bytes after
    // the pixel offset.
    if (qint64(header->width) * header->height > (file.size() - header->pixelOffset) / 2) {
        TellUser(QStringLiteral("Load TGA: too few pixel datas in file ") + name);
        return false;
    }
    Dialogs().ProgressStart(header->height, QStringLiteral("loading Shadow TARGA file..."), false);
    FileResultOf<QImage> shadow = ReadTargaLayerPixels(file, *header,
        QStringLiteral("Load shadowTGA: not enough memory to create picture. Operation stopped."),
        { true, settings_.gProgressBarStepCount });
    // A failed read skips the computation. A null picture after a good read can then only mean
    // that memory ran out.
    QImage shadowed = shadow.ok ? ShadowedBackground(pictures_.layers[0], shadow.value) : QImage();
    Dialogs().ProgressClose();
    if (!shadow.ok) {
        TellUser(shadow.message);
        return false;
    }
    if (shadowed.isNull()) {
        TellUser(QStringLiteral("Load shadowTGA: not enough memory to create picture. Operation stopped."));
        return false;
    }
    // Marked changed, so that the next save writes the imported layer and closing the map asks before it
    // is lost.
    pictures_.layers[1] = std::move(shadowed);
    pictures_.layers[2] = std::move(shadow.value);
    Mark(8);
    if (hooks_.layerAdded)
        hooks_.layerAdded(2);
    AdjustControls(true, false);
    return true;
}

bool MapGraphics::AddPicture(const QString& path, const QString& target)
{
    if (!pictures_.map || path.isEmpty() || !IsReadableFile(QFileInfo(path)))
        return false;
    if (!LoadBackgroundPicture(path, target))
        return false;
    Added(path, target);
    return true;
}

bool MapGraphics::AddTarga(const QString& path, const QString& target)
{
    if (!pictures_.map || path.isEmpty() || !IsReadableFile(QFileInfo(path)))
        return false;
    // Returns directly, because Added has nothing to do for shadows.
    if (target == QLatin1StringView("Shadow"))
        return LoadShadowTARGA(path);
    if (!LoadBackgroundTARGA(path, target))
        return false;
    Added(path, target);
    return true;
}

// What an added interior or elevation picture brings with it.
void MapGraphics::Added(const QString& path, const QString& target)
{
    // Only the file name is kept, without its folder.
    if (target == QLatin1StringView("Interior"))
        pictures_.interiorBackName = QFileInfo(path).fileName();
    if (target == QLatin1StringView("ElevationGreyscale")) {
        // Must come after Place, which has put the greyscale picture into the holder by then.
        Call(hooks_.elevationFromGreyscale);
        AdjustControls(true, false);
    }
}

// An empty name skips the question, for callers that need no confirmation. False means a wrong
// index, an empty layer or a refusal by the user.
bool MapGraphics::EraseLayer(int index, const QString& name)
{
    if (index < 0 || index > 3 || pictures_.layers[size_t(index)].isNull())
        return false;
    if (!name.isEmpty()
        && !Dialogs().AskUser(QStringLiteral("Do you really want to erase the entire contents of the ") + name
            + QStringLiteral(" layer ?")))
        return false;
    QImage& layer = pictures_.layers[size_t(index)];
    // The background becomes white but keeps its size and stays loaded; the other layers are
    // removed.
    if (index == 0)
        layer.fill(Qt::white);
    else
        layer = QImage();
    // Derived from both of these layers, so it would still show what was erased.
    if (index == 0 || index == 2)
        pictures_.layers[1] = QImage();
    if (hooks_.layerRemoved)
        hooks_.layerRemoved(index);
    AdjustControls(true, false);
    return true;
}

// Brings each layer to the map's current size, keeping the top left corner. Returns true even if a
// layer had to stay as it was for lack of memory.
bool MapGraphics::AdjustLayersToMapSize()
{
    MapClass* map = pictures_.map;
    if (!map)
        return false;
    const int width = map->MapPixelWidth();
    const int height = map->MapPixelHeight();
    // The code to mark for each layer. The 0 stands for layers[1], which is derived from others
    // and not marked.
    constexpr int kCodes[4] = { 1, 0, 8, 9 };
    for (size_t i = 0; i < 4; ++i) {
        QImage& layer = pictures_.layers[i];
        if (layer.isNull())
            continue;
        // What the old picture does not cover: black in the background, nothing (white) in the layers
        // whose white is transparent, so that no shadow or trunk appears there.
        QImage sized = Filled(width, height, layer.format(), i >= 2 ? Qt::white : Qt::black);
        if (sized.isNull()) {
            TellUser(QStringLiteral("Adjust all layers to map's size: not enough memory to create picture."));
            // The remaining layers are still adjusted, so sizes can differ afterwards.
            continue;
        }
        CopyTopLeft(layer, sized);
        layer = std::move(sized);
        if (kCodes[i] != 0)
            Mark(kCodes[i]);
    }
    // Taken from the picture and not from the map, since the background may have kept its old size
    // above.
    if (!pictures_.layers[0].isNull()) {
        map->MapBGMWidth = pictures_.layers[0].width();
        map->MapBGMHeight = pictures_.layers[0].height();
    }
    Call(hooks_.generateMinimapFast);
    Mark(5);
    AdjustControls(true, false);
    return true;
}

// Has the exterior built with false, as for the "Exterior" export, and makes the result the new
// background.
bool MapGraphics::ExteriorFromBackground()
{
    // Without the roofs' builder the holder could only offer a composite of some earlier export.
    if (!hooks_.buildExterior)
        return false;
    // Either a reported failure or an empty holder leaves the background untouched.
    if (!hooks_.buildExterior(false) || pictures_.interiorWhite.isNull())
        return false;
    // QImage shares the pixels until one side is changed, so this assignment copies no pixel data.
    pictures_.layers[0] = pictures_.interiorWhite;
    Mark(1);
    AdjustControls(true, false);
    return true;
}
