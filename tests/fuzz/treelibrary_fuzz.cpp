// The tree library reader on any bytes: it gives a root or none (then with its reason), never a grid
// beyond 25 x 25 or a picture larger than the bytes could hold; read from a device it gives the same;
// what it gives, written again, reads back with the same members.
#include "formats/treelibrary.h"
#include "model/appsettings.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

AppSettings FuzzSettings()
{
    AppSettings settings;
    settings.gInternalColorDepth = 32;
    settings.gDefaultOpacity = 55;
    settings.gTerrainPatchMinSizeLibraryShowingProgress = 1 << 30;
    return settings;
}

int Members(const TerrainPatchClass& root)
{
    return TerrainPatchChainLength(root.LibraryPatchQueue.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AppSettings settings = FuzzSettings();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TreeLibraryReadResult read = ReadTreeLibraryBytes(bytes, settings);
    // A file is read through its device a window at a time, with the same outcome.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const TreeLibraryReadResult fromDevice = ReadTreeLibrary(&device, settings);
    if (fromDevice.messages != read.messages || !fromDevice.root != !read.root
        || (read.root && Members(*fromDevice.root) != Members(*read.root)))
        std::abort();
    if (!read.root) {
        if (read.messages.isEmpty())
            std::abort();
        return 0;
    }
    const TerrainPatchClass& root = *read.root;
    if (root.HasPicture() && 2 * qint64(root.ImageLocal->ImageCutOut.width()) * root.ImageLocal->ImageCutOut.height() > qint64(size))
        std::abort();
    // Every stored pixel takes at least one byte of the file, and no two pictures share them.
    qint64 pixels = root.HasPicture() ? qint64(root.ImageLocal->ImageCutOut.width()) * root.ImageLocal->ImageCutOut.height() : 0;
    for (const TerrainPatchClass* p = root.LibraryPatchQueue.get(); p; p = p->successor.get()) {
        if (p->Width < 0 || p->Width > 25 || p->Height < 0 || p->Height > 25)
            std::abort();
        if (p->HasPicture() && qint64(p->ImageLocal->ImageCutOut.width()) * p->ImageLocal->ImageCutOut.height() > qint64(size))
            std::abort();
        if (p->HasPicture())
            pixels += qint64(p->ImageLocal->ImageCutOut.width()) * p->ImageLocal->ImageCutOut.height();
    }
    if (pixels > qint64(size))
        std::abort();

    QByteArray again;
    QBuffer buffer(&again);
    buffer.open(QIODevice::WriteOnly);
    TreeLibrarySettings library = TreeLibrarySettingsOf(root);
    // Pictures are stored at a depth the reader decodes.
    if (library.depth != 16 && library.depth != 24 && library.depth != 32)
        library.depth = 16;
    if (!WriteTreeLibrary(buffer, root.LibraryPatchQueue.get(), library))
        std::abort();
    if (again.isEmpty())
        return 0;
    const TreeLibraryReadResult reread = ReadTreeLibraryBytes(again, settings);
    if (!reread.root || !reread.messages.isEmpty() || Members(*reread.root) != Members(root))
        std::abort();
    return 0;
}
