#include <gtest/gtest.h>

#include "windows/common/floatingpalette.h"
#include "windows/common/floatingwindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>

namespace {

// A palette as the program's are: it names its editor from its show event, and counts how often it is shown.
class Palette : public QWidget {
public:
    explicit Palette(QWidget* editor)
        : QWidget(nullptr, Qt::Tool)
        , editor(editor)
    {
    }
    QWidget* editor;
    FloatingPaletteLink link;
    int shows = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        link.BeforeShow(*this, editor);
        QWidget::showEvent(event);
    }
};

std::unique_ptr<QMainWindow> Editor(QRect geometry)
{
    auto editor = std::make_unique<QMainWindow>();
    editor->menuBar()->addMenu(QStringLiteral("File"));
    editor->menuBar()->addMenu(QStringLiteral("Edit"));
    editor->setGeometry(geometry);
    return editor;
}

} // namespace

TEST(FloatingPalette, KeepsItsTitleBarOnTheScreenAndOffTheEditorsTitleAndMenuBars)
{
    const QRect screen(0, 0, 1000, 800);
    const QRect editorTop(100, 20, 600, 45); // the title bar 20 to 39, the menu bar 40 to 64
    struct Case {
        const char* what;
        QRect wanted;
        QRect placed;
    };
    for (const Case& c : {
             Case { "clear of both: as stored", { 10, 40, 70, 500 }, { 10, 40, 70, 500 } },
             Case { "beside the editor's top", { 750, 30, 100, 100 }, { 750, 30, 100, 100 } },
             Case { "title bar above the screen", { 10, 5, 70, 500 }, { 10, 20, 70, 500 } },
             Case { "over the menu bar", { 120, 60, 200, 300 }, { 120, 85, 200, 300 } },
             Case { "its title bar over the editor's", { 650, -30, 200, 20 }, { 650, 85, 200, 20 } },
             Case { "below the screen", { 10, 900, 70, 50 }, { 10, 800, 70, 50 } },
             Case { "off the left edge", { -300, 400, 200, 50 }, { -160, 400, 200, 50 } },
             Case { "off the right edge", { 990, 400, 200, 50 }, { 960, 400, 200, 50 } },
         })
        EXPECT_EQ(KeepPaletteClear(c.wanted, 20, editorTop, screen), c.placed) << c.what;
    // Without an editor or a screen only the other rule holds.
    EXPECT_EQ(KeepPaletteClear({ 120, 60, 200, 300 }, 20, {}, screen), QRect(120, 60, 200, 300));
    EXPECT_EQ(KeepPaletteClear({ 120, -60, 200, 300 }, 20, editorTop, {}), QRect(120, 85, 200, 300));
}

TEST(FloatingPalette, FindsTheTitleAndMenuBarsOfTheEditorShownOrNot)
{
    auto editor = Editor({ 200, 100, 500, 300 });
    Palette palette(editor.get());
    const int title = palette.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &palette);
    const int menu = editor->menuBar()->sizeHint().height();
    const QRect strip = EditorTitleAndMenuBar(editor.get(), title);
    EXPECT_EQ(strip, QRect(200, 100 - title, 500, title + menu));
    EXPECT_EQ(EditorTitleAndMenuBar(nullptr, title), QRect());
    // Until a window manager tells, the title bars are as high as the style draws them.
    EXPECT_EQ(
        PalettePlace(palette, { 250, 110, 80, 200 }, editor.get()), QRect(250, strip.bottom() + 1 + title, 80, 200));
    EXPECT_EQ(PalettePlace(palette, { 50, 110, 80, 200 }, editor.get()), QRect(50, 110, 80, 200));

    // Shown, the bar as it was laid out.
    editor->show();
    EXPECT_EQ(EditorTitleAndMenuBar(editor.get(), title).bottom(),
        editor->geometry().top() + editor->menuBar()->geometry().bottom());
}

TEST(FloatingPalette, BecomesAToolWindowOfTheEditorOnceBothAreOnScreen)
{
    auto editor = Editor({ 200, 100, 500, 300 });
    Palette palette(editor.get());
    palette.setGeometry(20, 100, 70, 300);
    // Shown before its editor: named as its tool window, which a window manager cannot take yet.
    palette.show();
    ASSERT_NE(palette.windowHandle(), nullptr);
    EXPECT_EQ(palette.windowHandle()->transientParent(), editor->windowHandle());
    EXPECT_FALSE(palette.link.FloatsOver(editor.get()));

    // The editor on screen: the palette is mapped again over it, at its place, and asks for no focus after.
    editor->show();
    palette.link.Renew(palette, editor.get());
    EXPECT_EQ(palette.shows, 2);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(palette.link.FloatsOver(editor.get()));
    EXPECT_EQ(palette.geometry(), QRect(20, 100, 70, 300));
    EXPECT_FALSE(palette.testAttribute(Qt::WA_ShowWithoutActivating));
    palette.link.Renew(palette, editor.get());
    EXPECT_EQ(palette.shows, 2) << "once over it, it stays";

    // The editor window closed and another took its place: the palette goes over the new one.
    auto next = Editor({ 200, 100, 500, 300 });
    next->show();
    palette.editor = next.get();
    palette.link.Renew(palette, next.get());
    EXPECT_EQ(palette.windowHandle()->transientParent(), next->windowHandle());
    EXPECT_TRUE(palette.link.FloatsOver(next.get()));
    EXPECT_FALSE(palette.link.FloatsOver(editor.get()));

    // A hidden palette stays hidden; it is linked when it is next shown.
    palette.hide();
    palette.link.Renew(palette, editor.get());
    EXPECT_FALSE(palette.isVisible());
}

TEST(FloatingWindow, IsAToolWindowWithoutMaximiseAndComesBackFromAMaximise)
{
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    MakeFloatingWindow(window);
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint) << "kept";
    ASSERT_NE(FloatingLinkOf(window), nullptr);
    QWidget other;
    EXPECT_EQ(FloatingLinkOf(other), nullptr);

    // a window manager's maximise button is taken back
    window.setGeometry(40, 50, 200, 100);
    window.show();
    window.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
}
