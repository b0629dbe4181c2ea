/*
 * Reads background, overview, minimap and bridge files into the shared map and picture holder, and
 * saves the pictures back. LoadBGMFile replaces the background and can then bring in the companion
 * files belonging to the map, computing a missing overview or minimap if the settings ask for it.
 * Each loader replaces its own data only after the file was read successfully, so a failed read
 * leaves the old data in place. The Import methods run the same loaders but keep hold of the map's
 * own file name and mark the part as changed.
 */
#include "formats/bridgefile.h"
#include "model/appsettings.h"
#include "model/ownfilename.h"
#include "operations/mapgraphics.h"
#include "platform/companionfile.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The progress window of one operation, closed on every way out.
class Progress {
public:
    // Construction opens the window and destruction closes it, so early returns need no closing
    // call of their own.
    Progress(int steps, const QString& text) { Dialogs().ProgressStart(steps, text, false); }
    ~Progress() { Dialogs().ProgressClose(); }
    // A copy would close the window a second time when it is destroyed.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // Calls ProgressStart again without a close in between; the destructor's single ProgressClose
    // ends it.
    void Text(const QString& text) const { Dialogs().ProgressStart(0, text, false); }
};

} // namespace

// Scales the visible part of the map down to minimap pixels. With a minimap 200 wide and a map
// 3200 wide, a scroll of 800 gives x = 50 and a canvas of 1024 gives a width of 64.
QRect MiniMapViewRect(QSize minimap, QSize mapPixels, QPoint scroll, QSize canvas)
{
    // The product is formed in 64 bits because value times picture size can exceed an int. A map
    // size of 0 gives 0 instead of a division by zero, and fractions are cut off.
    const auto scaled
        = [](int value, int picture, int map) { return map == 0 ? 0 : int(qint64(value) * picture / map); };
    return { scaled(scroll.x(), minimap.width(), mapPixels.width()),
        scaled(scroll.y(), minimap.height(), mapPixels.height()),
        scaled(canvas.width(), minimap.width(), mapPixels.width()),
        scaled(canvas.height(), minimap.height(), mapPixels.height()) };
}

// A set hook takes over entirely; the map is marked directly only without one. Callers pass 1
// after a background, 2 after bridges, 5 after a minimap, 6 after an overview, 8 after shadows and
// 9 after trunks.
void MapGraphics::Mark(int code)
{
    if (hooks_.markChanged) {
        hooks_.markChanged(code);
        return;
    }
    if (MapClass* map = pictures_.map)
        map->MarkPartChanged(code);
}

void MapGraphics::AdjustControls(bool scroll, bool resize)
{
    if (hooks_.adjustControls)
        hooks_.adjustControls(scroll, resize);
}

void MapGraphics::RepaintViewer(int code)
{
    if (hooks_.repaintViewer)
        hooks_.repaintViewer(code);
}

