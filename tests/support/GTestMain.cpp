// GoogleTest entry point with a QCoreApplication, which data code expects
// (application paths, queued calls, SQL drivers).
#include "ScriptedDialogs.h"
#include "core/RegionalFormats.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegionalFormats::aplicar();
    testing::InitGoogleTest(&argc, argv);
    ScriptedDialogs::setFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    return RUN_ALL_TESTS();
}
