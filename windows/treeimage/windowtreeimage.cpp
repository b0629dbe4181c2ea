/*
 * Builds the tree image window and keeps its controls in step with the application settings.
 * Layout makes the content widget, CreateControls places the controls on it at fixed positions,
 * and AddMenuHandlers ties in the menu bar. User input comes back through signals, the functions
 * of the two picture areas and eventFilter. The redraw of the editor's map goes through
 * EditorRedraw, which reads the settings, so a new value has to be stored before it is called.
 */
#include "windows/treeimage/windowtreeimage.h"

#include "model/appsettings.h"
#include "platform/textutils.h"
#include "resources/pictures.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/treeimage/treeimagepreview.h"

#include <QAbstractItemView>
#include <QBitmap>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

// The menu bar is not counted in this size; Layout adds its height.
constexpr QSize kContentSize(640, 400);

// The window's design sizes are those of a screen of 72 pixels an inch: a size of 10 is 10 pixels
// (one more for the wider fonts here), in a narrower cut of the font where it has one.
QFont PointFont(const QFont& base, int points, bool bold = false)
{
    QFont font = base;
    // A pixel size does not grow with the screen's resolution, so the text keeps fitting the fixed
    // boxes it is put in; a design size of 10 gives 11 pixels.
    font.setPixelSize(points + 1);
    font.setStretch(QFont::SemiCondensed);
    font.setBold(bold);
    return font;
}

// A button icon from one of the program's pictures, its white left out.
QIcon SeeThroughIcon(const QImage& picture)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only exact white is masked out; a pixel that is nearly white stays visible.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return QIcon(pixmap);
}

const char* const kHintMain
    = "You can use drag & drop and the clipboard to exchange the tree image, which will be used as a template for "
      "the tree overlay simulation. But imported this way, the graphic will not be saved. Use the popupmenu in the "
      "lower left corner to load an external file instead. Such an external file will be reloaded on the next "
      "startup automatically.";
const char* const kHintTerrainFile
    = "Alternatively you can load the original VH-graphics file \"Terrain\". In this case your terrain elements file "
      "must contain index numbers (counted from 0, in the column labeled \"Sprite-Idx\") referencing to the sprite "
      "images in \"Terrain\".";

} // namespace

WindowTreeImage& WindowTreeImage::Instance()
{
    // The settings and services are fetched inside the lambda, so they are asked for only when it
    // runs.
    return Built([] { return new WindowTreeImage(NewSettings(), Services()); });
}

