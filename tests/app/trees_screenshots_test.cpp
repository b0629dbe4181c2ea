#include <gtest/gtest.h>

#include "support/sampleshots.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/app_trees.h"
#include "app/filechooser.h"
#include "app/app_graphics.h"
#include "app/menuapplication.h"
#include "app/treelibrarymerge.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/treelibrary.h"
#include "windows/tools/bevelbuttontool.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslistbox.h"
#include "windows/trees/windowtrees.h"
#include "platform/userdialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// The program as the trees window's runs start it: the settings of a program whose start-up is over, with the
// tree pictures of `app`; the sample's terrains; the menu bar's commands bound and the trees window installed.
void StartForTheTreesWindow(App& app)
{
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"), {}, &app.treePatchImages);
    app.settings.gWeAreLoadingOnStart = false;
    FillSampleTerrains(app.gTerrainElementTable);
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapGraphicsCommands(MenuBar1::Instance());
    BindMapFileCommands(MenuBar1::Instance(), app);
    InstallTreesWindow(app);
}

// The editor window at `place` (where the preferences keep it too), shown, with the run's sample map opened as
// File > Open opens it. The map is the editor's `thisWindowMap`; none when the sample could not be opened.
WindowEditor& OpenSampleAt(App& app, const SampleShotRun& run, const QRect& place)
{
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(place);
    PlaceWindow(app.settings, kWindowEditor, place);
    editor.show();
    app.OpenMap(run.DataFilePath());
    return editor;
}

// Edit > Edit tree, the trees window kept at `left` where the screen is wide enough, else further left: always
// inside the screen. Returns the left edge it was kept at.
int OpenTheTreesWindow(App& app, int left)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    left = std::min(left, screen.right() - WindowTrees::kMaximumWidth - 20);
    PlaceWindow(app.settings, WindowTrees::kWindowNumber, QRect(left, 60, WindowTrees::kMaximumWidth, 380));
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("EditTree")));
    return left;
}

} // namespace

// Merges two tree libraries the way a new user does, over the sample map: Actions > Tree library
// actions > Merge two tree libraries..., the two open dialogs and the save dialog, each answered by
// typing a file name. Saves a picture of the screen at each dialog. Runs only when Q7V_TREE_SHOTS names
// a folder and Q7V_OPEN_SAMPLE a sample map set's folder, under a display server, e.g.
//     Q7V_TREE_SHOTS=shots Q7V_OPEN_SAMPLE=sample QT_QPA_PLATFORM=xcb
//         xvfb-run -s "-screen 0 1600x1000x24" tests/tests_app --gtest_filter=TreeScreenshots.*
// The dialogs' titles show only under a window manager that frames dialogs too (twm with
// "DecorateTransients" in its configuration, for instance, started inside the xvfb-run).
TEST(TreeScreenshots, MergeThroughTheDialogs)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_TREE_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    // Two small libraries of two and one patches.
    QTemporaryDir libraries;
    auto write = [&](const QString& name, const QStringList& patches) {
        std::shared_ptr<TerrainPatchClass> head;
        for (auto it = patches.rbegin(); it != patches.rend(); ++it) {
            auto patch = std::make_shared<TerrainPatchClass>();
            patch->Name = *it;
            patch->Width = patch->Height = 1;
            patch->successor = head;
            head = patch;
        }
        TreeLibrarySettings library;
        library.comment = name;
        ASSERT_TRUE(WriteTreeLibraryFile(libraries.filePath(name), {}, head.get(), library).ok);
    };
    write(QStringLiteral("Oaks.q7t"), { QStringLiteral("oak small"), QStringLiteral("oak big") });
    write(QStringLiteral("Pines.q7t"), { QStringLiteral("pine") });

    App app;
    SetShotDefaults(app.settings);
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapFileCommands(MenuBar1::Instance(), app);
    BindTreeLibraryCommands(MenuBar1::Instance(), app);
    WindowEditor& editor = OpenSampleAt(app, run, QRect(30, 30, 1100, 820));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);

    struct Step {
        const char* shot;
        QString name;
    };
    const std::vector<Step> steps { { "merge-first.png", QStringLiteral("Oaks.q7t") },
        { "merge-second.png", QStringLiteral("Pines.q7t") }, { "merge-save.png", QStringLiteral("Forest.q7t") } };
    size_t seen = 0;
    QPointer<QFileDialog> answered; // null again once that dialog is gone
    QTimer poll;
    poll.setInterval(300);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered || seen >= steps.size())
            return;
        answered = dialog;
        poll.stop();
        dialog->setDirectory(libraries.path());
        Wait(600);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(steps[seen].name);
        Wait(300);
        EXPECT_TRUE(Shot(folder, QLatin1String(steps[seen].shot)));
        ++seen;
        poll.start();
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start();
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("ActionsTreeLibraryMerge")));
    poll.stop();
    EXPECT_EQ(seen, steps.size());

    QFile merged(libraries.filePath(QStringLiteral("Forest.q7t")));
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    const TreeLibraryReadResult read = ReadTreeLibrary(&merged, app.settings);
    ASSERT_TRUE(read.root);
    EXPECT_EQ(TerrainPatchChainLength(read.root->LibraryPatchQueue.get()), 3);
    EXPECT_EQ(read.root->LibraryComment, QStringLiteral("merged: Oaks.q7t + Pines.q7t. Oaks.q7t. Pines.q7t"));
    editor.state.thisWindowMap->ClearChangeFlags();
}

