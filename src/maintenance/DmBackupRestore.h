#pragma once

#include "maintenance/Compacta.h"

#include <QString>

// Backup and restore of the main database. A backup is a ZIP archive holding
// the single entry "isrc_db.mdb"; the window and the command line both come
// through here.
class TDmBackupRestore
{
public:
    // The file name of the main database and of the archive's entry.
    static QString nomeBanco() { return QStringLiteral("isrc_db.mdb"); }

    // Writes a backup of the open main database to `destino`. The snapshot is
    // taken on the open connection (nothing needs to close), and the archive
    // replaces `destino` in one rename, so a failure leaves an older file of
    // that name as it was. False, with the reason in `erro`.
    bool Backup(const QString& destino, QString* erro, const TCompacta::Progresso& progresso = {});

    // Puts the database held by the backup `origem` in place of isrc_db.mdb of
    // `pastaBanco` (the configured folder, ending with a separator). The main
    // connection is closed first. The entry is extracted beside the database,
    // checked, and only then renamed over it; on any failure the database is
    // left untouched and the connection reopens on its next use. False, with
    // the reason in `erro`.
    bool Restore(const QString& origem, const QString& pastaBanco, QString* erro);

    // An SQLite database that passes its quick check and holds the program's
    // tables, or a database of the Windows releases (Jet), which the program
    // converts when it next starts.
    static bool bancoValido(const QString& arquivo, QString* erro);
};
