// GoogleTest entry point with a QGuiApplication: reports lay out text with the
// system's fonts and paint images, which need one (offscreen under CTest).
#include "core/RegionalFormats.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs the program outside CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegionalFormats::aplicar();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
