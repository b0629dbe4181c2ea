// The roof inspector's menu commands and what its picture canvases do with pasted, dropped and copied pictures.

#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "resources/pictures.h"
#include "windows/common/picturecanvas.h"
#include "windows/roofinspector/roofinspectormenubar.h"
#include "windows/roofinspector/windowroofinspector.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The roof operations of the "Roof actions" menu that work on the working copy, by item name.
struct WorkingCopyOperation {
    // The name AddMenuHandlers binds the operation under, so it has to match the menu item's name
    // exactly.
    const char* item;
    // A plain function pointer, so the table's lambdas cannot capture anything. Operations that
    // have no use for the colour depth leave that parameter unnamed.
    void (*run)(RoofCoordinatesClass& roof, int depth);
};

// An entry here is all a new working-copy operation needs: AddMenuHandlers walks the table and
// wraps each one in WorkingCopyCommand. Inside an entry the order of calls counts, between entries
// it does not.
const WorkingCopyOperation kWorkingCopyOperations[] = {
    { "RoofGraphicsAdjustToRectangle", [](RoofCoordinatesClass& r, int d) { r.AdjustExAndInPicToVisibleWidth(d); } },
    { "RoofGraphicsAdjustTo8byteFormatBlack",
        [](RoofCoordinatesClass& r, int d) { r.AdjustExAndInPicTo8ByteRect(true, d); } },
    { "RoofGraphicsAdjustTo8byteFormatWhite",
        [](RoofCoordinatesClass& r, int d) { r.AdjustExAndInPicTo8ByteRect(false, d); } },
    { "RoofGraphicsAdjustToPolygon",
        [](RoofCoordinatesClass& r, int d) {
            r.AdjustExteriorPicToVertices(d);
            r.AdjustInteriorPicToVertices(d);
        } },
    { "RoofGraphicsExchange", [](RoofCoordinatesClass& r, int) { r.ExchangeExtIntPict(); } },
    { "RoofGraphicsCopyExt2Int", [](RoofCoordinatesClass& r, int) { r.CopyExt2IntPict(); } },
    { "RoofGraphicsCopyInt2Ext", [](RoofCoordinatesClass& r, int) { r.CopyInt2ExtPict(); } },
    { "RoofActionsCompensateGroofError", [](RoofCoordinatesClass& r, int) { r.CompensateGroofError(); } },
    { "RoofActionAdjustPolygonToRectangle",
        [](RoofCoordinatesClass& r, int) { r.AdjustPolygonToSurroundingRectangle(); } },
    { "RoofActionsMoveVertices1Left", [](RoofCoordinatesClass& r, int) { r.MoveAllVerticesOnePixelToTheLeft(); } },
    { "RoofActionsMoveVertices1Right", [](RoofCoordinatesClass& r, int) { r.MoveAllVerticesOnePixelToTheRight(); } },
    { "RoofActionsMoveVertices1Top", [](RoofCoordinatesClass& r, int) { r.MoveAllVerticesOnePixelToTheTop(); } },
    { "RoofActionsMoveVertices1Bottom", [](RoofCoordinatesClass& r, int) { r.MoveAllVerticesOnePixelToTheBottom(); } },
};

// A depth of 0 is treated like 32 and gives ARGB32; other depths are left to
// PictureFormatForDepth.
QImage::Format FormatForDepth(int depth)
{
    return depth == 32 || depth == 0 ? QImage::Format_ARGB32 : PictureFormatForDepth(depth);
}

} // namespace

// Runs an operation on myActualRoof, not on the map's roof, so the result reaches the map with the
// next write-back. Without a shown roof nothing happens.
template <typename Operation> void WindowRoofInspector::WorkingCopyCommand(Operation&& operation)
{
    if (!myActualRoof)
        return;
    // What has been typed goes into the working copy first; otherwise the operation would work on
    // old values and the refill below would overwrite the typed ones.
    StoreDatasBackToRoof(&*myActualRoof);
    operation(*myActualRoof);
    ReFillWithData(&*myActualRoof);
    MarkChangesMade();
}

