/*
 * Drives the window for the user interface texts through its own fields and buttons and checks
 * what reaches the application settings. The fixture hands the window class a pointer to its own
 * AppSettings before a test reaches Instance(). A test then opens a slot with ShowMeNow, edits the
 * fields, clicks a button and reads gTerrainElemFileSlot back.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "windows/preferences/windowuitexts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class WindowUITextsTest : public ::testing::Test {
protected:
    WindowUITextsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        settings.gTerrainElemActual = 0;
        WindowUITexts::SetApplicationSettings(&settings);
    }
    // The window is deleted while the settings it was given still exist; they are destroyed only
    // after this body. Exists() keeps Instance() from being called when there is nothing to
    // delete.
    ~WindowUITextsTest() override
    {
        if (WindowUITexts::Exists())
            delete &WindowUITexts::Instance();
        WindowUITexts::SetApplicationSettings(nullptr);
    }
    AppSettings settings;
};

TEST_F(WindowUITextsTest, OnlySlotsZeroToTenOpen)
{
    WindowUITexts& window = WindowUITexts::Instance();
    EXPECT_EQ(window.windowTitle(), "Modify user interface texts");
    // The nearest numbers outside 0 to 10: a refused call must leave the slot number at 0 and the
    // field empty.
    for (int slot : { 11, -1 }) {
        window.ShowMeNow(slot);
        EXPECT_FALSE(window.isVisible()) << slot;
        EXPECT_EQ(window.ThisSlotUsed, 0) << slot;
        EXPECT_TRUE(window.EditField1()->text().isEmpty()) << slot;
    }
    window.ShowMeNow(7);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);
    EXPECT_EQ(window.ThisSlotUsed, 7);
    EXPECT_EQ(window.EditField1()->text(), "user defined 1:");
    EXPECT_EQ(window.EditField2()->text(), "user def 1");
}

TEST_F(WindowUITextsTest, ApplyWritesTheSlotAndCancelWritesNothing)
{
    // A copy, so the old texts are still there to compare with after Apply has written the slot.
    const TerrainElemFileSlotClass before = settings.gTerrainElemFileSlot[3];
    WindowUITexts::Instance().ShowMeNow(3);
    WindowUITexts::Instance().EditField1()->setText(QStringLiteral("mine:"));
    WindowUITexts::Instance().PushButtonCancel()->click();
    QApplication::processEvents();
    EXPECT_EQ(settings.gTerrainElemFileSlot[3].TextPrefsWindow, before.TextPrefsWindow);

    WindowUITexts::Instance().ShowMeNow(3);
    WindowUITexts::Instance().EditField1()->setText(QStringLiteral("for my maps:"));
    WindowUITexts::Instance().EditField2()->setText(QString());
    WindowUITexts::Instance().PushButtonApply()->click();
    QApplication::processEvents();
    EXPECT_EQ(settings.gTerrainElemFileSlot[3].TextPrefsWindow, "for my maps:");
    EXPECT_EQ(settings.gTerrainElemFileSlot[3].TextButtonTools, ""); // taken as it stands
    EXPECT_EQ(settings.gTerrainElemFileSlot[3].AbsolutePath, before.AbsolutePath);
    // Passes whether Apply destroys the window or only hides it.
    EXPECT_FALSE(WindowUITexts::Exists() && WindowUITexts::Instance().isVisible());
}

} // namespace
