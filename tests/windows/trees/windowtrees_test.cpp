#include <gtest/gtest.h>

#include "support/faketreepatchimages.h"
#include "support/namedwindow.h"

#include "formats/treelibrary.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainpatchclass.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslistbox.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/windowtrees.h"
#include "windows/common/editorhost.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>
#include <deque>
#include <sys/resource.h>

namespace {

std::shared_ptr<TerrainPatchClass> NewPatch(const QString& name, int size = 5)
{
    auto patch = std::make_shared<TerrainPatchClass>();
    patch->Init();
    patch->Name = name;
    patch->Width = patch->Height = size;
    return patch;
}

std::shared_ptr<TerrainPatchClass> Chain(const std::vector<std::shared_ptr<TerrainPatchClass>>& entries)
{
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        entries[i]->successor = entries[i + 1];
    return entries.empty() ? nullptr : entries.front();
}

std::shared_ptr<TerrainPatchClass> NewLibrary(const QString& name, int members, const QString& path = {})
{
    auto library = NewPatch(name, 0);
    library->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    library->LibraryAbsolutePath = path;
    std::vector<std::shared_ptr<TerrainPatchClass>> entries;
    for (int i = 0; i < members; ++i) {
        entries.push_back(NewPatch(name + QStringLiteral(" tree %1").arg(i)));
        entries.back()->ImageSource = TerrainPatchClass::kImageLibraryMember;
    }
    library->LibraryPatchQueue = Chain(entries);
    return library;
}

class WindowTreesTest : public ::testing::Test {
protected:
    WindowTreesTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"),
            { Pictures::patternPurple(), Pictures::patternShiftPurple(), Pictures::patternLightGrey(),
                Pictures::patternDottedHoriz(), Pictures::patternDottedVert() });
        settings.gWeAreLoadingOnStart = false;
        settings.gAllowNewFeatures2012 = true;
        settings.gVersion = QStringLiteral("v1.0");
        // rows: 0 patch, 1 Oaks (3 members), 2 Pines (2 members), 3 patch
        settings.gTerrainPatches = Chain({ NewPatch("first"), NewLibrary("Oaks", 3, "/nowhere/Oaks.q7t"),
            NewLibrary("Pines", 2, "/nowhere/Pines.q7t"), NewPatch("last") });
        settings.gTerrainPatchCount = 4;
        settings.gTerrainPatchActual = settings.gTerrainPatches;
        for (int number = 0; number < 3; ++number) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.Name = QByteArray("Element ") + QByteArray::number(number);
            table.AppendRegular(entry);
        }
        TreesServices services;
        services.chooseLibrary = [this](const QString& which) {
            chooserQuestions.push_back(which);
            return Next(openAnswers);
        };
        services.chooseLibrarySave = [this](const QString& path) {
            saveQuestions.push_back(path);
            return Next(saveAnswers);
        };
        services.images = &images;
        images.settings = settings;
        window = std::make_unique<WindowTrees>(settings, &table, services);
        list = window->ListBoxPatches();
    }

    static QString Next(std::deque<QString>& answers)
    {
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Selects a row as a click does.
    void Select(int row) { list->SetListIndex(row); }
    TerrainPatchClass& Actual() { return *settings.gTerrainPatchActual; }

    AppSettings settings;
    NoEditorHost noEditor;
    // the list keeps the tool palette's patch menu in step
    NamedToWindow<WindowTools> tools { settings, &noEditor };
    TerrainElementListClass table;
    FakeTreePatchImages images;
    ScriptedDialogs dialogs;
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<QString> chooserQuestions;
    std::vector<QString> saveQuestions;
    std::unique_ptr<WindowTrees> window;
    TreesListBox* list = nullptr;
};

TEST_F(WindowTreesTest, OpensWithTheRootLevelRowsAndItsPopups)
{
    EXPECT_EQ(window->windowTitle(), "Trees");
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->CellTag(1, 0), 25);
    EXPECT_EQ(list->CellTag(0, 0), 0);
    EXPECT_FALSE(list->Expanded(1));
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_TRUE(window->PushButtonLibrary(3)->isEnabled()); // libraries are listed
    EXPECT_EQ(window->PopupMenuWidth()->count(), 25);
    EXPECT_EQ(window->PopupMenuWidth()->itemText(15), "15 - the maximum for 16x16pix element patches");
    EXPECT_EQ(window->PopupMenuOpacity()->count(), 101);
    EXPECT_EQ(window->PopupMenuImage()->itemText(24), "library image");
    EXPECT_EQ(window->PopupMenuImage()->itemText(25), "external library");
    EXPECT_EQ(window->thisTreeMode, -1);
    EXPECT_EQ(window->thisSelectedTerrain, -1);
    EXPECT_EQ(window->Controls().size(), 44);
    EXPECT_EQ(window->CanvasData()->size(), QSize(50, 50));
}

