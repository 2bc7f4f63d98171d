/*
 * Writes demonstration rows for works, medleys, AI elements, phonograms and their holders,
 * instruments and collectives through statements prepared once in the constructor and rebound for
 * every row. Most inserting methods first draw the row's key from a named counter with proximo,
 * then bind the key and the row's values positionally through executa, and return the key. Every
 * row written by one instance carries the same inclusion time and user, both taken at
 * construction. Failures surface as DatabaseError from either preparing or executing, so the
 * caller's transaction decides what is kept.
 */
#include "maintenance/DmEscritaDemo.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

#include <QSqlError>

// The inclusion time and user are read once here, so a whole batch shares them, and the statements
// need the connection given to the base module before they can be prepared.
TDmEscritaDemo::TDmEscritaDemo(QSqlDatabase db)
    : ModuloDados(std::move(db)), m_agora(Sql::dateTime(Clock::now()).toString()), m_usuario(RetornaUsuario())
{
    // Counter upsert: a name not yet in the table is inserted with 1, an existing one is
    // incremented, and RETURNING hands back the value either way. For example, the first
    // proximo("id_obra") gives 1 and the next gives 2.
    m_contador = prepara(QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES (?, 1) "
                                        "ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = sequencial + 1 "
                                        "RETURNING sequencial"));
    m_obra = prepara(QStringLiteral(
        "INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, subtitulo, id_genero, is_nacional,"
        " is_instrumental, tip_iag, dt_inclusao, usuario, is_deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    m_obraTitular = prepara(QStringLiteral(
        "INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular, id_categoria, id_pseudonimo,"
        " pct_autoral, dt_inclusao, usuario, is_deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    m_poutporrit = prepara(
        QStringLiteral("INSERT INTO ISRC_poutporrit_tb (id_poutporrit, cod_poutporrit, nome, dt_inclusao, usuario,"
                       " is_deleted) VALUES (?, ?, ?, ?, ?, 0)"));
    m_poutporritObra = prepara(
        QStringLiteral("INSERT INTO ISRC_poutporrit_obra_tb (id_poutporrit_obra, id_poutporrit, id_obra, dt_inclusao,"
                       " usuario, is_deleted) VALUES (?, ?, ?, ?, ?, 0)"));
    m_obraElemento = prepara(QStringLiteral("INSERT INTO ISRC_obra_elemento_tb (id_obra, id_elemento, dsc_ferramenta,"
                                            " dsc_prompt) VALUES (?, ?, ?, ?)"));
    m_fonograma = prepara(QStringLiteral(
        "INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC, num_catalogo, id_obra, id_poutporrit, id_genero,"
        " id_tipo_fonograma, id_tipo_midia, id_pais_origem, id_pais_publicacao, is_nacional, is_instrumental,"
        " is_publsimult, is_gravacao_propria, tmp_duracao_min, tmp_duracao_seg, dt_grav_original, dt_lancamento,"
        " dt_emissao, obs, cod_arranjo, dsc_complemento_arranjo, id_pacote, cod_agregadora, tip_iag, dt_inclusao,"
        " usuario, is_deleted)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    // IND_CALC_AUTO is written as the literal -1 for every holder row, so it takes no bound value.
    m_fonogramaTitular = prepara(QStringLiteral(
        "INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular, id_categoria,"
        " id_pseudonimo, id_coletivo, pct_participacao, IND_CALC_AUTO, dt_inclusao, usuario, is_deleted)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, -1, ?, ?, 0)"));
    m_instrumento =
        prepara(QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular,"
                               " id_instrumento, dt_inclusao, usuario, is_deleted) VALUES (?, ?, ?, ?, ?, 0)"));
    m_fonogramaColetivo = prepara(QStringLiteral(
        "INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO) VALUES (?, ?, ?)"));
    m_fonogramaElemento = prepara(QStringLiteral("INSERT INTO ISRC_fonograma_elemento_tb (id_fonograma, id_elemento,"
                                                 " dsc_ferramenta, dsc_prompt) VALUES (?, ?, ?, ?)"));
}

// Forward-only results are enough because each statement is read at most once, for the counter's
// single returned row. A statement that fails to prepare throws with the SQL appended, so a
// constructor failure names the bad statement.
QSqlQuery TDmEscritaDemo::prepara(const QString& sql)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError().text() + QStringLiteral("\n\n") + sql);
    return q;
}

// Values are bound by position in list order, so each call's list must follow the placeholders of
// its statement one for one. A failed execution throws with the driver's text and the statement.
void TDmEscritaDemo::executa(QSqlQuery& q, std::initializer_list<QVariant> valores)
{
    int i = 0;
    for (const QVariant& valor : valores)
        q.bindValue(i++, valor);
    if (!q.exec())
        throw DatabaseError(q.lastError().text() + QStringLiteral("\n\n") + q.lastQuery());
}

// Draws one counter value; the name is the row of ISRC_sq_objeto_tb that holds it.
int TDmEscritaDemo::proximo(const QString& nomeObjeto)
{
    executa(m_contador, {nomeObjeto});
    // The upsert always returns a row when it succeeds, so no row is treated as a database error
    // rather than as zero.
    if (!m_contador.next())
        throw DatabaseError(QStringLiteral("O contador %1 não respondeu.").arg(nomeObjeto));
    const int valor = m_contador.value(0).toInt();
    // Releases the returned row so the same prepared counter statement can run again on the next
    // call.
    m_contador.finish();
    return valor;
}

