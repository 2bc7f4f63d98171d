#include "store/SqlScript.h"

#include "core/Errors.h"
#include "core/Sql.h"

#include <QFile>
#include <sqlite3.h>

QStringList SqlScript::comandos(const QString& script)
{
    // sqlite3_complete() knows the whole grammar of literals, quoted names,
    // comments and trigger bodies, so a ';' only ends a statement where SQLite says so.
    QStringList result;
    QString pending;
    for (const QChar c : script) {
        pending.append(c);
        if (c != QLatin1Char(';') || !sqlite3_complete(pending.toUtf8().constData()))
            continue;
        pending.chop(1);
        if (const QString statement = pending.trimmed(); !statement.isEmpty())
            result.append(statement);
        pending.clear();
    }
    // Text after the last ';' is a statement without its terminator, or only comments.
    const QString rest = pending.trimmed();
    if (!rest.isEmpty() && sqlite3_complete((rest + QLatin1Char(';')).toUtf8().constData())) {
        bool onlyComments = true;
        for (const QString& line : rest.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("--")))
                onlyComments = false;
        }
        if (!onlyComments)
            result.append(rest);
    }
    return result;
}

void SqlScript::executar(const QSqlDatabase& db, const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, file.errorString()));
    for (const QString& statement : comandos(QString::fromUtf8(file.readAll())))
        Sql::run(db, statement);
}
