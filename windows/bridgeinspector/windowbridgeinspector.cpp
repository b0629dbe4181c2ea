/*
 * Shows the first two bridge records of a map side by side, the blown one on the left and the
 * repaired one on the right, and writes edited values back into them. A fill runs from FillFromMap
 * through FillWithData to ReFillWithData or ReFillWithEmpty, which set both columns and then the
 * window's size to suit the pictures. Filling the fields fires the same signals as typing, so
 * myWeAreInTextFieldFillingProcess is raised meanwhile to keep a fill from counting as an edit.
 * Writing back reads the controls again and stores them only while the remembered record pointers
 * still match the open map.
 */
#include "windows/bridgeinspector/windowbridgeinspector.h"

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/roofinspectorform.h"
#include "windows/common/picturecanvas.h"
#include "windows/common/windowhousekeeping.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {


QLabel* NewLabel(QWidget* parent, const char* name, const char* text, QRect place, int size = 10)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // The font has to be set before the size hint is asked for below, because the hint measures
    // the caption in the label's current font.
    label->setFont(DesignFont(label->font(), size));
    // A caption wider in this font than its design place reaches on to the right rather than being cut off.
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
    return label;
}

// One column's coordinate rows from `left` on: the captions "x0 =", "y0 =", "width =" and "height =", each
// beside its field; `fields` take the fields for the entry's left edge, top edge, width and height, in that order.
void NewCoordinateRows(QWidget* parent, const char* column, int left, const std::array<QLineEdit**, 4>& fields)
{
    struct Row {
        const char* label; // the caption's name, "x0 =" named after the top edge as the design names it
        const char* caption;
        int labelTop;
        const char* field;
        int fieldTop;
    };
    // The rows stand in the order of `fields`: left, top, width, height. For column "Blown" at
    // left 4 the first row makes the caption StaticTextTopBlown at x 4 and the field
    // EditFieldLeftBlown at x 55, both at y 58.
    static const Row rows[] = { { "Top", "x0 =", 58, "Left", 58 }, { "Left", "y0 =", 85, "Top", 83 },
        { "Width", "width =", 110, "Width", 108 }, { "Height", "height =", 157, "Height", 155 } };
    for (const Row& row : rows)
        NewLabel(parent, QByteArray("StaticText").append(row.label).append(column).constData(), row.caption,
            { left, row.labelTop, 50, 18 });
    // The fields are made after all the captions, so as later children of one parent they lie
    // above a caption that had to grow past its 50 pixels.
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i]
            = NewDesignField(parent, QStringLiteral("EditField") + QLatin1String(rows[i].field) + QLatin1String(column),
                { left + 51, rows[i].fieldTop, 60, 20 });
}

// Unlike NewLabel this keeps `place` as given, so the width passed in must already hold the
// caption.
QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(DesignFont(box->font(), 10));
    return box;
}

PictureCanvas* NewCanvas(QWidget* parent, const char* name, QRect place)
{
    auto* canvas = new PictureCanvas(parent);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->setGeometry(place);
    return canvas;
}

} // namespace

// The settings and services are fetched inside the factory, so they are those in force when the
// window is made, not when the program starts.
WindowBridgeInspector& WindowBridgeInspector::Instance()
{
    return Built([] { return new WindowBridgeInspector(NewSettings(), Services()); });
}

// A window already made holds the services it was constructed with, so it is handed the new ones
// here. The menu bar installer is run by Layout only, during construction; replacing the services
// does not run it again.
void WindowBridgeInspector::SetServices(BridgeInspectorServices services)
{
    FloatingWindow::SetServices(std::move(services));
    if (WindowBridgeInspector* open = Made())
        open->services_ = Services();
}

