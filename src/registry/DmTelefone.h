#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

// What the phone window writes. A type left unset keeps the stored one on
// alter (so a type outside '1'-'4' survives an edit) and stays empty on insert.
struct Telefone
{
    int idTelefone = 0; // 0 for a new row
    int idPessoa = 0;
    QString ddi;
    QString ddd;
    QString telefone;
    QString ramal;
    std::optional<QString> tpTelefone;
};

// Data module of a person's phones (ISRC_telefone_tb).
class TDmTelefone : public ModuloDados
{
public:
    explicit TDmTelefone(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The person's live phones in the order they were entered, with the
    // column `Tipo`: 'Residencial' for '1', 'Comercial' '2', 'Fax' '3',
    // 'Celular' for anything else.
    Linhas MostraDados(int iId);
    // One row of MostraDados as the record the window edits; a blank type is none.
    static Telefone registro(const QSqlRecord& linha);
    int NewId();
    // Throws DatabaseError.
    bool Excluir(int iId);

    // Throw DatabaseError.
    int Incluir(const Telefone& telefone);
    void Alterar(const Telefone& telefone);
};
