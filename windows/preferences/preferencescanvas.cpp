/*
 * Draws two plain widgets from stored values: a picture or a filled frame. Each setter stores its
 * value and asks for a repaint.
 */
#include "windows/preferences/preferencescanvas.h"

#include <QPainter>

PreferencesCanvas::PreferencesCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void PreferencesCanvas::SetBackdrop(const QImage& picture)
{
    backdrop_ = picture;
    update();
}

void PreferencesCanvas::paintEvent(QPaintEvent*)
{
    if (backdrop_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backdrop_);
}

PreferencesRectangle::PreferencesRectangle(QWidget* parent)
    : QWidget(parent)
{
}

void PreferencesRectangle::SetFillColor(QRgb color)
{
    // Rebuilding the color drops its alpha: 0x00102030 is stored as 0xFF102030.
    fill_ = qRgb(qRed(color), qGreen(color), qBlue(color));
    update();
}

void PreferencesRectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(fill_));
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past its rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