// Places the big VE2 tree on the sample map as a new user does: the tree from the Tools palette's
// tree patch menu, then a click on the map. Saves tree-patch-placed.png. Same conditions as the merge above.
TEST(TreeScreenshots, PlaceABuiltInTreeWithTheTreePatchTool)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_TREE_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"), {}, &app.treePatchImages);
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapFileCommands(MenuBar1::Instance(), app);
    WindowEditor& editor = OpenSampleAt(app, run, QRect(30, 30, 1100, 820));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);

    // The big tree from the Tools palette's tree patch menu, which lists the three built-in trees.
    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    tools.move(1150, 30);
    Wait(300);
    BevelButtonTool* trees = tools.Tool(7);
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->RowCount(), 3);
    EXPECT_EQ(trees->RowText(2), QStringLiteral("VE2 Big Tree"));
    trees->Menu()->actions().at(2)->trigger();
    EXPECT_EQ(app.settings.gTerrainPatchActual, app.settings.gTerrainPatches->successor->successor);
    EXPECT_EQ(editor.state.thisMode, 107);
    QWidget* canvas = editor.Canvas();
    ASSERT_NE(canvas, nullptr);
    // A click on the map brings the editor to the front again, as it does on screen.
    editor.activateWindow();
    Wait(300);
    const QPoint at(300, 260);
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    Wait(400);
    // The tree went into the shadow and trunk layers: Layers shows them (its items toggle, so only a hidden
    // layer is chosen).
    const std::pair<const char*, bool*> layers[] = { { "LayersShadowShow", &app.settings.gLayerActiveShadows },
        { "LayersTrunksShow", &app.settings.gLayerActiveTrunks } };
    for (const auto& [item, shown] : layers) {
        if (!*shown) {
            EXPECT_TRUE(MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QLatin1String(item)))) << item;
        }
    }
    Wait(800);
    EXPECT_TRUE(app.settings.gLayerActiveShadows);
    EXPECT_TRUE(app.settings.gLayerActiveTrunks);
    EXPECT_TRUE(Shot(folder, QStringLiteral("tree-patch-placed.png")));
    EXPECT_TRUE(editor.state.thisWindowMap->ChangedShadow);
    editor.state.thisWindowMap->ClearChangeFlags();
}