void WindowRoofInspector::AddMenuHandlers()
{
    menus_.BindWindow(this, [this](MenuBar2RoofInspector&) { Event_EnableMenuItems(); });
    // Adapts a handler without a result to the menu's handler type. The returned true does not
    // depend on what the handler did, so a command that found nothing to do returns it too.
    const auto bind = [this](const char* name, std::function<void()> handler) {
        menus_.AddWindowHandler(QString::fromLatin1(name), [handler = std::move(handler)] {
            handler();
            return true;
        });
    };
    bind("MenuFileClose", [this] { close(); });
    bind("EditCopy", [this] { ActionEditCopy(); });
    // A paste needs three things at once: a picture on the clipboard, a shown roof and a
    // highlighted canvas that receives it. If one is missing, the command does nothing.
    bind("EditPaste", [this] {
        const QImage picture = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->image() : QImage();
        if (!picture.isNull() && myActualRoof && myHighlightedCanvas)
            ActionEditPaste(picture, myHighlightedCanvas);
    });
    // This item and the next set the two values of one setting, which ActionEditPaste reads at the
    // next paste. Pictures already pasted keep their size.
    bind("EditKeepRoofGraphicsSize", [this] {
        settings_.gRoofImageSizeKeepingWhenPastingIn = true;
        SetPasteSizeChecks();
    });
    bind("EditTakeRoofGraphicsSize", [this] {
        settings_.gRoofImageSizeKeepingWhenPastingIn = false;
        SetPasteSizeChecks();
    });
    bind("RoofActionAdjustVerticesToGraphics", [this] { ActionAdjustVerticesToGraphics(); });
    bind("RoofActionClearThisRoof", [this] { ActionClearThisRoof(); });
    bind("RoofActionClearThisOutside", [this] { ActionClearThisRoof(); });
    bind("UpdateUpdateRoofBoth", [this] { ActionUpdateToBGMGraphics(true, true); });
    bind("UpdateUpdateRoofBGMonly", [this] { ActionUpdateToBGMGraphics(true, false); });
    bind("UpdateUpdateRoofInteriorOnly", [this] { ActionUpdateToBGMGraphics(false, true); });
    for (const WorkingCopyOperation& operation : kWorkingCopyOperations) {
        const auto run = operation.run;
        bind(operation.item, [this, run] {
            // Read when the command runs rather than when it is bound, so a changed setting takes
            // effect at once. Zero or a negative depth becomes 32.
            const int depth = settings_.gInternalColorDepth > 0 ? settings_.gInternalColorDepth : 32;
            WorkingCopyCommand([run, depth](RoofCoordinatesClass& roof) { run(roof, depth); });
        });
    }
    bind("MenuVisibilityShowEditor", [] {
        if (Host())
            Host()->ShowEditor();
    });
    bind("MenuVisibilityBridgeInfos", [] {
        if (Host())
            Host()->ShowBridgeInformations();
    });
}

// Collects the facts and leaves the decision to RoofInspectorMenuEnabling. Without an editor or
// without its map, the facts about the map keep their defaults.
void WindowRoofInspector::Event_EnableMenuItems()
{
    RoofInspectorMenuFacts facts;
    facts.roofShown = myActualRoof.has_value();
    facts.imageCount = myActualRoof ? myActualRoof->ImageCount : 0;
    facts.outsideMap = thisRoofIsOutsideMap;
    facts.inspectorMapType = myMapType;
    if (const MapClass* map = Host() ? Host()->Map() : nullptr) {
        facts.editorHasMap = true;
        facts.editorMapType = map->MapType;
        facts.bridgeCount = map->BridgeCount;
        facts.mapHasRoofs = map->Roof.First() != nullptr;
        facts.backgroundPicture = Host()->HasBackgroundPicture();
        facts.interiorPicture = Host()->HasInteriorPicture();
    }
    for (const auto& [name, enabled] : RoofInspectorMenuEnabling(facts))
        menus_.SetEnabled(name, enabled);
}

// Works on a form taken from the controls and shows the result in the fields again, so typed
// values that are not stored yet take part in the adjustment.
void WindowRoofInspector::ActionAdjustVerticesToGraphics()
{
    if (!myActualRoof)
        return;
    RoofInspectorForm form = FormFromControls();
    // An empty exterior canvas is passed on as no size at all, not as a size of 0x0.
    const QImage& exterior = CanvasExt->Picture();
    AdjustFormVerticesToGraphics(
        form, *myActualRoof, exterior.isNull() ? std::nullopt : std::optional<QSize>(exterior.size()));
    // the fields are the user's edit: their changes count as changes made
    ShowFormFields(form);
    MarkChangesMade();
}

