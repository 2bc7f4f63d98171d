/*
 * Lists collectives, their members and the holder rows a phonogram credits to them, and writes or
 * removes a collective's association with a phonogram. Associa turns the chosen members into
 * interpreter holder rows carrying the collective, then records the FONOGRAMA_COLETIVO row.
 * Desassocia deletes both kinds of row. Each writer opens a Transaction on the module's connection
 * and ends with commitOrThrow. Holder rows are handled through a TDmFonogramaTitular built on that
 * same connection, so its queries run inside the open transaction.
 */
#include "phonograms/DmFonogramaColetivo.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "phonograms/DmFonogramaTitular.h"

namespace {
// The interpreter category, addressed by its fixed id.
constexpr int categoriaInterprete = 2;
} // namespace

// A trailing '%' is appended to the trimmed name, making this a prefix match: "Ban" becomes
// "Ban%", and a blank name becomes "%", which lists every live collective.
Linhas TDmFonogramaColetivo::MostraColetivos(const QString& nome)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT id_coletivo, nome, pseudonimo FROM ISRC_coletivo_tb"
                                             " WHERE is_deleted = 0 AND nome LIKE :parametro"
                                             " ORDER BY nome COLLATE PTBR, id_coletivo"),
                              {{QStringLiteral(":parametro"), nome.trimmed() + QLatin1Char('%')}}));
}

Linhas TDmFonogramaColetivo::MostraColetivosAssociados(int idFonograma)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT C.id_coletivo, C.nome, C.pseudonimo, FC.ID_FONOGRAMA_COLETIVO"
                                             "  FROM FONOGRAMA_COLETIVO FC"
                                             "  JOIN ISRC_coletivo_tb C ON C.id_coletivo = FC.ID_COLETIVO"
                                             " WHERE FC.ID_FONOGRAMA = :fonograma"
                                             " ORDER BY C.nome COLLATE PTBR, C.id_coletivo"),
                              {{QStringLiteral(":fonograma"), idFonograma}}));
}

// The inner join on the collective drops holder rows without one. The EXISTS keeps only rows whose
// collective is still associated with this phonogram in FONOGRAMA_COLETIVO.
Linhas TDmFonogramaColetivo::MostraTitulares(int idFonograma)
{
    return lerLinhas(Sql::run(
        db(), QStringLiteral("SELECT FT.id_titular, P.nome_razao, FT.id_coletivo, C.nome AS nome_coletivo,"
                             "       FT.id_fonograma_titular"
                             "  FROM ISRC_fonograma_titular_tb FT"
                             "  JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                             "  JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                             "  JOIN ISRC_coletivo_tb C ON C.id_coletivo = FT.id_coletivo"
                             " WHERE FT.id_fonograma = :fonograma AND FT.is_deleted = 0"
                             "   AND EXISTS (SELECT 1 FROM FONOGRAMA_COLETIVO FC"
                             "                WHERE FC.ID_FONOGRAMA = FT.id_fonograma AND FC.ID_COLETIVO = FT.id_coletivo)"
                             " ORDER BY C.nome COLLATE PTBR, P.nome_razao COLLATE PTBR, FT.id_fonograma_titular"),
        {{QStringLiteral(":fonograma"), idFonograma}}));
}

Linhas TDmFonogramaColetivo::MostraMembros(int idColetivo)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT TC.id_titular, P.nome_razao, TC.id_coletivo, C.nome AS nome_coletivo"
                                             "  FROM ISRC_titular_coletivo_tb TC"
                                             "  JOIN ISRC_titular_tb T ON T.id_titular = TC.id_titular"
                                             "  JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                             "  JOIN ISRC_coletivo_tb C ON C.id_coletivo = TC.id_coletivo"
                                             " WHERE TC.id_coletivo = :coletivo AND TC.is_deleted = 0"
                                             " ORDER BY P.nome_razao COLLATE PTBR, TC.id_titular_coletivo"),
                              {{QStringLiteral(":coletivo"), idColetivo}}));
}

int TDmFonogramaColetivo::idColetivo(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_coletivo")).toInt();
}

