/*
 * Supplies the data of the phonogram report. PesquisaFonogramas and IdPorIsrc find phonograms,
 * RelMostraFono reads the chosen ones in selection order, and the remaining methods each take one
 * phonogram id and return its work, holder lists, collectives, prompts, responsible names or tool
 * use. Every per-phonogram query binds the id through :p1, :p2 placeholders built by chave, and
 * each holder query ends with colunasIdentificacao, so leTitular reads name, document and
 * pseudonym from a fixed offset after that query's own columns. Queries covering both works and
 * medleys use a UNION of two branches.
 */
#include "DmRelFonograma.h"

#include "core/Sql.h"
#include "core/Utilitarios.h"
#include "phonograms/Categorias.h"

#include <QHash>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The phonogram bound as :p1 ... :p<vezes>, beside `binds`.
QVariantMap chave(int idFonograma, int vezes = 1, QVariantMap binds = {})
{
    // The same id is bound once per placeholder: chave(7, 2) gives {:p1: 7, :p2: 7}, one for each
    // UNION branch. The loop writes into the copied `binds`, so a caller's own :p1 would be
    // overwritten.
    for (int i = 1; i <= vezes; ++i)
        binds.insert(QStringLiteral(":p%1").arg(i), idFonograma);
    return binds;
}

// Columns every holder query ends with, read by `identificacao`.
const QString colunasIdentificacao = QStringLiteral(
    "       P.nome_razao, P.tp_pessoa, P.cpf_cnpj, P.cod_kemo, P.tp_cpf, T.is_nacional,"
    "       (SELECT S.pseudonimo FROM ISRC_titular_pseudonimo_tb S WHERE S.id_pseudonimo = %1.id_pseudonimo)"
    "           AS pseudonimo ");

// Reads the seven identification columns from `primeira` on, in colunasIdentificacao's order:
// name, tp_pessoa, cpf_cnpj, cod_kemo, tp_cpf, is_nacional, pseudonym. IdentificacaoTitular::de
// takes them in a different order, so these offsets must change whenever that column list does.
void leTitular(const QSqlQuery& q, int primeira, TitularRel& t)
{
    t.nome = q.value(primeira).toString();
    t.identificacao = IdentificacaoTitular::de(q.value(primeira + 2).toString(), q.value(primeira + 3).toString(),
                                               q.value(primeira + 4), Sql::isSet(q.value(primeira + 5)),
                                               q.value(primeira + 1).toString());
    t.pseudonimo = q.value(primeira + 6).toString();
}

} // namespace

// A medley gets the {Pout-Pourrit} mark with no subtitle; otherwise "Samba" with subtitle "Ao
// vivo" prints "Samba (Ao vivo)", and a blank subtitle leaves the bare title.
QString ObraRel::campoFormatado() const
{
    if (poutporrit)
        return titulo + QStringLiteral(" {Pout-Pourrit}");
    if (!subtitulo.isEmpty())
        return titulo + QStringLiteral(" (") + subtitulo + u')';
    return titulo;
}

// Picks what identifies a holder, as a code followed by a document. A CPF/CNPJ wins: its tp_cpf as
// a number (empty when null) and the document masked by person type. Without one, a cod_kemo of "
// 123 " gives "E" and "123"; with neither, a foreign holder gets "4" and a national one nothing.
IdentificacaoTitular IdentificacaoTitular::de(const QString& cpfCnpj, const QString& codKemo, const QVariant& tpCpf,
                                              bool nacional, const QString& tpPessoa)
{
    if (cpfCnpj.trimmed().isEmpty()) {
        if (!codKemo.trimmed().isEmpty())
            return {QStringLiteral("E"), codKemo.trimmed()};
        return {nacional ? QString() : QStringLiteral("4"), QString()};
    }
    return {tpCpf.isNull() ? QString() : QString::number(tpCpf.toInt()), MascaraCPFCNPJ(cpfCnpj, tpPessoa)};
}

