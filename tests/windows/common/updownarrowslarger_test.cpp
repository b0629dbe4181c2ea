/*
 * Drives the two-arrow control with synthetic mouse events and checks which picture it shows and
 * which signal it raises. A press picks a half by its height, raises one signal and holds the
 * pressed picture until release; hovering and leaving change just the picture. Pictures are
 * compared by address, so the control must show the shared ones.
 */
#include <gtest/gtest.h>

#include "resources/pictures.h"
#include "windows/common/updownarrowslarger.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

void Send(QWidget* widget, QEvent::Type type, int y, Qt::MouseButton button = Qt::NoButton)
{
    // A release reports no button as still held, while a press or a held move does. sendEvent
    // delivers straight away, so the result can be checked on the next line.
    QMouseEvent event(type, QPointF(7, y), widget->mapToGlobal(QPointF(7, y)), button,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(UpDownArrowsLarger, HalvesOfThePictureRaiseUpOrDownOncePerPress)
{
    UpDownArrowsLarger arrows;
    int ups = 0;
    int downs = 0;
    QObject::connect(&arrows, &UpDownArrowsLarger::Up, [&ups] { ++ups; });
    QObject::connect(&arrows, &UpDownArrowsLarger::Down, [&downs] { ++downs; });
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonBasis());
    // The heights used below depend on this: of 29 rows, 14 is the last of the upper half and 15
    // the first of the lower.
    ASSERT_EQ(Pictures::UpDownButtonBasis().height(), 29);

    Send(&arrows, QEvent::MouseButtonPress, 14, Qt::LeftButton);
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonUp());
    Send(&arrows, QEvent::MouseMove, 25, Qt::LeftButton); // held: the pressed picture stays
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonUp());
    Send(&arrows, QEvent::MouseButtonRelease, 40, Qt::LeftButton); // released below the control
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonDMouseOver());
    Send(&arrows, QEvent::MouseButtonPress, 15, Qt::LeftButton);
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonDown());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);

    // Positions outside the control still count as a half: -3 is above the top, so the upper one
    // is shown hovered.
    Send(&arrows, QEvent::MouseButtonRelease, -3, Qt::LeftButton);
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonUMouseOver());
    Send(&arrows, QEvent::MouseMove, 20);
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonDMouseOver());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&arrows, &leave);
    EXPECT_EQ(arrows.Picture(), &Pictures::UpDownButtonBasis());

    // Without a picture there are no halves to hit, so the press raises nothing and the count
    // stays at 1.
    arrows.SetPicture(nullptr);
    Send(&arrows, QEvent::MouseButtonPress, 2, Qt::LeftButton);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(arrows.Picture(), nullptr);
}