// The captions beside the popups and tools stand whole in their design places, whatever the screen's resolution.
TEST_F(WindowTreesTest, CaptionsFitTheirPlaces)
{
    for (const char* name : { "StaticTextWidth", "StaticTextHeight", "StaticTextOpacity", "StaticTextImage",
             "StaticTextSelected", "StaticTextHot", "StaticTextHeading", "StaticTextExportRootHelp" }) {
        const auto* caption = window->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width()) << name;
    }
}

TEST_F(WindowTreesTest, ResizingMovesTheStripAndSetsTheTriangles)
{
    window->show();
    window->resize(700, 720);
    EXPECT_EQ(list->height(), 660);
    EXPECT_EQ(window->CanvasBorder()->y(), 686);
    EXPECT_EQ(window->Separator1()->height(), 691);
    EXPECT_EQ(window->BevelButtonTasks(0)->mapTo(window->CanvasBorder()->parentWidget(), QPoint()).y(), 689);
    window->resize(700, 380);
    EXPECT_EQ(list->height(), 320);
    EXPECT_EQ(window->CanvasBorder()->y(), 346);
    EXPECT_EQ(window->RoundRectangle1()->pos(), QPoint(202, 9));
    struct Case {
        int width;
        bool first, second;
    } cases[] = { { 195, true, true }, { 500, false, true }, { 600, false, true }, { 700, false, false } };
    for (const Case& each : cases) {
        window->resize(each.width, 380);
        EXPECT_EQ(window->DisclosureTriangle1()->isChecked(), each.first) << each.width;
        EXPECT_EQ(window->DisclosureTriangle2()->isChecked(), each.second) << each.width;
    }
    // the triangles set the width and store it
    window->resize(500, 380);
    window->DisclosureTriangle1()->click();
    EXPECT_EQ(window->width(), 195);
    EXPECT_EQ(settings.gCoordsWindows[11].Width, 195);
    window->DisclosureTriangle1()->click();
    EXPECT_EQ(window->width(), 500);
    window->DisclosureTriangle2()->click();
    EXPECT_EQ(window->width(), 700);
    window->DisclosureTriangle2()->click();
    EXPECT_EQ(window->width(), 500);

    // opened at a stored width of 300: the first triangle shows false until the next resize
    settings.gCoordsWindows[11].Width = 300;
    WindowTrees narrow(settings, &table);
    EXPECT_EQ(narrow.width(), 300);
    EXPECT_FALSE(narrow.DisclosureTriangle1()->isChecked());
    narrow.show();
    narrow.resize(301, 380);
    EXPECT_TRUE(narrow.DisclosureTriangle1()->isChecked());
}

// The window takes its place and size from its entry (the size kept within its limits) without writing
// back, and keeps the place and size it was given by hand when it closes, unless the program is loading.
TEST_F(WindowTreesTest, KeepsItsPlaceInItsEntry)
{
    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowTrees::kWindowNumber];
    entry.Left = 40;
    entry.Top = 60;
    entry.Width = 900; // wider than the window's maximum
    entry.Height = 300; // lower than its minimum
    window->ShowMeNow();
    EXPECT_EQ(window->geometry(), QRect(40, 60, WindowTrees::kMaximumWidth, 380));
    EXPECT_EQ(entry.Width, 900) << "placing stores nothing";
    EXPECT_EQ(entry.Height, 300);

    window->setGeometry(70, 90, 500, 400);
    settings.gWeAreLoadingOnStart = true;
    window->close();
    EXPECT_EQ(entry.Left, 40) << "nothing stored while loading";
    settings.gWeAreLoadingOnStart = false;
    window->ShowMeNow();
    window->setGeometry(70, 90, 500, 400);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(70, 90, 500, 400));
}