// Each condition fragment ends in AND so it slots before F.is_deleted = 0 in its branch, and :t1
// and :t2 carry the same pattern, one per branch.
Linhas TDmRelFonograma::PesquisaFonogramas(const QString& texto, Filtro filtro)
{
    const QString t = texto.trimmed();
    // Blank text lists every live phonogram whatever filter was asked.
    if (t.isEmpty())
        filtro = Filtro::Nenhum;
    QString condicaoObra;
    QString condicaoPout;
    // Newest ISRC first unless a filter sets another order; the ISRC filter keeps this one.
    QString ordem = QStringLiteral("cod_isrc DESC");
    QVariantMap binds;
    switch (filtro) {
    case Filtro::Titulo:
        condicaoObra = QStringLiteral(" O.titulo_original LIKE :t1 AND");
        condicaoPout = QStringLiteral(" P.nome LIKE :t2 AND");
        // A title matches anywhere in the work title or medley name, while GRA and ISRC codes
        // match only as prefixes, so "12" finds "1234" but not "3123".
        binds = {{QStringLiteral(":t1"), u'%' + t + u'%'}, {QStringLiteral(":t2"), u'%' + t + u'%'}};
        ordem = QStringLiteral("titulo COLLATE PTBR, cod_isrc DESC");
        break;
    case Filtro::Gra:
        condicaoObra = QStringLiteral(" F.cod_gra LIKE :t1 AND");
        condicaoPout = QStringLiteral(" F.cod_gra LIKE :t2 AND");
        binds = {{QStringLiteral(":t1"), t + u'%'}, {QStringLiteral(":t2"), t + u'%'}};
        ordem = QStringLiteral("cod_gra");
        break;
    case Filtro::Isrc:
        condicaoObra = QStringLiteral(" F.cod_isrc LIKE :t1 AND");
        condicaoPout = QStringLiteral(" F.cod_isrc LIKE :t2 AND");
        binds = {{QStringLiteral(":t1"), t + u'%'}, {QStringLiteral(":t2"), t + u'%'}};
        break;
    case Filtro::Nenhum:
        break;
    }
    const QString sql = QStringLiteral("SELECT F.id_fonograma, F.cod_gra, F.cod_isrc, O.titulo_original AS titulo"
                                       "  FROM ISRC_fonograma_tb F, ISRC_obra_tb O"
                                       " WHERE F.id_obra = O.id_obra AND F.id_fonograma > 0 AND") +
                        condicaoObra +
                        QStringLiteral(" F.is_deleted = 0"
                                       " UNION ALL "
                                       "SELECT F.id_fonograma, F.cod_gra, F.cod_isrc, P.nome AS titulo"
                                       "  FROM ISRC_fonograma_tb F, ISRC_poutporrit_tb P"
                                       " WHERE F.id_poutporrit = P.id_poutporrit AND F.id_fonograma > 0 AND") +
                        condicaoPout + QStringLiteral(" F.is_deleted = 0 ORDER BY ") + ordem;
    // The rows carry id_fonograma, cod_gra, cod_isrc and titulo; idFonograma reads the first back
    // by name.
    return lerLinhas(Sql::run(db(), sql, binds));
}

// An exact ISRC among live phonograms; when several share it the lowest id wins, and no match
// makes min() return NULL, read here as nothing.
std::optional<int> TDmRelFonograma::IdPorIsrc(const QString& codigo)
{
    const QVariant id = Sql::value(db(),
                                   QStringLiteral("SELECT min(id_fonograma) FROM ISRC_fonograma_tb"
                                                  " WHERE cod_isrc = :c AND id_fonograma > 0 AND is_deleted = 0"),
                                   {{QStringLiteral(":c"), codigo}});
    if (id.isNull())
        return std::nullopt;
    return id.toInt();
}

