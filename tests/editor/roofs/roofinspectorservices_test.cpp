// The roof inspector on the editor's map: its write-back undone by the editor's Undo, its clear command, and the
// refill the editor gives it.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/roofs/roofservices.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/roofinspector/roofinspectormenubar.h"
#include "windows/roofinspector/windowroofinspector.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Fixture with a 6 x 6 map holding two roofs and the roof services installed on its editor. The
// services are removed in the destructor's body, which runs before the members go, so the editor
// still exists at that point.
class RoofInspectorOnTheEditorTest : public ::testing::Test {
protected:
    RoofInspectorOnTheEditorTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        InstallRoofServices(*editor);
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, 6, 6, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        // The roofs start at Left 10 and 60. The vertex lists are the same for both and are not
        // shifted with Left.
        for (int i = 0; i < 2; ++i) {
            RoofCoordinatesClass roof;
            roof.Left = 10 + 50 * i;
            roof.Top = 20;
            roof.Width = 40;
            roof.Height = 30;
            roof.VisibleWidth = 40;
            roof.ImageCount = 1;
            roof.VertexCount = 3;
            // VertexCount is 3, so the slots from index 3 on lie beyond the polygon. Their 7 is a
            // marker that shows whether an undo restores unused slots as well.
            roof.XVertex = { 10, 50, 50, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 };
            roof.YVertex = { 20, 20, 50, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 };
            roof.ExteriorPic = QImage(40, 30, QImage::Format_RGB32);
            roof.ExteriorPic.fill(0xFF336699);
            roof.ExteriorOffset = 4000;
            Map().Roof.Append(roof);
        }
        // The count is a field apart from the list, so it is set by hand after the appends.
        Map().RoofCount = 2;
    }
    ~RoofInspectorOnTheEditorTest() override { RemoveRoofServices(); }
    MapClass& Map() { return *editor->state.thisWindowMap; }
    // The highlight has to be set before the inspector is shown, since this is how the roof to
    // display is chosen. The inspector is a shared instance, so its state can carry over between
    // calls.
    WindowRoofInspector& ShowInspectorOn(int index)
    {
        editor->state.thisRoofHighlighted = Map().GetRoof(index);
        editor->services.showRoofInspector(true);
        return WindowRoofInspector::Instance();
    }

    // The settings are declared first because the palettes and the editor are built from them.
    // Destruction runs in reverse, so the editor goes before what it was given.
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

TEST_F(RoofInspectorOnTheEditorTest, TheEditorsUndoTakesBackTheLastWriteBack)
{
    WindowRoofInspector& inspector = ShowInspectorOn(1);
    RoofCoordinatesClass* roof = Map().GetRoof(1);
    inspector.EditFieldVX[1]->setText(QStringLiteral("88"));
    // Slot 5 lies beyond the three vertices in use, yet its old value 7 must come back with the
    // undo.
    inspector.EditFieldVX[5]->setText(QStringLiteral("99"));
    inspector.EditFieldWidth->setText(QStringLiteral("45"));
    inspector.PushButtonWriteBack->click();
    EXPECT_EQ(roof->XVertex[1], 88);
    EXPECT_EQ(roof->Width, 45);
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_TRUE(editor->state.EditUndoMustBeEnabled());
    EXPECT_EQ(inspector.EditFieldVX[1]->text(), QStringLiteral("88")); // filled anew from the stored roof
    EXPECT_FALSE(inspector.thisChangesMade);

    editor->EditUndoAction();
    // The undo restores the values inside the same object, so pointers to the roof and the
    // Successor links checked below stay valid.
    EXPECT_EQ(Map().GetRoof(1), roof); // in its place
    EXPECT_EQ(roof->XVertex[1], 50);
    EXPECT_EQ(roof->XVertex[5], 7);
    EXPECT_EQ(roof->Width, 40);
    EXPECT_EQ(roof->ExteriorOffset, 4000);
    EXPECT_EQ(roof->ExteriorPic.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(Map().GetRoof(0)->Successor, roof);
    EXPECT_EQ(roof->Successor, nullptr);
    EXPECT_FALSE(editor->state.EditUndoMustBeEnabled()); // one step only
    EXPECT_EQ(inspector.EditFieldVX[1]->text(), QStringLiteral("50")); // the inspector follows
}

TEST_F(RoofInspectorOnTheEditorTest, ClearingTheShownRoofEmptiesTheInspectorAndUndoBringsItBack)
{
    WindowRoofInspector& inspector = ShowInspectorOn(0);
    MenuBar2RoofInspector::Instance().Choose(QStringLiteral("RoofActionClearThisRoof"));
    EXPECT_EQ(Map().RoofCount, 1);
    EXPECT_EQ(inspector.theirActualRoof, nullptr);
    EXPECT_EQ(inspector.StaticTextRoofTitle->text(), QStringLiteral("no roof selected"));
    EXPECT_EQ(editor->state.thisRoofHighlighted, nullptr);
    // the write-back has no roof to write to any more
    inspector.PushButtonWriteBack_Action();
    EXPECT_EQ(Map().RoofCount, 1);
    editor->EditUndoAction();
    EXPECT_EQ(Map().RoofCount, 2);
}

TEST_F(RoofInspectorOnTheEditorTest, AWriteBackToARoofTheMapNoLongerHoldsChangesNothing)
{
    WindowRoofInspector& inspector = ShowInspectorOn(1);
    inspector.hide(); // the editor refills a hidden inspector no more
    // DeleteRoof hands over ownership, so the roof outlives its removal and its fields can still
    // be read below.
    std::unique_ptr<RoofCoordinatesClass> gone = Map().DeleteRoof(1);
    // The highlight would otherwise keep pointing at a roof the map has given up.
    editor->state.thisRoofHighlighted = nullptr;
    inspector.EditFieldLeft->setText(QStringLiteral("5"));
    inspector.PushButtonWriteBack_Action();
    // 60 is the Left from the fixture, 10 + 50 * 1; the 5 typed in never arrived.
    EXPECT_EQ(gone->Left, 60);
    EXPECT_FALSE(editor->state.thisUndoRoof);
}
