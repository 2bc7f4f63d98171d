#pragma once

#include "core/ModuloDados.h"
#include "maintenance/Compacta.h"

#include <QString>
#include <functional>

// Backup and restore of the main database. A backup is a ZIP archive holding
// the single entry "isrc_db.mdb"; the window and the command line both come
// through here.
class TDmBackupRestore : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // The file name of the main database and of the archive's entry.
    static QString nomeBanco() { return QStringLiteral("isrc_db.mdb"); }

    // Writes a backup of the open main database to `destino`. The snapshot is
    // taken on the open connection (nothing needs to close), and the archive
    // replaces `destino` in one rename, so a failure leaves an older file of
    // that name as it was. A destination refused by destinoProibido is not
    // touched. False, with the reason in `erro`.
    bool Backup(const QString& destino, QString* erro, const TCompacta::Progresso& progresso = {});

    // Why a backup may not be written to `destino`: by its real path (links
    // followed) it is the main, lookup or history database or TUVRA.ini.
    // Empty when it may. Needs the connection module.
    static QString destinoProibido(const QString& destino);

    // Puts the database held by the backup `origem` in place of isrc_db.mdb of
    // `pastaBanco` (the configured folder, ending with a separator). The main
    // connection is closed first. The entry is extracted beside the database,
    // checked, and only then renamed over it; on any failure the database is
    // left untouched and the connection reopens on its next use. After a
    // restore the connection module refuses to reopen it: the program must
    // end. False, with the reason in `erro`.
    bool Restore(const QString& origem, const QString& pastaBanco, QString* erro);

    // An SQLite database that passes its quick check and holds the program's
    // tables, or a database of the Windows releases (Jet) whose conversion,
    // tried on a scratch copy, gives such a database. The Jet file itself is
    // what the restore puts in place; the program converts it when it next
    // starts.
    bool bancoValido(const QString& arquivo, QString* erro) const;

    // Writes the SQLite conversion of the Jet file `jet` to `sqlite`, which
    // does not exist; throws DatabaseError.
    using ConversaoJet = std::function<void(const QString& jet, const QString& sqlite)>;
    // Test seam: another conversion in place of the program's.
    void setConversaoJet(ConversaoJet conversao) { m_conversaoJet = std::move(conversao); }

private:
    bool jetValido(const QString& arquivo, QString* erro) const;

    ConversaoJet m_conversaoJet;
};
