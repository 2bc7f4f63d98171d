/*
 * Reads and writes a phonogram's holder rows (ISRC_fonograma_titular_tb) and computes their
 * shares. Look-ups return Linhas or small structs. Incluir, Alterar and Excluir write single rows.
 * The Grava and Recalcula methods combine a write with the share rules inside one outer
 * Transaction. Every calculation goes through calcula: CarregaLinhas loads the phonogram's live
 * rows with their category codes and instruments, a CalculoPercentual works on them in memory, and
 * GravacaoPercentuais writes back only the rows it reports as altered. The count and validation
 * helpers reload the rows on each call and keep nothing between calls.
 */
#include "phonograms/DmFonogramaTitular.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "phonograms/Categorias.h"

#include <QHash>
#include <QSqlError>

namespace {

// A phonogram's live rows with what the calculation needs of their category.
const QString selecaoLinhas = QStringLiteral(
    "SELECT FT.id_fonograma, FT.id_fonograma_titular, FT.id_titular, FT.id_categoria,"
    "       upper(trim(C.cod_categoria)), C.pct_max, FT.id_coletivo, FT.pct_participacao, FT.IND_CALC_AUTO"
    "  FROM ISRC_fonograma_titular_tb FT"
    "  JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
    " WHERE FT.is_deleted = 0");

// Their live instruments with the group and whether it counts.
const QString selecaoInstrumentos = QStringLiteral(
    "SELECT FTI.id_fonograma_titular, I.id_grupo_instrumento,"
    "       CASE WHEN G.ind_part_calc_musico_acomp = 'S' THEN 1 ELSE 0 END"
    "  FROM ISRC_fono_titular_instru_tb FTI"
    "  JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma_titular = FTI.id_fonograma_titular"
    "  JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento"
    "  JOIN ISRC_grupo_instrumento_tb G ON G.id_grupo_instrumento = I.id_grupo_instrumento"
    " WHERE FTI.is_deleted = 0 AND FT.is_deleted = 0");

// Reads positions, not names, so it must follow the column order of selecaoLinhas; column 0
// (id_fonograma) is not read. The category code is already trimmed and uppercased in SQL, so it
// compares directly with the Categoria codes.
LinhaTitular leLinha(const QSqlQuery& q)
{
    LinhaTitular l;
    l.idFonogramaTitular = q.value(1).toLongLong();
    l.idTitular = q.value(2).toLongLong();
    l.idCategoria = q.value(3).toLongLong();
    l.codCategoria = q.value(4).toString();
    l.pctMax = q.value(5).toDouble();
    l.idColetivo = q.value(6).toLongLong();
    l.pctNulo = q.value(7).isNull();
    l.pct = q.value(7).toDouble();
    l.calcAuto = Sql::isSet(q.value(8));
    return l;
}

// What an inclusion and an alteration write of a holder row, stamped now;
// `extras` adds the columns only one of them writes.
QVariantMap valoresLinha(const FonogramaTitular& linha, int id, const QVariantMap& extras = {})
{
    // A pseudonym id of 0 and an absent share are written as NULL, and every row is stamped with
    // the current time and user. QVariantMap::insert(map) overwrites existing keys, so extras can
    // both add columns and replace these.
    QVariantMap valores{{QStringLiteral(":id"), id},
                        {QStringLiteral(":titular"), linha.idTitular},
                        {QStringLiteral(":categoria"), linha.idCategoria},
                        {QStringLiteral(":pseudonimo"), Sql::nullIfZero(linha.idPseudonimo)},
                        {QStringLiteral(":pct"), Sql::nullIfAbsent(linha.pct)},
                        {QStringLiteral(":ini"), Sql::date(linha.iniContrato)},
                        {QStringLiteral(":fim"), Sql::date(linha.fimContrato)},
                        {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
                        {QStringLiteral(":usuario"), RetornaUsuario()}};
    valores.insert(extras);
    return valores;
}

} // namespace

// The LEFT JOINs keep rows that have no collective or no pseudonym, with NULL names. Rows come
// grouped by category, then collective, then key.
Linhas TDmFonogramaTitular::MostraDados(int iId)
{
    return lerLinhas(Sql::run(
        db(), QStringLiteral("SELECT FT.*, C.tp_direito, C.pct_max, C.cod_categoria, C.desc_categoria, P.nome_razao,"
                             "       P.id_pessoa, CO.nome AS NOME_COLETIVO, TP.pseudonimo"
                             "  FROM ISRC_fonograma_titular_tb FT"
                             "  JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                             "  JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular"
                             "  JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                             "  LEFT JOIN ISRC_coletivo_tb CO ON CO.id_coletivo = FT.id_coletivo"
                             "  LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = FT.id_pseudonimo"
                             " WHERE FT.id_fonograma = :id AND FT.is_deleted = 0"
                             " ORDER BY FT.id_categoria, FT.id_coletivo, FT.id_fonograma_titular"),
        {{QStringLiteral(":id"), iId}}));
}

// Columns the record lacks read as 0 or empty; id_pessoa, for example, is only present in rows
// from MostraDados. A NULL share leaves r.pct unset instead of 0.
FonogramaTitular TDmFonogramaTitular::registro(const QSqlRecord& linha)
{
    FonogramaTitular r;
    r.idFonogramaTitular = linha.value(QStringLiteral("id_fonograma_titular")).toInt();
    r.idFonograma = linha.value(QStringLiteral("id_fonograma")).toInt();
    r.idTitular = linha.value(QStringLiteral("id_titular")).toInt();
    r.idCategoria = linha.value(QStringLiteral("id_categoria")).toInt();
    r.idPseudonimo = linha.value(QStringLiteral("id_pseudonimo")).toInt();
    const QVariant pct = linha.value(QStringLiteral("pct_participacao"));
    if (!pct.isNull())
        r.pct = pct.toDouble();
    r.iniContrato = Sql::toDate(linha.value(QStringLiteral("dt_inicontrato")));
    r.fimContrato = Sql::toDate(linha.value(QStringLiteral("dt_fimcontrato")));
    r.calcAuto = Sql::isSet(linha.value(QStringLiteral("IND_CALC_AUTO")));
    r.idColetivo = linha.value(QStringLiteral("id_coletivo")).toInt();
    r.idPessoa = linha.value(QStringLiteral("id_pessoa")).toInt();
    return r;
}

CategoriaFonograma TDmFonogramaTitular::categoria(const QSqlRecord& linha)
{
    return {
        linha.value(QStringLiteral("id_categoria")).toInt(), linha.value(QStringLiteral("cod_categoria")).toString(),
        linha.value(QStringLiteral("desc_categoria")).toString(), linha.value(QStringLiteral("pct_max")).toDouble()};
}

// Each code gets its own placeholder, :c0 to :c8, and these are joined into the IN list. Only live
// categories of right type 'C' whose trimmed code is in the list come back.
Linhas TDmFonogramaTitular::MostraCategoria()
{
    // The categories a holder row may take: the producer and musician groups and the interpreter.
    using namespace Categoria;
    const QStringList codigos{CoroVoz,    Arranjador,  Regente,    Interprete, MusicoAcompanhante, ProdutorFonografico,
                              Licenciado, Licenciante, NaoDefinido};
    QStringList marcas;
    QVariantMap valores;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        marcas << QStringLiteral(":c%1").arg(i);
        valores.insert(marcas.last(), codigos.at(i));
    }
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT id_categoria, cod_categoria, desc_categoria, pct_max"
                                             "  FROM ISRC_categoria_tb"
                                             " WHERE is_deleted = 0 AND tp_direito = 'C'"
                                             "   AND trim(cod_categoria) IN (%1)"
                                             " ORDER BY desc_categoria COLLATE PTBR")
                                  .arg(marcas.join(QStringLiteral(", "))),
                              valores));
}

