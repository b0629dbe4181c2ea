// The roof cursor style chosen in the preferences, by its radio button or by the cursor's picture beside it.
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "windows/preferences/preferencesservices.h"
#include "windows/preferences/windowpreferences.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>

TEST(RoofCursorStyle, AChosenStyleIsStoredAndTheEditorToldOnce)
{
    AppSettings settings;
    settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
    settings.gWeAreLoadingOnStart = false;
    // Declared before the window, so the counter outlives the callback that refers to it.
    int told = 0;
    PreferencesServices services;
    services.editMode = [] { return 525; };
    services.setModeEditCursor = [&told] { ++told; };
    WindowPreferences window(settings, services);
    const QString radios = QStringLiteral("RadioButtonGeneralPreferedRoofCursor");
    // The clicks below count as changes only because the style starts at 1, not 3 or 0.
    ASSERT_EQ(settings.gCursorRoofCursorStyle, 1);
    EXPECT_EQ(told, 0) << "filling the window chooses nothing";

    window.ControlAs<QRadioButton>(radios, 3)->click();
    EXPECT_EQ(settings.gCursorRoofCursorStyle, 3);
    EXPECT_EQ(told, 1);
    window.ControlAs<QRadioButton>(radios, 3)->click();
    EXPECT_EQ(told, 1) << "the same style again changes nothing";

    // A click on the picture of style 0 chooses its button.
    QWidget* picture = window.Control(QStringLiteral("CanvasGeneralPreferedRoofCursor"), 0);
    // Stops here on a missing picture, since the next statement uses the pointer.
    ASSERT_TRUE(picture);
    // A press without a release is enough, as the picture acts on the press. The event is
    // delivered at once, so the checks can follow directly.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), picture->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    EXPECT_TRUE(window.ControlAs<QRadioButton>(radios, 0)->isChecked());
    EXPECT_EQ(settings.gCursorRoofCursorStyle, 0);
    // Choosing by picture tells the editor once more, just as choosing by button does.
    EXPECT_EQ(told, 2);
}
