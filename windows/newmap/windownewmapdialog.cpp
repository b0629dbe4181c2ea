/*
 * Builds the dialog with fixed widget places, connects its signals to the handlers and carries the
 * user's entries into the shared AppSettings object. Instance() makes the dialog from the settings
 * and services registered beforehand; its constructor creates the widgets first and then lets
 * Event_Open choose the starting row, whose change signal fills in the rest. The size fields are
 * the meeting point: presets, arrows and templates write their text, and the text's change signal
 * refreshes the line with the size in pixels. Create reads the fields back, checks them, stores
 * the result in the settings and closes before it calls the editor hooks. The template loaders end
 * in WriteTemplateSizes, which sets the fields and runs a step that either drops or installs the
 * background picture.
 */
#include "windows/newmap/windownewmapdialog.h"

#include "formats/bgmtemplateheader.h"
#include "formats/pictureio.h"
#include "formats/readfile.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "operations/newmap/templatepreview.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/floatingwindow.h"
#include "windows/common/updownarrowslarger.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/newmap/newmapchoices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <limits>
#include <tuple>

namespace {

// A QPointer turns null by itself once Qt has deleted the dialog, so Instance() and Exists() can
// test it without reaching a dead window.
QPointer<WindowNewMapDialog> gInstance;
AppSettings* gApplicationSettings = nullptr;
NewMapDialogServices gServices;

const QString kTemplateHeader
    = QStringLiteral("Take a graphic- or Varnhold-BGM-file as a template for the desired map size by loading a...");
const QString kTemplateTip = QStringLiteral("use an existing graphic file as a template for the map's dimension");

// Mac points stand as pixels: the dialog's places and sizes were laid out for them.
void SetTextSize(QWidget* control, int points)
{
    QFont font = control->font();
    font.setPixelSize(points);
    control->setFont(font);
}

// Labels paint with the WindowText role and line edits with Text; setting both lets one helper
// serve either kind of control.
void SetTextColour(QWidget* control, QColor colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, colour);
    colours.setColor(QPalette::Text, colour);
    control->setPalette(colours);
}

// A file the templates can read: present, readable and no folder; else the message and the file's name.
bool Readable(const QString& path, const QString& notFound)
{
    const QFileInfo file(path);
    // A folder can exist and be readable too, hence the separate isDir() test.
    if (file.exists() && file.isReadable() && !file.isDir())
        return true;
    TellUser(notFound + file.fileName());
    return false;
}

// The dialog's cursor while the background file is read, the remembered one back whatever way it ends.
class DialogWaitCursor {
public:
    // The members take the old state before the body sets the wait cursor; read afterwards, they
    // would remember the wait cursor itself.
    explicit DialogWaitCursor(QWidget* dialog)
        : dialog_(dialog)
        , had_(dialog->testAttribute(Qt::WA_SetCursor))
        , cursor_(dialog->cursor())
    {
        dialog_->setCursor(Qt::WaitCursor);
    }
    ~DialogWaitCursor()
    {
        if (had_)
            dialog_->setCursor(cursor_);
        else
            dialog_->unsetCursor();
    }
    // A copy would put the cursor back a second time, at the end of its own life.
    DialogWaitCursor(const DialogWaitCursor&) = delete;
    DialogWaitCursor& operator=(const DialogWaitCursor&) = delete;

private:
    QWidget* dialog_;
    // Whether the dialog had a cursor of its own. cursor() returns one even when none was set, so
    // restoring that value alone would leave the dialog with an explicit cursor it did not have
    // before.
    bool had_;
    QCursor cursor_;
};

} // namespace

// The pointer is read when Instance() builds a dialog; one that is already open keeps the settings
// reference it was constructed with.
void WindowNewMapDialog::SetApplicationSettings(AppSettings* settings)
{
    gApplicationSettings = settings;
}

// Each dialog takes its own copy of the services when it is built, so hooks installed here reach
// the next dialog and not one already open.
void WindowNewMapDialog::SetServices(NewMapDialogServices services)
{
    gServices = std::move(services);
}

