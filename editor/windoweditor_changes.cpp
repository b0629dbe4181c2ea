// Change marking: every edit of the open map reports here which part of its file set changed, so that Save
// writes exactly the changed files and closing asks before changes are lost.
#include "editor/windoweditor.h"

namespace {

bool MapClass::*FlagOfCode(int code)
{
    switch (code) {
    case 1:
        return &MapClass::ChangedBGM;
    case 3:
        return &MapClass::ChangedData;
    case 4:
        return &MapClass::ChangedLos;
    case 5:
        return &MapClass::ChangedMMM;
    case 6:
        return &MapClass::ChangedOVM;
    case 8:
        return &MapClass::ChangedShadow;
    case 9:
        return &MapClass::ChangedTrunk;
    default:
        return nullptr;
    }
}

} // namespace

QString WindowEditor::RoofsCheckedNote()
{
    return QStringLiteral("   (roofs checked and okay)");
}

void WindowEditor::MarkChanged(int code)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    if (code == 3 || !(code >= 1 && code <= 10))
        ++state.thisMapDataChanges;
    auto updateMapProperties = [this, code] { services.mapPropertiesMarked(code); };
    if (bool MapClass::*flag = FlagOfCode(code)) {
        // A part already marked costs only this test: the window is marked modified already.
        if (!(map->*flag)) {
            map->*flag = true;
            setWindowModified(true);
        }
    }
    else if (code == 2) {
        // Only VE2 maps keep their bridges in a file of their own.
        if (!map->ChangedBridg && map->MarkPartChanged(2))
            setWindowModified(true);
        updateMapProperties();
    }
    else if (code == 7) {
        // Roofs may have moved through pointers: what the map view keeps of their places is worked out anew.
        map->Roof.Touch();
        if (!map->ChangedRoof) {
            map->ChangedRoof = true;
            setWindowModified(true);
        }
        AdjustGotoRoofMenuItems();
        updateMapProperties();
    }
    else if (code == 10) {
        // The comments' own marking sets this window's mark and refreshes the properties window.
        MapMetaCommentsMark* meta = map->MetaCommentsMark();
        if (meta && !meta->IsChanged())
            meta->MarkChanged(true);
    }
    else {
        // Every part by whether it is present, so Save As writes the whole set and no empty file appears
        // where the map has none. A roof or bridge file already marked stays marked: roofs that were all
        // deleted still need their (empty) file written over the old one.
        map->ChangedBGM = !state.thisWindowLayer[0].isNull();
        map->ChangedBridg = map->ChangedBridg
            || (map->MapType == kMapTypeVE2 && (map->Bridge[0].IsDefined() || map->Bridge[1].IsDefined()));
        map->ChangedData = map->MapData.Exists();
        map->ChangedLos = state.thisWindowLOS != nullptr;
        map->ChangedMMM = !state.thisWindowMiniMapPicture.isNull();
        map->ChangedOVM = !state.thisWindowOverviewPicture.isNull();
        map->ChangedRoof = map->ChangedRoof || map->Roof.First() != nullptr;
        map->ChangedShadow = !state.thisWindowLayer[2].isNull();
        map->ChangedTrunk = !state.thisWindowLayer[3].isNull();
        if (MapMetaCommentsMark* meta = map->MetaCommentsMark())
            meta->MarkChanged(meta->MetaTagCount() > 0);
        setWindowModified(true);
        updateMapProperties();
    }
    // The roofs passed their test as loaded; after any change that is no longer known. Cut as characters,
    // so a title with letters beyond ASCII keeps them whole.
    const QString note = RoofsCheckedNote();
    if (const qsizetype at = title_.indexOf(note); at >= 0)
        SetTitle(QString(title_).remove(at, note.size()));
}
