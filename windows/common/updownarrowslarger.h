#pragma once

#include <QWidget>

class QImage;

// A larger two-way arrow button: pressed in its upper half it raises Up, in its lower half Down, once
// per press (holding the button does not repeat). Its picture follows the pointer: a rest picture, a
// hover picture for each half and a pressed picture for each half. The half is decided by the height
// of the picture shown, not by the control's own height.
class UpDownArrowsLarger : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrowsLarger(QWidget* parent = nullptr);

    // The picture shown (one of the five arrow pictures, compared by address), nullptr for none.
    const QImage* Picture() const { return picture_; }
    void SetPicture(const QImage* picture);

signals:
    void Up();
    void Down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool InLowerHalf(int y) const;
    void ShowHover(int y);

    const QImage* picture_ = nullptr;
};
