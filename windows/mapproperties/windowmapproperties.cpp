/*
 * Shows the open map's type, files, sizes and counts in a window of labels, change marks and
 * buttons at fixed places. Construction sets up the menu bar and content area, then the controls,
 * then fills them. Each control is registered under its name in one table, and the refreshes find
 * it there. A refresh asks the source service anew and writes the resulting texts, so the window
 * holds no map data of its own. Opening, activation, resizing and a tree recount all refresh. The
 * window's stored place leaves out the menu bar's height.
 */
#include "windows/mapproperties/windowmapproperties.h"

#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The ten outputs that the triangle aligns.
const char* const kFileOutputs[] = { "OutputTextFileTXT", "OutputTextFileLOS", "OutputTextFileBGM",
    "OutputTextFileShadow", "OutputTextFileTrunks", "OutputTextFileOVM", "OutputTextFileMMM", "OutputTextFileRFM",
    "OutputTextFileBRDG", "OutputTextFileInterior" };

// Mac points stand as pixels: the window's places and sizes were laid out for them.
QFont PixelFont(QFont font, int points)
{
    // A size in points would become a number of pixels that depends on the display: 12 points are
    // 16 pixels at 96 DPI, and a text could outgrow its fixed row of 20 pixels.
    font.setPixelSize(points);
    return font;
}

// The mark of a part with unsaved changes: a small red dot. It lies over the end of its row's label, whose
// text stays readable around it.
class StateMark : public QLabel {
public:
    explicit StateMark(QWidget* parent)
        : QLabel(parent)
    {
        // The mark overlaps other controls, so mouse events must pass through to whatever lies
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Right alignment puts the dot at the far end of the 29 pixel box, clear of most of the
        // label below.
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFont(PixelFont(font(), 9));
        setText(QStringLiteral("\u25CF"));
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, QColor(200, 0, 0));
        setPalette(colours);
        setToolTip(QStringLiteral("unsaved changes"));
    }
};

} // namespace

WindowMapProperties& WindowMapProperties::Instance()
{
    return Built([] { return new WindowMapProperties(NewSettings(), Services()); });
}