// Checks the header, settles the map type, tests the file length and asks about a differing size,
// all before the pixels are read. False means that the background was not replaced; companions may
// still have been loaded when the file was too short.
bool MapGraphics::LoadBGMFile(const QString& path, bool withCompanions, int mapType)
{
    MapClass* map = pictures_.map;
    if (path.isEmpty() || !map)
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!IsReadableFile(info)) {
        TellUser(QStringLiteral("Load/import BGM: file not found or access denied: ") + name);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const FileResultOf<BGMHeader> header = ReadBGMHeader(file, name);
    // Passed on before ok is tested, so the warning also reaches the user for a header that is
    // then refused.
    TellUser(header.value.signatureWarning);
    if (!header.ok) {
        TellUser(header.message);
        return false;
    }
    int type = header.value.foundType;
    // The user is asked only when exactly one of the two types is 2. A map of type 3 and a file of
    // type 4 go on without a question.
    if (mapType != type && (mapType == 2 || type == 2)) {
        const int answer = Dialogs().AskForMapType(name, mapType, type);
        // Only 2 and answers from 3 upwards continue; anything else ends the load.
        if (answer != 2 && answer < 3)
            return false;
        type = answer == 2 ? 2 : answer;
    }
    // From here on there are just two layouts: a type of 4, for example, is read as 3. The size is
    // taken from the header by this type, which is why the type has to be settled first.
    const int fileType = type == 2 ? 2 : 3;
    const qint32 width = header.value.Width(fileType);
    const qint32 height = header.value.Height(fileType);
    const int depth = header.value.depth;
    const QString memory = QStringLiteral("Load/import BGM: memory overflow when creating picture for BGM.");
    // A file that cannot hold its pixels is refused before the user is asked about its size.
    if (width < 1 || height < 1) {
        TellUser(memory);
        return false;
    }
    // Compares pixels instead of bytes, at 3 bytes each for 24 bit and 2 otherwise. A 100 x 100
    // picture in 24 bit with 29,999 bytes after the header has room for 9,999 pixels and is
    // refused.
    if (qint64(width) * height > (file.size() - kMapPictureHeaderSize) / (depth == 24 ? 3 : 2)) {
        TellUser(depth == 24 ? QStringLiteral("ReadRGBSurface: too few pixel datas in file")
                         : QStringLiteral("ReadRGBsurface16: too few pixel datas in file"));
        file.close();
        // The background stays as it was; the rest of the set is read as after a whole one, the progress
        // window opening with the first companion step.
        if (withCompanions) {
            std::optional<Progress> progress;
            // The first caption creates the window and later ones change its text. If no companion
            // step announces itself, no window opens.
            LoadCompanionFiles(fileType, [&progress](const QString& text) {
                if (progress)
                    progress->Text(text);
                else
                    progress.emplace(0, text);
            });
            Call(hooks_.coordinatesMinimap);
            AdjustControls(true, true);
        }
        return false;
    }
    if (height != map->MapPixelHeight() || width != map->MapPixelWidth()) {
        const QString question = QStringLiteral("The loaded BGM does not fit to map's size: expected ")
            + QString::number(map->MapPixelWidth()) + QStringLiteral("x") + QString::number(map->MapPixelHeight())
            + QStringLiteral(" pixels, but loaded ") + QString::number(width) + QStringLiteral("x")
            + QString::number(height) + QStringLiteral(" pixels. Do you want to proceed ?");
        if (!Dialogs().AskUser(question))
            return false;
    }

    // Lives until the function returns, so the companion steps below can put their captions into
    // the same window.
    const Progress progress(height, QStringLiteral("loading BGM file..."));
    Dialogs().ProgressGo(0);
    FileResultOf<QImage> pixels = ReadMapPicturePixels(
        file, width, height, depth, MapPictureByteOrder(fileType), memory, { true, settings_.gProgressBarStepCount });
    file.close();
    if (!pixels.ok) {
        TellUser(pixels.message);
        return false;
    }
    // Everything that can refuse the file lies above; from here the map's state is replaced.
    map->SetMapColorDepth(depth);
    pictures_.layers[0] = std::move(pixels.value);
    // The shadowed background was computed from the old picture. CombinedBackground rebuilds it
    // when needed from the new background and the kept shadows.
    pictures_.layers[1] = QImage();
    map->MapBGMWidth = width;
    map->MapBGMHeight = height;
    map->MapBGMFileName = info.absoluteFilePath();

    // LoadCompanionFiles sees to the minimap itself; without it a quick one is made for the new
    // background.
    if (withCompanions)
        LoadCompanionFiles(fileType, [&progress](const QString& text) { progress.Text(text); });
    else
        Call(hooks_.generateMinimapFast);
    Call(hooks_.coordinatesMinimap);
    AdjustControls(true, true);
    return true;
}

