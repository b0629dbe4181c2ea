#pragma once

#include "windows/common/floatingwindow.h"

#include <QPointer>
#include <QWidget>

#include <array>

class EditorHost;
class LayersSupportedWindow;
class QLabel;
class QToolButton;
struct AppSettings;

// The floating "Visible Layers" palette: six toggle buttons that show and hide the picture layers of the
// window it serves (the editor, or the overview window with only "OVM" and "Mines"), and a line telling
// what the editor has selected. It keeps no layer states: a click goes to the served window's
// LayerMenuItemAction, which writes the setting back into the button. It can follow the title bar or
// bottom edge of the window it is bound to; its own place is entry 12 of gCoordsWindows, stored when it
// closes. One palette exists at a time (Instance()); it is built hidden, and closing it ends it.
class WindowLayers : public FloatingWindow<WindowLayers, QWidget, EditorHost> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 12; // its entry in gCoordsWindows
    static constexpr int kLayerCount = 6;

    // The application names its settings and the editor's host once, before the first Instance().
    static WindowLayers& Instance();

    WindowLayers(AppSettings& settings, EditorHost& host, QWidget* parent = nullptr);
    ~WindowLayers() override;

    // ---- controls, by layer number (0 BGM, 1 Interior, 2 Shadow, 3 Trunks, 4 Tree, 5 Color)
    QToolButton* Button(int layer) const;
    QLabel* StaticTextSelected() const { return staticTextSelected_; }
    // Sets a button's pressed state from the program: no click is raised.
    void SetButtonValue(int layer, bool pressed);
    void SetButtonEnabled(int layer, bool enabled);
    // The status line, written only while the palette is visible.
    void ShowSelectedText(const QString& text);

    // ---- the window served
    QWidget* SupportedWindow() const { return supportedWidget_; }
    // Serves `window`: for the editor all six buttons and the status line, for the overview window "OVM"
    // and "Mines" alone; any other window is only kept, and a click then changes nothing.
    void SetSupportedWindow(QWidget* window);
    void ThisBevelButtonAction(int layer, bool visible);

    // ---- placement
    // Right-aligned at the title bar or bottom edge of window `window` (0 to 11) as its entry stores it.
    void FollowParentWindow(int window);
    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void AdjustFontSizeToGlobalProperties();

    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void _CreateControls0();
    QToolButton* CreateButton(int layer, const char* name, int left, const char* caption, const char* helpTag);

    AppSettings& settings_;
    EditorHost& host_;
    std::array<QToolButton*, kLayerCount> buttons_ {};
    QLabel* staticTextSelected_ = nullptr;
    QPointer<QWidget> supportedWidget_;
    LayersSupportedWindow* supported_ = nullptr;
};
