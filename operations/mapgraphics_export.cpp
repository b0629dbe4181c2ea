/*
 * Selects or composes the picture behind a kind name and writes it as an ordinary picture or a 16
 * bit TARGA. The export methods go through PictureForExport, where a null result means there is
 * nothing to write. Builder hooks leave their results in pictures_, so the holder is read only
 * after the hook has run. Ordinary and TARGA export differ in the mines' kind names and in the
 * condition on the minimap.
 */
#include "formats/pictureio.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "operations/mapgraphics.h"
#include "platform/userdialogs.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Also shown when a screenshot's size is refused, not only when an allocation failed.
const QString kNoMemory = QStringLiteral("not enough memory to create picture, nothing exported.");

bool Is(const QString& kind, const char* name)
{
    return kind == QLatin1StringView(name);
}

} // namespace

// Uses layers[1], the background with its shadows, or rebuilds it from layers[0] and layers[2],
// then lays the trunks of layers[3] on top. The stored layers are not changed.
QImage MapGraphics::CombinedBackground()
{
    const auto& layers = pictures_.layers;
    QImage base = layers[1];
    // Without a shadowed background (a new background was loaded after the shadows) the shadows are
    // applied afresh rather than left out.
    if (base.isNull() && !layers[0].isNull())
        base = layers[2].isNull() ? layers[0] : ShadowedBackground(layers[0], layers[2]);
    // With a background present, a null base means that the shadowed copy could not be allocated.
    // With no background there is nothing to report.
    if (base.isNull()) {
        if (!layers[0].isNull())
            TellUser(QStringLiteral("Save BGM: not enough memory to create picture, nothing exported."));
        return {};
    }
    QImage combined = layers[3].isNull() ? base : WithTrunks(base, layers[3]);
    if (combined.isNull())
        TellUser(QStringLiteral("Save BGM: not enough memory to create picture, nothing exported."));
    return combined;
}

