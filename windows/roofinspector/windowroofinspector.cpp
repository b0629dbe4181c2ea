/*
 * Builds the roof form, fills it from a roof entry and reports whether that entry holds together.
 * FillWithData finds the roof in the map's list, has ReFillWithData or ReFillWithEmpty show it,
 * and then takes a working copy, so edits stay away from the map's roof. Both refills write the
 * fields, set the two canvases, place the interior canvas beside the exterior one and finish with
 * the integrity check. They raise myWeAreInTextFieldFillingProcess meanwhile, because setting a
 * field's text emits the same signal as typing. The pointers into the map's list can go stale, so
 * ShownMapRoof looks the roof up again before handing it out.
 */
#include "windows/roofinspector/windowroofinspector.h"

#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "resources/pictures.h"
#include "windows/common/picturecanvas.h"
#include "windows/common/updownarrowslarger.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/roofinspector/roofinspectormenubar.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

// The label belongs to `parent`, which deletes it. `place` is in the parent's coordinates, and the
// font is the label's own one taken to `size`.
QLabel* NewLabel(QWidget* parent, const char* name, const char* text, QRect place, int size = 10)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(DesignFont(label->font(), size));
    return label;
}

} // namespace

WindowRoofInspector& WindowRoofInspector::Instance()
{
    return Built([] { return new WindowRoofInspector(NewSettings()); });
}

