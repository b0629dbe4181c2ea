// The Edit commands of the editor window: the one-step Undo, and Cut, Copy, Paste and Clear of roof, bridge
// and girder pictures through the clipboard (and of Vorazo bridge tiles).
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/roofundorecord.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchundorecord.h"
#include "operations/patches/patchplacement.h"
#include "platform/userdialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr int kModeVorazoBridgeTile = kModeVorazoBridge + 2;

bool InRoofEditModes(int mode)
{
    return mode >= kModeRoof + 25 && mode <= kModeRoof + 30;
}

// A new white picture with `source` drawn into its top-left corner, unscaled; null when it cannot be had.
QImage PictureHolding(const QImage& source, int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, format);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, source);
    return picture;
}

QString NoPictureMessage(int width, int height)
{
    return QStringLiteral("Paste: unable to create a picture of %1 x %2 pixels in RAM. Nothing was changed.")
        .arg(width)
        .arg(height);
}

} // namespace

// ---------------------------------------------------------------- Undo

void WindowEditor::EditUndoAction()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    if (std::shared_ptr<RoofUndoRecord> record = state.thisUndoRoof) {
        switch (record->kind) {
        case RoofUndoRecord::Kind::DeletedRoof:
            // A deleted roof comes back as the last roof of the list.
            if (record->roof)
                map->Roof.Append(std::move(*record->roof));
            break;
        case RoofUndoRecord::Kind::DeletedRoofList:
            map->Roof.AppendAll(std::move(record->roofs));
            break;
        case RoofUndoRecord::Kind::EditedRoof:
            // The roof at its place takes back every value and both pictures; it keeps its place in the list.
            if (RoofCoordinatesClass* roof = map->GetRoof(std::max(0, record->position));
                roof && record->roof && record->position >= 0) {
                RoofCoordinatesClass* successor = roof->Successor;
                *roof = std::move(*record->roof);
                roof->Successor = successor;
                state.thisRoofHighlighted = roof;
            }
            break;
        case RoofUndoRecord::Kind::ExteriorPicture:
        case RoofUndoRecord::Kind::InteriorPicture:
            if (RoofCoordinatesClass* roof = map->GetRoof(std::max(0, record->position));
                roof && record->position >= 0) {
                // A picture record of a roof that had no picture gives back no picture.
                if (record->kind == RoofUndoRecord::Kind::ExteriorPicture) {
                    roof->ExteriorPic = record->picture;
                    roof->ExteriorOffset = record->offset;
                }
                else {
                    roof->InteriorPic = record->picture;
                    roof->InteriorOffset = record->offset;
                }
                roof->ImageCount = record->imageCount;
                state.thisRoofHighlighted = roof;
            }
            break;
        }
        map->RoofCount = map->Roof.Size();
        state.EraseAllUndoProperties();
        MarkChanged(7);
        AdjustControlsOnThisWindow(true, true, false);
        return;
    }
    if (std::shared_ptr<TreePatchUndoRecord> patch = state.thisUndoDataPatch) {
        RestoreDataFromPatchUndo(*map, *patch);
        MarkChanged(3);
        const auto& pieces = state.thisUndoGraphicsPatch;
        if (pieces[1] || pieces[2] || pieces[3]) {
            OverwriteLayersWithUndo();
            MarkChanged(8);
            MarkChanged(9);
        }
        state.EraseAllUndoProperties();
        AdjustControlsOnThisWindow(true, true, false);
        return;
    }
    if (state.thisUndoTotalDataLoaded) {
        map->UndoRestore();
        state.EraseAllUndoProperties();
        MarkChanged(3);
        AdjustControlsOnThisWindow(true, true, false);
    }
}

void WindowEditor::OverwriteLayersWithUndo()
{
    ::OverwriteLayersWithUndo(state.thisWindowLayer, state.thisUndoGraphicsPatch);
}

// ---------------------------------------------------------------- Copy, Cut and Clear

const QImage* WindowEditor::CopySource() const
{
    if (InRoofEditModes(state.thisMode) && state.thisRoofHighlighted) {
        const RoofCoordinatesClass& roof = *state.thisRoofHighlighted;
        if (state.thisWindowRoofsShow && !roof.ExteriorPic.isNull())
            return &roof.ExteriorPic;
        if (state.thisWindowInteriorsShow && !roof.InteriorPic.isNull())
            return &roof.InteriorPic;
        return nullptr;
    }
    const MapClass* map = state.thisWindowMap.get();
    if (!map)
        return nullptr;
    // With several images shown the last one found stays on the clipboard.
    const QImage* found = nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
        if (state.thisWindowBridgeShow[i] && !map->Bridge[i].ImageBridge.isNull())
            found = &map->Bridge[i].ImageBridge;
        if (state.thisWindowGirderShow[i] && !map->Girder[i].ImageBridge.isNull())
            found = &map->Girder[i].ImageBridge;
    }
    return found;
}

