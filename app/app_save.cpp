/*
 * Writes the open map set to disk, one file for each changed part, and exports single parts on
 * request. SaveItAll deals with the data file first; unless that stops, the other parts follow,
 * each described by a Part record and run through SavePart, which settles a name, lets the chooser
 * confirm it, writes the file and then clears the flag. The data file leads because the other
 * names are derived from its name. Save As flags the parts beforehand and puts the old flags back
 * when the save is stopped. The exports leave the map's names and flags alone.
 */
#include "app/app_save.h"

#include "app/filechooser_save.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_save.h"
#include "formats/rooffilewriter.h"
#include "model/appsettings.h"
#include "platform/companionfile.h"
#include "platform/userdialogs.h"

#include <QFileInfo>

#include <functional>

namespace {

// NotFlagged is no failure: the other parts are still saved. Only Stopped, after a cancelled
// chooser or a failed write, ends the whole save.
enum class DataFileOutcome { NotFlagged, Written, Stopped };

DataFileOutcome SaveDataFilePart(WindowEditor& editor, MapClass& map, bool saveAs)
{
    // The comments carry a change mark of their own, and either mark alone is enough to have the
    // data file written.
    if (!map.ChangedData && !map.ChangedMetaComments())
        return DataFileOutcome::NotFlagged;
    // An empty name makes the chooser ask, which is how Save As gets its question even for a map
    // that already has a file.
    const QString given = saveAs ? QString() : map.MapDataFileName;
    const QString file = SaveDataFile(editor.Settings(), given);
    if (file.isEmpty())
        return DataFileOutcome::Stopped;
    if (!IsWriteablePath(file)) {
        Dialogs().AskUserOkay(QStringLiteral("unable to write to file, nothing was saved!"));
        return DataFileOutcome::Stopped;
    }
    // Two overloads share this name: the one above takes the settings and only settles the path,
    // this one takes the editor and writes the file.
    if (!SaveDataFile(editor, file)) {
        Dialogs().AskUserOkay(QStringLiteral("sorry, nothing was saved!"));
        return DataFileOutcome::Stopped;
    }
    // Reached only after a successful write, so a stopped save keeps the old name and flag. The
    // new name has to be in place before SaveOtherParts derives names from it.
    map.MapDataFileName = QFileInfo(file).absoluteFilePath();
    map.ChangedData = false;
    // The title names the file the map is now kept in, as after reading it: after a Save As the new
    // one, after the first save of a new map its file instead of "new map".
    editor.SetTitle(QStringLiteral("Editing %1 (%2x%3)")
                        .arg(QFileInfo(file).fileName())
                        .arg(map.MapXTiles / 3)
                        .arg(map.MapYTiles / 3));
    // The pointer can be null, so it is tested. The comments mark falls together with ChangedData,
    // because either one would trigger the next write.
    if (MapMetaCommentsMark* meta = map.MetaCommentsMark())
        meta->MarkChanged(false);
    return DataFileOutcome::Written;
}

using Generator = QString (MapClass::*)(bool) const;

// A part's name derived from the data file's: the file that is there under it in another letter case,
// and for a VE2 map whose game folder holds none, the name in the data file's own folder.
QString GeneratedName(const MapClass& map, Generator generate)
{
    // The order of choice is: an existing file under the first name; for VE2 maps, an existing
    // file under the second name; then, when neither is there, the second name for VE2 and the
    // first for other map types, as the name of a file still to be made.
    const QString first = (map.*generate)(false);
    QString found = FindCompanionFile(first);
    if (found.isEmpty() && map.MapType == kMapTypeVE2) {
        const QString second = (map.*generate)(true);
        found = FindCompanionFile(second);
        if (found.isEmpty())
            return second;
    }
    return found.isEmpty() ? first : found;
}

// Describes one part so that SavePart needs no code for each kind. The member pointers select the
// map's change flag and path; the callables derive a name, let the user settle it and write the
// file. Some of them hold references to the editor and to locals of SaveOtherParts, so a Part must
// not be kept beyond that call.
struct Part {
    bool MapClass::*flag;
    QString MapClass::*stored;
    std::function<QString(const MapClass&)> generate;
    bool alwaysGenerate; // the layers follow the data file's name on every save
    std::function<QString(const QString& stored)> choose;
    std::function<bool(const QString& file)> write;
    bool reportFailure; // names the file tried; the writers of the other parts report their failures themselves
};

void SavePart(MapClass& map, const Part& part, bool saveAs)
{
    // This is a reference to the map's own member, not a copy: assigning to it changes the name in
    // the map at once.
    QString& stored = map.*part.stored;
    // On a plain save a part that has a name keeps it, unless it is marked to follow the data
    // file; a part without one, as on the first save of a new map, gets a derived name.
    if (part.alwaysGenerate || saveAs || stored.isEmpty())
        stored = part.generate(map);
    const QString file = part.choose(stored);
    if (file.isEmpty())
        return;
    // A failed write returns with the flag still set, as a cancelled chooser does, so the part
    // comes up again on the next save and the window stays marked as modified.
    if (!part.write(file)) {
        if (part.reportFailure)
            Dialogs().AskUserOkay(file + QStringLiteral(" was not saved!"));
        return;
    }
    stored = QFileInfo(file).absoluteFilePath();
    map.*part.flag = false;
}

// Builds a Part whose name goes through GeneratedName, so that a file already there in another
// letter case is reused. The LOS part is put together by hand instead, because its generator is
// called without the bool.
Part Generated(bool MapClass::*flag, QString MapClass::*stored, Generator generate, bool always,
    std::function<QString(const QString&)> choose, std::function<bool(const QString&)> write, bool report)
{
    return Part { flag, stored, [generate](const MapClass& map) { return GeneratedName(map, generate); }, always,
        std::move(choose), std::move(write), report };
}

void SaveOtherParts(WindowEditor& editor, MapClass& map, bool saveAs, bool elementsFileLoaded)
{
    const AppSettings& settings = editor.Settings();
    WindowEditorState& state = editor.state;
    // Only two depths are written: 32 gives 24, while 15 or 0 gives 16.
    const int depth = map.MapColorDepth >= 24 ? 24 : 16;
    // Both helpers return a chooser for later use. The inner lambda copies its text, since the
    // parameter is gone by the time SavePart calls it.
    auto picture = [&settings](const QString& kind) {
        return [&settings, kind](const QString& stored) { return SaveBGMFile(settings, stored, kind); };
    };
    auto targa
        = [](const QString& what) { return [what](const QString& stored) { return SaveTargaFile(stored, what); }; };

    if (map.ChangedBGM)
        SavePart(map,
            Generated(
                &MapClass::ChangedBGM, &MapClass::MapBGMFileName, &MapClass::GenerateBGMPath, false,
                picture(QStringLiteral("BGM")),
                [&](const QString& file) {
                    // This member function writes the picture; the free function of the same name,
                    // called inside `picture`, only settles the path.
                    return EditorGraphics(editor).SaveBGMFile(file, MapPictureKind::BGM, false, depth);
                },
                false),
            saveAs);

    // A flagged layer that is not there has nothing to save.
    struct Layer {
        bool MapClass::*flag;
        QString MapClass::*stored;
        Generator generate;
        int index;
        const char* what;
        const char* kind;
    };
    for (const Layer& layer : { Layer { &MapClass::ChangedShadow, &MapClass::MapShadowFileName,
                                    &MapClass::GenerateShadowPath, 2, "shadow", "Shadow" },
             Layer { &MapClass::ChangedTrunk, &MapClass::MapTrunkFileName, &MapClass::GenerateTrunkPath, 3, "trunks",
                 "Trunks" } }) {
        if (!(map.*layer.flag))
            continue;
        if (state.thisWindowLayer[static_cast<std::size_t>(layer.index)].isNull()) {
            // Without this the flag would outlast every save, as there is no picture to write, and
            // the window would never lose its modified mark.
            map.*layer.flag = false;
            continue;
        }
        const QString kind = QLatin1String(layer.kind);
        SavePart(map,
            Generated(
                layer.flag, layer.stored, layer.generate, true, targa(QLatin1String(layer.what)),
                [&editor, kind](
                    const QString& file) { return EditorGraphics(editor).ExportBackgroundTARGA(file, kind); },
                true),
            saveAs);
    }

    if (map.ChangedOVM)
        SavePart(map,
            Generated(
                &MapClass::ChangedOVM, &MapClass::MapOVMFileName, &MapClass::GenerateOVMPath, false,
                picture(QStringLiteral("OVM")),
                [&](const QString& file) {
                    return EditorGraphics(editor).SaveBGMFile(file, MapPictureKind::OVM, false, depth);
                },
                false),
            saveAs);
    if (map.ChangedMMM)
        SavePart(map,
            Generated(
                &MapClass::ChangedMMM, &MapClass::MapMMMFileName, &MapClass::GenerateMMMPath, false,
                picture(QStringLiteral("MMM")),
                [&](const QString& file) {
                    return EditorGraphics(editor).SaveBGMFile(file, MapPictureKind::MMM, false, depth);
                },
                false),
            saveAs);

    // ROOF FILE: written by the writer of the map's colour depth. A map whose roofs were all deleted gets
    // the empty roof file of its layout, so that the deleted roofs do not come back from the old file; one
    // that never had a roof file has nothing on disk to empty.
    if (map.ChangedRoof) {
        // There are three cases. With roofs the real file is written. With no roofs and no stored
        // name, a plain save just drops the flag. Otherwise, when the map has a roof file or this
        // is a Save As, an empty roof file is written.
        if (map.RoofCount > 0 && map.Roof.First())
            SavePart(map,
                Generated(
                    &MapClass::ChangedRoof, &MapClass::MapRoofFileName, &MapClass::GenerateRoofPath, false,
                    picture(QStringLiteral("RFM")),
                    [&](const QString& file) { return SaveRoofFileOfColorDepth(editor, file); }, true),
                saveAs);
        else if (map.MapRoofFileName.isEmpty() && !saveAs)
            map.ChangedRoof = false;
        else
            SavePart(map,
                Generated(
                    &MapClass::ChangedRoof, &MapClass::MapRoofFileName, &MapClass::GenerateRoofPath, false,
                    picture(QStringLiteral("RFM")),
                    [&](const QString& file) { return SaveEmptyRoofFileOfMap(editor, file); }, true),
                saveAs);
    }

    // BRIDGE FILE: VE2 maps whose blown bridge image is defined. A failed write keeps the flag, so the
    // next save tries again.
    if (map.ChangedBridg && map.MapType == kMapTypeVE2 && map.Bridge[0].IsDefined())
        SavePart(map,
            Generated(
                &MapClass::ChangedBridg, &MapClass::MapBridgFileName, &MapClass::GenerateBridgPath, false,
                picture(QStringLiteral("BRDG")), [&](const QString& file) { return SaveBridgFile(editor, file); },
                false),
            saveAs);

    // With no LOS table in the editor nothing is written and the flag stays as it is.
    if (map.ChangedLos && state.thisWindowLOS)
        SavePart(map,
            Part { &MapClass::ChangedLos, &MapClass::MapLosFileName,
                [](const MapClass& m) { return m.GenerateLosPath(); }, false,
                [](const QString& stored) { return SaveLOSFile(stored); },
                [&](const QString& file) { return SaveLOSFile(editor, file, elementsFileLoaded); }, true },
            saveAs);
}

} // namespace

