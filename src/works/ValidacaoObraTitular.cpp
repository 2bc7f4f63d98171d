/*
 * Runs the save rules for a work's holder without any widgets or database: the caller copies the
 * window into an EntradaObraTitular and passes the data module's look-ups as the
 * ConsultaObraTitular callbacks.
 */
#include "works/ValidacaoObraTitular.h"

#include "works/PercentualAutoral.h"

#include <QRegularExpression>

int codigoTitular(const QString& texto)
{
    // Nine digits at most, so toInt cannot overflow an int. Signs, inner spaces and ten or more
    // digits fail and give 0. Example: "000000012" gives 12.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,9}$"));
    const QString t = texto.trimmed();
    return numero.match(t).hasMatch() ? t.toInt() : 0;
}

QList<FalhaObraTitular> validaObraTitular(const EntradaObraTitular& entrada, const ConsultaObraTitular& consulta)
{
    using Campo = FalhaObraTitular::Campo;
    if (entrada.categoria.trimmed().isEmpty())
        return {{QStringLiteral("Selecione uma Categoria !"), Campo::Categoria}};
    if (entrada.codigo.trimmed().isEmpty())
        return {{QStringLiteral("Selecione um Titular !"), Campo::Titular}};
    // A code that is not a number names no holder; it never reaches a query.
    const int idTitular = codigoTitular(entrada.codigo);
    // The || short-circuits, so titularValido is never asked about id 0.
    if (idTitular == 0 || !consulta.titularValido(idTitular, entrada.idPseudonimo))
        return {{QStringLiteral("Código do titular inválido!"), Campo::Titular}};
    if (consulta.jaCadastrado(idTitular, entrada.idCategoria))
        return {{QStringLiteral("Este titular já está cadastrado para esta obra nesta categoria!"), Campo::Titular}};
    // The sign is checked in hundredths: -0.004 rounds to 0 and passes.
    if (PercentualAutoral::centesimos(entrada.percentual) < 0)
        return {{QStringLiteral("Percentual do titular não pode ser negativo!"), Campo::Percentual}};

    QList<FalhaObraTitular> falhas;
    if (PercentualAutoral::acimaDoMaximo(entrada.percentual, entrada.pctMax))
        falhas.append({QStringLiteral("Percentual do titular não pode ser maior que o percentual da categoria!"),
                       Campo::Titular});
    // outrosPercentuais is only called once every earlier check has passed.
    if (PercentualAutoral::totalAcimaDeCem(entrada.percentual, consulta.outrosPercentuais()))
        falhas.append({QStringLiteral("Total de percentual do titular não pode ser maior 100 !"), Campo::Titular});
    return falhas;
}