// The order matters: Layout makes the content widget that CreateControls uses as parent, and
// Event_Open touches the changes label and the write-back button, so the controls must exist by
// then.
WindowRoofInspector::WindowRoofInspector(AppSettings& settings, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , menus_(MenuBar2RoofInspector::Instance())
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowRoofInspector::~WindowRoofInspector()
{
    // The menu bar object is kept for the whole run and outlives this window, so its binding must
    // be released before the window is gone.
    menus_.UnbindWindow(this);
}

void WindowRoofInspector::Layout()
{
    setObjectName(QStringLiteral("WindowRoofInspector"));
    // Must come before the size calls below: MenuBarHeight measures the installed bar.
    menus_.InstallOn(this);
    setWindowTitle(QStringLiteral("Roof Informations"));
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Content"));
    setCentralWidget(content_);
    // Window heights are the content height plus the menu bar. With a bar of 22 pixels the minimum
    // is 280 + 22 = 302 and the first height 423 + 22 = 445.
    setMinimumSize(kRoofInspectorMinimumWidth, 280 + MenuBarHeight());
    setMaximumSize(32000, 32000);
    resize(kRoofInspectorMinimumWidth, 423 + MenuBarHeight());
}

void WindowRoofInspector::CreateControls()
{
    QWidget* c = content_;
    StaticTextTotalNumber
        = NewLabel(c, "StaticTextTotalNumber", "Total number of roof entries = 0", { 350, 5, 210, 20 });
    StaticTextRoofTitle = NewLabel(c, "StaticTextRoofTitle", "no roof selectable", { 5, 5, 140, 20 }, 12);
    StaticTextRoofTitle->setFont(DesignFont(StaticTextRoofTitle->font(), 12, true));
    StaticTextRoofTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NewLabel(c, "StaticTextTop", "x0 =", { 4, 60, 50, 18 });
    NewLabel(c, "StaticTextLeft", "y0 =", { 4, 85, 50, 18 });
    NewLabel(c, "StaticTextWidth", "width =", { 4, 110, 50, 18 });
    NewLabel(c, "StaticTextHeight", "height =", { 4, 157, 50, 18 });
    // Captions and fields pair up by position: the caption reading "x0 =" at y 60 stands beside
    // EditFieldLeft at y 58, and "y0 =" at y 85 beside EditFieldTop at y 83.
    EditFieldLeft = NewDesignField(c, QStringLiteral("EditFieldLeft"), { 55, 58, 60, 20 });
    EditFieldTop = NewDesignField(c, QStringLiteral("EditFieldTop"), { 55, 83, 60, 20 });
    EditFieldWidth = NewDesignField(c, QStringLiteral("EditFieldWidth"), { 55, 108, 60, 20 });
    EditFieldHeight = NewDesignField(c, QStringLiteral("EditFieldHeight"), { 55, 155, 60, 20 });
    StaticTextOffsetExt = NewLabel(c, "StaticTextOffsetExt", "offset exterior image =", { 4, 182, 178, 18 });
    StaticTextOffsetInt = NewLabel(c, "StaticTextOffsetInt", "offset interior image =", { 4, 202, 178, 18 });
    NewLabel(c, "StaticTextBasic", "Rectangle's coordinates:", { 4, 36, 160, 20 }, 12);
    NewLabel(c, "StaticTextAdvanced", "Vertices' coordinates:", { 176, 36, 160, 20 }, 12);

    // The vertex table: two blocks of six rows under their headings, each row a label, an x and a y field.
    static const char* const headings[] = { "Vertex", "X", "Y", "Vertex", "X", "Y" };
    static const int headingLefts[] = { 176, 254, 326, 382, 460, 532 };
    const auto heading = [&](int index) {
        QLabel* label = NewLabel(c, "StaticTextTableHeading", headings[index], { headingLefts[index], 54, 49, 18 });
        label->setProperty("index", index);
        StaticTextTableHeading[std::size_t(index)] = label;
    };
    // Vertex i goes to block i / 6, row i % 6; blocks are 206 pixels apart and rows 25. Vertex 7
    // is block 1, row 1: its label is at (382, 100), its x field at (430, 98) and its y field at
    // (502, 98).
    const auto row = [&](int i) {
        const int k = i / 6;
        const int m = i % 6;
        QLabel* label = NewLabel(c, "StaticTextVertex", "", { 176 + 206 * k, 75 + 25 * m, 36, 18 });
        label->setText(QStringLiteral("#") + QString::number(i));
        label->setAlignment(Qt::AlignCenter);
        label->setProperty("index", i);
        StaticTextVertex[std::size_t(i)] = label;
        EditFieldVX[std::size_t(i)]
            = NewDesignField(c, QStringLiteral("EditFieldVX"), { 224 + 206 * k, 73 + 25 * m, 60, 20 });
        // The fields of a column share one object name, so this property is what tells them apart.
        EditFieldVX[std::size_t(i)]->setProperty("index", i);
        EditFieldVY[std::size_t(i)]
            = NewDesignField(c, QStringLiteral("EditFieldVY"), { 296 + 206 * k, 73 + 25 * m, 60, 20 });
        EditFieldVY[std::size_t(i)]->setProperty("index", i);
    };
    // Qt's default tab order follows creation, so Tab runs through the table from vertex 0 to 11,
    // x before y. Headings take no focus and may be created in between.
    heading(0);
    row(0);
    heading(1);
    heading(2);
    for (int i = 1; i <= 5; ++i)
        row(i);
    heading(3);
    row(6);
    heading(4);
    heading(5);
    for (int i = 7; i <= 11; ++i)
        row(i);

    NewLabel(c, "StaticTextNumberOfVertices", "Number of Vertices = ", { 176, 230, 122, 18 });
    EditFieldNumberOfVertices = NewDesignField(c, QStringLiteral("EditFieldNumberOfVertices"), { 310, 228, 60, 20 });
    NewLabel(c, "StaticTextImageCount", "Number of Images = ", { 176, 255, 122, 18 });
    EditFieldImageCount = NewDesignField(c, QStringLiteral("EditFieldImageCount"), { 310, 253, 60, 20 });
    StaticTextExt = NewLabel(c, "StaticTextExt", "exterior image:", { 4, 285, 200, 18 });
    StaticTextInt = NewLabel(c, "StaticTextInt", "interior image:", { 285, 285, 200, 18 });
    NewLabel(c, "StaticTextVisibleWidth", "visible width = ", { 4, 230, 82, 18 });
    EditFieldVisibleWidth = NewDesignField(c, QStringLiteral("EditFieldVisibleWidth"), { 84, 228, 60, 20 });

    CreateWriteBackButton(c, [this] { PushButtonWriteBack_Action(); });

    NewLabel(c, "StaticTextVisibleWComment", "(surrounding rectangle)", { 4, 247, 146, 20 });
    NewLabel(c, "StaticTextWiComment", "(pixel width of graphics)", { 4, 127, 146, 20 });
    StaticTextRoofSubTitle = NewLabel(c, "StaticTextRoofSubTitle", "(counted from 0)", { 5, 20, 140, 18 });
    StaticTextRoofSubTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CheckBoxJump = new QCheckBox(QStringLiteral("jump to roof on map"), c);
    CheckBoxJump->setObjectName(QStringLiteral("CheckBoxJump"));
    CheckBoxJump->setGeometry(180, 5, 156, 20);
    CheckBoxJump->setFont(DesignFont(CheckBoxJump->font(), 10));
    CheckBoxJump->setChecked(true);
    // Uses clicked, not toggled: clicked is not emitted by setChecked, so FillWithData can set the
    // box from the settings without running the action.
    connect(CheckBoxJump, &QCheckBox::clicked, this, [this] { CheckBoxJump_Action(); });

    CreateChangesMadeLabel(c, "changes made to this roof!");

    CreateFocusFrame(c, kCanvasTop);
    CanvasExt = new PictureCanvas(c);
    CanvasExt->setObjectName(QStringLiteral("CanvasExt"));
    CanvasExt->setGeometry(4, kCanvasTop, 100, 100);
    CanvasInt = new PictureCanvas(c);
    CanvasInt->setObjectName(QStringLiteral("CanvasInt"));
    CanvasInt->setGeometry(kRoofInteriorCanvasHome, kCanvasTop, 100, 100);
    SetCanvases(CanvasExt, CanvasInt,
        [this](const QImage& picture, PictureCanvas* canvas) { ActionEditPaste(picture, canvas); });

    LittleArrows1 = new UpDownArrowsLarger(c);
    LittleArrows1->setObjectName(QStringLiteral("LittleArrows1"));
    LittleArrows1->setGeometry(150, 5, 19, 29);
    // Without this a click on the arrows could take the keyboard focus from the field that holds
    // it.
    LittleArrows1->setFocusPolicy(Qt::NoFocus);
    connect(LittleArrows1, &UpDownArrowsLarger::Down, this, [this] { LittleArrowsPressedDownAction(); });
    connect(LittleArrows1, &UpDownArrowsLarger::Up, this, [this] { LittleArrowsPressedUpAction(); });

    RoundRectangleError = new QFrame(c);
    RoundRectangleError->setObjectName(QStringLiteral("RoundRectangleError"));
    RoundRectangleError->setGeometry(350, 30, 210, 18);
    // The selector by object name keeps the style on the frame. A bare rule would also apply to
    // the child label and draw a second border inside.
    RoundRectangleError->setStyleSheet(QStringLiteral("#RoundRectangleError { background: rgb(255, 81, 87); "
                                                      "border: 2px solid rgb(144, 0, 12); border-radius: 8px; }"));
    RoundRectangleError->hide();
    // A child of the frame, so hiding or showing the frame takes the text along.
    StaticTextError = new QLabel(QStringLiteral("Vozar2-error detected"), RoundRectangleError);
    StaticTextError->setObjectName(QStringLiteral("StaticTextError"));
    StaticTextError->setGeometry(0, 1, 210, 16);
    StaticTextError->setFont(DesignFont(StaticTextError->font(), 12));
    StaticTextError->setAlignment(Qt::AlignCenter);
    StaticTextError->setWordWrap(true);
    StaticTextError->setToolTip(QStringLiteral("Click on this error message to get more infos."));
    StaticTextError->setCursor(Qt::PointingHandCursor);
    // QLabel has no signal for a mouse press, so eventFilter catches it.
    StaticTextError->installEventFilter(this);

    // Runs after all fields are made, since EditFields only collects the member pointers as they
    // stand.
    for (QLineEdit* field : EditFields())
        BindEditField(field);
}

// Gives 31 fields: the four rectangle fields, the visible width, 24 vertex fields and the two
// counts. x and y alternate, so vertex i has its x at position 5 + 2i and its y at 6 + 2i; vertex
// 11 is at 27 and 28.
std::vector<QLineEdit*> WindowRoofInspector::EditFields() const
{
    std::vector<QLineEdit*> fields { EditFieldLeft, EditFieldTop, EditFieldWidth, EditFieldHeight,
        EditFieldVisibleWidth };
    for (std::size_t i = 0; i < EditFieldVX.size(); ++i) {
        fields.push_back(EditFieldVX[i]);
        fields.push_back(EditFieldVY[i]);
    }
    fields.push_back(EditFieldNumberOfVertices);
    fields.push_back(EditFieldImageCount);
    return fields;
}

// The filter is there for focus, which QLineEdit does not signal. textChanged also fires when code
// sets a text, unlike textEdited, so code that fills the fields raises the filling flag first.
void WindowRoofInspector::BindEditField(QLineEdit* field)
{
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] { EditField_TextChange(); });
}

