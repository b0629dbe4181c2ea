#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "support/screenshots.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/tools/windowtools.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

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
    const QString folder = qEnvironmentVariable("Q7V_PREFS_SHOTS");
    const QString sample = qEnvironmentVariable("Q7V_OPEN_SAMPLE");
    if (folder.isEmpty() || sample.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP()
            << "set Q7V_PREFS_SHOTS and Q7V_OPEN_SAMPLE and run with QT_QPA_PLATFORM=xcb under a display server";
    QDir().mkpath(folder);
    const QString dataFile
        = QDir(sample).absoluteFilePath(QDir(sample).entryList({ QStringLiteral("*.txt") }).value(0));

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
    WindowCoordinatesClass& place = app.settings.gCoordsWindows[kWindowEditor];
    place.Left = 30;
    place.Top = 30;
    place.Width = 1100;
    place.Height = 820;
    WindowEditor& editor = WindowEditor::Instance();
    editor.InitMe();
    editor.show();
    app.OpenMap(dataFile);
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
