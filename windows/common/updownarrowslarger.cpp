/*
 * Draws a two-part arrow button from whole pictures and signals Up or Down according to the half
 * pressed. The mouse handlers choose a picture for the hover, pressed or resting state, and
 * SetPicture repaints only when it differs from the current one.
 */
#include "windows/common/updownarrowslarger.h"

#include "resources/pictures.h"

#include <QMouseEvent>
#include <QPainter>

UpDownArrowsLarger::UpDownArrowsLarger(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpDownArrowsLarger"));
    // Without tracking, moves arrive only while a button is held, and the hover pictures would not
    // appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(19, 29);
    SetPicture(&Pictures::UpDownButtonBasis());
}

void UpDownArrowsLarger::SetPicture(const QImage* picture)
{
    // Pictures are compared by address and only the address is kept, so they must outlive the
    // widget.
    if (picture_ == picture)
        return;
    picture_ = picture;
    update();
}

bool UpDownArrowsLarger::InLowerHalf(int y) const
{
    // For a picture 29 high the limit is 14: y 14 counts as upper, y 15 as lower.
    return y > picture_->height() / 2;
}

void UpDownArrowsLarger::ShowHover(int y)
{
    SetPicture(InLowerHalf(y) ? &Pictures::UpDownButtonDMouseOver() : &Pictures::UpDownButtonUMouseOver());
}

void UpDownArrowsLarger::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, *picture_);
}

void UpDownArrowsLarger::mouseMoveEvent(QMouseEvent* event)
{
    // while the button is held the pressed picture stays, wherever the pointer goes
    if (!picture_ || event->buttons() != Qt::NoButton)
        return;
    ShowHover(int(event->position().y()));
}

void UpDownArrowsLarger::mousePressEvent(QMouseEvent* event)
{
    if (!picture_)
        return;
    if (InLowerHalf(int(event->position().y()))) {
        SetPicture(&Pictures::UpDownButtonDown());
        emit Down();
    }
    else {
        SetPicture(&Pictures::UpDownButtonUp());
        emit Up();
    }
}

void UpDownArrowsLarger::mouseReleaseEvent(QMouseEvent* event)
{
    if (picture_)
        ShowHover(int(event->position().y()));
}

void UpDownArrowsLarger::leaveEvent(QEvent*)
{
    SetPicture(&Pictures::UpDownButtonBasis());
}