bool WindowRoofInspector::eventFilter(QObject* watched, QEvent* event)
{
    // Gaining focus is only noticed and the event goes on to the field, which needs it to show its
    // cursor. For the error text, the handler's result decides whether the press is swallowed.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        EditField_GotFocus();
    else if (event->type() == QEvent::MouseButtonPress && watched == StaticTextError)
        return StaticTextError_MouseDown();
    return QMainWindow::eventFilter(watched, event);
}

// Puts the window into the state without a roof: no map pointers, no working copy, nothing to
// write back. Map type 2 is the value below which FillWithData's test for polygons does not pass.
void WindowRoofInspector::Event_Open()
{
    InitMe();
    myWeAreInTextFieldFillingProcess = true;
    thisChangesMade = false;
    theirActualRoof = nullptr;
    theirStartingRoof = nullptr;
    myActualRoof.reset();
    myHighlightedCanvas = nullptr;
    myMapType = 2;
    thisRoofIsOutsideMap = false;
    StaticTextChangesMade->hide();
    PushButtonWriteBack->setEnabled(false);
    SetPasteSizeChecks();
    myWeAreInTextFieldFillingProcess = false;
}

// Both items mirror one setting, so exactly one of them is checked.
void WindowRoofInspector::SetPasteSizeChecks()
{
    menus_.SetChecked(QStringLiteral("EditKeepRoofGraphicsSize"), settings_.gRoofImageSizeKeepingWhenPastingIn);
    menus_.SetChecked(QStringLiteral("EditTakeRoofGraphicsSize"), !settings_.gRoofImageSizeKeepingWhenPastingIn);
}

