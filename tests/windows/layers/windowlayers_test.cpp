/*
 * Checks a palette of six layer buttons and a status line: its layout, its placement beside
 * another window and its traffic with the window it serves. Each test gets fresh settings, a fake
 * host and a palette built on them. A click on a button travels from the palette to the served
 * window's LayerMenuItemAction, which records it and answers through SetButtonValue, so the tests
 * read both the record and the button. The served window has to be set before a click can reach
 * it, and the tests change the shared settings in place between calls.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "windows/fakeeditorhost.h"
#include "windows/layers/layerssupportedwindow.h"
#include "windows/layers/windowlayers.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// A window the palette can serve, writing down every layer it is sent and setting the button back as the
// real windows do.
class FakeLayersWindow : public QWidget, public LayersSupportedWindow {
public:
    FakeLayersWindow(Kind kind, WindowLayers*& palette)
        : kind_(kind)
        , palette_(palette)
    {
    }
    Kind LayersKind() const override { return kind_; }
    void LayerMenuItemAction(int layer, bool visible) override
    {
        sent.push_back({ layer, visible });
        // This runs while the palette is still handling the click. It cannot start another round,
        // because SetButtonValue changes the button without emitting toggled.
        palette_->SetButtonValue(layer, visible);
    }
    std::vector<std::pair<int, bool>> sent;

private:
    Kind kind_;
    // A reference to the fixture's pointer, not a copy, so the pointer has to outlive this window
    // and is read afresh at each layer action.
    WindowLayers*& palette_;
};

class WindowLayersTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        // Set before the palette is built, because the button fonts are taken from this entry at
        // construction.
        settings.gCoordsWindows[WindowLayers::kWindowNumber].FontSize = 10;
        palette = std::make_unique<WindowLayers>(settings, host);
        // The fake windows bind to a pointer variable by non-const reference, which the temporary
        // returned by get() cannot satisfy.
        raw = palette.get();
    }

    // Declared ahead of the palette so that the settings and the host are destroyed after it.
    AppSettings settings;
    FakeEditorHost host;
    std::unique_ptr<WindowLayers> palette;
    WindowLayers* raw = nullptr;
};

} // namespace

TEST_F(WindowLayersTest, DesignedStrip)
{
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Visible Layers"));
    // Its place and size are those of its entry, but for its title bar, which stays on the screen.
    const WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowLayers::kWindowNumber];
    EXPECT_EQ(palette->geometry().size(), QSize(std::clamp(entry.Width, 49, 435), std::max(entry.Height, 20)));
    EXPECT_EQ(palette->geometry().left(), entry.Left);
    EXPECT_GT(palette->geometry().top(), entry.Top);
    EXPECT_EQ(palette->minimumWidth(), 49);
    EXPECT_EQ(palette->maximumWidth(), 435);
    EXPECT_TRUE(palette->windowFlags() & Qt::Tool);
    EXPECT_EQ(palette->palette().color(QPalette::Window), QColor(204, 255, 102));
    const char* captions[] = { "BGM", "Interior", "Shadow", "Trunks", "Tree", "Color" };
    const int lefts[] = { 3, 51, 99, 147, 195, 243 };
    for (int layer = 0; layer < 6; ++layer) {
        QToolButton* button = palette->Button(layer);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1StringView(captions[layer]));
        // Buttons are 45 wide with a gap of 3, so each starts 48 after the one before: 3, 51, 99
        // and so on to 243.
        EXPECT_EQ(button->geometry(), QRect(lefts[layer], 2, 45, 16));
        EXPECT_TRUE(button->isCheckable());
    }
    EXPECT_EQ(palette->findChild<QToolButton*>(QStringLiteral("BevelButtonFalschfarben")), palette->Button(5));
    EXPECT_EQ(palette->StaticTextSelected()->geometry(), QRect(295, 2, 141, 16));
}

TEST_F(WindowLayersTest, FollowsTheStoredGeometryOfItsWindow)
{
    WindowCoordinatesClass& entry = settings.gCoordsWindows[kWindowNavigation];
    entry.Top = 100;
    entry.Left = 50;
    entry.Width = 500;
    entry.Height = 300;
    settings.gLayerBoundXOffset = 10;
    settings.gLayerBoundYOffset = -42;
    struct Case {
        bool top;
        int width;
        QPoint place;
    };
    // The palette's right edge lies 10 inside the window's: 50 + 500 - 435 - 10 = 105, and with
    // width 49 it is 491. The top is 100 - 42 = 58, or 358 when bound to the bottom, where the
    // height of 300 is added.
    for (const Case& c :
        { Case { true, 435, { 105, 58 } }, Case { false, 435, { 105, 358 } }, Case { true, 49, { 491, 58 } } }) {
        settings.gLayerBoundToTopOfWindow = c.top;
        palette->resize(c.width, 20);
        palette->FollowParentWindow(kWindowNavigation);
        EXPECT_EQ(palette->geometry().topLeft(), c.place);
    }
    const QPoint before = palette->geometry().topLeft();
    // For these numbers the palette stays where the last case left it.
    for (int window : { 12, -1, 13 }) {
        palette->FollowParentWindow(window);
        EXPECT_EQ(palette->geometry().topLeft(), before);
    }
}

TEST_F(WindowLayersTest, FontsFromItsEntryAndGeometryStoredAtClose)
{
    settings.gCoordsWindows[WindowLayers::kWindowNumber].FontSize = 12;
    // A second palette is needed, as the fixture's own was built with font size 10.
    WindowLayers sized(settings, host);
    for (int layer = 0; layer < 6; ++layer)
        EXPECT_EQ(sized.Button(layer)->font().pixelSize(), layer >= 1 && layer <= 3 ? 12 : 13);
    EXPECT_EQ(sized.StaticTextSelected()->font().pixelSize(), 13);

    // The width lies within 49 to 435 and the height is the minimum of 20, so the limits leave
    // this rectangle unchanged.
    sized.setGeometry(300, 200, 300, 20);
    sized.close();
    const WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowLayers::kWindowNumber];
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(300, 200, 300, 20));
}

TEST_F(WindowLayersTest, ServesTheOverviewWithTwoButtonsAndTheEditorWithSix)
{
    FakeLayersWindow overview(LayersSupportedWindow::Kind::Overview, raw);
    FakeLayersWindow editor(LayersSupportedWindow::Kind::Editor, raw);
    settings.gLayerActiveOVM = true;
    palette->SetSupportedWindow(&overview);
    EXPECT_EQ(palette->Button(0)->text(), QStringLiteral("OVM"));
    EXPECT_EQ(palette->Button(4)->text(), QStringLiteral("Mines"));
    EXPECT_EQ(palette->Button(4)->toolTip(), QStringLiteral("make mines/explosives layer visible"));
    EXPECT_TRUE(palette->Button(0)->isChecked());
    // isHidden tells an explicitly hidden button even though the palette itself is not shown;
    // isVisible would be false for every button here.
    for (int layer : { 1, 2, 3, 5 })
        EXPECT_TRUE(palette->Button(layer)->isHidden());
    EXPECT_TRUE(palette->StaticTextSelected()->isHidden());
    // The remaining button keeps its designed place; the strip does not close up over the hidden
    // ones.
    EXPECT_EQ(palette->Button(4)->geometry().left(), 195);

    palette->Button(4)->click();
    palette->Button(0)->click();
    // Button 4 starts unchecked and so sends true, while button 0 was checked from gLayerActiveOVM
    // and sends false.
    EXPECT_EQ(overview.sent, (std::vector<std::pair<int, bool>> { { 4, true }, { 0, false } }));

    palette->SetSupportedWindow(&editor);
    EXPECT_EQ(palette->Button(0)->text(), QStringLiteral("BGM"));
    EXPECT_EQ(palette->Button(4)->text(), QStringLiteral("Tree"));
    for (int layer : { 1, 2, 3, 5 })
        EXPECT_FALSE(palette->Button(layer)->isHidden());
    palette->Button(3)->click();
    EXPECT_EQ(editor.sent.back(), std::make_pair(3, true));
    // The count is still 2, so the click after the switch went to the editor alone.
    EXPECT_EQ(overview.sent.size(), 2u);

    // A window of no known kind only changes the button's look.
    QWidget other;
    palette->SetSupportedWindow(&other);
    palette->Button(2)->click();
    EXPECT_EQ(editor.sent.size(), 1u);
}

TEST_F(WindowLayersTest, ValuesSetFromTheProgramRaiseNoClick)
{
    FakeLayersWindow editor(LayersSupportedWindow::Kind::Editor, raw);
    palette->SetSupportedWindow(&editor);
    QSignalSpy toggled(palette->Button(2), &QToolButton::toggled);
    palette->SetButtonValue(2, true);
    EXPECT_TRUE(palette->Button(2)->isChecked());
    // Changing a button's checked state normally emits toggled, so a count of zero shows that the
    // palette holds the signal back.
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_TRUE(editor.sent.empty());
    // The status line is written only while the palette is shown.
    palette->ShowSelectedText(QStringLiteral("Grass (3)"));
    EXPECT_TRUE(palette->StaticTextSelected()->text().isEmpty());
    palette->show();
    palette->ShowSelectedText(QStringLiteral("Grass (3)"));
    EXPECT_EQ(palette->StaticTextSelected()->text(), QStringLiteral("Grass (3)"));
}
