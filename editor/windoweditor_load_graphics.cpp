/*
 * Reads a background picture into layer 0 of the open map and, when asked, brings the set's
 * overview and minimap along. LoadBGMFileWithCompanions drives the work: header, type question,
 * size question, pixels, then LoadCompanions with the type settled on the way, since that type
 * also decides the byte order of the companions. Pictures are built aside and put into the editor
 * state only once complete, in the colour format the settings name. The background has to be in
 * place before the companions, because a missing overview may be scaled from it and a missing
 * minimap from the overview.
 */
#include "editor/windoweditor_load_graphics.h"

#include "editor/windoweditor.h"
#include "formats/bgmfile.h"
#include "model/appsettings.h"
#include "platform/companionfile.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty message shows nothing, so callers can pass a header's optional warning without testing
// it first.
void Tell(const QString& message)
{
    if (!message.isEmpty())
        Dialogs().AskUserOkay(message);
}

// Type 2 is read high byte first and every other type low byte first: as a 16 bit value the bytes
// 12 34 give hex 1234 for type 2 and hex 3412 otherwise.
QSysInfo::Endian OrderOf(int type)
{
    return type == 2 ? QSysInfo::BigEndian : QSysInfo::LittleEndian;
}

// The file a derived companion path stands for, empty when there is none. VE2 sets are also looked
// for in the data file's own folder.
QString CompanionPath(const MapClass& map, bool ve2, QString (MapClass::*generate)(bool) const)
{
    // The path builder is called through a member pointer so that overview and minimap share this
    // search. The second try, with true, comes only for VE2 and only when the first found nothing.
    QString found = FindCompanionFile((map.*generate)(false));
    if (found.isEmpty() && ve2)
        found = FindCompanionFile((map.*generate)(true));
    return found;
}

// An overview or minimap file into a new picture; null (after the reader's message) when it cannot be
// read whole.
QImage ReadOverviewOrMinimap(const QString& path, MapPictureKind kind, int type, const AppSettings& settings)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QStringLiteral("Load/import ") + MapPictureKindName(kind)
            + QStringLiteral(": file not found or access denied: ") + name);
        return {};
    }
    const FileResultOf<OverviewHeader> header = ReadOverviewHeader(file, name, kind, type);
    if (!header.ok) {
        Tell(header.message);
        return {};
    }
    Tell(header.value.signatureWarning);
    const FileResultOf<QImage> pixels
        = ReadMapPicturePixels(file, header.value.width, header.value.height, header.value.depth, OrderOf(type),
            QStringLiteral("Load/import ") + MapPictureKindName(kind)
                + QStringLiteral(": memory overflow when creating picture."),
            CodecProgress { true, settings.gProgressBarStepCount });
    if (!pixels.ok) {
        Tell(pixels.message);
        return {};
    }
    return pixels.value.convertToFormat(InternalImageFormat(settings.gInternalColorDepth));
}

// Gives a null picture when there is nothing to scale from or the target has no area. Proportions
// are not kept: the source is stretched to exactly the given size.
QImage Computed(const QImage& source, int width, int height, const AppSettings& settings)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(InternalImageFormat(settings.gInternalColorDepth));
}

