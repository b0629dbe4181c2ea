#include <gtest/gtest.h>

#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "formats/preferencesfile.h"
#include "openmap_testing.h"
#include "windows/terrain/terrainlist.h"
#include "windows/terrain/windowterrain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

// Every menu item enabled on the sample map, chosen once in the application as main.cpp starts it, with every
// question and chooser answering Cancel: each asks, shows or changes something. The few that rightly do
// nothing on the sample are listed below with the reason.
namespace {

// Items that rightly do nothing on the sample as a fresh start shows it, by "name" or "name(index)", with the reason.
const QMap<QString, QString> kRightlyIdle = {
    { "EditFindNext",
        "searches again for the data actions window's terrain value, 0 on a fresh start, which the sample's map "
        "does not hold: the search ends in a beep" },
    { "RoofIndexHide", "roof index numbers are hidden already" },
    { "RoofActionsCompensateGroofErrorDefectives", "none of the sample's roofs has the Vozar2 error" },
    { "ActionsSetScale5DataOnly", "the sample has scale 5 already" },
    { "ActionsSetScale5WithBGMRoofs", "the sample has scale 5 already" },
    { "MenuVisibilityGridNone", "no grid is shown already" },
    { "MenuVisibilityNumbersOff", "grid coordinates are hidden already" },
    { "MenuVisibilityBordersOn", "element borders are on already" },
    // The terrain table starts grouped by category with one category open, whose three elements share
    // height, level, category and used mark, and stand in class order; the category rows hold none of these.
    { "VisibilityWindowTerrainSortByClass", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainSortByHeight", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainSortByLevel", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainSortByCategory", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainSortByUsed", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainSortByUseClass", "the terrain table's rows stand in this order already" },
    { "VisibilityWindowTerrainShowCategory", "the terrain table groups its entries by category already" },
    { "VisibilityWindowTerrainShowUnsedAndUsed", "the terrain table shows used and unused entries already" },
    { "VisibilityWindowTerrainProtectAllOff", "no element is protected on a fresh start" },
    { "MenuItemColorTheme(0)", "the colour theme in use already" },
    { "MenuRecentSetMax(16)", "the recent-map list's length is 16 already" },
};


QString ItemKey(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The menu bar is one for the whole test program, as for the whole run of the program: each start here
// finds its items' marks, captions and visibility as built, as a start of the program does.
void RestoreBuiltMenuBar()
{
    const MenuBar1 built;
    MenuBar1& bar = MenuBar1::Instance();
    for (const QAction* item : built.AllItems()) {
        const QString name = built.NameOf(item);
        const int index = built.IndexOf(item);
        QAction* shared = index < 0 ? bar.Item(name) : bar.Item(name, index);
        if (!shared || built.KindOf(item) == MenuBar1::Kind::Separator)
            continue;
        MenuBar1::SetChecked(shared, item->isChecked());
        shared->setText(item->text());
        shared->setVisible(item->isVisible());
    }
}

// The application started as main.cpp starts it, with the preferences of scripts/run's first start (a copy
// of its own: quitting writes them), and the sample opened as scripts/run opens it; questions and choosers
// answer Cancel.
struct Session {
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedFileChoosers> choosers;

    Session(const QString& preferences, const QString& map)
    {
        RestoreBuiltMenuBar();
        const QString own = preferences + QStringLiteral(".session");
        QFile::remove(own);
        EXPECT_TRUE(QFile::copy(preferences, own));
        app = std::make_unique<App>();
        dialogs = std::make_unique<ScriptedDialogs>();
        choosers = std::make_unique<ScriptedFileChoosers>();
        app->SetPreferencesFilePath(own);
        app->PrepareStartUp();
        app->Event_Open();
        app->Event_OpenDocument(map);
        QApplication::processEvents();
    }
    ~Session()
    {
        choosers.reset();
        dialogs.reset();
        app.reset();
        QApplication::processEvents();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Records what happens to the program's windows: shown, hidden or raised.
class WindowWitness : public QObject {
public:
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() == Qt::ToolTip)
            return false;
        const char* what = nullptr;
        switch (event->type()) {
        case QEvent::Show:
            what = "shown";
            break;
        case QEvent::Hide:
            what = "hidden";
            break;
        case QEvent::ZOrderChange:
            what = "raised";
            break;
        default:
            return false;
        }
        const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        events << QStringLiteral("%1 %2").arg(name, QString::fromLatin1(what));
        return false;
    }
};

// The terrain table's rows as its window shows them (also while it is hidden), and the table's own flags.
QByteArray TerrainTableDigest(const App& app)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (WindowTerrain::Exists()) {
        const TerrainList& list = WindowTerrain::Instance().List();
        for (int row = 0; row < list.RowCount(); ++row) {
            const TerrainListRow& r = list.Row(row);
            hash.addData(QByteArrayLiteral("|") + QByteArray::number(r.expanded));
            for (const TerrainListCell& cell : r.cells)
                hash.addData(QStringLiteral("%1 %2 %3 %4;")
                                 .arg(cell.text)
                                 .arg(cell.bold)
                                 .arg(cell.italic)
                                 .arg(cell.checked)
                                 .toUtf8());
        }
    }
    const TerrainElementListClass& table = app.gTerrainElementTable;
    for (int place = 0; place < table.ListAllCount(); ++place)
        hash.addData(
            QByteArray::number(table.At(place).Overwriteable) + QByteArray::number(table.At(place).CategoryIsExpanded));
    return hash.result();
}

QByteArray ClipboardDigest()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& format : data->formats()) {
        hash.addData(format.toUtf8());
        hash.addData(data->data(format));
    }
    return hash.result();
}