bool SaveItAll(WindowEditor& editor, bool saveAs, bool elementsFileLoaded)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (!map)
        return false;
    // Asked before the first write, so declining leaves every file untouched. Going on saves the
    // rest; the bridge file is skipped further down because Bridge[0] is not defined.
    if (map->MapType == kMapTypeVE2 && map->ChangedBridg && !map->Bridge[0].IsDefined() && map->Bridge[1].IsDefined()
        && !Dialogs().AskUserUnsavedChanges(
            QStringLiteral("Repaired bridge image defined, but blown bridge image is missing. A VE2-Brdg###-file will "
                           "not be saved. Continue?")))
        return false;

    // An unflagged data file passes as well, so a map where only the roofs changed still gets its
    // roof file, and the result is true.
    const bool written = SaveDataFilePart(editor, *map, saveAs) != DataFileOutcome::Stopped;
    if (written)
        SaveOtherParts(editor, *map, saveAs, elementsFileLoaded);

    // The properties window shows the names of the map's files, also after a save that stopped.
    editor.services.updateMapProperties();
    // The mark stays while a part is still unwritten: cancelled, failed, or without its writer yet.
    editor.setWindowModified(map->AnyChangeFlagSet() || map->ChangedMetaComments());
    editor.AdjustControlsOnThisWindow(true, false, false);
    return written;
}

