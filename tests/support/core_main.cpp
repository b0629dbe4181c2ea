#include <gtest/gtest.h>

#include "platform/missingwiring.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetMissingWiringFatal(true); // a test never passes on a stand-in the application did not install
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