int TDmEscritaDemo::incluiObra(const Obra& obra)
{
    // The key is drawn before cod_obra, and a braced list evaluates left to right, so the two
    // counters advance in that order for every work.
    const int id = proximo(QStringLiteral("id_obra"));
    executa(m_obra,
            {id, proximo(QStringLiteral("cod_obra")), obra.titulo, Sql::nullIfEmpty(obra.subtitulo), obra.idGenero,
             Sql::flag(obra.nacional), Sql::flag(obra.instrumental), obra.tipIag, m_agora, m_usuario});
    return id;
}

// A pseudonym of 0, meaning none, goes through Sql::nullIfZero.
int TDmEscritaDemo::incluiObraTitular(int idObra, int idTitular, int idCategoria, int idPseudonimo, double pctAutoral)
{
    const int id = proximo(QStringLiteral("id_obra_titular"));
    executa(m_obraTitular,
            {id, idObra, idTitular, idCategoria, Sql::nullIfZero(idPseudonimo), pctAutoral, m_agora, m_usuario});
    return id;
}

int TDmEscritaDemo::incluiPoutporrit(const QString& nome)
{
    // Like incluiObra, a medley draws its key and then its code from two separate counters.
    const int id = proximo(QStringLiteral("id_poutporrit"));
    executa(m_poutporrit, {id, proximo(QStringLiteral("cod_poutporrit")), nome, m_agora, m_usuario});
    return id;
}

int TDmEscritaDemo::incluiPoutporritObra(int idPoutporrit, int idObra)
{
    const int id = proximo(QStringLiteral("id_poutporrit_obra"));
    executa(m_poutporritObra, {id, idPoutporrit, idObra, m_agora, m_usuario});
    return id;
}

// Element rows draw no key: they are written against the work's key and answer nothing.
void TDmEscritaDemo::incluiObraElemento(int idObra, int idElemento, const QString& ferramenta, const QString& prompt)
{
    executa(m_obraElemento, {idObra, idElemento, ferramenta, prompt});
}

// The 27 values follow the column list of the statement exactly; is_deleted is the literal 0.
// Absent optional keys and empty texts go through the Sql helpers rather than being bound as they
// are.
int TDmEscritaDemo::incluiFonograma(const Fonograma& f)
{
    const int id = proximo(QStringLiteral("id_fonograma"));
    executa(m_fonograma, {id,
                          f.codIsrc,
                          Sql::nullIfEmpty(f.numCatalogo),
                          Sql::nullIfAbsent(f.idObra),
                          Sql::nullIfAbsent(f.idPoutporrit),
                          f.idGenero,
                          f.idTipoFonograma,
                          f.idTipoMidia,
                          f.idPaisOrigem,
                          f.idPaisPublicacao,
                          Sql::flag(f.nacional),
                          Sql::flag(f.instrumental),
                          Sql::flag(f.publicacaoSimultanea),
                          Sql::flag(f.gravacaoPropria),
                          f.minutos,
                          f.segundos,
                          Sql::date(f.gravacao),
                          Sql::date(f.lancamento),
                          Sql::date(f.emissao),
                          Sql::nullIfEmpty(f.obs),
                          Sql::nullIfAbsent(f.codArranjo),
                          Sql::nullIfEmpty(f.complementoArranjo),
                          Sql::nullIfAbsent(f.idPacote),
                          Sql::nullIfAbsent(f.codAgregadora),
                          f.tipIag,
                          m_agora,
                          m_usuario});
    return id;
}

// The holder's key comes in the row itself, drawn by the caller with proximo, so this is the one
// keyed insert that does not call the counter.
void TDmEscritaDemo::incluiFonogramaTitular(const FonogramaTitular& l)
{
    executa(m_fonogramaTitular,
            {l.idFonogramaTitular, l.idFonograma, l.idTitular, l.idCategoria, Sql::nullIfZero(l.idPseudonimo),
             Sql::nullIfZero(l.idColetivo), l.pct, m_agora, m_usuario});
}

int TDmEscritaDemo::incluiInstrumento(int idFonogramaTitular, int idInstrumento)
{
    const int id = proximo(QStringLiteral("id_fono_titular_instru"));
    executa(m_instrumento, {id, idFonogramaTitular, idInstrumento, m_agora, m_usuario});
    return id;
}

int TDmEscritaDemo::incluiFonogramaColetivo(int idFonograma, int idColetivo)
{
    // FONOGRAMA_COLETIVO has no inclusion time or user columns, so only the three keys are bound.
    const int id = proximo(QStringLiteral("id_fonograma_coletivo"));
    executa(m_fonogramaColetivo, {id, idFonograma, idColetivo});
    return id;
}

// Like incluiObraElemento, this draws no key and answers nothing.
void TDmEscritaDemo::incluiFonogramaElemento(int idFonograma, int idElemento, const QString& ferramenta,
                                             const QString& prompt)
{
    executa(m_fonogramaElemento, {idFonograma, idElemento, ferramenta, prompt});
}
