/*
 * Runs the database queries behind the phonogram export, the checks made on each phonogram before
 * it is exported, and the export history. A selection is either a range of ISRC codes or a list of
 * codes. filtro turns it into a WHERE condition with bound parameters. cteSelecao wraps that
 * condition in the `sel` and `obras` CTEs, which sobreSelecao prefixes to the queries for holders,
 * works, medleys and collectives. detalheFonogramas builds the per-phonogram detail queries, keyed
 * by chave_grupo and sorted in the same order as the phonogram query. The helpers share one binds
 * map per statement, so every placeholder they add stays unique. GravaHistoricoExportacao writes
 * one header row and its detail rows inside a single Transaction.
 */
#include "export/DmExportaFono.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "phonograms/Categorias.h"

#include <QSqlError>
#include <QVariantMap>

namespace {

// The WHERE condition on the phonograms (alias F) of a selection, one bound
// parameter per code.
QString filtro(const SelecaoExportacao& selecao, QVariantMap& binds)
{
    // The range is inclusive at both ends and compares the codes as text.
    if (selecao.intervalo) {
        binds.insert(QStringLiteral(":isrc_ini"), selecao.primeiro);
        binds.insert(QStringLiteral(":isrc_fim"), selecao.ultimo);
        return QStringLiteral("F.Cod_ISRC BETWEEN :isrc_ini AND :isrc_fim");
    }
    // An empty list yields a condition that is always false, so the query returns no rows instead
    // of failing on an empty IN ().
    if (selecao.codigos.isEmpty())
        return QStringLiteral("0 = 1");
    QStringList marcas;
    marcas.reserve(selecao.codigos.size());
    for (qsizetype i = 0; i < selecao.codigos.size(); ++i) {
        // Placeholders are numbered by position: :isrc0, :isrc1 and so on.
        const QString marca = QStringLiteral(":isrc%1").arg(i);
        marcas << marca;
        binds.insert(marca, selecao.codigos.at(i));
    }
    return QStringLiteral("F.Cod_ISRC IN (") + marcas.join(QStringLiteral(", ")) + u')';
}

// The phonograms of the selection and the works they record, directly or
// through their medleys.
QString cteSelecao(const SelecaoExportacao& selecao, QVariantMap& binds)
{
    // `sel` holds the selected phonograms. `obras` holds their direct works (an id_obra of 0 or
    // less means none) plus the works of their medleys. UNION removes a work reached both ways.
    // The trailing space lets the caller append either a SELECT or ", name AS (...)" to extend the
    // WITH.
    return QStringLiteral("WITH sel AS (SELECT F.id_fonograma, F.id_obra, F.id_poutporrit"
                          "               FROM ISRC_fonograma_tb F WHERE ") +
           filtro(selecao, binds) +
           QStringLiteral("),"
                          " obras AS (SELECT id_obra FROM sel WHERE id_obra > 0"
                          "           UNION SELECT PO.id_obra FROM ISRC_poutporrit_obra_tb PO"
                          "                   JOIN sel ON PO.id_poutporrit = sel.id_poutporrit) ");
}

// Appended to a WHERE on alias F; it limits the rows to foreign phonograms.
const QString estrangeiro = QStringLiteral(" AND F.is_nacional = 0");

const QString nacionalidadeTitular =
    QStringLiteral("CASE WHEN T.is_nacional <> 0 THEN 'S' ELSE 'N' END AS nacionalidade");

QVariantMap porId(int id)
{
    return {{QStringLiteral(":id"), id}};
}

// The categories as a list of bound parameters, added to `binds`.
QString categorias(const QStringList& codigos, QVariantMap& binds)
{
    QStringList marcas;
    for (const QString& codigo : codigos) {
        // Names come from the map's current size, so they never clash with entries already bound.
        // Example: after porId's :id, the two categories become :categoria1 and :categoria2.
        const QString marca = QStringLiteral(":categoria%1").arg(binds.size());
        binds.insert(marca, codigo);
        marcas << marca;
    }
    return marcas.join(QStringLiteral(", "));
}

// Holder rows of the phonogram in one of the categories (codes compared trimmed).
QString temCategoria(const QStringList& codigos, QVariantMap& binds)
{
    // trim and NOCASE let stored codes with padding or a different case still match.
    return QStringLiteral("EXISTS (SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                          " JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                          " WHERE FT.id_fonograma = F.id_fonograma AND trim(C.cod_categoria) COLLATE NOCASE IN (") +
           categorias(codigos, binds) + QStringLiteral("))");
}

// The phonogram `id` has no holder row in any of the categories; `condicao` narrows the phonograms asked.
bool semCategoria(const QSqlDatabase& db, int id, const QStringList& codigos, const QString& condicao = {})
{
    // True only when the phonogram exists, meets `condicao`, and has no holder in the categories.
    // An unknown id answers false, and so does a national phonogram when `estrangeiro` is passed.
    QVariantMap binds = porId(id);
    const QString sql = QStringLiteral("SELECT 1 FROM ISRC_fonograma_tb F WHERE F.id_fonograma = :id") + condicao +
                        QStringLiteral(" AND NOT ") + temCategoria(codigos, binds);
    return Sql::exists(db, sql, binds);
}

} // namespace