QList<FonogramaRel> TDmRelFonograma::RelMostraFono(const QList<int>& ids)
{
    // No query runs for an empty selection, which would otherwise leave the IN list with no
    // members.
    if (ids.isEmpty())
        return {};
    QStringList marcas;
    QVariantMap binds;
    // One placeholder per id: ids {5, 9} give IN (:id0,:id1) bound to 5 and 9.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        marcas << QStringLiteral(":id%1").arg(i);
        binds.insert(marcas.last(), ids.at(i));
    }
    // is_nacional 0 reads ESTRANGEIRO and any other value NACIONAL, non-zero is_instrumental reads
    // SIM; the looked-up descriptions are subqueries, so a missing one leaves that field empty
    // instead of dropping the phonogram.
    QSqlQuery q = Sql::run(
        db(),
        QStringLiteral(
            "SELECT F.id_fonograma, F.obs, F.dt_grav_original, F.cod_ISRC, F.dt_lancamento, F.cod_GRA,"
            "       F.num_catalogo, F.dt_emissao,"
            "       CASE WHEN F.is_nacional = 0 THEN 'ESTRANGEIRO' ELSE 'NACIONAL' END AS procedencia,"
            "       CASE WHEN F.is_instrumental <> 0 THEN 'SIM' ELSE 'NÃO' END AS instrumental,"
            "       (SELECT G.nome FROM ISRC_genero_tb G WHERE G.id_genero = F.id_genero) AS genero,"
            "       (SELECT TF.dsc_tipo_fonograma FROM ISRC_tipo_fonograma_tb TF"
            "         WHERE TF.id_tipo_fonograma = F.id_tipo_fonograma) AS classificacao,"
            "       (SELECT TM.dsc_tipo_midia FROM ISRC_tipo_midia_tb TM WHERE TM.id_tipo_midia = F.id_tipo_midia)"
            "           AS dsc_tipo_midia,"
            "       (SELECT A.dsc_arranjo FROM ISRC_arranjo_tb A WHERE A.cod_arranjo = F.cod_arranjo) AS dsc_arranjo,"
            "       (SELECT AG.nom_agregadora FROM ISRC_agregadora_tb AG WHERE AG.cod_agregadora = F.cod_agregadora)"
            "           AS nom_agregadora,"
            "       F.dsc_complemento_arranjo"
            "  FROM ISRC_fonograma_tb F"
            " WHERE F.id_fonograma IN (") +
            marcas.join(u',') + u')',
        binds);
    QHash<int, FonogramaRel> lidos;
    while (q.next()) {
        FonogramaRel f;
        f.id = q.value(0).toInt();
        f.obs = q.value(1).toString();
        f.dtGravOriginal = Sql::toDate(q.value(2));
        f.codIsrc = q.value(3).toString();
        f.dtLancamento = Sql::toDate(q.value(4));
        f.codGra = q.value(5).toString();
        f.numCatalogo = q.value(6).toString();
        f.dtEmissao = Sql::toDate(q.value(7));
        f.procedencia = q.value(8).toString();
        f.instrumental = q.value(9).toString();
        f.genero = q.value(10).toString();
        f.classificacao = q.value(11).toString();
        f.tipoMidia = q.value(12).toString();
        f.arranjo = q.value(13).toString();
        f.agregadora = q.value(14).toString();
        f.complementoArranjo = q.value(15).toString();
        lidos.insert(f.id, f);
    }
    // The page groups follow the user's selection, not the database's order.
    QList<FonogramaRel> fonogramas;
    // Ids the database did not return are dropped, and take removes each entry after its first
    // use, so a selection of {5, 9, 5} yields phonograms 5 and 9 once each.
    for (int id : ids) {
        if (lidos.contains(id))
            fonogramas << lidos.take(id);
    }
    return fonogramas;
}

