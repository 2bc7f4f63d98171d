/*
 * Test helpers that write rows straight into the registry tables through insereComChave, each
 * naming the table and its key column and returning whatever key insereComChave gives back. Tests
 * build linked data by feeding one helper's key into the next: pessoa also writes a holder row
 * through titular, and that holder key is what pseudonimo and membro need. Most helpers fill fixed
 * columns themselves (inclusion timestamps, user TESTE, the parameter defaults), so a test passes
 * only the columns it asserts on. paises replaces the country tables outright, and conta counts
 * rows for assertions.
 */
#include "Cadastro.h"

#include "InsereLinha.h"
#include "core/Sql.h"

#include <QStringList>

int Cadastro::pessoa(const QSqlDatabase& db, const QVariantMap& colunas, int* idTitular)
{
    // Copied so defaults can be added to a const argument; each default goes in only when the key
    // is absent, so any value the caller gave wins, e.g. {tp_pessoa: "J"} stays "J".
    QVariantMap linha = colunas;
    if (!linha.contains(QStringLiteral("tp_pessoa")))
        linha.insert(QStringLiteral("tp_pessoa"), QStringLiteral("F"));
    if (!linha.contains(QStringLiteral("dt_inclusao")))
        linha.insert(QStringLiteral("dt_inclusao"), QStringLiteral("2025-03-04 10:11:12"));
    // The person row is written first because the holder row needs its key.
    const int id = insereComChave(db, QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa"), linha);
    // Every person made here gets a holder with the default flag; a test that needs a deleted
    // holder calls titular again itself.
    const int holder = titular(db, id);
    // A null pointer only means the caller does not want the holder key; the holder row is still
    // written.
    if (idTitular)
        *idTitular = holder;
    return id;
}

int Cadastro::titular(const QSqlDatabase& db, int idPessoa, bool excluido)
{
    // The deletion flag goes through Sql::flag, the same convention fonograma uses, so both tables
    // store whatever value that helper produces.
    return insereComChave(
        db, QStringLiteral("ISRC_titular_tb"), QStringLiteral("id_titular"),
        {{QStringLiteral("id_pessoa"), idPessoa}, {QStringLiteral("is_deleted"), Sql::flag(excluido)}});
}

int Cadastro::pseudonimo(const QSqlDatabase& db, int idTitular, const QString& nome, bool principal)
{
    // Unlike the deletion flags, is_principal is written as a plain 1 or 0.
    return insereComChave(db, QStringLiteral("ISRC_titular_pseudonimo_tb"), QStringLiteral("id_pseudonimo"),
                          {{QStringLiteral("id_titular"), idTitular},
                           {QStringLiteral("pseudonimo"), nome},
                           {QStringLiteral("is_principal"), principal ? 1 : 0},
                           {QStringLiteral("dt_inclusao"), QStringLiteral("2025-01-01 00:00:00")},
                           {QStringLiteral("usuario"), QStringLiteral("TESTE")}});
}

int Cadastro::telefone(const QSqlDatabase& db, int idPessoa, const QString& ddd, const QString& numero)
{
    return insereComChave(
        db, QStringLiteral("ISRC_telefone_tb"), QStringLiteral("id_telefone"),
        {{QStringLiteral("id_pessoa"), idPessoa}, {QStringLiteral("ddd"), ddd}, {QStringLiteral("telefone"), numero}});
}

int Cadastro::endereco(const QSqlDatabase& db, int idPessoa, const QVariantMap& colunas)
{
    QVariantMap linha = colunas;
    // Inserted after the copy, so this key replaces any id_pessoa the caller put in colunas.
    linha.insert(QStringLiteral("id_pessoa"), idPessoa);
    return insereComChave(db, QStringLiteral("ISRC_endereco_tb"), QStringLiteral("id_endereco"), linha);
}

int Cadastro::contato(const QSqlDatabase& db, int idPessoa, int idTelefone)
{
    // The contact always has the same name and points at a phone row, usually one just made with
    // telefone.
    return insereComChave(db, QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_contato"),
                          {{QStringLiteral("id_pessoa"), idPessoa},
                           {QStringLiteral("nome"), QStringLiteral("CONTATO")},
                           {QStringLiteral("id_telefone"), idTelefone}});
}

int Cadastro::membro(const QSqlDatabase& db, int idTitular, int idColetivo)
{
    // Nothing checks that idColetivo exists; tests link holders to collective keys that were never
    // created.
    return insereComChave(db, QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_titular_coletivo"),
                          {{QStringLiteral("id_titular"), idTitular}, {QStringLiteral("id_coletivo"), idColetivo}});
}

int Cadastro::sociedade(const QSqlDatabase& db, const QString& sigla)
{
    // The acronym is used both as acronym and as name.
    return insereComChave(db, QStringLiteral("ISRC_sociedade_tb"), QStringLiteral("id_sociedade"),
                          {{QStringLiteral("sgl_sociedade"), sigla}, {QStringLiteral("nome"), sigla}});
}

int Cadastro::parametro(const QSqlDatabase& db, int idProdutor, const QVariantMap& colunas)
{
    // Defaults first, caller's columns after: QVariantMap::insert replaces an existing key, so
    // {seq_ISRC: 5} gives seq 5 while the other defaults stay.
    QVariantMap linha{{QStringLiteral("id_produtor_fonografico"), idProdutor},
                      {QStringLiteral("sgl_radical_IFPI"), QStringLiteral("BR")},
                      {QStringLiteral("sgl_IFPI"), QStringLiteral("ABC")},
                      {QStringLiteral("ano_base"), 2025},
                      {QStringLiteral("seq_ISRC"), 0},
                      {QStringLiteral("versao"), QStringLiteral("2.1.03")},
                      {QStringLiteral("dt_inclusao"), QStringLiteral("2025-01-01 00:00:00")}};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        linha.insert(it.key(), it.value());
    return insereComChave(db, QStringLiteral("ISRC_parametro_tb"), QStringLiteral("id_parametro"), linha);
}

int Cadastro::fonograma(const QSqlDatabase& db, const QString& codigo, bool excluido)
{
    return insereComChave(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma"),
                          {{QStringLiteral("Cod_ISRC"), codigo}, {QStringLiteral("is_deleted"), Sql::flag(excluido)}});
}

void Cadastro::paises(const QSqlDatabase& db)
{
    // Both tables are emptied first, so repeated calls leave exactly these rows instead of
    // clashing on keys.
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_pais_grupo_tb"));
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_pais_tb"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES"
                                " (1, 'BR', 'BRASIL'), (2, 'US', 'ESTADOS UNIDOS'), (3, 'GB', 'REINO UNIDO'),"
                                " (4, 'AR', 'ARGENTINA')"));
    // Groups refer to countries by acronym: BR has three groups, US two, GB one and AR none.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_pais_grupo_tb (cod_pais_grupo, sgl_pais_grupo, sgl_pais) VALUES"
                                " (1, 'UK', 'GB'), (2, 'QM', 'US'), (3, 'BX', 'BR'), (5, 'QZ', 'US'),"
                                " (6, 'BC', 'BR'), (9, 'BK', 'BR')"));
}

int Cadastro::conta(const QSqlDatabase& db, const QString& tabela, const QString& condicao, const QVariantMap& valores)
{
    // Table and condition are spliced into the statement text, so they must be constants of the
    // test; only valores are bound. The default condition counts every row.
    return Sql::value(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao), valores).toInt();
}
