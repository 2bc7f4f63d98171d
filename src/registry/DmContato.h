#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

// What the contact window writes; no phone stores null.
struct Contato
{
    int idContato = 0; // 0 for a new row
    int idPessoa = 0;
    QString nome;
    QString email;
    QString observacao;
    std::optional<int> idTelefone;
};

// Data module of a person's contacts (ISRC_contato_tb).
class TDmContato : public ModuloDados
{
public:
    explicit TDmContato(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The person's live contacts by name.
    Linhas MostraDados(int iId);
    // One row of MostraDados as the record the window edits.
    static Contato registro(const QSqlRecord& linha);
    // The person's live phones, for the contact's phone list.
    Linhas MostraTelefone(int iId);
    int NewId();
    // Throws DatabaseError.
    bool Excluir(int iId);

    // Throw DatabaseError.
    int Incluir(const Contato& contato);
    void Alterar(const Contato& contato);
};