// A phonogram points to a work or to a medley; the UNION ALL tries both links and the first row
// read is used, its last column 'N' or 'S' telling which branch it came from. A medley has no
// subtitle and a null version.
std::optional<ObraRel> TDmRelFonograma::MontaQryObra(int idFonograma)
{
    QSqlQuery q = Sql::run(
        db(),
        QStringLiteral(
            "SELECT O.titulo_original, coalesce(O.subtitulo, ''), O.versao, F.tmp_duracao_min, F.tmp_duracao_seg,"
            "       (SELECT C.nome FROM ISRC_coletivo_tb C WHERE C.id_coletivo = F.id_coletivo), 'N'"
            "  FROM ISRC_fonograma_tb F INNER JOIN ISRC_obra_tb O ON O.id_obra = F.id_obra"
            " WHERE F.id_fonograma = :p1"
            " UNION ALL "
            "SELECT PP.nome, '', NULL, F.tmp_duracao_min, F.tmp_duracao_seg,"
            "       (SELECT C.nome FROM ISRC_coletivo_tb C WHERE C.id_coletivo = F.id_coletivo), 'S'"
            "  FROM ISRC_fonograma_tb F INNER JOIN ISRC_poutporrit_tb PP ON PP.id_poutporrit = F.id_poutporrit"
            " WHERE F.id_fonograma = :p2"),
        chave(idFonograma, 2));
    // An id with neither link, or no such phonogram, gives nothing.
    if (!q.next())
        return std::nullopt;
    ObraRel o;
    o.titulo = q.value(0).toString();
    o.subtitulo = q.value(1).toString();
    o.versao = q.value(2).toString();
    // Minutes and seconds are zero-padded to two digits: 3 and 5 give "03:05", and null parts read
    // as 0.
    o.duracao = QStringLiteral("%1:%2")
                    .arg(q.value(3).toInt(), 2, 10, QLatin1Char('0'))
                    .arg(q.value(4).toInt(), 2, 10, QLatin1Char('0'));
    o.coletivo = q.value(5).toString();
    o.poutporrit = q.value(6).toString() == QLatin1String("S");
    return o;
}

