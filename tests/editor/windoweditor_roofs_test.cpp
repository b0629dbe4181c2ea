// The roof pictures of the editor window: cut-outs made into roofs, bridge and girder pictures; deleting
// them with the user's answers and Undo; every roof's pictures at once; the composites.
#include <gtest/gtest.h>

#include "editor/menus/menubar1.h"
#include "editor/roofs/roofservices.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "model/roofundorecord.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"
#include "support/memoryrefused.h"
#include "support/namedpalettes.h"
#include "support/namedwindow.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

// A picture whose every pixel tells its place: red x, green y, blue `blue`.
QImage Numbered(int width, int height, int blue)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, blue));
    return picture;
}

QImage Solid(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class RoofPicturesTest : public ::testing::Test {
protected:
    RoofPicturesTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gInternalColorDepthClipouts = 32;
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        QGuiApplication::clipboard()->clear();
    }

    // A 6 x 6-tile map (240 x 240 pixels) with a numbered background and interior background.
    MapClass& OpenMap(int type = kMapTypeVH3, bool pictures = true)
    {
        auto map = std::make_unique<MapClass>();
        EXPECT_TRUE(map->MapInit(type, 6, 6, MapInitSettings {}));
        map->SetScale(5);
        // As the editor installs a map: no roof of the map before stays highlighted.
        S().thisRoofHighlighted = nullptr;
        S().thisWindowMap = std::move(map);
        if (pictures) {
            S().thisWindowLayer[0] = Numbered(240, 240, 1);
            S().thisWindowInteriorBackPicture = Numbered(240, 240, 2);
        }
        editor->AdjustControlsOnThisWindow(true, true, true);
        return Map();
    }
    MapClass& Map() { return *S().thisWindowMap; }
    WindowEditorState& S() { return editor->state; }

    void Rectangle(int x0, int y0, int x1, int y1)
    {
        S().thisMode = kModeRoof + 27;
        S().thisCutOutX0 = S().thisCutOutLeft = x0;
        S().thisCutOutY0 = S().thisCutOutTop = y0;
        S().thisCutOutX1 = x1;
        S().thisCutOutY1 = y1;
    }
    // A closed polygon as the canvas leaves it after the presses: the corners at -1 until it is drawn.
    void Polygon(std::vector<QPoint> vertices, bool closed = true)
    {
        S().thisMode = kModeRoof + 28;
        S().thisCutOutX0 = S().thisCutOutY0 = S().thisCutOutX1 = S().thisCutOutY1 = -1;
        S().thisCutOutLeft = vertices[0].x();
        S().thisCutOutTop = vertices[0].y();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            S().thisCutOutPolygonX[i] = vertices[i].x();
            S().thisCutOutPolygonY[i] = vertices[i].y();
        }
        S().thisCutOutPolygonCount = int(vertices.size());
        S().thisCutOutPolygonDone = closed;
    }

    RoofCoordinatesClass* AddRoof(int left, int top, int width, int height, QColor exterior, QColor interior = {})
    {
        RoofCoordinatesClass roof;
        roof.Left = left, roof.Top = top, roof.Width = width, roof.Height = height, roof.VisibleWidth = width;
        if (exterior.isValid())
            roof.ExteriorPic = Solid(width, height, exterior);
        if (interior.isValid())
            roof.InteriorPic = Solid(width, height, interior);
        roof.ImageCount = interior.isValid() ? 2 : 1;
        RoofCoordinatesClass* added = Map().Roof.Append(roof);
        Map().RoofCount = Map().Roof.Size();
        return added;
    }

    QImage Clipboard() const { return QGuiApplication::clipboard()->image(); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

// ---------------------------------------------------------------- roofs from cut-outs

TEST_F(RoofPicturesTest, ARectangleBecomesAHighlightedRoofOnTheClipboard)
{
    MapClass& map = OpenMap();
    AddRoof(0, 0, 5, 5, Qt::red);
    S().thisWindowInteriorsShow = true; // the interiors view also makes roofs, with both pictures
    Rectangle(100, 200, 102, 203);
    S().thisUndoTotalDataLoaded = true;
    editor->RunMenuHandler(QStringLiteral("EditDefineRoof"));

    ASSERT_EQ(map.RoofCount, 2);
    RoofCoordinatesClass* roof = map.GetRoof(1);
    EXPECT_EQ(map.RoofPointer, roof);
    EXPECT_EQ(S().thisRoofHighlighted, roof);
    EXPECT_EQ(roof->Width, 3);
    EXPECT_EQ(roof->Height, 4);
    EXPECT_EQ(roof->VertexCount, 4);
    EXPECT_EQ(roof->XVertex[2], 102);
    EXPECT_EQ(roof->YVertex[2], 203);
    EXPECT_EQ(roof->ExteriorPic.pixel(2, 3), qRgb(102, 203, 1));
    EXPECT_EQ(roof->InteriorPic.pixel(0, 0), qRgb(100, 200, 2));
    EXPECT_EQ(Clipboard().pixel(1, 1), qRgb(101, 201, 1)) << "the exterior picture, in every view";
    EXPECT_EQ(S().thisCutOutX0, -1) << "the cut-out is used up";
    EXPECT_EQ(S().thisMode, kModeRoof + 27);
    EXPECT_TRUE(map.ChangedRoof);
    EXPECT_FALSE(S().EditUndoMustBeEnabled()) << "Cmd+D drops the undo step and keeps none";

    // A second definition without a new cut-out, and cut-outs that are no rectangle, change nothing.
    editor->DefineCutOutAsRoof();
    for (auto [x0, y0, x1, y1] : { std::array { 5, 5, 5, 9 }, { 9, 9, 5, 12 }, { -1, -1, -1, -1 } }) {
        Rectangle(x0, y0, x1, y1);
        editor->DefineCutOutAsRoof();
    }
    S().thisMode = kModeRoof + 25;
    Rectangle(5, 5, 9, 9);
    S().thisMode = kModeRoof + 25;
    editor->SetRoofEditMode(29); // the define tool, in roof selection: nothing
    EXPECT_EQ(map.RoofCount, 2);
    EXPECT_EQ(S().thisMode, kModeRoof + 25) << "the define tool keeps the mode";

    // The define tool keeps the undo step.
    S().thisUndoTotalDataLoaded = true;
    Rectangle(5, 5, 9, 9);
    editor->SetRoofEditMode(29);
    EXPECT_EQ(map.RoofCount, 3);
    EXPECT_TRUE(S().thisUndoTotalDataLoaded);
    EXPECT_EQ(S().thisMode, kModeRoof + 27);
}

TEST_F(RoofPicturesTest, ATriangleIsAPolygonRoofExceptOnVE2Maps)
{
    const std::vector<QPoint> triangle = { { 10, 10 }, { 30, 10 }, { 20, 25 } };
    for (int type : { kMapTypeVH3, kMapTypeVE2 }) {
        MapClass& map = OpenMap(type);
        S().thisWindowRoofsShow = true;
        Polygon(triangle);
        editor->DefineCutOutAsRoof();
        ASSERT_EQ(map.RoofCount, 1) << type;
        const RoofCoordinatesClass& roof = *map.GetRoof(0);
        EXPECT_EQ(roof.Left, 10);
        EXPECT_EQ(roof.Top, 10);
        EXPECT_EQ(roof.Width, 21);
        EXPECT_EQ(roof.Height, 16);
        if (type == kMapTypeVH3) {
            EXPECT_EQ(roof.VertexCount, 3);
            EXPECT_EQ(roof.XVertex[2], 20);
            EXPECT_EQ(roof.XVertex[3], -1);
            EXPECT_EQ(roof.ExteriorPic.pixel(0, 15), kWhite);
            EXPECT_EQ(roof.InteriorPic.pixel(20, 15), kWhite);
            EXPECT_EQ(roof.ExteriorPic.pixel(10, 5), qRgb(20, 15, 1));
        }
        else {
            EXPECT_EQ(roof.VertexCount, 4);
            EXPECT_EQ(roof.XVertex[1], 30);
            EXPECT_EQ(roof.YVertex[2], 25);
            EXPECT_EQ(roof.ExteriorPic.pixel(0, 15), qRgb(10, 25, 1)) << "VE2 roofs are not masked";
        }
    }

    // Open, or closed with two vertices: nothing, and the cut-out stays as it was.
    const std::vector<QPoint> two = { { 10, 10 }, { 30, 20 } };
    for (int type : { kMapTypeVH3, kMapTypeVE2 })
        for (const auto& [vertices, closed] : { std::pair { triangle, false }, std::pair { two, true } }) {
            MapClass& refusing = OpenMap(type);
            S().thisWindowRoofsShow = true;
            Polygon(vertices, closed);
            editor->DefineCutOutAsRoof();
            EXPECT_EQ(refusing.RoofCount, 0) << type << " " << vertices.size();
            EXPECT_EQ((std::array { S().thisCutOutX0, S().thisCutOutY0, S().thisCutOutX1, S().thisCutOutY1,
                          S().thisCutOutLeft, S().thisCutOutTop }),
                (std::array { -1, -1, -1, -1, 10, 10 }))
                << type << " " << vertices.size();
            EXPECT_EQ(S().thisCutOutPolygonCount, int(vertices.size()));
            EXPECT_EQ(S().thisCutOutPolygonDone, closed);
        }
    // The rectangle tool makes those two vertices the corners of a rectangle, which is a roof.
    editor->SetRoofEditMode(27);
    editor->DefineCutOutAsRoof();
    ASSERT_EQ(Map().RoofCount, 1);
    EXPECT_EQ(Map().GetRoof(0)->Width, 21);
    EXPECT_EQ(Map().GetRoof(0)->Height, 11);

    // Eleven vertices: all of them.
    MapClass& map = OpenMap(kMapTypeVH3);
    S().thisWindowRoofsShow = true;
    std::vector<QPoint> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back(QPoint(50 + 10 * i, 50 + (i % 2) * 30));
    Polygon(eleven);
    editor->DefineCutOutAsRoof();
    ASSERT_EQ(map.RoofCount, 1);
    EXPECT_EQ(map.GetRoof(0)->VertexCount, 11);
    EXPECT_EQ(map.GetRoof(0)->XVertex[11], -1);
}

TEST_F(RoofPicturesTest, AMapWithoutBackgroundGetsRoofsWithoutPictures)
{
    MapClass& map = OpenMap(kMapTypeVH3, false);
    QGuiApplication::clipboard()->setImage(Solid(2, 2, Qt::cyan));
    S().thisWindowRoofsShow = true;
    Rectangle(10, 10, 20, 20);
    editor->DefineCutOutAsRoof();
    ASSERT_EQ(map.RoofCount, 1);
    EXPECT_TRUE(map.GetRoof(0)->ExteriorPic.isNull());
    EXPECT_EQ(QColor(Clipboard().pixel(0, 0)), QColor(Qt::cyan)) << "no picture to put on the clipboard";

    S().thisWindowRoofsShow = false;
    S().thisWindowBridgeShow = { true, false };
    Rectangle(10, 10, 20, 20);
    dialogs.answers = { true };
    editor->DefineCutOutAsRoof();
    EXPECT_TRUE(map.Bridge[0].IsDefined());
    EXPECT_TRUE(map.Bridge[0].ImageBridge.isNull());
    EXPECT_TRUE(map.Bridge[1].IsDefined());
}

// ---------------------------------------------------------------- bridge and girder pictures

TEST_F(RoofPicturesTest, ATwoByTwoBridgeWithBothAnswersToThePairQuestion)
{
    const QString pair
        = QStringLiteral("Do you whish to use the same coordinates of 'blown bridge' area for the 'repaired bridge' "
                         "area ?");
    for (bool same : { true, false }) {
        MapClass& map = OpenMap(kMapTypeVE2);
        map.BridgeCount = 3; // after an import
        S().thisWindowBridgeShow = { true, true };
        S().thisWindowRoofsShow = true; // a shown bridge wins over roofs
        Rectangle(100, 200, 101, 201);
        dialogs.questions.clear();
        dialogs.answers = { same };
        editor->DefineCutOutAsRoof();
        EXPECT_EQ(dialogs.questions, std::vector<QString> { pair });
        const BridgeCoordinatesClass& blown = map.Bridge[0];
        EXPECT_EQ(blown.Left, 100);
        EXPECT_EQ(blown.Top, 200);
        EXPECT_EQ(blown.Width, 2);
        EXPECT_EQ(blown.Height, 2);
        EXPECT_EQ(blown.ImageBridge.pixel(1, 1), qRgb(101, 201, 1));
        EXPECT_EQ(map.Bridge[1].IsDefined(), same);
        if (same) {
            EXPECT_EQ(map.Bridge[1].ImageBridge, blown.ImageBridge);
        }
        EXPECT_EQ(map.GetBridgeImageCount(), same ? 2 : 1);
        EXPECT_EQ(map.BridgeCount, 1);
        EXPECT_EQ(map.RoofCount, 0);
        EXPECT_EQ(Clipboard().pixel(0, 0), qRgb(100, 200, 1));
        EXPECT_TRUE(map.ChangedBridg);
        EXPECT_EQ(S().thisCutOutX0, -1);
    }

    // Redefining asks first and names the entry; a No changes nothing.
    MapClass& map = OpenMap(kMapTypeVH3);
    S().thisWindowBridgeShow = { false, false };
    S().thisWindowGirderShow = { false, true };
    Rectangle(5, 6, 7, 8);
    dialogs.questions.clear();
    editor->DefineCutOutAsRoof();
    EXPECT_TRUE(dialogs.questions.empty()) << "the undamaged girder: no pair question";
    EXPECT_EQ(map.Girder[1].Width, 3);
    EXPECT_FALSE(map.ChangedBridg) << "only VE2 maps mark their bridge file";
    Rectangle(50, 60, 70, 80);
    dialogs.answers = { false };
    editor->DefineCutOutAsRoof();
    EXPECT_EQ(dialogs.questions.back(),
        QStringLiteral("Are you sure to overwrite already existing undamaged girder graphics?"));
    EXPECT_EQ(map.Girder[1].Left, 5);
    EXPECT_EQ(S().thisCutOutX0, 50) << "the cut-out stays after a No";
    // A polygon never becomes a bridge or girder picture.
    Polygon({ { 10, 10 }, { 30, 10 }, { 20, 25 } });
    const std::size_t asked = dialogs.questions.size();
    editor->DefineCutOutAsRoof();
    EXPECT_EQ(dialogs.questions.size(), asked);
    EXPECT_EQ(S().thisCutOutPolygonCount, 3);
}

// ---------------------------------------------------------------- deleting

// The five deletions, each answered as the table says, then Edit > Undo where a roof was kept for it.
TEST_F(RoofPicturesTest, DeletionsAToEWithTheirAnswersAndUndo)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    RoofCoordinatesClass* first = AddRoof(0, 0, 10, 10, Qt::red, Qt::blue);
    RoofCoordinatesClass* second = AddRoof(20, 20, 10, 10, Qt::green, Qt::yellow);
    S().thisMode = kModeRoof + 30;

    // A: the whole roof in the roofs view, no question; Undo appends it.
    S().thisWindowRoofsShow = true;
    S().thisRoofHighlighted = first;
    editor->EditClearAction();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(map.RoofCount, 1);
    EXPECT_EQ(S().thisRoofHighlighted, nullptr);
    editor->EditUndoAction();
    ASSERT_EQ(map.RoofCount, 2);
    EXPECT_EQ(map.GetRoof(1)->Left, 0) << "back at the end of the list";

    // A, interiors view: only the interior picture goes; Undo puts it back on the roof at its place.
    S().thisWindowRoofsShow = false;
    S().thisWindowInteriorsShow = true;
    S().thisRoofHighlighted = second;
    editor->EditClearAction();
    EXPECT_TRUE(second->InteriorPic.isNull());
    EXPECT_EQ(second->ImageCount, 2);
    EXPECT_EQ(S().thisRoofHighlighted, second);
    editor->EditUndoAction();
    EXPECT_EQ(QColor(second->InteriorPic.pixel(0, 0)), QColor(Qt::yellow));

    // A highlighted roof that is not in the list changes nothing: no undo step, no change mark.
    RoofCoordinatesClass stranger;
    stranger.ExteriorPic = Solid(2, 2, Qt::red);
    S().thisWindowRoofsShow = true;
    S().thisRoofHighlighted = &stranger;
    map.ChangedRoof = false;
    editor->EraseRoofOrBridgeGraphics(false);
    EXPECT_EQ(map.RoofCount, 2);
    EXPECT_FALSE(S().EditUndoMustBeEnabled());
    EXPECT_FALSE(map.ChangedRoof);

    // B to E: each asks; No keeps the picture, Yes deletes it; none is kept for Undo.
    struct Case {
        std::array<bool, 2> bridge, girder;
        BridgeCoordinatesClass* entry;
        const char* question;
        bool otherDefined; // the other entry of the pair
    };
    const Case cases[] = {
        { { true, false }, { false, false }, &map.Bridge[0], "Are you sure to delete 'blown bridge' entry?", true },
        { { false, true }, { false, false }, &map.Bridge[1], "Are you sure to delete 'repaired bridge' entry?", true },
        { { false, true }, { false, false }, &map.Bridge[1], "Are you sure to delete 'repaired bridge' entry?", false },
        { { false, false }, { true, false }, &map.Girder[0], "Are you sure to delete 'blown girder' entry?", false },
        { { false, false }, { false, true }, &map.Girder[1], "Are you sure to delete 'undamaged girder' entry?",
            false },
    };
    S().thisWindowRoofsShow = S().thisWindowInteriorsShow = false;
    S().thisRoofHighlighted = nullptr;
    for (const Case& c : cases) {
        const bool girder = c.entry == &map.Girder[0] || c.entry == &map.Girder[1];
        BridgeCoordinatesClass* pair[2]
            = { girder ? &map.Girder[0] : &map.Bridge[0], girder ? &map.Girder[1] : &map.Bridge[1] };
        BridgeCoordinatesClass& other = c.entry == pair[0] ? *pair[1] : *pair[0];
        for (BridgeCoordinatesClass* entry : { c.entry, &other }) {
            entry->Init();
            if (entry == c.entry || c.otherDefined) {
                entry->Left = entry->Top = 3;
                entry->Width = entry->Height = 2;
                entry->ImageBridge = Solid(2, 2, Qt::magenta);
            }
        }
        (girder ? map.GirderCount : map.BridgeCount) = 1;
        S().thisWindowBridgeShow = c.bridge;
        S().thisWindowGirderShow = c.girder;
        for (bool answer : { false, true }) {
            dialogs.questions.clear();
            dialogs.answers = { answer };
            editor->EditClearAction();
            EXPECT_EQ(dialogs.questions, std::vector<QString> { QString::fromLatin1(c.question) });
            EXPECT_EQ(c.entry->IsDefined(), !answer) << c.question;
        }
        EXPECT_EQ(girder ? map.GirderCount : map.BridgeCount, c.otherDefined ? 1 : 0) << c.question;
        const bool repaired = c.entry == pair[1];
        // With the pair empty, deleting the repaired picture moves the view to the blown one.
        const bool moves = repaired && !c.otherDefined;
        const auto& shown = girder ? S().thisWindowGirderShow : S().thisWindowBridgeShow;
        EXPECT_EQ(shown[0], moves || c.entry == pair[0]) << c.question;
        if (moves) {
            EXPECT_TRUE(menus.IsChecked(QString::fromLatin1(girder ? "RoofGirderBlown" : "RoofBridgeBlown")));
            EXPECT_FALSE(menus.IsChecked(QStringLiteral("RoofRoofs")));
        }
        EXPECT_FALSE(S().EditUndoMustBeEnabled());
    }
    EXPECT_TRUE(map.ChangedBridg);
    EXPECT_EQ(map.RoofCount, 2);

    // All roofs: asked, No keeps them; Yes empties the list, and Undo gives back the whole list in order.
    dialogs.questions.clear();
    dialogs.answers = { false, true };
    editor->RunMenuHandler(QStringLiteral("RoofActionsClearAllRoofs"));
    EXPECT_EQ(map.RoofCount, 2);
    editor->RunMenuHandler(QStringLiteral("RoofActionsClearAllRoofs"));
    EXPECT_EQ(map.RoofCount, 0);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    editor->EditUndoAction();
    ASSERT_EQ(map.RoofCount, 2);
    EXPECT_EQ(map.GetRoof(0), second);
}

