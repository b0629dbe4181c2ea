#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/common/hooklist.h"
#include "windows/help/helpcontroldesigns.h"
#include "windows/help/helplayout.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class HelpCanvas;
class HelpTopicBox;
class HelpTopicList;
class QGroupBox;
struct AppSettings;

// One control of the help window: the widget, how it was designed (name, index, kind, place) and the topic box it
// lies in, if any.
struct HelpControl {
    QWidget* widget = nullptr;
    const HelpControlDesign* design = nullptr;
    HelpTopicBox* box = nullptr;
};

// The help window: the topic list on the left, the text size buttons below it, and on the right the one topic
// whose caption is the selected row's text. Each topic is a group box; the tools folder holds a page per tool of
// the tool palette, the "File formats" folder three pages. The window keeps its place, size and text size in
// entry 9 of the window layout. One exists at a time (Instance()); closing it ends it, and the next use builds it
// anew with both folders collapsed and the news on show.
class WindowHelp : public FloatingWindow<WindowHelp, QMainWindow> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 9; // its entry in gCoordsWindows
    static constexpr int kControlCount = 175;

    // The help window of the running program, built (not shown) on first use and again after it was closed.
    static WindowHelp& Instance();
    // The application names its settings once, before the first Instance().
    // The application's work on each new window before it opens: the shared menu bar, the close command and the
    // services below.
    static void SetServicesInstaller(std::function<void(WindowHelp&)> installer);

    // A window of its own, for tests and for Instance(): built and opened, not shown.
    explicit WindowHelp(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowHelp() override;

    // What the window asks of the application.
    struct Services {
        // Gives the Edit menu's cut, copy, paste, clear and define items their plain captions.
        std::function<void()> setPlainEditCaptions;
    } services;

    // True while InitMe applies the stored geometry and fonts: nothing is stored meanwhile.

    AppSettings& Settings() const { return settings_; }
    // The size of the content area below the menu bar, which the layout follows.
    QSize ContentSize() const;

    // ---- controls, in creation order; by name, and by name and index for the members of a control set
    int ControlCount() const { return int(controls_.size()); }
    const HelpControl& ControlAt(int position) const { return controls_.at(size_t(position)); }
    // None for a name or index without a control.
    QWidget* Control(const QString& name, int index = -1) const;
    template <class T> T* ControlAs(const QString& name, int index = -1) const
    {
        return qobject_cast<T*>(Control(name, index));
    }
    HelpTopicList* ListBoxMainLeft() const { return list_; }
    QGroupBox* GroupBox(const QString& name, int index = -1) const;

    // ---- placement
    void InitMe();
    void ShowMeNow();
    // Shows the window and brings it to the front where it is, at its size and text size.
    void ShowInFront();
    void TransferWindowSizeToGlobalProperties();

    // ---- layout and text size
    void SetToFontSize(int size);
    void SetToFontName(const QString& name);
    void AlignAllGroupBoxes();
    void AdjustGroupBoxContents();
    void HideAllGroupBoxes();

    // ---- topics
    void InitHelpTexts();
    void InitListBoxMainLeft();
    void ExpandHelpRowAction(int row);
    void CollapseHelpRow(int row);

    // ---- events and handlers
    void Event_Open();
    void Event_Activate();
    void Event_Close();
    void Event_Resized();
    bool _MenuFileClose_Action();
    void ListBoxMainLeft_Change();
    void ListBoxMainLeft_ExpandRow(int row);
    void ListBoxMainLeft_CollapseRow(int row);
    void ListBoxMainLeft_DoubleClick();
    bool ListBoxMainLeft_MouseWheel(int deltaX, int deltaY);
    bool StaticTextTerrLink_MouseDown(int x, int y);
    void BevelButtonFontSizeIncrase_Action();
    void BevelButtonFontSizeDecrease_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void CreateControl(const HelpControlDesign& design);
    QWidget* ParentFor(const HelpControlDesign& design, HelpTopicBox** box) const;
    void FitTopics();
    void FitTopic(HelpTopicBox* box, const HelpLayout& layout);
    void FitToolsIllustration();
    void FitMapSizesColumns();
    void StepFontSize(int step);
    int MenuBarHeight() const;

    AppSettings& settings_;
    QWidget* content_ = nullptr;
    HelpTopicList* list_ = nullptr;
    std::vector<HelpControl> controls_;
    std::vector<HelpTopicBox*> boxes_;
};

// Every hook of WindowHelp::Services, for the check that the application installs them all.
inline constexpr std::tuple kWindowHelpServicesHooks {
    Hook { "setPlainEditCaptions", &WindowHelp::Services::setPlainEditCaptions },
};
static_assert(ListsEveryMember<WindowHelp::Services>(kWindowHelpServicesHooks),
    "a hook of WindowHelp::Services is missing from its list");

// Opens the help window at a row of its topic list: shows it (applying entry 9 first when `applySavedEntry`, else
// where it is), expands the tools folder when the row is one of its tool pages (12 to 43) and the folder is
// collapsed, and selects the row, which shows its topic. The Help menu, the other windows' help buttons and the
// tool palette open their topics through it. False when there is no topic list to select in.
bool OpenHelpAt(int row, bool applySavedEntry);

// The row of the tool page about palette button `tool` (1 to 30: row 11 + tool); -1 for button 0, which opens the
// preferences, and for any other number.
int HelpRowOfToolButton(int tool);