TEST_F(WindowTreesTest, ToolsEditTheGridAndTheHotpoint)
{
    Select(1);
    list->SetExpanded(1, true); // the members of Oaks are in memory
    ASSERT_EQ(list->RowCount(), 7);
    Select(3); // the second member
    TerrainPatchClass& member = Actual();
    EXPECT_EQ(member.Name, "Oaks tree 1");

    // no tool: a press inside does nothing, one outside beeps
    window->CanvasData_MouseDown(5, 5, false);
    EXPECT_EQ(member.TerrainElements[0][0], -1);
    EXPECT_EQ(window->Beeps(), 0);
    window->CanvasData_MouseDown(-2, 5, false);
    EXPECT_EQ(window->Beeps(), 1);
    EXPECT_FALSE(window->thisChanged);

    // the pick of -1 and 0
    member.TerrainElements[1][0] = 0;
    window->BevelButtonTool_Action(1);
    window->CanvasData_MouseDown(12, 3, false);
    EXPECT_EQ(window->thisSelectedTerrain, 0);
    EXPECT_EQ(window->StaticTextTerrain()->text(), "transparency");
    member.TerrainElements[2][0] = 2;
    window->CanvasData_MouseDown(25, 3, false);
    EXPECT_EQ(window->StaticTextTerrain()->text(), "Element 2");
    EXPECT_FALSE(window->thisChanged); // picking changes nothing

    // the set tool over a drag that leaves the grid and comes back
    window->BevelButtonTool_Action(0);
    EXPECT_TRUE(window->BevelButtonTool(0)->isChecked());
    EXPECT_FALSE(window->BevelButtonTool(1)->isChecked());
    window->CanvasData_MouseDown(5, 45, false);
    window->CanvasData_MouseDrag(15, 45);
    window->CanvasData_MouseDrag(15, 55);
    window->CanvasData_MouseDrag(15, 65);
    window->CanvasData_MouseDrag(25, 45);
    EXPECT_EQ(member.TerrainElements[0][4], 2);
    EXPECT_EQ(member.TerrainElements[1][4], 2);
    EXPECT_EQ(member.TerrainElements[2][4], 2);
    EXPECT_EQ(window->Beeps(), 3);
    EXPECT_EQ(list->CellTag(1, 3), 1); // Oaks is marked
    EXPECT_TRUE(window->thisChanged);

    // set with -1 writes -1; erase writes -1
    window->thisSelectedTerrain = -1;
    window->CanvasData_MouseDown(5, 45, false);
    EXPECT_EQ(member.TerrainElements[0][4], -1);
    window->BevelButtonTool_Action(2);
    window->CanvasData_MouseDown(15, 45, false);
    EXPECT_EQ(member.TerrainElements[1][4], -1);

    // the hotpoint tool shows the hotpoint at once and moves it
    window->BevelButtonTool_Action(3);
    EXPECT_EQ(window->StaticTextPoint()->text(), "(0,0)");
    window->CanvasData_MouseDown(35, 45, false);
    EXPECT_EQ(window->StaticTextPoint()->text(), "(3,4)");
    EXPECT_EQ(member.HotpointX, 3);

    // the chosen tool stays down on a second press
    window->BevelButtonTool(3)->click();
    EXPECT_TRUE(window->BevelButtonTool(3)->isChecked());
    EXPECT_EQ(window->thisTreeMode, 3);

    // a contextual press records the editor area and runs no tool
    window->CanvasData_MouseDown(5, 5, true);
    EXPECT_EQ(window->thisContextualMenuArea, 1);
    EXPECT_EQ(member.HotpointX, 3);
}

TEST_F(WindowTreesTest, PopupsChangeTheSelectedPatch)
{
    Select(0);
    TerrainPatchClass& patch = Actual();
    patch.TerrainElements[4][4] = 9;
    patch.HotpointX = patch.HotpointY = 4;
    // the same value changes nothing; shrinking and growing keep the cells and the hotpoint
    window->PopupMenuWidth()->setCurrentIndex(5);
    EXPECT_EQ(patch.Width, 5);
    window->PopupMenuWidth()->setCurrentIndex(3);
    window->PopupMenuHeight()->setCurrentIndex(3);
    EXPECT_EQ(window->CanvasData()->size(), QSize(30, 30));
    EXPECT_EQ(patch.HotpointX, 4);
    window->PopupMenuWidth()->setCurrentIndex(5);
    window->PopupMenuHeight()->setCurrentIndex(5);
    EXPECT_EQ(patch.TerrainElements[4][4], 9);
    EXPECT_FALSE(window->thisChanged); // root-level patches carry no mark

    // the opacity popup changes nothing without a picture and stays disabled
    window->PopupMenuOpacity()->setCurrentIndex(20);
    EXPECT_FALSE(patch.ImageLocal);
    EXPECT_FALSE(window->PopupMenuOpacity()->isEnabled());

    // "VH5 palm tree", then TARGA cancelled: no image, source 0, the default opacity
    window->PopupMenuImage()->setCurrentIndex(12);
    EXPECT_EQ(patch.ImageSource, 12);
    EXPECT_TRUE(patch.HasPicture());
    EXPECT_TRUE(window->PopupMenuOpacity()->isEnabled());
    EXPECT_FALSE(window->CanvasData()->Backdrop().isNull());
    patch.ImageLocal->AbsolutePath.clear();
    window->PopupMenuImage()->setCurrentIndex(1);
    EXPECT_EQ(patch.ImageSource, 0);
    EXPECT_FALSE(patch.ImageLocal);
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), 0);
    EXPECT_EQ(window->PopupMenuOpacity()->currentIndex(), 55);

    // a library member keeps source 24 when it takes a built-in picture, and marks its library
    list->SetExpanded(1, true);
    Select(2);
    window->PopupMenuImage()->setCurrentIndex(7);
    EXPECT_EQ(Actual().ImageSource, 24);
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), 24);
    EXPECT_EQ(list->CellTag(1, 3), 1);

    // a drop on a read-only library's member beeps and changes nothing
    list->SetCellTag(2, 2, 1);
    const QImage before = Actual().ImageLocal->ImageCutOut;
    QImage dropped(8, 8, QImage::Format_RGB32);
    dropped.fill(Qt::red);
    window->DropObjectActionPictureToCanvas(dropped);
    EXPECT_EQ(window->Beeps(), 1);
    EXPECT_EQ(Actual().ImageLocal->ImageCutOut, before);
    // a drop on the library row becomes its cover and marks it
    Select(1);
    window->MarkChangedLibrary(1, false);
    window->DropObjectActionPictureToCanvas(dropped);
    EXPECT_EQ(settings.gTerrainPatches->successor->ImageLocal->ImageCutOut.size(), QSize(8, 8));
    EXPECT_EQ(list->CellTag(1, 3), 1);
    EXPECT_EQ(window->CanvasData()->size(), QSize(8, 8));
}