void SaveAsCommand(WindowEditor& editor, bool elementsFileLoaded)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (!map)
        return;
    // MarkChanged(0) below sets flags over the present ones, so these three copies are the only
    // way back to the earlier state.
    const MapClass::ChangeFlags before = map->Changes();
    const bool wasModified = editor.isWindowModified();
    const bool commentsChanged = map->ChangedMetaComments();
    editor.MarkChanged(0);
    if (!SaveItAll(editor, true, elementsFileLoaded)) {
        // A false result means that the data file was not written and therefore no other part was
        // either, so the earlier flags still describe what is unsaved.
        map->SetChanges(before);
        if (MapMetaCommentsMark* meta = map->MetaCommentsMark(); meta && meta->IsChanged() != commentsChanged)
            meta->MarkChanged(commentsChanged);
        editor.setWindowModified(wasModified);
        editor.AdjustControlsOnThisWindow(true, false, false);
    }
}

void ExportBridgFileCommand(WindowEditor& editor)
{
    // The empty name makes the chooser ask. The answer is not stored in the map, so a later plain
    // save still goes to the map's own file.
    const QString file = SaveBGMFile(editor.Settings(), QString(), QStringLiteral("BRDG"));
    if (!file.isEmpty())
        SaveBridgFile(editor, file);
}