void WindowRoofInspector::Event_Activate()
{
    // The count is read again on activation because the map may have changed while another window
    // was active. Without a host or a map the label keeps its last text.
    if (const MapClass* map = Host() ? Host()->Map() : nullptr)
        StaticTextTotalNumber->setText(
            QStringLiteral("Total number of roof entries = ") + QString::number(map->GetRoofCount()));
}

void WindowRoofInspector::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // An entry without a positive width and height is not used, and the window keeps the size
    // Layout gave it.
    if (entry.Width > 0 && entry.Height > 0)
        ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height));
}

void WindowRoofInspector::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowNumber, *this, geometry());
}

int WindowRoofInspector::MenuBarHeight() const
{
    // Uses the size hint rather than the actual height because Layout asks before the window is
    // shown, when the bar has not been laid out yet.
    return menuBar()->sizeHint().height();
}

RoofCoordinatesClass* WindowRoofInspector::ShownMapRoof() const
{
    const MapClass* map = Host() ? Host()->Map() : nullptr;
    // Index 0 is a valid find, hence >= 0. No map, no roof shown or a roof no longer in the list
    // all give null, so callers must check.
    return map && theirActualRoof && map->Roof.IndexOf(theirActualRoof) >= 0 ? theirActualRoof : nullptr;
}

QImage::Format WindowRoofInspector::PictureFormat() const
{
    // Depth 32 is picked here to get a format with an alpha channel; other depths go through the
    // common table.
    return settings_.gInternalColorDepth == 32 ? QImage::Format_ARGB32
                                               : PictureFormatForDepth(settings_.gInternalColorDepth);
}

// ---------------------------------------------------------------- filling

