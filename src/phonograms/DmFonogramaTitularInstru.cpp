/*
 * Reads, checks and writes the instruments attached to one phonogram holder row in
 * ISRC_fono_titular_instru_tb. MostraDados lists a row's live instruments with their names, and
 * registro turns one of those rows into a struct. MostraInstrumento offers the instruments whose
 * group counts in the accompanying-musician calculation. JaExisteInstrumento answers whether a
 * holder row already plays an instrument, so a caller can refuse a duplicate. Incluir takes its
 * key from NewId inside a transaction, while Alterar and Excluir work on one row by its key.
 */
#include "phonograms/DmFonogramaTitularInstru.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

Linhas TDmFonogramaTitularInstru::MostraDados(int iId)
{
    // The LEFT JOIN keeps an instrument row even when its instrument is missing from the
    // instrument table; the name then comes back null, and registro turns it into an empty string.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT FTI.*, I.nome AS instrumento"
                                             "  FROM ISRC_fono_titular_instru_tb FTI"
                                             "  LEFT JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento"
                                             " WHERE FTI.id_fonograma_titular = :id AND FTI.is_deleted = 0"
                                             " ORDER BY FTI.id_fono_titular_instru"),
                              {{QStringLiteral(":id"), iId}}));
}

FonogramaTitularInstru TDmFonogramaTitularInstru::registro(const QSqlRecord& linha)
{
    return {linha.value(QStringLiteral("id_fono_titular_instru")).toInt(),
            linha.value(QStringLiteral("id_fonograma_titular")).toInt(),
            linha.value(QStringLiteral("id_instrumento")).toInt(),
            linha.value(QStringLiteral("instrumento")).toString()};
}

Linhas TDmFonogramaTitularInstru::MostraInstrumento()
{
    // Lists only live instruments whose group is marked 'S' for the accompanying-musician
    // calculation, sorted with the PTBR collation.
    return lerLinhas(Sql::run(
        db(), QStringLiteral("SELECT I.id_instrumento, I.nome"
                             "  FROM ISRC_instrumento_tb I"
                             "  JOIN ISRC_grupo_instrumento_tb GI ON GI.id_grupo_instrumento = I.id_grupo_instrumento"
                             " WHERE I.is_deleted = 0 AND GI.ind_part_calc_musico_acomp = 'S'"
                             " ORDER BY I.nome COLLATE PTBR")));
}

int TDmFonogramaTitularInstru::NewId()
{
    return proximoId(QStringLiteral("id_fono_titular_instru"));
}

void TDmFonogramaTitularInstru::Excluir(int iId)
{
    // Removes the row itself rather than setting is_deleted, so MostraDados and
    // JaExisteInstrumento no longer see it.
    Sql::runOnRow(db(), QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb WHERE id_fono_titular_instru = :id"),
                  {{QStringLiteral(":id"), iId}});
}

bool TDmFonogramaTitularInstru::JaExisteInstrumento(int pIdFonogramaTitular, int pIdInstrumento, int pIdFonoTitInstru,
                                                    Operacao operacao)
{
    QString consulta = QStringLiteral("SELECT 1 FROM ISRC_fono_titular_instru_tb"
                                      " WHERE id_fonograma_titular = :linha AND id_instrumento = :instrumento"
                                      "   AND is_deleted = 0");
    QVariantMap valores{{QStringLiteral(":linha"), pIdFonogramaTitular},
                        {QStringLiteral(":instrumento"), pIdInstrumento}};
    // For any operation other than inclusion, the row being edited is left out. For example,
    // saving row 7 again with the instrument it already has finds no other row and answers false.
    if (operacao != Operacao::Inclusao) {
        consulta += QStringLiteral(" AND id_fono_titular_instru <> :proprio");
        valores.insert(QStringLiteral(":proprio"), pIdFonoTitInstru);
    }
    return Sql::exists(db(), consulta, valores);
}

int TDmFonogramaTitularInstru::Incluir(int idFonogramaTitular, int idInstrumento)
{
    QSqlDatabase banco = db();
    // The transaction covers both taking the key from NewId and the insert. commitOrThrow throws
    // when the commit fails, so a key is only returned for a written row.
    Transaction transacao(banco);
    const int id = NewId();
    Sql::run(banco,
             QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular,"
                            " id_instrumento, is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :linha, :instrumento, 0, :agora, :usuario)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":linha"), idFonogramaTitular},
              {QStringLiteral(":instrumento"), idInstrumento},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    transacao.commitOrThrow();
    return id;
}

void TDmFonogramaTitularInstru::Alterar(int idFonoTitularInstru, int idInstrumento)
{
    // Only the instrument, dt_alteracao and usuario change; the holder row and dt_inclusao stay as
    // they were inserted.
    Sql::runOnRow(db(),
             QStringLiteral("UPDATE ISRC_fono_titular_instru_tb"
                            "   SET id_instrumento = :instrumento, dt_alteracao = :agora, usuario = :usuario"
                            " WHERE id_fono_titular_instru = :id"),
             {{QStringLiteral(":id"), idFonoTitularInstru},
              {QStringLiteral(":instrumento"), idInstrumento},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
}
