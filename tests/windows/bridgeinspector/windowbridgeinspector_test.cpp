/*
 * Tests the window that shows a map's first bridge in two columns, blown and repaired, and stores
 * edited numbers and pictures back. A fill copies the map's entries 0 and 1 into working copies,
 * fields and canvases; typing, pasting and dropping change only the window and mark it as changed.
 * The write-back stores into the map, erases the undo steps and reports the change, on which the
 * fixture fills the window again, as the editor would. A click on a canvas frames it, and the
 * frame decides where Copy and Paste act. The tests reach the menu commands through the handlers
 * the window bound by name.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"
#include "support/formgestures.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/common/picturecanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Format_RGB32 reads back with full opacity, so a pixel can be compared with a 0xFF... value
// directly.
QImage Solid(int width, int height, QRgb colour = 0xFF336699)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The editor as the inspector sees it: a map of type 3 whose first pair the inspector shows, and what the
// inspector asked of it. Like the editor, it fills the inspector anew from the map when the bridges change.
class BridgeInspectorTest : public ::testing::Test {
protected:
    BridgeInspectorTest()
    {
        EXPECT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, MapInitSettings {}));
        // The two depths differ on purpose: a copied picture of depth 16 shows that the clipboard
        // setting was used and not the working depth.
        settings.gInternalColorDepth = 32;
        settings.gInternalColorDepthClipouts = 16;
        // Written before the window is made, because the window takes its place from here when it
        // opens.
        WindowCoordinatesClass& saved = settings.gCoordsWindows[WindowBridgeInspector::kWindowNumber];
        saved.Left = 40;
        saved.Top = 30;
        saved.Width = 570;
        saved.Height = 423;
        window = std::make_unique<WindowBridgeInspector>(settings, Services());
        // The clipboard is shared by the whole process, so a picture left by an earlier test could
        // otherwise be pasted in this one.
        QGuiApplication::clipboard()->clear();
    }

    BridgeInspectorServices Services()
    {
        BridgeInspectorServices services;
        // Evaluated at each call, so a test closes or reopens the map by changing `hasMap` while
        // the map object itself lives on.
        services.map = [this] { return hasMap ? &map : nullptr; };
        services.eraseAllUndo = [this] { ++undoErased; };
        // Runs inside the write-back: when the click returns, the window has already been filled
        // anew from the stored entries.
        services.bridgesChanged = [this] {
            ++bridgesChanged;
            Fill();
        };
        // Kept by name instead of being put into a menu; Choose() calls them from here.
        services.bindMenuItem = [this](QWidget*, const QString& name, std::function<bool()> handler) {
            menuHandlers.insert(name, std::move(handler));
        };
        return services;
    }
    // The inspector filled as the editor fills it.
    void Fill() { window->FillFromMap(hasMap ? &map : nullptr); }
    // Entry 0 is the blown bridge, entry 1 the repaired one. Left becomes 10 or 11, which lets a
    // test tell the columns apart. The picture is moved in last because its width and height are
    // read first.
    void SetPicture(int entry, QImage picture)
    {
        BridgeCoordinatesClass& bridge = map.Bridge[std::size_t(entry)];
        bridge.Left = 10 + entry;
        bridge.Top = 20;
        bridge.Width = picture.width();
        bridge.Height = picture.height();
        bridge.ImageCount = 1;
        bridge.ImageBridge = std::move(picture);
    }
    // The name must be one the window bound: a missing one gives an empty function, and calling
    // that throws.
    bool Choose(const char* item) { return menuHandlers.value(QString::fromLatin1(item))(); }
    QSize Content() const { return window->ContentSize(); }

    AppSettings settings;
    MapClass map;
    bool hasMap = true;
    int undoErased = 0, bridgesChanged = 0;
    QHash<QString, std::function<bool()>> menuHandlers;
    // Declared last and so destroyed first, while the settings and the map it refers to still
    // exist.
    std::unique_ptr<WindowBridgeInspector> window;
};

} // namespace

TEST_F(BridgeInspectorTest, OpensHiddenAndEmptyWithEveryControlAtItsPlace)
{
    WindowBridgeInspector& w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bridge Informations"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(40, 30, 570, 423)); // its saved place, taken when it opens
    EXPECT_EQ(w.minimumSize(), QSize(570, 280));
    for (QLineEdit* field : w.EditFields())
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(w.CheckBoxDefinedBlown->isChecked());
    EXPECT_FALSE(w.CheckBoxDefinedBlown->isEnabled());
    EXPECT_FALSE(w.CheckBoxDefinedRepaired->isEnabled());
    // the box shows the opposite of the setting, false at start-up
    EXPECT_TRUE(w.CheckBoxKeepSize->isChecked());
    EXPECT_TRUE(w.StaticTextChangesMade->isHidden());
    EXPECT_TRUE(w.StaticTextTotalGirder->isHidden());
    EXPECT_TRUE(w.RectangleForFocus->isHidden());
    EXPECT_FALSE(w.PushButtonWriteBack->isEnabled());
    EXPECT_EQ(w.StaticTextBridgeCount->text(), QStringLiteral("Total number of bridges = 0"));
    EXPECT_EQ(w.StaticTextTotalNumber->text(), QStringLiteral("Total number of bridge entries = 0"));
    // Nothing has been taken from the map yet: the type still reads 2 although the fixture's map
    // was set up as kMapTypeVH3, and no entry is held.
    EXPECT_EQ(w.myMapType, 2);
    EXPECT_EQ(w.theirActualBridgeBlown, nullptr);
    struct Place {
        QWidget* control;
        QRect rect;
    };
    for (const Place& p : { Place { w.EditFieldLeftBlown, { 55, 58, 60, 20 } },
             { w.EditFieldHeightBlown, { 55, 155, 60, 20 } }, { w.EditFieldLeftRepaired, { 336, 58, 60, 20 } },
             { w.CheckBoxKeepSize, { 7, 251, 350, 20 } }, { w.PushButtonWriteBack, { 403, 251, 154, 21 } },
             { w.CanvasBlown, { 4, 305, 100, 100 } }, { w.CanvasRepaired, { 285, 305, 100, 100 } },
             { w.StaticTextRepaired, { 285, 285, 200, 18 } }, { w.StaticTextTotalGirder, { 350, 20, 210, 20 } } })
        EXPECT_EQ(p.control->geometry(), p.rect) << p.control->objectName().toStdString();
    // A label's caption tells the row it labels: "x0 =" beside the left edge's field.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("StaticTextTopBlown"))->text(), QStringLiteral("x0 ="));
    EXPECT_EQ(w.PushButtonWriteBack->toolTip(),
        QStringLiteral("you must use this button to transfer your changes to your map in the main window"));
    // Exactly three commands. The tests below call these handlers by name, so a renamed item shows
    // up here first.
    EXPECT_EQ(menuHandlers.size(), 3);
    for (const char* item : { "MenuFileClose", "EditCopy", "EditPaste" })
        EXPECT_TRUE(menuHandlers.contains(QString::fromLatin1(item))) << item;

    // The "is defined" boxes show; a click does not change them.
    QTest::mouseClick(w.CheckBoxDefinedBlown, Qt::LeftButton);
    // The box is disabled and takes no mouse click; only a fill sets it.
    EXPECT_FALSE(w.CheckBoxDefinedBlown->isChecked());
    // Unticking the keep-size box makes pastes keep the canvas's size, at once.
    w.CheckBoxKeepSize->click();
    // Box and setting are opposites: ticked stands for false, so the click that unticks it writes
    // true, without a write-back.
    EXPECT_TRUE(settings.gBridgeImageSizeKeepingWhenPastingIn);
    // Made without services, so construction has to cope with missing callbacks. It shows the
    // setting the first window wrote.
    WindowBridgeInspector again(settings, {});
    EXPECT_FALSE(again.CheckBoxKeepSize->isChecked());
}

TEST_F(BridgeInspectorTest, FillsTheColumnsAndSizesTheWindowAfterThePictures)
{
    // No map: everything empty, the window at its least width and 5 pixels below the canvases' top.
    hasMap = false;
    Fill();
    // The height is the canvases' top plus the margin, 305 + 5 = 310.
    EXPECT_EQ(Content(), QSize(570, 310));
    EXPECT_EQ(window->CanvasBlown->size(), QSize(0, 0));
    EXPECT_EQ(window->CanvasRepaired->geometry(), QRect(285, 305, 0, 0));
    EXPECT_EQ(window->StaticTextBlown->text(), QStringLiteral("blown bridge image: none"));
    EXPECT_EQ(window->StaticTextRepaired->text(), QStringLiteral("repaired bridge image: none"));
    EXPECT_EQ(window->StaticTextTotalGirder->text(), QStringLiteral("Total number of girder entries = 0"));
    EXPECT_TRUE(window->StaticTextTotalGirder->isHidden());

    hasMap = true;
    map.BridgeCount = 1;
    SetPicture(0, Solid(300, 40));
    SetPicture(1, Solid(300, 60));
    // A corner is enough for the entry to be counted: the girder total below becomes 1 although
    // this entry gets no picture.
    map.Girder[1].Left = map.Girder[1].Top = 0;
    Fill();
    EXPECT_EQ(window->EditFieldLeftBlown->text(), QStringLiteral("10"));
    EXPECT_EQ(window->EditFieldLeftRepaired->text(), QStringLiteral("11"));
    EXPECT_EQ(window->EditFieldHeightRepaired->text(), QStringLiteral("60"));
    EXPECT_TRUE(window->CheckBoxDefinedBlown->isChecked());
    EXPECT_EQ(window->CanvasBlown->geometry(), QRect(4, 305, 300, 40));
    // The blown picture covers x from 4 to 304. That passes the repaired canvas's home at 285, so
    // the canvas moves to 4 + 300 + 5 = 309, and its caption moves with it.
    EXPECT_EQ(window->CanvasRepaired->geometry(), QRect(309, 305, 300, 60));
    EXPECT_EQ(window->StaticTextRepaired->x(), 309);
    // 309 + 300 + 5 = 614 wide, and 305 + 60 + 5 = 370 high, measured by the taller picture.
    EXPECT_EQ(Content(), QSize(614, 370));
    EXPECT_EQ(window->StaticTextBlown->text(), QStringLiteral("blown bridge image: 300x40"));
    EXPECT_EQ(window->StaticTextBridgeCount->text(), QStringLiteral("Total number of bridges = 1"));
    EXPECT_EQ(window->StaticTextTotalNumber->text(), QStringLiteral("Total number of bridge entries = 2"));
    EXPECT_EQ(window->StaticTextTotalGirder->text(), QStringLiteral("Total number of girder entries = 1"));
    EXPECT_FALSE(window->StaticTextTotalGirder->isHidden());
    // working copies of the map's own entries, with pictures of their own
    EXPECT_EQ(window->theirActualBridgeBlown, &map.Bridge[0]);
    ASSERT_TRUE(window->myActualBridgeRepaired.has_value());
    EXPECT_NE(window->myActualBridgeRepaired->ImageBridge.cacheKey(), map.Bridge[1].ImageBridge.cacheKey());
    EXPECT_NE(window->CanvasBlown->Picture().cacheKey(), map.Bridge[0].ImageBridge.cacheKey());
    // the fill's own writes into the fields mark nothing
    EXPECT_FALSE(window->thisChangesMade);
    EXPECT_TRUE(window->StaticTextChangesMade->isHidden());

    SetPicture(0, Solid(200, 40));
    Fill();
    // The narrower picture ends at 4 + 200 = 204, so the canvas returns to its home; a fill must
    // not leave it where the wider picture pushed it.
    EXPECT_EQ(window->CanvasRepaired->x(), 285);
    EXPECT_EQ(Content(), QSize(570, 370));

    // A blown picture that just reaches the repaired canvas's home puts it beside, at every fill alike.
    SetPicture(0, Solid(290, 40));
    // 4 + 290 + 5 = 299. The second pass starts with the canvas already moved: a test against its
    // present x, not its home at 285, could give another place.
    for (int fill = 0; fill < 2; ++fill) {
        Fill();
        EXPECT_EQ(window->CanvasRepaired->x(), 299) << fill;
        EXPECT_EQ(Content().width(), 299 + 300 + 5);
    }
}

TEST_F(BridgeInspectorTest, TypingMarksChangesOnlyWhenTheUserTypes)
{
    Fill();
    // Typed as a user would, in contrast to the fill, whose writes into the same fields leave the
    // change mark off.
    Type(window->EditFieldWidthRepaired, QStringLiteral("17"));
    EXPECT_TRUE(window->thisChangesMade);
    EXPECT_FALSE(window->StaticTextChangesMade->isHidden());
    EXPECT_TRUE(window->PushButtonWriteBack->isEnabled());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" \u2022")));
    // A fill drops the change, and its mark; without a map the button stays disabled.
    Fill();
    EXPECT_FALSE(window->thisChangesMade);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bridge Informations"));
    EXPECT_FALSE(window->PushButtonWriteBack->isEnabled());
    hasMap = false;
    Type(window->EditFieldLeftBlown, QStringLiteral("3"));
    EXPECT_TRUE(window->thisChangesMade);
    // Changed but not storable: the button needs an open map as well as a change.
    EXPECT_FALSE(window->PushButtonWriteBack->isEnabled());
    // Storing then changes nothing, and the button still disables itself.
    window->PushButtonWriteBack_Action();
    // Called directly, since the disabled button takes no click. Without a map the action must
    // leave the undo steps and the change mark alone.
    EXPECT_EQ(undoErased, 0);
    EXPECT_TRUE(window->thisChangesMade);
    EXPECT_EQ(map.Bridge[0].Left, -1);
}

TEST_F(BridgeInspectorTest, TheWriteBackStoresTheFieldsAsTypedAndTheCanvasPictures)
{
    SetPicture(0, Solid(30, 20));
    SetPicture(1, Solid(40, 10));
    Fill();
    // The texts are read as far as they form a number: "abc" gives 0, "12px" gives 12, and "
    // 99.7" gives 99, cut and not rounded. Negative values are kept.
    Type(window->EditFieldLeftBlown, QStringLiteral("abc"));
    Type(window->EditFieldTopBlown, QStringLiteral("12px"));
    Type(window->EditFieldWidthBlown, QStringLiteral("-3"));
    Type(window->EditFieldHeightRepaired, QStringLiteral("  99.7"));
    Type(window->EditFieldLeftRepaired, QStringLiteral("-1"));
    // a canvas that shows no picture stores none
    const qint64 blownShown = window->CanvasBlown->Picture().cacheKey();
    window->CanvasRepaired->SetPicture(QImage());
    window->PushButtonWriteBack->click();

    const BridgeCoordinatesClass& blown = map.Bridge[0];
    EXPECT_EQ(blown.Left, 0);
    EXPECT_EQ(blown.Top, 12);
    EXPECT_EQ(blown.Width, -3); // stored as typed, not fitted to the picture
    EXPECT_EQ(blown.ImageCount, 1);
    EXPECT_EQ(blown.ImageBridge.cacheKey(), blownShown); // the canvas's own picture
    const BridgeCoordinatesClass& repaired = map.Bridge[1];
    EXPECT_EQ(repaired.Height, 99);
    // The count follows the canvas: it was 1 in the map and becomes 0 with the picture gone. With
    // Left at -1 as well, the entry no longer counts as defined.
    EXPECT_EQ(repaired.ImageCount, 0);
    EXPECT_TRUE(repaired.ImageBridge.isNull());
    EXPECT_FALSE(repaired.IsDefined());

    EXPECT_EQ(undoErased, 1);
    // Once for the whole write-back, not once for each column.
    EXPECT_EQ(bridgesChanged, 1);
    EXPECT_FALSE(window->thisChangesMade);
    EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral(" \u2022")));
    EXPECT_FALSE(window->PushButtonWriteBack->isEnabled());
    // refilled from the map: fresh working copies
    EXPECT_FALSE(window->CheckBoxDefinedRepaired->isChecked());
    EXPECT_TRUE(window->CheckBoxDefinedBlown->isChecked());
    // The typed "abc" is now the stored 0, which shows that the working copy came from the map
    // again.
    EXPECT_EQ(window->myActualBridgeBlown->Left, 0);
}

// The map's lists may grow under a filled window (an import), or the map may go: the window then holds records that
// are no longer the map's, and storing into them would write into freed memory.
TEST_F(BridgeInspectorTest, TheWriteBackStoresOnlyIntoTheOpenMapsOwnEntries)
{
    // From here on the window holds the addresses of two entries inside map.Bridge.
    Fill();
    Type(window->EditFieldLeftBlown, QStringLiteral("5"));
    // Changing the list's size can move its entries to other memory, which leaves the window with
    // addresses outside the list. The second call covers a list that already had room to spare.
    map.Bridge.resize(64);
    map.Bridge.shrink_to_fit();
    window->PushButtonWriteBack->click();
    // The refusal comes before anything is touched, so the undo steps survive as well. The button
    // is disabled, and the user has to start from a new fill.
    EXPECT_EQ(undoErased, 0);
    EXPECT_EQ(map.Bridge[0].Left, -1);
    EXPECT_FALSE(window->PushButtonWriteBack->isEnabled());
    // filled anew, it stores again
    Fill();
    // Typed again because the fill put the map's -1 back into the field.
    Type(window->EditFieldLeftBlown, QStringLiteral("5"));
    window->PushButtonWriteBack->click();
    EXPECT_EQ(map.Bridge[0].Left, 5);
}

TEST_F(BridgeInspectorTest, PastesKeepingTheCanvasSizeOrThePicturesOwn)
{
    SetPicture(0, Solid(120, 40));
    SetPicture(1, Solid(60, 30));
    QImage pasted = Solid(200, 50, 0xFF102030);
    // The last pixel inside 120 x 40. Finding it at the same place after both pastes shows that
    // the picture is cut at the canvas's edge and not scaled down.
    pasted.setPixel(119, 39, 0xFFFF0000);
    QGuiApplication::clipboard()->setImage(pasted);
    struct Case {
        bool keep;
        QSize size;
    };
    // Keeping the size leaves 120 x 40 of the 200 x 50 picture; otherwise the canvas takes on the
    // full 200 x 50.
    for (const Case& c : { Case { true, QSize(120, 40) }, Case { false, QSize(200, 50) } }) {
        settings.gBridgeImageSizeKeepingWhenPastingIn = c.keep;
        // The first paste was never stored, so this fill brings the 120 x 40 picture back for the
        // second case.
        Fill();
        const QSize window_ = Content();
        // The handler returns true even when there is nothing to paste into.
        EXPECT_TRUE(Choose("EditPaste")); // no canvas framed: nothing
        EXPECT_FALSE(window->thisChangesMade);
        // The signal stands for a click on the canvas, which frames it as the target of Copy and
        // Paste.
        emit window->CanvasBlown->MouseDown();
        EXPECT_TRUE(Choose("EditPaste"));
        EXPECT_EQ(window->CanvasBlown->size(), c.size) << c.keep;
        EXPECT_EQ(window->CanvasBlown->Picture().pixel(119, 39), 0xFFFF0000u);
        EXPECT_EQ(window->EditFieldWidthBlown->text(), QString::number(c.size.width()));
        EXPECT_EQ(window->EditFieldHeightBlown->text(), QString::number(c.size.height()));
        EXPECT_EQ(window->EditFieldLeftBlown->text(), QStringLiteral("10"));
        EXPECT_EQ(window->StaticTextBlown->text(),
            QStringLiteral("blown bridge image: %1x%2").arg(c.size.width()).arg(c.size.height()));
        EXPECT_EQ(window->EditFieldWidthRepaired->text(), QStringLiteral("60"));
        EXPECT_EQ(window->StaticTextRepaired->text(), QStringLiteral("repaired bridge image: 60x30"));
        EXPECT_EQ(window->myHighlightedCanvas, window->CanvasBlown);
        EXPECT_FALSE(window->RectangleForFocus->isHidden());
        EXPECT_TRUE(window->thisChangesMade);
        // Compared with the size from before the paste, although the second case makes the canvas
        // larger.
        EXPECT_EQ(Content(), window_); // the window follows at the next fill
    }

    // The paste is made at the working depth, white where the picture does not reach.
    settings.gInternalColorDepth = 16;
    // The fill clears the change mark and starts both columns from the map's pictures again.
    Fill();
    QGuiApplication::clipboard()->setImage(Solid(10, 10, 0xFF000000));
    emit window->CanvasRepaired->MouseDown();
    Choose("EditPaste");
    // Depth 16 is held as RGB555. The size is the pasted picture's own, since the last case above
    // left the keep-size setting off.
    EXPECT_EQ(window->CanvasRepaired->Picture().format(), QImage::Format_RGB555);
    EXPECT_EQ(window->CanvasRepaired->Picture().size(), QSize(10, 10));
    EXPECT_EQ(window->EditFieldWidthBlown->text(), QStringLiteral("120")); // the other column untouched

    // A field taking the focus removes the frame: Paste does nothing then.
    window->show();
    window->activateWindow();
    // A field gets the keyboard focus only in an active window, so without this wait the focus
    // checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Clears the mark left by the paste above; otherwise the check that Paste changed nothing
    // could not tell the two apart.
    Fill();
    emit window->CanvasRepaired->MouseDown();
    window->EditFieldTopRepaired->setFocus(Qt::MouseFocusReason);
    // Lets pending focus events arrive before the frame is looked at.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->EditFieldTopRepaired);
    EXPECT_EQ(window->myHighlightedCanvas, nullptr);
    Choose("EditPaste");
    EXPECT_FALSE(window->thisChangesMade);
    // So does a click on the window's background.
    emit window->CanvasRepaired->MouseDown();
    QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(200, 230));
    EXPECT_EQ(window->myHighlightedCanvas, nullptr);
    EXPECT_TRUE(window->RectangleForFocus->isHidden());
}

TEST_F(BridgeInspectorTest, AKeepSizePasteIntoAnEmptyCanvasChangesNothing)
{
    settings.gBridgeImageSizeKeepingWhenPastingIn = true;
    SetPicture(1, Solid(60, 30));
    Fill();
    // Called directly with picture and canvas, so neither clipboard nor frame plays a part. The
    // canvas is 0 x 0, and keeping that size leaves no room for a picture.
    window->ActionEditPaste(Solid(50, 50), window->CanvasBlown);
    EXPECT_TRUE(window->CanvasBlown->Picture().isNull());
    EXPECT_EQ(window->StaticTextBlown->text(), QStringLiteral("blown bridge image: none"));
    EXPECT_FALSE(window->thisChangesMade);
}

TEST_F(BridgeInspectorTest, DropsPicturesBetweenTheCanvasesAndNothingElse)
{
    SetPicture(0, Solid(80, 20, 0xFF00AA00));
    Fill();
    // Drag data as a canvas itself makes it; the second half of the test shows that other data is
    // turned away.
    std::unique_ptr<QMimeData> drag(PictureCanvas::MimeDataFor(window->CanvasBlown->Picture()));
    EXPECT_TRUE(Drop(window->CanvasRepaired, drag.get()));
    // The empty canvas takes the picture's own size, as the keep-size setting is off by default.
    // The drop also frames the canvas it lands on.
    EXPECT_EQ(window->CanvasRepaired->size(), QSize(80, 20));
    EXPECT_EQ(window->CanvasRepaired->Picture().pixel(5, 5), 0xFF00AA00u);
    EXPECT_EQ(window->EditFieldWidthRepaired->text(), QStringLiteral("80"));
    EXPECT_EQ(window->myHighlightedCanvas, window->CanvasRepaired);

    // Drops the first picture again, so an empty canvas at the end proves the refusal.
    Fill();
    QMimeData text;
    text.setText(QStringLiteral("a bridge"));
    // Even a link to a picture file is refused, not loaded.
    text.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/bridge.png")) });
    EXPECT_FALSE(Drop(window->CanvasRepaired, &text));
    EXPECT_TRUE(window->CanvasRepaired->Picture().isNull());
    EXPECT_FALSE(window->thisChangesMade);
}

TEST_F(BridgeInspectorTest, CopiesTheFramedCanvasPictureAtTheClipboardDepth)
{
    SetPicture(0, Solid(40, 30));
    Fill();
    // A marker: Copy with no frame, and Copy on a framed canvas without a picture, must both leave
    // this text in place.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    EXPECT_TRUE(Choose("EditCopy"));
    emit window->CanvasRepaired->MouseDown(); // framed, but without a picture
    EXPECT_TRUE(Choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    emit window->CanvasBlown->MouseDown();
    Choose("EditCopy");
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(40, 30));
    // From gInternalColorDepthClipouts; the picture in the window has the working depth of 32.
    EXPECT_EQ(copied.depth(), 16);
    EXPECT_FALSE(window->thisChangesMade);
}

TEST_F(BridgeInspectorTest, ActivationShowsTheMapsTotalsAndTheGirderTotalByMapType)
{
    // The number of bridges is the map's own count, while the entry totals are counted from the
    // lists. Setting 4 beside a single defined entry keeps the two figures apart.
    map.BridgeCount = 4;
    map.Bridge[1].Left = map.Bridge[1].Top = 0;
    map.Girder[0].Left = map.Girder[0].Top = 0;
    map.Girder[1].Left = map.Girder[1].Top = 0;
    for (int type : { 2, 3, 6, 7 }) {
        map.MapType = type;
        window->Event_Activate();
        // Of the types tried, only 2 hides the girder total. The map's type is changed without a
        // fill, so the activation has to read it itself.
        EXPECT_EQ(window->StaticTextTotalGirder->isHidden(), type == 2) << type;
    }
    EXPECT_EQ(window->StaticTextBridgeCount->text(), QStringLiteral("Total number of bridges = 4"));
    EXPECT_EQ(window->StaticTextTotalNumber->text(), QStringLiteral("Total number of bridge entries = 1"));
    EXPECT_EQ(window->StaticTextTotalGirder->text(), QStringLiteral("Total number of girder entries = 2"));
    // only the totals: the columns wait for a fill
    EXPECT_TRUE(window->EditFieldLeftRepaired->text().isEmpty());
    // without a map they stay as they were
    hasMap = false;
    // Changed so that a refresh from the wrong source would show a 9.
    map.BridgeCount = 9;
    window->Event_Activate();
    EXPECT_EQ(window->StaticTextBridgeCount->text(), QStringLiteral("Total number of bridges = 4"));
}

TEST_F(BridgeInspectorTest, ClosingAsksNothingKeepsTheMapAndSavesThePlace)
{
    ScriptedDialogs dialogs;
    SetPicture(0, Solid(40, 30));
    Fill();
    // A change that is never stored: closing drops it without a question, and the map keeps the 10
    // from SetPicture().
    Type(window->EditFieldLeftBlown, QStringLiteral("77"));
    window->show();
    window->move(120, 90);
    EXPECT_TRUE(Choose("MenuFileClose"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(map.Bridge[0].Left, 10);
    // Saved at closing, so the entry holds the place after the move and not the one the fixture
    // put in.
    const WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowBridgeInspector::kWindowNumber];
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), window->geometry());

    // The one window goes with its closing; the next use makes a fresh one.
    WindowBridgeInspector::SetApplicationSettings(&settings);
    // From here the shared instance is tested, not the fixture's own window. It takes its settings
    // from the pointer set just above.
    WindowBridgeInspector::Instance().show();
    // A QPointer turns null when its object is deleted, so it can be asked afterwards without
    // touching freed memory.
    QPointer<WindowBridgeInspector> one(&WindowBridgeInspector::Instance());
    one->close();
    // Deferred deletion waits for an event loop, which the test does not run, so it is carried out
    // here by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
    EXPECT_FALSE(WindowBridgeInspector::Exists());
    // The settings belong to the fixture and go with it; the pointer must not outlive them into
    // the next test.
    WindowBridgeInspector::SetApplicationSettings(nullptr);
}