// The services are taken by value, so the window works with its own copy for as long as it exists.
// The order of the calls matters: the controls need content_ as their parent, and Event_Open looks
// controls up by name.
WindowMapProperties::WindowMapProperties(AppSettings& settings, MapPropertiesServices services, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("WindowMapProperties"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowMapProperties::~WindowMapProperties() = default;

int WindowMapProperties::MenuBarHeight() const
{
    // isHidden() asks whether the bar was hidden explicitly, not whether it is on screen now. The
    // height is therefore already right while the window itself has not been shown, which Layout
    // and InitMe rely on.
    return menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
}

void WindowMapProperties::Layout()
{
    setWindowTitle(QStringLiteral("Map properties"));
    // The bar has to be in place before MenuBarHeight() is read below, or all three sizes would be
    // too small by its height.
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Content"));
    setCentralWidget(content_);
    const int bar = MenuBarHeight();
    // With a bar of 22 pixels the window becomes 446 x 462. It is still hidden here, so Qt holds
    // the resize event back until it is shown; Event_Resized uses disclosureTriangle1_, which does
    // not exist yet at this point.
    resize(kContentSize + QSize(0, bar));
    setMinimumSize(64, 64 + bar);
    // The largest content height equals the designed one, 440, so the window can grow in width
    // only, up to 700.
    setMaximumSize(kLargestContentSize + QSize(0, bar));
}

void WindowMapProperties::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

// Makes a left-aligned text 20 pixels high and registers it twice: controls_ finds it by name,
// ordered_ keeps the order of creation. A name used a second time would replace the first entry in
// controls_ while both stayed in ordered_.
QLabel* WindowMapProperties::CreateText(
    const QString& name, const QString& text, int left, int top, int width, int points)
{
    auto* label = new QLabel(text, content_);
    label->setObjectName(name);
    label->setFont(PixelFont(label->font(), points));
    label->setGeometry(left, top, width, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colours = label->palette();
    // The text colour is set outright, so it stays black under a palette whose normal text is
    // light.
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    controls_.insert(name, label);
    ordered_.append(label);
    return label;
}

QWidget* WindowMapProperties::CreateCanvas(const QString& name, int left, int top)
{
    auto* canvas = new StateMark(content_);
    canvas->setObjectName(name);
    canvas->setGeometry(left, top, 29, 20);
    canvas->setFocusPolicy(Qt::NoFocus);
    // A mark starts hidden and appears only through SetMark, once a refresh reports a change in
    // its part.
    canvas->setVisible(false);
    controls_.insert(name, canvas);
    ordered_.append(canvas);
    return canvas;
}

QPushButton* WindowMapProperties::CreateButton(
    const QString& name, const QString& caption, int left, int top, int width)
{
    auto* button = new QPushButton(caption, content_);
    button->setObjectName(name);
    button->setFont(PixelFont(button->font(), 10));
    button->setGeometry(left, top, width, 16);
    button->setAutoDefault(false);
    // The button can be reached with Tab, but a click on it leaves the keyboard focus where it
    // was.
    button->setFocusPolicy(Qt::TabFocus);
    controls_.insert(name, button);
    ordered_.append(button);
    return button;
}

// Creates nearly all controls at their designed places. The order of the calls is the order of
// Controls() and also the stacking order, later ones lying on top, so moving a line can change
// both.
void WindowMapProperties::_CreateControls0()
{
    const auto label = [this](const char* name, const char* text, int top) {
        CreateText(QLatin1StringView(name), QLatin1StringView(text), 10, top, 80);
    };
    const auto output = [this](const char* name, const char* text, int left, int top, int width) {
        CreateText(QLatin1StringView(name), QLatin1StringView(text), left, top, width);
    };
    label("StaticTextMapType", "Map Type:", 10);
    label("StaticTextFileTXT", "Data file:", 35);
    label("StaticTextFileBGM", "BGM file:", 75);
    label("StaticTextFileOVM", "OVM file:", 135);
    label("StaticTextFileMMM", "MMM file:", 155);
    label("StaticTextFileRFM", "Roof file:", 175);
    label("StaticTextFileBRDG", "Bridg file:", 195);
    label("StaticTextFileLOS", "LOS file:", 55);
    label("StaticTextMapSizeTiles", "Size in tiles:", 270);
    output("OutputTextMapType", "not defined", 79, 10, 350);
    output("OutputTextFileTXT", "none", 79, 35, 350);
    output("OutputTextFileLOS", "none", 79, 55, 350);
    output("OutputTextFileBGM", "none", 79, 75, 350);
    output("OutputTextFileOVM", "none", 79, 135, 350);
    output("OutputTextFileMMM", "none", 79, 155, 350);
    output("OutputTextFileRFM", "none", 79, 175, 350);
    output("OutputTextFileBRDG", "none", 79, 195, 350);
    output("OutputTextMapSizeTiles", "not defined", 100, 270, 330);
    // The marks come after the texts of their rows so that they are drawn over them. Each spans 56
    // to 85, across the end of its label (10 to 90) and the first pixels of its output, which
    // starts at 79.
    CreateCanvas(QStringLiteral("CanvasTXT"), 56, 35);
    CreateCanvas(QStringLiteral("CanvasLOS"), 56, 55);
    CreateCanvas(QStringLiteral("CanvasBGM"), 56, 75);
    CreateCanvas(QStringLiteral("CanvasOVM"), 56, 135);
    CreateCanvas(QStringLiteral("CanvasMMM"), 56, 155);
    CreateCanvas(QStringLiteral("CanvasRFM"), 56, 175);
    CreateCanvas(QStringLiteral("CanvasBRDG"), 56, 195);
    CreateText(QStringLiteral("OutputTextFileInterior"), QStringLiteral("no additional interior pict loaded yet!"), 10,
        220, 416);
    label("StaticTextMapSizePixel", "Sizes in pixel:", 290);
    output("OutputTextMapSizePixelBGM", "not defined", 100, 290, 330);
    output("OutputTextMapSizePixelOVM", "not defined", 100, 310, 330);
    output("OutputTextMapSizePixelMMM", "not defined", 100, 330, 330);
    label("StaticTextShadow", "Shadows:", 95);
    output("OutputTextFileShadow", "none", 79, 95, 350);
    CreateCanvas(QStringLiteral("CanvasShadow"), 56, 95);
    label("StaticTextTrunks", "Trunks:", 115);
    output("OutputTextFileTrunks", "none", 79, 115, 350);
    CreateCanvas(QStringLiteral("CanvasTrunks"), 56, 115);

    disclosureTriangle1_ = new QToolButton(content_);
    disclosureTriangle1_->setObjectName(QStringLiteral("DisclosureTriangle1"));
    // This is only a starting place: Event_Resized moves the triangle to 10 pixels from the right
    // edge, which is 446 - 20 - 10 = 416 at the designed width.
    disclosureTriangle1_->setGeometry(420, 10, 20, 20);
    disclosureTriangle1_->setCheckable(true);
    disclosureTriangle1_->setChecked(false);
    disclosureTriangle1_->setArrowType(Qt::LeftArrow);
    disclosureTriangle1_->setAutoRaise(true);
    disclosureTriangle1_->setFocusPolicy(Qt::NoFocus);
    controls_.insert(disclosureTriangle1_->objectName(), disclosureTriangle1_);
    ordered_.append(disclosureTriangle1_);
    // clicked comes after the button has switched its checked state, so the handler reads the new
    // one. A setChecked() from code does not send it and would leave the arrow and the alignment
    // as they were.
    connect(disclosureTriangle1_, &QToolButton::clicked, this, [this] { DisclosureTriangle1_Action(); });

    label("StaticTextMapTreeCount", "Trees:", 350);
    label("StaticTextMapRoofCount", "Roofs:", 372);
    // This text is made at 9 pixels instead of the usual 12; UpdateProperties sets the size again
    // together with each new text. It ends at 205, just before the button at 212.
    CreateText(QStringLiteral("OutputTextMapTreeCount"), QStringLiteral("no elements file loaded"), 100, 350, 105, 9);
    output("OutputTextMapRoofCount", "0", 100, 372, 80);
    connect(
        CreateButton(QStringLiteral("PushButtonUpdateTreeCount"), QStringLiteral("rescan for trees"), 212, 350, 142),
        &QPushButton::clicked, this, [this] { PushButtonUpdateTreeCount_Action(); });
    label("StaticTextMapBridgeCount", "Bridge:", 394);
    output("OutputTextMapBridgeCount", "0", 100, 394, 160);
    label("StaticTextMapMetaCount", "Meta comm.:", 416);
    output("OutputTextMapMetaCount", "0", 100, 416, 80);
    connect(CreateButton(QStringLiteral("PushButtonShowRoofInformations"), QStringLiteral("show roof informations"),
                212, 373, 142),
        &QPushButton::clicked, this, [this] { PushButtonShowRoofInformations_Action(); });
    connect(CreateButton(QStringLiteral("PushButtonCheckRoofs"), QStringLiteral("check roofs"), 362, 373, 89),
        &QPushButton::clicked, this, [this] { PushButtonCheckRoofs_Action(); });
    connect(CreateButton(QStringLiteral("PushButtonShowBridgeInformations"), QStringLiteral("show bridge informations"),
                212, 395, 142),
        &QPushButton::clicked, this, [this] { PushButtonShowBridgeInformations_Action(); });
    connect(
        CreateButton(QStringLiteral("PushButtonEditMetaComments"), QStringLiteral("edit meta comments"), 212, 417, 142),
        &QPushButton::clicked, this, [this] { PushButtonEditMetaComments_Action(); });
}

void WindowMapProperties::_CreateControls1()
{
    // This mark stands beside its value, not over a label: it fills 182 to 211, between the count,
    // which ends at 180, and the edit button at 212.
    CreateCanvas(QStringLiteral("CanvasMeta"), 182, 416);
    CreateText(QStringLiteral("StaticTextMapElementSize"), QStringLiteral("Element size:"), 10, 250, 80);
    CreateText(QStringLiteral("OutputTextMapElementSize"), QStringLiteral("not defined"), 100, 250, 330);
}

void WindowMapProperties::AddMenuHandlers()
{
    if (services_.bindMenuItem)
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
}

// Gives null for an unknown name and also for a control that is not a label, such as a button. The
// marks are labels too, so their names do give a result.
QLabel* WindowMapProperties::Output(const QString& name) const
{
    return qobject_cast<QLabel*>(controls_.value(name));
}

// ---- refreshes

MapPropertiesTexts WindowMapProperties::Texts() const
{
    // Without a source service the default-made source goes through PropertiesTexts like a real
    // one, so callers need only look at hasMap.
    MapPropertiesSource source;
    if (services_.source)
        source = services_.source();
    return PropertiesTexts(source);
}

bool WindowMapProperties::HasMap() const
{
    // The source is asked on each call, so a button's handler sees whether a map is open at the
    // moment of the click.
    return services_.source && services_.source().map;
}

void WindowMapProperties::SetText(const char* name, const QString& text)
{
    // A name that matches no label is passed over silently, so a mistyped one shows up only as a
    // text that never changes.
    if (QLabel* output = Output(QLatin1StringView(name)))
        output->setText(text);
}

void WindowMapProperties::SetMark(const char* name, bool shown)
{
    // This also works while the window is hidden: a child's visibility is remembered and takes
    // effect when the window is shown.
    if (QWidget* canvas = controls_.value(QLatin1StringView(name)))
        canvas->setVisible(shown);
}

// Refreshes the whole window. The three partial refreshes called near the end fetch their texts
// themselves, so one run asks the source four times.
void WindowMapProperties::UpdateProperties()
{
    const MapPropertiesTexts texts = Texts();
    // With no map open everything stays as it was, including the texts of a map shown before.
    if (!texts.hasMap)
        return;
    SetText("OutputTextMapType", texts.mapType);
    SetText("OutputTextMapElementSize", texts.elementSize);
    // The sizes are optional: one without a value keeps the text already on its line.
    if (texts.sizeTiles)
        SetText("OutputTextMapSizeTiles", *texts.sizeTiles);
    if (texts.pixelBGM)
        SetText("OutputTextMapSizePixelBGM", *texts.pixelBGM);
    if (texts.pixelOVM)
        SetText("OutputTextMapSizePixelOVM", *texts.pixelOVM);
    if (texts.pixelMMM)
        SetText("OutputTextMapSizePixelMMM", *texts.pixelMMM);
    SetText("OutputTextFileTXT", texts.fileTXT);
    SetText("OutputTextFileLOS", texts.fileLOS);
    SetText("OutputTextFileBGM", texts.fileBGM);
    SetText("OutputTextFileShadow", texts.fileShadow);
    SetText("OutputTextFileTrunks", texts.fileTrunks);
    SetText("OutputTextFileOVM", texts.fileOVM);
    SetText("OutputTextFileMMM", texts.fileMMM);
    SetMark("CanvasTXT", texts.changedTXT);
    SetMark("CanvasLOS", texts.changedLOS);
    SetMark("CanvasBGM", texts.changedBGM);
    SetMark("CanvasShadow", texts.changedShadow);
    SetMark("CanvasTrunks", texts.changedTrunks);
    SetMark("CanvasOVM", texts.changedOVM);
    SetMark("CanvasMMM", texts.changedMMM);
    SetText("OutputTextFileInterior", texts.interior);
    if (QLabel* trees = Output(QStringLiteral("OutputTextMapTreeCount"))) {
        trees->setFont(PixelFont(trees->font(), texts.treeCountPoints));
        trees->setText(texts.treeCount);
    }
    UpdateRoofProperties();
    UpdateBridgeProperties();
    UpdateMetaCommentsProperties();
    // The result of the lookup is used at once, so both names must stay exactly those given in
    // _CreateControls0, and the controls must exist before the first refresh.
    controls_.value(QStringLiteral("PushButtonShowBridgeInformations"))->setEnabled(texts.bridgeButtonEnabled);
    controls_.value(QStringLiteral("PushButtonCheckRoofs"))->setEnabled(texts.checkRoofsEnabled);
}

void WindowMapProperties::UpdateRoofProperties()
{
    const MapPropertiesTexts texts = Texts();
    if (!texts.hasMap)
        return;
    SetText("OutputTextFileRFM", texts.fileRFM);
    SetMark("CanvasRFM", texts.changedRFM);
    SetText("OutputTextMapRoofCount", texts.roofCount);
}

void WindowMapProperties::UpdateBridgeProperties()
{
    const MapPropertiesTexts texts = Texts();
    if (!texts.hasMap)
        return;
    SetText("OutputTextFileBRDG", texts.fileBRDG);
    SetMark("CanvasBRDG", texts.changedBRDG);
    SetText("OutputTextMapBridgeCount", texts.bridgeCount);
}

// Unlike the roof and bridge refreshes this one does not require a map, so the count is written
// even when none is open.
void WindowMapProperties::UpdateMetaCommentsProperties()
{
    const MapPropertiesTexts texts = Texts();
    SetText("OutputTextMapMetaCount", texts.metaCount);
    // No value means that nothing is known about changes, and the mark then keeps its state.
    if (texts.changedMeta)
        SetMark("CanvasMeta", *texts.changedMeta);
}

// ---- placement

void WindowMapProperties::ShowMeNow()
{
    // The place is applied before the window appears, so it does not show up elsewhere first.
    // Moves are stored only on closing, so calling this for a window already open brings back the
    // stored place.
    InitMe();
    UpdateProperties();
    setVisible(true);
    show();
    raise();
    activateWindow();
}

void WindowMapProperties::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // The entry holds the content area; the menu bar comes on top of it.
    ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height + MenuBarHeight()), LateReport::Ignored);
}