Linhas TDmFonogramaTitular::MostraTitular(int prIdTitular, int prIdPseudonimo)
{
    // With a pseudonym id, the plain JOIN demands that pseudonym and that it belong to the holder;
    // otherwise no row comes back. Without one, the LEFT JOIN on the principal still returns the
    // holder, with NULL pseudonym columns.
    QString pseudonimo = prIdPseudonimo != 0
                             ? QStringLiteral("TP.id_pseudonimo = :pseudonimo AND TP.id_titular = T.id_titular")
                             : QStringLiteral("TP.id_titular = T.id_titular AND TP.is_principal = 1");
    QVariantMap valores{{QStringLiteral(":titular"), prIdTitular}};
    if (prIdPseudonimo != 0)
        valores.insert(QStringLiteral(":pseudonimo"), prIdPseudonimo);
    // A pseudonym asked for must be the holder's; without one the principal may be missing.
    const QString juncao = prIdPseudonimo != 0 ? QStringLiteral(" JOIN ") : QStringLiteral(" LEFT JOIN ");
    // The holder and the person must be live, and the person must be an interpreter, a musician or
    // a phonographic producer. When several principal pseudonyms match, LIMIT 1 keeps the one with
    // the lowest id.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT T.id_titular, P.id_pessoa, P.nome_razao, TP.id_pseudonimo,"
                                             "       TP.pseudonimo"
                                             "  FROM ISRC_titular_tb T"
                                             "  JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa") +
                                  juncao + QStringLiteral("ISRC_titular_pseudonimo_tb TP ON ") + pseudonimo +
                                  QStringLiteral(" WHERE T.id_titular = :titular AND T.is_deleted = 0"
                                                 "   AND P.is_deleted = 0"
                                                 "   AND (P.is_interprete = 1 OR P.is_musico = 1"
                                                 "        OR P.is_produtor_fono = 1)"
                                                 " ORDER BY TP.id_pseudonimo LIMIT 1"),
                              valores));
}

