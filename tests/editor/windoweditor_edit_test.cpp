// The Edit commands on roofs, bridges and girders made by code: Undo of each kind of record, one level only;
// Copy, Cut, Paste and Clear through the clipboard.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "model/roofundorecord.h"
#include "model/terrainpatchclass.h"
#include "operations/patches/patchplacement.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <memory>

namespace {

QImage Solid(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

class EditCommandsTest : public ::testing::Test {
protected:
    EditCommandsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        QGuiApplication::clipboard()->clear();
    }

    // A 6 x 6-tile map (240 x 240 pixels) of terrain 1.
    MapClass& OpenMap(int type = kMapTypeVH3)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        EXPECT_TRUE(map->MapInit(type, 6, 6, init));
        map->SetScale(5);
        S().thisWindowMap = std::move(map);
        editor->AdjustControlsOnThisWindow(true, true, true);
        return Map();
    }
    MapClass& Map() { return *S().thisWindowMap; }
    WindowEditorState& S() { return editor->state; }

    // Appends a roof at (left, top) of width x height with an exterior picture of `exterior` (none when
    // invalid) and an interior picture of `interior` (none when invalid).
    RoofCoordinatesClass* AddRoof(int left, int top, int width, int height, QColor exterior, QColor interior = {})
    {
        RoofCoordinatesClass roof;
        roof.Left = left;
        roof.Top = top;
        roof.Width = width;
        roof.Height = height;
        roof.VertexCount = 4;
        for (int i = 0; i < 4; ++i) {
            roof.XVertex[std::size_t(i)] = left + (i == 1 || i == 2 ? width : 0);
            roof.YVertex[std::size_t(i)] = top + (i >= 2 ? height : 0);
        }
        if (exterior.isValid())
            roof.ExteriorPic = Solid(width, height, exterior);
        if (interior.isValid())
            roof.InteriorPic = Solid(width, height, interior);
        roof.ImageCount = interior.isValid() ? 2 : exterior.isValid() ? 1 : 0;
        roof.ExteriorOffset = 1000 + Map().Roof.Size();
        RoofCoordinatesClass* added = Map().Roof.Append(roof);
        Map().RoofCount = Map().Roof.Size();
        return added;
    }

    // The roof selection tool with roofs (or interiors) shown and `roof` highlighted.
    void SelectRoof(RoofCoordinatesClass* roof, bool roofs = true, bool interiors = false)
    {
        S().thisMode = kModeRoof + 25;
        S().thisWindowRoofsShow = roofs;
        S().thisWindowInteriorsShow = interiors;
        S().thisRoofHighlighted = roof;
    }

    BridgeCoordinatesClass& Define(BridgeCoordinatesClass& entry, QColor colour)
    {
        entry.Left = 10;
        entry.Top = 20;
        entry.Width = 8;
        entry.Height = 6;
        entry.ImageBridge = Solid(8, 6, colour);
        return entry;
    }

