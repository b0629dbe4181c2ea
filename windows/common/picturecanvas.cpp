/*
 * Shows one picture and moves copies of it by drag and drop. A left press is remembered and
 * announced; once the pointer has travelled far enough, the move handler starts a drag carrying
 * the picture as image data. On the receiving canvas the image is unpacked and passed on by
 * signal, while its own picture stays until SetPicture is called.
 */
#include "windows/common/picturecanvas.h"

#include "windows/common/cursorsandclicks.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

PictureCanvas::PictureCanvas(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureCanvas::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QMimeData* PictureCanvas::MimeDataFor(const QImage& picture)
{
    // The caller owns the result until it hands it to a QDrag, which then takes it over.
    auto* data = new QMimeData();
    data->setImageData(picture);
    return data;
}

QImage PictureCanvas::PictureOf(const QMimeData* data)
{
    if (!data || !data->hasImage())
        return QImage();
    return qvariant_cast<QImage>(data->imageData());
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // White shows as white: the picture is drawn over a white ground, whatever its transparent pixels.
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), picture_.size()).intersected(rect()), Qt::white);
    painter.drawImage(0, 0, picture_);
}

void PictureCanvas::enterEvent(QEnterEvent* event)
{
    setCursor(HandOpenCursor());
    QWidget::enterEvent(event);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pressedAt_ = event->position().toPoint();
    emit MouseDown();
    event->accept();
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Release has no handler here, so a press that has ended is forgotten at the next move without
    // the left button.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        pressed_ = false;
        return;
    }
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag runs, so one press starts at most one drag.
    pressed_ = false;
    if (picture_.isNull())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(MimeDataFor(picture_));
    // Only the image under the pointer is reduced: 256 by 64 is shown as 128 by 32, while the data
    // carried keeps full size.
    const QImage thumbnail = picture_.width() > 128 || picture_.height() > 128
        ? picture_.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture_;
    drag->setPixmap(QPixmap::fromImage(thumbnail));
    drag->setDragCursor(HandClosedCursor().pixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction);
}

void PictureCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void PictureCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void PictureCanvas::dropEvent(QDropEvent* event)
{
    const QImage picture = PictureOf(event->mimeData());
    // Image data that yields no picture leaves the drop unaccepted and sends no signal.
    if (picture.isNull())
        return;
    event->acceptProposedAction();
    emit DropObject(picture);
}
