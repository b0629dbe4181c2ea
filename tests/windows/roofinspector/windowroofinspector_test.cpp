/*
 * Exercises the roof inspector through its fields, menus, canvases and shortcuts, with a fake
 * editor as its host. A test adds roofs to the fake's map and Show fills the inspector, which
 * works on its own copy in myActualRoof and keeps a pointer to the map's roof in theirActualRoof.
 * Edits stay in the fields and that copy until a write-back stores them in the map's roof, while
 * the host's callbacks record undo, changes and updates. The host is static, so the fixture sets
 * it before building the window and clears it at the end. The menu rules are also tested without a
 * window, as a function from facts to enabled items.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "resources/pictures.h"
#include "support/formgestures.h"
#include "windows/common/picturecanvas.h"
#include "windows/roofinspector/roofinspectormenubar.h"
#include "windows/roofinspector/windowroofinspector.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// RGB32 pixels read back with an alpha of FF, so colours passed in as 0xFF...... can be compared
// directly with what pixel() returns.
QImage Solid(int width, int height, QRgb colour = 0xFF336699)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The editor as the inspector sees it: a 400 x 200-pixel map and what the inspector asked of it. Like the editor,
// it fills the inspector anew from its highlighted roof when the roofs change.
class FakeEditor : public RoofInspectorHost {
public:
    FakeEditor()
    {
        MapInitSettings init;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and so
        // cannot be used in a constructor.
        EXPECT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, init));
        map.SetScale(5);
    }
    // The interface wants a changeable map from a const method; the cast is well defined because
    // the fake itself is never a const object. Setting hasMap to false hides the map from the
    // inspector while its roofs stay alive for the checks.
    MapClass* Map() const override { return hasMap ? const_cast<MapClass*>(&map) : nullptr; }
    RoofCoordinatesClass* HighlightedRoof() const override { return highlighted; }
    void HighlightRoof(RoofCoordinatesClass* roof) override { highlighted = roof; }
    void JumpToRoofOrBridge(int x, int y) override { jumps.push_back({ x, y }); }
    // Keeps the roof's state from before the change, by value. Only the latest one is held, and an
    // empty undo means that none was handed over or that EraseAllUndo came after it.
    void KeepRoofUndo(const RoofCoordinatesClass&, RoofCoordinatesClass before) override { undo = before; }
    // Every call is counted, but only a visible inspector is filled anew. A test that depends on
    // the refill therefore has to call show() first.
    void RoofsChanged() override
    {
        ++changes;
        if (highlighted && inspector && inspector->isVisible())
            inspector->FillWithData(map.Roof.First(), map.GetRoofIndex(highlighted), map.RoofCount, map.MapType);
    }
    // The highlight goes first, so a following RoofsChanged does not look up a roof that has left
    // the list. The removed roof is held in cleared, which keeps the object alive and lets a test
    // compare its address with the pointer it got from Add.
    void ClearRoof(RoofCoordinatesClass* roof) override
    {
        highlighted = nullptr;
        cleared = map.DeleteRoof(map.GetRoofIndex(roof));
    }
    void EraseAllUndo() override { undo.reset(); }
    void UpdateRoofToBGMGraphics(RoofCoordinatesClass* roof, bool exterior, bool interior) override
    {
        updates.push_back({ roof, exterior, interior });
    }
    bool HasBackgroundPicture() const override { return background; }
    bool HasInteriorPicture() const override { return interiorPicture; }
    void ShowEditor() override { ++editorShown; }
    void ShowBridgeInformations() override { }
    void Beep() override { ++beeps; }

    // Appends a rectangular roof and returns the entry in the map's list, not the local one. Tests
    // keep that pointer while they add further roofs, and change the entry through it before
    // calling Show.
    RoofCoordinatesClass* Add(int left, int top, int width, int height, int images = 1)
    {
        RoofCoordinatesClass roof;
        roof.Left = left;
        roof.Top = top;
        roof.Width = width;
        roof.Height = height;
        roof.VisibleWidth = width;
        roof.VertexCount = 4;
        // The corners run from the top left to the top right, bottom right and bottom left.
        // Add(100, 20, 60, 30) gives (100,20), (160,20), (160,50) and (100,50).
        for (int i = 0; i < 4; ++i) {
            roof.XVertex[std::size_t(i)] = left + (i == 1 || i == 2 ? width : 0);
            roof.YVertex[std::size_t(i)] = top + (i >= 2 ? height : 0);
        }
        roof.ImageCount = images;
        roof.ExteriorPic = Solid(width, height);
        if (images > 1)
            roof.InteriorPic = Solid(width, height, 0xFF884422);
        RoofCoordinatesClass* added = map.Roof.Append(roof);
        // RoofCount is a field of its own beside the list. The inspector is filled with it, so it
        // has to follow each append.
        map.RoofCount = map.Roof.Size();
        return added;
    }

    MapClass map;
    bool hasMap = true;
    RoofCoordinatesClass* highlighted = nullptr;
    // Not owned. Whoever replaces the window must set this again, or RoofsChanged would use a
    // destroyed one.
    WindowRoofInspector* inspector = nullptr;
    std::vector<std::pair<int, int>> jumps;
    std::optional<RoofCoordinatesClass> undo;
    std::unique_ptr<RoofCoordinatesClass> cleared;
    struct Update {
        RoofCoordinatesClass* roof;
        bool exterior, interior;
    };
    std::vector<Update> updates;
    int changes = 0, beeps = 0, editorShown = 0;
    bool background = true, interiorPicture = true;
};

class RoofInspectorTest : public ::testing::Test {
protected:
    // Settings and host are in place before the window is built, since it opens with the jump box
    // already showing its setting. The window works on this settings object itself: clicks in the
    // tests are read back from it.
    RoofInspectorTest()
    {
        settings.gRoofImageSizeKeepingWhenPastingIn = true;
        settings.gRoofJumpWhenSelecting = true;
        settings.gInternalColorDepth = 32;
        WindowRoofInspector::SetHost(&editor);
        window = std::make_unique<WindowRoofInspector>(settings);
        editor.inspector = window.get();
    }
    // The body runs before the members are destroyed, so the host is already null when the window
    // goes. The window is declared last and is therefore destroyed first, while the editor and the
    // settings still exist.
    ~RoofInspectorTest() override { WindowRoofInspector::SetHost(nullptr); }

    // The inspector filled as the editor fills it for the highlighted roof.
    void Show(RoofCoordinatesClass* roof)
    {
        // The highlight is set as well as the fill, because RoofsChanged refills from the
        // highlighted roof.
        editor.highlighted = roof;
        window->FillWithData(
            editor.map.Roof.First(), editor.map.GetRoofIndex(roof), editor.map.RoofCount, editor.map.MapType);
    }
    QSize Content() const { return window->ContentSize(); }
    MenuBar2RoofInspector& Menus() { return window->Menus(); }

    AppSettings settings;
    FakeEditor editor;
    std::unique_ptr<WindowRoofInspector> window;
};

} // namespace

TEST_F(RoofInspectorTest, OpensEmptyWithEveryControlAtItsPlace)
{
    WindowRoofInspector& w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Roof Informations"));
    EXPECT_EQ(w.StaticTextRoofTitle->text(), QStringLiteral("no roof selectable"));
    EXPECT_EQ(w.StaticTextRoofSubTitle->text(), QStringLiteral("(counted from 0)"));
    EXPECT_EQ(w.StaticTextTotalNumber->text(), QStringLiteral("Total number of roof entries = 0"));
    for (QLineEdit* field : w.EditFields()) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_TRUE(field->isEnabled());
    }
    EXPECT_TRUE(w.CheckBoxJump->isChecked());
    EXPECT_EQ(w.CanvasExt->size(), QSize(100, 100));
    EXPECT_TRUE(w.CanvasExt->Picture().isNull());
    EXPECT_TRUE(w.CanvasInt->Picture().isNull());
    // The window has not been shown here, so isVisible() would be false for every child.
    // isHidden() tells whether the child itself was hidden.
    EXPECT_TRUE(w.StaticTextChangesMade->isHidden());
    EXPECT_TRUE(w.RectangleForFocus->isHidden());
    EXPECT_TRUE(w.RoundRectangleError->isHidden());
    EXPECT_FALSE(w.PushButtonWriteBack->isEnabled());
    // Twelve vertices with an X and a Y field each make 24; left, top, width, height, visible
    // width, vertex count and image count make the other 7.
    EXPECT_EQ(w.EditFields().size(), 31u);
    // the last row of the vertex table, and the headings over both blocks
    EXPECT_EQ(w.StaticTextVertex[11]->geometry(), QRect(382, 200, 36, 18));
    EXPECT_EQ(w.StaticTextVertex[11]->text(), QStringLiteral("#11"));
    EXPECT_EQ(w.EditFieldVX[11]->geometry(), QRect(430, 198, 60, 20));
    EXPECT_EQ(w.EditFieldVY[11]->geometry(), QRect(502, 198, 60, 20));
    EXPECT_EQ(w.StaticTextTableHeading[3]->geometry().topLeft(), QPoint(382, 54));
    EXPECT_EQ(Content(), QSize(570, 423));
    EXPECT_EQ(w.minimumWidth(), 570);
}

TEST_F(RoofInspectorTest, ShowsTheRoofAtItsPlaceOverAWorkingCopy)
{
    editor.Add(10, 10, 50, 40);
    RoofCoordinatesClass* roof = editor.Add(100, 20, 60, 30, 2);
    editor.Add(200, 10, 50, 40);
    // 8000 is 1F40 in hexadecimal (4096 + 3840 + 64), and -1 appears as the 32-bit pattern of
    // eight Fs. Vertex 9 lies past the roof's four used vertices and must still be shown.
    roof->ExteriorOffset = 8000;
    roof->InteriorOffset = -1;
    roof->XVertex[9] = 777;
    Show(roof);
    WindowRoofInspector& w = *window;
    EXPECT_EQ(w.StaticTextRoofTitle->text(), QStringLiteral("This Roof is #1"));
    EXPECT_EQ(w.StaticTextTotalNumber->text(), QStringLiteral("Total number of roof entries = 3"));
    EXPECT_EQ(w.EditFieldLeft->text(), QStringLiteral("100"));
    EXPECT_EQ(w.EditFieldVX[9]->text(), QStringLiteral("777")); // beyond the vertex count
    EXPECT_EQ(w.StaticTextOffsetExt->text(), QStringLiteral("offset exterior image = 1F40hex"));
    EXPECT_EQ(w.StaticTextOffsetInt->text(), QStringLiteral("offset interior image = FFFFFFFFhex"));
    ASSERT_TRUE(w.myActualRoof.has_value());
    EXPECT_EQ(w.theirActualRoof, roof);
    // The copy must be an object of its own; otherwise edits would reach the map's roof before the
    // write-back.
    EXPECT_NE(&*w.myActualRoof, roof);
    EXPECT_EQ(w.StaticTextExt->text(), QStringLiteral("exterior image: 60x30"));
    EXPECT_EQ(w.StaticTextInt->text(), QStringLiteral("interior image: 60x30"));
    // the fill marked nothing
    EXPECT_FALSE(w.thisChangesMade);
    EXPECT_TRUE(w.StaticTextChangesMade->isHidden());

    // A VE2 map shows the polygon fields disabled, with their values.
    window->FillWithData(editor.map.Roof.First(), 1, 3, 2);
    EXPECT_FALSE(w.EditFieldVX[9]->isEnabled());
    EXPECT_EQ(w.EditFieldVX[9]->text(), QStringLiteral("777"));
    EXPECT_FALSE(w.EditFieldImageCount->isEnabled());
    EXPECT_TRUE(w.EditFieldLeft->isEnabled());

    // An index outside the list, 5 of 3 or -1, reads "selected" because there are roofs to choose
    // from; an empty list reads "selectable". Each case must also remove what the fill before it
    // left behind.
    struct Empty {
        RoofCoordinatesClass* head;
        int index, count;
        const char* title;
    };
    for (const Empty& e : { Empty { editor.map.Roof.First(), 5, 3, "no roof selected" },
             { editor.map.Roof.First(), -1, 3, "no roof selected" }, { nullptr, -1, 0, "no roof selectable" } }) {
        window->FillWithData(e.head, e.index, e.count, 3);
        EXPECT_EQ(w.StaticTextRoofTitle->text(), QString::fromLatin1(e.title));
        EXPECT_FALSE(w.myActualRoof.has_value());
        EXPECT_EQ(w.theirActualRoof, nullptr);
        EXPECT_TRUE(w.EditFieldVY[0]->text().isEmpty());
        EXPECT_EQ(w.StaticTextExt->text(), QStringLiteral("exterior image: none"));
        EXPECT_EQ(w.StaticTextOffsetExt->text(), QStringLiteral("offset exterior image = "));
        EXPECT_FALSE(w.PushButtonWriteBack->isEnabled());
    }
}

TEST_F(RoofInspectorTest, PlacesTheCanvasesAndSizesTheWindowAfterThePictures)
{
    struct Case {
        int exteriorWidth, exteriorHeight, images;
        // The exterior canvas starts at x 4 and the interior one at 285, unless the exterior
        // reaches that far; then it follows 5 pixels after it. A width of 280 ends at 284 and
        // changes nothing, while 281 ends at 285 and moves it to 290. With two pictures 300 wide
        // the window needs 309 + 300 + 5 = 614, otherwise at least 570. Its height is 305 plus the
        // picture's height plus 5, so 80 gives 390.
        int interiorLeft, windowWidth, windowHeight;
    };
    // interior pictures are as large as the exterior ones
    for (const Case& c : { Case { 120, 80, 1, 285, 570, 390 }, { 280, 40, 1, 285, 570, 350 },
             { 281, 40, 1, 290, 570, 350 }, { 300, 50, 2, 309, 614, 360 }, { 120, 80, 2, 285, 570, 390 } }) {
        RoofCoordinatesClass* roof = editor.Add(10, 10, c.exteriorWidth, c.exteriorHeight, c.images);
        Show(roof);
        EXPECT_EQ(window->CanvasExt->geometry(), QRect(4, 305, c.exteriorWidth, c.exteriorHeight));
        EXPECT_EQ(window->CanvasInt->x(), c.interiorLeft) << c.exteriorWidth;
        EXPECT_EQ(window->StaticTextInt->x(), c.interiorLeft);
        EXPECT_EQ(Content(), QSize(c.windowWidth, c.windowHeight)) << c.exteriorWidth;
    }

    // Two images without an interior picture: the placeholder, at its own size, and no interior picture named.
    RoofCoordinatesClass* placeholder = editor.Add(10, 10, 120, 80, 2);
    placeholder->InteriorPic = QImage();
    Show(placeholder);
    // Equal cache keys mean that both images share the same data, so this is the placeholder
    // itself and not merely a picture of its size.
    EXPECT_EQ(window->CanvasInt->Picture().cacheKey(), Pictures::imageYouCanInsert().cacheKey());
    EXPECT_EQ(window->CanvasInt->size(), Pictures::imageYouCanInsert().size());
    EXPECT_EQ(window->StaticTextInt->text(), QStringLiteral("interior image: none"));
    // One image: no interior canvas to see.
    Show(editor.Add(10, 10, 120, 80, 1));
    EXPECT_EQ(window->CanvasInt->size(), QSize(0, 0));
    // No exterior picture: the canvas keeps its size and the window ends below the canvases' top.
    RoofCoordinatesClass* bare = editor.Add(10, 10, 50, 50, 1);
    bare->ExteriorPic = QImage();
    Show(bare);
    // 120 x 80 is left over from the roof shown before. The missing picture counts as height 0 for
    // the window, hence 305 + 5 = 310.
    EXPECT_EQ(window->CanvasExt->size(), QSize(120, 80));
    EXPECT_EQ(Content().height(), 310);
    EXPECT_EQ(window->StaticTextExt->text(), QStringLiteral("exterior image: none"));
}

TEST_F(RoofInspectorTest, TypingMarksChangesWhichTheWriteBackStoresWithinTheLimitsForTheEditorsUndo)
{
    RoofCoordinatesClass* roof = editor.Add(100, 20, 60, 30, 2);
    const QImage interior = roof->InteriorPic;
    Show(roof);
    WindowRoofInspector& w = *window;
    // Four kinds of input for the write-back: text without a number is stored as 0, 20 vertices
    // are cut to the 12 there is room for, -1 images become 0, and "  42px" gives 42, with the
    // blanks and the letters after the number ignored. Until then the field keeps what was typed.
    Type(w.EditFieldLeft, QStringLiteral("abc"));
    EXPECT_TRUE(w.thisChangesMade);
    EXPECT_FALSE(w.StaticTextChangesMade->isHidden());
    EXPECT_TRUE(w.PushButtonWriteBack->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" \u2022")));
    EXPECT_EQ(w.EditFieldLeft->text(), QStringLiteral("abc"));
    Type(w.EditFieldNumberOfVertices, QStringLiteral("20"));
    Type(w.EditFieldImageCount, QStringLiteral("-1"));
    Type(w.EditFieldVX[11], QStringLiteral("  42px"));

    w.PushButtonWriteBack->click();
    EXPECT_EQ(roof->Left, 0);
    EXPECT_EQ(roof->VertexCount, 12);
    EXPECT_EQ(roof->ImageCount, 0);
    EXPECT_EQ(roof->XVertex[11], 42);
    EXPECT_EQ(w.EditFieldNumberOfVertices->text(), QStringLiteral("12"));
    EXPECT_EQ(roof->InteriorPic.cacheKey(), interior.cacheKey()); // fewer than two images: kept
    ASSERT_TRUE(editor.undo.has_value());
    // The undo holds the values from before the write-back, not the limited new ones.
    EXPECT_EQ(editor.undo->Left, 100);
    EXPECT_EQ(editor.undo->VertexCount, 4);
    EXPECT_EQ(editor.changes, 1);
    EXPECT_FALSE(w.thisChangesMade);
    EXPECT_TRUE(w.StaticTextChangesMade->isHidden());
    EXPECT_FALSE(w.PushButtonWriteBack->isEnabled());
    EXPECT_FALSE(w.windowTitle().endsWith(QStringLiteral(" \u2022")));

    // Without a map a change leaves the button off and the write-back stores nothing.
    editor.undo.reset();
    editor.hasMap = false;
    Type(w.EditFieldLeft, QStringLiteral("5"));
    EXPECT_FALSE(w.PushButtonWriteBack->isEnabled());
    // Called directly, because click() does nothing on a disabled button and would not reach the
    // method's own check for a map. Left stays at the 0 from the first write-back instead of
    // taking the 5.
    w.PushButtonWriteBack_Action();
    EXPECT_EQ(roof->Left, 0);
    EXPECT_FALSE(editor.undo.has_value());
}

TEST_F(RoofInspectorTest, TheBadgeJudgesTheWorkingCopyNotTheTypedFields)
{
    RoofCoordinatesClass* roof = editor.Add(100, 20, 60, 30);
    Show(roof);
    Type(window->EditFieldLeft, QStringLiteral("5000"));
    EXPECT_TRUE(window->RoundRectangleError->isHidden());
    // The fake refills only a visible inspector, and it is this refill that brings up the badge.
    // The typed 5000 is far beyond the map's 400 pixels, while the vertices, from 100 to 160,
    // still lie inside; the badge must appear all the same.
    window->show();
    window->PushButtonWriteBack->click(); // the editor fills the inspector anew
    EXPECT_FALSE(window->RoundRectangleError->isHidden());
    EXPECT_EQ(window->StaticTextError->text(), QStringLiteral("Roof lies outside of map"));
    EXPECT_TRUE(window->thisRoofIsOutsideMap);
    window->FillWithData(nullptr, -1, 0, 2);
    EXPECT_TRUE(window->RoundRectangleError->isHidden());
}

TEST_F(RoofInspectorTest, TheArrowsStepThroughTheRoofsAndDropUnsavedEdits)
{
    RoofCoordinatesClass* first = editor.Add(10, 11, 20, 20);
    RoofCoordinatesClass* second = editor.Add(50, 51, 20, 20);
    Show(first);
    Type(window->EditFieldLeft, QStringLiteral("99"));
    // Already at index 0, so there is no roof below: the host beeps, and the typed 99 survives.
    window->LittleArrowsPressedDownAction();
    EXPECT_EQ(editor.beeps, 1);
    EXPECT_TRUE(window->thisChangesMade); // a beep changes nothing
    window->LittleArrowsPressedUpAction();
    EXPECT_EQ(editor.highlighted, second);
    EXPECT_EQ(window->theirActualRoof, second);
    EXPECT_FALSE(window->thisChangesMade);
    ASSERT_EQ(editor.jumps.size(), 1u);
    // The jump gets the roof's left and top. They differ by one in these roofs so that swapped
    // values would show.
    EXPECT_EQ(editor.jumps[0], std::make_pair(50, 51));
    window->LittleArrowsPressedDownAction();
    EXPECT_EQ(window->EditFieldLeft->text(), QStringLiteral("10")); // the edit is gone

    window->CheckBoxJump->click();
    EXPECT_FALSE(settings.gRoofJumpWhenSelecting);
    window->LittleArrowsPressedUpAction();
    // The step back down made the second jump; the step up after unchecking the box adds none.
    EXPECT_EQ(editor.jumps.size(), 2u);
    EXPECT_FALSE(window->CheckBoxJump->isChecked()); // the fill takes the setting
}

TEST_F(RoofInspectorTest, AdjustsTheVerticesToTheExteriorPictureInTheFields)
{
    RoofCoordinatesClass* roof = editor.Add(300, 200, 100, 50);
    // The picture is made larger than the 100 x 50 roof, so the command has something to adjust.
    roof->ExteriorPic = Solid(120, 80);
    roof->VertexCount = 3;
    Show(roof);
    // With the roof at (300, 200) and a picture of 120 x 80, the vertices must lie within 300 to
    // 420 and 200 to 280. So X 450 is pulled back to 420, Y 150 is raised to 200, and the visible
    // width of 130 is cut to 120.
    window->EditFieldVX[0]->setText(QStringLiteral("450"));
    window->EditFieldVY[0]->setText(QStringLiteral("150"));
    window->EditFieldVisibleWidth->setText(QStringLiteral("130"));
    Menus().Choose(QStringLiteral("RoofActionAdjustVerticesToGraphics"));
    EXPECT_EQ(window->EditFieldWidth->text(), QStringLiteral("120"));
    EXPECT_EQ(window->EditFieldHeight->text(), QStringLiteral("80"));
    EXPECT_EQ(window->EditFieldVX[0]->text(), QStringLiteral("420"));
    EXPECT_EQ(window->EditFieldVY[0]->text(), QStringLiteral("200"));
    EXPECT_EQ(window->EditFieldVisibleWidth->text(), QStringLiteral("120"));
    EXPECT_TRUE(window->thisChangesMade);
}

TEST_F(RoofInspectorTest, WorkingCopyCommandsTakeTheTypedFieldsFirst)
{
    RoofCoordinatesClass* roof = editor.Add(100, 20, 60, 30);
    Show(roof);
    // The working copy still holds 100 for this vertex. A result of 149 shows that the field was
    // read before the move; starting from the copy would give 99.
    window->EditFieldVX[0]->setText(QStringLiteral("150"));
    Menus().Choose(QStringLiteral("RoofActionsMoveVertices1Left"));
    EXPECT_EQ(window->EditFieldVX[0]->text(), QStringLiteral("149"));
    EXPECT_EQ(window->myActualRoof->XVertex[0], 149);
    EXPECT_EQ(roof->XVertex[0], 100); // the map's roof waits for the write-back
    EXPECT_TRUE(window->thisChangesMade);
}

TEST_F(RoofInspectorTest, PastesAndDropsPicturesAtTheRoofsSizeOrTheirOwn)
{
    RoofCoordinatesClass* roof = editor.Add(100, 20, 100, 50, 2);
    QImage big = Solid(300, 200, 0xFF102030);
    // The last pixel of a 100 x 50 cut from the top left corner. Finding it red at the same place
    // after the paste proves that keeping the size crops the picture; scaling would bring a
    // different source pixel there.
    big.setPixel(99, 49, 0xFFFF0000);
    QGuiApplication::clipboard()->setImage(big);
    struct Case {
        bool keep;
        QSize size;
    };
    for (const Case& c : { Case { true, QSize(100, 50) }, Case { false, QSize(300, 200) } }) {
        settings.gRoofImageSizeKeepingWhenPastingIn = c.keep;
        // Nothing was written back, so the second case starts again from the 100 x 50 roof. The
        // fill also drops the selected canvas, which is why the first paste has no target.
        Show(roof);
        Menus().Choose(QStringLiteral("EditPaste")); // no canvas selected: nothing
        EXPECT_FALSE(window->thisChangesMade);
        // Selects the canvas as a mouse press on it would, without needing a visible window.
        emit window->CanvasExt->MouseDown();
        Menus().Choose(QStringLiteral("EditPaste"));
        EXPECT_EQ(window->CanvasExt->size(), c.size);
        EXPECT_EQ(window->CanvasExt->Picture().pixel(99, 49), 0xFFFF0000u);
        EXPECT_EQ(window->EditFieldWidth->text(), QString::number(c.size.width()));
        EXPECT_EQ(window->EditFieldHeight->text(), QString::number(c.size.height()));
        EXPECT_EQ(window->StaticTextExt->text(),
            QStringLiteral("exterior image: %1x%2").arg(c.size.width()).arg(c.size.height()));
        EXPECT_EQ(window->myHighlightedCanvas, window->CanvasExt);
        EXPECT_TRUE(window->thisChangesMade);
    }

    // Dragging the exterior picture onto the interior canvas pastes it there: the drop event as a drag delivers it.
    settings.gRoofImageSizeKeepingWhenPastingIn = true;
    Show(roof);
    // The test owns the drag data and uses it again for the drop on the empty inspector below.
    std::unique_ptr<QMimeData> drag(PictureCanvas::MimeDataFor(window->CanvasExt->Picture()));
    EXPECT_TRUE(Drop(window->CanvasInt, drag.get()));
    EXPECT_EQ(window->CanvasInt->size(), QSize(100, 50));
    // Add gives the two pictures different colours, so equal pixels mean that the interior one was
    // really replaced.
    EXPECT_EQ(window->CanvasInt->Picture().pixel(0, 0), roof->ExteriorPic.pixel(0, 0));
    EXPECT_EQ(window->myHighlightedCanvas, window->CanvasInt);
    window->PushButtonWriteBack->click();
    EXPECT_EQ(roof->InteriorPic.pixel(0, 0), 0xFF336699u);

    // An empty inspector takes no drop.
    window->FillWithData(nullptr, -1, 0, 2);
    Drop(window->CanvasInt, drag.get());
    EXPECT_TRUE(window->CanvasInt->Picture().isNull());
}

TEST_F(RoofInspectorTest, CopiesTheSelectedCanvasPictureOnly)
{
    Show(editor.Add(100, 20, 40, 30));
    // Text on the clipboard reveals an unwanted copy: with no canvas selected it must still be
    // there afterwards.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Menus().Choose(QStringLiteral("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    emit window->CanvasExt->MouseDown();
    Menus().Choose(QStringLiteral("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
}

TEST_F(RoofInspectorTest, FramesTheSelectedCanvasAndAnEditFieldKeepsTheFocusItTakes)
{
    Show(editor.Add(10, 10, 100, 100, 2));
    window->mySetFocusToCanvasMethod(window->CanvasExt);
    // The frame stands 2 pixels outside the canvas on each side: a canvas at (4, 305) of 100 x 100
    // gives (2, 303) and 104 x 104.
    EXPECT_EQ(window->RectangleForFocus->geometry(), QRect(2, 303, 104, 104));
    EXPECT_FALSE(window->RectangleForFocus->isHidden());

    RoofCoordinatesClass* wide = editor.Add(10, 10, 300, 40, 2);
    wide->InteriorPic = Solid(50, 40);
    Show(wide);
    EXPECT_TRUE(window->RectangleForFocus->isHidden()); // a fill takes the selection away
    EXPECT_EQ(window->myHighlightedCanvas, nullptr);
    window->mySetFocusToCanvasMethod(window->CanvasInt);
    // The 300-pixel exterior picture pushes the interior canvas to x 309, so its frame starts at
    // 307. The frame follows the interior picture's own 50 x 40, not the roof's size.
    EXPECT_EQ(window->RectangleForFocus->geometry(), QRect(307, 303, 54, 44));

    window->show();
    window->activateWindow();
    // Keyboard focus is only given within an active window, so the checks below would mean nothing
    // if this failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->mySetFocusToCanvasMethod(window->CanvasInt);
    window->EditFieldVX[3]->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->EditFieldVX[3]);
    EXPECT_EQ(window->myHighlightedCanvas, nullptr);
    EXPECT_TRUE(window->RectangleForFocus->isHidden());
    // Null stands for no canvas and must be accepted with the frame already hidden.
    window->mySetFocusToCanvasMethod(nullptr);
    EXPECT_TRUE(window->RectangleForFocus->isHidden());
}

TEST_F(RoofInspectorTest, ClearingTheRoofLeavesTheInspectorEmpty)
{
    editor.Add(10, 10, 20, 20);
    RoofCoordinatesClass* roof = editor.Add(50, 10, 20, 20);
    Show(roof);
    // ClearRoof takes away the fake's highlight, so no refill comes from there; the inspector has
    // to empty itself. One roof is left in the map, hence "selected" and not "selectable" in the
    // title.
    Menus().Choose(QStringLiteral("RoofActionClearThisRoof"));
    EXPECT_EQ(editor.cleared.get(), roof);
    EXPECT_EQ(window->theirActualRoof, nullptr);
    EXPECT_FALSE(window->myActualRoof.has_value());
    EXPECT_EQ(window->StaticTextRoofTitle->text(), QStringLiteral("no roof selected"));
    EXPECT_EQ(window->StaticTextTotalNumber->text(), QStringLiteral("Total number of roof entries = 1"));
    EXPECT_TRUE(window->EditFieldLeft->text().isEmpty());
}

TEST_F(RoofInspectorTest, TheUpdateCommandsStoreTheFormThenRecutTheRoofWithoutUndo)
{
    RoofCoordinatesClass* roof = editor.Add(50, 10, 20, 20, 2);
    Show(roof);
    Type(window->EditFieldTop, QStringLiteral("12"));
    // The typed 12 must be in the map's roof although the write-back button was not pressed. This
    // command asks for the exterior picture alone.
    Menus().Choose(QStringLiteral("UpdateUpdateRoofBGMonly"));
    EXPECT_EQ(roof->Top, 12);
    EXPECT_FALSE(editor.undo.has_value());
    ASSERT_EQ(editor.updates.size(), 1u);
    EXPECT_EQ(editor.updates[0].roof, roof);
    EXPECT_TRUE(editor.updates[0].exterior);
    EXPECT_FALSE(editor.updates[0].interior);
}

TEST_F(RoofInspectorTest, EnablesItsMenuItemsByTheShownRoofAndTheEditorsMap)
{
    // The enabling is worked out anew before each look, since the shown roof changes between the
    // checks.
    const auto enabled = [this](const char* name) {
        Menus().RefreshEnabling();
        return Menus().IsEnabled(QString::fromLatin1(name));
    };
    EXPECT_FALSE(enabled("RoofActionAdjustVerticesToGraphics"));
    EXPECT_FALSE(enabled("UpdateUpdateRoofBoth"));
    EXPECT_TRUE(enabled("MenuVisibilityShowEditor"));
    EXPECT_TRUE(enabled("MenuFileClose"));
    EXPECT_TRUE(enabled("EditPaste"));
    for (const char* never : { "EditUndo", "EditCut", "EditClear" })
        EXPECT_FALSE(enabled(never)) << never;
    Show(editor.Add(10, 10, 20, 20, 1));
    EXPECT_TRUE(enabled("RoofActionClearThisRoof"));
    // The two clear commands exclude each other: this one is for roofs outside the map, and the
    // roof here lies inside. The exchange needs a second image.
    EXPECT_FALSE(enabled("RoofActionClearThisOutside"));
    EXPECT_FALSE(enabled("RoofGraphicsExchange"));
    EXPECT_TRUE(enabled("RoofActionsMoveVertices1Left"));
    EXPECT_TRUE(enabled("UpdateUpdateRoofBoth"));
    EXPECT_TRUE(Menus().Item(QStringLiteral("RoofActionsUpdateRoofGraphics"))->isEnabled());
}

TEST(RoofInspectorMenuRules, FollowTheShownRoofTheMapAndItsPictures)
{
    struct Case {
        const char* what;
        RoofInspectorMenuFacts facts;
        const char* item;
        bool enabled;
    };
    // The base for the table: a roof with one image inside a VH3 map that has both pictures and no
    // bridges. Cases built by with() change a single fact of it, so a wrong result points at that
    // fact.
    RoofInspectorMenuFacts shown;
    shown.roofShown = true;
    shown.imageCount = 1;
    // The map type is given twice because different items follow it: the polygon commands go by
    // the inspector's type, the bridge item by the editor's.
    shown.inspectorMapType = 3;
    shown.editorHasMap = true;
    shown.editorMapType = 3;
    shown.mapHasRoofs = true;
    shown.backgroundPicture = true;
    shown.interiorPicture = true;
    // Works on a copy, so one case cannot affect the next.
    const auto with = [&shown](auto change) {
        RoofInspectorMenuFacts facts = shown;
        change(facts);
        return facts;
    };
    for (const Case& c : {
             Case { "no roof", RoofInspectorMenuFacts {}, "RoofGraphicsAdjustToPolygon", false },
             { "no roof", RoofInspectorMenuFacts {}, "MenuVisibilityShowEditor", true },
             { "one image", shown, "RoofGraphicsCopyExt2Int", false },
             { "two images", with([](auto& f) { f.imageCount = 2; }), "RoofGraphicsCopyExt2Int", true },
             { "VE2", with([](auto& f) { f.inspectorMapType = 2; }), "RoofActionsCompensateGroofError", false },
             { "VE2", with([](auto& f) { f.inspectorMapType = 2; }), "RoofGraphicsAdjustToRectangle", true },
             { "outside", with([](auto& f) { f.outsideMap = true; }), "RoofActionClearThisRoof", false },
             { "outside", with([](auto& f) { f.outsideMap = true; }), "RoofActionClearThisOutside", true },
             { "no roofs left", with([](auto& f) { f.mapHasRoofs = false; }), "UpdateUpdateRoofInteriorOnly", false },
             { "no background", with([](auto& f) { f.backgroundPicture = false; }), "UpdateUpdateRoofBoth", false },
             { "no background", with([](auto& f) { f.backgroundPicture = false; }), "UpdateUpdateRoofBGMonly", false },
             { "no background", with([](auto& f) { f.backgroundPicture = false; }), "UpdateUpdateRoofInteriorOnly",
                 true },
             { "VE2 map, no bridges", with([](auto& f) { f.editorMapType = 2; }), "MenuVisibilityBridgeInfos", true },
             { "VH3 map, no bridges", shown, "MenuVisibilityBridgeInfos", false },
             { "VH3 map, a bridge", with([](auto& f) { f.bridgeCount = 1; }), "MenuVisibilityBridgeInfos", true },
             { "no map", with([](auto& f) { f.editorHasMap = false; }), "MenuVisibilityBridgeInfos", false },
         }) {
        // Without this, a misspelt item name would match nothing and the case would pass
        // unchecked.
        bool found = false;
        for (const auto& [name, enabled] : RoofInspectorMenuEnabling(c.facts))
            if (name == QString::fromLatin1(c.item)) {
                found = true;
                EXPECT_EQ(enabled, c.enabled) << c.what << " " << c.item;
            }
        EXPECT_TRUE(found) << c.item;
    }
}

TEST_F(RoofInspectorTest, ThePasteSizePairCarriesOneCheckMark)
{
    const QString keep = QStringLiteral("EditKeepRoofGraphicsSize");
    const QString take = QStringLiteral("EditTakeRoofGraphicsSize");
    EXPECT_TRUE(Menus().IsChecked(keep));
    EXPECT_FALSE(Menus().IsChecked(take));
    // The second round triggers an item that is already checked; it must stay checked and not
    // toggle off.
    for (int twice = 0; twice < 2; ++twice) {
        Menus().Item(take)->trigger();
        EXPECT_FALSE(settings.gRoofImageSizeKeepingWhenPastingIn);
        EXPECT_FALSE(Menus().IsChecked(keep));
        EXPECT_TRUE(Menus().IsChecked(take));
    }
    Menus().Item(keep)->trigger();
    EXPECT_TRUE(settings.gRoofImageSizeKeepingWhenPastingIn);
    EXPECT_TRUE(Menus().IsChecked(keep));
    EXPECT_FALSE(Menus().IsChecked(take));
}

TEST_F(RoofInspectorTest, ReopeningShowsEachItemOnceAndItsShortcutsActOnlyHere)
{
    // Collects the object names of the items in each top menu and of those one submenu deeper.
    const auto names = [this] {
        QStringList all;
        for (QAction* top : window->menuBar()->actions())
            for (QAction* item : top->menu()->actions()) {
                all << item->objectName();
                if (item->menu())
                    for (QAction* sub : item->menu()->actions())
                        all << sub->objectName();
            }
        return all;
    };
    const QStringList first = names();
    // The old window is destroyed before the new one is built. Assigning alone would construct the
    // second while the first still existed, which is not a reopening.
    window.reset();
    window = std::make_unique<WindowRoofInspector>(settings);
    editor.inspector = window.get();
    const QStringList second = names();
    EXPECT_EQ(first, second);
    // A set drops duplicates, so equal sizes mean that each name occurs once. Two items without a
    // name would count as duplicates as well.
    EXPECT_EQ(QSet<QString>(second.begin(), second.end()).size(), second.size());
    EXPECT_EQ(window->menuBar()->actions().size(), 4);

    RoofCoordinatesClass* roof = editor.Add(50, 10, 20, 20, 2);
    Show(roof);
    QAction* both = Menus().Item(QStringLiteral("UpdateUpdateRoofBoth"));
    EXPECT_EQ(both->shortcutContext(), Qt::WindowShortcut);
    window->show();
    window->activateWindow();
    // A shortcut with window context fires only in the active window, so the key presses below
    // have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_8, Qt::ControlModifier);
    // A fatal check, because the next line reads the first entry. Exactly one update also shows
    // that reopening did not make the shortcut act twice.
    ASSERT_EQ(editor.updates.size(), 1u);
    EXPECT_TRUE(editor.updates[0].exterior && editor.updates[0].interior);
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(editor.editorShown, 1);
}
