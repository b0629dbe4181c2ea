#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "support/sampleshots.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/tools/windowtools.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// The texts of a page that do not fit their controls: a single line wider than its control, or lines that
// wrap below its bottom. A pop-up's rows are looked at in its open list.
std::string ClippedTexts(const WindowPreferences& window, int page)
{
    QStringList clipped;
    for (QWidget* control : window.Controls()) {
        if (window.PageOf(control) != page || !control->isVisibleTo(&window))
            continue;
        const QString name
            = control->objectName() + QLatin1Char(' ') + QString::number(WindowPreferences::IndexOf(control));
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetrics metrics(label->font());
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : metrics.horizontalAdvance(label->text()) > label->contentsRect().width())
                clipped << name;
        }
        else if (auto* button = qobject_cast<QPushButton*>(control)) {
            if (button->fontMetrics().horizontalAdvance(button->text()) + 8 > button->width())
                clipped << name;
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                clipped << name;
        }
        else if (auto* popup = qobject_cast<QComboBox*>(control)) {
            for (int row = 0; row < popup->count(); ++row)
                if (popup->fontMetrics().horizontalAdvance(popup->itemText(row)) + 8
                    > std::max(popup->view()->minimumWidth(), popup->width())) {
                    clipped << name + QStringLiteral(" row ") + QString::number(row);
                    break;
                }
        }
    }
    return clipped.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// Opens the preferences as a new user does: File > Preferences over the sample map, each page of this issue at
// the smallest size and widened, then "Search" of the slot "user defined 1" picking an elements file in the open
// dialog, with the Tools palette beside it. Saves pictures of the screen on the way. Runs only when Q7V_PREFS_SHOTS
// names a folder and Q7V_OPEN_SAMPLE a sample map set's folder, under a display server, e.g.
//     Q7V_PREFS_SHOTS=shots Q7V_OPEN_SAMPLE=sample QT_QPA_PLATFORM=xcb
//         xvfb-run -s "-screen 0 1920x1080x24" tests/tests_app --gtest_filter=PreferencesScreenshots.*
TEST(PreferencesScreenshots, FilePreferencesPagesAndSearch)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_PREFS_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    QTemporaryDir elements;
    const QString elementsFile = elements.filePath(QStringLiteral("MyOwnElements.txt"));
    {
        QFile file(elementsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q7V\tVersion\r\n&\r\nGrass\t1\r\nHedge\t2\r\nWheat\t3\r\n#\r\n");
    }

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("v1.0"));
    app.settings.gWeAreLoadingOnStart = false;
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    PlaceWindow(app.settings, kWindowEditor, QRect(30, 30, 1100, 820));
    WindowEditor& editor = WindowEditor::Instance();
    editor.InitMe();
    editor.show();
    app.OpenMap(run.DataFilePath());
    Wait(600);

    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("FilePreferences")));
    ASSERT_TRUE(WindowPreferences::Exists());
    WindowPreferences& window = WindowPreferences::Instance();
    Wait(500);
    for (auto [width, height, size] : { std::tuple { 540, 460, "small" }, { 760, 560, "wide" } }) {
        window.resize(width, height + (window.height() - window.ContentSize().height()));
        for (int page = 0; page < 4; ++page) {
            window.TabPanelPrefs()->setCurrentIndex(page);
            Wait(300);
            EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/prefs-%1-page%2.png").arg(size).arg(page + 1)));
            EXPECT_EQ(ClippedTexts(window, page + 1), "") << size << " page " << page + 1;
        }
    }

    // "Search" of "user defined 1": the open dialog, the file typed in, Open; the Tools palette's first button
    // then names the slot.
    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    Wait(300);
    window.resize(540, 460 + (window.height() - window.ContentSize().height()));
    window.TabPanelPrefs()->setCurrentIndex(3);
    bool dialogSeen = false;
    QTimer::singleShot(600, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = true;
        dialog->setDirectory(elements.path());
        Wait(600);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("MyOwnElements.txt"));
        Wait(300);
        EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-search-dialog.png")));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (buttons && buttons->button(QDialogButtonBox::Open))
            buttons->button(QDialogButtonBox::Open)->click();
        else
            QMetaObject::invokeMethod(dialog, "accept");
    });
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonVE2"), 7)->click();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(app.settings.gTerrainElemActual, 7);
    EXPECT_EQ(tools.Tool(0)->Caption(), QStringLiteral("user def 1"));
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-search-done.png")));
    window.close();
    Wait(200);
}

