#pragma once

#include <QMainWindow>

struct AppSettings;

// The window that edits an elements file as a table. This is its frame: one window at a time, reached through
// Instance(), placed from entry 14 of the window layout, which it keeps when it closes; the table, its menu bar
// and its commands come with the window's own work.
class WindowElementsFileEditor : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 14; // its entry in gCoordsWindows

    // The editor window of the running program, built (not shown) on first use and again after it was closed.
    static WindowElementsFileEditor& Instance();
    static bool Exists();
    // The application names its settings once, before the first Instance().
    static void SetApplicationSettings(AppSettings* settings);

    explicit WindowElementsFileEditor(AppSettings& settings, QWidget* parent = nullptr);

    // True while InitMe applies the stored geometry: nothing is stored meanwhile.
    bool thisWeAreResizingMoving = false;

    void InitMe();
    // Applies entry 14, shows the window and brings it to the front.
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppSettings& settings_;
};