// ---------------------------------------------------------------- every roof at once

TEST_F(RoofPicturesTest, UpdatesOfEveryRoofPicture)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    RoofCoordinatesClass* two = AddRoof(10, 20, 4, 3, Qt::red, Qt::red);
    RoofCoordinatesClass* one = AddRoof(30, 40, 4, 3, Qt::red, Qt::red);
    one->ImageCount = 1;
    const QImage interiorBack = S().thisWindowInteriorBackPicture;

    // Without the interior background only the exterior pictures are cut, and the roofs are still marked.
    S().thisWindowInteriorBackPicture = QImage();
    S().thisUndoTotalDataLoaded = true;
    editor->RunMenuHandler(QStringLiteral("UpdateUpdateRoofInteriorOnly"));
    EXPECT_FALSE(map.ChangedRoof) << "nothing to cut from";
    EXPECT_FALSE(S().thisUndoTotalDataLoaded) << "the command drops the undo step all the same";
    editor->RunMenuHandler(QStringLiteral("UpdateUpdateRoofBoth"));
    EXPECT_TRUE(map.ChangedRoof);
    EXPECT_EQ(two->ExteriorPic.pixel(3, 2), qRgb(13, 22, 1));
    EXPECT_EQ(QColor(two->InteriorPic.pixel(0, 0)), QColor(Qt::red));

    S().thisWindowInteriorBackPicture = interiorBack;
    editor->UpdateAllRoofsToBGMGraphics(false, true);
    EXPECT_EQ(two->InteriorPic.pixel(0, 0), qRgb(10, 20, 2));
    EXPECT_EQ(QColor(one->InteriorPic.pixel(0, 0)), QColor(Qt::red)) << "one picture: the interior stays";

    // 8-byte format: 101 columns become 104, the added ones black; back to the rectangle: 101 again.
    two->Width = two->VisibleWidth = 101;
    two->ExteriorPic = two->InteriorPic = Solid(101, 3, Qt::red);
    one->VisibleWidth = one->Width = 100;
    one->ExteriorPic = Solid(100, 3, Qt::red);
    S().thisUndoTotalDataLoaded = true;
    editor->RunMenuHandler(QStringLiteral("RoofGraphicsAdjustTo8byteFormatBlack"));
    EXPECT_FALSE(S().EditUndoMustBeEnabled());
    EXPECT_EQ(two->Width, 104);
    for (const QImage* picture : { &two->ExteriorPic, &two->InteriorPic }) {
        EXPECT_EQ(picture->width(), 104);
        EXPECT_EQ(QColor(picture->pixel(100, 1)), QColor(Qt::red));
        EXPECT_EQ(QColor(picture->pixel(101, 1)), QColor(Qt::black));
        EXPECT_EQ(QColor(picture->pixel(103, 2)), QColor(Qt::black));
    }
    EXPECT_EQ(one->Width, 100);
    EXPECT_EQ(one->ExteriorPic.width(), 100);
    editor->RunMenuHandler(QStringLiteral("RoofGraphicsAdjustToRectangle"));
    EXPECT_EQ(two->Width, 101);
    EXPECT_EQ(two->ExteriorPic.width(), 101);
    EXPECT_EQ(S().thisCutOutX0, -1);
}