    QImage Clipboard() const { return QGuiApplication::clipboard()->image(); }
    void ToClipboard(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }
    static QColor Colour(const QImage& picture, int x = 0, int y = 0) { return QColor(picture.pixel(x, y)); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

// ---------------------------------------------------------------- Undo

TEST_F(EditCommandsTest, UndoOfADeletedRoofPutsItBackLastWithEverythingItHad)
{
    OpenMap();
    AddRoof(0, 0, 10, 10, Qt::red);
    RoofCoordinatesClass* deleted = AddRoof(20, 30, 12, 8, Qt::green, Qt::blue);
    AddRoof(50, 50, 10, 10, Qt::yellow);
    deleted->VisibleWidth = 7;
    deleted->InteriorOffset = 77;
    const RoofCoordinatesClass kept = *deleted;
    SelectRoof(deleted);
    editor->EditClearAction();
    EXPECT_EQ(Map().RoofCount, 2);
    EXPECT_EQ(S().thisRoofHighlighted, nullptr);
    ASSERT_TRUE(S().thisUndoRoof);
    EXPECT_EQ(S().thisUndoRoof->kind, RoofUndoRecord::Kind::DeletedRoof);
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_TRUE(S().EditUndoMustBeEnabled());

    Map().ChangedRoof = false;
    editor->EditUndoAction();
    ASSERT_EQ(Map().RoofCount, 3);
    const RoofCoordinatesClass* back = Map().GetRoof(2);
    EXPECT_EQ(back->Left, 20);
    EXPECT_EQ(back->Top, 30);
    EXPECT_EQ(back->XVertex, kept.XVertex);
    EXPECT_EQ(back->VertexCount, 4);
    EXPECT_EQ(back->ImageCount, 2);
    EXPECT_EQ(back->VisibleWidth, 7);
    EXPECT_EQ(back->ExteriorOffset, kept.ExteriorOffset);
    EXPECT_EQ(back->InteriorOffset, 77);
    EXPECT_EQ(back->ExteriorPic, kept.ExteriorPic);
    EXPECT_EQ(back->InteriorPic, kept.InteriorPic);
    EXPECT_EQ(Map().GetRoof(1)->Left, 50) << "the others keep their order";
    EXPECT_EQ(S().thisRoofHighlighted, nullptr);
    EXPECT_TRUE(Map().ChangedRoof) << "Undo marks the roofs it changed";
    EXPECT_EQ(menus.Item(QStringLiteral("RoofGotoRoof0"), 2)->text(), QStringLiteral("Roof  #2"));
    EXPECT_FALSE(S().EditUndoMustBeEnabled());

    // One level, no redo.
    editor->EditUndoAction();
    EXPECT_EQ(Map().RoofCount, 3);
}

TEST_F(EditCommandsTest, UndoOfClearAllRoofsAndOfTheOnlyRoof)
{
    OpenMap();
    for (int i = 0; i < 4; ++i)
        AddRoof(10 * i, 0, 8, 8, Qt::red);
    dialogs.answers = { true };
    editor->RunMenuHandler(QStringLiteral("RoofActionsClearAllRoofs"));
    EXPECT_EQ(Map().RoofCount, 0);
    EXPECT_EQ(Map().Roof.First(), nullptr);
    ASSERT_TRUE(S().thisUndoRoof);
    EXPECT_EQ(S().thisUndoRoof->kind, RoofUndoRecord::Kind::DeletedRoofList);
    editor->EditUndoAction();
    ASSERT_EQ(Map().RoofCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Map().GetRoof(i)->Left, 10 * i);

    OpenMap();
    RoofCoordinatesClass* only = AddRoof(5, 5, 8, 8, Qt::red);
    SelectRoof(only);
    editor->EditClearAction();
    EXPECT_EQ(Map().RoofCount, 0);
    editor->EditUndoAction();
    EXPECT_EQ(Map().RoofCount, 1);
    EXPECT_EQ(Map().GetRoof(0)->Left, 5);
}

TEST_F(EditCommandsTest, UndoOfAPictureFollowsTheRecordsKind)
{
    // Interior removed: back in its roof, which becomes the highlighted one.
    OpenMap();
    AddRoof(0, 0, 10, 10, Qt::red);
    RoofCoordinatesClass* roof = AddRoof(20, 20, 10, 10, {}, Qt::blue);
    roof->InteriorOffset = 55;
    SelectRoof(roof, true, true); // roofs shown, but the roof has no exterior picture
    editor->EditClearAction();
    EXPECT_EQ(Map().RoofCount, 2) << "only the interior picture goes";
    EXPECT_TRUE(roof->InteriorPic.isNull());
    EXPECT_EQ(roof->ImageCount, 2);
    ASSERT_TRUE(S().thisUndoRoof);
    EXPECT_EQ(S().thisUndoRoof->kind, RoofUndoRecord::Kind::InteriorPicture);
    S().thisRoofHighlighted = nullptr;
    editor->EditUndoAction();
    EXPECT_EQ(Colour(roof->InteriorPic), QColor(Qt::blue));
    EXPECT_EQ(roof->InteriorOffset, 55);
    EXPECT_EQ(S().thisRoofHighlighted, roof);

    // Pasted into an exterior picture: the previous one and its offset come back.
    SelectRoof(roof);
    roof->ExteriorPic = Solid(10, 10, Qt::red);
    roof->ExteriorOffset = 99;
    roof->ImageCount = 1;
    ToClipboard(Solid(10, 10, Qt::green));
    editor->EditPasteAction();
    EXPECT_EQ(Colour(roof->ExteriorPic), QColor(Qt::green));
    editor->EditUndoAction();
    EXPECT_EQ(Colour(roof->ExteriorPic), QColor(Qt::red));
    EXPECT_EQ(roof->ExteriorOffset, 99);
    EXPECT_EQ(roof->ImageCount, 1);

    // Pasted into a roof that had no picture of that kind: Undo leaves it without one, even though the
    // record holds a single picture-less entry at a valid place.
    RoofCoordinatesClass* bare = AddRoof(40, 40, 10, 10, {});
    SelectRoof(bare);
    editor->EditPasteAction();
    EXPECT_FALSE(bare->ExteriorPic.isNull());
    EXPECT_EQ(bare->ImageCount, 1);
    editor->EditUndoAction();
    EXPECT_TRUE(bare->ExteriorPic.isNull());
    EXPECT_EQ(bare->ImageCount, 0);
    EXPECT_EQ(Map().RoofCount, 3) << "no roof was made of the record";
}

TEST_F(EditCommandsTest, UndoOfATreePatchWritesBackEveryCellAndTheLayerPieces)
{
    OpenMap();
    S().thisWindowLayer[0] = Solid(240, 240, QColor(200, 100, 50));
    editor->CreateLayersForTreePlacing();
    const std::array<QImage, 4> layersBefore = S().thisWindowLayer;
    // Element 5 of tile 7 holds -1 before the placement.
    Map().MapData.Data[7].TerrainElements[5] = -1;
    TerrainPatchClass patch;
    patch.Width = patch.Height = 1;
    patch.TerrainElements[0][0] = 6;
    GraphicsCutOutClass image;
    image.ImageCutOut = Solid(3, 3, Qt::black);
    image.Left = 50;
    image.Top = 50;
    image.Opacity = 50;
    S().thisTileHighlighted = 7;
    S().thisElementHighlighted = 5;
    S().thisUndoDataPatch = OverwriteDataWithPatch(Map(), nullptr, patch, 7, 5, true);
    editor->OverwriteLayersWithPatch(image, true);
    EXPECT_EQ(Map().MapData.Data[7].TerrainElements[5], 6);
    EXPECT_NE(S().thisWindowLayer[2], layersBefore[2]);
    Map().ClearChangeFlags();

    editor->EditUndoAction();
    EXPECT_EQ(Map().MapData.Data[7].TerrainElements[5], -1) << "a recorded -1 comes back";
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(S().thisWindowLayer[std::size_t(i)], layersBefore[std::size_t(i)]) << i;
    EXPECT_TRUE(Map().ChangedData && Map().ChangedShadow && Map().ChangedTrunk);
    EXPECT_FALSE(S().EditUndoMustBeEnabled());
}

TEST_F(EditCommandsTest, TheSnapshotUndoMarksTheDataAndAPressEmptiesTheStore)
{
    OpenMap();
    settings.gUndoEnabled = true;
    S().thisMode = 103;
    S().thisSelectedTerrain = 9;
    S().thisSelectedPenSize = 1;
    editor->Controller().Canvas1_MouseDown(QPoint(55, 55), {});
    EXPECT_EQ(Map().MapData.Data[7].TerrainElements[5], 9);
    ASSERT_TRUE(S().thisUndoTotalDataLoaded);
    Map().ClearChangeFlags(); // as a save leaves it
    editor->setWindowModified(false);
    editor->EditUndoAction();
    EXPECT_EQ(Map().MapData.Data[7].TerrainElements[5], 1);
    EXPECT_TRUE(Map().ChangedData);
    EXPECT_TRUE(editor->isWindowModified());

    // Any press on the canvas, also one that changes nothing, drops the step.
    editor->Controller().Canvas1_MouseDown(QPoint(55, 55), {});
    ASSERT_TRUE(S().thisUndoTotalDataLoaded);
    S().thisMode = kModeRoof + 25;
    editor->Controller().Canvas1_MouseDown(QPoint(100, 100), {});
    EXPECT_FALSE(S().EditUndoMustBeEnabled());
}

TEST_F(EditCommandsTest, ARoofStepWinsOverAPatchStepAndBothGo)
{
    OpenMap();
    RoofCoordinatesClass* roof = AddRoof(0, 0, 10, 10, Qt::red);
    TerrainPatchClass patch;
    patch.Width = patch.Height = 1;
    patch.TerrainElements[0][0] = 6;
    S().thisTileHighlighted = 7;
    S().thisElementHighlighted = 5;
    S().thisUndoDataPatch = OverwriteDataWithPatch(Map(), nullptr, patch, 7, 5, true);
    // The roof inspector's clear adds its record beside the patch's.
    SelectRoof(roof);
    editor->EraseRoofOrBridgeGraphics(false);
    editor->EditUndoAction();
    EXPECT_EQ(Map().RoofCount, 1);
    EXPECT_EQ(Map().MapData.Data[7].TerrainElements[5], 6) << "the placement stays";
    EXPECT_FALSE(S().EditUndoMustBeEnabled());
}

// ---------------------------------------------------------------- Copy, Cut, Paste and Clear

TEST_F(EditCommandsTest, CopyPutsThePictureOnTheClipboardAtTheClipboardsDepth)
{
    OpenMap();
    RoofCoordinatesClass* roof = AddRoof(0, 0, 37, 21, Qt::red, Qt::blue);
    SelectRoof(roof, true, true);
    struct Case {
        int depth;
        QImage::Format format;
    };
    for (const Case& c : { Case { 16, QImage::Format_RGB555 }, Case { 32, QImage::Format_RGB32 } }) {
        settings.gInternalColorDepthClipouts = c.depth;
        EXPECT_TRUE(editor->EditCopyAction());
        const QImage copied = Clipboard();
        EXPECT_EQ(copied.size(), QSize(37, 21)) << c.depth;
        EXPECT_EQ(copied.format(), c.format) << c.depth;
        EXPECT_EQ(Colour(copied), QColor(Qt::red)) << "the exterior picture wins";
    }
    // Interiors only: the interior picture. Neither shown: nothing, even with a bridge image shown.
    SelectRoof(roof, false, true);
    editor->EditCopyAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::blue));
    Define(Map().Bridge[0], Qt::yellow);
    S().thisWindowBridgeShow[0] = true;
    SelectRoof(roof, false, false);
    EXPECT_FALSE(editor->EditCopyAction());
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::blue)) << "the clipboard keeps what it held";

    // Outside the roof modes a highlighted roof is never copied; of several images the last in the order
    // blown bridge, blown girder, repaired bridge, undamaged girder stays.
    S().thisMode = 103;
    S().thisWindowRoofsShow = true;
    EXPECT_TRUE(editor->EditCopyAction());
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::yellow));
    Define(Map().Girder[1], Qt::cyan);
    S().thisWindowGirderShow[1] = true;
    editor->EditCopyAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::cyan));
    EXPECT_FALSE(Map().AnyChangeFlagSet()) << "Copy changes nothing";
}