// The Trees window as a new user meets it over the sample map: Edit > Select/Edit tree shadow patch..., a
// built-in tree edited with the tools and given the VH5 palm tree, the window at 700, 500 and 195 pixels by
// its triangles, a library added, expanded, recoloured, commented and saved, and the list's contextual
// menu. Saves trees-700.png, trees-500.png, trees-195.png, trees-library-panel.png and
// trees-context-menu.png. Same conditions as the merge above.
TEST(TreeScreenshots, TheTreesWindow)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_TREE_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    QTemporaryDir libraries;
    std::shared_ptr<TerrainPatchClass> head;
    for (const char* name : { "oak small", "oak big" }) {
        auto patch = std::make_shared<TerrainPatchClass>();
        patch->Init();
        patch->Name = QLatin1String(name);
        patch->Width = patch->Height = 4;
        patch->ImageSource = TerrainPatchClass::kImageLibraryMember;
        patch->successor = head;
        head = patch;
    }
    TreeLibrarySettings written;
    written.comment = QStringLiteral("Oaks of the river valley");
    const QString oaks = libraries.filePath(QStringLiteral("Oaks.q7t"));
    ASSERT_TRUE(WriteTreeLibraryFile(oaks, {}, head.get(), written).ok);

    App app;
    StartForTheTreesWindow(app);
    ScriptedFileChoosers choosers;
    ScriptedDialogs dialogs;
    dialogs.colorAnswers.push_back(qRgb(0xE8, 0xC8, 0x60));
    WindowEditor& editor = OpenSampleAt(app, run, QRect(30, 30, 1100, 820));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);

    // beside the editor where the screen is wide enough, else over its right part
    OpenTheTreesWindow(app, 1150);
    ASSERT_TRUE(WindowTrees::Exists());
    WindowTrees& trees = WindowTrees::Instance();
    Wait(500);
    ASSERT_TRUE(trees.isVisible());

    // The small VE2 tree: pick the value of a cell, paint three cells with it, move the hotpoint.
    trees.ListBoxPatches()->SetListIndex(0);
    TerrainPatchClass& tree = *app.settings.gTerrainPatchActual;
    const int cell = tree.ElementWidth;
    auto press = [&](int tool, int column, int row) {
        trees.BevelButtonTool(tool)->click();
        const QPoint at(column * cell + cell / 2, row * cell + cell / 2);
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, QPointF(at), trees.CanvasData()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(trees.CanvasData(), &event);
        }
    };
    press(1, tree.HotpointX, tree.HotpointY);
    const int picked = trees.thisSelectedTerrain;
    for (int column = 0; column < 3; ++column)
        press(0, column, 0);
    EXPECT_EQ(tree.TerrainElements[1][0], picked);
    // the hotpoint into the grid's last cell (the small tree is 3 by 3)
    const int beeps = trees.Beeps();
    press(3, tree.Width - 1, tree.Height - 1);
    EXPECT_EQ(tree.HotpointX, tree.Width - 1);
    EXPECT_EQ(tree.HotpointY, tree.Height - 1);
    EXPECT_EQ(trees.Beeps(), beeps);
    trees.PopupMenuImage()->setCurrentIndex(12);
    EXPECT_EQ(trees.PopupMenuImage()->currentText(), QStringLiteral("VH5 palm tree"));
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("trees-700.png")));

    trees.DisclosureTriangle2()->click();
    Wait(500);
    EXPECT_EQ(trees.width(), 500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("trees-500.png")));
    trees.DisclosureTriangle1()->click();
    Wait(500);
    EXPECT_EQ(trees.width(), 195);
    EXPECT_TRUE(Shot(folder, QStringLiteral("trees-195.png")));
    trees.DisclosureTriangle1()->click();
    trees.DisclosureTriangle2()->click();
    Wait(400);
    EXPECT_EQ(trees.width(), 700);

    // A library: added, expanded, recoloured, commented and saved.
    choosers.openAnswers.push_back(oaks);
    trees.PushButtonLibrary(1)->click();
    const int row = trees.ListBoxPatches()->ListIndex();
    ASSERT_EQ(trees.ListBoxPatches()->Name(row), QStringLiteral("Oaks"));
    trees.ListBoxPatches()->SetExpanded(row, true);
    trees.ListBoxPatches()->SetListIndex(row);
    trees.BevelButtonChangeColor()->click();
    trees.EditFieldLibraryComment()->setPlainText(QStringLiteral("Oaks of the river valley, with the ford"));
    trees.ListBoxPatches()->SetListIndex(row);
    Wait(300);
    EXPECT_TRUE(trees.PushButtonLibrary(4)->isEnabled());
    trees.PushButtonLibrary(4)->click();
    EXPECT_FALSE(trees.thisChanged);
    trees.ListBoxPatches()->SetListIndex(row + 2);
    trees.ListBoxPatches()->SetListIndex(row);
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("trees-library-panel.png")));

    // The list's contextual menu, shot while it is open.
    QWidget* viewport = trees.ListBoxPatches()->viewport();
    const QPoint at(60, 8);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &right);
    bool shot = false;
    QTimer::singleShot(800, [&] {
        shot = Shot(folder, QStringLiteral("trees-context-menu.png"));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menu);
    EXPECT_TRUE(shot);

    QFile saved(oaks);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const TreeLibraryReadResult read = ReadTreeLibrary(&saved, app.settings);
    ASSERT_TRUE(read.root);
    EXPECT_EQ(read.root->LibraryComment, QStringLiteral("Oaks of the river valley, with the ford"));
    EXPECT_EQ(read.root->LibraryColor & 0xFFFFFFu, qRgb(0xE8, 0xC8, 0x60) & 0xFFFFFFu);
    editor.state.thisWindowMap->ClearChangeFlags();
}