// The exact reverse of InitMe: a window 462 high with a bar of 22 is stored as 440 and reopens at
// 462. If only one side counted the bar, the height would drift by 22 at each reopening.
void WindowMapProperties::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowNumber, *this, geometry().adjusted(0, 0, 0, -MenuBarHeight()));
}

// Fits the outputs to the content's width. The tree, roof, bridge and meta counts are left out, as
// buttons stand to their right.
void WindowMapProperties::UpdateStringWidths()
{
    const int width = content_->width();
    const auto fit = [this](const char* name, int to) {
        if (QWidget* output = controls_.value(QLatin1StringView(name)))
            output->resize(std::max(0, to), output->height());
    };
    for (const char* name : { "OutputTextMapType", "OutputTextFileTXT", "OutputTextFileLOS", "OutputTextFileBGM",
             "OutputTextFileShadow", "OutputTextFileTrunks", "OutputTextFileOVM", "OutputTextFileMMM",
             "OutputTextFileRFM", "OutputTextFileBRDG" })
        fit(name, width - 95);
    fit("OutputTextFileInterior", width - 20);
    for (const char* name : { "OutputTextMapElementSize", "OutputTextMapSizeTiles", "OutputTextMapSizePixelBGM",
             "OutputTextMapSizePixelOVM", "OutputTextMapSizePixelMMM" })
        fit(name, width - 115);
}