TEST_F(EditCommandsTest, CutCopiesTheVeryPictureThatClearDeletes)
{
    OpenMap();
    // Roofs shown in a roof mode: the exterior picture goes to the clipboard and the roof is deleted.
    RoofCoordinatesClass* roof = AddRoof(0, 0, 10, 10, Qt::red, Qt::blue);
    SelectRoof(roof);
    editor->EditCutAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::red));
    EXPECT_EQ(Map().RoofCount, 0);
    EXPECT_TRUE(S().EditUndoMustBeEnabled());

    // Interiors only: the interior picture, and only it is removed.
    roof = AddRoof(0, 0, 10, 10, Qt::red, Qt::blue);
    SelectRoof(roof, false, true);
    editor->EditCutAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::blue));
    EXPECT_TRUE(roof->InteriorPic.isNull());
    EXPECT_FALSE(roof->ExteriorPic.isNull());

    // A terrain mode with the roof highlighted and roofs shown: Clear deletes the roof, so Cut copies it,
    // though Copy alone takes no roof picture there.
    S().thisMode = 103;
    S().thisWindowRoofsShow = true;
    S().thisWindowInteriorsShow = false;
    ToClipboard(Solid(2, 2, Qt::gray));
    editor->EditCutAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::red));
    EXPECT_EQ(Map().RoofCount, 0);

    // A roof mode with a roof highlighted but neither roofs nor interiors shown: Clear deletes the shown
    // bridge image after its question, so Cut copies that image first.
    SelectRoof(AddRoof(0, 0, 10, 10, Qt::red), false, false);
    Define(Map().Bridge[0], Qt::yellow);
    S().thisWindowBridgeShow[0] = true;
    Define(Map().Girder[1], Qt::cyan);
    S().thisWindowGirderShow[1] = true;
    dialogs.answers = { true };
    editor->EditCutAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::yellow)) << "the blown bridge, which Clear deletes";
    EXPECT_TRUE(Map().Bridge[0].ImageBridge.isNull());
    EXPECT_FALSE(Map().Girder[1].ImageBridge.isNull());

    // Answered No: the picture stays on the clipboard and nothing is deleted.
    Define(Map().Bridge[0], Qt::magenta);
    dialogs.answers = { false };
    editor->EditCutAction();
    EXPECT_EQ(Colour(Clipboard()), QColor(Qt::magenta));
    EXPECT_FALSE(Map().Bridge[0].ImageBridge.isNull());
}