// The overview comes before the minimap, because a missing minimap is computed by the hook that
// works from the overview. Loaded companions stay unmarked, computed ones are marked as changed.
// The caption callback is called before each step that is carried out. The map must be set, as it
// is used unchecked.
void MapGraphics::LoadCompanionFiles(int fileType, const std::function<void(const QString&)>& caption)
{
    MapClass* map = pictures_.map;
    // One of the two being type 2 is enough: a type 2 file loaded into another map also gets the
    // second search and the bridges.
    const bool ve2 = map->MapType == 2 || fileType == 2;
    // The member pointer lets one lambda serve all four path generators. The name generated with
    // false has precedence; the one generated with true is tried only for type 2 and only when the
    // first was not found.
    const auto companion = [&](QString (MapClass::*generate)(bool) const) {
        QString found = FindCompanionFile((map->*generate)(false));
        if (found.isEmpty() && ve2)
            found = FindCompanionFile((map->*generate)(true));
        return found;
    };
    if (const QString overview = companion(&MapClass::GenerateOVMPath); !overview.isEmpty()) {
        caption(QStringLiteral("loading OVM file..."));
        // No minimap is computed here, since the next step loads or computes it.
        LoadOVMGraphics(overview, fileType, false);
    }
    else if (settings_.gPreferedGenerateOVMMMM) {
        caption(QStringLiteral("calculating OVM graphics..."));
        // Only a picture that was computed can be saved: without one the overview stays unmarked.
        Call(hooks_.generateOverview);
        if (!pictures_.overview.isNull())
            Mark(6);
        RepaintViewer(6);
    }
    if (const QString minimap = companion(&MapClass::GenerateMMMPath); !minimap.isEmpty()) {
        caption(QStringLiteral("loading MMM file..."));
        LoadMMMGraphics(minimap, fileType);
    }
    else if (settings_.gPreferedGenerateOVMMMM) {
        caption(QStringLiteral("calculating MMM graphics..."));
        Call(hooks_.generateMinimapFromOverview);
        if (!pictures_.minimap.isNull())
            Mark(5);
        RepaintViewer(5);
    }
    // Bridges and roofs are only loaded, never computed: without a file the map keeps what it has.
    if (ve2) {
        if (const QString bridges = companion(&MapClass::GenerateBridgPath); !bridges.isEmpty()) {
            caption(QStringLiteral("loading Bridg file..."));
            LoadBridgFile(bridges);
        }
    }
    if (const QString roofs = companion(&MapClass::GenerateRoofPath); !roofs.isEmpty() && hooks_.loadRoofFile) {
        caption(QStringLiteral("loading Roof file..."));
        hooks_.loadRoofFile(roofs);
    }
}

bool MapGraphics::LoadOVMGraphics(const QString& path, int mapType, bool computeMinimap)
{
    return LoadOverviewOrMinimap(path, mapType, MapPictureKind::OVM, computeMinimap);
}

bool MapGraphics::LoadMMMGraphics(const QString& path, int mapType)
{
    return LoadOverviewOrMinimap(path, mapType, MapPictureKind::MMM, false);
}

// Common path of both kinds; kind selects the header check, the texts and the fields that are
// filled. The old picture stays until the new one is complete.
bool MapGraphics::LoadOverviewOrMinimap(const QString& path, int mapType, MapPictureKind kind, bool computeMinimap)
{
    MapClass* map = pictures_.map;
    if (path.isEmpty() || !map)
        return false;
    const QString kindName = MapPictureKindName(kind);
    const QFileInfo info(path);
    const QString name = info.fileName();
    QFile file(path);
    if (!IsReadableFile(info) || !file.open(QIODevice::ReadOnly)) {
        TellUser(
            QStringLiteral("Load/import ") + kindName + QStringLiteral(": file not found or access denied: ") + name);
        return false;
    }
    const FileResultOf<OverviewHeader> header = ReadOverviewHeader(file, name, kind, mapType);
    TellUser(header.value.signatureWarning);
    if (!header.ok) {
        TellUser(header.message);
        return false;
    }
    FileResultOf<QImage> pixels;
    {
        // The block closes the progress window before an error is told. The lower limit of 0 keeps
        // a negative height from the header from becoming a negative step count.
        const Progress progress(
            std::max(header.value.height, 0), QStringLiteral("loading ") + kindName + QStringLiteral(" file..."));
        pixels = ReadMapPicturePixels(file, header.value.width, header.value.height, header.value.depth,
            mapType > 2 ? QSysInfo::LittleEndian : QSysInfo::BigEndian,
            QStringLiteral("Load/import ") + kindName + QStringLiteral(": memory overflow when creating picture."),
            { true, settings_.gProgressBarStepCount });
    }
    if (!pixels.ok) {
        TellUser(pixels.message);
        return false;
    }
    if (kind == MapPictureKind::OVM) {
        pictures_.overview = std::move(pixels.value);
        map->MapOVMWidth = header.value.width;
        map->MapOVMHeight = header.value.height;
        map->MapOVMFileName = info.absoluteFilePath();
        RepaintViewer(6);
        // The computed minimap differs from what was last loaded, so it is marked as changed,
        // unlike the overview just read.
        if (computeMinimap) {
            const Progress progress(0, QStringLiteral("calculating MMM graphics..."));
            Call(hooks_.generateMinimapFromOverview);
            Mark(5);
            RepaintViewer(5);
        }
    }
    else {
        pictures_.minimap = std::move(pixels.value);
        map->MapMMMWidth = header.value.width;
        map->MapMMMHeight = header.value.height;
        map->MapMMMFileName = info.absoluteFilePath();
        RepaintViewer(5);
    }
    Call(hooks_.coordinatesMinimap);
    AdjustControls(false, false);
    return true;
}