// ---------------------------------------------------------------- composites

TEST_F(RoofPicturesTest, TheExteriorCompositeBecomesTheBackgroundAndLaterOnesLeaveIt)
{
    MapClass& map = OpenMap(kMapTypeVH3);
    AddRoof(10, 10, 4, 4, Qt::red, Qt::blue);
    ASSERT_TRUE(EditorGraphics(*editor).ExteriorFromBackground()); // "BGM from BGM and Roof-exteriors"
    const QImage background = S().thisWindowLayer[0];
    EXPECT_EQ(QColor(background.pixel(12, 12)), QColor(Qt::red));
    EXPECT_EQ(background.pixel(20, 20), qRgb(20, 20, 1));
    EXPECT_TRUE(map.ChangedBGM);
    const QImage before = background.copy();
    EXPECT_TRUE(editor->CreateExteriorBackFromBackgroundAndRoofs(true));
    EXPECT_EQ(S().thisWindowLayer[0], before) << "the background is not drawn into";
    EXPECT_EQ(S().thisWindowInteriorWhitePicture.pixel(20, 20), kWhite);
}

#if !defined(Q7V_UNDER_ASAN)
// A composite that memory cannot hold keeps the picture built before and tells the user.
TEST_F(RoofPicturesTest, ACompositeWithoutMemoryKeepsTheFormerPicture)
{
    OpenMap(kMapTypeVH3);
    S().thisWindowLayer[0] = Solid(4000, 4000, Qt::gray); // 64 MB
    const QImage former = Solid(2, 2, Qt::cyan);
    S().thisWindowInteriorBackPicture = former;
    S().thisWindowInteriorBackPictName = QStringLiteral("added.png");

    bool built = true;
    {
        const MemoryRefused refused;
        ASSERT_TRUE(refused.Refusing());
        built = editor->CreateInteriorBackFromBackgroundAndRoofs(false);
    }

    EXPECT_FALSE(built);
    EXPECT_EQ(S().thisWindowInteriorBackPicture, former);
    EXPECT_EQ(S().thisWindowInteriorBackPictName, QStringLiteral("added.png"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
        QStringLiteral("Interior background picture: not enough memory to create a picture of 4000 x 4000 pixels, the "
                       "former picture was kept."));
}
#endif

} // namespace