void ExportDataFileCommand(WindowEditor& editor)
{
    const QString file = SaveDataFile(editor.Settings(), QString());
    if (!file.isEmpty())
        SaveDataFile(editor, file);
}

void ExportLOSFileCommand(WindowEditor& editor, bool elementsFileLoaded)
{
    const QString file = SaveLOSFile(QString());
    if (!file.isEmpty())
        SaveLOSFile(editor, file, elementsFileLoaded);
}

void ExportRoofFileCommand(WindowEditor& editor)
{
    if (!editor.state.thisWindowMap)
        return;
    const QString file = SaveBGMFile(editor.Settings(), QString(), QStringLiteral("RFM"));
    if (!file.isEmpty())
        SaveRoofFileOfColorDepth(editor, file);
}

SaveFileRequest EmptyRoofFileSaveRequest(int mapType)
{
    // The prompt applies the rule for types below 1 itself, since a request can be built without
    // CreateEmptyRoofFile: 0 reads as VH3, 5 as VH5.
    return { QStringLiteral("Set Name for empty Roof-File"),
        QStringLiteral("enter name for an empty VH") + QString::number(mapType < 1 ? 3 : mapType)
            + QStringLiteral("-roof-graphics file."),
        QStringLiteral("special/any"), QStringLiteral("empty.rfm"), QStringLiteral("Generate") };
}

void CreateEmptyRoofFile(int mapType)
{
    if (mapType < 1)
        mapType = 3;
    const QString file = Choosers().ChooseSaveFile(EmptyRoofFileSaveRequest(mapType));
    if (file.isEmpty())
        return;
    // Success is silent; on failure the writer's own message is shown.
    const FileResult written = SaveEmptyRoofFile(file, mapType);
    if (!written.ok)
        TellUser(written.message);
}