// The order matters: Layout makes the content widget that CreateControls uses as parent, and
// Event_Open touches the label and button that CreateControls makes.
WindowBridgeInspector::WindowBridgeInspector(AppSettings& settings, BridgeInspectorServices services, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , services_(std::move(services))
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowBridgeInspector::~WindowBridgeInspector() = default;

void WindowBridgeInspector::Layout()
{
    setObjectName(QStringLiteral("WindowBridgeInspector"));
    setWindowTitle(QStringLiteral("Bridge Informations"));
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Content"));
    setCentralWidget(content_);
    // Read after the menu bar was installed, so that the sizes below leave the content area its
    // full height. With a bar of 22 pixels the window starts 445 high, of which 423 are content.
    const int bar = MenuBarHeight();
    setMinimumSize(kMinimumWidth, 280 + bar);
    setMaximumSize(32000, 32000);
    resize(kMinimumWidth, 423 + bar);
}

void WindowBridgeInspector::CreateControls()
{
    QWidget* c = content_;
    StaticTextTotalNumber
        = NewLabel(c, "StaticTextTotalNumber", "Total number of bridge entries = 0", { 350, 5, 210, 20 });
    // The addresses must come as left, top, width, height; swapping two would still compile but
    // tie the wrong field to each value.
    NewCoordinateRows(
        c, "Blown", 4, { &EditFieldLeftBlown, &EditFieldTopBlown, &EditFieldWidthBlown, &EditFieldHeightBlown });
    NewLabel(c, "StaticTextBasicBlown", "Blown bridge's coordinates:", { 4, 36, 178, 20 }, 12);
    StaticTextBlown = NewLabel(c, "StaticTextBlown", "blown bridge image:", { 4, 285, 200, 18 });
    StaticTextRepaired = NewLabel(c, "StaticTextRepaired", "repaired bridge image:", { 285, 285, 200, 18 });

    CreateWriteBackButton(c, [this] { PushButtonWriteBack_Action(); });

    NewLabel(c, "StaticTextWiCommentBlown", "(pixel width of graphics)", { 4, 127, 146, 20 });
    CreateChangesMadeLabel(c, "changes made to bridges!");

    CreateFocusFrame(c, kCanvasTop);
    CanvasBlown = NewCanvas(c, "CanvasBlown", { 4, kCanvasTop, 100, 100 });
    CanvasRepaired = NewCanvas(c, "CanvasRepaired", { 285, kCanvasTop, 100, 100 });
    SetCanvases(CanvasBlown, CanvasRepaired,
        [this](const QImage& picture, PictureCanvas* canvas) { ActionEditPaste(picture, canvas); });

    NewCoordinateRows(c, "Repaired", 285,
        { &EditFieldLeftRepaired, &EditFieldTopRepaired, &EditFieldWidthRepaired, &EditFieldHeightRepaired });
    NewLabel(c, "StaticTextBasicRepaired", "Repaired bridge's coordinates:", { 285, 36, 178, 20 }, 12);
    NewLabel(c, "StaticTextWiCommentBlown1", "(pixel width of graphics)", { 285, 127, 146, 20 });

    // Display only: they show whether an entry is defined and never change when clicked.
    CheckBoxDefinedBlown = NewCheckBox(c, "CheckBoxDefinedBlown", "is defined", { 7, 185, 100, 20 });
    CheckBoxDefinedRepaired = NewCheckBox(c, "CheckBoxDefinedRepaired", "is defined", { 288, 185, 100, 20 });
    CheckBoxDefinedBlown->setEnabled(false);
    CheckBoxDefinedRepaired->setEnabled(false);
    CheckBoxKeepSize
        = NewCheckBox(c, "CheckBoxKeepSize", "Keep new graphic's size when pasting-in new image", { 7, 251, 350, 20 });
    // `clicked` comes from the user's clicks but not from setChecked, so setting the box in code
    // does not run the handler.
    connect(CheckBoxKeepSize, &QCheckBox::clicked, this, [this] { CheckBoxKeepSize_Action(); });
    CheckBoxKeepSize_Open();

    StaticTextBridgeCount = NewLabel(c, "StaticTextBridgeCount", "Total number of bridges = 0", { 27, 5, 210, 20 });
    StaticTextTotalGirder
        = NewLabel(c, "StaticTextTotalGirder", "Total number of girder entries = 0", { 350, 20, 210, 20 });
    // Hidden until ShowTotals is given a map type above 2.
    StaticTextTotalGirder->hide();

    // textChanged also fires for setText and clear, not just for typing, hence the test of the
    // filling flag. Without it each fill would mark the map's own values as changes.
    for (QLineEdit* field : EditFields()) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!myWeAreInTextFieldFillingProcess)
                MarkChangesMade();
        });
    }
}

