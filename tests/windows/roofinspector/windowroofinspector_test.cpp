#include <gtest/gtest.h>

#include "windows/roofinspector/windowroofinspector.h"

#include <QLabel>
#include <QLineEdit>

TEST(WindowRoofInspector, ShowsAWorkingCopyOfTheRoofAtItsPlace)
{
    RoofListClass roofs;
    for (int i = 0; i < 3; ++i) {
        RoofCoordinatesClass roof;
        roof.Init();
        roof.Left = 10 * i;
        roof.Width = 7;
        roof.VisibleWidth = 6;
        roofs.Append(roof);
    }
    WindowRoofInspector window;
    window.FillWithData(roofs.First(), 2, 3, 3);
    EXPECT_EQ(window.StaticTextTitle()->text(), QStringLiteral("This Roof is #2"));
    EXPECT_EQ(window.StaticTextTotal()->text(), QStringLiteral("Total number of roof entries = 3"));
    EXPECT_EQ(window.Field("EditFieldLeft")->text(), QStringLiteral("20"));
    ASSERT_TRUE(window.WorkingCopy().has_value());
    EXPECT_NE(&*window.WorkingCopy(), roofs.At(2));
    EXPECT_TRUE(window.Field("EditFieldVisibleWidth")->isEnabled());
    EXPECT_FALSE(window.ChangesMade());

    window.FillWithData(roofs.First(), 1, 3, 2);
    EXPECT_FALSE(window.Field("EditFieldVisibleWidth")->isEnabled());
    EXPECT_TRUE(window.Field("EditFieldLeft")->isEnabled());

    struct Case {
        int index, count;
        const char* title;
    };
    for (const Case& c : { Case { -1, 3, "no roof selected" }, { -1, 0, "no roof selectable" } }) {
        window.FillWithData(roofs.First(), c.index, c.count, 3);
        EXPECT_EQ(window.StaticTextTitle()->text(), QString::fromLatin1(c.title));
        EXPECT_FALSE(window.WorkingCopy().has_value());
        EXPECT_TRUE(window.Field("EditFieldLeft")->text().isEmpty());
    }
}