// Replaces all bridges of the map at once; nothing is merged with the old ones.
bool MapGraphics::LoadBridgFile(const QString& path)
{
    MapClass* map = pictures_.map;
    if (path.isEmpty() || !map)
        return false;
    const QFileInfo info(path);
    QFile file(path);
    if (!IsReadableFile(info) || !file.open(QIODevice::ReadOnly)) {
        TellUser(QStringLiteral("Load/import Brdg: file not found or access denied: ") + info.fileName());
        return false;
    }
    FileResultOf<BridgeFileContents> read = ReadBridgFile(file, info.fileName());
    TellUser(read.value.signatureWarning);
    if (!read.ok) {
        TellUser(read.message);
        return false;
    }
    // The count is taken from its own field in the file contents, not from the length of the list,
    // so the two must be set together.
    map->BridgeCount = read.value.bridgeCount;
    map->Bridge.assign(read.value.bridges.begin(), read.value.bridges.end());
    map->MapBridgFileName = info.absoluteFilePath();
    Call(hooks_.bridgesChanged);
    return true;
}

// LoadBGMFile sets MapBGMFileName to the imported path, which is why that field is handed to
// ReadKeepingOwnFileName. The null test has to come first, because the field is reached through
// the map.
bool MapGraphics::ImportBGMFile(const QString& path)
{
    MapClass* map = pictures_.map;
    if (!map || !ReadKeepingOwnFileName(map->MapBGMFileName, [&] { return LoadBGMFile(path, false, map->MapType); }))
        return false;
    Mark(1);
    return true;
}

bool MapGraphics::ImportOVMFile(const QString& path)
{
    MapClass* map = pictures_.map;
    // The setting decides whether an imported overview also brings a newly computed minimap.
    if (!map || !ReadKeepingOwnFileName(map->MapOVMFileName, [&] {
            return LoadOVMGraphics(path, map->MapType, settings_.gPreferedGenerateOVMMMM);
        }))
        return false;
    Mark(6);
    return true;
}

bool MapGraphics::ImportMMMFile(const QString& path)
{
    MapClass* map = pictures_.map;
    if (!map || !ReadKeepingOwnFileName(map->MapMMMFileName, [&] { return LoadMMMGraphics(path, map->MapType); }))
        return false;
    Mark(5);
    return true;
}

bool MapGraphics::ImportBridgFile(const QString& path)
{
    MapClass* map = pictures_.map;
    if (!map || !ReadKeepingOwnFileName(map->MapBridgFileName, [&] { return LoadBridgFile(path); }))
        return false;
    Mark(2);
    return true;
}

// Returns false without writing when the chosen picture is missing. combine matters only for the
// background, and only when shadows or trunks exist; otherwise the plain background is written.
bool MapGraphics::SaveBGMFile(const QString& path, MapPictureKind kind, bool combine, int bitDepth)
{
    MapClass* map = pictures_.map;
    if (path.isEmpty() || !map)
        return false;
    QImage picture;
    switch (kind) {
    case MapPictureKind::BGM:
        picture = combine && (!pictures_.layers[2].isNull() || !pictures_.layers[3].isNull()) ? CombinedBackground()
                                                                                              : pictures_.layers[0];
        break;
    case MapPictureKind::OVM:
        picture = pictures_.overview;
        break;
    case MapPictureKind::MMM:
        // As in the TARGA export, the minimap is written only while a background is loaded.
        if (!pictures_.layers[0].isNull())
            picture = pictures_.minimap;
        break;
    }
    if (picture.isNull())
        return false;
    const FileResult written
        = SaveMapPictureFile(path, picture, kind, bitDepth, map->MapType, settings_.gProgressBarStepCount);
    TellUser(written.message);
    return written.ok;
}