// The pointers are set by the two NewCoordinateRows calls and can be used only after them. A field
// missing here would neither mark changes, nor release the canvas selection on focus, nor be
// emptied by ReFillWithEmpty.
std::array<QLineEdit*, 8> WindowBridgeInspector::EditFields() const
{
    return { EditFieldLeftBlown, EditFieldTopBlown, EditFieldWidthBlown, EditFieldHeightBlown, EditFieldLeftRepaired,
        EditFieldTopRepaired, EditFieldWidthRepaired, EditFieldHeightRepaired };
}

bool WindowBridgeInspector::eventFilter(QObject* watched, QEvent* event)
{
    // A coordinate field taking the focus takes the canvas selection away and keeps the focus it has just taken.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        mySetFocusToCanvasMethod(nullptr);
    // The focus event is passed on rather than consumed, so the field still handles it as usual.
    return QMainWindow::eventFilter(watched, event);
}

// Brings the window to the state of having no records: no remembered pointers or duplicates, no
// changes and no selected canvas. The map type 2 is the one FillFromMap also passes when there is
// no pair to show.
void WindowBridgeInspector::Event_Open()
{
    InitMe();
    myWeAreInTextFieldFillingProcess = true;
    thisChangesMade = false;
    theirActualBridgeBlown = nullptr;
    theirActualBridgeRepaired = nullptr;
    myActualBridgeBlown.reset();
    myActualBridgeRepaired.reset();
    myHighlightedCanvas = nullptr;
    myMapType = 2;
    StaticTextChangesMade->setVisible(thisChangesMade);
    PushButtonWriteBack->setEnabled(false);
    myWeAreInTextFieldFillingProcess = false;
}

// ---------------------------------------------------------------- geometry

int WindowBridgeInspector::MenuBarHeight() const
{
    // Tested with isHidden because isVisible is false for everything in a window not yet shown,
    // which would make the height 0 while the window is being built.
    return menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
}

// An entry without a positive width and height is ignored, which leaves the size Layout gave. A
// kept height of 423 with a 22 pixel bar restores a window 445 high.
void WindowBridgeInspector::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // The entry holds the content area; the menu bar comes on top of it.
    if (entry.Width > 0 && entry.Height > 0)
        ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height + MenuBarHeight()));
}

// The counterpart of InitMe: the bar's height is taken off before keeping. If only one of the two
// allowed for it, the window would grow or shrink by that height at each reopening.
void WindowBridgeInspector::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowNumber, *this, geometry().adjusted(0, 0, 0, -MenuBarHeight()));
}

// ---------------------------------------------------------------- filling

MapClass* WindowBridgeInspector::Map() const
{
    return services_.map ? services_.map() : nullptr;
}

// Record 0 is the blown bridge and record 1 the repaired one, so a list with fewer than two
// records is shown as empty. The addresses handed on point into the map's own list; after the list
// is regrown the window must be filled anew.
void WindowBridgeInspector::FillFromMap(MapClass* map)
{
    if (map && map->Bridge.size() >= 2)
        FillWithData(&map->Bridge[0], &map->Bridge[1], map->BridgeCount, map->GetBridgeImageCount(), map->MapType,
            map->GetGirderImageCount());
    else
        FillWithData(nullptr, nullptr, 0, 0, 2, 0);
}

// Either record may be null; only when both are does the window go fully empty. The refill helpers
// lower the filling flag before returning, and the change marks are reset after them, so a
// finished fill ends with no pending changes.
void WindowBridgeInspector::FillWithData(BridgeCoordinatesClass* blown, BridgeCoordinatesClass* repaired,
    int bridgeCount, int bridgeEntryCount, int mapType, int girderEntryCount)
{
    myWeAreInTextFieldFillingProcess = true;
    if (blown || repaired)
        ReFillWithData(blown, repaired);
    else
        ReFillWithEmpty();
    ShowTotals(bridgeCount, bridgeEntryCount, girderEntryCount, mapType);
    theirActualBridgeBlown = blown;
    theirActualBridgeRepaired = repaired;
    // The `their` pointers above lead to the map's own records, the write-back targets, while
    // these are duplicates taken at the time of the fill.
    myActualBridgeBlown = blown ? std::optional(blown->Duplicate()) : std::nullopt;
    myActualBridgeRepaired = repaired ? std::optional(repaired->Duplicate()) : std::nullopt;
    myMapType = mapType;
    thisChangesMade = false;
    mySetFocusToCanvasMethod(nullptr);
    StaticTextChangesMade->hide();
    // the changes are gone: so is their mark
    SetWindowModified(this, false);
    // Stays disabled until MarkChangesMade finds an open map.
    PushButtonWriteBack->setEnabled(false);
    myWeAreInTextFieldFillingProcess = false;
}