TEST_F(WindowTreesTest, LibraryPanelEditsTheSelectedLibrary)
{
    Select(1);
    list->SetExpanded(1, true);
    Select(1);
    EXPECT_FALSE(window->thisChanged); // showing a library marks nothing
    EXPECT_TRUE(window->EditFieldLibraryComment()->isEnabled());
    EXPECT_FALSE(window->BevelButtonTool(0)->isVisible() && window->isVisible());
    EXPECT_EQ(window->StaticTextNumberOfElements()->text(), "(3 entries)");
    EXPECT_FALSE(window->PushButtonLibrary(4)->isEnabled());
    EXPECT_TRUE(window->PushButtonLibrary(5)->isEnabled());

    // a pasted comment of 300 characters is cut to 255 and marks the library
    window->EditFieldLibraryComment()->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(Actual().LibraryComment.size(), 255);
    EXPECT_EQ(window->EditFieldLibraryComment()->toPlainText().size(), 255);
    EXPECT_EQ(list->CellTag(1, 3), 1);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" \u2022")) || window->isWindowModified()
        || window->windowTitle() != "Trees");
    window->MarkChangedLibrary(-99, false);

    // load on start-up sets no mark
    window->CheckBoxAutoloadStart()->setChecked(true);
    EXPECT_TRUE(Actual().AutoloadStartup);
    EXPECT_EQ(list->CellTag(1, 5), 1);
    EXPECT_FALSE(window->thisChanged);

    // read-only: the library row and its listed members, not the next library
    window->CheckBoxWriteProtected()->setChecked(true);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(list->CellTag(row, 2), 1) << row;
        EXPECT_FALSE(list->NameEditable(row)) << row;
    }
    EXPECT_EQ(list->CellTag(5, 2), 0);
    EXPECT_FALSE(window->EditFieldLibraryComment()->isEnabled());
    EXPECT_TRUE(window->thisChanged);

    // a read-only library's colour beeps and opens no picker
    window->BevelButtonChangeColor_Action();
    EXPECT_EQ(window->Beeps(), 1);
    EXPECT_TRUE(dialogs.colorPrompts.empty());
    window->CheckBoxWriteProtected()->setChecked(false);
    EXPECT_TRUE(list->NameEditable(2));
    // a cancelled picker changes nothing; a chosen colour goes into the row
    window->BevelButtonChangeColor_Action();
    EXPECT_EQ(Actual().LibraryColor, TerrainPatchClass::kDefaultLibraryColor);
    dialogs.colorAnswers.push_back(qRgb(10, 20, 30));
    window->BevelButtonChangeColor_Action();
    EXPECT_EQ(dialogs.colorPrompts.back(), "Select library's menu color");
    EXPECT_EQ(QRgb(list->CellTag(1, 4)) & 0xFFFFFFu, qRgb(10, 20, 30) & 0xFFFFFFu);

    // depth and element size go into whatever is selected, without a mark
    window->MarkChangedLibrary(-99, false);
    Select(0);
    window->PopupMenuColorDepth()->setCurrentIndex(1);
    window->PopupMenuResolution()->setCurrentIndex(1);
    EXPECT_EQ(Actual().ColorDepthForSaving, 24);
    EXPECT_EQ(Actual().ElementWidth, 16);
    EXPECT_FALSE(window->thisChanged);
}

