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
