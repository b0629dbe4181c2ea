#pragma once

#include "windows/common/floatingwindow.h"
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class MapClass;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
struct AppSettings;
struct CampaignFileKind;

// What the bridge import needs of the editor window whose map it writes into. The editor side implements
// it; tests fake it.
class BridgeImportHost {
public:
    virtual ~BridgeImportHost() = default;
    // The editor's open map, or null.
    virtual MapClass* Map() const = 0;
    // The tool palette's bridge graphics tool made visible (the palette is made when it does not exist).
    virtual void ShowBridgeTool() = 0;
    // The map's bridges and girders were written: the map view redrawn and a shown bridge inspector filled anew
    // from the map's new first pair.
    virtual void BridgesImported() { }
    // An open dialog: the chosen file's absolute path, empty when cancelled. `filter` names file types.
    virtual QString ChooseFileToOpen(
        const QString& title, const QString& prompt, const QString& actionCaption, const QString& filter)
        = 0;
};

// "Import 'Bridges.azp'": reads a game campaign's Stratmap.txt, Campaign.txt and Bridges.azp (never writing
// them), lists the campaign's maps with their bridges and writes the bridges and girders of the map picked
// into the map open in the editor. Closing it only hides it, so that what was read stays for the next map.
//
// The controls bear the names they have in the design and stand at its places; the resize handler moves
// the list, the Import button and the help texts itself.
class WindowAddBridgesAZP : public FloatingWindow<WindowAddBridgesAZP, QWidget, BridgeImportHost> {
    Q_OBJECT
public:
    // The list's columns.
    enum Column { kMapIdx = 0, kName = 1, kBridgeCount = 2, kImageIdx1 = 3, kImageIdx2 = 4, kColumns = 5 };
    static constexpr int kRecordRole = Qt::UserRole; // column 2's data: the map's whole campaign record

    // The one window, built hidden on first use from the environment the application set.
    static WindowAddBridgesAZP& Instance();
    // `files` answers the open dialogs of the readers (none: every dialog is cancelled).
    static void SetEnvironment(AppSettings* settings, BridgeImportHost* files);

    WindowAddBridgesAZP(AppSettings& settings, BridgeImportHost* files, QWidget* parent = nullptr);
    ~WindowAddBridgesAZP() override;

    // ---- the window's data
    std::vector<QImage> BridgePicts = std::vector<QImage>(4);
    MapClass* myTargetMap = nullptr;
    bool myBridgesAZPloaded = false;
    BridgeImportHost* myTargetWindow = nullptr;

    // ---- handlers
    void ListBox1_Change();
    void PushButtonLoadStratmap_Action();
    void PushButtonLoadCampaign_Action();
    void PushButtonLoadBridgesAZP_Action();
    void PushButtonLoadRecentInstall_Action();
    void PushButtonImport_Action();
    bool _MenuFileClose_Action();
    // True keeps the window: it hides instead, unless the application quits.
    bool Event_CancelClose(bool appQuitting);
    void Event_Resized();

    // ---- readers, target and transfer
    // Each reads the file at `path`, or the one the user chooses when the path names no readable file.
    void LoadStratmapTxt(const QString& path);
    void LoadCampaignTxt(const QString& path);
    void LoadBridgesAZPtoPict(const QString& path, bool showMessages, bool byName, bool alwaysTopDown);
    void InitListbox();
    // False, with the message, when `window` is none or holds no map; the target then stays as it was.
    bool SetTargetMapForImport(BridgeImportHost* window);
    void TransferToTargetMap();
    void CheckForValidRecentlyLoadedFilenames();
    // Enables "Import" exactly when a Bridges.azp was read and a row is selected.
    void ApplyImportButtonRule();

    // ---- the controls
    QLabel* StaticTextHelp1() const { return help1_; }
    QLabel* StaticTextHelp2() const { return help2_; }
    QLabel* StaticTextHelp3() const { return help3_; }
    QTreeWidget* ListBox1() const { return list_; }
    QPushButton* PushButtonLoadStratmap() const { return loadStratmap_; }
    QPushButton* PushButtonLoadCampaign() const { return loadCampaign_; }
    QPushButton* PushButtonLoadBridgesAZP() const { return loadBridges_; }
    QPushButton* PushButtonLoadRecentInstall() const { return loadRecent_; }
    QPushButton* PushButtonImport() const { return import_; }
    QRadioButton* RadioButtonBridgesAZPReadingByName() const { return byName_; }
    QRadioButton* RadioButtonBridgesAZPReadingNaturally() const { return naturally_; }
    QRadioButton* RadioButtonBridgesAZPAlwaysTopDown() const { return topDown_; }
    QRadioButton* RadioButtonBridgesAZPReadingNaturally1() const { return header_; }
    // The selected row, -1 without one.
    int SelectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    // The file of `kind` at `path` when it is a readable file, else the one the user picks, read whole into
    // `bytes`; its path, or empty when the dialog was cancelled or the file could not be read (the user told why).
    QString ReadCampaignFile(const QString& path, const CampaignFileKind& kind, QByteArray& bytes);

    AppSettings& settings_;
    BridgeImportHost* files_ = nullptr;
    QLabel* help1_ = nullptr;
    QLabel* help2_ = nullptr;
    QLabel* help3_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* loadStratmap_ = nullptr;
    QPushButton* loadCampaign_ = nullptr;
    QPushButton* loadBridges_ = nullptr;
    QPushButton* loadRecent_ = nullptr;
    QPushButton* import_ = nullptr;
    QGroupBox* namingBox_ = nullptr;
    QGroupBox* headerBox_ = nullptr;
    QRadioButton* byName_ = nullptr;
    QRadioButton* naturally_ = nullptr;
    QRadioButton* topDown_ = nullptr;
    QRadioButton* header_ = nullptr;
};