// ---- events

void WindowMapProperties::Event_Open()
{
    InitMe();
    UpdateProperties();
}

void WindowMapProperties::Event_Activate()
{
    if (services_.resetEditCaptions)
        services_.resetEditCaptions();
    UpdateProperties();
}

void WindowMapProperties::Event_Resized()
{
    UpdateProperties();
    // Only the horizontal place follows the window; the vertical one stays as designed.
    disclosureTriangle1_->move(content_->width() - disclosureTriangle1_->width() - 10, disclosureTriangle1_->y());
    UpdateStringWidths();
}

void WindowMapProperties::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
}

bool WindowMapProperties::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    // The event still goes to the base class after the refresh, since QMainWindow has its own
    // handling of activation.
    return QMainWindow::event(event);
}

void WindowMapProperties::closeEvent(QCloseEvent* event)
{
    // The place is stored first, while the window still has its geometry.
    Event_Close();
    event->accept();
    // Set only when closing also deletes the window. Qt deletes it later, not during this call, so
    // the object lives on for a moment with this flag set.
    closed_ = testAttribute(Qt::WA_DeleteOnClose);
}

void WindowMapProperties::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The content area takes its new size in the layout pass; the widths follow the window's width.
    content_->resize(width(), height() - MenuBarHeight());
    // This must follow the resize of content_, because the triangle's place and the text widths
    // are both computed from content_->width().
    Event_Resized();
}

