/*
 * Supplies what forms with two picture canvases have in common: design controls, canvas selection
 * and window handling. A derived window creates the focus frame and its canvases, then passes the
 * canvases to SetCanvases, which ties their presses to the selection and their drops to the
 * window's callback. The selected canvas is held in `myHighlightedCanvas`, and the frame is shown
 * or hidden along with it.
 */
#include "windows/common/pictureformwindow.h"

#include "windows/common/picturecanvas.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QFont DesignFont(const QFont& base, int size, bool bold)
{
    QFont font = base;
    // One pixel is added to the design size, so a size of 10 gives 11 pixels.
    font.setPixelSize(size + 1);
    font.setBold(bold);
    return font;
}

QLineEdit* NewDesignField(QWidget* parent, const QString& name, QRect place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFont(DesignFont(field->font(), 10));
    field->setTextMargins(1, 0, 1, 0);
    return field;
}

PictureFormWindow::PictureFormWindow(QWidget* parent)
    : QMainWindow(parent)
{
}

void PictureFormWindow::CreateWriteBackButton(QWidget* content, std::function<void()> clicked)
{
    PushButtonWriteBack = new QPushButton(QStringLiteral("Store changes back"), content);
    PushButtonWriteBack->setObjectName(QStringLiteral("PushButtonWriteBack"));
    PushButtonWriteBack->setGeometry(403, 251, 154, 21);
    PushButtonWriteBack->setFont(DesignFont(PushButtonWriteBack->font(), 12));
    PushButtonWriteBack->setToolTip(
        QStringLiteral("you must use this button to transfer your changes to your map in the main window"));
    PushButtonWriteBack->setAutoDefault(false);
    connect(PushButtonWriteBack, &QPushButton::clicked, this, std::move(clicked));
}

void PictureFormWindow::CreateChangesMadeLabel(QWidget* content, const char* text)
{
    StaticTextChangesMade = new QLabel(QString::fromLatin1(text), content);
    StaticTextChangesMade->setObjectName(QStringLiteral("StaticTextChangesMade"));
    StaticTextChangesMade->setGeometry(390, 230, 180, 20);
    StaticTextChangesMade->setFont(DesignFont(StaticTextChangesMade->font(), 10, true));
    StaticTextChangesMade->setAlignment(Qt::AlignCenter);
    StaticTextChangesMade->setStyleSheet(QStringLiteral("color: rgb(232, 7, 5);"));
    StaticTextChangesMade->hide();
}

void PictureFormWindow::CreateFocusFrame(QWidget* content, int canvasTop)
{
    RectangleForFocus = new QFrame(content);
    RectangleForFocus->setObjectName(QStringLiteral("RectangleForFocus"));
    RectangleForFocus->setGeometry(116, canvasTop, 100, 100);
    // The selector names the object, so the background and border apply to this frame alone.
    RectangleForFocus->setStyleSheet(
        QStringLiteral("#RectangleForFocus { background: white; border: 2px solid rgb(0, 255, 255); }"));
    RectangleForFocus->setFocusPolicy(Qt::NoFocus);
    RectangleForFocus->hide();
}

void PictureFormWindow::SetCanvases(PictureCanvas* first, PictureCanvas* second,
    std::function<void(const QImage& picture, PictureCanvas* canvas)> dropped)
{
    // Kept so that taking the selection away can tell a focused canvas from a focused edit field.
    canvases_ = { first, second };
    for (PictureCanvas* canvas : canvases_) {
        connect(canvas, &PictureCanvas::MouseDown, this, [this, canvas] { mySetFocusToCanvasMethod(canvas); });
        // The lambda holds its own copy of `dropped` and the canvas pointer, so the callback
        // learns which canvas received the picture.
        connect(canvas, &PictureCanvas::DropObject, this,
            [dropped, canvas](const QImage& picture) { dropped(picture, canvas); });
    }
}

// CreateFocusFrame must have run before this, as both paths use the frame.
void PictureFormWindow::mySetFocusToCanvasMethod(PictureCanvas* canvas)
{
    myHighlightedCanvas = canvas;
    if (canvas) {
        const int border = 2;
        // The frame exceeds the canvas by its border on all sides: a canvas at 118, 40 of 96 by 96
        // gets a frame at 116, 38 of 100 by 100.
        RectangleForFocus->setGeometry(
            canvas->x() - border, canvas->y() - border, canvas->width() + 2 * border, canvas->height() + 2 * border);
        RectangleForFocus->show();
        canvas->update();
        canvas->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus leaves a canvas; an edit field that has it keeps it.
    if (QWidget* focus = focusWidget(); focus && (focus == canvases_[0] || focus == canvases_[1]))
        focus->clearFocus();
    RectangleForFocus->hide();
}

void PictureFormWindow::ShowMeNow()
{
    // The place is set before the window is shown, so it does not appear elsewhere first and then
    // jump.
    InitMe();
    show();
    raise();
    activateWindow();
}

QSize PictureFormWindow::ContentSize() const
{
    return QSize(width(), height() - MenuBarHeight());
}

void PictureFormWindow::SetContentHeight(int height)
{
    // The inverse of ContentSize: with a menu bar of 20, a content height of 280 makes the window
    // 300 high.
    resize(width(), height + MenuBarHeight());
}

void PictureFormWindow::SetContentWidth(int width)
{
    resize(width, height());
}

void PictureFormWindow::changeEvent(QEvent* event)
{
    // Qt sends this event both when the window gains and when it loses activation; isActiveWindow
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

void PictureFormWindow::closeEvent(QCloseEvent* event)
{
    // The window's size is handed over before the base class handles the close.
    TransferWindowSizeToGlobalProperties();
    QMainWindow::closeEvent(event);
}

void PictureFormWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press on a canvas is accepted there and does not arrive here, so selecting a canvas
    // is not undone at once.
    mySetFocusToCanvasMethod(nullptr);
    QMainWindow::mousePressEvent(event);
}
