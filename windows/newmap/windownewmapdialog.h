#pragma once

#include "windows/common/hooklist.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDownArrowsLarger;
struct AppSettings;

// What the new map dialog reaches of the rest of the program; each may be left empty (tests leave most of
// them so), and then that step is skipped.
struct NewMapDialogServices {
    std::function<QString(const QString& kind)> chooseGraphicsFile; // "Select a BGM file"; empty when cancelled
    std::function<QString()> chooseTargaFile;
    std::function<QString()> choosePictureFile;
    // The editor set up for the new map of the new-map settings; false when it was not (the editor told why).
    std::function<bool()> createNewMap;
    std::function<void()> showEditor; // the editor brought to the front
};

// Every hook of NewMapDialogServices, for the check that the application installs them all.
inline constexpr std::tuple kNewMapDialogServicesHooks {
    Hook { "chooseGraphicsFile", &NewMapDialogServices::chooseGraphicsFile },
    Hook { "chooseTargaFile", &NewMapDialogServices::chooseTargaFile },
    Hook { "choosePictureFile", &NewMapDialogServices::choosePictureFile },
    Hook { "createNewMap", &NewMapDialogServices::createNewMap },
    Hook { "showEditor", &NewMapDialogServices::showEditor },
};
static_assert(ListsEveryMember<NewMapDialogServices>(kNewMapDialogServicesHooks),
    "a hook of NewMapDialogServices is missing from its list");

// The "Create new map" dialog: the map type, the size in deployment tiles with arrows beside the fields and,
// for VE2 maps, the map slot; at the right, opened by the triangle or "use graphic ->", the size templates
// (a background file's header, a 16-bit TARGA or a picture file) with a preview. Create hands the choice to
// the editor through the new-map settings (gNewCreateType, gNewCreateWidth, gNewCreateHeight,
// gNewCreateVE2Slot, gNewCreateBackPict), which keep their values after the dialog closes. One dialog
// exists at a time (Instance()); closing it ends it, so each File > New starts afresh.
class WindowNewMapDialog : public QDialog {
    Q_OBJECT
public:
    static WindowNewMapDialog& Instance();
    static bool Exists();
    static void SetApplicationSettings(AppSettings* settings);
    static void SetServices(NewMapDialogServices services);
    // The services the application installed, for the check that it installed them all.
    static const NewMapDialogServices& Services();

    WindowNewMapDialog(AppSettings& settings, NewMapDialogServices services, QWidget* parent = nullptr);
    ~WindowNewMapDialog() override;

    int myActualVE2Slot = 0;

    // ---- controls, by the names of the dialog's design
    QComboBox* PopupMenuType() const { return popupMenuType_; }
    QLineEdit* EditFieldWidth() const { return editFieldWidth_; }
    QLineEdit* EditFieldHeight() const { return editFieldHeight_; }
    QLineEdit* EditFieldSlot() const { return editFieldSlot_; }
    QLabel* StaticTextSlot() const { return staticTextSlot_; }
    QLabel* StaticTextErrorMessage() const { return staticTextErrorMessage_; }
    QLabel* StaticTextMapSizeMessage() const { return staticTextMapSizeMessage_; }
    QPushButton* PushButtonCancel() const { return pushButtonCancel_; }
    QPushButton* PushButtonCreate() const { return pushButtonCreate_; }
    QPushButton* PushButtonTemplate() const { return pushButtonTemplate_; }
    QPushButton* PushButtonLoadBGM() const { return pushButtonLoadBGM_; }
    QPushButton* PushButtonLoadTARGA() const { return pushButtonLoadTARGA_; }
    QPushButton* PushButtonLoadGraphicFile() const { return pushButtonLoadGraphicFile_; }
    UpDownArrowsLarger* LittleArrowsWidth() const { return littleArrowsWidth_; }
    UpDownArrowsLarger* LittleArrowsHeight() const { return littleArrowsHeight_; }
    QLabel* CanvasMMM() const { return canvasMMM_; }
    QToolButton* DisclosureTriangle1() const { return disclosureTriangle1_; }
    QCheckBox* CheckBoxUseImageAsBGM() const { return checkBoxUseImageAsBGM_; }
    // The preview shown in CanvasMMM; null while it shows none.
    const QImage& Preview() const { return preview_; }
    // Every control in creation order (27).
    const QList<QWidget*>& Controls() const { return controls_; }

    // ---- handlers
    void PopupMenuType_Change();
    void EditFieldWidth_TextChange();
    void EditFieldHeight_TextChange();
    void EditFieldSlot_TextChange();
    void EditFieldSlot_LostFocus();
    void PushButtonCancel_Action();
    void PushButtonCreate_Action();
    void LittleArrowsWidthPressedUpAction();
    void LittleArrowsWidthPressedDownAction();
    void LittleArrowsHeightPressedUpAction();
    void LittleArrowsHeightPressedDownAction();
    void PushButtonTemplate_Action();
    void PushButtonLoadBGM_Action();
    void PushButtonLoadTARGA_Action();
    void PushButtonLoadGraphicFile_Action();
    void DisclosureTriangle1_Action();
    void DisplayMapSizeInPixels();
    void ShowTemplateArea(bool show);

    // ---- the size templates; an empty path (the chooser cancelled) does nothing
    void LoadMapSizeFromBGM(const QString& path, int expectedType);
    void LoadMapSizeFromTARGA(const QString& path);
    void LoadMapSizeFromGraphicsFile(const QString& path);
    void CreateMiniMapFromPictFast(const QImage& picture);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    void WriteTemplateSizes(
        std::int64_t width, std::int64_t height, const QString& words, const std::function<void()>& pictureStep);
    void LoadMapSizeFromPicture(const QString& path, bool targa);
    QLabel* CreateLabel(const char* name, const QString& text, const QRect& place);
    QPushButton* CreateButton(const char* name, const QString& caption, const QRect& place, const QString& tip);
    QLineEdit* CreateField(const char* name, const QRect& place);
    template <class Control> Control* Add(Control* control, const char* name, const QRect& place);

    AppSettings& settings_;
    NewMapDialogServices services_;
    QList<QWidget*> controls_;
    QImage preview_;
    QComboBox* popupMenuType_ = nullptr;
    QLineEdit* editFieldWidth_ = nullptr;
    QLineEdit* editFieldHeight_ = nullptr;
    QLineEdit* editFieldSlot_ = nullptr;
    QLabel* staticTextSlot_ = nullptr;
    QLabel* staticTextErrorMessage_ = nullptr;
    QLabel* staticTextMapSizeMessage_ = nullptr;
    QPushButton* pushButtonCancel_ = nullptr;
    QPushButton* pushButtonCreate_ = nullptr;
    QPushButton* pushButtonTemplate_ = nullptr;
    QPushButton* pushButtonLoadBGM_ = nullptr;
    QPushButton* pushButtonLoadTARGA_ = nullptr;
    QPushButton* pushButtonLoadGraphicFile_ = nullptr;
    UpDownArrowsLarger* littleArrowsWidth_ = nullptr;
    UpDownArrowsLarger* littleArrowsHeight_ = nullptr;
    QLabel* canvasMMM_ = nullptr;
    QToolButton* disclosureTriangle1_ = nullptr;
    QCheckBox* checkBoxUseImageAsBGM_ = nullptr;
    bool closed_ = false; // closed, its deletion pending
};