TEST_F(EditCommandsTest, ClearOfABridgeImageAsksOnceAndMovesTheViewToTheBlownOne)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    Define(map.Bridge[1], Qt::green);
    map.BridgeCount = 1;
    S().thisWindowBridgeShow[1] = true;
    Define(map.Girder[0], Qt::cyan);
    S().thisWindowGirderShow[0] = true;
    S().thisUndoTotalDataLoaded = true;

    // No: nothing is deleted, the next image is not asked about, the step is gone all the same.
    dialogs.answers = { false };
    editor->EditClearAction();
    EXPECT_EQ(
        dialogs.questions, std::vector<QString> { QStringLiteral("Are you sure to delete 'repaired bridge' entry?") });
    EXPECT_FALSE(map.Bridge[1].ImageBridge.isNull());
    EXPECT_FALSE(map.Girder[0].ImageBridge.isNull());
    EXPECT_FALSE(S().EditUndoMustBeEnabled());

    dialogs.answers = { true };
    editor->EditClearAction();
    EXPECT_FALSE(map.Bridge[1].IsDefined());
    EXPECT_EQ(map.BridgeCount, 0) << "the blown bridge is not defined either";
    EXPECT_TRUE(S().thisWindowBridgeShow[0]);
    EXPECT_FALSE(S().thisWindowBridgeShow[1]);
    EXPECT_TRUE(map.ChangedBridg);
    EXPECT_FALSE(map.Girder[0].ImageBridge.isNull()) << "one image per Clear";
    EXPECT_FALSE(S().EditUndoMustBeEnabled()) << "a bridge image is not kept for undo";
}

