/*
 * Builds the window's controls at fixed places and fills the popups of the patch editor.
 * CreateControls runs once from the constructor, after the menu bar is installed and before any
 * handler is connected. It makes the controls through small local helpers, which share one step
 * that names, places and records them. FillPopups runs later, each time Event_Open resets the
 * window, and so has to silence the popups while it works. Several lists are built so that an
 * item's index is its value, which makes their order part of their meaning.
 */
#include "windows/trees/windowtrees.h"

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslistbox.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A picture with its white left out, as the buttons' icons are drawn.
QIcon TransparentIcon(const QImage& picture)
{
    // In this format each pixel is one QRgb, which the cast below relies on. Writing through
    // scanLine detaches the copy, so the caller's picture keeps its white.
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < shown.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(row));
        for (int column = 0; column < shown.width(); ++column)
            if ((line[column] & 0xFFFFFFu) == 0xFFFFFFu)
                line[column] = 0;
    }
    return QIcon(QPixmap::fromImage(shown));
}

// The window's places and sizes were laid out for text sizes in pixels: a size of 10 is 10 pixels high,
// whatever the screen's resolution.
QFont FontOfSize(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Positions are those of the full window, 700 wide and 380 high below the menu bar. Event_Resized
// later changes only the height of the list and the separator and the top of the strip. The
// sequence of the calls matters: a parent such as frame_ or canvasBorder_ must exist before its
// children, and Controls() gives the controls out in this order.
void WindowTrees::CreateControls()
{
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("TreesContent"));
    setCentralWidget(content_);
    // Added to the smallest and largest height so that the content keeps its 380 to 720 whatever
    // the menu bar takes. The bar must therefore be installed already; without one this is 0.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(120, 380 + menuHeight);
    setMaximumSize(kMaximumWidth, 720 + menuHeight);
    resize(kMaximumWidth, 380 + menuHeight);

    // Each control passes through here once, which is what makes controls_ complete. The
    // coordinates are relative to the control's parent, not always to the window.
    auto place = [this](QWidget* control, const char* name, int left, int top, int width, int height) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(left, top, width, height);
        controls_.append(control);
    };
    // the captions before the popups reach up to them
    auto label = [&](const char* name, const QString& text, int left, int top, int width, int height, int points) {
        // The last argument of this helper is a text size in pixels, despite its name, because it
        // goes to FontOfSize.
        auto* control = new QLabel(text, content_);
        control->setFont(FontOfSize(points));
        place(control, name, left, top, width, height);
        return control;
    };
    auto popup = [&](const char* name, int left, int top, int width, int height) {
        auto* control = new QComboBox(content_);
        control->setFont(FontOfSize(10));
        // The longest list, the image popup, has 26 rows with its separator, so it opens without
        // scrolling.
        control->setMaxVisibleItems(26);
        place(control, name, left, top, width, height);
        return control;
    };
    auto tool = [&](int index, const QImage& icon, const QString& tip, int left, int top) {
        auto* control = new QToolButton(content_);
        control->setCheckable(true);
        control->setIcon(TransparentIcon(icon));
        control->setIconSize(QSize(28, 18));
        control->setToolTip(tip);
        // The four tools share one object name. This property tells them apart and matches the
        // position in tools_; the task and library buttons are marked the same way.
        control->setProperty("Index", index);
        place(control, "BevelButtonTool", left, top, 32, 22);
        tools_[index] = control;
    };
    auto task = [&](int index, const QImage& icon, const QString& tip, int left, int top) {
        // inside the strip, placed by window coordinates
        auto* control = new QToolButton(canvasBorder_);
        control->setIcon(QIcon(QPixmap::fromImage(icon)));
        control->setIconSize(QSize(31, 25));
        control->setAutoRaise(true);
        control->setToolTip(tip);
        control->setProperty("Index", index);
        // Turns window coordinates into places within the strip, so the strip must already be
        // placed. The first button, given as 12, 349, lands at 12, 3 because the strip starts at
        // 0, 346. As children of the strip, the buttons move with it when the window's height
        // changes.
        place(control, "BevelButtonTasks", left - canvasBorder_->x(), top - canvasBorder_->y(), 35, 29);
        tasks_[index] = control;
    };
    auto libraryButton = [&](int index, const QImage& icon, const QString& caption, bool enabled) {
        auto* control = new QToolButton(content_);
        control->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        control->setIcon(TransparentIcon(icon));
        control->setIconSize(QSize(16, 16));
        control->setText(caption);
        control->setFont(FontOfSize(12));
        control->setEnabled(enabled);
        control->setProperty("Index", index);
        // The place follows from the index, not from the order of creation: button 0 sits at 192,
        // button 3 at 264 and button 6 at 336.
        place(control, "PushButtonLibrary", 515, 192 + 24 * index, 174, 20);
        libraryButtons_[index] = control;
    };

    list_ = new TreesListBox(content_);
    place(list_, "ListBoxPatches", 0, 26, 195, 320);
    frame_ = new PatchFrame(content_);
    place(frame_, "RoundRectangle1", 202, 9, 258, 258);
    tool(0, Pictures::imagePencilT(), QStringLiteral("set terrain element"), 202, 312);
    tool(1, Pictures::imagePipetteT(), QStringLiteral("select this terrain element"), 238, 312);
    canvas_ = new PatchCanvas(frame_);
    // Placed inside the frame, hence the subtraction of the frame's own corner. The result is 9,
    // 9, and with 240 of the frame's 258 taken this leaves an even margin of 9 on all sides.
    place(canvas_, "CanvasData", 211 - 202, 18 - 9, 240, 240);
    popupWidth_ = popup("PopupMenuWidth", 245, 271, 50, 18);
    textWidth_ = label("StaticTextWidth", QStringLiteral("Width:"), 202, 270, 43, 18, 10);
    popupHeight_ = popup("PopupMenuHeight", 370, 272, 50, 18);
    textHeight_ = label("StaticTextHeight", QStringLiteral("Height:"), 327, 271, 43, 18, 10);
    textSelected_ = label("StaticTextSelected", QStringLiteral("selected terrain:"), 282, 314, 86, 20, 10);
    staticTextTerrain_ = label("StaticTextTerrain", QStringLiteral("none"), 367, 314, 100, 20, 12);
    tool(2, Pictures::imageEraserT(), QStringLiteral("erase terrain element, leaving transparency"), 202, 338);
    tool(3, Pictures::imageHotpointT(), QStringLiteral("set hotpoint center"), 238, 338);
    textHot_ = label("StaticTextHot", QStringLiteral("hotpoint:"), 282, 340, 86, 20, 10);
    textPoint_ = label("StaticTextPoint", QString(), 367, 340, 100, 20, 12);
    heading_ = label("StaticTextHeading", QStringLiteral("Select tree patch"), 0, 3, 180, 20, 12);
    heading_->setAlignment(Qt::AlignCenter);
    // The underline is added to a copy of the label's font, which keeps the pixel size set by the
    // helper.
    QFont underlined = heading_->font();
    underlined.setUnderline(true);
    heading_->setFont(underlined);
    textOpacity_ = label("StaticTextOpacity", QStringLiteral("Opacity:"), 202, 290, 43, 18, 10);
    popupOpacity_ = popup("PopupMenuOpacity", 245, 291, 50, 18);
    textImage_ = label("StaticTextImage", QStringLiteral("Image:"), 327, 290, 43, 18, 10);
    popupImage_ = popup("PopupMenuImage", 370, 291, 120, 18);
    triangle1_ = new QToolButton(content_);
    triangle1_->setCheckable(true);
    triangle1_->setArrowType(Qt::RightArrow);
    triangle1_->setAutoRaise(true);
    place(triangle1_, "DisclosureTriangle1", 178, 3, 20, 20);
    canvasBorder_ = new QLabel(content_);
    // The member is a plain QWidget pointer, while the picture needs QLabel. The cast holds
    // because the line above creates a QLabel; another kind of widget there would break it.
    static_cast<QLabel*>(canvasBorder_)->setPixmap(QPixmap::fromImage(Pictures::greyborder800()));
    place(canvasBorder_, "CanvasBorder", 0, 346, 195, 35);
    // The buttons are 35 wide and stand side by side at 12, 47 and 82. They are created in the
    // order 0, 2, 1, which shows in Controls() but not on the screen.
    task(0, Pictures::greybuttonPlusBelow(), QStringLiteral("insert row below"), 12, 349);
    task(2, Pictures::greybuttonMinus(), QStringLiteral("delete row"), 82, 349);
    task(1, Pictures::greybuttonDuplicate(), QStringLiteral("duplicate selected row"), 47, 349);
    triangle2_ = new QToolButton(content_);
    triangle2_->setCheckable(true);
    triangle2_->setArrowType(Qt::RightArrow);
    triangle2_->setAutoRaise(true);
    place(triangle2_, "DisclosureTriangle2", 480, 3, 20, 20);
    separator_ = new QFrame(content_);
    separator_->setFrameShape(QFrame::VLine);
    separator_->setFrameShadow(QFrame::Sunken);
    place(separator_, "Separator1", 500, 20, 3, 351);
    exportHelp_
        = label("StaticTextExportRootHelp", QStringLiteral("(all root level entries into library)"), 500, 356, 200, 18, 10);
    exportHelp_->setAlignment(Qt::AlignCenter);
    comment_ = new QPlainTextEdit(content_);
    comment_->setFont(FontOfSize(10));
    // Tab leaves the field instead of being typed into the comment.
    comment_->setTabChangesFocus(true);
    comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(comment_, "EditFieldLibraryComment", 515, 8, 174, 100);
    // The last argument is the state at the start: creating, adding and exporting are possible at
    // once, while the other four buttons begin disabled.
    libraryButton(6, Pictures::smallButtonIconExportFolder(), QStringLiteral("Export root level as..."), true);
    libraryButton(5, Pictures::smallButtonIconSaveAs(), QStringLiteral("Save library as..."), false);
    libraryButton(4, Pictures::smallButtonIconSave(), QStringLiteral("Save library..."), false);
    libraryButton(2, Pictures::smallButtonIconFolder(), QStringLiteral("Open this library"), false);
    libraryButton(1, Pictures::smallButtonIconNewFolder(), QStringLiteral("Add library..."), true);
    libraryButton(0, Pictures::smallButtonIconNewFile(), QStringLiteral("Create library"), true);
    libraryButton(3, Pictures::smallButtonIconMultiFolder(), QStringLiteral("Open all libraries"), false);
    hint_ = label("StaticTextHintText", QStringLiteral("(right-mouse / CTRL-mouse click for contextual menu)"), 202,
        363, 290, 16, 9);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setStyleSheet(QStringLiteral("color: #400080;"));
    hint_->hide();
    dragReorder_ = new QLabel(canvasBorder_);
    // Relative to the strip, unlike the places given to the task buttons, so 0 is the strip's top
    // edge.
    place(dragReorder_, "CheckboxEnableDragReorder", 129, 0, 60, 35);
    dragReorder_->setPixmap(QPixmap::fromImage(Pictures::greybuttonSmallDragReorderON()));
    dragReorder_->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so the window has to watch its events through eventFilter.
    dragReorder_->installEventFilter(this);
    writeProtected_ = new QCheckBox(QStringLiteral("Library is read-only"), content_);
    writeProtected_->setFont(FontOfSize(10));
    writeProtected_->setEnabled(false);
    place(writeProtected_, "CheckBoxWriteProtected", 555, 109, 140, 18);
    autoload_ = new QCheckBox(QStringLiteral("Library load on startup"), content_);
    autoload_->setFont(FontOfSize(10));
    autoload_->setEnabled(false);
    place(autoload_, "CheckBoxAutoloadStart", 555, 129, 140, 18);
    colorButton_ = new QToolButton(content_);
    colorButton_->setToolTip(QStringLiteral("background color for library entry in listbox"));
    colorButton_->setIconSize(QSize(22, 14));
    place(colorButton_, "BevelButtonChangeColor", 515, 118, 30, 22);
    numberOfElements_ = label("StaticTextNumberOfElements", QStringLiteral("(100 entries)"), 370, 308, 120, 18, 9);
    numberOfElements_->setAlignment(Qt::AlignCenter);
    numberOfElements_->setEnabled(false);
    numberOfElements_->hide();
    popupDepth_ = popup("PopupMenuColorDepth", 555, 149, 140, 18);
    // Filled once here and left alone by FillPopups. Nothing is connected yet, so selecting the
    // first item sets off no handler. Index 0 is 16-bit and index 1 is 24-bit.
    popupDepth_->addItems({ QStringLiteral("16-bit color depth"), QStringLiteral("24-bit color depth") });
    popupResolution_ = popup("PopupMenuResolution", 555, 169, 140, 18);
    popupResolution_->addItems(
        { QStringLiteral("10x10 pixel per terrain element"), QStringLiteral("16x16 pixel per terrain element") });
    // A text edit receives its keys and focus itself, but its mouse events arrive at the viewport.
    // Both have to be watched for the window to see them all.
    for (QWidget* watched : { static_cast<QWidget*>(comment_), comment_->viewport() })
        watched->installEventFilter(this);
}