// What a menu item can ask, show or change, taken before and after it runs.
struct Look {
    std::size_t questions = 0, messages = 0, progress = 0, colours = 0, opens = 0, saves = 0;
    QStringList menus;
    QByteArray settings;
    QString title;
    bool modified = false;
    const MapClass* map = nullptr;
    bool mapChanged = false;
    const LosDataClass* los = nullptr;
    int mode = 0;
    QImage canvas;
    QByteArray clipboard;
    QByteArray terrainTable;

    static Look Take(Session& s)
    {
        Look look;
        look.questions = s.dialogs->questions.size();
        look.messages = s.dialogs->messages.size();
        look.progress = s.dialogs->progressTexts.size();
        look.colours = s.dialogs->colorPrompts.size();
        look.opens = s.choosers->openRequests.size();
        look.saves = s.choosers->saveRequests.size();
        MenuBar1& bar = MenuBar1::Instance();
        if (WindowEditor::Exists())
            bar.RefreshEnabling(&WindowEditor::Instance());
        for (const QAction* item : bar.AllItems())
            look.menus << QStringLiteral("%1 %2%3%4 %5")
                              .arg(ItemKey(bar.NameOf(item), bar.IndexOf(item)))
                              .arg(item->isEnabled())
                              .arg(item->isChecked())
                              .arg(item->isVisible())
                              .arg(item->text());
        look.settings = PreferencesFileContent(s.app->settings);
        if (WindowEditor::Exists()) {
            const WindowEditor& editor = WindowEditor::Instance();
            look.title = editor.windowTitle();
            look.modified = editor.isWindowModified();
            look.map = editor.state.thisWindowMap.get();
            look.mapChanged = look.map && look.map->AnyChangeFlagSet();
            look.los = editor.state.thisWindowLOS.get();
            look.mode = editor.state.thisMode;
            if (editor.isVisible())
                look.canvas = editor.Canvas()->grab().toImage();
        }
        look.clipboard = ClipboardDigest();
        look.terrainTable = TerrainTableDigest(*s.app);
        return look;
    }
};

// The differences that only ask or show: after them the next item needs no fresh start.
const QStringList kAskedOrShown = { QStringLiteral("question asked"), QStringLiteral("message shown"),
    QStringLiteral("progress shown"), QStringLiteral("colour picker shown"), QStringLiteral("open chooser shown"),
    QStringLiteral("save chooser shown") };

