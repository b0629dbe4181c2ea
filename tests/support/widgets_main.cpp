#include <gtest/gtest.h>

#include "platform/missingwiring.h"

#include "platform/fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetMissingWiringFatal(true); // a test never passes on a stand-in the application did not install
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseProgramFonts(); // as the program does
    return RUN_ALL_TESTS();
}