const QImage* WindowEditor::ClearSource() const
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisMode == kModeVorazoBridgeTile)
        return nullptr;
    if ((state.thisWindowRoofsShow || state.thisWindowInteriorsShow) && state.thisRoofHighlighted) {
        const RoofCoordinatesClass& roof = *state.thisRoofHighlighted;
        if (state.thisWindowRoofsShow && !roof.ExteriorPic.isNull())
            return &roof.ExteriorPic;
        if (state.thisWindowInteriorsShow && !roof.InteriorPic.isNull())
            return &roof.InteriorPic;
        return nullptr;
    }
    const std::pair<bool, const BridgeCoordinatesClass*> images[]
        = { { state.thisWindowBridgeShow[0], &map->Bridge[0] }, { state.thisWindowBridgeShow[1], &map->Bridge[1] },
              { state.thisWindowGirderShow[0], &map->Girder[0] }, { state.thisWindowGirderShow[1], &map->Girder[1] } };
    for (const auto& [shown, entry] : images)
        if (shown && !entry->ImageBridge.isNull())
            return &entry->ImageBridge;
    return nullptr;
}

bool WindowEditor::PutOnClipboard(const QImage& source) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || source.isNull())
        return false;
    const QImage::Format format
        = settings_.gInternalColorDepthClipouts == 16 ? QImage::Format_RGB555 : QImage::Format_RGB32;
    QImage picture = PictureHolding(source, source.width(), source.height(), format);
    // Without the memory for the copy the picture goes on the clipboard as it is.
    clipboard->setImage(picture.isNull() ? source : picture);
    return true;
}

bool WindowEditor::EditCopyAction()
{
    const QImage* source = CopySource();
    return source && PutOnClipboard(*source);
}

void WindowEditor::EditCutAction()
{
    // In the Vorazo bridge data mode Clear deletes tile data, no picture: Cut copies as Copy does.
    if (state.thisMode == kModeVorazoBridgeTile) {
        EditCopyAction();
        EditClearAction();
        return;
    }
    if (const QImage* deleted = ClearSource()) {
        const QImage picture = *deleted;
        if (!PutOnClipboard(picture))
            return;
    }
    EditClearAction();
}

void WindowEditor::EditClearAction()
{
    MapClass* map = state.thisWindowMap.get();
    if (state.thisMode == kModeVorazoBridgeTile) {
        const int tile = state.thisTileHighlighted;
        if (!map || tile < 0 || tile > map->MapMaxTile() || !map->MapBridgeData.Has(tile))
            return;
        state.EraseAllUndoProperties();
        // Undo is offered only for a snapshot that was really taken.
        if (settings_.gUndoEnabled)
            state.thisUndoTotalDataLoaded = map->UndoSynchronize();
        map->MapBridgeData.Remove(tile);
        MarkChanged(3);
        AdjustControlsOnThisWindow(true, false, false);
        return;
    }
    state.EraseAllUndoProperties();
    EraseRoofOrBridgeGraphics(false);
    AdjustControlsOnThisWindow(true, false, false);
}