// Holders of the phonogram's work, or of every live work of its medley, skipping deleted links and
// holders. Columns are work title, category and share, then identification from index 3, so ORDER
// BY 1, 2, 4 sorts by title, category and holder name in PTBR collation.
QList<TitularRel> TDmRelFonograma::RelMostraTitObra(int idFonograma)
{
    // With OT in place of %1 the pseudonym is the one recorded on the work-holder link.
    const QString colunas = QStringLiteral("SELECT O.titulo_original, C.desc_categoria, OT.pct_autoral AS pct,") +
                            colunasIdentificacao.arg(QStringLiteral("OT"));
    const QString juncoes = QStringLiteral("       INNER JOIN ISRC_obra_titular_tb OT ON OT.id_obra = O.id_obra"
                                           "       INNER JOIN ISRC_titular_tb T ON T.id_titular = OT.id_titular"
                                           "       INNER JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                           "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria");
    QSqlQuery q =
        Sql::run(db(),
                 colunas +
                     QStringLiteral("  FROM ISRC_fonograma_tb F"
                                    "       INNER JOIN ISRC_obra_tb O ON O.id_obra = F.id_obra") +
                     juncoes +
                     QStringLiteral(" WHERE F.id_fonograma = :p1 AND OT.is_deleted = 0 AND T.is_deleted = 0"
                                    " UNION ALL ") +
                     colunas +
                     QStringLiteral("  FROM ISRC_fonograma_tb F"
                                    "       INNER JOIN ISRC_poutporrit_obra_tb PO ON PO.id_poutporrit = F.id_poutporrit"
                                    "       INNER JOIN ISRC_obra_tb O ON O.id_obra = PO.id_obra") +
                     juncoes +
                     QStringLiteral(" WHERE F.id_fonograma = :p2 AND PO.is_deleted = 0"
                                    "   AND OT.is_deleted = 0 AND T.is_deleted = 0"
                                    " ORDER BY 1 COLLATE PTBR, 2 COLLATE PTBR, 4 COLLATE PTBR"),
                 chave(idFonograma, 2));
    QList<TitularRel> titulares;
    while (q.next()) {
        TitularRel t;
        t.obra = q.value(0).toString();
        t.categoria = q.value(1).toString();
        // The share is kept as the raw column value, so a null share stays null.
        t.pct = q.value(2);
        leTitular(q, 3, t);
        titulares << t;
    }
    return titulares;
}

// Holders in the Interprete, ProdutorFonografico, Licenciado and Licenciante categories, matched
// by trimmed code. Columns are category, participation share and the collective's name, then
// identification from index 3; rows sort by holder name, then category.
QList<TitularRel> TDmRelFonograma::RelMostraTitFonoIP(int idFonograma)
{
    QSqlQuery q = Sql::run(
        db(),
        QStringLiteral("SELECT C.desc_categoria, FT.pct_participacao,"
                       "       (SELECT CO.nome FROM ISRC_coletivo_tb CO WHERE CO.id_coletivo = FT.id_coletivo)"
                       "           AS nome_coletivo,") +
            colunasIdentificacao.arg(QStringLiteral("FT")) +
            QStringLiteral("  FROM ISRC_fonograma_titular_tb FT"
                           "       INNER JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                           "       INNER JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                           "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                           " WHERE FT.id_fonograma = :p1"
                           "   AND trim(C.cod_categoria) IN (:interprete, :produtor, :licenciado, :licenciante)"
                           " ORDER BY P.nome_razao COLLATE PTBR, C.desc_categoria COLLATE PTBR"),
        chave(idFonograma, 1,
              {{QStringLiteral(":interprete"), Categoria::Interprete},
               {QStringLiteral(":produtor"), Categoria::ProdutorFonografico},
               {QStringLiteral(":licenciado"), Categoria::Licenciado},
               {QStringLiteral(":licenciante"), Categoria::Licenciante}}));
    QList<TitularRel> titulares;
    while (q.next()) {
        TitularRel t;
        t.categoria = q.value(0).toString();
        t.pct = q.value(1);
        t.coletivo = q.value(2).toString();
        leTitular(q, 3, t);
        titulares << t;
    }
    return titulares;
}

// Two branches: the first gives one row per instrument a MusicoAcompanhante holder plays,
// instrument name in column 0; the second gives CoroVoz, Arranjador and Regente rows with the
// category description in that same column, so `instrumento` holds either. Both sort by holder
// name (column 2), then column 0.
QList<TitularRel> TDmRelFonograma::RelMostraTitFonoMA(int idFonograma)
{
    const QString colunas = colunasIdentificacao.arg(QStringLiteral("FT")) + QStringLiteral(", T.cod_omb");
    const QString juncoes = QStringLiteral("       INNER JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                                           "       INNER JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                           "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria");
    QSqlQuery q = Sql::run(
        db(),
        QStringLiteral("SELECT I.nome,") + colunas +
            QStringLiteral("  FROM ISRC_fonograma_titular_tb FT"
                           "       INNER JOIN ISRC_fono_titular_instru_tb FI"
                           "          ON FI.id_fonograma_titular = FT.id_fonograma_titular"
                           "       INNER JOIN ISRC_instrumento_tb I ON I.id_instrumento = FI.id_instrumento") +
            juncoes +
            QStringLiteral(" WHERE FT.id_fonograma = :p1 AND trim(C.cod_categoria) = :musico"
                           " UNION ALL "
                           "SELECT C.desc_categoria,") +
            colunas + QStringLiteral("  FROM ISRC_fonograma_titular_tb FT") + juncoes +
            QStringLiteral(" WHERE FT.id_fonograma = :p2 AND trim(C.cod_categoria) IN (:coro, :arranjador, :regente)"
                           " ORDER BY 2 COLLATE PTBR, 1 COLLATE PTBR"),
        chave(idFonograma, 2,
              {{QStringLiteral(":musico"), Categoria::MusicoAcompanhante},
               {QStringLiteral(":coro"), Categoria::CoroVoz},
               {QStringLiteral(":arranjador"), Categoria::Arranjador},
               {QStringLiteral(":regente"), Categoria::Regente}}));
    QList<TitularRel> titulares;
    while (q.next()) {
        TitularRel t;
        t.instrumento = q.value(0).toString();
        leTitular(q, 1, t);
        // cod_omb follows the seven identification columns read from index 1, so it sits at 8.
        t.omb = q.value(8).toString();
        titulares << t;
    }
    return titulares;
}

// Collectives linked to the phonogram in the order of their links, as name and pseudonym.
QList<ColetivoRel> TDmRelFonograma::RelMostraColetivos(int idFonograma)
{
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT C.id_coletivo, C.nome, C.pseudonimo"
                                          "  FROM FONOGRAMA_COLETIVO FC"
                                          "       INNER JOIN ISRC_coletivo_tb C ON C.id_coletivo = FC.id_coletivo"
                                          " WHERE FC.id_fonograma = :p1"
                                          " ORDER BY FC.id_fonograma_coletivo"),
                           chave(idFonograma));
    QList<ColetivoRel> coletivos;
    while (q.next())
        coletivos << ColetivoRel{q.value(1).toString(), q.value(2).toString()};
    return coletivos;
}