// ---------------------------------------------------------------- re-cutting one roof, masking all

// A picture of the rectangle's size stays the same picture, with its depth: only the pixels the background
// covers are repainted. Another one is made anew at the depth asked for. VE2 roofs keep the whole
// rectangle; later maps are masked to the polygon.
TEST_F(RoofPicturesTest, ARecutRepaintsTheRoofsOwnPictureInPlace)
{
    for (int type : { kMapTypeVE2, kMapTypeVH3 }) {
        SCOPED_TRACE(type);
        MapClass& map = OpenMap(type);
        // over the right edge of the 240-pixel background by two columns
        RoofCoordinatesClass* roof = AddRoof(236, 10, 6, 4, Qt::red, Qt::red);
        roof->ExteriorPic = roof->ExteriorPic.convertToFormat(QImage::Format_RGB555);
        roof->ExteriorPic.fill(Qt::red);
        const qint64 key = roof->ExteriorPic.cacheKey() >> 32;
        roof->VertexCount = 3;
        roof->XVertex[0] = 236, roof->YVertex[0] = 10;
        roof->XVertex[1] = 242, roof->YVertex[1] = 10;
        roof->XVertex[2] = 236, roof->YVertex[2] = 14;
        roof->InteriorPic = Solid(2, 2, Qt::blue); // not the rectangle's size: made anew
        editor->UpdateThisRoofToBGMGraphics(roof, true, true, false, 24);

        EXPECT_EQ(roof->ExteriorPic.format(), QImage::Format_RGB555);
        EXPECT_EQ(roof->ExteriorPic.cacheKey() >> 32, key) << "the same picture";
        QImage expected(1, 1, QImage::Format_RGB555);
        expected.setPixel(0, 0, qRgb(237, 11, 1));
        EXPECT_EQ(roof->ExteriorPic.pixel(1, 1), expected.pixel(0, 0));
        if (type == kMapTypeVE2) {
            EXPECT_EQ(QColor(roof->ExteriorPic.pixel(5, 1)), QColor(Qt::red)) << "beyond the background";
        }
        EXPECT_EQ(roof->InteriorPic.format(), QImage::Format_RGB888);
        EXPECT_EQ(roof->InteriorPic.size(), QSize(6, 4));
        EXPECT_EQ(roof->InteriorPic.pixel(1, 1), qRgb(237, 11, 2));
        const QRgb outside = roof->InteriorPic.pixel(3, 3);
        EXPECT_EQ(outside, type == kMapTypeVE2 ? qRgb(239, 13, 2) : kWhite) << "masked on later maps only";
        EXPECT_FALSE(map.ChangedRoof) << "without clearCutOut the caller marks";
    }
}