bool TDmExportaFono::ObraSemAutor(int iId_obra)
{
    // True also for an unknown work, because only the absence of holder rows is asked.
    return !Sql::exists(
        db(),
        QStringLiteral("SELECT 1 FROM ISRC_obra_titular_tb OT"
                       " JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria"
                       " WHERE OT.id_obra = :id"
                       "   AND trim(C.cod_categoria) COLLATE NOCASE IN ('A', 'V', 'CA', 'C', 'AR', 'AD')"),
        porId(iId_obra));
}

bool TDmExportaFono::PoutSemObra(int iId_poutporrit)
{
    return !Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_poutporrit_obra_tb WHERE id_poutporrit = :id"),
                        porId(iId_poutporrit));
}

bool TDmExportaFono::FonoSemPF(int iId_fonograma)
{
    // A holder in either category is enough for the phonogram to pass.
    return semCategoria(db(), iId_fonograma, {Categoria::ProdutorFonografico, Categoria::Licenciado});
}

bool TDmExportaFono::FonoEstrangeiroSemLI(int iId_fonograma)
{
    return semCategoria(db(), iId_fonograma, {Categoria::Licenciado}, estrangeiro);
}

bool TDmExportaFono::FonoEstrangeiroSemPF(int iId_fonograma)
{
    return semCategoria(db(), iId_fonograma, {Categoria::ProdutorFonografico}, estrangeiro);
}

bool TDmExportaFono::FonoEstrangeiroComPF_LI_Duplicado(int pIdFonograma)
{
    QVariantMap binds = porId(pIdFonograma);
    // True when the same holder has two or more producer/licensee rows on a foreign phonogram.
    // Example: one holder listed as both producer and licensee.
    const QString sql = QStringLiteral("SELECT 1 FROM ISRC_fonograma_tb F"
                                       " JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma = F.id_fonograma"
                                       " JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                                       " WHERE F.id_fonograma = :id") +
                        estrangeiro + QStringLiteral(" AND trim(C.cod_categoria) COLLATE NOCASE IN (") +
                        categorias({Categoria::ProdutorFonografico, Categoria::Licenciado}, binds) +
                        QStringLiteral(") GROUP BY FT.id_fonograma, FT.id_titular HAVING Count(1) >= 2");
    return Sql::exists(db(), sql, binds);
}

bool TDmExportaFono::FonoSemInterprete(int iId_fonograma)
{
    return semCategoria(db(), iId_fonograma, {Categoria::Interprete});
}

bool TDmExportaFono::MusicoSemInstrumento(int iId_fonograma)
{
    // True when any accompanying-musician row lacks an instrument row. A phonogram with no
    // musicians answers false.
    return Sql::exists(
        db(),
        QStringLiteral("SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                       " JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                       " WHERE FT.id_fonograma = :id AND trim(C.cod_categoria) COLLATE NOCASE = :musico"
                       "   AND NOT EXISTS (SELECT 1 FROM ISRC_fono_titular_instru_tb FTI"
                       "                   WHERE FTI.id_fonograma_titular = FT.id_fonograma_titular)"),
        {{QStringLiteral(":id"), iId_fonograma}, {QStringLiteral(":musico"), Categoria::MusicoAcompanhante}});
}

bool TDmExportaFono::FonoSemDadosIAG(int iId_fonograma)
{
    // COALESCE turns a stored null type into '', which answers false below. Only a null result
    // from the lookup itself answers true.
    const QVariant tipo = Sql::value(db(),
                                     QStringLiteral("SELECT COALESCE(trim(tip_iag), '') FROM ISRC_fonograma_tb"
                                                    " WHERE id_fonograma = :id"),
                                     {{QStringLiteral(":id"), iId_fonograma}});
    if (tipo.isNull())
        return true;
    // Only types P and T, compared after trim and case-sensitively, require element rows.
    if (tipo.toString() != u"P" && tipo.toString() != u"T")
        return false;
    return !Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_fonograma_elemento_tb WHERE id_fonograma = :id"),
                        porId(iId_fonograma));
}

