/*
 * Fills a list of campaign maps from three game files and copies the selected map's bridges into
 * the map open in an editor window. Stratmap.txt makes the rows, Campaign.txt adds counts, picture
 * indices and the raw record to rows with the same map index, and Bridges.azp brings the pictures
 * and marks the indices they belong to. Each load works on what the list holds at that moment, so
 * the files have to come in that order. Import needs a completed picture load and a selected row,
 * and asks the target window for its map again each time.
 */
#include "windows/bridgeimport/windowaddbridgesazp.h"

#include "formats/bridgesazp.h"
#include "formats/campaignfiles.h"
#include "formats/readfile.h"
#include "model/appsettings.h"
#include "operations/bridges/bridgetransfer.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "windows/common/windowhousekeeping.h"

#include <QCloseEvent>
#include <QPointer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>

// One of the three campaign files: how the open dialog asks for it, how the messages name it, and the most
// bytes it may have. The game's text files run to some kilobytes, its Bridges.azp to a few megabytes.
struct CampaignFileKind {
    const char* title;
    const char* prompt;
    const char* filter;
    const char* what;
    // Handed to ReadFileBytes as the size limit, in bytes.
    qint64 largest;
};

namespace {


// The first help text starts at y 280, so 85 pixels bring it to 365, where the second one begins.
constexpr int kHelp1Height = 85;

// CreateControls turns the carriage return into a line feed for the label. The arrow at the end
// points at the Import button, which stands to the right of this text, so the two have to stay
// side by side.
const char* const kHowTo = "How to add girder and blown-bridge images out of \"Bridges.azp\" to your VH:Dqu map:\r"
                           "load the file \"Stratmap.txt\" (folder: \"MAPS\"), the file \"Campaign.txt\" (folder: "
                           "\"DATA\\BASE\") and finally load the file \"Bridges.azp\" (folder: \"GRAPHICS\"). Then "
                           "select the desired map entry out of the listbox on top. Now you can transfer the girder "
                           "and bridge datas and graphics to your map by pressing the button \"Import\" here --->. ";

// The design's texts of a given pixel size beside the platform's default.
QFont Sized(const QFont& font, int pixels)
{
    QFont sized = font;
    // Zero asks for the platform's default size, so the font then goes back unchanged.
    if (pixels > 0)
        sized.setPixelSize(pixels);
    return sized;
}

// Returns the control with its own type, so that a member can be created, named, placed and
// assigned in one expression. Ownership stays with the parent given to the control's constructor.
template <typename Control> Control* Named(Control* control, const char* name, QRect place, int textSize)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    control->setFont(Sized(control->font(), textSize));
    return control;
}

constexpr qint64 kLargestTextFile = 16 * 1024 * 1024;

constexpr CampaignFileKind kStratmapTxt { "Select a VH-Stratmap.txt-File for Input",
    "select a Stratmap.txt-file to be loaded into RAM.", "any file", "Load Stratmap.txt", kLargestTextFile };
constexpr CampaignFileKind kCampaignTxt { "Select a VH-Campaign.txt-File for Input",
    "select a Campaign.txt-file to be loaded into RAM.", "any file", "Load Campaign.txt", kLargestTextFile };
// The product, 268,435,456, still fits an int, so it is computed correctly before it is widened to
// qint64.
constexpr CampaignFileKind kBridgesAzp { "Select a Bridges.AZP-File for Input",
    "select a Bridges.AZP-file to be loaded into RAM.", "special/AZP;any file", "Load Bridges.azp",
    256 * 1024 * 1024 };