// Switches the file names between showing their beginning and their end: a text too long for its
// label is cut off on the left when aligned right, which leaves the file's name at the end of a
// path readable. A new file output has to be added to kFileOutputs and to UpdateStringWidths.
void WindowMapProperties::DisclosureTriangle1_Action()
{
    const bool open = disclosureTriangle1_->isChecked();
    disclosureTriangle1_->setArrowType(open ? Qt::DownArrow : Qt::LeftArrow);
    for (const char* name : kFileOutputs)
        if (QLabel* output = Output(QLatin1StringView(name)))
            output->setAlignment((open ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void WindowMapProperties::PushButtonUpdateTreeCount_Action()
{
    if (!HasMap())
        return;
    if (services_.rescanTrees)
        services_.rescanTrees();
    // The recount changes data outside the window, so the new number appears only through this
    // refresh.
    UpdateProperties();
}

void WindowMapProperties::PushButtonShowRoofInformations_Action()
{
    if (HasMap() && services_.showRoofInspector)
        services_.showRoofInspector();
}

void WindowMapProperties::PushButtonCheckRoofs_Action()
{
    if (HasMap() && services_.checkRoofs)
        services_.checkRoofs();
}

void WindowMapProperties::PushButtonShowBridgeInformations_Action()
{
    if (HasMap() && services_.showBridgeInspector)
        services_.showBridgeInspector();
}

void WindowMapProperties::PushButtonEditMetaComments_Action()
{
    if (HasMap() && services_.showMetaComments)
        services_.showMetaComments();
}

bool WindowMapProperties::_MenuFileClose_Action()
{
    // close() runs closeEvent before it returns, so the place is already stored when the answer
    // false lets the application's own handler run.
    close();
    return false;
}