TEST_F(EditCommandsTest, ClearInTheVorazoBridgeModeRemovesTheTilesBridgeData)
{
    for (bool undo : { true, false }) {
        MapClass& map = OpenMap(kMapTypeVE2);
        settings.gUndoEnabled = undo;
        ASSERT_TRUE(map.VorazoBridgeTileInit(8));
        S().thisMode = kModeVorazoBridge + 2;
        S().thisUndoRoof = RoofUndoRecord::DeletedRoofList({});
        // Off the map or on a tile without bridge data: nothing, and the old step stays.
        for (int tile : { -1, map.MapMaxTile() + 1, 9 }) {
            S().thisTileHighlighted = tile;
            editor->EditClearAction();
            EXPECT_TRUE(S().thisUndoRoof) << tile;
            EXPECT_FALSE(map.ChangedData) << tile;
        }
        S().thisTileHighlighted = 8;
        editor->EditClearAction();
        EXPECT_FALSE(map.MapBridgeData.Has(8));
        EXPECT_TRUE(map.ChangedData);
        EXPECT_FALSE(S().thisUndoRoof);
        EXPECT_EQ(S().thisUndoTotalDataLoaded, undo);
        editor->EditUndoAction();
        EXPECT_EQ(map.MapBridgeData.Has(8), undo);
    }
}

