/*
 * Implements a captioned box with a scrolling page and a label that paints a picture. In the box,
 * a new page area and a resize both end in PlaceArea, which sizes the scroll area and the page
 * together. In the canvas, the setters store their value and ask for a repaint, and paintEvent
 * takes the size from Scale.
 */
#include "windows/help/helpwidgets.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

HelpTopicBox::HelpTopicBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
    , area_(new QScrollArea(this))
    , page_(new QWidget)
{
    area_->setObjectName(QStringLiteral("TopicPageArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // PlaceArea sets the page's size; a resizable area would fit the page to the viewport instead.
    area_->setWidgetResizable(false);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidget(page_);
    // the box's own background shows through the page
    area_->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which takes over the page and turns its background filling on.
    page_->setAutoFillBackground(false);
    page_->setObjectName(QStringLiteral("TopicPage"));
    PlaceArea();
}

int HelpTopicBox::CaptionBottom() const
{
    return QFontMetrics(font()).height() + 2;
}

void HelpTopicBox::SetPageArea(int top, int contentBottom)
{
    pageTop_ = top;
    contentBottom_ = contentBottom;
    PlaceArea();
}

void HelpTopicBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    PlaceArea();
}

void HelpTopicBox::PlaceArea()
{
    const int width = std::max(0, this->width() - 2 * kPageLeft);
    const int height = std::max(0, this->height() - pageTop_ - 3);
    area_->setGeometry(kPageLeft, pageTop_, width, height);
    constexpr int kBottomMargin = 8;
    // In a box 300 high with the page top at 24, the area is 273 high. Contents ending at 400 give
    // a page of 384, which scrolls; contents ending at 200 give 273, which does not.
    page_->resize(width, std::max(height, contentBottom_ - pageTop_ + kBottomMargin));
}

HelpCanvas::HelpCanvas(QWidget* parent)
    : QLabel(parent)
{
}

void HelpCanvas::SetBackdrop(const QImage& picture)
{
    backdrop_ = picture;
    update();
}

void HelpCanvas::SetFitsBackdrop(bool fits)
{
    fits_ = fits;
    update();
}

double HelpCanvas::Scale() const
{
    if (!fits_ || backdrop_.isNull() || backdrop_.width() <= 0 || backdrop_.height() <= 0)
        return 1.0;
    // The tighter side decides: a 400x300 picture on a 200x240 canvas gets min(1, 0.5, 0.8) = 0.5
    // and is drawn 200x150.
    return std::min({ 1.0, double(width()) / backdrop_.width(), double(height()) / backdrop_.height() });
}

void HelpCanvas::paintEvent(QPaintEvent*)
{
    if (backdrop_.isNull())
        return;
    QPainter painter(this);
    const double scale = Scale();
    if (scale >= 1.0) {
        painter.drawImage(QPoint(0, 0), backdrop_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(0, 0, backdrop_.width() * scale, backdrop_.height() * scale), backdrop_, QRectF(backdrop_.rect()));
}
