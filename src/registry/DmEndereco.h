#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

// What the address window writes. A state or country left unset keeps the
// stored one on alter and stays empty on insert.
struct Endereco
{
    int idEndereco = 0; // 0 for a new row
    int idPessoa = 0;
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
    QString cep; // digits only
    bool correspondencia = false;
    std::optional<int> idUf;
    std::optional<int> idPais;
};

// Data module of a person's addresses (ISRC_endereco_tb). is_correspondencia
// marks the principal address (integer 1/0; anything but 0 reads as set).
class TDmEndereco : public ModuloDados
{
public:
    explicit TDmEndereco(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The integer flag columns Validar may test.
    enum class Flag { Correspondencia, Entrega };

    // The person's live addresses in alphabetical order.
    Linhas MostraDados(int iId);
    // One row of MostraDados as the record the window edits.
    static Endereco registro(const QSqlRecord& linha);
    // Live states by acronym and countries by name, for the drop-downs.
    Linhas MostraUf();
    Linhas MostraPais();
    int NewId();
    // Throws DatabaseError.
    bool Excluir(int iId);
    // True when another live address of the person (not `iIdEndereco`) has the flag set.
    bool Validar(int iIdPessoa, int iIdEndereco, Flag flag);
    // True when the person has a live principal address.
    bool ValidarCorresp(int iIdPessoa);
    // True when the person has any live address.
    bool TemEndereco(int iIdPessoa);

    // Throw DatabaseError.
    int Incluir(const Endereco& endereco);
    void Alterar(const Endereco& endereco);
};