void LoadCompanions(WindowEditor& editor, int type)
{
    MapClass& map = *editor.state.thisWindowMap;
    const AppSettings& settings = editor.Settings();
    WindowEditorState& state = editor.state;
    const bool ve2 = map.MapType == 2 || type == 2;

    const QString overview = CompanionPath(map, ve2, &MapClass::GenerateOVMPath);
    // What decides is whether a file was found, not whether it could be read: a damaged overview
    // is reported and the former picture stays, without one being calculated in its place.
    if (!overview.isEmpty()) {
        Dialogs().ProgressStart(0, QStringLiteral("loading OVM file..."), false);
        QImage picture = ReadOverviewOrMinimap(overview, MapPictureKind::OVM, type, settings);
        if (!picture.isNull()) {
            map.MapOVMWidth = picture.width();
            map.MapOVMHeight = picture.height();
            map.MapOVMFileName = QFileInfo(overview).absoluteFilePath();
            state.thisWindowOverviewPicture = std::move(picture);
        }
    }
    else if (settings.gPreferedGenerateOVMMMM) {
        Dialogs().ProgressStart(0, QStringLiteral("calculating OVM graphics..."), false);
        state.thisWindowOverviewPicture
            = Computed(state.thisWindowLayer[0], map.MapOVMWidth, map.MapOVMHeight, settings);
        editor.MarkChanged(6);
    }

    const QString minimap = CompanionPath(map, ve2, &MapClass::GenerateMMMPath);
    if (!minimap.isEmpty()) {
        Dialogs().ProgressStart(0, QStringLiteral("loading MMM file..."), false);
        QImage picture = ReadOverviewOrMinimap(minimap, MapPictureKind::MMM, type, settings);
        if (!picture.isNull()) {
            map.MapMMMWidth = picture.width();
            map.MapMMMHeight = picture.height();
            map.MapMMMFileName = QFileInfo(minimap).absoluteFilePath();
            state.thisWindowMiniMapPicture = std::move(picture);
        }
    }
    else if (settings.gPreferedGenerateOVMMMM) {
        Dialogs().ProgressStart(0, QStringLiteral("calculating MMM graphics..."), false);
        // By now the overview may be read, computed or left from before; when there is one it is
        // the source, otherwise the background is.
        const QImage& source
            = state.thisWindowOverviewPicture.isNull() ? state.thisWindowLayer[0] : state.thisWindowOverviewPicture;
        state.thisWindowMiniMapPicture = Computed(source, map.MapMMMWidth, map.MapMMMHeight, settings);
        editor.MarkChanged(5);
    }

    // ROOF AND BRIDGE FILES: the set's bridge file (VE2 maps, GenerateBridgPath) and roof file
    // (GenerateRoofPath) are read here, in this order, once their readers exist.
}

} // namespace

void LoadBGMFileWithCompanions(WindowEditor& editor, const QString& path, bool withCompanions, int mapType)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (!map || path.isEmpty())
        return;
    const AppSettings& settings = editor.Settings();
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists() || !info.isReadable() || info.isDir()) {
        Tell(QStringLiteral("Load/import BGM: file not found or access denied: ") + name);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The guard's destructor takes the wait cursor off at every return below, refusals and failed
    // reads included. Qt stacks override cursors, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    const FileResultOf<BGMHeader> header = ReadBGMHeader(file, name);
    Tell(header.value.signatureWarning);
    if (!header.ok) {
        Tell(header.message);
        return;
    }
    int type = header.value.foundType;
    // The header's type is taken without a question unless one of two differing types is 2:
    // expected 1 and found 0 simply reads as 0, while expected 2 and found 0 asks.
    if (mapType != type && (mapType == 2 || type == 2)) {
        const int answer = Dialogs().AskForMapType(name, mapType, type);
        // Answers below 2 give up the load. From 2 upwards the answer becomes the type, so 2 reads
        // big endian and 3 little endian.
        if (answer != 2 && answer < 3)
            return;
        type = answer;
    }
    map->SetMapColorDepth(header.value.depth);
    const int width = header.value.Width(type);
    const int height = header.value.Height(type);
    if (width != map->MapPixelWidth() || height != map->MapPixelHeight()) {
        const QString question = QStringLiteral("The loaded BGM does not fit to map's size: expected %1x%2 pixels, but "
                                                "loaded %3x%4 pixels. Do you want to proceed ?")
                                     .arg(map->MapPixelWidth())
                                     .arg(map->MapPixelHeight())
                                     .arg(width)
                                     .arg(height);
        if (!Dialogs().AskUser(question))
            return;
    }

    // From here on each way out has to close the progress display; the companions restart it with
    // their own captions but leave the closing to this method.
    Dialogs().ProgressStart(height, QStringLiteral("loading BGM file..."), false);
    const FileResultOf<QImage> pixels = ReadMapPicturePixels(file, width, height, header.value.depth, OrderOf(type),
        QStringLiteral("Load/import BGM: memory overflow when creating picture for BGM."),
        CodecProgress { true, settings.gProgressBarStepCount });
    if (!pixels.ok) {
        Dialogs().ProgressClose();
        Tell(pixels.message);
        return;
    }
    editor.state.thisWindowLayer[0] = pixels.value.convertToFormat(InternalImageFormat(settings.gInternalColorDepth));
    editor.state.thisWindowLayer[1] = QImage();
    // The map takes the size of the picture read, so a mismatch accepted above changes the
    // recorded size and not the picture.
    map->MapBGMWidth = width;
    map->MapBGMHeight = height;
    map->MapBGMFileName = info.absoluteFilePath();
    if (withCompanions)
        LoadCompanions(editor, type);
    Dialogs().ProgressClose();
    if (editor.state.thisCoordinatesOn && editor.services.showCoordinates)
        editor.services.showCoordinates();
    editor.AdjustControlsOnThisWindow(true, true, true);
}
