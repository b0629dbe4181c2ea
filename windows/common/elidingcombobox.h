#pragma once

#include <QComboBox>

// A popup narrower than its rows: closed, it shows as much of the chosen row as fits, ending in an ellipsis;
// open, its list is wide enough for every row.
class ElidingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;
};
