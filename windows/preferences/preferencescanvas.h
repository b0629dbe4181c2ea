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
