#pragma once

#include "windows/common/floatingwindow.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
struct AppSettings;

// "Modify user interface texts": the two captions of one element file slot, the one beside the slot in the
// preferences window and the one the tool palette's elements button shows while the slot is in use. It opens
// over the preferences window, which waits for it, and returns at once; Apply or Cancel finish the work.
class WindowUITexts : public FloatingWindow<WindowUITexts, QDialog> {
    Q_OBJECT
public:
    // The window of the running program, built on first use and again after it was closed.
    static WindowUITexts& Instance();

    explicit WindowUITexts(AppSettings& settings, QWidget* parent = nullptr);

    int ThisSlotUsed = 0;

    QLineEdit* EditField1() const { return editField1_; }
    QLineEdit* EditField2() const { return editField2_; }
    QPushButton* PushButtonApply() const { return apply_; }
    QPushButton* PushButtonCancel() const { return cancel_; }

    // Opens the window for slot `slot` (0 to 10); any other number does nothing.
    void ShowMeNow(int slot);
    void PushButtonApply_Action();
    void PushButtonCancel_Action();

private:
    AppSettings& settings_;
    QLineEdit* editField1_ = nullptr;
    QLineEdit* editField2_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