void WindowEditor::EraseRoofOrBridgeGraphics(bool all)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    if (all) {
        if (!map->Roof.First() || !Dialogs().AskUser(QStringLiteral("Are you sure to delete all roof entries?")))
            return;
        // The earlier undo step goes only once the user has agreed; the list becomes the new one.
        state.EraseAllUndoProperties();
        state.thisRoofHighlighted = nullptr;
        RoofListClass roofs = std::move(map->Roof);
        map->SetRoofs(RoofListClass {}, false);
        state.thisUndoRoof = RoofUndoRecord::DeletedRoofList(std::move(roofs));
        MarkChanged(7);
        AdjustControlsOnThisWindow(true, false, false);
        return;
    }
    if ((state.thisWindowRoofsShow || state.thisWindowInteriorsShow) && state.thisRoofHighlighted) {
        RoofCoordinatesClass* roof = state.thisRoofHighlighted;
        const int index = map->GetRoofIndex(roof);
        if (index < 0)
            return;
        if (state.thisWindowRoofsShow && !roof->ExteriorPic.isNull()) {
            // The roof leaves the list unlinked and is kept for Edit > Undo.
            state.thisUndoRoof = RoofUndoRecord::DeletedRoof(map->DeleteRoof(index));
            state.thisRoofHighlighted = nullptr;
        }
        else if (state.thisWindowInteriorsShow && !roof->InteriorPic.isNull()) {
            state.thisUndoRoof = RoofUndoRecord::Picture(true, *roof, index);
            roof->InteriorPic = QImage();
        }
        else {
            return;
        }
        MarkChanged(7);
        AdjustControlsOnThisWindow(true, false, false);
        return;
    }
    struct Image {
        bool shown;
        BridgeCoordinatesClass& entry;
        BridgeCoordinatesClass& other; // the other image of the pair
        const char* name;
        bool girder;
        bool repaired;
    };
    const Image images[] = {
        { state.thisWindowBridgeShow[0], map->Bridge[0], map->Bridge[1], "blown bridge", false, false },
        { state.thisWindowBridgeShow[1], map->Bridge[1], map->Bridge[0], "repaired bridge", false, true },
        { state.thisWindowGirderShow[0], map->Girder[0], map->Girder[1], "blown girder", true, false },
        { state.thisWindowGirderShow[1], map->Girder[1], map->Girder[0], "undamaged girder", true, true },
    };
    for (const Image& image : images) {
        if (!image.shown || image.entry.ImageBridge.isNull())
            continue;
        // Only the first image shown is asked about; No leaves every image as it is.
        if (!Dialogs().AskUser(
                QStringLiteral("Are you sure to delete '%1' entry?").arg(QString::fromLatin1(image.name))))
            return;
        image.entry.Init();
        if (!image.other.IsDefined())
            (image.girder ? map->GirderCount : map->BridgeCount) = 0;
        if (image.repaired && !image.other.IsDefined()) {
            // With the pair empty the view moves to its blown image, where a new pair starts.
            auto& shown = image.girder ? state.thisWindowGirderShow : state.thisWindowBridgeShow;
            shown = { true, false };
            state.UncheckAllRoofMenuEntries();
            state.thisRoofMenuChecks[image.girder ? WindowEditorState::RoofGirderBlown
                                                  : WindowEditorState::RoofBridgeBlown]
                = true;
            ShowRoofMenuChecks();
            SetMenubarItemEditCaptions(state.thisMode - kModeRoof);
        }
        MarkChanged(2);
        AdjustControlsOnThisWindow(true, false, false);
        services.showBridgeInspector(false);
        return;
    }
}

// ---------------------------------------------------------------- Paste

void WindowEditor::EditPasteAction()
{
    MapClass* map = state.thisWindowMap.get();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!map || !clipboard)
        return;
    const QImage pasted = clipboard->image();
    if (pasted.isNull())
        return;
    const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);

    if (state.thisMode >= kModeRoof && state.thisRoofHighlighted) {
        RoofCoordinatesClass& roof = *state.thisRoofHighlighted;
        // The exterior picture when roofs are shown, else the interior picture when interiors are.
        if (!state.thisWindowRoofsShow && !state.thisWindowInteriorsShow)
            return;
        const bool interior = !state.thisWindowRoofsShow;
        // The clipboard's picture fills the roof's rectangle from its top-left corner, cut off where larger.
        QImage picture = PictureHolding(pasted, roof.Width, roof.Height, format);
        if (picture.isNull()) {
            TellUser(NoPictureMessage(roof.Width, roof.Height));
            return;
        }
        state.EraseAllUndoProperties();
        state.thisUndoRoof = RoofUndoRecord::Picture(interior, roof, map->GetRoofIndex(&roof));
        (interior ? roof.InteriorPic : roof.ExteriorPic) = std::move(picture);
        roof.ImageCount = std::max(roof.ImageCount, interior ? 2 : 1);
        MarkChanged(7);
        AdjustControlsOnThisWindow(true, false, false);
        return;
    }

    struct Target {
        bool shown;
        BridgeCoordinatesClass& entry;
        const char* area;
    };
    // Every shown image takes the picture, in the order blown bridge, blown girder, repaired bridge,
    // undamaged girder.
    const Target targets[] = { { state.thisWindowBridgeShow[0], map->Bridge[0], "bridge" },
        { state.thisWindowGirderShow[0], map->Girder[0], "girder" },
        { state.thisWindowBridgeShow[1], map->Bridge[1], "bridge" },
        { state.thisWindowGirderShow[1], map->Girder[1], "girder" } };
    for (const Target& target : targets) {
        if (!target.shown)
            continue;
        if (!target.entry.IsDefined()) {
            TellUser(QStringLiteral("you must define the '%1' area first (set the coordinates) before pasting in "
                                    "the graphics!")
                         .arg(QString::fromLatin1(target.area)));
            continue;
        }
        QImage picture = PictureHolding(pasted, pasted.width(), pasted.height(), format);
        if (picture.isNull()) {
            TellUser(NoPictureMessage(pasted.width(), pasted.height()));
            continue;
        }
        state.EraseAllUndoProperties();
        target.entry.Width = picture.width();
        target.entry.Height = picture.height();
        target.entry.ImageBridge = std::move(picture);
        MarkChanged(2);
        AdjustControlsOnThisWindow(true, false, false);
        services.showBridgeInspector(false);
    }
}

// ---------------------------------------------------------------- Define as Roof

void WindowEditor::EditDefineRoofAction()
{
    state.EraseAllUndoProperties();
    DefineCutOutAsRoof();
}
