#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// One work of a medley, as its window shows it.
struct ObraDoPoutPorrit
{
    int idPoutPorritObra = 0;
    int idPoutPorrit = 0;
    int idObra = 0;
    QString tituloOriginal;
};

// Data module of the works of a medley (ISRC_poutporrit_obra_tb). The same
// work may appear more than once in one medley.
class TDmPoutPorritObra : public ModuloDados
{
public:
    explicit TDmPoutPorritObra(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The medley's live rows with the work's title, by title (rows of the
    // same work in the order they were added).
    Linhas MostraDados(int iId);
    // A row of MostraDados, or of MostraObra (work and title only), as a record.
    static ObraDoPoutPorrit registro(const QSqlRecord& linha);
    // The live work with that id_obra (id_obra, cod_obra, titulo_original);
    // no row when it does not exist or was deleted.
    Linhas MostraObra(int iIdObra);
    // Title of the live work; empty when there is none.
    QString PegaTituloObra(int iIdObra);

    int NewId();
    // Insert (new key, dt_inclusao now) and alter (dt_alteracao now); both
    // stamp usuario. Throw DatabaseError; RegistroExcluido when the medley
    // (insert) or the row (alter) is gone.
    int Incluir(int iIdPoutPorrit, int iIdObra);
    void Alterar(int iIdPoutPorritObra, int iIdObra);
    // Throws DatabaseError; RegistroExcluido when the row is gone.
    bool Excluir(int iId);
};