QSqlQuery TDmExportaFono::BuscaTIT_Titular(const SelecaoExportacao& selecao)
{
    // `creditos` extends the WITH with the holders credited on the selected phonograms and on
    // their works, each with its pseudonym or ''. UNION keeps one row per distinct holder and
    // pseudonym pair, so a holder appears once for each pseudonym used.
    return sobreSelecao(
        selecao, QStringLiteral(", creditos AS ("
                                "  SELECT FT.id_titular, COALESCE(TP.pseudonimo, '') AS pseudonimo"
                                "    FROM ISRC_fonograma_titular_tb FT JOIN sel ON FT.id_fonograma = sel.id_fonograma"
                                "    LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = FT.id_pseudonimo"
                                "  UNION"
                                "  SELECT OT.id_titular, COALESCE(TP.pseudonimo, '')"
                                "    FROM ISRC_obra_titular_tb OT JOIN obras ON OT.id_obra = obras.id_obra"
                                "    LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = OT.id_pseudonimo)"
                                " SELECT P.id_pessoa, T.id_titular, P.cod_kemo, P.nome_razao, P.tp_pessoa, ") +
                     nacionalidadeTitular +
                     QStringLiteral(", P.dt_nascimento, P.fantasia, P.sexo, T.cod_cae, P.profissao, CR.pseudonimo,"
                                    " P.cpf_cnpj, P.tp_cpf, P.orgao_emissor, P.identidade, P.email, T.cod_omb"
                                    " FROM creditos CR JOIN ISRC_titular_tb T ON T.id_titular = CR.id_titular"
                                    " JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                    " ORDER BY T.id_titular, CR.pseudonimo"));
}

QSqlQuery TDmExportaFono::BuscaOBM_Obra(const SelecaoExportacao& selecao)
{
    // The LEFT JOIN keeps works without a genre. Flags are written as 'S' or 'N'.
    return sobreSelecao(
        selecao, QStringLiteral("SELECT O.id_obra, O.titulo_original, O.subtitulo, O.versao, O.cod_ISWC, O.id_genero,"
                                " CASE WHEN O.is_nacional <> 0 THEN 'S' ELSE 'N' END AS nacional,"
                                " CASE WHEN O.is_instrumental <> 0 THEN 'S' ELSE 'N' END AS instrumental,"
                                " O.dt_inclusao, G.nome AS genero, O.tip_iag"
                                " FROM ISRC_obra_tb O JOIN obras ON obras.id_obra = O.id_obra"
                                " LEFT JOIN ISRC_genero_tb G ON G.id_genero = O.id_genero"
                                " ORDER BY O.id_obra"));
}

QSqlQuery TDmExportaFono::BuscaPOP_Pout(const SelecaoExportacao& selecao)
{
    // The IN subquery lists a medley once even when several selected phonograms share it.
    return sobreSelecao(selecao,
                        QStringLiteral("SELECT PP.id_poutporrit, PP.nome, PP.cod_IWC FROM ISRC_poutporrit_tb PP"
                                       " WHERE PP.id_poutporrit IN (SELECT id_poutporrit FROM sel)"
                                       " ORDER BY PP.id_poutporrit"));
}

QSqlQuery TDmExportaFono::BuscaCOL_Coletivo(const SelecaoExportacao& selecao)
{
    return sobreSelecao(
        selecao, QStringLiteral("SELECT C.id_coletivo, C.nome, C.cod_coletivo, C.cod_coletivo_KEMO, C.pseudonimo,"
                                " CASE WHEN C.is_nacional <> 0 THEN 'S' ELSE 'N' END AS nacional,"
                                " C.cod_cae, C.dt_alteracao, C.id_coletivo_tipo, C.sigla"
                                " FROM ISRC_coletivo_tb C"
                                " WHERE C.id_coletivo IN (SELECT FC.ID_COLETIVO FROM FONOGRAMA_COLETIVO FC"
                                "                          JOIN sel ON FC.ID_FONOGRAMA = sel.id_fonograma)"
                                " ORDER BY C.id_coletivo"));
}

// No CTE is used here. The LEFT JOINs keep phonograms lacking a collective, genre or country. The
// ordering matches detalheFonogramas, so detail groups follow the phonogram order.
QSqlQuery TDmExportaFono::BuscaFON_Fonograma(const SelecaoExportacao& selecao)
{
    QVariantMap binds;
    const QString sql =
        QStringLiteral("SELECT F.id_fonograma, F.Cod_ISRC, F.cod_GRA, F.id_obra, F.id_poutporrit, F.id_genero,"
                       " F.id_tipo_fonograma, F.id_tipo_midia, F.is_nacional, F.is_publsimult, F.tmp_duracao_min,"
                       " F.tmp_duracao_seg, F.dt_grav_original, F.dt_lancamento, F.dt_emissao, F.cod_arranjo,"
                       " F.dsc_complemento_arranjo, F.id_pacote, F.cod_agregadora, F.tip_iag,"
                       " CO.id_coletivo AS coletivo_id, CO.nome AS coletivo_nome, CO.is_nacional AS coletivo_nacional,"
                       " G.nome AS genero, PO.sigla AS sigla_origem, PU.sigla AS sigla_publicacao"
                       " FROM ISRC_fonograma_tb F"
                       " LEFT JOIN ISRC_coletivo_tb CO ON CO.id_coletivo = F.id_coletivo"
                       " LEFT JOIN ISRC_genero_tb G ON G.id_genero = F.id_genero"
                       " LEFT JOIN ISRC_pais_tb PO ON PO.id_pais = F.id_pais_origem"
                       " LEFT JOIN ISRC_pais_tb PU ON PU.id_pais = F.id_pais_publicacao"
                       " WHERE ") +
        filtro(selecao, binds) + QStringLiteral(" ORDER BY F.Cod_ISRC, F.id_fonograma");
    return Sql::run(db(), sql, binds);
}

QSqlQuery TDmExportaFono::BuscaOBM_TitularesSelecao(const SelecaoExportacao& selecao)
{
    // chave_grupo is the work id. Rows are sorted by work, like BuscaOBM_Obra, and within a work
    // in entry order.
    return sobreSelecao(
        selecao, QStringLiteral("SELECT OT.id_obra AS chave_grupo, T.id_titular, P.cod_kemo, P.nome_razao, P.tp_pessoa,"
                                " P.cpf_cnpj, T.cod_cae, C.cod_categoria, OT.pct_autoral, ") +
                     nacionalidadeTitular +
                     QStringLiteral(", TP.pseudonimo"
                                    " FROM ISRC_obra_titular_tb OT JOIN obras ON obras.id_obra = OT.id_obra"
                                    " JOIN ISRC_titular_tb T ON T.id_titular = OT.id_titular"
                                    " JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                    " LEFT JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria"
                                    " LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = OT.id_pseudonimo"
                                    " ORDER BY OT.id_obra, OT.id_obra_titular"));
}

QSqlQuery TDmExportaFono::BuscaOBM_ElementosSelecao(const SelecaoExportacao& selecao)
{
    return sobreSelecao(selecao,
                        QStringLiteral("SELECT E.id_obra AS chave_grupo, E.id_elemento, E.dsc_ferramenta, E.dsc_prompt"
                                       " FROM ISRC_obra_elemento_tb E JOIN obras ON obras.id_obra = E.id_obra"
                                       " ORDER BY E.id_obra, E.id_elemento"));
}

QSqlQuery TDmExportaFono::BuscaPOP_ObrasSelecao(const SelecaoExportacao& selecao)
{
    return sobreSelecao(
        selecao, QStringLiteral("SELECT PO.id_poutporrit AS chave_grupo, PO.id_obra FROM ISRC_poutporrit_obra_tb PO"
                                " WHERE PO.id_poutporrit IN (SELECT id_poutporrit FROM sel)"
                                " ORDER BY PO.id_poutporrit, PO.id_poutporrit_obra"));
}

QSqlQuery TDmExportaFono::BuscaCOL_TitularesSelecao(const SelecaoExportacao& selecao)
{
    // Members of every collective linked to a selected phonogram, with their entry and exit dates,
    // grouped by collective.
    return sobreSelecao(
        selecao,
        QStringLiteral("SELECT TC.id_coletivo AS chave_grupo, T.id_titular, T.cod_cae, ") + nacionalidadeTitular +
            QStringLiteral(", P.nome_razao, P.tp_pessoa, P.tp_cpf, P.cpf_cnpj, TC.dt_entrada, TC.dt_saida, P.cod_kemo"
                           " FROM ISRC_titular_coletivo_tb TC"
                           " JOIN ISRC_titular_tb T ON T.id_titular = TC.id_titular"
                           " JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                           " WHERE TC.id_coletivo IN (SELECT FC.ID_COLETIVO FROM FONOGRAMA_COLETIVO FC"
                           "                           JOIN sel ON FC.ID_FONOGRAMA = sel.id_fonograma)"
                           " ORDER BY TC.id_coletivo, TC.id_titular_coletivo"));
}

QSqlQuery TDmExportaFono::sobreSelecao(const SelecaoExportacao& selecao, const QString& consulta)
{
    QVariantMap binds;
    // `consulta` must either be a SELECT that reads `sel` or `obras`, or start with a comma to add
    // further CTEs.
    const QString sql = cteSelecao(selecao, binds) + consulta;
    return Sql::run(db(), sql, binds);
}

QSqlQuery TDmExportaFono::detalheFonogramas(const SelecaoExportacao& selecao, const QString& colunas,
                                            const QString& juncoes, const QString& condicao, const QString& ordem,
                                            QVariantMap binds)
{
    // `binds` is taken by value so the caller's extra parameters, such as :musico, sit beside the
    // filter's. `condicao` must begin with " AND". `ordem` must not be empty, since it follows a
    // comma.
    const QString sql = QStringLiteral("SELECT F.id_fonograma AS chave_grupo, ") + colunas +
                        QStringLiteral(" FROM ISRC_fonograma_tb F ") + juncoes + QStringLiteral(" WHERE ") +
                        filtro(selecao, binds) + condicao + QStringLiteral(" ORDER BY F.Cod_ISRC, F.id_fonograma, ") +
                        ordem;
    return Sql::run(db(), sql, binds);
}

QSqlQuery TDmExportaFono::BuscaFON_ColetivosSelecao(const SelecaoExportacao& selecao)
{
    return detalheFonogramas(selecao, QStringLiteral("FC.ID_COLETIVO"),
                             QStringLiteral("JOIN FONOGRAMA_COLETIVO FC ON FC.ID_FONOGRAMA = F.id_fonograma"), {},
                             QStringLiteral("FC.ID_FONOGRAMA_COLETIVO"));
}

QSqlQuery TDmExportaFono::BuscaFON_TitularesSelecao(const SelecaoExportacao& selecao)
{
    return detalheFonogramas(
        selecao,
        QStringLiteral("T.id_titular, P.cod_kemo, P.nome_razao, P.tp_pessoa, P.cpf_cnpj, T.cod_cae, C.cod_categoria,"
                       " FT.pct_participacao, ") +
            nacionalidadeTitular +
            QStringLiteral(", TP.pseudonimo, FT.id_coletivo, FT.dt_inicontrato, FT.dt_fimcontrato, FT.IND_CALC_AUTO"),
        QStringLiteral("JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma = F.id_fonograma"
                       " JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                       " JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                       " LEFT JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                       " LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = FT.id_pseudonimo"),
        {}, QStringLiteral("FT.id_fonograma_titular"));
}

QSqlQuery TDmExportaFono::BuscaFON_InstrumentosSelecao(const SelecaoExportacao& selecao)
{
    // Only accompanying musicians' instruments are listed. The LEFT JOIN keeps an instrument id
    // that has no name row.
    return detalheFonogramas(
        selecao, QStringLiteral("T.id_titular, P.cod_kemo, FTI.id_instrumento, I.nome"),
        QStringLiteral("JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma = F.id_fonograma"
                       " JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                       " JOIN ISRC_fono_titular_instru_tb FTI ON FTI.id_fonograma_titular = FT.id_fonograma_titular"
                       " JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                       " JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                       " LEFT JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento"),
        QStringLiteral(" AND trim(C.cod_categoria) COLLATE NOCASE = :musico"),
        QStringLiteral("FTI.id_fono_titular_instru"), {{QStringLiteral(":musico"), Categoria::MusicoAcompanhante}});
}

QSqlQuery TDmExportaFono::BuscaFON_ElementosSelecao(const SelecaoExportacao& selecao)
{
    return detalheFonogramas(selecao, QStringLiteral("E.id_elemento, E.dsc_ferramenta, E.dsc_prompt"),
                             QStringLiteral("JOIN ISRC_fonograma_elemento_tb E ON E.id_fonograma = F.id_fonograma"), {},
                             QStringLiteral("E.id_elemento"));
}

std::optional<ParametrosExportacao> TDmExportaFono::RetornaParametros()
{
    // Reads the first non-deleted parameter row by id; no row gives nullopt.
    QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT sgl_IFPI, sgl_radical_IFPI, versao FROM ISRC_parametro_tb"
                                                " WHERE is_deleted = 0 ORDER BY id_parametro LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    const QString versao = q.value(2).toString().trimmed();
    // A null version becomes "0", and any other version is trimmed. The two IFPI codes are passed
    // as stored.
    return ParametrosExportacao{q.value(0).toString(), q.value(1).toString(),
                                q.value(2).isNull() ? QStringLiteral("0") : versao};
}

QHash<int, std::pair<QString, QString>> TDmExportaFono::ProdutoresParametro()
{
    // Maps a producer id to its pair of IFPI codes, taken from the non-deleted parameter rows.
    QHash<int, std::pair<QString, QString>> mapa;
    QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT id_produtor_fonografico, sgl_IFPI, sgl_radical_IFPI"
                                                " FROM ISRC_parametro_tb WHERE is_deleted = 0"
                                                " ORDER BY id_parametro DESC"));
    // The first row wins: read last, written last.
    while (q.next())
        mapa.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString()});
    return mapa;
}