// The text of a cell up to its first blank.
QString FirstWord(const QString& text)
{
    // A picture cell may already carry a mark after its number: "12 (x)" gives "12", and a plain
    // "12" comes back whole.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace

// Closing the window only hides it, so the loaded rows and pictures are still there when it is
// shown again.
WindowAddBridgesAZP& WindowAddBridgesAZP::Instance()
{
    return Built([] { return new WindowAddBridgesAZP(NewSettings(), RequiredHost()); }, Closing::Hides);
}

void WindowAddBridgesAZP::SetEnvironment(AppSettings* settings, BridgeImportHost* files)
{
    SetApplicationSettings(settings);
    SetHost(files);
}

WindowAddBridgesAZP::WindowAddBridgesAZP(AppSettings& settings, BridgeImportHost* files, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , files_(files)
{
    // The controls have to exist before Event_Open, which writes the list's header and sets the
    // state of the button for recent files.
    setObjectName(QStringLiteral("WindowAddBridgesAZP"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowAddBridgesAZP::~WindowAddBridgesAZP() = default;

void WindowAddBridgesAZP::Layout()
{
    setWindowTitle(QStringLiteral("Import 'Bridges.azp'"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // No control exists yet at this point. Qt holds back the resize event of a hidden widget until
    // it is about to be shown, so Event_Resized finds the controls in place.
    resize(695, 395);
}

void WindowAddBridgesAZP::CreateControls()
{
    help2_ = Named(new QLabel(QStringLiteral("You can keep this window open to have the other entries available for "
                                             "editing another map."),
                       this),
        "StaticTextHelp2", QRect(10, 365, 678, 30), 10);
    help1_ = Named(new QLabel(QString::fromLatin1(kHowTo).replace(QLatin1Char('\r'), QLatin1Char('\n')), this),
        "StaticTextHelp1", QRect(10, 280, 561, kHelp1Height), 12);
    for (QLabel* help : { help1_, help2_ }) {
        // Plain text keeps Qt from guessing whether the quotes and the arrow are markup.
        help->setTextFormat(Qt::PlainText);
        help->setWordWrap(true);
        help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    list_ = Named(new QTreeWidget(this), "ListBox1", QRect(215, 15, 470, 253), 0);
    list_->setColumnCount(kColumns);
    // The tree serves as a flat table: no branches, one row selected at most, and columns that
    // share the full width, which is why no horizontal scroll bar is needed.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->header()->setSectionsMovable(false);
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ListBox1_Change(); });

    loadStratmap_ = Named(new QPushButton(QStringLiteral("Load Stratmap.txt..."), this), "PushButtonLoadStratmap",
        QRect(37, 61, 140, 20), 10);
    loadCampaign_ = Named(new QPushButton(QStringLiteral("Load Campaign.txt..."), this), "PushButtonLoadCampaign",
        QRect(37, 91, 140, 20), 10);
    loadBridges_ = Named(new QPushButton(QStringLiteral("Load Bridges.azp..."), this), "PushButtonLoadBridgesAZP",
        QRect(37, 121, 140, 20), 10);

    // The radio buttons stand inside their group boxes at the design's window places.
    namingBox_ = Named(new QGroupBox(this), "GroupBoxBridgesAZPLoading", QRect(10, 153, 200, 54), 10);
    byName_ = Named(new QRadioButton(QStringLiteral("interprete TGA name"), namingBox_),
        "RadioButtonBridgesAZPReadingByName", QRect(3, 7, 188, 18), 10);
    byName_->setToolTip(
        QStringLiteral("interpreting the TGA name within the directory of Bridges.AZP is required by VH:Dqu"));
    naturally_ = Named(new QRadioButton(QStringLiteral("import by natural order"), namingBox_),
        "RadioButtonBridgesAZPReadingNaturally", QRect(3, 31, 188, 18), 10);
    naturally_->setToolTip(QStringLiteral("not usefull for VH:Dqu"));
    byName_->setChecked(true);

    loadRecent_ = Named(new QPushButton(QStringLiteral("Load recently used files"), this),
        "PushButtonLoadRecentInstall", QRect(31, 15, 152, 20), 10);
    // Event_Open sets the real state through CheckForValidRecentlyLoadedFilenames.
    loadRecent_->setEnabled(false);

    headerBox_ = Named(new QGroupBox(this), "GroupBoxBridgesAZPTargaHeaderCheck", QRect(10, 214, 200, 54), 10);
    topDown_ = Named(new QRadioButton(QStringLiteral("always top-down (ignore header)"), headerBox_),
        "RadioButtonBridgesAZPAlwaysTopDown", QRect(6, 7, 188, 18), 10);
    topDown_->setToolTip(QStringLiteral("VH:Dqu does ignore TGA-header entries and is expecting that the graphics "
                                        "are always stored top-down in the TGA-files"));
    header_ = Named(new QRadioButton(QStringLiteral("interprete TGA header"), headerBox_),
        "RadioButtonBridgesAZPReadingNaturally1", QRect(6, 31, 188, 18), 10);
    header_->setToolTip(QStringLiteral("not necessary for VH:Dqu and might lead to wrong oriented graphics"));
    topDown_->setChecked(true);

    help3_ = Named(new QLabel(QStringLiteral("or..."), this), "StaticTextHelp3", QRect(31, 39, 152, 20), 0);
    help3_->setAlignment(Qt::AlignCenter);

    import_ = Named(new QPushButton(QStringLiteral("Import"), this), "PushButtonImport", QRect(585, 290, 80, 20), 0);
    import_->setEnabled(false);

    // In a dialog, Qt lets Enter press an auto-default button. With both properties off, Enter
    // does not start a load or an import by way of a default button.
    for (QPushButton* button : { loadStratmap_, loadCampaign_, loadBridges_, loadRecent_, import_ }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(loadStratmap_, &QPushButton::clicked, this, [this] { PushButtonLoadStratmap_Action(); });
    connect(loadCampaign_, &QPushButton::clicked, this, [this] { PushButtonLoadCampaign_Action(); });
    connect(loadBridges_, &QPushButton::clicked, this, [this] { PushButtonLoadBridgesAZP_Action(); });
    connect(loadRecent_, &QPushButton::clicked, this, [this] { PushButtonLoadRecentInstall_Action(); });
    connect(import_, &QPushButton::clicked, this, [this] { PushButtonImport_Action(); });
}

void WindowAddBridgesAZP::AddMenuHandlers()
{
    // File > Close while this window is in front
    auto* close = new QShortcut(QKeySequence(QKeySequence::Close), this);
    connect(close, &QShortcut::activated, this, [this] { _MenuFileClose_Action(); });
}

void WindowAddBridgesAZP::Event_Open()
{
    InitListbox();
    myBridgesAZPloaded = false;
    // There is no target until SetTargetMapForImport is given a window. An import before that ends
    // with its error message.
    myTargetWindow = nullptr;
    myTargetMap = nullptr;
    CheckForValidRecentlyLoadedFilenames();
}

void WindowAddBridgesAZP::InitListbox()
{
    // Labels go to the columns by position, so their order has to agree with the values of the
    // column constants.
    list_->setHeaderLabels({ QStringLiteral("Map Idx"), QStringLiteral("Name"), QStringLiteral("Bridge count"),
        QStringLiteral("Image Idx #1"), QStringLiteral("Image Idx #2") });
    // The name column is left out and keeps its default alignment.
    for (int column : { kMapIdx, kBridgeCount, kImageIdx1, kImageIdx2 })
        list_->headerItem()->setTextAlignment(column, Qt::AlignCenter);
}

// Gives -1 when nothing is selected; the callers test for it before they use the row.
int WindowAddBridgesAZP::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
}

// Depends on two things that change separately, the picture load and the selection, so it is
// called after either of them.
void WindowAddBridgesAZP::ApplyImportButtonRule()
{
    const int row = SelectedRow();
    import_->setEnabled(myBridgesAZPloaded && row >= 0 && row < list_->topLevelItemCount());
}

void WindowAddBridgesAZP::ListBox1_Change()
{
    ApplyImportButtonRule();
}

void WindowAddBridgesAZP::PushButtonLoadStratmap_Action()
{
    // An empty path sends ReadCampaignFile straight to the open dialog.
    LoadStratmapTxt(QString());
    // This load may have supplied the last of the three paths that the button for recent files
    // needs.
    CheckForValidRecentlyLoadedFilenames();
    show();
    raise();
}

void WindowAddBridgesAZP::PushButtonLoadCampaign_Action()
{
    LoadCampaignTxt(QString());
    CheckForValidRecentlyLoadedFilenames();
    show();
    raise();
}

void WindowAddBridgesAZP::PushButtonLoadBridgesAZP_Action()
{
    LoadBridgesAZPtoPict(QString(), true, byName_->isChecked(), topDown_->isChecked());
    // A picture load changes the flag without touching the selection, so no list signal would
    // update the Import button.
    ApplyImportButtonRule();
    CheckForValidRecentlyLoadedFilenames();
    show();
    raise();
}

void WindowAddBridgesAZP::PushButtonLoadRecentInstall_Action()
{
    // The order matters: Campaign.txt finds its rows by the indices from Stratmap.txt, and the
    // picture marks go to the indices from Campaign.txt. A load that fails does not stop the next,
    // and a remembered file that can no longer be read brings up the open dialog instead.
    LoadStratmapTxt(settings_.gRecentStratMapPath);
    LoadCampaignTxt(settings_.gRecentCampaignTxtPath);
    LoadBridgesAZPtoPict(settings_.gRecentBridgesAzpPath, true, byName_->isChecked(), topDown_->isChecked());
    ApplyImportButtonRule();
    CheckForValidRecentlyLoadedFilenames();
    show();
    raise();
}

void WindowAddBridgesAZP::PushButtonImport_Action()
{
    TransferToTargetMap();
}

bool WindowAddBridgesAZP::_MenuFileClose_Action()
{
    hide();
    return true;
}

// True means that the close is refused and the window merely stays hidden. While the application
// quits it returns false, so closeEvent lets the close go through.
bool WindowAddBridgesAZP::Event_CancelClose(bool appQuitting)
{
    hide();
    return !appQuitting;
}

void WindowAddBridgesAZP::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(settings_.gAppIsQuitting))
        event->ignore();
    else
        event->accept();
}

void WindowAddBridgesAZP::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

// Works from the list's top left corner and the window size. At the design size of 695 x 395 the
// list gets 470 x 253, Import goes to (585, 290), and the help texts to y 280 and 365, just as
// CreateControls places them.
void WindowAddBridgesAZP::Event_Resized()
{
    const int w = width(), h = height();
    // Sizes below zero, which the smallest windows give, show as nothing.
    auto setListSize = [this](int listWidth, int listHeight) {
        // Only the size given to the list is clamped; listHeight itself may stay negative for the
        // sums below. A window 64 high gives -78, then -3 once the first help text is hidden,
        // which still puts Import at y 34.
        list_->resize(std::max(listWidth, 0), std::max(listHeight, 0));
    };
    int listHeight = h - list_->y() - 127;
    setListSize(w - list_->x() - 10, listHeight);
    import_->move(w - 110, list_->y() + listHeight + 22);
    // Both help texts hang from the button, so it has to be moved first.
    help1_->move(help1_->x(), import_->y() - 10);
    help2_->move(help2_->x(), help1_->y() + help1_->height());
    // The first text sits 115 pixels above the window's bottom edge, so it disappears at a height
    // of 389 or less. The second sits 30 above it and disappears at 304 or less.
    help1_->setVisible(help1_->y() > 274);
    help2_->setVisible(help2_->y() > 274);
    // isHidden tells what setVisible asked for, even while the window itself is not shown yet.
    // isVisible would be false then, and the first layout would wrongly enlarge the list.
    if (help1_->isHidden()) {
        // The list takes over the room of the hidden text: at a height of 389 it grows from 247 to
        // 322.
        listHeight += help1_->height() - 10;
        setListSize(w - list_->x() - 10, listHeight);
    }
    // Moved again because the list may have grown; otherwise the position is the same as before.
    import_->move(import_->x(), list_->y() + listHeight + 22);
}

void WindowAddBridgesAZP::CheckForValidRecentlyLoadedFilenames()
{
    // The button runs all three loads, so all three paths are needed. Whether the files still
    // exist is not tested here but in ReadCampaignFile.
    loadRecent_->setEnabled(!settings_.gRecentStratMapPath.isEmpty() && !settings_.gRecentCampaignTxtPath.isEmpty()
        && !settings_.gRecentBridgesAzpPath.isEmpty());
}

// Returns the absolute path of the file read, or an empty string when the user cancels, no host is
// there to ask, or the read fails. The bytes are set only on success, so callers test the path
// first.
QString WindowAddBridgesAZP::ReadCampaignFile(const QString& path, const CampaignFileKind& kind, QByteArray& bytes)
{
    QString file;
    if (!path.isEmpty() && IsReadableFile(QFileInfo(path)))
        file = QFileInfo(path).absoluteFilePath();
    else if (files_)
        file = files_->ChooseFileToOpen(QString::fromLatin1(kind.title), QString::fromLatin1(kind.prompt),
            QStringLiteral("Select"), QString::fromLatin1(kind.filter));
    if (file.isEmpty())
        return {};
    FileBytes read = ReadFileBytes(file, QString::fromLatin1(kind.what), { kind.largest });
    if (!read.ok) {
        TellUser(read.message);
        return {};
    }
    bytes = std::move(read.value);
    return file;
}

void WindowAddBridgesAZP::LoadStratmapTxt(const QString& path)
{
    QByteArray bytes;
    const QString file = ReadCampaignFile(path, kStratmapTxt, bytes);
    if (file.isEmpty())
        return;
    const StratmapContents contents = ReadStratmapTxt(bytes);
    // Without rows the old list stays. With rows the list is rebuilt, which also drops the counts,
    // indices and records from Campaign.txt, so that file has to be loaded again afterwards.
    if (contents.rows) {
        // A count followed by comments only empties the list as well, which the user is told below.
        list_->clear();
        for (const StratmapRow& row : *contents.rows) {
            // Constructing the item with the list as parent appends it and gives the list
            // ownership.
            auto* item = new QTreeWidgetItem(list_);
            item->setText(kMapIdx, QString::number(row.index));
            item->setText(kName, QString::fromLatin1(row.name));
            for (int column : { kMapIdx, kBridgeCount, kImageIdx1, kImageIdx2 })
                item->setTextAlignment(column, Qt::AlignCenter);
        }
    }
    if (!contents.rows || contents.rows->empty())
        TellUser(QStringLiteral("Load Stratmap.txt: no map entries found in file ") + QFileInfo(file).fileName()
            + (contents.rows ? QStringLiteral(".") : QStringLiteral("; the list stays as it was.")));
    // Remembered once the file has been read, even if it held no entries.
    settings_.gRecentStratMapPath = file;
}

void WindowAddBridgesAZP::LoadCampaignTxt(const QString& path)
{
    QByteArray bytes;
    const QString file = ReadCampaignFile(path, kCampaignTxt, bytes);
    if (file.isEmpty())
        return;
    const CampaignContents contents = ReadCampaignTxt(bytes, QFileInfo(file).fileName());
    for (const CampaignRecord& record : contents.records) {
        // Compared as text, since LoadStratmapTxt wrote the cell with the same number conversion.
        const QString index = QString::number(record.mapIndex);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list_->topLevelItemCount() && !row; ++i)
            if (list_->topLevelItem(i)->text(kMapIdx) == index)
                row = list_->topLevelItem(i);
        if (!row)
            continue; // a map that the list does not hold: read, and nothing of it stored
        row->setText(kBridgeCount, QString::number(record.bridgeCount));
        // There are just two picture columns, so further indices are not shown. The sum relies on
        // the second column following the first. Writing the bare number also removes a mark left
        // in that cell by an earlier picture load.
        for (std::size_t k = 0; k < record.pictureIndices.size() && k < 2; ++k)
            row->setText(kImageIdx1 + int(k), QString::number(record.pictureIndices[k]));
        // The raw record travels with the row in its bridge count cell; TransferToTargetMap reads
        // it back by the same column and role.
        row->setData(kBridgeCount, kRecordRole, record.recordText);
    }
    // Records read before the reader reported a problem have already been stored above. Its
    // message takes precedence over the one for an empty result.
    if (!contents.message.isEmpty())
        TellUser(contents.message);
    else if (contents.records.empty())
        TellUser(QStringLiteral("Load Campaign.txt: no map records found in file ") + QFileInfo(file).fileName()
            + QStringLiteral("; the list stays as it was."));
    settings_.gRecentCampaignTxtPath = file;
}

void WindowAddBridgesAZP::LoadBridgesAZPtoPict(const QString& path, bool showMessages, bool byName, bool alwaysTopDown)
{
    QByteArray bytes;
    const QString file = ReadCampaignFile(path, kBridgesAzp, bytes);
    if (file.isEmpty())
        return;
    BridgesAzpOptions options;
    options.showMessages = showMessages;
    options.byName = byName;
    options.alwaysTopDown = alwaysTopDown;
    // The pictures are made in the format that fits the program's colour depth setting.
    options.format = InternalImageFormat(settings_.gInternalColorDepth);
    options.progressStart
        = [](int steps) { Dialogs().ProgressStart(steps, QStringLiteral("loading 'Bridges.azp'..."), false); };
    options.progressGo = [](int step) { Dialogs().ProgressGo(step); };
    options.progressClose = [] { Dialogs().ProgressClose(); };
    BridgesAzpContents contents = ReadBridgesAzp(bytes, QFileInfo(file).fileName(), options);
    // Shown whether or not the load completed, so the user also learns why one stopped.
    for (const QString& message : contents.messages)
        TellUser(message);
    // A load that stops early keeps the pictures, the marks and the flag of the one before; one that
    // completes replaces every picture, so none of an earlier file stays at an index this one leaves empty.
    if (contents.completed) {
        BridgePicts = std::move(contents.pictures);
        for (const BridgesAzpMark& mark : contents.marks) {
            const QString number = QString::number(mark.bridge);
            // Several maps may use the same picture, so the search goes on through all rows and
            // both columns. Whole numbers are compared: a mark for bridge 1 leaves "12" alone,
            // while a marker x for bridge 12 turns "12" into "12 (x)".
            for (int i = 0; i < list_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = list_->topLevelItem(i);
                for (int column : { kImageIdx1, kImageIdx2 })
                    if (FirstWord(row->text(column)) == number)
                        row->setText(column, row->text(column) + QStringLiteral(" (") + mark.marker
                                + QStringLiteral(")"));
            }
        }
        myBridgesAZPloaded = true;
    }
    settings_.gRecentBridgesAzpPath = file;
}

// Window and map are stored together, and only when the window has a map. On failure the former
// target stays as it was, so callers must go by the result.
bool WindowAddBridgesAZP::SetTargetMapForImport(BridgeImportHost* window)
{
    MapClass* map = window ? window->Map() : nullptr;
    if (!map) {
        TellUser(QStringLiteral("Error: 'Import of Bridges.azp': connection to main editing window lost."));
        return false;
    }
    myTargetWindow = window;
    myTargetMap = map;
    return true;
}

void WindowAddBridgesAZP::TransferToTargetMap()
{
    // The target follows the map open now. When the editor holds none, the map last taken may be gone:
    // nothing is written then.
    if (!SetTargetMapForImport(myTargetWindow))
        return;
    // Checked again here because a Stratmap.txt load can clear the list after a row was chosen.
    const int selected = SelectedRow();
    if (!myTargetMap || selected < 0 || selected >= list_->topLevelItemCount())
        return;
    const QTreeWidgetItem* row = list_->topLevelItem(selected);
    // The leading colons pick the free function; without them the name would find this member. It
    // returns an empty string on success and otherwise the reason to show. A row without
    // Campaign.txt data passes an empty count and an empty record.
    const QString refusal = ::TransferToTargetMap(
        *myTargetMap, row->text(kBridgeCount), row->data(kBridgeCount, kRecordRole).toByteArray(), BridgePicts);
    if (!refusal.isEmpty()) {
        TellUser(refusal);
        return;
    }
    // Reached only after a successful transfer, so the editor is not told of bridges that were
    // refused.
    myTargetWindow->ShowBridgeTool();
    myTargetWindow->BridgesImported();
}
