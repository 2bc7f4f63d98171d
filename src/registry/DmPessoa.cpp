/*
 * Builds and runs the person search. A fixed SELECT over ISRC_pessoa_tb uses scalar subqueries to
 * pull one holder, its principal pseudonym, one phone and one address per person, and gets a WHERE
 * clause and ORDER BY chosen by the kind of search, plus an optional role condition. montaSql
 * assembles the text and fills the bound values; MostraDados runs it and copies each row by
 * position into LinhaPessoa. The column order of the SELECT and the reads in MostraDados must
 * therefore change together. Deleted persons are always excluded.
 */
#include "registry/DmPessoa.h"

#include "core/Sql.h"

namespace {

// MostraDados reads these columns by position, from 0 for id_pessoa to 20 for dt_inclusao, so
// adding or moving a column shifts every later read. Each subquery takes one row with LIMIT 1, so
// a person with no live holder, phone or address gets NULL there. The fantasia column comes back
// under the name pseudonimo_aux.
const QString selecao = QStringLiteral(
    "SELECT P.id_pessoa, P.cod_pessoa, P.nome_razao, P.cpf_cnpj, P.email, P.tp_pessoa,"
    " P.is_editora, P.is_produtor_fono, P.is_autor, P.is_interprete, P.is_musico,"
    " (SELECT TP.pseudonimo FROM ISRC_titular_pseudonimo_tb TP, ISRC_titular_tb T"
    "   WHERE T.id_pessoa = P.id_pessoa AND T.is_deleted = 0 AND T.id_titular = TP.id_titular"
    "     AND TP.is_principal = 1 LIMIT 1) AS pseudonimo,"
    " (SELECT id_titular FROM ISRC_titular_tb T WHERE T.id_pessoa = P.id_pessoa AND T.is_deleted = 0"
    "   LIMIT 1) AS id_titular,"
    " P.fantasia AS pseudonimo_aux,"
    " (SELECT telefone FROM ISRC_telefone_tb T WHERE T.id_pessoa = P.id_pessoa LIMIT 1) AS telefone,"
    " (SELECT ddd FROM ISRC_telefone_tb T WHERE T.id_pessoa = P.id_pessoa LIMIT 1) AS ddd,"
    " (SELECT endereco FROM ISRC_endereco_tb E WHERE E.id_pessoa = P.id_pessoa LIMIT 1) AS endereco,"
    " (SELECT complemento FROM ISRC_endereco_tb E WHERE E.id_pessoa = P.id_pessoa LIMIT 1) AS complemento,"
    " (SELECT bairro FROM ISRC_endereco_tb E WHERE E.id_pessoa = P.id_pessoa LIMIT 1) AS bairro,"
    " (SELECT cidade FROM ISRC_endereco_tb E WHERE E.id_pessoa = P.id_pessoa LIMIT 1) AS cidade,"
    " substr(P.dt_inclusao, 1, 10) AS dt_inclusao"
    " FROM ISRC_pessoa_tb P");

// Maps the role chosen in the combo to a flag condition on P. The text is trimmed first, so the
// blank item " " and any unknown text both give an empty string, which montaSql reads as no role
// restriction. Example: " Autor " gives "P.is_autor = 1".
QString filtroPapel(const QString& status)
{
    const QString papel = status.trimmed();
    if (papel == u"Editora")
        return QStringLiteral("P.is_editora = 1");
    if (papel == u"Produtor Fonográfico")
        return QStringLiteral("P.is_produtor_fono = 1");
    if (papel == u"Autor")
        return QStringLiteral("P.is_autor = 1");
    if (papel == u"Intérprete")
        return QStringLiteral("P.is_interprete = 1");
    if (papel == u"Músico")
        return QStringLiteral("P.is_musico = 1");
    return {};
}

} // namespace

