/*
 * Loads Qt's Brazilian Portuguese base translation from Qt's translations folder and installs it
 * on the application, which owns the translator. When loading fails, the translator is deleted and
 * false is returned.
 */
#include "core/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool Traducoes::carregar(QCoreApplication& app)
{
    // The interface is Portuguese whatever the system's language is.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* tradutor = new QTranslator(&app);
    if (!tradutor->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        delete tradutor;
        return false;
    }
    QCoreApplication::installTranslator(tradutor);
    return true;
}
