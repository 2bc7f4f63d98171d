/*
 * Reads the phonographic producer named by the parameter table as one flat record for report
 * headers. A single query joins the parameter row to its producer and narrows addresses and phones
 * to one each in subqueries, so at most one row comes back and maps column by column onto
 * ProdutorRelatorio.
 */
#include "DmModeloRelatorio.h"

#include "core/Sql.h"

// Rows whose parameter or producer is deleted are passed over, and among the rest the lowest
// id_parametro wins; a missing CPF/CNPJ comes back as an empty string through coalesce.
std::optional<ProdutorRelatorio> TDmModeloRelatorio::MontaQryParametro()
{
    // The address is chosen in the join, so the row does not depend on the order the database returns.
    QSqlQuery q =
        Sql::run(db(),
                 QStringLiteral("SELECT PS.nome_razao, PR.versao, PS.tp_pessoa, coalesce(PS.cpf_cnpj, '') AS cpf_cnpj,"
                                "       E.endereco, E.complemento, E.bairro, E.cidade, E.cep,"
                                "       (SELECT sigla FROM ISRC_uf_tb U WHERE U.id_uf = E.id_uf) AS uf,"
                                "       T.ddd, T.telefone"
                                "  FROM ISRC_parametro_tb PR"
                                "       INNER JOIN ISRC_pessoa_tb PS ON PS.id_pessoa = PR.id_produtor_fonografico"
                                "       LEFT JOIN ISRC_endereco_tb E ON E.id_endereco ="
                                "           (SELECT E2.id_endereco FROM ISRC_endereco_tb E2"
                                "             WHERE E2.id_pessoa = PS.id_pessoa"
                                "             ORDER BY (E2.is_correspondencia = 1) DESC, E2.id_endereco LIMIT 1)"
                                "       LEFT JOIN ISRC_telefone_tb T ON T.id_telefone ="
                                "           (SELECT min(T2.id_telefone) FROM ISRC_telefone_tb T2"
                                "             WHERE T2.id_pessoa = PS.id_pessoa)"
                                " WHERE PR.is_deleted = 0 AND PS.is_deleted = 0"
                                " ORDER BY PR.id_parametro LIMIT 1"));
    // Without such a row, for example with an empty parameter table, there is no producer; a
    // producer with no address or phone still gives a row, whose null columns read as empty
    // strings.
    if (!q.next())
        return std::nullopt;
    ProdutorRelatorio p;
    p.nome = q.value(0).toString();
    p.versao = q.value(1).toString();
    // Indexes follow the SELECT list, not the struct: versao is column 1 and tp_pessoa column 2.
    p.tpPessoa = q.value(2).toString();
    p.cpfCnpj = q.value(3).toString();
    p.endereco = q.value(4).toString();
    p.complemento = q.value(5).toString();
    p.bairro = q.value(6).toString();
    p.cidade = q.value(7).toString();
    p.cep = q.value(8).toString();
    p.uf = q.value(9).toString();
    p.ddd = q.value(10).toString();
    p.telefone = q.value(11).toString();
    return p;
}