QString TDmPessoa::montaSql(const QString& sNome, const QString& sStatus, int iTipo, QVariantMap* valores)
{
    QString de = selecao;
    QString filtro;
    QString ordem = QStringLiteral("P.nome_razao COLLATE PTBR");
    const QString texto = QStringLiteral(":texto");
    switch (iTipo) {
    case Codigo: {
        // Code search joins the holder table, so the number typed is compared with a live holder's
        // id and not with cod_pessoa.
        de += QStringLiteral(", ISRC_titular_tb T");
        filtro = QStringLiteral("P.id_pessoa = T.id_pessoa AND T.is_deleted = 0 AND T.id_titular = :texto");
        ordem = QStringLiteral("id_titular");
        bool numero = false;
        const qlonglong codigo = sNome.trimmed().toLongLong(&numero);
        // Text that is no number matches no code.
        valores->insert(texto, numero ? QVariant(codigo) : QVariant(QMetaType::fromType<qlonglong>()));
        break;
    }
    case Nome:
        filtro = QStringLiteral("P.nome_razao LIKE '%' || :texto || '%'");
        valores->insert(texto, sNome);
        break;
    case Fantasia:
        filtro = QStringLiteral("P.fantasia LIKE '%' || :texto || '%'");
        ordem = QStringLiteral("P.fantasia COLLATE PTBR");
        valores->insert(texto, sNome);
        break;
    case Pseudonimo:
        de += QStringLiteral(", ISRC_titular_tb T");
        // The join yields one row per matching live holder, so a person with two live holders
        // whose pseudonyms both contain the text is listed twice.
        filtro = QStringLiteral("P.id_pessoa = T.id_pessoa AND T.is_deleted = 0 AND T.id_titular IN"
                                " (SELECT TP.id_titular FROM ISRC_titular_pseudonimo_tb TP"
                                " WHERE TP.pseudonimo LIKE '%' || :texto || '%')");
        valores->insert(texto, sNome);
        break;
    case CpfCnpj:
        // The document is compared exactly, so the text must be written as stored, with the same
        // punctuation.
        filtro = QStringLiteral("P.cpf_cnpj = :texto");
        ordem = QStringLiteral("P.cpf_cnpj");
        valores->insert(texto, sNome);
        break;
    default:
        break;
    }

    QStringList condicoes;
    if (!filtro.isEmpty())
        condicoes << filtro;
    const QString papel = filtroPapel(sStatus);
    if (!papel.isEmpty())
        condicoes << papel;
    condicoes << QStringLiteral("P.is_deleted = 0");
    return de + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") +
           ordem;
}

// Flags count as set when greater than zero. A NULL holder id from the subquery converts to 0,
// which the grid shows as no code.
QList<LinhaPessoa> TDmPessoa::MostraDados(const QString& sNome, const QString& sStatus, int iTipo)
{
    QVariantMap valores;
    QSqlQuery linhas = Sql::run(db(), montaSql(sNome, sStatus, iTipo, &valores), valores);
    QList<LinhaPessoa> resultado;
    while (linhas.next()) {
        LinhaPessoa l;
        l.idPessoa = linhas.value(0).toInt();
        l.codPessoa = linhas.value(1).toInt();
        l.nomeRazao = linhas.value(2).toString();
        l.cpfCnpj = linhas.value(3).toString();
        l.email = linhas.value(4).toString();
        l.tpPessoa = linhas.value(5).toString();
        l.isEditora = linhas.value(6).toInt() > 0;
        l.isProdutorFono = linhas.value(7).toInt() > 0;
        l.isAutor = linhas.value(8).toInt() > 0;
        l.isInterprete = linhas.value(9).toInt() > 0;
        l.isMusico = linhas.value(10).toInt() > 0;
        l.pseudonimo = linhas.value(11).toString();
        l.idTitular = linhas.value(12).toInt();
        l.pseudonimoAux = linhas.value(13).toString();
        l.telefone = linhas.value(14).toString();
        l.ddd = linhas.value(15).toString();
        l.endereco = linhas.value(16).toString();
        l.complemento = linhas.value(17).toString();
        l.bairro = linhas.value(18).toString();
        l.cidade = linhas.value(19).toString();
        l.dtInclusao = linhas.value(20).toString();
        resultado.append(std::move(l));
    }
    return resultado;
}
