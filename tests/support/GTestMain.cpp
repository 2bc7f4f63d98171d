// GoogleTest entry point with a QCoreApplication, which data code expects
// (application paths, queued calls, SQL drivers).
#include "core/RegionalFormats.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegionalFormats::aplicar();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