void WindowRoofInspector::ActionClearThisRoof()
{
    RoofCoordinatesClass* roof = ShownMapRoof();
    if (!roof)
        return;
    // From here on the roof may be gone from the map, so the pointer serves just for the lookup
    // below and is not followed any more.
    Host()->ClearRoof(roof);
    // A roof taken out of the map is shown no longer: the inspector shows no roof rather than a roof that is gone.
    const MapClass* map = Host()->Map();
    // A roof that is still in the map after clearing leaves the inspector as it is. The index -1
    // stands for no roof.
    if (map && map->Roof.IndexOf(roof) < 0)
        FillWithData(map->Roof.First(), -1, map->RoofCount, map->MapType);
}

void WindowRoofInspector::ActionUpdateToBGMGraphics(bool exterior, bool interior)
{
    RoofCoordinatesClass* roof = ShownMapRoof();
    if (!roof)
        return;
    // The typed values go into the map's roof before Host updates it, because the update works on
    // that roof and not on the working copy.
    StoreDatasBackToWindowEditorRoof();
    PushButtonWriteBack->setEnabled(false);
    // Comes after the store, which itself hands an undo copy to Host through KeepRoofUndo.
    Host()->EraseAllUndo();
    Host()->UpdateRoofToBGMGraphics(roof, exterior, interior);
}

void WindowRoofInspector::ActionEditPaste(const QImage& picture, PictureCanvas* canvas)
{
    if (picture.isNull() || !myActualRoof || !canvas)
        return;
    // The setting decides how the picture's size is settled with the roof's. A null result ends
    // the paste before a canvas or field has changed.
    const QImage pasted
        = RoofPastePicture(picture, settings_.gRoofImageSizeKeepingWhenPastingIn, *myActualRoof, PictureFormat());
    if (pasted.isNull())
        return;
    canvas->SetPicture(pasted);
    canvas->resize(pasted.size());
    // Index 0 is the exterior and 1 the interior, the order FormFromControls reads them in.
    // Cleared, the flag tells the form that this canvas no longer shows the roof's own picture.
    keepsRoofsOwn_[canvas == CanvasExt ? 0 : 1] = false;
    // One pair of size fields serves both canvases, so the picture pasted last determines the
    // width and height shown.
    EditFieldWidth->setText(QString::number(canvas->width()));
    EditFieldHeight->setText(QString::number(canvas->height()));
    const QString size = QStringLiteral("%1x%2").arg(canvas->width()).arg(canvas->height());
    if (canvas == CanvasExt)
        StaticTextExt->setText(QStringLiteral("exterior image: ") + size);
    else
        StaticTextInt->setText(QStringLiteral("interior image: ") + size);
    // the canvases keep their places beside each other, and the window shows them whole
    PlaceInteriorCanvasAndWidth();
    // The taller canvas counts: with heights of 64 and 80 the window must reach kCanvasTop + 80 +
    // 5. It is made taller where needed but not shorter.
    const int bottom = kCanvasTop + std::max(CanvasExt->height(), CanvasInt->height()) + 5;
    if (ContentSize().height() < bottom)
        SetContentHeight(bottom);
    MarkChangesMade();
    mySetFocusToCanvasMethod(canvas);
}

// Copies the highlighted canvas's picture, redrawn in the colour depth set for clipouts.
void WindowRoofInspector::ActionEditCopy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !myHighlightedCanvas || myHighlightedCanvas->Picture().isNull())
        return;
    const QImage& shown = myHighlightedCanvas->Picture();
    QImage copy(shown.size(), FormatForDepth(settings_.gInternalColorDepthClipouts));
    // An image that could not be created is null; the picture then goes to the clipboard in the
    // format it has.
    if (copy.isNull()) {
        clipboard->setImage(shown);
        return;
    }
    // A new QImage holds undefined pixels, and transparent parts of the picture let the ground
    // show through, so the ground is made white first.
    copy.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed to the clipboard.
        QPainter painter(&copy);
        painter.drawImage(0, 0, shown);
    }
    clipboard->setImage(copy);
}