// The order of the calls matters: content_ from Layout is the parent of the controls, and
// Event_Open runs last, when they all exist. The services are moved in, so the parameter must not
// be used after the initialisers.
WindowTreeImage::WindowTreeImage(AppSettings& settings, TreeImageServices services, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("WindowTreeImage"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowTreeImage::~WindowTreeImage() = default;

void WindowTreeImage::Layout()
{
    setWindowTitle(QStringLiteral("Tree image overlay"));
    // The menu bar goes in before its height is measured below.
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Content"));
    // This minimum serves only the first sizing. It is lifted at the end of the sizing steps so
    // that it does not hold the content at 640 by 400 when the user shrinks the window.
    content_->setMinimumSize(kContentSize);
    setCentralWidget(content_);
    // The test is isHidden because the window is not shown yet, and isVisible would be false even
    // for a bar that will appear. A bar of 22 pixels makes the window 640 by 422.
    const int bar = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    resize(kContentSize + QSize(0, bar));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    content_->setMinimumSize(0, 0);
    // The hot-point mode's button stands out while it is on.
    content_->setStyleSheet(QStringLiteral("QToolButton:checked { background: #8eb0de; border: 1px solid #123f7a; "
                                           "border-radius: 3px; }"));
}

QLabel* WindowTreeImage::CreateLabel(const QString& text, int left, int top, int width, int height, bool bold)
{
    auto* label = new QLabel(text, content_);
    label->setFont(PointFont(font(), 10, bold));
    label->setGeometry(left, top, width, height);
    // The height decides the kind of label: above 20 it is a paragraph, wrapped and starting at
    // the top, while the usual 18 gives one line centred in its box.
    label->setAlignment(Qt::AlignLeft | (height > 20 ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(height > 20);
    controls_ << label;
    return label;
}

QLineEdit* WindowTreeImage::CreateField(const char* name, int left, int top)
{
    auto* field = new QLineEdit(content_);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(PointFont(font(), 10));
    field->setGeometry(left, top, 47, 18);
    // The filter lets the window see a key before the field does, which is how Return comes to
    // apply a number.
    field->installEventFilter(this);
    controls_ << field;
    return field;
}

QToolButton* WindowTreeImage::CreateBevelButton(const char* name, int left, int top, int width, int height)
{
    auto* button = new QToolButton(content_);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(PointFont(font(), 12));
    button->setGeometry(left, top, width, height);
    // Without focus of its own, a clicked button leaves the keyboard in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    controls_ << button;
    return button;
}

QCheckBox* WindowTreeImage::CreateCheckBox(const char* name, const QString& text, int left, int top, int width)
{
    auto* box = new QCheckBox(text, content_);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(PointFont(font(), 10));
    box->setGeometry(left, top, width, 20);
    controls_ << box;
    return box;
}

void WindowTreeImage::CreateControls()
{
    // The controls in the order of the design; each Open handler's work follows its control.
    frame_ = new TreeImageFrame(content_);
    frame_->setObjectName(QStringLiteral("RoundRectangle1"));
    frame_->setGeometry(12, 14, 218, 218);
    controls_ << frame_;
    // The preview is a sibling of the frame and must be created after it to lie on top. It leaves
    // 9 pixels of frame on each side: 21 - 12 on the left, and 230 - 221 on the right.
    preview_ = new TreeImagePreview(content_);
    preview_->setObjectName(QStringLiteral("CanvasData"));
    preview_->setGeometry(21, 23, 200, 200);
    controls_ << preview_;
    // Both areas get the same functions, so a drop or a menu works on the border as it does on the
    // picture.
    for (TreeImageFrame* target : { static_cast<TreeImageFrame*>(frame_), static_cast<TreeImageFrame*>(preview_) }) {
        target->dropped = [this](const QMimeData* data) { return DropObjectActionPictureToCanvas(data); };
        target->constructMenu = [this](QMenu& menu, int x, int y) { return MouseDownConstructCMM(menu, x, y); };
        target->menuChosen = [this](const QString& text) { return ContextualMenuAction(text); };
    }
    // The return type is spelled out because a deduced one would be a copy, and the preview would
    // then be handed a reference to a picture that no longer exists.
    preview_->picture = [this]() -> const QImage& { return settings_.gTreeImageActualPict; };
    preview_->pressed = [this](int x, int y, bool contextual) { return CanvasData_MouseDown(x, y, contextual); };
    preview_->dragged = [this](int x, int y) { DragObjectAction(x, y); };
    preview_->entered = [this] { CanvasData_MouseEnter(); };
    preview_->left = [this] { CanvasData_MouseExit(); };

    CreateLabel(QStringLiteral("Image:"), 12, 289, 40, 18);
    popupMenuImage_ = new QComboBox(content_);
    popupMenuImage_->setObjectName(QStringLiteral("PopupMenuImage"));
    popupMenuImage_->setFont(PointFont(font(), 10));
    popupMenuImage_->setGeometry(55, 290, 120, 18);
    popupMenuImage_->addItems({ QStringLiteral("restore VE2-like defaults"), QStringLiteral("restore VH5-like defaults"),
        QStringLiteral("load an external file with a single image") });
    // The separator takes a position of its own and pushes the file entry from 2 to 3, so
    // PopupMenuImage_Change receives 0, 1 or 3.
    popupMenuImage_->insertSeparator(2);
    popupMenuImage_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed box is only 120 pixels wide, so the open list is widened to fit its longest
    // entry.
    popupMenuImage_->view()->setMinimumWidth(popupMenuImage_->view()->sizeHintForColumn(0) + 20);
    controls_ << popupMenuImage_;
    // Only the user's choice acts: the selection set from code shows the state.
    connect(popupMenuImage_, &QComboBox::activated, this, [this](int entry) { PopupMenuImage_Change(entry); });
    {
        const QSignalBlocker quiet(popupMenuImage_);
        if (settings_.gTreeImageActualPath == u":2")
            popupMenuImage_->setCurrentIndex(0);
        else if (settings_.gTreeImageActualPath == u":5")
            popupMenuImage_->setCurrentIndex(1);
        else
            popupMenuImage_->setCurrentIndex(-1);
    }

    CreateLabel(QStringLiteral("horizontal offset:"), 12, 235, 100, 18);
    CreateLabel(QStringLiteral("vertical offset:"), 12, 262, 100, 18);
    offsetHorizontal_ = CreateField("EditFieldOffsetHorizontal", 128, 235);
    offsetVertical_ = CreateField("EditFieldOffsetVertical", 128, 262);
    ShowOffsets();
    CreateLabel(QStringLiteral("(counted in pixels from the upper left corner of the image)"), 187, 235, 100, 52);

    hotPoint_ = CreateBevelButton("BevelButtonHotPoint", 210, 285, 32, 22);
    hotPoint_->setCheckable(true);
    hotPoint_->setIcon(SeeThroughIcon(Pictures::imageHotpointT()));
    hotPoint_->setToolTip(QStringLiteral("set hotpoint center"));
    // The signal is clicked, which setChecked does not send, so code can switch the button without
    // running the handler. Clicking has already flipped the check mark when the handler starts.
    connect(hotPoint_, &QToolButton::clicked, this, [this] { BevelButtonHotPoint_Action(0); });
    // This button shares its object name and handler with the one before; the number passed, 0 or
    // 1, tells them apart.
    reduceFive_ = CreateBevelButton("BevelButtonHotPoint", 246, 285, 32, 22);
    reduceFive_->setIcon(SeeThroughIcon(Pictures::imageReduceFiveT()));
    reduceFive_->setToolTip(
        QStringLiteral("reduce hotpoint center by 5 pixels to compensate terrain tile size (10x10 pixels)"));
    connect(reduceFive_, &QToolButton::clicked, this, [this] { BevelButtonHotPoint_Action(1); });

    CreateLabel(QString::fromLatin1(kHintMain), 246, 23, 136, 200);
    auto* separator = new QFrame(content_);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(389, 10, 4, 380);
    controls_ << separator;
    CreateLabel(QString::fromLatin1(kHintTerrainFile), 412, 23, 174, 102);

    loadSprites_ = CreateBevelButton("BevelButtonLoadSprites", 412, 126, 174, 20);
    loadSprites_->setText(QStringLiteral("Load file \"Terrain\""));
    loadSprites_->setIcon(SeeThroughIcon(Pictures::smallButtonIconFolder()));
    loadSprites_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(loadSprites_, &QToolButton::clicked, this, [this] { BevelButtonLoadSprites_Action(); });
    unloadSprites_ = CreateBevelButton("BevelButtonUnloadSprites", 412, 152, 174, 20);
    unloadSprites_->setText(QStringLiteral("Unload = free RAM"));
    unloadSprites_->setIcon(SeeThroughIcon(Pictures::imageEraserT()));
    unloadSprites_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(unloadSprites_, &QToolButton::clicked, this, [this] { BevelButtonUnloadSprites_Action(); });
    // This replaces the size 12 that CreateBevelButton gave them.
    for (QToolButton* button : { loadSprites_, unloadSprites_ })
        button->setFont(PointFont(font(), 10));
    autoLoad_ = CreateCheckBox(
        "CheckBoxAutoLoadTerrainSprites", QStringLiteral("reload on startup automatically"), 412, 178, 208);
    autoLoad_->setChecked(settings_.gSpriteTerrainFileLoadOnStartup);
    // The choice is stored at once and does not wait for Return or for the window to close.
    connect(autoLoad_, &QCheckBox::clicked, this,
        [this](bool checked) { settings_.gSpriteTerrainFileLoadOnStartup = checked; });

    CreateLabel(QStringLiteral("horizontal offset correction:"), 412, 295, 150, 18);
    CreateLabel(QStringLiteral("vertical offset correction:"), 412, 322, 150, 18);
    spritesHorizontal_ = CreateField("EditFieldOffsetSpritesHorizontal", 564, 295);
    spritesHorizontal_->setText(QString::number(settings_.gSpriteOffsetCorrX));
    spritesVertical_ = CreateField("EditFieldOffsetSpritesVertical", 564, 322);
    spritesVertical_->setText(QString::number(settings_.gSpriteOffsetCorrY));
    CreateLabel(QStringLiteral("shadow opacity:"), 412, 349, 150, 18);
    spritesShadowCover_ = CreateField("EditFieldOffsetSpritesShadowCover", 564, 349);
    spritesShadowCover_->setText(QString::number(settings_.gSpriteShadowCover));
    CreateLabel(QStringLiteral("%"), 617, 349, 18, 18);
    CreateLabel(QStringLiteral("show sprite layers:"), 412, 376, 100, 18);
    layerSolid_ = CreateCheckBox("CheckBoxSpriteLayerSolid", QStringLiteral("Solid"), 512, 375, 60);
    layerShadow_ = CreateCheckBox("CheckBoxSpriteLayerShadow", QStringLiteral("Shadow"), 573, 375, 60);
    // Both boxes show the stored style before either may recompute it.
    layerSolid_->setChecked((settings_.gSpriteShadowStyle & 1) == 1);
    layerShadow_->setChecked((settings_.gSpriteShadowStyle & 2) == 2);
    for (QCheckBox* box : { layerSolid_, layerShadow_ })
        connect(box, &QCheckBox::clicked, this, [this] { RecalculateSpriteLayerStyle(); });

    CreateLabel(QStringLiteral("Display settings:"), 412, 276, 150, 18, true);
    CreateLabel(QStringLiteral("Actually loaded:"), 412, 202, 150, 18, true);
    CreateLabel(QStringLiteral("header ID:"), 412, 219, 67, 18);
    // This label and the two like it below start empty and are kept as members, so their text can
    // be set once a file's details are known.
    headerIDFound_ = CreateLabel(QString(), 485, 219, 135, 18);
    CreateLabel(QStringLiteral("number of entries:"), 412, 236, 100, 18);
    spritesCount_ = CreateLabel(QString(), 524, 236, 96, 18);
    CreateLabel(QStringLiteral("file path:"), 412, 253, 67, 18);
    pathLoaded_ = CreateLabel(QString(), 485, 253, 135, 18);
}

void WindowTreeImage::AddMenuHandlers()
{
    if (services_.bindMenuItem) {
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
        // Copy and paste answer true, which keeps the application's own command from running after
        // them.
        services_.bindMenuItem(this, QStringLiteral("EditCopy"), [this] {
            EditCopyAction();
            return true;
        });
        services_.bindMenuItem(this, QStringLiteral("EditPaste"), [this] {
            EditPasteAction();
            return true;
        });
    }
    if (services_.setEnableRules) {
        // The rule is kept and run later, so it reads the picture as it is when a menu opens: Copy
        // is enabled only while there is one. Paste is given no rule here.
        services_.setEnableRules(this, [this](const std::function<void(const QString&, bool)>& enable) {
            enable(QStringLiteral("MenuFileClose"), true);
            enable(QStringLiteral("EditCopy"), !settings_.gTreeImageActualPict.isNull());
        });
    }
}

bool WindowTreeImage::_MenuFileClose_Action()
{
    // Going through close() reaches closeEvent, so the menu item stores the offsets just as the
    // window's close button does.
    close();
    return true;
}

void WindowTreeImage::Event_Open()
{
    SetLoadedSpriteFileInfos();
}

void WindowTreeImage::Event_Close()
{
    // The image offsets apply at closing, Return or not; the sprite fields only by Return.
    settings_.gTreeImageActualOffsetX = gmLeadingInteger(offsetHorizontal_->text());
    settings_.gTreeImageActualOffsetY = gmLeadingInteger(offsetVertical_->text());
    // One redraw follows both assignments, so the map is not drawn with one new offset and one
    // old.
    EditorRedraw();
}

void WindowTreeImage::closeEvent(QCloseEvent* event)
{
    // The offsets are read before the event is accepted, and nothing here can refuse the closing.
    Event_Close();
    event->accept();
}

// True swallows the key, and false lets the field handle it as usual. The handlers get the key's
// text, not its code, so an arrow key reaches them as an empty string.
bool WindowTreeImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent*>(event)->text();
        if (watched == offsetHorizontal_)
            return EditFieldOffsetHorizontal_KeyDown(key);
        if (watched == offsetVertical_)
            return EditFieldOffsetVertical_KeyDown(key);
        if (watched == spritesHorizontal_)
            return EditFieldOffsetSpritesHorizontal_KeyDown(key);
        if (watched == spritesVertical_)
            return EditFieldOffsetSpritesVertical_KeyDown(key);
        if (watched == spritesShadowCover_)
            return EditFieldOffsetSpritesShadowCover_KeyDown(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void WindowTreeImage::EditorRedraw()
{
    // While the tree image layer is off the map is left alone; the values stay in the settings for
    // when it is next drawn.
    if (settings_.gLayerActiveTreeImage && services_.redrawEditorMap)
        services_.redrawEditorMap();
}

// Return is the key that applies a field: with "12" in it, 12 is stored and the map redrawn. Other
// keys change nothing and answer false, so that typing can go on in the field.
bool WindowTreeImage::ApplyNumberField(QLineEdit* field, const QString& key, int& setting)
{
    // The empty test comes first because front() needs at least one character, and keys such as
    // Shift give none.
    if (key.isEmpty() || key.front() != QChar(13))
        return false;
    // The setting is a reference, so the caller's own variable is changed, and before the redraw
    // that reads it.
    setting = gmLeadingInteger(field->text());
    EditorRedraw();
    return true;
}