void WindowRoofInspector::FillWithData(RoofCoordinatesClass* listHead, int index, int roofCount, int mapType)
{
    // The flag is a plain bool, not a count: the refill called below lowers it before returning.
    // Field texts must therefore not be set after that call without raising it again.
    myWeAreInTextFieldFillingProcess = true;
    CheckBoxJump->setChecked(settings_.gRoofJumpWhenSelecting);
    // A null list, a negative index and an index that yields no roof all lead to the empty state.
    RoofCoordinatesClass* roof = listHead && index >= 0 ? listHead->GetRoofSuccessor(index) : nullptr;
    if (roof) {
        StaticTextRoofTitle->setText(QStringLiteral("This Roof is #") + QString::number(index));
        ReFillWithData(roof);
    }
    else {
        StaticTextRoofTitle->setText(
            roofCount > 0 ? QStringLiteral("no roof selected") : QStringLiteral("no roof selectable"));
        ReFillWithEmpty();
    }
    StaticTextTotalNumber->setText(QStringLiteral("Total number of roof entries = ") + QString::number(roofCount));
    // Type 2 leaves the polygon and count fields disabled, type 3 enables them. The four rectangle
    // fields are not touched here.
    const bool polygons = mapType > 2;
    EditFieldVisibleWidth->setEnabled(polygons);
    for (std::size_t i = 0; i < EditFieldVX.size(); ++i) {
        EditFieldVX[i]->setEnabled(polygons);
        EditFieldVY[i]->setEnabled(polygons);
    }
    EditFieldNumberOfVertices->setEnabled(polygons);
    EditFieldImageCount->setEnabled(polygons);
    // These two point into the map's own list and own nothing, while myActualRoof is a separate
    // duplicate.
    theirActualRoof = roof;
    theirStartingRoof = listHead;
    if (roof)
        myActualRoof = roof->Duplicate();
    else
        myActualRoof.reset();
    myMapType = mapType;
    // Cleared after the fields are written, so the newly shown roof starts as unchanged.
    thisChangesMade = false;
    mySetFocusToCanvasMethod(nullptr);
    StaticTextChangesMade->hide();
    SetWindowModified(this, false);
    PushButtonWriteBack->setEnabled(false);
    myWeAreInTextFieldFillingProcess = false;
}

// Each text that differs emits textChanged, so callers raise the filling flag first.
void WindowRoofInspector::ShowFormFields(const RoofInspectorForm& form)
{
    EditFieldLeft->setText(form.left);
    EditFieldTop->setText(form.top);
    EditFieldWidth->setText(form.width);
    EditFieldHeight->setText(form.height);
    EditFieldVisibleWidth->setText(form.visibleWidth);
    for (std::size_t i = 0; i < EditFieldVX.size(); ++i) {
        EditFieldVX[i]->setText(form.vx[i]);
        EditFieldVY[i]->setText(form.vy[i]);
    }
    EditFieldNumberOfVertices->setText(form.vertexCount);
    EditFieldImageCount->setText(form.imageCount);
}

void WindowRoofInspector::ShowFormPictures(const RoofInspectorForm& form)
{
    // Gives "64x48" after the prefix for a picture of that size, and "none" without a picture or a
    // size.
    const auto caption = [](const char* which, const std::optional<QSize>& size, bool picture) {
        return QString::fromLatin1(which)
            + (picture && size ? QStringLiteral("%1x%2").arg(size->width()).arg(size->height())
                               : QStringLiteral("none"));
    };
    CanvasExt->SetPicture(form.exterior.shown);
    keepsRoofsOwn_[0] = form.exterior.keepsRoofsOwn;
    // A picture the roof has but the canvas cannot show still counts, so the caption gives its
    // size instead of "none".
    const bool exterior = !form.exterior.shown.isNull() || form.exterior.keepsRoofsOwn;
    // Only the exterior picture sets the content height: 100 pixels high gives 305 + 100 + 5 =
    // 410, none gives 310. The canvas then keeps its former size.
    if (exterior && form.exterior.canvasSize) {
        CanvasExt->resize(*form.exterior.canvasSize);
        SetContentHeight(CanvasExt->y() + form.exterior.canvasSize->height() + 5);
    }
    else {
        SetContentHeight(CanvasExt->y() + 5);
    }
    StaticTextExt->setText(caption("exterior image: ", form.exterior.canvasSize, exterior));

    // The placeholder is recognised below by cache key, which shared copies of a QImage have in
    // common. It is a test of identity, not of pixels, so the form must carry the placeholder
    // unconverted.
    CanvasInt->SetPicture(form.interior.shown);
    keepsRoofsOwn_[1] = form.interior.keepsRoofsOwn;
    if (form.interior.canvasSize)
        CanvasInt->resize(*form.interior.canvasSize);
    // the placeholder is no picture of the roof
    const bool interior
        = (!form.interior.shown.isNull() && form.interior.shown.cacheKey() != Pictures::imageYouCanInsert().cacheKey())
        || form.interior.keepsRoofsOwn;
    StaticTextInt->setText(caption("interior image: ", form.interior.canvasSize, interior));
}

