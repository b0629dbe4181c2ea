// The bridge inspector's buttons, activation, menu commands and what its canvases do with pasted, dropped and
// copied pictures.

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/common/picturecanvas.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each handler bound here answers true even when it found nothing to do, so the application's own
// Close, Copy or Paste does not run after it while this window is in front.
void WindowBridgeInspector::AddMenuHandlers()
{
    if (!services_.bindMenuItem)
        return;
    services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
    services_.bindMenuItem(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    services_.bindMenuItem(this, QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

bool WindowBridgeInspector::_MenuFileClose_Action()
{
    // Closing gives the window up for deletion, so nothing after this call may use a member.
    close();
    return true;
}

bool WindowBridgeInspector::_EditCopy_Action()
{
    ActionEditCopy();
    return true;
}

bool WindowBridgeInspector::_EditPaste_Action()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage picture = clipboard ? clipboard->image() : QImage();
    // Without a clipboard or without a picture on it, the image is null and the command does
    // nothing, as it does when no canvas is highlighted.
    if (!picture.isNull() && myHighlightedCanvas)
        ActionEditPaste(picture, myHighlightedCanvas);
    return true;
}

void WindowBridgeInspector::PushButtonWriteBack_Action()
{
    StoreDatasBackToWindowEditorBridge();
    // Disabled after the store, so the button ends up off whatever the store and its refill did to
    // it.
    PushButtonWriteBack->setEnabled(false);
}

void WindowBridgeInspector::CheckBoxKeepSize_Open()
{
    // The box shows the opposite of the setting: a setting of true leaves it unchecked.
    // CheckBoxKeepSize_Action inverts it again on the way back, so the two must change together.
    CheckBoxKeepSize->setChecked(!settings_.gBridgeImageSizeKeepingWhenPastingIn);
}

void WindowBridgeInspector::CheckBoxKeepSize_Action()
{
    settings_.gBridgeImageSizeKeepingWhenPastingIn = !CheckBoxKeepSize->isChecked();
}

void WindowBridgeInspector::Event_Activate()
{
    // Only the totals follow the map here; the columns change by a fill, a paste or a drop.
    const MapClass* map = Map();
    if (!map)
        return;
    ShowTotals(map->BridgeCount, map->GetBridgeImageCount(), map->GetGirderImageCount(), map->MapType);
}

void WindowBridgeInspector::ActionEditPaste(const QImage& picture, PictureCanvas* canvas)
{
    if (picture.isNull() || (canvas != CanvasBlown && canvas != CanvasRepaired))
        return;
    // The canvas size goes in as it stands before the paste; the resize below must therefore come
    // after this call.
    const QImage pasted = BridgePastePicture(picture, settings_.gBridgeImageSizeKeepingWhenPastingIn,
        canvas->size(), InternalImageFormat(settings_.gInternalColorDepth));
    if (pasted.isNull())
        return;
    const std::size_t index = canvas == CanvasBlown ? 0 : 1;
    canvas->SetPicture(pasted);
    canvas->resize(pasted.size());
    // The canvas now shows a real picture, so the column no longer stands for an entry whose
    // picture could not be shown.
    keepsEntrysOwn_[index] = false;
    // Only the column's size and caption follow the picture; the window and the repaired column's place follow at
    // the next fill.
    const ColumnControls controls = Column(index);
    // The fields take the size of the converted picture, which may differ from that of the
    // clipboard's; left and top stay as typed.
    controls.width->setText(QString::number(pasted.width()));
    controls.height->setText(QString::number(pasted.height()));
    BridgeInspectorColumn sized;
    sized.shown = pasted;
    sized.canvasSize = pasted.size();
    controls.caption->setText(BridgeCanvasCaption(controls.captionText, sized));
    MarkChangesMade();
    mySetFocusToCanvasMethod(canvas);
}

void WindowBridgeInspector::ActionEditCopy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !myHighlightedCanvas || myHighlightedCanvas->Picture().isNull())
        return;
    // Copies use the clipouts' colour depth, whereas pasting converts to the internal one.
    clipboard->setImage(BridgeClipboardPicture(
        myHighlightedCanvas->Picture(), InternalImageFormat(settings_.gInternalColorDepthClipouts)));
}