void WindowBridgeInspector::ShowTotals(int bridgeCount, int bridgeEntryCount, int girderEntryCount, int mapType)
{
    StaticTextBridgeCount->setText(QStringLiteral("Total number of bridges = ") + QString::number(bridgeCount));
    StaticTextTotalNumber->setText(
        QStringLiteral("Total number of bridge entries = ") + QString::number(bridgeEntryCount));
    StaticTextTotalGirder->setText(
        QStringLiteral("Total number of girder entries = ") + QString::number(girderEntryCount));
    // Type 2 hides the girder total, type 3 shows it; the text is set either way.
    StaticTextTotalGirder->setVisible(mapType > 2);
}

// Index 0 is the blown column and any other index the repaired one. The values are positional, so
// their order must follow the members of ColumnControls.
WindowBridgeInspector::ColumnControls WindowBridgeInspector::Column(std::size_t index) const
{
    if (index == 0)
        return { EditFieldLeftBlown, EditFieldTopBlown, EditFieldWidthBlown, EditFieldHeightBlown, CheckBoxDefinedBlown,
            CanvasBlown, StaticTextBlown, "blown bridge image: ", 0 };
    return { EditFieldLeftRepaired, EditFieldTopRepaired, EditFieldWidthRepaired, EditFieldHeightRepaired,
        CheckBoxDefinedRepaired, CanvasRepaired, StaticTextRepaired, "repaired bridge image: ", 1 };
}

// Reads back what ShowColumn put on screen, including later edits. Whether the picture is still
// the entry's own cannot be seen from the canvas, so it comes from keepsEntrysOwn_.
BridgeInspectorColumn WindowBridgeInspector::ColumnFromControls(std::size_t index) const
{
    const ColumnControls controls = Column(index);
    BridgeInspectorColumn column;
    column.left = controls.left->text();
    column.top = controls.top->text();
    column.width = controls.width->text();
    column.height = controls.height->text();
    column.shown = controls.canvas->Picture();
    column.keepsEntrysOwn = keepsEntrysOwn_[index];
    column.canvasSize = controls.canvas->size();
    return column;
}

// Setting the texts fires textChanged, so a caller that is only filling must have raised the
// filling flag first. The "is defined" box is left to the caller, since the column data does not
// carry it here.
void WindowBridgeInspector::ShowColumn(std::size_t index, const BridgeInspectorColumn& column)
{
    const ColumnControls controls = Column(index);
    controls.left->setText(column.left);
    controls.top->setText(column.top);
    controls.width->setText(column.width);
    controls.height->setText(column.height);
    controls.canvas->SetPicture(column.shown);
    controls.canvas->resize(column.canvasSize);
    keepsEntrysOwn_[index] = column.keepsEntrysOwn;
    controls.caption->setText(BridgeCanvasCaption(controls.captionText, column));
}

void WindowBridgeInspector::ShowNoEntry(std::size_t index)
{
    const ColumnControls controls = Column(index);
    controls.defined->setChecked(false);
    controls.canvas->SetPicture(QImage());
    // A zero size matters beyond hiding the canvas: PlaceRepairedColumn works with the canvas
    // widths, so a picture shown earlier must not go on taking up room.
    controls.canvas->resize(0, 0);
    keepsEntrysOwn_[index] = false;
    controls.caption->setText(BridgeCanvasCaption(controls.captionText, {}));
}