// What differs between two looks, in words; empty when nothing does.
QStringList Differences(const Look& a, const Look& b)
{
    QStringList found;
    const std::size_t counts[][2] = { { a.questions, b.questions }, { a.messages, b.messages },
        { a.progress, b.progress }, { a.colours, b.colours }, { a.opens, b.opens }, { a.saves, b.saves } };
    for (std::size_t i = 0; i < std::size(counts); ++i)
        if (counts[i][0] != counts[i][1])
            found << kAskedOrShown[i];
    for (qsizetype i = 0; i < std::min(a.menus.size(), b.menus.size()); ++i)
        if (a.menus[i] != b.menus[i])
            found << QStringLiteral("menu item %1 -> %2").arg(a.menus[i], b.menus[i]);
    if (a.settings != b.settings) {
        const QList<QByteArray> before = a.settings.split('\n');
        const QList<QByteArray> after = b.settings.split('\n');
        QStringList keys;
        for (qsizetype i = 0; i < std::min(before.size(), after.size()) && keys.size() < 3; ++i)
            if (before[i] != after[i])
                keys << QString::fromUtf8(before[i].trimmed() + " -> " + after[i].trimmed());
        found << QStringLiteral("settings changed (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    if (a.title != b.title)
        found << QStringLiteral("title %1 -> %2").arg(a.title, b.title);
    const std::pair<bool, const char*> changes[]
        = { { a.modified != b.modified || a.mapChanged != b.mapChanged, "map marked changed" },
              { a.map != b.map, "map replaced or closed" }, { a.los != b.los, "LOS table replaced" },
              { a.mode != b.mode, "edit mode changed" }, { a.canvas != b.canvas, "map view changed" },
              { a.clipboard != b.clipboard, "clipboard changed" },
              { a.terrainTable != b.terrainTable, "terrain table changed" } };
    for (const auto& [changed, what] : changes)
        if (changed)
            found << QString::fromLatin1(what);
    return found;
}

// After an item that changed more than it asked or showed, the next one starts from a fresh start again.
bool Undisturbed(const QStringList& differences)
{
    return std::all_of(differences.begin(), differences.end(),
               [](const QString& difference) { return kAskedOrShown.contains(difference); })
        && WindowEditor::Exists() && WindowEditor::Instance().isVisible() && !QApplication::activeModalWidget();
}

} // namespace

// With Q7V_SWEEP_VERBOSE set it writes what each item did, and the items it found disabled.
TEST(MenuSweep, EveryItemEnabledOnTheSampleAsksShowsOrChangesSomething)
{
    const bool verbose = qEnvironmentVariableIsSet("Q7V_SWEEP_VERBOSE");
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir root;
    const QString folder = root.filePath("sample");
    const QString preferences = root.filePath("Q7V.ini");
    ASSERT_TRUE(RunSampleTool({ folder }));
    ASSERT_TRUE(RunSampleTool({ "--preferences", preferences, folder }));
    const QString map = QDir(folder).filePath("Riverside.txt");
    QStringList sampleFiles;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        sampleFiles << QDir(folder).filePath(name);
    const auto sampleBytes = Snapshot(sampleFiles);

    // The items, as the menus hold them once the sample is open.
    auto session = std::make_unique<Session>(preferences, map);
    ASSERT_NE(WindowEditor::Instance().state.thisWindowMap, nullptr);
    MenuBar1& bar = MenuBar1::Instance();
    QList<QPair<QString, int>> items;
    for (const QAction* item : bar.AllItems()) {
        const MenuBar1::Kind kind = bar.KindOf(item);
        if (kind != MenuBar1::Kind::Menu && kind != MenuBar1::Kind::Submenu && kind != MenuBar1::Kind::Separator)
            items.append({ bar.NameOf(item), bar.IndexOf(item) });
    }

    // Modal dialogs run an event loop of their own: each one met is noted and cancelled.
    QStringList modals;
    QTimer modalCloser;
    modalCloser.setInterval(5);
    QObject::connect(&modalCloser, &QTimer::timeout, [&modals] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        modals << QString::fromLatin1(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });

    QStringList idle, chosen;
    int restarts = 0;
    for (const auto& [name, index] : items) {
        const QString key = ItemKey(name, index);
        WindowEditor& editor = WindowEditor::Instance();
        bar.RefreshEnabling(&editor);
        QAction* item = index < 0 ? bar.Item(name) : bar.Item(name, index);
        if (!item->isEnabled() || !item->isVisible()) {
            if (verbose)
                std::printf("disabled %s\n", qPrintable(key));
            continue;
        }
        chosen << key;
        QApplication::processEvents();
        const Look before = Look::Take(*session);
        WindowWitness witness;
        modals.clear();
        qApp->installEventFilter(&witness);
        modalCloser.start();
        bar.Dispatch(name, index, &editor);
        QApplication::processEvents();
        modalCloser.stop();
        qApp->removeEventFilter(&witness);
        const Look after = Look::Take(*session);

        const QStringList differences = Differences(before, after);
        QStringList done = differences + witness.events;
        for (const QString& modal : modals)
            done << modal + QStringLiteral(" shown modal");
        if (verbose)
            std::printf("%s: %s\n", qPrintable(key), qPrintable(done.join(QStringLiteral("; "))));
        const bool listedIdle = kRightlyIdle.contains(key) || kRightlyIdle.contains(name);
        if (done.isEmpty()) {
            idle << key;
            EXPECT_TRUE(listedIdle) << key.toStdString() << " does nothing on the sample";
        }
        else {
            EXPECT_FALSE(listedIdle)
                << key.toStdString() << " is listed as doing nothing but did: " << done.join("; ").toStdString();
        }
        if (!Undisturbed(differences)) {
            session.reset();
            session = std::make_unique<Session>(preferences, map);
            ++restarts;
        }
    }
    session.reset();
    EXPECT_TRUE(Snapshot(sampleFiles) == sampleBytes) << "an item answered Cancel wrote to the sample set";
    // A listed item that the sample no longer enables is listed for nothing.
    for (const QString& key : kRightlyIdle.keys())
        EXPECT_TRUE(chosen.contains(key)) << key.toStdString() << " is listed but not enabled on the sample";
    if (verbose)
        std::printf("%lld items chosen, %lld rightly idle, %d fresh starts, %lld ms\n",
            static_cast<long long>(chosen.size()), static_cast<long long>(idle.size()), restarts,
            static_cast<long long>(clock.elapsed()));
}
