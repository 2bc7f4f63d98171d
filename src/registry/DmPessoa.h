#pragma once

#include "core/ModuloDados.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// One row of the person search.
struct LinhaPessoa
{
    int idPessoa = 0;
    int codPessoa = 0;
    QString nomeRazao;
    QString cpfCnpj;
    QString email;
    QString tpPessoa;
    bool isEditora = false;
    bool isProdutorFono = false;
    bool isAutor = false;
    bool isInterprete = false;
    bool isMusico = false;
    QString pseudonimo; // the principal pseudonym of the person's live holder
    int idTitular = 0;  // the first live holder: the "Código" shown
    QString pseudonimoAux;
    QString telefone;
    QString ddd;
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
    QString dtInclusao; // the date part of the registration, as stored (yyyy-MM-dd)
};

// Data module of the person search ("Cadastro de Titulares").
class TDmPessoa : public ModuloDados
{
public:
    explicit TDmPessoa(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The kinds of search; Todos when the text is empty.
    enum Tipo { Codigo = 0, Nome = 1, Fantasia = 2, Pseudonimo = 3, CpfCnpj = 4, Todos = 5 };

    // Live persons matching `sNome` by the kind `iTipo`, restricted to the
    // role named by `sStatus` ("Autor", "Intérprete", "Músico", "Editora",
    // "Produtor Fonográfico"; blank for any). The text is always bound, so
    // quotes in names are plain characters. A code that is not a number
    // finds nobody. Throws DatabaseError.
    QList<LinhaPessoa> MostraDados(const QString& sNome, const QString& sStatus, int iTipo);

    // The statement MostraDados runs and its bound values, for the benchmark
    // that runs the same statement elsewhere.
    static QString montaSql(const QString& sNome, const QString& sStatus, int iTipo, QVariantMap* valores);
};