int TDmExportaFono::SeqArqExportacao()
{
    // The next value of the ArqExportacao counter, as returned by proximoId.
    return proximoId(QStringLiteral("ArqExportacao"));
}

QSqlQuery TDmExportaFono::BuscaFonogramasExportacao(const SelecaoExportacao& selecao)
{
    QVariantMap binds;
    // The title is the work's original title when the phonogram has a work (id_obra > 0),
    // otherwise the medley's name.
    const QString sql = QStringLiteral("SELECT F.id_fonograma, F.Cod_ISRC AS cod_ISRC,"
                                       " CASE WHEN O.id_obra IS NOT NULL THEN O.titulo_original ELSE PP.nome END"
                                       "   AS titulo"
                                       " FROM ISRC_fonograma_tb F"
                                       " LEFT JOIN ISRC_obra_tb O ON O.id_obra = F.id_obra AND F.id_obra > 0"
                                       " LEFT JOIN ISRC_poutporrit_tb PP ON PP.id_poutporrit = F.id_poutporrit"
                                       " WHERE ") +
                        filtro(selecao, binds) + QStringLiteral(" ORDER BY F.Cod_ISRC, F.id_fonograma");
    return Sql::run(db(), sql, binds);
}

int TDmExportaFono::GravaHistoricoExportacao(const QString& arquivo, const SelecaoExportacao& selecao)
{
    const QSqlDatabase banco = db();
    // The id is taken before the transaction opens. Any throw below leaves the guard to roll back
    // the header and detail rows.
    const int id = proximoId(QStringLiteral("id_exportacao"));
    Transaction transacao(banco);
    // The user column holds 20 characters; a longer login name is cut, not refused.
    Sql::run(banco,
             QStringLiteral("INSERT INTO isrc_controle_exportacao_tb(id_exportacao, dat_exportacao, nom_arquivo,"
                            " usuario) VALUES (:id, :data, :arquivo, :usuario)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":data"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":arquivo"), arquivo},
              {QStringLiteral(":usuario"), RetornaUsuario().left(20)}});
    QSqlQuery fonogramas = BuscaFonogramasExportacao(selecao);
    // One statement for every row of the export.
    const QString insere = QStringLiteral("INSERT INTO isrc_dados_exportacao_tb(id_exportacao, cod_isrc, titulo)"
                                          " VALUES (:id, :isrc, :titulo)");
    // Prepared once and rebound for each row; a failed prepare or exec throws with the statement
    // text.
    QSqlQuery linha(banco);
    if (!linha.prepare(insere))
        throw DatabaseError(linha.lastError().text() + QStringLiteral("\n\n") + insere);
    // Rows arrive sorted by code, so only neighbouring codes can collapse. The comparison ignores
    // case, and an empty code is never treated as a repeat.
    QString anterior;
    while (fonogramas.next()) {
        const QString codigo = fonogramas.value(1).toString();
        // Two phonograms sharing a code make one history row.
        if (codigo.compare(anterior, Qt::CaseInsensitive) == 0 && !anterior.isEmpty())
            continue;
        anterior = codigo;
        linha.bindValue(QStringLiteral(":id"), id);
        linha.bindValue(QStringLiteral(":isrc"), codigo);
        // The title is cut to 90 characters.
        linha.bindValue(QStringLiteral(":titulo"), fonogramas.value(2).toString().left(90));
        if (!linha.exec())
            throw DatabaseError(linha.lastError().text() + QStringLiteral("\n\n") + insere);
    }
    transacao.commitOrThrow();
    return id;
}

