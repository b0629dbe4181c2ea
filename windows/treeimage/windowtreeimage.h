#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/treeimage/treeimageservices.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QToolButton;
class TreeImageFrame;
class TreeImagePreview;
struct AppSettings;

// The "Tree image overlay" window. Its left side chooses the overlay picture that the map view draws on
// tree elements (two built-in trees, a picture file, the clipboard or a drop) and its hot point (typed,
// clicked in the preview or moved by five pixels); its right side loads and unloads the game's sprite file
// "Terrain" and holds the sprite display settings. The window keeps nothing itself: every control shows
// and writes a setting of the application, and a change redraws the map view while its tree image layer
// is on. Number fields apply on Return only. One window exists at a time (Instance()); closing it ends it,
// and its place is not remembered.
class WindowTreeImage : public FloatingWindow<WindowTreeImage, QMainWindow, void, TreeImageServices> {
    Q_OBJECT
public:
    static WindowTreeImage& Instance();
    // The services the application installed, for the check that it installed them all.

    WindowTreeImage(AppSettings& settings, TreeImageServices services, QWidget* parent = nullptr);
    ~WindowTreeImage() override;

    // ---- controls, by the names of the window's design
    QWidget* Content() const { return content_; }
    TreeImageFrame* RoundRectangle1() const { return frame_; }
    TreeImagePreview* CanvasData() const { return preview_; }
    QComboBox* PopupMenuImage() const { return popupMenuImage_; }
    QLineEdit* EditFieldOffsetHorizontal() const { return offsetHorizontal_; }
    QLineEdit* EditFieldOffsetVertical() const { return offsetVertical_; }
    QToolButton* BevelButtonHotPoint(int index) const { return index == 0 ? hotPoint_ : index == 1 ? reduceFive_ : nullptr; }
    QToolButton* BevelButtonLoadSprites() const { return loadSprites_; }
    QToolButton* BevelButtonUnloadSprites() const { return unloadSprites_; }
    QCheckBox* CheckBoxAutoLoadTerrainSprites() const { return autoLoad_; }
    QLineEdit* EditFieldOffsetSpritesHorizontal() const { return spritesHorizontal_; }
    QLineEdit* EditFieldOffsetSpritesVertical() const { return spritesVertical_; }
    QLineEdit* EditFieldOffsetSpritesShadowCover() const { return spritesShadowCover_; }
    QCheckBox* CheckBoxSpriteLayerSolid() const { return layerSolid_; }
    QCheckBox* CheckBoxSpriteLayerShadow() const { return layerShadow_; }
    QLabel* StaticTextSpritesHeaderIDFound() const { return headerIDFound_; }
    QLabel* StaticTextSpritesCount() const { return spritesCount_; }
    QLabel* StaticTextSpritesPathLoaded() const { return pathLoaded_; }
    // Every control in creation order (35).
    const QList<QWidget*>& Controls() const { return controls_; }

    // ---- the left side: overlay picture and hot point
    void PopupMenuImage_Change(int entry);
    // A key typed into an offset field; true when it was Return, which applies the field and is swallowed.
    bool EditFieldOffsetHorizontal_KeyDown(const QString& key);
    bool EditFieldOffsetVertical_KeyDown(const QString& key);
    void BevelButtonHotPoint_Action(int index);
    bool CanvasData_MouseDown(int x, int y, bool contextual);
    void CanvasData_MouseEnter();
    void CanvasData_MouseExit();
    // Takes a picture dropped or pasted; anything else is ignored.
    bool DropObjectActionPictureToCanvas(const QMimeData* data);
    void EditCopyAction();
    void EditPasteAction();
    void ReduceByFiveAction();
    void DragObjectAction(int x, int y);
    // The contextual menu of the frame and the preview: "Copy image", and "Paste image" while the clipboard
    // holds a picture.
    bool MouseDownConstructCMM(QMenu& menu, int x, int y);
    bool ContextualMenuAction(const QString& text);

    // ---- the right side: the sprite file and its display settings
    void BevelButtonLoadSprites_Action();
    void BevelButtonUnloadSprites_Action();
    bool EditFieldOffsetSpritesHorizontal_KeyDown(const QString& key);
    bool EditFieldOffsetSpritesVertical_KeyDown(const QString& key);
    bool EditFieldOffsetSpritesShadowCover_KeyDown(const QString& key);
    void RecalculateSpriteLayerStyle();
    void SetLoadedSpriteFileInfos();
    // `text` as it fits into `space` pixels at `size` points of `font`: whole, or its two ends around "....".
    static QString SetTextToGivenSpace(const QString& text, int space, int size, const QString& font);
    // The same for a text drawn `drawnWidth` pixels wide: it fits when 20 pixels more do; otherwise its first
    // and last n characters, n = (space x length / needed) / 2 - size + 8 (none when n is 0 or less).
    static QString ShortenedToSpace(const QString& text, int space, int size, int drawnWidth);

    // ---- window
    bool _MenuFileClose_Action();
    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    QLabel* CreateLabel(const QString& text, int left, int top, int width, int height, bool bold = false);
    QLineEdit* CreateField(const char* name, int left, int top);
    QToolButton* CreateBevelButton(const char* name, int left, int top, int width, int height);
    QCheckBox* CreateCheckBox(const char* name, const QString& text, int left, int top, int width);
    void SetPopupNoSelection();
    void ShowOffsets();
    void RefreshPreview();
    // Redraws the editor's map view while its tree image layer is on.
    void EditorRedraw();
    bool ApplyNumberField(QLineEdit* field, const QString& key, int& setting);

    AppSettings& settings_;
    TreeImageServices services_;
    QWidget* content_ = nullptr;
    QList<QWidget*> controls_;
    TreeImageFrame* frame_ = nullptr;
    TreeImagePreview* preview_ = nullptr;
    QComboBox* popupMenuImage_ = nullptr;
    QLineEdit* offsetHorizontal_ = nullptr;
    QLineEdit* offsetVertical_ = nullptr;
    QToolButton* hotPoint_ = nullptr;
    QToolButton* reduceFive_ = nullptr;
    QToolButton* loadSprites_ = nullptr;
    QToolButton* unloadSprites_ = nullptr;
    QCheckBox* autoLoad_ = nullptr;
    QLineEdit* spritesHorizontal_ = nullptr;
    QLineEdit* spritesVertical_ = nullptr;
    QLineEdit* spritesShadowCover_ = nullptr;
    QCheckBox* layerSolid_ = nullptr;
    QCheckBox* layerShadow_ = nullptr;
    QLabel* headerIDFound_ = nullptr;
    QLabel* spritesCount_ = nullptr;
    QLabel* pathLoaded_ = nullptr;
};
