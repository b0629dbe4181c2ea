#include <gtest/gtest.h>

#include "platform/missingwiring.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

// A simulated key click with a modifier leaves Qt believing the modifier is still held: the release of Ctrl
// that QTest sends carries Ctrl. Every test starts with no key held, as a user's next action does, so that
// what a test clicks or selects does not depend on the keys another test pressed.
class NoKeyHeldBetweenTests : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        QWidget receiver;
        QTest::keyRelease(&receiver, Qt::Key_Control, Qt::NoModifier);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetMissingWiringFatal(true); // a test never passes on a stand-in the application did not install
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseProgramFonts(); // as the program does
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoKeyHeldBetweenTests);
    return RUN_ALL_TESTS();
}
