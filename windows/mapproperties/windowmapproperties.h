#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/common/hooklist.h"
#include "windows/mapproperties/mappropertiestexts.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
struct AppSettings;

// What the "Map properties" window reaches of the rest of the program; each may be left empty (tests leave
// most of them so), and then that step is skipped.
struct MapPropertiesServices {
    // The application's menu bar in the window, and its items bound to the window's handlers while it is in
    // front (a handler answering false lets the application's own run after it).
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
    // What the window shows: the editor's open map and pictures, settings and the meta comment count.
    std::function<MapPropertiesSource()> source;
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
    std::function<void()> resetEditCaptions;
    // The buttons' work, each run only while a map is open.
    std::function<void()> rescanTrees;
    std::function<void()> showRoofInspector;
    std::function<void()> checkRoofs;
    std::function<void()> showBridgeInspector;
    std::function<void()> showMetaComments;
};

// Every hook of MapPropertiesServices, for the check that the application installs them all.
inline constexpr std::tuple kMapPropertiesServicesHooks {
    Hook { "installMenuBar", &MapPropertiesServices::installMenuBar },
    Hook { "bindMenuItem", &MapPropertiesServices::bindMenuItem },
    Hook { "source", &MapPropertiesServices::source },
    Hook { "resetEditCaptions", &MapPropertiesServices::resetEditCaptions },
    Hook { "rescanTrees", &MapPropertiesServices::rescanTrees },
    Hook { "showRoofInspector", &MapPropertiesServices::showRoofInspector },
    Hook { "checkRoofs", &MapPropertiesServices::checkRoofs },
    Hook { "showBridgeInspector", &MapPropertiesServices::showBridgeInspector },
    Hook { "showMetaComments", &MapPropertiesServices::showMetaComments },
};
static_assert(ListsEveryMember<MapPropertiesServices>(kMapPropertiesServicesHooks),
    "a hook of MapPropertiesServices is missing from its list");

// The "Map properties" window: a read-only view of the editor's open map, its type and scale, every file of
// its set with a mark while that part has unsaved changes, its sizes and its counts, with buttons that
// recount the trees, open the roof and bridge inspectors, check the roofs and open the meta comments. One
// window exists at a time (Instance()); it is built hidden and closing it ends it. Its place and size are
// entry 6 of gCoordsWindows, applied whenever it is shown and stored only when it closes.
class WindowMapProperties : public FloatingWindow<WindowMapProperties, QMainWindow, void, MapPropertiesServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 6;
    static constexpr QSize kContentSize { 446, 440 };
    static constexpr QSize kLargestContentSize { 700, 440 };

    static WindowMapProperties& Instance();
    // The services the application installed, for the check that it installed them all.

    WindowMapProperties(AppSettings& settings, MapPropertiesServices services, QWidget* parent = nullptr);
    ~WindowMapProperties() override;


    // ---- controls, by the names of the window's design (53)
    QWidget* Control(const QString& name) const { return controls_.value(name); }
    QLabel* Output(const QString& name) const;
    QWidget* Content() const { return content_; }
    QToolButton* DisclosureTriangle1() const { return disclosureTriangle1_; }
    const QList<QWidget*>& Controls() const { return ordered_; }

    // ---- refreshes: the whole window, or the roof, bridge or meta comment lines; also while hidden
    void UpdateProperties();
    void UpdateRoofProperties();
    void UpdateBridgeProperties();
    void UpdateMetaCommentsProperties();

    // ---- placement
    void ShowMeNow();
    void InitMe();
    void TransferWindowSizeToGlobalProperties();
    void UpdateStringWidths();

    // ---- events and handlers
    void Event_Open();
    void Event_Activate();
    void Event_Resized();
    void Event_Close();
    void DisclosureTriangle1_Action();
    void PushButtonUpdateTreeCount_Action();
    void PushButtonShowRoofInformations_Action();
    void PushButtonCheckRoofs_Action();
    void PushButtonShowBridgeInformations_Action();
    void PushButtonEditMetaComments_Action();
    bool _MenuFileClose_Action();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers();
    QLabel* CreateText(const QString& name, const QString& text, int left, int top, int width, int points = 12);
    QWidget* CreateCanvas(const QString& name, int left, int top);
    QPushButton* CreateButton(const QString& name, const QString& caption, int left, int top, int width);
    void SetText(const char* name, const QString& text);
    void SetMark(const char* name, bool shown);
    int MenuBarHeight() const;
    MapPropertiesTexts Texts() const;
    bool HasMap() const;

    AppSettings& settings_;
    MapPropertiesServices services_;
    QWidget* content_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QList<QWidget*> ordered_;
    QToolButton* disclosureTriangle1_ = nullptr;
    bool closed_ = false; // closed, its deletion pending
};