TEST_F(EditCommandsTest, PasteIntoARoofFillsItsRectangleAndLeavesThePictureRecord)
{
    OpenMap();
    RoofCoordinatesClass* roof = AddRoof(0, 0, 10, 6, Qt::red, Qt::blue);
    AddRoof(20, 0, 10, 6, Qt::red);
    SelectRoof(roof, true, true);
    ToClipboard(Solid(14, 3, Qt::green, QImage::Format_RGB555)); // wider, lower: cut off and filled
    editor->EditPasteAction();
    EXPECT_EQ(roof->ExteriorPic.size(), QSize(10, 6));
    EXPECT_EQ(Colour(roof->ExteriorPic, 9, 2), QColor(Qt::green));
    EXPECT_EQ(Colour(roof->ExteriorPic, 0, 5), QColor(Qt::white));
    EXPECT_EQ(Colour(roof->InteriorPic), QColor(Qt::blue)) << "with both shown, the exterior takes it";
    EXPECT_EQ(roof->Width, 10);
    EXPECT_TRUE(Map().ChangedRoof);
    ASSERT_TRUE(S().thisUndoRoof);
    EXPECT_EQ(S().thisUndoRoof->kind, RoofUndoRecord::Kind::ExteriorPicture);
    EXPECT_EQ(S().thisUndoRoof->position, 0);

    // Interiors only: the interior; a roof of one picture gets an image count of 2.
    RoofCoordinatesClass* second = Map().GetRoof(1);
    SelectRoof(second, false, true);
    editor->EditPasteAction();
    EXPECT_EQ(Colour(second->InteriorPic), QColor(Qt::green));
    EXPECT_EQ(second->ImageCount, 2);
    EXPECT_EQ(S().thisUndoRoof->kind, RoofUndoRecord::Kind::InteriorPicture);

    // Neither shown: nothing, not even bridges; a terrain mode ignores the highlighted roof.
    Define(Map().Bridge[0], Qt::yellow);
    S().thisWindowBridgeShow[0] = true;
    SelectRoof(second, false, false);
    editor->EditPasteAction();
    EXPECT_EQ(Colour(Map().Bridge[0].ImageBridge), QColor(Qt::yellow));
    EXPECT_TRUE(S().thisUndoRoof) << "the store is as it was";
    S().thisMode = 103;
    S().thisWindowRoofsShow = true;
    const QImage before = second->ExteriorPic;
    editor->EditPasteAction();
    EXPECT_EQ(Colour(Map().Bridge[0].ImageBridge), QColor(Qt::green));
    EXPECT_EQ(second->ExteriorPic, before);
}

