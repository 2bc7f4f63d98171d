#include "core/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool pending = false;
}

void Termination::request()
{
    pending = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool Termination::requested()
{
    return pending;
}

void Termination::clear()
{
    pending = false;
}