// Nothing when MostraTitular finds no row. NULL pseudonym columns become 0 and an empty text.
std::optional<TitularFonograma> TDmFonogramaTitular::LeTitular(int idTitular, int idPseudonimo)
{
    const Linhas linhas = MostraTitular(idTitular, idPseudonimo);
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.at(0);
    return TitularFonograma{r.value(QStringLiteral("id_titular")).toInt(), r.value(QStringLiteral("id_pessoa")).toInt(),
                            r.value(QStringLiteral("nome_razao")).toString(),
                            r.value(QStringLiteral("id_pseudonimo")).toInt(),
                            r.value(QStringLiteral("pseudonimo")).toString()};
}

// A holder that is not found gives " ()". Otherwise the result is the trimmed name followed by the
// pseudonym in parentheses, for example "Maria (Mari)". The pseudonym is shown only when a nonzero
// id was passed, and reads empty when that id matches no pseudonym.
QString TDmFonogramaTitular::PegaNomeTitular(int prIdTitular, int prIdPseudonimo)
{
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT P.nome_razao,"
                                          "       (SELECT TP.pseudonimo FROM ISRC_titular_pseudonimo_tb TP"
                                          "         WHERE TP.id_pseudonimo = :pseudonimo)"
                                          "  FROM ISRC_titular_tb T JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                          " WHERE T.id_titular = :titular"),
                           {{QStringLiteral(":titular"), prIdTitular}, {QStringLiteral(":pseudonimo"), prIdPseudonimo}});
    if (!q.next())
        return QStringLiteral(" ()");
    const QString pseudonimo = prIdPseudonimo != 0 ? q.value(1).toString().trimmed() : QString();
    return q.value(0).toString().trimmed() + QStringLiteral(" (") + pseudonimo + QStringLiteral(")");
}

bool TDmFonogramaTitular::TitularEhCategoria(int iIdFonograma, int iIdTitular, int iIdCategoria)
{
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_fonograma_titular_tb"
                                      " WHERE id_fonograma = :fonograma AND id_titular = :titular"
                                      "   AND id_categoria = :categoria AND is_deleted = 0"),
                       {{QStringLiteral(":fonograma"), iIdFonograma},
                        {QStringLiteral(":titular"), iIdTitular},
                        {QStringLiteral(":categoria"), iIdCategoria}});
}

