// The preferences file reader on any bytes, read over the start-up defaults as the program reads it:
// whatever it takes keeps the settings within the ranges the rest of the program indexes and divides
// by, and the file the writer makes of it reads back to the same settings (written again, the same
// bytes).
#include "formats/preferencesfile.h"
#include "model/appsettings.h"

#include <QHashFunctions>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const AppSettings& StartUpDefaults()
{
    static const AppSettings defaults = [] {
        AppSettings s;
        s.SetDefaults(QStringLiteral("/opt/q7v/"), QStringLiteral("v1.19"));
        return s;
    }();
    return defaults;
}

// The start-up defaults for every input, with a tree patch chain of their own: a copy of the settings
// shares the chain, which the reader overwrites entry by entry.
AppSettings Defaults()
{
    const AppSettings& defaults = StartUpDefaults();
    AppSettings s = defaults;
    s.gTerrainPatches.reset();
    TerrainPatchClass* last = nullptr;
    for (const TerrainPatchClass* patch = defaults.gTerrainPatches.get(); patch; patch = patch->successor.get()) {
        std::shared_ptr<TerrainPatchClass> copy = patch->TransferMyDatas(defaults.gInternalColorDepth);
        (last ? last->successor : s.gTerrainPatches) = copy;
        last = copy.get();
    }
    s.gTerrainPatchActual = s.gTerrainPatches;
    return s;
}

bool Within(int value, int low, int high)
{
    return value >= low && value <= high;
}

void CheckRanges(const AppSettings& s)
{
    if (s.gRecentOpened.size() > size_t(AppSettings::kMaxRecentOpened)
        || !Within(s.gRecentOpenedActualMax, 0, AppSettings::kMaxRecentOpened)
        || s.gColorThemes.size() > size_t(AppSettings::kMaxColorThemes)
        || TerrainPatchChainLength(s.gTerrainPatches.get()) > AppSettings::kMaxTreePatches)
        std::abort();
    if (!Within(s.gShowRectsOrPolygons, 0, 2) || !Within(s.gTerrainElemActual, 0, 10)
        || !Within(s.gLayerBoundToWindow, -1, kWindowCount - 1) || !Within(s.gDefaultOpacity, 0, 100)
        || !Within(s.gFloodFillColorScanQuality, 1, 5) || s.gProgressBarStepCount <= 0 || s.gMouseWheelResolution <= 0
        || s.gArrowKeyResolution <= 0 || s.gMaxMenuItemCount <= 0)
        std::abort();
    if (s.gMMMWidthPixelsPerMegaTile != -1 && !Within(s.gMMMWidthPixelsPerMegaTile, 1, 120))
        std::abort();
    for (int limit : { s.gMaxWidthMMMVH2, s.gMaxWidthMMMVH3, s.gMaxWidthMMMBig, s.gMaxWidthMMM2x2, s.gMaxWidthMMM3x3,
             s.gMaxWidthMMM4x4, s.gMaxWidthOVMVH2, s.gMaxWidthOVMVH3, s.gMaxWidthOVMVHM, s.gMaxWidthOVMBig,
             s.gMaxWidthOVM2x2, s.gMaxWidthOVM3x3, s.gMaxWidthOVM4x4 })
        if (limit <= 0)
            std::abort();
    for (int depth : { s.gInternalColorDepth, s.gInternalColorDepthClipouts })
        if (depth != 16 && depth != 24 && depth != 32)
            std::abort();
    for (const TerrainPatchClass* patch = s.gTerrainPatches.get(); patch; patch = patch->successor.get())
        if (!Within(patch->Width, 0, TerrainPatchClass::kGridSize)
            || !Within(patch->Height, 0, TerrainPatchClass::kGridSize))
            std::abort();
    int descriptions = 0;
    for (const TerrainElemFileStructureClass* d = s.gTerrainElemStructure ? &*s.gTerrainElemStructure : nullptr; d;
         d = d->successor.get())
        if (++descriptions > AppSettings::kMaxStructureDescriptions)
            std::abort();
}

// A TARGA file's patch without a path has no picture. The file keeps its opacity only for a patch
// whose default has a picture to hold it (the built-in ones).
void DropEmptyTargaPictures(AppSettings& s)
{
    const TerrainPatchClass* builtIn = StartUpDefaults().gTerrainPatches.get();
    for (TerrainPatchClass* patch = s.gTerrainPatches.get(); patch; patch = patch->successor.get()) {
        if (patch->ImageSource == 1 && patch->ImageLocal && patch->ImageLocal->AbsolutePath.isEmpty()
            && !(builtIn && builtIn->ImageLocal))
            patch->ImageLocal.reset();
        builtIn = builtIn ? builtIn->successor.get() : nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    AppSettings read = Defaults();
    ReadPreferencesBytes(read, bytes);
    CheckRanges(read);
    DropEmptyTargaPictures(read);

    const QByteArray written = PreferencesFileContent(read);
    // Reading a written file back and writing it again depends on nothing but the written bytes, and
    // most inputs differ from one met before only where the reader skips or clamps: a file already
    // read back is not read back again. The files are kept by their hash in a table of fixed size, which
    // allocates nothing after the first input (more allocations than releases make libFuzzer run an
    // input again looking for a leak).
    static std::vector<size_t> readBack(size_t(1) << 20);
    const size_t hash = qHash(written, size_t(0x51ed270b)) | 1;
    size_t& slot = readBack[hash % readBack.size()];
    if (slot == hash)
        return 0;
    slot = hash;
    // The file holds the whole chain of element file layouts. A built-in identifier ends the chain at
    // its member, so a damaged file can leave a chain shorter than the default one, which read over the
    // defaults would regain the default members behind it: the written file is read without a chain.
    AppSettings again = Defaults();
    again.gTerrainElemStructure.reset();
    ReadPreferencesBytes(again, written);
    CheckRanges(again);
    DropEmptyTargaPictures(again);
    if (PreferencesFileContent(again) != written)
        std::abort();
    return 0;
}