TEST_F(WindowTreesTest, MarksFollowTheLibraryRows)
{
    // rows: 0 patch, 1 Oaks, 2..4 its members, 5 Pines, 6..7 its members, 8 patch
    list->SetExpanded(1, true);
    list->SetExpanded(5, true);
    ASSERT_EQ(list->RowCount(), 9);
    window->MarkChangedLibrary(1, true);
    window->MarkChangedLibrary(5, true);
    window->MarkChangedLibrary(1, true);
    EXPECT_EQ(window->windowTitle().count(QStringLiteral("\u2022")), 1);
    window->MarkChangedLibrary(1, false);
    EXPECT_TRUE(window->thisChanged);
    window->MarkChangedLibrary(5, false);
    EXPECT_FALSE(window->thisChanged);
    EXPECT_EQ(window->windowTitle(), "Trees");
    for (int row : { -1, 0, 2, 9 })
        window->MarkChangedLibrary(row, true);
    EXPECT_FALSE(window->thisChanged);
    // a member row marks the library above it: row 7 is the second member of row 5
    Select(7);
    EXPECT_EQ(window->GetLibraryIndexOfSubelement(7), 1);
    window->MarkChangedPatchInLibrary();
    EXPECT_EQ(list->CellTag(5, 3), 1);
    EXPECT_EQ(list->CellTag(1, 3), 0);
    // collapsing keeps the mark; -99 clears every one
    list->SetExpanded(5, false);
    EXPECT_EQ(list->CellTag(5, 3), 1);
    window->MarkChangedLibrary(-99, false);
    EXPECT_EQ(list->CellTag(5, 3), 0);
    EXPECT_FALSE(window->thisChanged);
}

TEST_F(WindowTreesTest, ClosingKeepsUnsavedLibrariesUntilTheQuitGoesOn)
{
    window->show();
    window->MarkChangedLibrary(1, true);
    dialogs.answers = { false, true };
    window->close(); // "Cancel": the window stays
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.questions.back(),
        "Unsaved changes to libraries present. If you close the window, all changes will be lost. Continue?");
    window->close(); // "Continue without saving": hidden, the library still marked
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->thisChanged);
    EXPECT_EQ(list->CellTag(1, 3), 1);
    // quitting asks again and stops on "Cancel"
    dialogs.answers = { false };
    EXPECT_TRUE(window->Event_CancelClose(true));
    EXPECT_TRUE(window->isVisible());
    dialogs.answers = { true };
    EXPECT_FALSE(window->Event_CancelClose(true));
    window->Event_Close();
    EXPECT_FALSE(window->thisChanged);
}

class WindowTreesFiles : public WindowTreesTest {
protected:
    QString WriteLibrary(const QString& name, int members, bool readOnly = false)
    {
        std::vector<std::shared_ptr<TerrainPatchClass>> entries;
        for (int i = 0; i < members; ++i) {
            entries.push_back(NewPatch(QStringLiteral("%1 %2").arg(name).arg(i), 4));
            entries.back()->ImageSource = TerrainPatchClass::kImageLibraryMember;
        }
        TreeLibrarySettings library;
        library.comment = name + QStringLiteral(" comment");
        library.readOnly = readOnly;
        const QString path = folder.filePath(name + QStringLiteral(".q7t"));
        EXPECT_TRUE(WriteTreeLibraryFile(path, {}, Chain(entries).get(), library).ok);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(WindowTreesFiles, AddExpandEditSaveAndReadBack)
{
    // cancelled: nothing
    window->ThisLibraryButtonAction(1);
    EXPECT_EQ(list->RowCount(), 4);
    openAnswers = { WriteLibrary("Forest", 2) };
    window->ThisLibraryButtonAction(1);
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->Name(4), "Forest");
    EXPECT_EQ(settings.gTerrainPatchCount, 5);
    EXPECT_EQ(list->CellTag(4, 3), 0);
    list->SetExpanded(4, true);
    ASSERT_EQ(list->RowCount(), 7);
    Select(6);
    window->BevelButtonTool_Action(0);
    window->thisSelectedTerrain = 2;
    window->CanvasData_MouseDown(15, 15, false);
    window->BevelButtonTool_Action(3);
    window->CanvasData_MouseDown(25, 35, false);
    EXPECT_EQ(list->CellTag(4, 3), 1);
    Select(4);
    EXPECT_TRUE(window->PushButtonLibrary(4)->isEnabled());
    window->PopupMenuColorDepth()->setCurrentIndex(1);
    window->PopupMenuResolution()->setCurrentIndex(1);
    const QString path = folder.filePath("Forest.q7t");
    saveAnswers = { path };
    window->ThisLibraryButtonAction(4);
    EXPECT_EQ(saveQuestions.back(), path); // the stored path is offered first
    EXPECT_EQ(list->CellTag(4, 3), 0);
    EXPECT_FALSE(window->thisChanged);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TreeLibraryReadResult read = ReadTreeLibrary(&file, settings);
    ASSERT_TRUE(read.root);
    EXPECT_EQ(read.root->ColorDepthForSaving, 24);
    EXPECT_EQ(read.root->ElementWidth, 16);
    const TerrainPatchClass* second = read.root->LibraryPatchQueue->successor.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->TerrainElements[1][1], 2);
    EXPECT_EQ(second->HotpointX, 2);
    EXPECT_EQ(second->HotpointY, 3);
}

