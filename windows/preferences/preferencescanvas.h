#pragma once

#include <QImage>
#include <QWidget>

// A canvas of the preferences window: it shows its backdrop picture at its top left corner.
class PreferencesCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesCanvas(QWidget* parent = nullptr);

    const QImage& Backdrop() const { return backdrop_; }
    void SetBackdrop(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage backdrop_;
};

// A rectangle of the preferences window: its fill colour inside a black border of one pixel. The Colors page's
// swatches.
class PreferencesRectangle : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesRectangle(QWidget* parent = nullptr);

    QRgb FillColor() const { return fill_; }
    void SetFillColor(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb fill_ = 0xFFFFFFFF;
};