void WindowBridgeInspector::ReFillWithData(const BridgeCoordinatesClass* blown, const BridgeCoordinatesClass* repaired)
{
    myWeAreInTextFieldFillingProcess = true;
    // An entry that is none leaves its column's fields as they are and shows no picture.
    BridgeInspectorColumn shown[2];
    const BridgeCoordinatesClass* entries[2] = { blown, repaired };
    // A missing entry leaves its `shown` element at its defaults, so the height computed below
    // still gets two columns.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!entries[i]) {
            ShowNoEntry(i);
            continue;
        }
        shown[i] = BridgeColumnFromEntry(*entries[i]);
        ShowColumn(i, shown[i]);
        Column(i).defined->setChecked(entries[i]->IsDefined());
    }
    SetContentHeight(BridgeInspectorContentHeight(kCanvasTop, shown[0], shown[1]));
    // Has to follow the loop, because the placement is judged from the widths the canvases have
    // just been given.
    PlaceRepairedColumn();
    myWeAreInTextFieldFillingProcess = false;
}

// Unlike ReFillWithData with a missing entry, this also clears the coordinate fields, so nothing
// of the previous map remains readable.
void WindowBridgeInspector::ReFillWithEmpty()
{
    myWeAreInTextFieldFillingProcess = true;
    for (QLineEdit* field : EditFields())
        field->clear();
    ShowNoEntry(0);
    ShowNoEntry(1);
    SetContentHeight(kCanvasTop + 5);
    PlaceRepairedColumn();
    myWeAreInTextFieldFillingProcess = false;
}

void WindowBridgeInspector::PlaceRepairedColumn()
{
    // The repaired canvas stands at its home place unless the blown picture reaches it; then right beside it, with
    // the window widened to show it whole. Judged from the home place, so a fill depends on the pictures only.
    const RoofCanvasPlacement placed
        = PlaceRoofInteriorCanvas(CanvasBlown->x(), CanvasBlown->width(), CanvasRepaired->width());
    // Only the horizontal position changes; canvas and caption move together so that the caption
    // stays above its picture.
    CanvasRepaired->move(placed.interiorLeft, CanvasRepaired->y());
    StaticTextRepaired->move(placed.interiorLeft, StaticTextRepaired->y());
    SetContentWidth(placed.windowWidth);
}

// ---------------------------------------------------------------- changes and write-back

void WindowBridgeInspector::MarkChangesMade()
{
    thisChangesMade = true;
    StaticTextChangesMade->setVisible(true);
    // Without an open map the edit is still marked as a change, but there is nothing to write it
    // into.
    PushButtonWriteBack->setEnabled(Map() != nullptr);
    SetWindowModified(this, true);
}

// `entry` is only compared with the address of the map's present record, not followed, since it
// may point into a list that is gone. The size test comes first so that the index is in range:
// with one record, index 1 gives null.
BridgeCoordinatesClass* WindowBridgeInspector::LiveMapEntry(BridgeCoordinatesClass* entry, std::size_t index) const
{
    MapClass* map = Map();
    if (!entry || !map || map->Bridge.size() <= index)
        return nullptr;
    return entry == &map->Bridge[index] ? entry : nullptr;
}

void WindowBridgeInspector::StoreDatasBackToWindowEditorBridge()
{
    // Only into the entries of the map open now: a map replaced since the fill, or lists regrown by an import,
    // no longer hold the records the window was filled with.
    BridgeCoordinatesClass* blown = LiveMapEntry(theirActualBridgeBlown, 0);
    // Without a live blown record nothing is stored and the change marks stay, so the edits remain
    // shown as pending.
    if (!blown)
        return;
    // May be null, in which case the blown column alone is written.
    BridgeCoordinatesClass* repaired = LiveMapEntry(theirActualBridgeRepaired, 1);
    // The undo steps are dropped before the records are overwritten, and bridgesChanged is called
    // only afterwards, so that listeners find the new values.
    if (services_.eraseAllUndo)
        services_.eraseAllUndo();
    StoreDatasBackToBridges(blown, repaired);
    if (services_.bridgesChanged)
        services_.bridgesChanged();
    thisChangesMade = false;
    StaticTextChangesMade->hide();
    SetWindowModified(this, false);
}

// The values come from the controls, not from the duplicates kept at the fill. A null record skips
// its column.
void WindowBridgeInspector::StoreDatasBackToBridges(BridgeCoordinatesClass* blown, BridgeCoordinatesClass* repaired)
{
    BridgeCoordinatesClass* entries[2] = { blown, repaired };
    for (std::size_t i = 0; i < 2; ++i)
        if (entries[i])
            StoreBridgeColumn(ColumnFromControls(i), *entries[i]);
}