TEST_F(WindowTreesFiles, OpeningAgainAsksBeforeDroppingChanges)
{
    openAnswers = { WriteLibrary("Forest", 2) };
    window->ThisLibraryButtonAction(1);
    list->SetExpanded(4, true);
    Select(4);
    window->EditFieldLibraryComment()->setPlainText("changed");
    ASSERT_EQ(list->CellTag(4, 3), 1);
    dialogs.answers = { false };
    window->ThisLibraryButtonAction(2);
    EXPECT_EQ(dialogs.questions.back(), "Unsaved changes in this library present. If you open its file again, all "
                                        "changes will be lost. Continue?");
    EXPECT_EQ(Actual().LibraryComment, "changed");
    EXPECT_EQ(list->CellTag(4, 3), 1);
    dialogs.answers = { true };
    window->ThisLibraryButtonAction(2);
    EXPECT_EQ(Actual().LibraryComment, "Forest comment");
    EXPECT_EQ(list->CellTag(4, 3), 0);
    EXPECT_EQ(list->RowCount(), 7); // the expanded row lists the members read
}

// A library file that is empty, cannot be read or is far larger than any library is named to the user and
// adds no row; reading an added library's file again when it has become empty keeps what the row shows.
TEST_F(WindowTreesFiles, FilesThatCannotBeReadAreNamedAndAddNothing)
{
    const QString empty = folder.filePath("Empty.q7t");
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString huge = WriteLibrary("Huge", 1);
    ASSERT_TRUE(QFile::resize(huge, 256 * 1024 * 1024 + 1));
    openAnswers = { empty, huge };
    std::vector<QString> expected
        = { "Tree library: empty file: Empty.q7t", "Tree library: file too large (more than 256 MB): Huge.q7t" };
    // It opens, but no byte of it can be read, whatever the rights.
    if (QFile::exists("/proc/self/mem")) {
        openAnswers.push_back("/proc/self/mem");
        expected.push_back("Tree library: file not found or access denied: mem");
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        window->ThisLibraryButtonAction(1);
    EXPECT_EQ(dialogs.messages, expected);
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(settings.gTerrainPatchCount, 4);

    dialogs.messages.clear();
    const QString forest = WriteLibrary("Forest", 2);
    openAnswers = { forest };
    window->ThisLibraryButtonAction(1);
    ASSERT_TRUE(QFile(forest).open(QIODevice::WriteOnly | QIODevice::Truncate));
    window->ThisLibraryButtonAction(2);
    EXPECT_EQ(dialogs.messages, std::vector<QString> { "Tree library: empty file: Forest.q7t" });
    EXPECT_EQ(Actual().LibraryComment, "Forest comment");
    EXPECT_EQ(TerrainPatchChainLength(Actual().LibraryPatchQueue.get()), 2);
}

TEST_F(WindowTreesFiles, CreateSaveAsAndExport)
{
    window->PopupMenuColorDepth()->setCurrentIndex(1);
    window->ThisLibraryButtonAction(0);
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(Actual().Name, "new library");
    EXPECT_EQ(Actual().ColorDepthForSaving, 24);
    EXPECT_TRUE(Actual().HasPicture());
    EXPECT_FALSE(window->PushButtonLibrary(5)->isEnabled()); // no members yet

    // export: cancelled, then written with the comment, the default cover and the root-level patches
    window->ThisLibraryButtonAction(6);
    EXPECT_EQ(saveQuestions.size(), 1u);
    const QString exported = folder.filePath("Export.q7t");
    saveAnswers = { exported };
    window->ThisLibraryButtonAction(6);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TreeLibraryReadResult read = ReadTreeLibrary(&file, settings);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.root->LibraryComment.startsWith("Export of Q7V internal root-level Tree-Patch table, Date: "));
    EXPECT_TRUE(read.root->LibraryComment.endsWith(" (Q7V v1.0)"));
    EXPECT_EQ(TerrainPatchChainLength(read.root->LibraryPatchQueue.get()), 2);
    EXPECT_EQ(read.root->ElementWidth, 16);
    EXPECT_EQ(list->RowCount(), 5);
}

