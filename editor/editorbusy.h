#pragma once

#include <QElapsedTimer>
#include <QObject>

class WindowEditor;

// The editor while a long map-wide operation runs on the event thread and lets events through now and then,
// so that its windows repaint: nothing may change the map under it. While an EditorBusy lives the editor
// answers IsBusy(), every menu command is disabled (its shortcut too) and the map-wide commands refuse to
// start, closing the window and quitting are refused, and input to the editor window (canvas, keys, the map
// name field) is ignored; the view can still be scrolled with the wheel.
class EditorBusy : public QObject {
public:
    explicit EditorBusy(WindowEditor& editor);
    ~EditorBusy() override;
    EditorBusy(const EditorBusy&) = delete;
    EditorBusy& operator=(const EditorBusy&) = delete;

    // Lets pending events be handled: at the first call, then at most once every kEventInterval milliseconds.
    void LetEventsThrough();

    static constexpr int kEventInterval = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowEditor& editor_;
    QElapsedTimer sinceEvents_;
};