// Looks for another live row of the same holder in the category, with the code compared trimmed
// and in upper case. On Alteracao the edited row is excluded, so it is not counted as its own
// duplicate.
bool TDmFonogramaTitular::VerificaDuplicidadePF_LI(int pIdFonogramaTitular, int pIdFonograma, int pIdTitular,
                                                   const QString& pCategoria, Operacao operacao)
{
    QString consulta = QStringLiteral("SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                                      "  JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                                      " WHERE FT.id_fonograma = :fonograma AND FT.id_titular = :titular"
                                      "   AND upper(trim(C.cod_categoria)) = :codigo AND FT.is_deleted = 0");
    QVariantMap valores{{QStringLiteral(":fonograma"), pIdFonograma},
                        {QStringLiteral(":titular"), pIdTitular},
                        {QStringLiteral(":codigo"), pCategoria.trimmed().toUpper()}};
    if (operacao == Operacao::Alteracao) {
        consulta += QStringLiteral(" AND FT.id_fonograma_titular <> :linha");
        valores.insert(QStringLiteral(":linha"), pIdFonogramaTitular);
    }
    return Sql::exists(db(), consulta, valores);
}

// Answers false only when both cpf_cnpj and cod_kemo are blank and the holder is national. A
// holder that is not found answers true.
bool TDmFonogramaTitular::VerificaCpfCnpj(int iId)
{
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT P.cpf_cnpj, P.cod_kemo, T.is_nacional"
                                          "  FROM ISRC_titular_tb T JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                          " WHERE T.id_titular = :id"),
                           {{QStringLiteral(":id"), iId}});
    if (!q.next())
        return true;
    return !(q.value(0).toString().trimmed().isEmpty() && q.value(1).toString().trimmed().isEmpty() &&
             Sql::isSet(q.value(2)));
}

// iId is a person id given as text; text that is not a number answers false. Otherwise it answers
// true when that person is the live parameters' producer and has a holder record.
bool TDmFonogramaTitular::RetornaIdProdutor(const QString& iId)
{
    bool numero = false;
    const int idPessoa = iId.trimmed().toInt(&numero);
    if (!numero)
        return false;
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_parametro_tb PA"
                                      "  JOIN ISRC_titular_tb T ON T.id_pessoa = PA.id_produtor_fonografico"
                                      " WHERE PA.is_deleted = 0 AND PA.id_produtor_fonografico = :pessoa"),
                       {{QStringLiteral(":pessoa"), idPessoa}});
}

// The same test as RetornaIdProdutor, reached through the holder id instead of the person id.
bool TDmFonogramaTitular::TitularEhProdutor(int idTitular)
{
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_parametro_tb PA"
                                      "  JOIN ISRC_titular_tb T ON T.id_pessoa = PA.id_produtor_fonografico"
                                      " WHERE PA.is_deleted = 0 AND T.id_titular = :titular"),
                       {{QStringLiteral(":titular"), idTitular}});
}

// Any instrument row counts against the test, including a deleted one, because the NOT EXISTS does
// not look at is_deleted.
bool TDmFonogramaTitular::ExisteMASemInstrumento(int pIdFonograma)
{
    return Sql::exists(
        db(),
        QStringLiteral("SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                       "  JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                       " WHERE FT.id_fonograma = :id AND FT.is_deleted = 0"
                       "   AND upper(trim(C.cod_categoria)) = :musico"
                       "   AND NOT EXISTS (SELECT 1 FROM ISRC_fono_titular_instru_tb FTI"
                       "                    WHERE FTI.id_fonograma_titular = FT.id_fonograma_titular)"),
        {{QStringLiteral(":id"), pIdFonograma}, {QStringLiteral(":musico"), Categoria::MusicoAcompanhante}});
}

// ORDER BY is_deleted <> 0 puts live categories first, then the lowest id, so a deleted category
// with that code is used only when no live one exists.
int TDmFonogramaTitular::RetornaIdCategoria(const QString& codigo)
{
    return Sql::value(db(),
                      QStringLiteral("SELECT id_categoria FROM ISRC_categoria_tb"
                                     " WHERE upper(trim(cod_categoria)) = :codigo AND tp_direito = 'C'"
                                     " ORDER BY is_deleted <> 0, id_categoria LIMIT 1"),
                      {{QStringLiteral(":codigo"), codigo.trimmed().toUpper()}})
        .toInt();
}

int TDmFonogramaTitular::NewId()
{
    return proximoId(QStringLiteral("id_fonograma_titular"));
}

