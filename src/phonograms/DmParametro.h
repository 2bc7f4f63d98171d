#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The producer's parameter row as the parameters window shows it.
struct Parametro
{
    int idParametro = 0;
    int idProdutorFonografico = 0;
    int idPais = 0;
    QString sglRadicalIfpi;
    QString sglIfpi;
    int anoBase = 0;
    int seqIsrc = 0;
};

// What the parameters window writes back. Producer and country stay as
// stored when they could not be located (nullopt).
struct AlteracaoParametro
{
    int idParametro = 0;
    std::optional<int> idProdutorFonografico;
    std::optional<int> idPais;
    QString sglRadicalIfpi;
    QString sglIfpi;
    int anoBase = 0;
    // A new base year starts its designations again from 00001.
    bool zeraSequencia = false;
};

// Data module of the producer parameters ("Parâmetros").
class TDmParametro : public ModuloDados
{
public:
    explicit TDmParametro(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The live parameter row, if any.
    std::optional<Parametro> MostraDados();
    // With a parameter row, only its producer; otherwise every live person
    // marked as producer: id_pessoa, nome_razao, cpf_cnpj.
    Linhas MostraProdutor();
    // Live countries by name: id_pais, sigla, nome.
    Linhas MostraPais();
    struct Pais
    {
        int idPais = 0;
        QString sigla;
        QString nome;
    };
    // One row of MostraPais.
    static Pais pais(const QSqlRecord& linha);
    int NewId(const QString& sId);
    // True when the table holds any row, deleted ones included.
    bool isJaExiste();
    // The producer's person id, 0 when there is no live parameter row.
    int RetornaIdProdutor();
    // Writes the row; throws DatabaseError when the database refuses.
    void Grava(const AlteracaoParametro& alteracao);

    // Start-up: with a live parameter row whose base year is not the year of
    // `hoje`, the warning the main window shows; empty otherwise.
    QString avisoAnoBase(const QDate& hoje);
};