const NewMapDialogServices& WindowNewMapDialog::Services()
{
    return gServices;
}

// The pointer alone is not enough: closing merely schedules the deletion, so for a while a closed
// dialog still exists as an object. closed_ covers that gap.
bool WindowNewMapDialog::Exists()
{
    return !gInstance.isNull() && !gInstance->closed_;
}

WindowNewMapDialog& WindowNewMapDialog::Instance()
{
    // A window closed a moment ago waits for its deletion: the next use gets a new one. The dialog belongs to
    // the editor window, which it stays above and blocks while it is open.
    if (!gInstance || gInstance->closed_) {
        gInstance = new WindowNewMapDialog(
            SettingsOrDefaults(gApplicationSettings, "WindowNewMapDialog"), gServices, FloatingWindowsOwner());
        // Set here and not in the constructor, so a dialog that is constructed directly stays with
        // its owner after closing. closeEvent looks at this attribute to decide whether the dialog
        // counts as closed.
        gInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *gInstance;
}

// The three steps depend on their order: Event_Open writes to controls that CreateControls makes,
// and ShowTemplateArea later returns to the minimum width that Layout sets.
WindowNewMapDialog::WindowNewMapDialog(AppSettings& settings, NewMapDialogServices services, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("WindowNewMapDialog"));
    Layout();
    CreateControls();
    Event_Open();
}

WindowNewMapDialog::~WindowNewMapDialog() = default;

void WindowNewMapDialog::Layout()
{
    setWindowTitle(QStringLiteral("Create new map"));
    setModal(true);
    setSizeGripEnabled(false);
    // The template controls start at x = 350, outside this width of 332. They exist from the
    // beginning and come into view when ShowTemplateArea widens the window.
    resize(332, 200);
    setMinimumSize(332, 200);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinMaxButtonsHint);
}

void WindowNewMapDialog::CreateControls()
{
    _CreateControls0();
}

// Gives a new control its name, place and default text size of 12; callers wanting another size
// call SetTextSize afterwards. The callers pass this dialog as the parent, which owns the control,
// so controls_ holds plain pointers in creation order and must not delete them.
template <class Control> Control* WindowNewMapDialog::Add(Control* control, const char* name, const QRect& place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    SetTextSize(control, 12);
    controls_.append(control);
    return control;
}