Linhas TDmExportaFono::MostraExportacoes()
{
    // Newest exports first; when two share a date, the higher id comes first.
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_exportacao, dat_exportacao, nom_arquivo"
                                                   " FROM isrc_controle_exportacao_tb"
                                                   " ORDER BY dat_exportacao DESC, id_exportacao DESC")));
}

Linhas TDmExportaFono::MostraDadosExportacao(int idExportacao)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT cod_isrc, titulo FROM isrc_dados_exportacao_tb"
                                             " WHERE id_exportacao = :id ORDER BY cod_isrc ASC"),
                              {{QStringLiteral(":id"), idExportacao}}));
}

Linhas TDmExportaFono::MostraFonograma(const QString& codigo)
{
    // Every phonogram carrying the exact code, with the same title rule as
    // BuscaFonogramasExportacao.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT F.id_fonograma, F.Cod_ISRC AS cod_ISRC,"
                                             " CASE WHEN O.id_obra IS NOT NULL THEN O.titulo_original"
                                             "      ELSE PP.nome END AS titulo"
                                             " FROM ISRC_fonograma_tb F"
                                             " LEFT JOIN ISRC_obra_tb O ON O.id_obra = F.id_obra AND F.id_obra > 0"
                                             " LEFT JOIN ISRC_poutporrit_tb PP ON PP.id_poutporrit = F.id_poutporrit"
                                             " WHERE F.Cod_ISRC = :codigo ORDER BY F.id_fonograma"),
                              {{QStringLiteral(":codigo"), codigo}}));
}

ExportacaoFeita TDmExportaFono::exportacao(const QSqlRecord& linha)
{
    // Reads a row of MostraExportacoes by column name; the date goes through Sql::toDateTime.
    return {linha.value(QStringLiteral("id_exportacao")).toInt(),
            Sql::toDateTime(linha.value(QStringLiteral("dat_exportacao"))),
            linha.value(QStringLiteral("nom_arquivo")).toString()};
}

QString TDmExportaFono::titulo(const QSqlRecord& linha)
{
    // The "titulo" column of a row from MostraDadosExportacao or MostraFonograma.
    return linha.value(QStringLiteral("titulo")).toString();
}