// Opens its own transaction. The NewId counter draw happens inside it, before the insert.
int TDmFonogramaTitular::Incluir(const FonogramaTitular& linha)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    const int id = NewId();
    Sql::run(banco,
             QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular,"
                            " id_categoria, id_pseudonimo, pct_participacao, dt_inicontrato, dt_fimcontrato,"
                            " IND_CALC_AUTO, dt_inclusao, usuario, is_deleted)"
                            " VALUES (:id, :fonograma, :titular, :categoria, :pseudonimo, :pct, :ini, :fim, :auto,"
                            " :agora, :usuario, 0)"),
             valoresLinha(linha, id,
                          {{QStringLiteral(":fonograma"), linha.idFonograma},
                           {QStringLiteral(":auto"), Sql::flag(linha.calcAuto)}}));
    transacao.commitOrThrow();
    return id;
}

// IND_CALC_AUTO is set to 0 here, so a row edited by hand drops out of the automatic calculation.
void TDmFonogramaTitular::Alterar(const FonogramaTitular& linha)
{
    // The pseudonym goes with the holder: a holder without one must not
    // inherit the previous holder's.
    Sql::runOnRow(db(),
                  QStringLiteral("UPDATE ISRC_fonograma_titular_tb"
                                 "   SET id_titular = :titular, id_categoria = :categoria, pct_participacao = :pct,"
                                 "       dt_inicontrato = :ini, dt_fimcontrato = :fim, IND_CALC_AUTO = 0,"
                                 "       id_pseudonimo = :pseudonimo,"
                                 "       dt_alteracao = :agora, usuario = :usuario"
                                 " WHERE id_fonograma_titular = :id"),
                  valoresLinha(linha, linha.idFonogramaTitular));
}

// Deletes every instrument row of that holder row key, deleted ones included.
void TDmFonogramaTitular::RemInstrumentosMA(int codTitular)
{
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb WHERE id_fonograma_titular = :id"),
             {{QStringLiteral(":id"), codTitular}});
}

// The instruments go first, then the holder row, so no instrument is left hanging on a removed
// key.
void TDmFonogramaTitular::Excluir(int iId)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    RemInstrumentosMA(iId);
    Sql::runOnRow(banco, QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = :id"),
                  {{QStringLiteral(":id"), iId}});
    transacao.commitOrThrow();
}

// Acts only when a licensee row exists. It then recalculates the producer group with the pool that
// depends on whether the phonogram has accompanying musicians. Each QtdCategoria call reloads the
// rows.
void TDmFonogramaTitular::RegraLicenciado(int idFonograma)
{
    if (QtdCategoria(Categoria::Licenciado, idFonograma) > 0)
        CalcProdFono(idFonograma, QtdCategoria(Categoria::MusicoAcompanhante, idFonograma) < 1
                                      ? CalculoPercentual::poolSemMusicos
                                      : CalculoPercentual::poolComMusicos);
}

// The insert and the licensee rule run inside one outer transaction, and the rule runs after the
// insert so it counts the new row.
int TDmFonogramaTitular::GravaInclusao(const FonogramaTitular& linha)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    const int id = Incluir(linha);
    RegraLicenciado(linha.idFonograma);
    transacao.commitOrThrow();
    return id;
}

// Alterar runs first so the recalculations read the new values. When the row is not a musician,
// its instruments are removed, since only accompanying-musician rows keep instruments.
void TDmFonogramaTitular::GravaAlteracao(const FonogramaTitular& linha, bool musico)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    Alterar(linha);
    if (musico)
        CalcMusicoAcomp(linha.idFonograma);
    else
        RemInstrumentosMA(linha.idFonogramaTitular);
    RegraLicenciado(linha.idFonograma);
    transacao.commitOrThrow();
}

void TDmFonogramaTitular::RecalculaMusicos(int idFonograma)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    CalcMusicoAcomp(idFonograma);
    RegraLicenciado(idFonograma);
    transacao.commitOrThrow();
}

// Works on the caller's connection and adds no transaction of its own around the list; each
// phonogram's calculation commits through calcula.
void TDmFonogramaTitular::RecalculaFonogramas(const QSqlDatabase& banco, const QList<int>& fonogramas)
{
    TDmFonogramaTitular dm(banco);
    for (const int id : fonogramas)
        dm.CalcMusicoAcomp(id);
}