TEST_F(WindowTreesFiles, AFailedSaveKeepsTheOldFileAndTheMark)
{
    openAnswers = { WriteLibrary("Forest", 2) };
    window->ThisLibraryButtonAction(1);
    list->SetExpanded(4, true);
    Select(4);
    const QString path = folder.filePath("Forest.q7t");
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // a big cover to write
    QImage cover(400, 400, QImage::Format_RGB32);
    cover.fill(Qt::darkGreen);
    window->DropObjectActionPictureToCanvas(cover);
    ASSERT_EQ(list->CellTag(4, 3), 1);

    // a folder the file cannot be made in (a plain file stands in its place): the message, and nothing changes
    const QString locked = folder.filePath("locked");
    QFile blocker(locked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    saveAnswers = { locked + "/Other.q7t" };
    window->ThisLibraryButtonAction(5);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().startsWith(
        "Library save: Library-output-file could not be created: Other.q7t  -  last error code="));
    EXPECT_EQ(Actual().LibraryAbsolutePath, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(Actual().Name, "Forest");
    EXPECT_EQ(list->CellTag(4, 3), 1);

    // a full file system, as a file size limit makes it: the old file stays whole
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    saveAnswers = { path };
    window->ThisLibraryButtonAction(4);
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_TRUE(dialogs.messages.back().startsWith("Library save: Library-output-file could not be created: Forest.q7t"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    EXPECT_EQ(list->CellTag(4, 3), 1);
    EXPECT_TRUE(window->thisChanged);
}

TEST_F(WindowTreesTest, ContextualMenusFollowTheArea)
{
    TreesServices services;
    services.menuCaption = [](const QString& item) {
        static const QHash<QString, QString> captions { { "EditCopy", "&Copy" }, { "EditPaste", "&Paste" },
            { "VisibilityWindowTerrainAllCollapse", "Collapse all categories" },
            { "VisibilityWindowTerrainAllExpand", "Expand all categories" },
            { "VisibilityWindowTerrainExpandInvert", "Invert all expansion states" },
            { "VisibilityWindowTerrainIncreaseSize", "Increase character size" },
            { "VisibilityWindowTerrainDecreaseSize", "Decrease character size" } };
        return captions.value(item);
    };
    WindowTrees menus(settings, &table, services);
    auto captions = [&menus](int area) {
        menus.thisContextualMenuArea = area;
        QMenu menu;
        EXPECT_TRUE(menus.MouseDownConstructCMM(menu));
        EXPECT_EQ(menus.thisContextualMenuArea, -1);
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    QApplication::clipboard()->clear();
    menus.ListBoxPatches()->SetListIndex(-1);
    EXPECT_EQ(captions(0),
        QStringList({ "Collapse all libraries", "Load/Expand all libraries", "Invert all expansion states", "-",
            "Increase character size", "Decrease character size" }));
    menus.ListBoxPatches()->SetListIndex(0);
    QApplication::clipboard()->setText("text");
    EXPECT_EQ(captions(0).mid(0, 3), QStringList({ "&Copy", "&Paste", "-" }));
    EXPECT_EQ(captions(1), QStringList({ "Copy image" }));
    EXPECT_EQ(captions(2), QStringList({ "&Copy", "&Paste" }));
    EXPECT_TRUE(captions(-1).isEmpty());
    QImage picture(4, 4, QImage::Format_RGB32);
    QApplication::clipboard()->setImage(picture);
    EXPECT_EQ(captions(1), QStringList({ "Copy image", "Paste image" }));
    EXPECT_EQ(captions(2), QStringList({ "&Copy" }));

    menus.ContextualMenuAction("Load/Expand all libraries");
    EXPECT_TRUE(menus.ListBoxPatches()->Expanded(1));
    menus.ContextualMenuAction("Collapse all libraries");
    EXPECT_FALSE(menus.ListBoxPatches()->Expanded(1));
    const int size = settings.gCoordsWindows[11].FontSize;
    menus.ContextualMenuAction("Increase character size");
    EXPECT_EQ(settings.gCoordsWindows[11].FontSize, size + 1);
}

TEST_F(WindowTreesTest, WheelMovesTheSelectionRoundTheList)
{
    Select(3);
    window->Event_MouseWheel(0, 1);
    EXPECT_EQ(list->ListIndex(), 0);
    window->Event_MouseWheel(0, -1);
    EXPECT_EQ(list->ListIndex(), 3);
    Select(1);
    window->Event_MouseWheel(0, 5);
    EXPECT_EQ(list->ListIndex(), 2);
    list->Rows().Clear();
    window->Event_MouseWheel(0, 1);
    EXPECT_EQ(window->Beeps(), 1);
}

} // namespace

namespace {

TEST_F(WindowTreesTest, ListWidgetDragsToggleAndShowTheRows)
{
    window->show();
    list->SetExpanded(1, true); // first, Oaks, 3 members, Pines, last
    ASSERT_EQ(list->RowCount(), 7);
    QWidget* viewport = list->viewport();
    auto centre = [this](int row) { return list->visualRect(list->IndexOfRow(row)).center(); };

    // a drag of "first" onto the lower half of Oaks' second member puts it behind that member
    Select(0);
    QMimeData data;
    data.setData(QString::fromLatin1(TreesListBox::kRowMimeType), "0");
    const QPoint at = centre(3) + QPoint(0, list->RowHeight() / 4);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(list->Name(3), "first");
    EXPECT_EQ(list->CellTag(3, 0), TreesListBox::kMemberRow);
    EXPECT_EQ(window->GetElementWithLibraryRoot(0)->LibraryPatchQueue->successor->successor->Name, "first");
    EXPECT_EQ(list->CellTag(0, 3), 1);
    EXPECT_EQ(list->model()->rowCount(list->IndexOfRow(0, 0)), 4);

    // a double click on a library row shuts and opens it; on a member it opens the name for editing
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(0));
    EXPECT_FALSE(list->Expanded(0));
    EXPECT_EQ(list->RowCount(), 3);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(0));
    EXPECT_TRUE(list->Expanded(0));
    EXPECT_EQ(list->RowCount(), 7);

    // one point larger, one row pixel higher; the text never shrinks below 1
    settings.gCoordsWindows[11].FontSize = 12;
    window->AdjustFontSizeToGlobalProperties();
    EXPECT_EQ(list->visualRect(list->IndexOfRow(1)).height(), 16);
    settings.gCoordsWindows[11].FontSize = 13;
    window->AdjustFontSizeToGlobalProperties();
    EXPECT_EQ(list->visualRect(list->IndexOfRow(1)).height(), 17);
    settings.gCoordsWindows[11].FontSize = 1;
    window->ContextualMenuAction(QString()); // no caption: nothing, area -1
    EXPECT_EQ(window->thisContextualMenuArea, -1);
}

TEST_F(WindowTreesTest, StartUpExpansionOfAMissingLibraryAsksNothing)
{
    auto missing = NewLibrary("Gone", 0, "/nowhere/Gone.q7t");
    missing->LibraryPatchQueue = nullptr;
    missing->AutoloadStartup = true;
    settings.gTerrainPatches->successor->successor->successor->successor = missing;
    window = std::make_unique<WindowTrees>(settings, &table, TreesServices {});
    list = window->ListBoxPatches();
    settings.gWeAreLoadingOnStart = true;
    window->ExpandAll(settings.gTerrainPatchLoadAllLibraries, false, true);
    settings.gWeAreLoadingOnStart = false;
    EXPECT_FALSE(list->Expanded(4));
    EXPECT_TRUE(chooserQuestions.empty());
    EXPECT_EQ(list->RowCount(), 5);
}

TEST_F(WindowTreesTest, CopyAndPasteNamesAndPictures)
{
    window->show();
    list->SetExpanded(1, true);
    list->setFocus();
    Select(2); // Oaks tree 0
    window->EditCopyAction(false, 0); // the list's area copies text
    EXPECT_EQ(QApplication::clipboard()->text(), "Oaks tree 0");
    // a name pasted over the member's cell renames the member and marks its library
    QApplication::clipboard()->setText("Birch");
    window->EditPasteAction(0);
    EXPECT_EQ(window->GetElementWithLibraryRoot(1)->LibraryPatchQueue->Name, "Birch");
    EXPECT_EQ(list->Name(2), "Birch");
    EXPECT_EQ(list->CellTag(1, 3), 1);
    // with text on the clipboard the picture area pastes nothing; a picture goes to a member as 24
    window->EditPasteAction(1);
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(picture);
    window->EditPasteAction(-1);
    EXPECT_EQ(Actual().ImageSource, TerrainPatchClass::kImageLibraryMember);
    EXPECT_TRUE(images.questions.empty());
    settings.gInternalColorDepthClipouts = 16;
    QApplication::clipboard()->clear();
    window->EditCopyAction(false, -1);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(6, 5));
    // a read-only row beeps and keeps its picture
    list->SetCellTag(2, 2, 1);
    QApplication::clipboard()->setImage(picture);
    const int beeps = window->Beeps();
    window->EditPasteAction(-1);
    EXPECT_EQ(window->Beeps(), beeps + 1);
}

} // namespace
