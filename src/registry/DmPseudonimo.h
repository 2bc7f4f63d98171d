#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

// What the pseudonym window writes.
struct Pseudonimo
{
    int idPseudonimo = 0; // 0 for a new row
    int idTitular = 0;
    QString pseudonimo;
    bool principal = false;
};

// Data module of a holder's pseudonyms (ISRC_titular_pseudonimo_tb). The
// table has no is_deleted: deletes are physical. is_principal is an integer
// 1/0 flag; anything other than 0 reads as principal.
class TDmPseudonimo : public ModuloDados
{
public:
    explicit TDmPseudonimo(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The holder's pseudonyms in alphabetical order, with the column
    // `principal` reading 'SIM' or 'NÃO'.
    Linhas MostraDados(int iId);
    // One row of MostraDados as the record the window edits.
    static Pseudonimo registro(const QSqlRecord& linha);
    // The holder's principal pseudonym; none when it has no principal.
    std::optional<QString> MostraPseudoPrincipal(int iId);
    bool TemPseudo(int iId);
    // True when a principal pseudonym of the holder other than `iIdPseudonimo` exists.
    bool ExisteOutroPrincipal(int iIdTitular, int iIdPseudonimo);
    int NewId();
    // Throws DatabaseError.
    bool Excluir(int iId);

    // Insert (new key from NewId, dt_inclusao now) and alter (dt_alteracao
    // now); both stamp usuario. Throw DatabaseError.
    int Incluir(const Pseudonimo& pseudonimo);
    void Alterar(const Pseudonimo& pseudonimo);
};