// The share is fixed at 16.6 and calcAuto is set, so this row can be adjusted by the automatic
// calculation afterwards.
int TDmFonogramaTitular::IncluiMusicoPadrao(int idFonograma, int idTitularMusico)
{
    FonogramaTitular linha;
    linha.idFonograma = idFonograma;
    linha.idTitular = idTitularMusico;
    // The default musician is reserved for the undeclared-musician category;
    // attached as an accompanying musician he would fail the later checks.
    linha.idCategoria = RetornaIdCategoria(Categoria::NaoDefinido);
    linha.pct = 16.6;
    linha.calcAuto = true;
    return Incluir(linha);
}

// Instruments are loaded first, in one query, into a hash keyed by holder row. A row without
// instruments gets an empty list from QHash::value. The rows come back in key order.
std::vector<LinhaTitular> TDmFonogramaTitular::CarregaLinhas(int idFonograma)
{
    QSqlDatabase banco = db();
    const QVariantMap id{{QStringLiteral(":id"), idFonograma}};
    const QHash<qint64, QList<InstrumentoTitular>> instrumentos = InstrumentosPorLinha(idFonograma);
    QSqlQuery q = Sql::run(
        banco, selecaoLinhas + QStringLiteral(" AND FT.id_fonograma = :id ORDER BY FT.id_fonograma_titular"), id);
    std::vector<LinhaTitular> linhas;
    while (q.next()) {
        LinhaTitular l = leLinha(q);
        l.instrumentos = instrumentos.value(l.idFonogramaTitular);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Each of these counting and validation helpers reloads the rows from the database and asks a
// fresh CalculoPercentual.
int TDmFonogramaTitular::QtdCategoria(const QString& categoria, int idFonograma)
{
    return CalculoPercentual(CarregaLinhas(idFonograma)).QtdCategoria(categoria);
}

int TDmFonogramaTitular::QtdCompoeColetivo(int idColetivo, int idFonograma)
{
    return CalculoPercentual(CarregaLinhas(idFonograma)).QtdCompoeColetivo(idColetivo);
}

double TDmFonogramaTitular::PctCategoria(const QString& sglCat, int idFonograma)
{
    return CalculoPercentual(CarregaLinhas(idFonograma)).PctCategoria(sglCat);
}

int TDmFonogramaTitular::RetornaTotalTitularCategoriaMA(int iIdFonograma)
{
    return CalculoPercentual(CarregaLinhas(iIdFonograma)).RetornaTotalTitularCategoriaMA();
}

int TDmFonogramaTitular::DescobreFatorPctTitularMA(int pCodFonograma, int pCodTitular, int pCodCategoria)
{
    return CalculoPercentual(CarregaLinhas(pCodFonograma)).DescobreFatorPctTitularMA(pCodTitular, pCodCategoria);
}

ValidacaoCategorias TDmFonogramaTitular::ValidarCategorias(int iIdFonograma)
{
    return CalculoPercentual(CarregaLinhas(iIdFonograma)).ValidarCategorias();
}

// Adds one message for each group that failed, in the order producer, interpreter, musician; "\r"
// separates the two sentences of each message. A validation that passes yields an empty list.
QStringList TDmFonogramaTitular::mensagens(const ValidacaoCategorias& validacao)
{
    QStringList textos;
    const QString texto = QStringLiteral(
        "O percentual na categoria %1 está incorreto!\rPor favor corrija o percentual ou use o cálculo automático.");
    if (!validacao.produtorOk)
        textos << texto.arg(QStringLiteral("Produtor Fonográfico"));
    if (!validacao.interpreteOk)
        textos << texto.arg(QStringLiteral("Intérprete"));
    if (!validacao.musicoOk)
        textos << texto.arg(QStringLiteral("Músico Executante"));
    return textos;
}

// Without an id, it returns the instruments of every phonogram. Each entry carries the
// instrument's group and whether the group's ind_part_calc_musico_acomp is 'S'.
QHash<qint64, QList<InstrumentoTitular>> TDmFonogramaTitular::InstrumentosPorLinha(std::optional<int> idFonograma)
{
    QVariantMap valores;
    QString consulta = selecaoInstrumentos;
    if (idFonograma) {
        consulta += QStringLiteral(" AND FT.id_fonograma = :id");
        valores.insert(QStringLiteral(":id"), *idFonograma);
    }
    QSqlQuery q = Sql::run(db(), consulta, valores);
    QHash<qint64, QList<InstrumentoTitular>> porLinha;
    while (q.next())
        porLinha[q.value(0).toLongLong()].append({q.value(1).toLongLong(), q.value(2).toInt() != 0});
    return porLinha;
}

// The statement is prepared once, and the timestamp is taken at construction, so every row written
// by one instance gets the same dt_alteracao.
GravacaoPercentuais::GravacaoPercentuais(const QSqlDatabase& db)
    : m_update(db, QStringLiteral("UPDATE ISRC_fonograma_titular_tb"
                                  "   SET pct_participacao = :pct, IND_CALC_AUTO = :auto, dt_alteracao = :agora"
                                  " WHERE id_fonograma_titular = :id")),
      m_agora(Sql::dateTime(Clock::now()))
{}

void GravacaoPercentuais::grava(const std::vector<LinhaTitular>& alteradas)
{
    for (const LinhaTitular& linha : alteradas)
        m_update.run({{QStringLiteral(":pct"), linha.pct},
                      {QStringLiteral(":auto"), Sql::flag(linha.calcAuto)},
                      {QStringLiteral(":agora"), m_agora},
                      {QStringLiteral(":id"), linha.idFonogramaTitular}});
}

// When nothing was altered, no statement is prepared and nothing is written.
void TDmFonogramaTitular::gravaAlteradas(const std::vector<LinhaTitular>& alteradas)
{
    if (!alteradas.empty())
        GravacaoPercentuais(db()).grava(alteradas);
}

// Runs the same sequence for every calculation: load the live rows, let the step change them in
// memory, write only the altered rows, commit. If the step or the write throws, the commit is
// never reached.
template <typename Passo> void TDmFonogramaTitular::calcula(int idFonograma, Passo passo)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    CalculoPercentual calculo(CarregaLinhas(idFonograma));
    passo(calculo);
    gravaAlteradas(calculo.alteradas());
    transacao.commitOrThrow();
}

void TDmFonogramaTitular::CalcProdFono(int idFonograma, double pctTot)
{
    calcula(idFonograma, [&](CalculoPercentual& c) { c.CalcProdFono(pctTot); });
}

void TDmFonogramaTitular::CalcInterprete(int idFonograma, double pct)
{
    calcula(idFonograma, [&](CalculoPercentual& c) { c.CalcInterprete(pct); });
}

void TDmFonogramaTitular::CalcMusicoAcomp(int idFonograma)
{
    calcula(idFonograma, [](CalculoPercentual& c) { c.CalcMusicoAcomp(); });
}

void TDmFonogramaTitular::CalcularPercentual(int idFonograma)
{
    calcula(idFonograma, [](CalculoPercentual& c) { c.CalcularPercentual(); });
}

// The pool is chosen once, from the musician count before any step runs. The steps then share one
// in-memory calculation in the order producer, interpreter, musician, so each step sees the
// results of the earlier ones. The musician step is skipped when there are no musician rows, even
// if it was asked for.
void TDmFonogramaTitular::CalculaGrupos(int idFonograma, bool produtor, bool interprete, bool musico)
{
    calcula(idFonograma, [&](CalculoPercentual& c) {
        const bool comMusicos = c.QtdCategoria(Categoria::MusicoAcompanhante) > 0;
        const double pool = comMusicos ? CalculoPercentual::poolComMusicos : CalculoPercentual::poolSemMusicos;
        if (produtor)
            c.CalcProdFono(pool);
        if (interprete)
            c.CalcInterprete(pool);
        if (musico && comMusicos)
            c.CalcMusicoAcomp();
    });
}

// Passes the category code and total straight to CalculoPercentual, inside the same load, compute
// and write sequence as the other calculations.
void TDmFonogramaTitular::AcertaResiduoPorCat(const QString& sglCategoria, int idFonograma, double pctTotal)
{
    calcula(idFonograma, [&](CalculoPercentual& c) { c.AcertaResiduoPorCat(sglCategoria, pctTotal); });
}