namespace {

// Drops the selected row of the list at the lower half of row `row`, as a drag of it ends there.
void DropBelowRow(TreesListBox& list, int row)
{
    QMimeData data;
    data.setData(QString::fromLatin1(TreesListBox::kRowMimeType), QByteArray::number(list.ListIndex()));
    const QPoint at = list.visualRect(list.IndexOfRow(row)).center() + QPoint(0, list.RowHeight() / 4);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

// Shows `menu` at `at` and saves a picture of the screen while it is open.
bool ShotOfMenu(const QString& folder, const QString& name, const std::function<void()>& open)
{
    bool shot = false;
    QTimer::singleShot(800, [&] {
        shot = Shot(folder, name);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    open();
    return shot;
}

} // namespace

// The list of the Trees window worked as a new user does, over the sample map: two library files added
// and expanded, rows inserted, duplicated, deleted and renamed, the drag switch on and a patch dragged into
// a library and a member out of it (its picture kept as a TARGA file), a name copied over another, the
// contextual menu and the tool palette's tree patch menu. Saves tree-list-expanded.png, tree-list-drag.png,
// tree-list-menu.png and tree-palette-menu.png. Same conditions as the merge above.
TEST(TreeScreenshots, TreeListEditing)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_TREE_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    QTemporaryDir libraries;
    auto write = [&](const QString& file, const QStringList& names, QRgb colour, bool withPicture) {
        std::shared_ptr<TerrainPatchClass> head;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            auto patch = std::make_shared<TerrainPatchClass>();
            patch->Init();
            patch->Name = *it;
            patch->Width = patch->Height = 3;
            patch->ImageSource = TerrainPatchClass::kImageLibraryMember;
            if (withPicture) {
                patch->ImageLocal = std::make_shared<GraphicsCutOutClass>();
                patch->ImageLocal->ImageCutOut = QImage(30, 30, QImage::Format_RGB555);
                patch->ImageLocal->ImageCutOut.fill(QColor(40, 110, 40));
            }
            patch->successor = head;
            head = patch;
        }
        TreeLibrarySettings written;
        written.comment = file;
        written.colour = colour;
        ASSERT_TRUE(WriteTreeLibraryFile(libraries.filePath(file), {}, head.get(), written).ok);
    };
    write(QStringLiteral("Oaks.q7t"), { QStringLiteral("oak small"), QStringLiteral("oak big") }, qRgb(0xE8, 0xC8, 0x60),
        true);
    write(QStringLiteral("Pines.q7t"), { QStringLiteral("pine young"), QStringLiteral("pine old") },
        qRgb(0x7C, 0xC8, 0x8C), false);

    App app;
    StartForTheTreesWindow(app);
    ScriptedFileChoosers choosers;
    ScriptedDialogs dialogs;
    WindowEditor& editor = OpenSampleAt(app, run, QRect(30, 30, 900, 820));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);