// One picture with interior asked: the interior stays; with clearCutOut the cut-out goes and the roofs are
// marked even when only the interior could have run. Neither side possible: nothing at all.
TEST_F(RoofPicturesTest, ARecutWithClearCutOutMarksTheRoofs)
{
    MapClass& map = OpenMap();
    RoofCoordinatesClass* roof = AddRoof(10, 10, 4, 4, Qt::red, Qt::green);
    roof->ImageCount = 1;
    Rectangle(1, 1, 5, 5);
    S().thisWindowLayer[0] = QImage();
    editor->UpdateThisRoofToBGMGraphics(roof, true, false, true, 32);
    EXPECT_EQ(S().thisCutOutX0, 1) << "no background: nothing happens";
    EXPECT_FALSE(map.ChangedRoof);

    editor->UpdateThisRoofToBGMGraphics(roof, false, true, true, 32);
    EXPECT_EQ(QColor(roof->InteriorPic.pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(S().thisCutOutX0, -1);
    EXPECT_TRUE(map.ChangedRoof);
    editor->UpdateThisRoofToBGMGraphics(nullptr, true, true, true, 32);
}

// "Adjust all roof graphics to polygon shape" masks every roof, also on a VE2 map, drops the undo step and
// marks the roofs; without roofs it changes nothing.
TEST_F(RoofPicturesTest, TheWholeMapIsMaskedToThePolygons)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    S().thisUndoTotalDataLoaded = true;
    editor->RunMenuHandler(QStringLiteral("RoofGraphicsAdjustToPolygon"));
    EXPECT_TRUE(S().thisUndoTotalDataLoaded);
    EXPECT_FALSE(map.ChangedRoof);

    RoofCoordinatesClass* roof = AddRoof(10, 10, 4, 4, Qt::red, Qt::green);
    roof->VertexCount = 3;
    roof->XVertex[0] = 10, roof->YVertex[0] = 10;
    roof->XVertex[1] = 14, roof->YVertex[1] = 10;
    roof->XVertex[2] = 10, roof->YVertex[2] = 14;
    editor->RunMenuHandler(QStringLiteral("RoofGraphicsAdjustToPolygon"));
    EXPECT_FALSE(S().thisUndoTotalDataLoaded);
    EXPECT_TRUE(map.ChangedRoof);
    EXPECT_EQ(QColor(roof->ExteriorPic.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(roof->ExteriorPic.pixel(3, 3), kWhite);
    EXPECT_EQ(roof->InteriorPic.pixel(3, 3), kWhite);
}

// ---------------------------------------------------------------- integrity command and inspector helpers

TEST_F(RoofPicturesTest, TheIntegrityCommandsThreeMessages)
{
    int checkWindows = 0;
    editor->services.showRoofCheck = [&] { ++checkWindows; };
    editor->RunMenuHandler(QStringLiteral("RoofActionsCheckLogicalIntegrity"));
    MapClass& map = OpenMap();
    editor->RunMenuHandler(QStringLiteral("RoofActionsCheckLogicalIntegrity"));
    RoofCoordinatesClass* roof = AddRoof(10, 10, 4, 4, Qt::red);
    roof->VertexCount = 0;
    const QString title = editor->Title();
    editor->RunMenuHandler(QStringLiteral("RoofActionsCheckLogicalIntegrity"));
    EXPECT_EQ(dialogs.messages,
        (std::vector<QString> {
            "No map loaded yet.", "No roofs defined yet.", "All roof entries checked. Seem to be all okay." }));
    EXPECT_EQ(checkWindows, 0);

    roof->VisibleWidth = 9; // wider than its pictures' rows: the Vozar2-error
    editor->RunMenuHandler(QStringLiteral("RoofActionsCheckLogicalIntegrity"));
    EXPECT_EQ(checkWindows, 1);
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(map.ErrorsFoundVozar2, 1);
    EXPECT_FALSE(map.ChangedRoof);
    EXPECT_EQ(editor->Title(), title);
}

// Leaving the roof modes refills only the inspectors that are shown; with both hidden not even the cut-out
// changes. The bridge inspector is filled with the map's first pair, or empty without a map.
TEST_F(RoofPicturesTest, LeavingTheRoofModesRefillsOnlyShownInspectors)
{
    MapClass& map = OpenMap();
    RoofCoordinatesClass* roof = AddRoof(10, 10, 4, 4, Qt::red);
    S().thisRoofHighlighted = roof;
    int roofFills = 0;
    bool roofShown = false;
    editor->services.showRoofInspector = [&](bool) {
        ++roofFills;
        S().DefineCutOutAsEmpty();
    };
    editor->services.roofInspectorVisible = [&] { return roofShown; };
    Rectangle(1, 1, 5, 5);
    editor->LeaveRoofEditMode(false);
    EXPECT_EQ(roofFills, 0);
    EXPECT_EQ(S().thisCutOutX0, 1);
    EXPECT_EQ(S().thisRoofHighlighted, roof);
    EXPECT_FALSE(editor->IsBridgeInfoOn()) << "made hidden by the question";
    EXPECT_FALSE(editor->IsBridgeInfoOn());

    roofShown = true;
    editor->LeaveRoofEditMode(true);
    EXPECT_EQ(roofFills, 1);
    EXPECT_EQ(S().thisRoofHighlighted, nullptr);
    EXPECT_EQ(S().thisCutOutX0, -1);

    const NamedToWindow<WindowBridgeInspector> named { settings };
    map.Bridge[0].Left = map.Bridge[0].Top = 3;
    map.Bridge[0].Width = map.Bridge[0].Height = 5;
    map.BridgeCount = 1;
    Rectangle(1, 1, 5, 5);
    editor->ShowBridgeInfosWindow(true);
    WindowBridgeInspector& inspector = WindowBridgeInspector::Instance();
    EXPECT_TRUE(editor->IsBridgeInfoOn());
    EXPECT_EQ(S().thisCutOutX0, -1);
    EXPECT_EQ(inspector.theirActualBridgeBlown, &map.Bridge[0]);
    EXPECT_EQ(inspector.StaticTextBridgeCount->text(), "Total number of bridges = 1");
    EXPECT_FALSE(inspector.StaticTextTotalGirder->isHidden());
    S().thisWindowMap.reset();
    editor->ShowBridgeInfosWindow(false);
    EXPECT_EQ(inspector.theirActualBridgeBlown, nullptr);
    EXPECT_TRUE(inspector.StaticTextTotalGirder->isHidden());
    delete &inspector;
    EXPECT_FALSE(editor->IsBridgeInfoOn());
}

// A repaint refills the shown bridge inspector and keeps the cut-out being drawn for a bridge picture.
TEST_F(RoofPicturesTest, ARepaintRefillsTheBridgeInspectorAndKeepsTheCutOut)
{
    InstallRoofServices(*editor);
    MapClass& map = OpenMap(kMapTypeVE2);
    editor->ShowBridgeInfosWindow(true);
    map.Bridge[0].Left = map.Bridge[0].Top = 3;
    map.Bridge[0].Width = map.Bridge[0].Height = 5;
    map.BridgeCount = 1;
    Rectangle(1, 1, 5, 5);
    editor->AdjustControlsOnThisWindow(true, false, false);
    EXPECT_EQ(S().thisCutOutX0, 1);
    EXPECT_EQ(WindowBridgeInspector::Instance().StaticTextBridgeCount->text(), "Total number of bridges = 1");
    delete &WindowBridgeInspector::Instance();
    WindowBridgeInspector::SetApplicationSettings(nullptr);
    WindowBridgeInspector::SetServices({});
}

// "Store changes back" in the bridge inspector writes the form into the map's first pair, empties the editor's undo
// and marks the bridges changed only where they have a file of their own (VE2 maps); the inspector then shows what
// was stored, also when that leaves both entries undefined.
TEST_F(RoofPicturesTest, TheBridgeWriteBackEmptiesTheUndoAndMarksOnlyAVE2Map)
{
    InstallRoofServices(*editor);
    for (int type : { kMapTypeVE2, kMapTypeVH3 }) {
        MapClass& map = OpenMap(type);
        S().thisUndoTotalDataLoaded = true;
        editor->ShowBridgeInfosWindow(true);
        WindowBridgeInspector& inspector = WindowBridgeInspector::Instance();
        EXPECT_FALSE(inspector.PushButtonWriteBack->isEnabled());
        inspector.EditFieldLeftBlown->setText(QStringLiteral("-3"));
        inspector.EditFieldTopBlown->setText(QStringLiteral("7"));
        ASSERT_TRUE(inspector.PushButtonWriteBack->isEnabled());
        inspector.PushButtonWriteBack->click();
        EXPECT_EQ(map.Bridge[0].Left, -3) << type;
        EXPECT_EQ(map.Bridge[0].Top, 7);
        EXPECT_FALSE(S().EditUndoMustBeEnabled());
        EXPECT_EQ(map.ChangedBridg, type == kMapTypeVE2);
        EXPECT_EQ(inspector.EditFieldTopBlown->text(), QStringLiteral("7"));
        EXPECT_FALSE(inspector.CheckBoxDefinedBlown->isChecked());
        EXPECT_FALSE(inspector.thisChangesMade);
        EXPECT_FALSE(inspector.PushButtonWriteBack->isEnabled());
    }
    delete &WindowBridgeInspector::Instance();
    WindowBridgeInspector::SetApplicationSettings(nullptr);
    WindowBridgeInspector::SetServices({});
}