// Kinds are compared exactly, including case. An unknown kind falls through to the null picture at
// the end.
QImage MapGraphics::PictureForExport(const QString& kind, bool forTarga)
{
    const auto& layers = pictures_.layers;
    if (Is(kind, "BGM"))
        return layers[0];
    if (Is(kind, "Shadow"))
        return layers[2];
    if (Is(kind, "Trunks"))
        return layers[3];
    if (Is(kind, "OVM"))
        return pictures_.overview;
    // The TARGA export offers the minimap only while a background is loaded; the ordinary export
    // takes it as it is.
    if (Is(kind, "MMM"))
        return !forTarga || !layers[0].isNull() ? pictures_.minimap : QImage();
    // Unlike CombinedBackground, this needs layers[1] to exist already and does not rebuild it.
    if (Is(kind, "combined Backgr. & Shadow & Trunks")) {
        if (layers[1].isNull())
            return {};
        QImage combined = layers[3].isNull() ? layers[1].copy() : WithTrunks(layers[1], layers[3]);
        if (combined.isNull())
            TellUser(kNoMemory);
        return combined;
    }
    if (Is(kind, "Screenshot")) {
        if (layers[0].isNull() || !pictures_.map || !hooks_.paintScreenshot)
            return {};
        // 64 bit values keep the size test from overflowing: 50000 x 50000 x 4 is 10,000,000,000,
        // far beyond a 32 bit int.
        const std::int64_t width = pictures_.map->MapPixelWidth(), height = pictures_.map->MapPixelHeight();
        if (width <= 0 || height <= 0 || width * height * 4 > kLargestScreenshotBytes) {
            TellUser(kNoMemory);
            return {};
        }
        QImage screenshot(int(width), int(height), layers[0].format());
        if (screenshot.isNull()) {
            TellUser(kNoMemory);
            return {};
        }
        // A new QImage has undefined pixels, so whatever the hook leaves unpainted must be white
        // beforehand.
        screenshot.fill(Qt::white);
        hooks_.paintScreenshot(screenshot);
        return screenshot;
    }
    if (Is(kind, "Interior")) {
        // The builder runs only when no interior picture is held; a loaded one is exported
        // unchanged.
        if (pictures_.interiorBack.isNull() && hooks_.buildInterior && !hooks_.buildInterior(false))
            return {};
        return pictures_.interiorBack;
    }
    if (Is(kind, "InteriorWhite") || Is(kind, "Exterior") || Is(kind, "ExteriorWhite")) {
        const bool white = !Is(kind, "Exterior");
        const auto& build = Is(kind, "InteriorWhite") ? hooks_.buildInterior : hooks_.buildExterior;
        if (!build)
            return {};
        // A composite that could not be built is not passed off by the one built before.
        if (!build(white))
            return {};
        // The exterior kinds are read from interiorWhite too, whichever builder ran.
        return pictures_.interiorWhite;
    }
    if (Is(kind, "TreeImagesBGM") || Is(kind, "TreeImagesWhite")) {
        if (!hooks_.buildTreeImages)
            return {};
        hooks_.buildTreeImages(Is(kind, "TreeImagesWhite"));
        return pictures_.treeImage;
    }
    // A composite whose builder the editor lacks is not exported at all: a picture without what it is
    // named after would pass for the real one.
    if (Is(kind, "GirderUndamagedBGM") || Is(kind, "GirderUndamagedWhite")) {
        // Cleared first, so that a failed attempt does not leave an older composite in the holder.
        pictures_.treeImage = QImage();
        if (layers[0].isNull() || !hooks_.pasteUndamagedGirders)
            return {};
        // The copy keeps the girders from being pasted into the background layer itself.
        QImage girders = Is(kind, "GirderUndamagedBGM")
            ? layers[0].copy()
            : NewWhitePicture(layers[0].width(), layers[0].height(), layers[0].format());
        if (girders.isNull())
            return {};
        hooks_.pasteUndamagedGirders(girders);
        pictures_.treeImage = girders;
        return girders;
    }
    // Always drawn afresh from the elevations: a greyscale picture that was only imported to set them
    // would pass for the map's elevations without that drawing.
    if (Is(kind, "ElevationGreyscale")) {
        if (!hooks_.buildElevationGreyscale)
            return {};
        hooks_.buildElevationGreyscale();
        return pictures_.elevationGreyscale;
    }
    // TARGA export knows "MinesOVM", ordinary export "Mines on OVM"; the other spelling yields
    // nothing.
    const bool minesOnOverview = Is(kind, forTarga ? "MinesOVM" : "Mines on OVM");
    if (minesOnOverview || Is(kind, forTarga ? "MinesWhite" : "Mines on WHITE")) {
        const QImage& overview = pictures_.overview;
        if (overview.isNull() || !hooks_.minefieldLayer)
            return {};
        QImage mines = minesOnOverview ? overview.convertToFormat(QImage::Format_RGB888)
                                       : NewWhitePicture(overview.width(), overview.height(), QImage::Format_RGB888);
        if (mines.isNull()) {
            if (forTarga)
                TellUser(kNoMemory);
            return {};
        }
        const QImage layer
            = hooks_.minefieldLayer(overview.width(), overview.height(), settings_.gColorOVMDiameterExplosives);
        if (!layer.isNull()) {
            QPainter painter(&mines);
            painter.drawImage(0, 0, layer);
        }
        return mines;
    }
    return {};
}

bool MapGraphics::ExportBackgroundPicture(const QString& kind, const QString& path, const QByteArray& format)
{
    const QImage picture = PictureForExport(kind, false);
    if (picture.isNull() || path.isEmpty())
        return false;
    const FileResult written = WritePictureFile(path, picture, format);
    TellUser(written.message);
    return written.ok;
}

// The picture is made before the path is asked for, so the user chooses no file when there is
// nothing to export. An empty path counts as cancelled.
bool MapGraphics::ExportBackgroundPicture(const QString& kind, const std::function<QString()>& choosePath)
{
    const QImage picture = PictureForExport(kind, false);
    if (picture.isNull() || !choosePath)
        return false;
    const QString path = choosePath();
    if (path.isEmpty())
        return false;
    // "map" is written as png, while "map.jpg" and even "map.v2" have a suffix and pass an empty
    // format on.
    const QByteArray format = QFileInfo(path).suffix().isEmpty() ? QByteArrayLiteral("png") : QByteArray();
    const FileResult written = WritePictureFile(path, picture, format);
    TellUser(written.message);
    return written.ok;
}

// Path comes before kind here, the reverse of ExportBackgroundPicture; both are QString, so a swap
// would compile unnoticed.
bool MapGraphics::ExportBackgroundTARGA(const QString& path, const QString& kind)
{
    const QImage picture = PictureForExport(kind, true);
    if (path.isEmpty() || !pictures_.map || picture.isNull())
        return false;
    const FileResult written = gmWrite16bitTargaFile(path, picture, kind, settings_.gProgressBarStepCount);
    TellUser(written.message);
    return written.ok;
}
