/*
 * Reads the producer's registration data for the main window's caption. One query joins the
 * parameter row with its producer's person row, and the caption is built from the fields it
 * returns.
 */
#include "core/DmMain.h"

#include "core/Sql.h"
#include "core/Versao.h"

DadosParametros TDmMain::MostraDadosParametros() const
{
    QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT PR.sgl_IFPI, PS.nome_razao, PS.cpf_cnpj "
                                                    "FROM ISRC_parametro_tb PR, ISRC_pessoa_tb PS "
                                                    "WHERE PR.id_produtor_fonografico = PS.id_pessoa"));
    DadosParametros dados;
    // Only the first joined row is read; with no row, encontrado stays false and the three strings
    // stay empty.
    if (query.next()) {
        dados.encontrado = true;
        dados.sglIfpi = query.value(0).toString();
        dados.nomeRazao = query.value(1).toString();
        dados.cpfCnpj = query.value(2).toString();
    }
    return dados;
}

QString TDmMain::tituloJanela(const DadosParametros& parametros)
{
    return Versao::nomeProduto() + QStringLiteral(" - ") + parametros.sglIfpi + QStringLiteral(" - ") +
           parametros.nomeRazao;
}