// Elements that have a prompt text, in element order; the label gets " :" appended in SQL, so an
// element "A" reads "A :".
QList<PromptRel> TDmRelFonograma::RelMostraPrompts(int idFonograma)
{
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT EL.dsc_elemento || ' :', FE.dsc_prompt"
                                          "  FROM ISRC_fonograma_elemento_tb FE"
                                          "       INNER JOIN ISRC_elemento_tb EL ON EL.id_elemento = FE.id_elemento"
                                          " WHERE FE.id_fonograma = :p1 AND FE.dsc_prompt IS NOT NULL"
                                          " ORDER BY FE.id_elemento"),
                           chave(idFonograma));
    QList<PromptRel> prompts;
    while (q.next())
        prompts << PromptRel{q.value(0).toString(), q.value(1).toString()};
    return prompts;
}

// Names of holders whose trimmed category code is 'E' or 'SE', from the phonogram's work and from
// the live works of its medley. UNION removes name-category pairs found in both, but a person
// under both codes appears twice. Names are ordered by category description, then name, and joined
// with " / "; none gives an empty string.
QString TDmRelFonograma::RetornaResponsavel(int idFonograma)
{
    QSqlQuery q = Sql::run(
        db(),
        QStringLiteral("SELECT nome_razao FROM ("
                       "SELECT DISTINCT P.nome_razao, C.desc_categoria"
                       "  FROM ISRC_fonograma_tb F"
                       "       INNER JOIN ISRC_obra_titular_tb OT ON OT.id_obra = F.id_obra"
                       "       INNER JOIN ISRC_titular_tb T ON T.id_titular = OT.id_titular"
                       "       INNER JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                       "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria"
                       " WHERE F.id_fonograma = :p1 AND OT.is_deleted = 0 AND trim(C.cod_categoria) IN ('E', 'SE')"
                       " UNION "
                       "SELECT DISTINCT P.nome_razao, C.desc_categoria"
                       "  FROM ISRC_fonograma_tb F"
                       "       INNER JOIN ISRC_poutporrit_obra_tb PO ON PO.id_poutporrit = F.id_poutporrit"
                       "       INNER JOIN ISRC_obra_titular_tb OT ON OT.id_obra = PO.id_obra"
                       "       INNER JOIN ISRC_titular_tb T ON T.id_titular = OT.id_titular"
                       "       INNER JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                       "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria"
                       " WHERE F.id_fonograma = :p2 AND OT.is_deleted = 0 AND PO.is_deleted = 0"
                       "   AND trim(C.cod_categoria) IN ('E', 'SE'))"
                       " ORDER BY desc_categoria COLLATE PTBR, nome_razao COLLATE PTBR"),
        chave(idFonograma, 2));
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes.join(QStringLiteral(" / "));
}

// Every element row of the phonogram as "element/tool", joined with " - ": two rows give "A/x -
// B/y", and a null tool leaves "A/".
QString TDmRelFonograma::UsoIag(int idFonograma)
{
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT EL.dsc_elemento, FO.dsc_ferramenta"
                                          "  FROM ISRC_fonograma_elemento_tb FO"
                                          "       INNER JOIN ISRC_elemento_tb EL ON EL.id_elemento = FO.id_elemento"
                                          " WHERE FO.id_fonograma = :p1"
                                          " ORDER BY FO.id_elemento"),
                           chave(idFonograma));
    QStringList pedacos;
    while (q.next())
        pedacos << q.value(0).toString() + u'/' + q.value(1).toString();
    return pedacos.join(QStringLiteral(" - "));
}

// Reads by column name, so any record with id_fonograma works, rows of PesquisaFonogramas
// included; a record without that column gives 0.
int TDmRelFonograma::idFonograma(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_fonograma")).toInt();
}
