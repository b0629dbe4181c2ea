/*
 * Handles the left half of the tree image window: choosing an overlay picture from the popup or a
 * file, pasting, dropping or dragging it, and setting its hot point. Changes go straight into the
 * application settings, and the offset fields, the preview and the map view are then refreshed
 * from there. Paste runs through the same method as a drop. A dropped or pasted picture, and a hot
 * point that is clicked or reduced, clear the popup's selection because they no longer match a
 * listed entry.
 */
#include "windows/treeimage/windowtreeimage.h"

#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "resources/cursors.h"
#include "resources/pictures.h"
#include "windows/treeimage/treeimagepreview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

namespace {

// These captions are both shown in the contextual menu and compared in ContextualMenuAction, so
// one constant serves both places and they cannot drift apart.
const QString kCopyImage = QStringLiteral("Copy image");
const QString kPasteImage = QStringLiteral("Paste image");

// The overlay picture as an opaque picture of its own size, as the preview shows it and Copy hands it on.
QImage Opaque(const QImage& picture)
{
    // RGB32 has no alpha channel. Callers test for a null picture before they come here.
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void WindowTreeImage::SetPopupNoSelection()
{
    // The blocker keeps this index change from being reported as a choice of the user; index -1
    // shows no entry.
    const QSignalBlocker quiet(popupMenuImage_);
    popupMenuImage_->setCurrentIndex(-1);
}

void WindowTreeImage::ShowOffsets()
{
    offsetHorizontal_->setText(QString::number(settings_.gTreeImageActualOffsetX));
    offsetVertical_->setText(QString::number(settings_.gTreeImageActualOffsetY));
}

void WindowTreeImage::RefreshPreview()
{
    preview_->update();
}

// Entries 0 and 1 set picture, offsets and path together, so the hot point always fits the
// built-in tree. Entry 3 takes a file and leaves the offsets alone.
void WindowTreeImage::PopupMenuImage_Change(int entry)
{
    switch (entry) {
    case 0:
    case 1: {
        const bool ve2 = entry == 0;
        settings_.gTreeImageActualPict = ve2 ? Pictures::testtreeVE2() : Pictures::testtreeVH5();
        settings_.gTreeImageActualOffsetX = ve2 ? 17 : 14;
        settings_.gTreeImageActualOffsetY = ve2 ? 17 : 16;
        // A built-in tree stores a short mark starting with a colon where a chosen file stores its
        // absolute path.
        settings_.gTreeImageActualPath = ve2 ? QStringLiteral(":2") : QStringLiteral(":5");
        ShowOffsets();
        RefreshPreview();
        EditorRedraw();
        return;
    }
    case 3: {
        const QString path = services_.choosePictureFile
            ? services_.choosePictureFile(QStringLiteral(
                "any file;TARGA graphics file;BMP graphics file;JPEG graphics file;PICT graphics file"))
            : QString();
        const QFileInfo file(path);
        // An empty path, which is also what a service that is not installed gives, ends here
        // before any setting is touched.
        if (path.isEmpty() || !IsReadableFile(file))
            return;
        // A file holding no picture the platform reads leaves no overlay picture, its path kept.
        settings_.gTreeImageActualPict = QImageReader(path).read();
        settings_.gTreeImageActualPath = file.absoluteFilePath();
        RefreshPreview();
        SetPopupNoSelection();
        EditorRedraw();
        return;
    }
    default:
        return; // the separator
    }
}

bool WindowTreeImage::EditFieldOffsetHorizontal_KeyDown(const QString& key)
{
    return ApplyNumberField(offsetHorizontal_, key, settings_.gTreeImageActualOffsetX);
}

bool WindowTreeImage::EditFieldOffsetVertical_KeyDown(const QString& key)
{
    return ApplyNumberField(offsetVertical_, key, settings_.gTreeImageActualOffsetY);
}

void WindowTreeImage::BevelButtonHotPoint_Action(int index)
{
    // Member 0 toggles the hot-point mode by itself; member 1 acts and springs back.
    if (index == 1) {
        ReduceByFiveAction();
        reduceFive_->setChecked(false);
    }
}

void WindowTreeImage::ReduceByFiveAction()
{
    // Both offsets shrink together and have no lower bound: 3 and 17 become -2 and 12.
    settings_.gTreeImageActualOffsetX -= 5;
    settings_.gTreeImageActualOffsetY -= 5;
    ShowOffsets();
    SetPopupNoSelection();
    EditorRedraw();
}

bool WindowTreeImage::CanvasData_MouseDown(int x, int y, bool contextual)
{
    if (contextual)
        return false;
    // In hot-point mode the clicked position itself becomes the offset, so a click at 12, 30
    // stores 12 and 30. Otherwise the same press starts dragging the picture out.
    if (hotPoint_->isChecked()) {
        settings_.gTreeImageActualOffsetX = x;
        settings_.gTreeImageActualOffsetY = y;
        ShowOffsets();
        SetPopupNoSelection();
        EditorRedraw();
    }
    else {
        DragObjectAction(x, y);
    }
    return true;
}

void WindowTreeImage::CanvasData_MouseEnter()
{
    // The hot-point cursor is the program's cursor number 150.
    preview_->setCursor(hotPoint_->isChecked() ? Cursors::ByNumber(150) : QCursor(Qt::ArrowCursor));
}

void WindowTreeImage::CanvasData_MouseExit()
{
    preview_->setCursor(Qt::ArrowCursor);
}

bool WindowTreeImage::DropObjectActionPictureToCanvas(const QMimeData* data)
{
    // Missing data, data without an image and an image that converts to nothing all leave the
    // present overlay picture in place.
    if (!data || !data->hasImage())
        return false;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull())
        return false;
    // The path and offsets stay: after the next start the picture of the path is back.
    settings_.gTreeImageActualPict = picture;
    RefreshPreview();
    SetPopupNoSelection();
    EditorRedraw();
    return true;
}

void WindowTreeImage::EditPasteAction()
{
    DropObjectActionPictureToCanvas(QApplication::clipboard()->mimeData());
}

void WindowTreeImage::EditCopyAction()
{
    if (settings_.gTreeImageActualPict.isNull())
        return;
    // The clipboard gets the opaque form, while a drag carries the picture as it is stored.
    QApplication::clipboard()->setImage(Opaque(settings_.gTreeImageActualPict));
}

void WindowTreeImage::DragObjectAction(int x, int y)
{
    if (settings_.gTreeImageActualPict.isNull())
        return;
    // The drag takes ownership of the mime data and has the preview as its parent, so neither is
    // deleted here. Only the pixmap under the pointer is made opaque.
    auto* data = new QMimeData;
    data->setImageData(settings_.gTreeImageActualPict);
    auto* drag = new QDrag(preview_);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(Opaque(settings_.gTreeImageActualPict)));
    drag->setHotSpot(QPoint(x, y));
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction);
}

bool WindowTreeImage::MouseDownConstructCMM(QMenu& menu, int, int)
{
    menu.addAction(kCopyImage);
    if (const QMimeData* clipboard = QApplication::clipboard()->mimeData(); clipboard && clipboard->hasImage())
        menu.addAction(kPasteImage);
    return true;
}

bool WindowTreeImage::ContextualMenuAction(const QString& text)
{
    // Captions with an ampersand run the same actions. The result is true even for a text that
    // matches none of them.
    if (text == kCopyImage || text == QStringLiteral("&Copy"))
        EditCopyAction();
    else if (text == kPasteImage || text == QStringLiteral("&Paste"))
        EditPasteAction();
    return true;
}
