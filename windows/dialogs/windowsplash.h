#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;

// The small sheet that shows the splash's current help text after a contextual click; a click into
// it closes it.
class WindowSheet : public QDialog {
    Q_OBJECT
public:
    explicit WindowSheet(QWidget* parent = nullptr);
    void SetMessage(const QString& text);
    QString Message() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* message_;
};

// The window without a title bar that the program shows while it starts: the splash picture with
// the version near its lower right corner. The start-up work runs through MakeGlobalInits and closes
// the splash itself. Shown again from the preferences window it stays until a plain click into it
// (while the close-on-click test allows it) or Ctrl+W; a contextual click shows the help text of
// the pointer's place in a sheet.
class WindowSplash : public QWidget {
    Q_OBJECT
public:
    // `versionText` is shown near the lower right corner; `closesOnClick` says whether a plain click
    // closes the splash (the application's cancel flag); none means never.
    explicit WindowSplash(
        const QString& versionText, std::function<bool()> closesOnClick = {}, QWidget* parent = nullptr);

    // Paints the splash at once, then runs the start-up work and returns when it has finished.
    void MakeGlobalInits(const std::function<void()>& startUpWork);

    // The text for the help tag and the sheet.
    QString HelpText() const { return helpText_; }
    // The help text for a pointer at x, y (content coordinates), starting from `previous`.
    static QString HelpTextAt(int x, int y, const QString& previous);
    // The eight related tools along the bottom edge, each a name and a one-line description.
    static QStringList ToolEntries();

    // The sheet while it is open, else nullptr.
    WindowSheet* Sheet() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* version_;
    std::function<bool()> closesOnClick_;
    QString helpText_;
};