// Reads the current canvas widths, so it must run after the pictures have resized the canvases.
// The caption moves along with its canvas.
void WindowRoofInspector::PlaceInteriorCanvasAndWidth()
{
    const RoofCanvasPlacement placed = PlaceRoofInteriorCanvas(CanvasExt->x(), CanvasExt->width(), CanvasInt->width());
    CanvasInt->move(placed.interiorLeft, CanvasInt->y());
    SetContentWidth(placed.windowWidth);
    StaticTextInt->move(placed.interiorLeft, StaticTextInt->y());
}

// Takes no copy and leaves the change mark alone, so it can show the working copy as well as a
// map's roof. With null the fields and pictures stay as they are; only placement and check run.
void WindowRoofInspector::ReFillWithData(const RoofCoordinatesClass* roof)
{
    myWeAreInTextFieldFillingProcess = true;
    if (roof) {
        const RoofInspectorForm form = RoofFormFromRoof(*roof, Pictures::imageYouCanInsert());
        ShowFormFields(form);
        // The offsets are read from the roof itself, as they are shown in labels and not in edit
        // fields.
        StaticTextOffsetExt->setText(
            QStringLiteral("offset exterior image = ") + RoofFormHexOffset(roof->ExteriorOffset));
        StaticTextOffsetInt->setText(
            QStringLiteral("offset interior image = ") + RoofFormHexOffset(roof->InteriorOffset));
        ShowFormPictures(form);
    }
    PlaceInteriorCanvasAndWidth();
    CheckForLogicalIntegrity(roof);
    myWeAreInTextFieldFillingProcess = false;
}

void WindowRoofInspector::ReFillWithEmpty()
{
    myWeAreInTextFieldFillingProcess = true;
    ShowFormFields(EmptyRoofForm());
    StaticTextOffsetExt->setText(QStringLiteral("offset exterior image = "));
    StaticTextOffsetInt->setText(QStringLiteral("offset interior image = "));
    CanvasExt->SetPicture(QImage());
    CanvasInt->SetPicture(QImage());
    // Otherwise the flags of the roof shown before would outlive it.
    keepsRoofsOwn_ = {};
    SetContentHeight(CanvasExt->y() + 5);
    StaticTextExt->setText(QStringLiteral("exterior image: none"));
    StaticTextInt->setText(QStringLiteral("interior image: none"));
    PlaceInteriorCanvasAndWidth();
    CheckForLogicalIntegrity(nullptr);
    myWeAreInTextFieldFillingProcess = false;
}

// Also sets thisRoofIsOutsideMap, so it must run again whenever another roof is shown. Badge and
// flag are reset first, which lets the early return leave nothing over from the last roof.
void WindowRoofInspector::CheckForLogicalIntegrity(const RoofCoordinatesClass* roof)
{
    RoundRectangleError->hide();
    thisRoofIsOutsideMap = false;
    const MapClass* map = Host() ? Host()->Map() : nullptr;
    // Without a map the check gets no size at all rather than an empty one.
    const std::optional<QSize> pixels
        = map ? std::optional<QSize>(QSize(map->MapPixelWidth(), map->MapPixelHeight())) : std::nullopt;
    const RoofBadge badge = RoofIntegrityBadge(roof, pixels);
    // One badge is reported at a time, so the flag is true only when the badge chosen is the one
    // for lying outside the map.
    thisRoofIsOutsideMap = badge == RoofBadge::OutsideMap;
    if (badge == RoofBadge::None)
        return;
    StaticTextError->setText(RoofBadgeText(badge));
    RoundRectangleError->show();
}
