#pragma once

#include "store/DmImportaJet.h"

#include <QString>
#include <functional>

// Puts a SQLite copy of a database of the Windows releases in the place of
// the Jet file, keeping the original beside it. Whatever fails, the folder
// holds either the untouched Jet file under its name or the finished copy
// with the original kept: the copy is written under a temporary name, the
// original is kept as "<nome>.jet.mdb" (a hard link, or a copy), and one
// rename puts the copy in place. The version probe and the upgrade chain
// take it from there.
class TDmConversaoJet
{
public:
    enum class Etapa {
        Importacao,  // the copy is written under a temporary name
        Gravacao,    // the copy reaches the disk
        Preservacao, // the original is kept under its new name
        Troca        // the rename
    };
    // Test seam: called before each step; throwing there fails the switch at that point.
    using AntesDe = std::function<void(Etapa)>;

    struct Resultado
    {
        QString arquivo;  // the converted database
        QString original; // where the Jet original was kept
        ResultadoImportacao importacao;
    };

    explicit TDmConversaoJet(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    void setProgresso(ProgressoImportacao progresso) { m_progresso = std::move(progresso); }
    void setAntesDe(AntesDe antesDe) { m_antesDe = std::move(antesDe); }

    // Throws DatabaseError with the reason; the Jet file is then in place, untouched.
    Resultado converte();

    // A Jet lookup database is set aside the same way and the program's own
    // (`lookupPrograma`, by default the one carried inside the program) put
    // in its place. Answers where the original was kept; throws DatabaseError.
    static QString substituiLookup(const QString& arquivo, const QString& lookupPrograma = {},
                                   const AntesDe& antesDe = {});

    // Imports `origem` (a Jet file) into a new SQLite file `destino`, which
    // must not exist; it appears whole or not at all. Throws DatabaseError.
    static ResultadoImportacao importaArquivo(const QString& origem, const QString& destino,
                                              const ProgressoImportacao& progresso = {});

    // "isrc_db.mdb" gives "isrc_db.jet.mdb", or "isrc_db.jet-2.mdb" and on when that is taken.
    static QString nomeOriginal(const QString& arquivo);

private:
    QString m_arquivo;
    ProgressoImportacao m_progresso;
    AntesDe m_antesDe;
};