TEST_F(EditCommandsTest, PasteIntoBridgesAndGirdersTakesEveryShownOneAndTellsOfUndefinedAreas)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    Define(map.Bridge[0], Qt::yellow);
    S().thisWindowBridgeShow = { true, true }; // the repaired bridge has no area yet
    S().thisWindowGirderShow[0] = true;
    Define(map.Girder[0], Qt::cyan);
    S().thisUndoTotalDataLoaded = true;
    ToClipboard(Solid(30, 12, Qt::green));
    editor->EditPasteAction();
    for (const BridgeCoordinatesClass* entry : { &map.Bridge[0], &map.Girder[0] }) {
        EXPECT_EQ(Colour(entry->ImageBridge), QColor(Qt::green));
        EXPECT_EQ(entry->Width, 30);
        EXPECT_EQ(entry->Height, 12);
        EXPECT_EQ(entry->Left, 10) << "the place stays";
    }
    EXPECT_TRUE(map.Bridge[1].ImageBridge.isNull());
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral(
            "you must define the 'bridge' area first (set the coordinates) before pasting in the graphics!") });
    EXPECT_TRUE(map.ChangedBridg);
    EXPECT_FALSE(S().EditUndoMustBeEnabled()) << "a bridge paste cannot be undone";
}

TEST_F(EditCommandsTest, APasteWhosePictureCannotBeMadeChangesNothing)
{
    OpenMap();
    RoofCoordinatesClass* roof = AddRoof(0, 0, 0, 6, {}); // a roof without a width
    SelectRoof(roof);
    S().thisUndoTotalDataLoaded = true;
    ToClipboard(Solid(4, 4, Qt::green));
    editor->EditPasteAction();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Paste: unable to create a picture of 0 x 6 pixels")));
    EXPECT_TRUE(roof->ExteriorPic.isNull());
    EXPECT_EQ(roof->ImageCount, 0);
    EXPECT_FALSE(Map().ChangedRoof);
    EXPECT_TRUE(S().thisUndoTotalDataLoaded) << "no undo record replaced the step";

    // An empty clipboard: nothing at all, and nothing said.
    QGuiApplication::clipboard()->clear();
    RoofCoordinatesClass* other = AddRoof(0, 0, 5, 5, Qt::red);
    SelectRoof(other);
    editor->EditPasteAction();
    EXPECT_EQ(Colour(other->ExteriorPic), QColor(Qt::red));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Whatever replaces the map's data, layer pictures or roofs leaves no undo step to meet them.
TEST_F(EditCommandsTest, ImportsDropTheUndoStep)
{
    OpenMap();
    S().thisWindowLayer[0] = Solid(240, 240, Qt::white);
    const QString path = QDir::temp().filePath(QStringLiteral("q7v_undo_shadow.png"));
    ASSERT_TRUE(Solid(240, 240, Qt::gray).save(path));
    S().thisUndoTotalDataLoaded = true;
    ASSERT_TRUE(EditorGraphics(*editor).LoadBackgroundPicture(path, QStringLiteral("Shadow")));
    EXPECT_FALSE(S().thisUndoTotalDataLoaded);
    QFile::remove(path);

    // The overview is no part of an undo step.
    S().thisUndoTotalDataLoaded = true;
    editor->MarkChanged(6);
    EXPECT_TRUE(S().thisUndoTotalDataLoaded);

    int loads = 0;
    editor->services.loadRoofFile = [&](const QString&, bool) {
        ++loads;
        return true;
    };
    editor->LoadRoofFile(QStringLiteral("/tmp/roofs.rfm"), false);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(S().thisUndoTotalDataLoaded);
}

} // namespace
