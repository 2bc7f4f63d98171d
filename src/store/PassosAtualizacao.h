#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// What an upgrade step works on. The main database is any open connection
// (the program's CnxMain, a test's file, an imported database); the lookup and
// history databases are opened only by the steps that read them.
struct ContextoAtualizacao
{
    QSqlDatabase db;
    int codKemoMusico = 0;
    // The lookup database (isrc_db_lookup.mdb); empty when there is none to update.
    std::function<QSqlDatabase()> lookup;
    // The history database carried inside the program.
    std::function<QSqlDatabase()> historico;
};

// One link of the upgrade chain: the work that takes a database from the
// version `de` to the version `para`. The runner wraps the work and the
// stamp of `para` in one transaction; the work throws DatabaseError.
struct PassoAtualizacao
{
    QString de;
    QString para;
    void (*executa)(ContextoAtualizacao&);
};

// Every step, one per version a database may carry, in chain order.
const QList<PassoAtualizacao>& passosAtualizacao();

// The step that starts at `versao`, or nullptr.
const PassoAtualizacao* passoDe(const QString& versao);