    const int left = OpenTheTreesWindow(app, 950);
    ASSERT_TRUE(WindowTrees::Exists());
    WindowTrees& trees = WindowTrees::Instance();
    TreesListBox& list = *trees.ListBoxPatches();
    Wait(500);

    // the two libraries, expanded: rows 0 to 2 the built-in trees, then Oaks and Pines with their members
    for (const char* file : { "Oaks.q7t", "Pines.q7t" }) {
        choosers.openAnswers.push_back(libraries.filePath(QLatin1String(file)));
        trees.PushButtonLibrary(1)->click();
    }
    trees.ContextualMenuAction(QStringLiteral("Load/Expand all libraries"));
    ASSERT_EQ(list.RowCount(), 9);

    // insert below the first tree, duplicate "oak small", delete the inserted patch, rename a pine
    list.SetListIndex(0);
    trees.BevelButtonTasks(0)->click();
    ASSERT_EQ(list.Name(1), QStringLiteral("new patch"));
    list.SetListIndex(5); // oak small
    trees.BevelButtonTasks(1)->click();
    EXPECT_EQ(list.Name(6), QStringLiteral("oak small copy"));
    list.SetListIndex(1);
    trees.BevelButtonTasks(2)->click();
    const int pine = 8;
    ASSERT_EQ(list.Name(pine), QStringLiteral("pine young"));
    list.SetListIndex(pine);
    list.setFocus();
    list.edit(list.IndexOfRow(pine));
    QLineEdit* field = list.CellEditor();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Riverside pine"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(trees.GetElementWithLibraryRoot(7)->LibraryPatchQueue->Name, QStringLiteral("Riverside pine"));
    list.SetListIndex(pine);
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("tree-list-expanded.png")));

    // the drag switch on; the small tree into Oaks behind "oak small", "oak big" out to the top
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(trees.CheckboxEnableDragReorder(), &press);
    EXPECT_TRUE(trees.thisEnableDragReorder);
    list.SetListIndex(0);
    DropBelowRow(list, 4); // oak small
    EXPECT_EQ(list.Name(4), QStringLiteral("VE2 Small Tree"));
    EXPECT_EQ(list.CellTag(4, 0), TreesListBox::kMemberRow);
    const QString saved = libraries.filePath(QStringLiteral("oak big.tga"));
    dialogs.answers.push_back(true);
    choosers.saveAnswers.push_back(saved);
    const int oakBig = 6;
    ASSERT_EQ(list.Name(oakBig), QStringLiteral("oak big"));
    list.SetListIndex(oakBig);
    DropBelowRow(list, 1); // below the big tree, the last root-level patch
    EXPECT_EQ(list.Name(2), QStringLiteral("oak big"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(app.settings.gTerrainPatches->successor->successor->ImageSource, TerrainPatchClass::kImageTarga);
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("tree-list-drag.png")));

    // a name copied over another
    list.SetListIndex(2);
    trees.EditCopyAction(true, 0);
    list.SetListIndex(1);
    trees.CheckboxDragReorderAction(false); // names editable again
    trees.EditPasteAction(0);
    EXPECT_EQ(app.settings.gTerrainPatches->successor->Name, QStringLiteral("oak big"));

    // the list's contextual menu, then collapse all
    QWidget* viewport = list.viewport();
    const QPoint at(60, 8);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &right);
    EXPECT_TRUE(ShotOfMenu(folder, QStringLiteral("tree-list-menu.png"), [&] {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
    }));
    trees.ContextualMenuAction(QStringLiteral("Collapse all libraries"));
    EXPECT_EQ(list.RowCount(), 5);

    // the tool palette's tree patch menu lists the root level and the members of both libraries
    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    tools.move(left - 160, 460);
    Wait(400);
    BevelButtonTool* treeTool = tools.Tool(7);
    ASSERT_NE(treeTool, nullptr);
    EXPECT_TRUE(ShotOfMenu(folder, QStringLiteral("tree-palette-menu.png"), [&] {
        treeTool->Menu()->exec(treeTool->mapToGlobal(QPoint(0, treeTool->height())));
    }));
    trees.MarkChangedLibrary(-99, false);
    editor.state.thisWindowMap->ClearChangeFlags();
}
