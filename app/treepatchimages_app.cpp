/*
 * Answers the tree patches' requests for pictures, files and questions through the program's
 * resources, dialogs, clipboard and TARGA routines. A picture that cannot be had comes back as a
 * null QImage, so callers must test for that. The settings are held by reference and read at each
 * call, so they must outlive the object.
 */
#include "app/treepatchimages_app.h"

#include "app/filechooser.h"
#include "app/filechooser_save.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

QImage BuiltInTreePictureForImageSource(int code)
{
    using Accessor = const QImage& (*)();
    // The order is the mapping: the entry at index i belongs to code kImageFirstBuiltIn + i, so an
    // entry added or moved in the middle changes the picture of later codes. With codes from 3,
    // code 5 takes index 2, VE2Medium.
    static constexpr Accessor kPictures[] = { Pictures::VE2Trunk, Pictures::VE2Small, Pictures::VE2Medium,
        Pictures::VE2Big, Pictures::VH5Small, Pictures::VH5Medium, Pictures::VH5Big, Pictures::VH5Dead,
        Pictures::VH5Conifere, Pictures::VH5Palm, Pictures::VE2NewTrunk, Pictures::VE2NewSmall1,
        Pictures::VE2NewSmall2, Pictures::VE2NewSmall3, Pictures::VE2NewMedium1, Pictures::VE2NewMedium2,
        Pictures::VE2NewMedium3, Pictures::VE2NewBig1, Pictures::VE2NewBig2, Pictures::VE2NewBig3 };
    // Keeps the index inside the table, whose 20 entries must match the range of codes.
    if (code < TerrainPatchClass::kImageFirstBuiltIn || code > TerrainPatchClass::kImageLastBuiltIn)
        return {};
    return kPictures[code - TerrainPatchClass::kImageFirstBuiltIn]();
}

QImage AppTreePatchImages::BuiltInTreePicture(int code)
{
    return BuiltInTreePictureForImageSource(code);
}

QImage AppTreePatchImages::LoadTarga(const QString& path, bool showMessages)
{
    if (!IsReadableFile(QFileInfo(path)))
        return {};
    FileResultOf<QImage> loaded
        = gmLoad16bitTARGA(path, showMessages, InternalImageFormat(settings_.gInternalColorDepth));
    if (!loaded.ok) {
        // With messages off, the null picture is the only sign of a failed load.
        if (showMessages)
            TellUser(loaded.message);
        return {};
    }
    return std::move(loaded.value);
}

QString AppTreePatchImages::ChooseTargaFile()
{
    return Choosers().ChooseOpenFile({ QStringLiteral("Select TARGA-File"),
        QStringLiteral("select a 16-bit TARGA-graphics file as the tree patch image."), QStringLiteral("Select"),
        QStringLiteral("TARGA graphics file") });
}

QImage AppTreePatchImages::ClipboardPicture()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->image() : QImage();
}

bool AppTreePatchImages::AskUser(const QString& question)
{
    return Dialogs().AskUser(question);
}

QString AppTreePatchImages::ChooseTargaSaveFile(const QString& what)
{
    return SaveTargaFile(QString(), what);
}

bool AppTreePatchImages::WriteTarga(const QString& path, const QImage& picture, const QString& what)
{
    const FileResult written = gmWrite16bitTargaFile(path, picture, what, settings_.gProgressBarStepCount);
    // The message is passed on after success as well as after failure; the return value tells the
    // caller which it was.
    TellUser(written.message);
    return written.ok;
}