// Rebuilds the lists from nothing, so it can run again without doubling items. It leaves the first
// item selected in each popup, and since the blockers last until the end of the method, no change
// is reported; a caller wanting another choice sets it afterwards.
void WindowTrees::FillPopups()
{
    // filling selects the first items, which is no choice of the user's
    const QSignalBlocker blockWidth(popupWidth_);
    const QSignalBlocker blockHeight(popupHeight_);
    const QSignalBlocker blockOpacity(popupOpacity_);
    const QSignalBlocker blockImage(popupImage_);
    popupWidth_->clear();
    popupHeight_->clear();
    // Starting at 0 makes each index equal to its number of elements. The index is the value to
    // rely on, because two of the items carry extra text after the number.
    for (int n = 0; n <= 24; ++n) {
        QString text = QString::number(n);
        // Both limits come to 240 pixels, the side of the canvas: 15 elements of 16 pixels, or 24
        // elements of 10.
        if (n == 15)
            text += QStringLiteral(" - the maximum for 16x16pix element patches");
        else if (n == 24)
            text += QStringLiteral(" - the maximum for 10x10pix element patches");
        popupWidth_->addItem(text);
        popupHeight_->addItem(text);
    }
    // Holds 0 to 100, so index and percentage are the same; Event_Open uses that to select the
    // default opacity.
    popupOpacity_->clear();
    for (int n = 0; n <= 100; ++n)
        popupOpacity_->addItem(QString::number(n));
    EnableOpacityMenu(false);
    popupImage_->clear();
    // An item's position here is its index in the popup, from 0 for "no image" to 22 for the last
    // big tree. Inserting or moving a name shifts the index of those after it.
    static const char* const kSources[] = { "no image", "external TARGA file", "from clipboard", "VE2 old trunk only",
        "VE2 old small tree", "VE2 old medium tree", "VE2 old big tree", "VH5 small tree", "VH5 medium tree",
        "VH5 big tree", "VH5 dead tree", "VH5 conifere tree", "VH5 palm tree", "VE2 trunk only", "VE2 small tree 1",
        "VE2 small tree 2", "VE2 small tree 3", "VE2 medium tree 1", "VE2 medium tree 2", "VE2 medium tree 3",
        "VE2 big tree 1", "VE2 big tree 2", "VE2 big tree 3" };
    for (const char* source : kSources)
        popupImage_->addItem(QLatin1String(source));
    // The separator takes an index of its own, 23, right after the 23 names above. That puts
    // "library image" at 24 and "external library" at 25. If the number of names changes, this
    // position has to change with it, or the line lands among the names.
    popupImage_->insertSeparator(23);
    popupImage_->addItem(QStringLiteral("library image"));
    popupImage_->addItem(QStringLiteral("external library"));
    // the lists show their items whole, wider than the popups
    for (QComboBox* popup : { popupWidth_, popupHeight_, popupImage_ })
        popup->view()->setMinimumWidth(popup->view()->sizeHintForColumn(0) + 24);
}