QLabel* WindowNewMapDialog::CreateLabel(const char* name, const QString& text, const QRect& place)
{
    auto* label = Add(new QLabel(text, this), name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColour(label, Qt::black);
    return label;
}

QPushButton* WindowNewMapDialog::CreateButton(
    const char* name, const QString& caption, const QRect& place, const QString& tip)
{
    auto* button = Add(new QPushButton(caption, this), name, place);
    // Push buttons in a QDialog are auto-default, so one with the focus would take the Enter key.
    // With that off, Enter stays with Create, the button made default below.
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

QLineEdit* WindowNewMapDialog::CreateField(const char* name, const QRect& place)
{
    auto* field = Add(new QLineEdit(this), name, place);
    SetTextColour(field, Qt::black);
    return field;
}

void WindowNewMapDialog::_CreateControls0()
{
    CreateLabel("StaticTextType", QStringLiteral("Map type:"), { 20, 14, 85, 20 });
    popupMenuType_ = Add(new QComboBox(this), "PopupMenuType", { 110, 14, 200, 20 });
    // The order must match the row numbers used elsewhere: "Varnhold 2" is kNewMapRowVE2 (0) and
    // "VHMT" kNewMapRowVHMT (7). The items go in before the signal is connected, because filling
    // an empty combo box changes its current index and PopupMenuType_Change would then use fields
    // that are still null.
    popupMenuType_->addItems({ QStringLiteral("Varnhold 2"),
        QStringLiteral("VH3 / VH4 / VH5 / VHM / Kro / Uvm / VH:Zel / VH:Yfo / VH:Dqu"),
        QStringLiteral("standard VHM / Kro map"), QStringLiteral("big VHM map 4x1"), QStringLiteral("big VHR map 2x2"),
        QStringLiteral("bigger VHR map 3x3"), QStringLiteral("bigger VHR map 4x4"), QStringLiteral("VHMT") });
    popupMenuType_->setCurrentIndex(0);
    connect(popupMenuType_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuType_Change(); });

    QLabel* size = CreateLabel("StaticTextSize", QStringLiteral("Size in Deployment Tiles:"), { 20, 63, 200, 20 });
    size->setToolTip(QStringLiteral("The size of a deployment tile is 120x120 pixels. Therefore map dimensions must "
                                    "be multiples of 120 pixels."));
    CreateLabel("StaticTextWidth", QStringLiteral("Width:"), { 20, 85, 50, 20 });
    editFieldWidth_ = CreateField("EditFieldWidth", { 80, 85, 40, 22 });
    connect(editFieldWidth_, &QLineEdit::textChanged, this, [this] { EditFieldWidth_TextChange(); });
    CreateLabel("StaticTextHeight", QStringLiteral("Height:"), { 159, 85, 50, 20 });
    editFieldHeight_ = CreateField("EditFieldHeight", { 220, 85, 40, 22 });
    connect(editFieldHeight_, &QLineEdit::textChanged, this, [this] { EditFieldHeight_TextChange(); });
    pushButtonCancel_ = CreateButton("PushButtonCancel", QStringLiteral("Cancel"), { 26, 140, 69, 20 },
        QStringLiteral("close this window without creating a new map"));
    connect(pushButtonCancel_, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    pushButtonCreate_ = CreateButton("PushButtonCreate", QStringLiteral("Create"), { 117, 140, 69, 20 },
        QStringLiteral("create the new map according to the setting made above"));
    pushButtonCreate_->setDefault(true);
    connect(pushButtonCreate_, &QPushButton::clicked, this, [this] { PushButtonCreate_Action(); });

    staticTextErrorMessage_ = CreateLabel("StaticTextErrorMessage", QString(), { 16, 172, 300, 24 });
    SetTextSize(staticTextErrorMessage_, 9);
    SetTextColour(staticTextErrorMessage_, QColor(255, 0, 0));
    staticTextErrorMessage_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    staticTextErrorMessage_->setWordWrap(true);

    staticTextSlot_ = CreateLabel("StaticTextSlot", QStringLiteral("VE2 map slot:"), { 20, 36, 85, 20 });
    editFieldSlot_ = CreateField("EditFieldSlot", { 114, 35, 40, 22 });
    // A line edit has no signal for the loss of focus alone, since editingFinished also comes with
    // Return; eventFilter watches for FocusOut instead.
    editFieldSlot_->installEventFilter(this);
    connect(editFieldSlot_, &QLineEdit::textChanged, this, [this] { EditFieldSlot_TextChange(); });

    littleArrowsWidth_ = Add(new UpDownArrowsLarger(this), "LittleArrowsWidth", { 122, 82, 19, 29 });
    connect(littleArrowsWidth_, &UpDownArrowsLarger::Down, this, [this] { LittleArrowsWidthPressedDownAction(); });
    connect(littleArrowsWidth_, &UpDownArrowsLarger::Up, this, [this] { LittleArrowsWidthPressedUpAction(); });
    littleArrowsHeight_ = Add(new UpDownArrowsLarger(this), "LittleArrowsHeight", { 262, 82, 19, 29 });
    connect(littleArrowsHeight_, &UpDownArrowsLarger::Down, this, [this] { LittleArrowsHeightPressedDownAction(); });
    connect(littleArrowsHeight_, &UpDownArrowsLarger::Up, this, [this] { LittleArrowsHeightPressedUpAction(); });

    // DisplayMapSizeInPixels writes to this label whenever a size field changes. The fields were
    // connected earlier but stay empty until Event_Open, so the label exists by the time the first
    // change arrives.
    staticTextMapSizeMessage_ = CreateLabel("StaticTextMapSizeMessage", QString(), { 20, 112, 292, 16 });
    SetTextSize(staticTextMapSizeMessage_, 9);
    SetTextColour(staticTextMapSizeMessage_, QColor(0, 0, 128));

    pushButtonTemplate_
        = CreateButton("PushButtonTemplate", QStringLiteral("use graphic ->"), { 210, 140, 109, 20 }, kTemplateTip);
    connect(pushButtonTemplate_, &QPushButton::clicked, this, [this] { PushButtonTemplate_Action(); });
    pushButtonLoadBGM_ = CreateButton("PushButtonLoadBGM", QStringLiteral("VH BGM-file..."), { 350, 45, 120, 20 },
        QStringLiteral("will load only the header - no preview graphics will be shown"));
    connect(pushButtonLoadBGM_, &QPushButton::clicked, this, [this] { PushButtonLoadBGM_Action(); });
    pushButtonLoadTARGA_ = CreateButton("PushButtonLoadTARGA", QStringLiteral("16-bit TGA-file..."),
        { 350, 91, 120, 20 }, QStringLiteral("slow, but will show preview graphics"));
    connect(pushButtonLoadTARGA_, &QPushButton::clicked, this, [this] { PushButtonLoadTARGA_Action(); });
    pushButtonLoadGraphicFile_ = CreateButton("PushButtonLoadGraphicFile", QStringLiteral("Graphics-file..."),
        { 350, 140, 120, 20 }, QStringLiteral("will show a preview graphic"));
    connect(pushButtonLoadGraphicFile_, &QPushButton::clicked, this, [this] { PushButtonLoadGraphicFile_Action(); });

    // The entries must deduce to one tuple type, since they form a single initializer list. The
    // second header, at x = 689, lies beyond the 660 pixels to which ShowTemplateArea opens the
    // window.
    for (const auto& [name, text, place] :
        { std::tuple { "StaticTextTypeTemplateHeader", kTemplateHeader, QRect(350, 5, 300, 36) },
            std::tuple { "StaticTextTypeTemplateHeader1", kTemplateHeader, QRect(689, -6, 323, 36) },
            std::tuple { "StaticTextTypeTemplateOr1", QStringLiteral("or a..."), QRect(350, 73, 323, 20) },
            std::tuple { "StaticTextTypeTemplateOr2", QStringLiteral("or a..."), QRect(350, 122, 323, 20) } }) {
        QLabel* label = CreateLabel(name, text, place);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    auto* separator = Add(new QFrame(this), "Separator1", { 331, 5, 7, 191 });
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    canvasMMM_ = Add(new QLabel(this), "CanvasMMM", { 490, 40, 160, 160 });
    canvasMMM_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvasMMM_->setFocusPolicy(Qt::NoFocus);

    disclosureTriangle1_ = Add(new QToolButton(this), "DisclosureTriangle1", { 313, 15, 18, 18 });
    disclosureTriangle1_->setCheckable(true);
    // Checked stands for a closed template area. It is set before the connection below, so
    // building the dialog does not run the handler; the window already has its narrow width.
    disclosureTriangle1_->setChecked(true);
    disclosureTriangle1_->setArrowType(Qt::RightArrow);
    disclosureTriangle1_->setAutoRaise(true);
    disclosureTriangle1_->setFocusPolicy(Qt::NoFocus);
    disclosureTriangle1_->setToolTip(kTemplateTip);
    connect(disclosureTriangle1_, &QToolButton::toggled, this, [this] { DisclosureTriangle1_Action(); });

    checkBoxUseImageAsBGM_ = Add(
        new QCheckBox(QStringLiteral("use graphic as new BGM"), this), "CheckBoxUseImageAsBGM", { 350, 172, 161, 20 });
    SetTextSize(checkBoxUseImageAsBGM_, 10);
    checkBoxUseImageAsBGM_->setChecked(true);
    // The check box lies over the canvas's lower left corner.
    checkBoxUseImageAsBGM_->raise();
}

// Picks the row for the stored type and lets PopupMenuType_Change do the follow-up work. Row 0 is
// already current after creation, so selecting it again would send no signal; the slot field is
// therefore filled and focused by hand in that branch.
void WindowNewMapDialog::Event_Open()
{
    if (settings_.gAllowNewFeatures2012)
        popupMenuType_->addItem(QStringLiteral("VH:Gnab (8-pixels/m and 24-bit)"));
    // Offers the number after the last stored slot: 120 leads to 121. A stored 999 gives 1000,
    // which the slot helpers bring back into their range when the field loses the focus or the map
    // is created.
    myActualVE2Slot = settings_.gNewCreateVE2Slot + 1;
    // The settings outlive the dialog, so a picture from an earlier use is dropped here and cannot
    // become the background of a map for which none was loaded.
    settings_.gNewCreateBackPict = QImage();
    const int row = NewMapRowForType(settings_.gNewCreateType);
    if (row == kNewMapRowVE2) {
        staticTextSlot_->setVisible(true);
        editFieldSlot_->setVisible(true);
        editFieldSlot_->setText(QString::number(myActualVE2Slot));
        editFieldSlot_->setFocus();
    }
    else if (row < popupMenuType_->count()) {
        // With the Gnab row added the popup has nine rows and row 8 is valid; without it there are
        // eight, and row 8 goes to the fallback below. Either selection runs PopupMenuType_Change,
        // so the stored type follows the row that is really shown.
        popupMenuType_->setCurrentIndex(row);
    }
    else {
        // The Gnab row asked for while it is not offered: the VHMT row stands for it.
        popupMenuType_->setCurrentIndex(kNewMapRowVHMT);
    }
}

// ---- type, size and slot

void WindowNewMapDialog::PopupMenuType_Change()
{
    const int row = popupMenuType_->currentIndex();
    const NewMapTypeRow choice = NewMapRow(row, settings_.gAllowNewFeatures2012);
    // Stored before the size fields are written: their change signal runs DisplayMapSizeInPixels,
    // which takes its pixel factor from this type.
    settings_.gNewCreateType = choice.type;
    if (choice.presetWidth > 0) {
        editFieldWidth_->setText(QString::number(choice.presetWidth));
        editFieldHeight_->setText(QString::number(choice.presetHeight));
    }
    staticTextSlot_->setVisible(choice.showsSlot);
    editFieldSlot_->setVisible(choice.showsSlot);
    if (choice.showsSlot) {
        // The text comes from the number worked out at opening, which typing does not alter.
        // Leaving the VE2 row and returning to it therefore shows the offered slot again.
        editFieldSlot_->setText(QString::number(myActualVE2Slot));
        editFieldSlot_->setFocus();
    }
    else {
        editFieldWidth_->setFocus();
    }
}

void WindowNewMapDialog::EditFieldWidth_TextChange()
{
    editFieldWidth_->update();
    // Runs for typed text as well as for text set by presets, arrows and templates, so none of
    // those has to refresh the pixel line itself.
    DisplayMapSizeInPixels();
}

void WindowNewMapDialog::EditFieldHeight_TextChange()
{
    editFieldHeight_->update();
    DisplayMapSizeInPixels();
}

void WindowNewMapDialog::EditFieldSlot_TextChange()
{
    editFieldSlot_->update();
}

void WindowNewMapDialog::EditFieldSlot_LostFocus()
{
    const QString text = NormalisedSlotText(editFieldSlot_->text());
    // Text that is already in form is left alone, since setText would move the cursor and discard
    // the field's undo history.
    if (text != editFieldSlot_->text())
        editFieldSlot_->setText(text);
}

// With 4 and 3 in the fields the line gives 480x360; for type 7 with the new features on it gives
// 768x576.
void WindowNewMapDialog::DisplayMapSizeInPixels()
{
    staticTextMapSizeMessage_->setText(MapSizeInPixelsLine(
        editFieldWidth_->text(), editFieldHeight_->text(), settings_.gNewCreateType, settings_.gAllowNewFeatures2012));
}

// An empty field counts as 0, so the first press gives 1, and so does a press on a negative
// number. The new text starts the field's change signal, which updates the pixel line.
void WindowNewMapDialog::LittleArrowsWidthPressedUpAction()
{
    editFieldWidth_->setText(QString::number(ArrowUp(WholeNumberOf(editFieldWidth_->text()))));
}

void WindowNewMapDialog::LittleArrowsWidthPressedDownAction()
{
    // A fraction is cut before the step: "2.7" is read as 2 and becomes 1. The result does not go
    // below 0.
    editFieldWidth_->setText(QString::number(ArrowDown(WholeNumberOf(editFieldWidth_->text()))));
}

void WindowNewMapDialog::LittleArrowsHeightPressedUpAction()
{
    editFieldHeight_->setText(QString::number(ArrowUp(WholeNumberOf(editFieldHeight_->text()))));
}

void WindowNewMapDialog::LittleArrowsHeightPressedDownAction()
{
    editFieldHeight_->setText(QString::number(ArrowDown(WholeNumberOf(editFieldHeight_->text()))));
}

// ---- Create and Cancel

void WindowNewMapDialog::PushButtonCreate_Action()
{
    staticTextErrorMessage_->clear();
    const std::int64_t width = WholeNumberOf(editFieldWidth_->text());
    const std::int64_t height = WholeNumberOf(editFieldHeight_->text());
    // A refusal empties both fields and leaves the dialog open for a new entry. Nothing below has
    // run by then, so the stored size, slot and picture are as they were.
    if (const auto refusal = NewMapSizeRefusal(width, height, settings_.gIgnoreMapSizeLimits)) {
        editFieldWidth_->clear();
        editFieldHeight_->clear();
        staticTextErrorMessage_->setText(*refusal);
        return;
    }
    const int row = popupMenuType_->currentIndex();
    settings_.gNewCreateType = NewMapRow(row, settings_.gAllowNewFeatures2012).type;
    // The slot is stored for VE2 maps alone. Pressing Enter can start Create while the slot field
    // still has the focus, before EditFieldSlot_LostFocus has tidied the text, so StoredVE2Slot
    // has to bring the number into range itself.
    if (row == kNewMapRowVE2)
        settings_.gNewCreateVE2Slot = StoredVE2Slot(editFieldSlot_->text());
    // A side beyond what a map can hold (only without the tile limit) makes a map that cannot be had,
    // which the set-up reports.
    constexpr std::int64_t largestSide = std::numeric_limits<int>::max() / 3;
    // The settings take three units for each deployment tile: a width of 4 is stored as 12. The
    // cap keeps the product within an int: 2147483647 / 3 is 715827882, and three times that is
    // 2147483646. The multiplication is done in 64 bits and narrowed afterwards.
    settings_.gNewCreateWidth = int(3 * std::min(width, largestSide));
    settings_.gNewCreateHeight = int(3 * std::min(height, largestSide));
    // A loaded picture is put into the settings at once, so an unticked box has to take it out
    // again before the editor hook runs.
    if (!checkBoxUseImageAsBGM_->isChecked())
        settings_.gNewCreateBackPict = QImage();
    // The settings are complete before this point because createNewMap takes no arguments and
    // works from them. Closing only schedules the deletion, so services_ can still be used below.
    // The editor is brought forward only if the set-up hook is present and returned true.
    close();
    if (services_.createNewMap && services_.createNewMap() && services_.showEditor)
        services_.showEditor();
}

// Sets the stored size to zero. The map type keeps the value of the last row chosen, since
// PopupMenuType_Change writes it straight away.
void WindowNewMapDialog::PushButtonCancel_Action()
{
    settings_.gNewCreateWidth = 0;
    settings_.gNewCreateHeight = 0;
    close();
}

void WindowNewMapDialog::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape presses none and leaves the dialog open.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Escape, so this key does not get as far
        // as the base class.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WindowNewMapDialog::closeEvent(QCloseEvent* event)
{
    // The base class goes first because the event's accepted state is read next. A dialog without
    // WA_DeleteOnClose keeps closed_ false, as it is not about to be deleted and can be shown
    // again.
    QDialog::closeEvent(event);
    closed_ = event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose);
}

bool WindowNewMapDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editFieldSlot_ && event->type() == QEvent::FocusOut)
        EditFieldSlot_LostFocus();
    // The event is passed on after the slot text has been tidied, so the field still handles its
    // own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// ---- the template area

void WindowNewMapDialog::DisclosureTriangle1_Action()
{
    const bool on = disclosureTriangle1_->isChecked();
    disclosureTriangle1_->setArrowType(on ? Qt::RightArrow : Qt::LeftArrow);
    ShowTemplateArea(!on);
}

// Opening widens the window to 490 + 160 + 10 = 660 pixels, the canvas's right edge and a margin;
// closing returns it to the minimum width of 332. The height stays as the user left it. "use
// graphic ->" is disabled while the area is open, having nothing left to open.
void WindowNewMapDialog::ShowTemplateArea(bool show)
{
    if (show) {
        resize(canvasMMM_->x() + canvasMMM_->width() + 10, height());
        pushButtonTemplate_->setEnabled(false);
    }
    else {
        resize(minimumWidth(), height());
        pushButtonTemplate_->setEnabled(true);
    }
}

void WindowNewMapDialog::PushButtonTemplate_Action()
{
    // Unchecking sends the toggled signal, and DisclosureTriangle1_Action then opens the area.
    // Going through the triangle keeps its arrow and the window's width in step.
    disclosureTriangle1_->setChecked(false);
}

void WindowNewMapDialog::PushButtonLoadBGM_Action()
{
    const QString path = services_.chooseGraphicsFile ? services_.chooseGraphicsFile(QStringLiteral("BGM")) : QString();
    LoadMapSizeFromBGM(path, settings_.gNewCreateType);
}

void WindowNewMapDialog::PushButtonLoadTARGA_Action()
{
    LoadMapSizeFromTARGA(services_.chooseTargaFile ? services_.chooseTargaFile() : QString());
}

void WindowNewMapDialog::PushButtonLoadGraphicFile_Action()
{
    LoadMapSizeFromGraphicsFile(services_.choosePictureFile ? services_.choosePictureFile() : QString());
}

// The division drops any remainder: a picture 1000 pixels wide gives 8 tiles of 120, with 40
// pixels over, and the message about multiples then appears although the fields are filled. The
// tile side follows the type chosen in the popup, not a type found in the file.
void WindowNewMapDialog::WriteTemplateSizes(
    std::int64_t width, std::int64_t height, const QString& words, const std::function<void()>& pictureStep)
{
    const int side = TemplateTileSide(settings_.gNewCreateType);
    editFieldWidth_->setText(QString::number(width / side));
    editFieldHeight_->setText(QString::number(height / side));
    pictureStep();
    const QString message = TemplateMultiplesMessage(words, width, height, side);
    if (!message.isEmpty())
        staticTextErrorMessage_->setText(message);
}

void WindowNewMapDialog::LoadMapSizeFromBGM(const QString& path, int expectedType)
{
    if (path.isEmpty())
        return;
    FileBytes start;
    {
        // The inner block ends the wait cursor before any message or question appears.
        DialogWaitCursor wait(this);
        start = ReadFileBytes(path, QStringLiteral("Load/import BGM"), { kBGMTemplateHeaderSize, true });
    }
    if (!start.ok) {
        TellUser(start.message);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const BGMTemplateHeader header = ReadBGMTemplateHeader(start.value, name, expectedType);
    // A doubtful signature is reported and loading goes on, whereas header.message ends it with
    // the fields unchanged.
    if (!header.signatureWarning.isEmpty())
        TellUser(header.signatureWarning);
    if (!header.message.isEmpty()) {
        TellUser(header.message);
        return;
    }
    int type = header.foundType;
    if (header.question) {
        // An answer other than 2 or 3 abandons the load before anything is written. The chosen
        // type decides how the header's width and height are read; the popup's type is not changed
        // by it.
        type = Dialogs().AskForMapType(name, expectedType, header.foundType);
        if (type != 2 && type != 3)
            return;
    }
    // A header brings a size but no picture, so whatever an earlier template left is removed from
    // the canvas, the preview and the settings, and the box is switched off until a picture is
    // loaded.
    WriteTemplateSizes(header.Width(type), header.Height(type), QStringLiteral("BGM-file's"), [this] {
        canvasMMM_->clear();
        preview_ = QImage();
        settings_.gNewCreateBackPict = QImage();
        checkBoxUseImageAsBGM_->setChecked(false);
        checkBoxUseImageAsBGM_->setEnabled(false);
    });
}

void WindowNewMapDialog::LoadMapSizeFromTARGA(const QString& path)
{
    LoadMapSizeFromPicture(path, true);
}

void WindowNewMapDialog::LoadMapSizeFromGraphicsFile(const QString& path)
{
    LoadMapSizeFromPicture(path, false);
}

// Shared route of the TARGA and picture buttons, which differ in the reader and the wording of
// messages. Each early return comes before WriteTemplateSizes, so a failed load leaves the fields,
// preview and stored background untouched.
void WindowNewMapDialog::LoadMapSizeFromPicture(const QString& path, bool targa)
{
    if (path.isEmpty())
        return;
    if (!Readable(path,
            targa ? QStringLiteral("Load/import TARGA: file not found or access denied: ")
                  : QStringLiteral("Load/import graphic file: file not found or access denied: ")))
        return;
    // The TARGA reader tells its own refusals; the picture reader tells nothing.
    FileResultOf<QImage> read = targa ? gmLoad16bitTARGA(path, true, InternalImageFormat(settings_.gInternalColorDepth))
                                      : ReadPictureFile(path);
    if (!read.ok) {
        if (targa)
            TellUser(read.message);
        return;
    }
    QImage picture = std::move(read.value);
    // A reader can report success and still hand over a null image; without this test the fields
    // would be set to 0 by 0.
    if (picture.isNull()) {
        TellUser((targa ? QStringLiteral("Load TARGA: picture was not read (file format not recognized?): ")
                        : QStringLiteral("Load graphic file: picture was not read (file format not recognized?): "))
            + QFileInfo(path).fileName());
        return;
    }
    WriteTemplateSizes(picture.width(), picture.height(),
        targa ? QStringLiteral("TGA-file's") : QStringLiteral("graphic-file's"), [this, &picture] {
            // The picture is captured by reference, which holds because WriteTemplateSizes runs
            // the step before it returns.
            CreateMiniMapFromPictFast(picture);
            settings_.gNewCreateBackPict = picture;
            // The box is ticked again only after a BGM header had disabled it. If it was enabled,
            // the user's own choice, ticked or not, carries over to the next picture.
            if (!checkBoxUseImageAsBGM_->isEnabled()) {
                checkBoxUseImageAsBGM_->setEnabled(true);
                checkBoxUseImageAsBGM_->setChecked(true);
            }
        });
}

void WindowNewMapDialog::CreateMiniMapFromPictFast(const QImage& picture)
{
    if (picture.isNull())
        return;
    QImage preview
        = TemplatePreview(picture, settings_.gQualityCalcMMM, InternalImageFormat(settings_.gInternalColorDepth));
    if (preview.isNull()) {
        // A preview of no size is nothing to tell; one of a size, without pixels, is.
        if (!TemplatePreviewSize(picture.size()).isEmpty())
            ErrorMsgNilRGBSurface(QStringLiteral("CreateMiniMapFromPictFast"));
        return;
    }
    // The image is moved into preview_ first and the pixmap made from there, since the local one
    // is spent after the move. Both change together, so Preview() matches what the canvas shows.
    preview_ = std::move(preview);
    canvasMMM_->setPixmap(QPixmap::fromImage(preview_));
}