int TDmFonogramaColetivo::idTitular(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_titular")).toInt();
}

bool TDmFonogramaColetivo::JaAssociado(int idFonograma, int idColetivo)
{
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM FONOGRAMA_COLETIVO"
                                      " WHERE ID_FONOGRAMA = :fonograma AND ID_COLETIVO = :coletivo"),
                       {{QStringLiteral(":fonograma"), idFonograma}, {QStringLiteral(":coletivo"), idColetivo}});
}

void TDmFonogramaColetivo::Associa(int idFonograma, int idColetivo, const QList<int>& titulares)
{
    // Returns before the transaction opens, so the association row is not written either.
    if (titulares.isEmpty())
        return;
    QSqlDatabase banco = db();
    TDmFonogramaTitular titular(banco);
    Transaction transacao(banco);
    for (int idTitular : titulares) {
        const QVariantMap chave{{QStringLiteral(":fonograma"), idFonograma},
                                {QStringLiteral(":titular"), idTitular},
                                {QStringLiteral(":coletivo"), idColetivo},
                                {QStringLiteral(":categoria"), categoriaInterprete}};
        // A member who is already an interpreter on the phonogram keeps that row, which now also
        // carries the collective, and gets no second row.
        if (titular.TitularEhCategoria(idFonograma, idTitular, categoriaInterprete)) {
            Sql::run(banco,
                     QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET id_coletivo = :coletivo"
                                    " WHERE id_fonograma = :fonograma AND id_titular = :titular"
                                    "   AND id_categoria = :categoria"),
                     chave);
            continue;
        }
        // Passing 0 asks for the holder's principal pseudonym. When no row comes back, the
        // pseudonym is a NULL of type int. When a row comes back without a principal pseudonym,
        // its id_pseudonimo is NULL as well.
        const Linhas principal = titular.MostraTitular(idTitular, 0);
        const QVariant pseudonimo = principal.isEmpty() ? QVariant(QMetaType::fromType<int>())
                                                        : principal.at(0).value(QStringLiteral("id_pseudonimo"));
        QVariantMap valores = chave;
        // The key comes from the holder-row counter that TDmFonogramaTitular::NewId draws on.
        valores.insert(QStringLiteral(":id"), titular.NewId());
        valores.insert(QStringLiteral(":pseudonimo"), pseudonimo);
        // The share stays empty until the next calculation; IND_CALC_AUTO takes its default.
        Sql::run(banco,
                 QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                " id_titular, id_coletivo, id_categoria, id_pseudonimo)"
                                " VALUES (:id, :fonograma, :titular, :coletivo, :categoria, :pseudonimo)"),
                 valores);
    }
    // The association row is written only after every member row, and its key comes from the
    // "id_fonograma_coletivo" counter.
    Sql::run(banco,
             QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO)"
                            " VALUES (:id, :fonograma, :coletivo)"),
             {{QStringLiteral(":id"), proximoId(QStringLiteral("id_fonograma_coletivo"))},
              {QStringLiteral(":fonograma"), idFonograma},
              {QStringLiteral(":coletivo"), idColetivo}});
    transacao.commitOrThrow();
}

void TDmFonogramaColetivo::Desassocia(int idFonograma, int idColetivo)
{
    QSqlDatabase banco = db();
    const QVariantMap chave{{QStringLiteral(":fonograma"), idFonograma}, {QStringLiteral(":coletivo"), idColetivo}};
    Transaction transacao(banco);
    // Deletes every holder row carrying the collective. This includes interpreter rows that
    // Associa only marked with it, not just the rows it inserted.
    Sql::run(banco,
             QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :fonograma"
                            " AND id_coletivo = :coletivo"),
             chave);
    // The association goes after its holder rows, within the same transaction.
    Sql::run(banco,
             QStringLiteral("DELETE FROM FONOGRAMA_COLETIVO WHERE ID_FONOGRAMA = :fonograma AND ID_COLETIVO = :coletivo"),
             chave);
    transacao.commitOrThrow();
}
