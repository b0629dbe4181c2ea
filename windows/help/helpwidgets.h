#pragma once

#include <QGroupBox>
#include <QImage>
#include <QLabel>

class QScrollArea;

// A help topic: a group box whose caption is the topic's title. Its controls lie on a page under the caption,
// at their design offsets from the box's corner while the page is not scrolled; when the window is too small for
// them (a narrow window, large text), the page scrolls, so nothing is cut off.
class HelpTopicBox : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kPageLeft = 2;

    HelpTopicBox(const QString& caption, QWidget* parent);

    QWidget* Page() const { return page_; }
    // Where a point of the box lies on the page.
    QPoint ToPage(QPoint inBox) const { return inBox - QPoint(kPageLeft, pageTop_); }
    // The bottom edge of the caption, in the box.
    int CaptionBottom() const;

    // Places the page below the caption, from `top` on, tall enough for contents that end at `contentBottom`
    // (both in the box).
    void SetPageArea(int top, int contentBottom);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceArea();

    QScrollArea* area_ = nullptr;
    QWidget* page_ = nullptr;
    int pageTop_ = 24;
    int contentBottom_ = 0;
};

// A canvas showing a picture (its backdrop). The picture is drawn at its own size from the canvas's top-left
// corner, as far as the canvas reaches; a canvas told to fit its picture draws one that is larger than the canvas
// scaled down, keeping its proportions, so it shows whole.
class HelpCanvas : public QLabel {
    Q_OBJECT
public:
    explicit HelpCanvas(QWidget* parent);

    void SetBackdrop(const QImage& picture);
    const QImage& Backdrop() const { return backdrop_; }
    void SetFitsBackdrop(bool fits);
    // The scale the picture is drawn at: 1, or less for a fitted picture larger than the canvas.
    double Scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage backdrop_;
    bool fits_ = false;
};