// The pages of the next issue as a new user meets them over the sample map: the theme in use recoloured through the
// colour picker and applied, a theme added and used from the page and from the Colors menu, a tool given a key that
// then chooses it, and the five pages at the smallest size and widened. Runs as the test above does, e.g.
//     Q7V_PREFS_SHOTS=shots Q7V_OPEN_SAMPLE=sample QT_QPA_PLATFORM=xcb
//         xvfb-run -s "-screen 0 1920x1080x24" tests/tests_app --gtest_filter=PreferencesScreenshots.*
TEST(PreferencesScreenshots, ThemesKeysAndTheLaterPages)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_PREFS_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("v1.0"));
    app.settings.gWeAreLoadingOnStart = false;
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    PopulateColorThemeMenu(MenuBar1::Instance(), app.settings);
    PlaceWindow(app.settings, kWindowEditor, QRect(30, 30, 1100, 820));
    WindowEditor& editor = WindowEditor::Instance();
    editor.InitMe();
    editor.show();
    app.OpenMap(run.DataFilePath());
    WindowTools::Instance().ShowMeNow();
    Wait(600);

    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("FilePreferences")));
    WindowPreferences& window = WindowPreferences::Instance();
    Wait(400);
    for (auto [width, height, size] : { std::tuple { 540, 460, "small" }, { 760, 560, "wide" } }) {
        window.resize(width, height + (window.height() - window.ContentSize().height()));
        for (int page = 4; page < 9; ++page) {
            window.TabPanelPrefs()->setCurrentIndex(page);
            Wait(300);
            EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/prefs-%1-page%2.png").arg(size).arg(page + 1)));
            EXPECT_EQ(ClippedTexts(window, page + 1), "") << size << " page " << page + 1;
        }
    }
    window.resize(540, 460 + (window.height() - window.ContentSize().height()));

    // The theme in use recoloured: "Selected Terrain fill color" through the colour picker, then Return.
    window.TabPanelPrefs()->setCurrentIndex(5);
    Wait(300);
    bool pickerSeen = false;
    QTimer::singleShot(600, [&] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        pickerSeen = true;
        picker->setCurrentColor(QColor(0, 170, 60));
        Wait(300);
        EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-colors-picker.png")));
        picker->accept();
    });
    QWidget* swatch = window.Control(QStringLiteral("RectangleColor"), 3);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), swatch->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(swatch, &press);
    EXPECT_TRUE(pickerSeen);
    Wait(200);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.ControlAs<QListWidget>(QStringLiteral("ListBoxThemes")), &enter);
    Wait(300);
    EXPECT_EQ(app.settings.gColorTerrainPattern & 0xFFFFFF, 0x00AA3Cu);
    EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-colors-applied.png")));

    // A theme added and used from the page, then the other from the Colors menu.
    auto task
        = [&](int i) { window.ControlAs<QToolButton>(QStringLiteral("BevelButtonTasksColorThemes"), i)->click(); };
    task(0);
    auto* themes = window.ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    themes->setCurrentRow(2);
    task(2);
    Wait(200);
    EXPECT_TRUE(app.settings.gColorThemes[2].IsSelected);
    QAction* entry = MenuBar1::Instance().Item(QStringLiteral("MenuItemColorTheme"), 2);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isVisible() && entry->isChecked());
    EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-colors-added-used.png")));
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("MenuItemColorTheme"), 1));
    EXPECT_TRUE(app.settings.gColorThemes[1].IsSelected);
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("MenuItemColorTheme"), 2));
    EXPECT_TRUE(app.settings.gColorThemes[2].IsSelected);

    // Tool 13 ("set elevation") gets the key X, which chooses it once the window has closed.
    window.TabPanelPrefs()->setCurrentIndex(7);
    window.ControlAs<QLineEdit>(QStringLiteral("EditFieldKeys"), 13)->setText(QStringLiteral("X"));
    Wait(200);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/prefs-keys-typed.png")));
    window.close();
    Wait(200);
    EXPECT_EQ(app.settings.gKeyToolSelect[13], QStringLiteral("X"));
    editor.activateWindow();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
    QApplication::sendEvent(&editor, &key);
    Wait(300);
    EXPECT_TRUE(WindowTools::Instance().Tool(13)->Value());
    EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-key-used.png")));

    // With the elevations shown, the theme in use takes a new "Elevation tile marking", which the map shows at once.
    WindowPreferences::ShowAt(5);
    WindowPreferences& again = WindowPreferences::Instance();
    Wait(300);
    again.ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"))->setCurrentRow(2);
    QTimer::singleShot(600, [&] {
        if (auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            picker->setCurrentColor(QColor(0, 220, 255));
            picker->accept();
        }
    });
    QWidget* marking = again.Control(QStringLiteral("RectangleColor"), 0);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), marking->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marking, &click);
    again.ControlAs<QPushButton>(QStringLiteral("PushButtonApply"))->click();
    Wait(500);
    EXPECT_EQ(app.settings.gColorElevationHighlight & 0xFFFFFF, 0x00DCFFu);
    EXPECT_TRUE(Shot(folder, QStringLiteral("prefs-theme-on-map.png")));
    again.close();
    Wait(200);
}
