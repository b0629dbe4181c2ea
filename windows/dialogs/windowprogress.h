#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The one progress window of long operations: a bar, a line naming the step and, for operations
// that may be cancelled, a hint and a "Cancel" button. It blocks the user's other windows but not the
// code that shows it; the operation runs on and repaints it through Init and MakeProgress. The window
// never stops an operation: Cancel (also Escape and Ctrl+.) only raises the cancel flag, which the
// operation polls while it lets events through.
class WindowProgress : public QDialog {
    Q_OBJECT
public:
    // `setCancelFlag` receives false when the window is made and true when Cancel is pressed.
    explicit WindowProgress(std::function<void(bool)> setCancelFlag, QWidget* parent = nullptr);

    // A new phase: bar maximum and value 0, its text, hint and Cancel shown only when cancelAllowed;
    // painted at once.
    void Init(int maximum, const QString& text, bool cancelAllowed);
    // Moves the bar and paints at once. A value outside the bar's range shows as the nearest end.
    void MakeProgress(int value);
    // The operation's own text line (the LOS calculation writes its expected time there).
    void SetText(const QString& text);

    int Maximum() const;
    int Value() const { return value_; }

private:
    void PressCancel();
    void PaintNow();

    std::function<void(bool)> setCancelFlag_;
    QProgressBar* bar_;
    QLabel* text_;
    QLabel* hint_;
    QPushButton* cancel_;
    int value_ = 0;
};
