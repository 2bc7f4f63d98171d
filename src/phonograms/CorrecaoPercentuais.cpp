/*
 * Recalculates the holder shares of every phonogram and writes back only the rows the calculation
 * changes. The phonogram ids and all live holder rows are read up front, each row with its
 * category code, ceiling and instruments. Each phonogram's rows then go through CalculoPercentual,
 * and GravacaoPercentuais writes the rows it reports as altered. Work is committed in batches of
 * lote phonograms, with each written phonogram under a nested Transaction. The first refused write
 * ends the run once the earlier phonograms of its batch are committed, and ResultadoCorrecao
 * carries the counts and the error.
 */
#include "phonograms/CorrecaoPercentuais.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "phonograms/CalculoPercentual.h"
#include "phonograms/DmFonogramaTitular.h"

#include <QHash>
#include <QList>

namespace {

// Phonograms are written in batches, one transaction each.
constexpr int lote = 2000;

// A category as looked up by id: the query trims and upper-cases its code, and its ceiling is read
// as a double.
struct Categoria
{
    QString codigo;
    double pctMax = 0;
};

// Ids come from the holder table with no deleted filter, so a phonogram whose rows are all deleted
// is still counted and visited; it then has no entry in linhasPorFonograma.
QList<qint64> fonogramas(const QSqlDatabase& db)
{
    QList<qint64> ids;
    QSqlQuery q = Sql::run(
        db, QStringLiteral("SELECT DISTINCT id_fonograma FROM ISRC_fonograma_titular_tb ORDER BY id_fonograma"));
    while (q.next())
        ids.append(q.value(0).toLongLong());
    return ids;
}

QHash<qint64, Categoria> categorias(const QSqlDatabase& db)
{
    QHash<qint64, Categoria> porId;
    QSqlQuery q =
        Sql::run(db, QStringLiteral("SELECT id_categoria, upper(trim(cod_categoria)), pct_max FROM ISRC_categoria_tb"));
    while (q.next())
        porId.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toDouble()});
    return porId;
}

// Every live row with its category and instruments, by phonogram: the run
// then touches the database only to write.
QHash<qint64, std::vector<LinhaTitular>> linhasPorFonograma(const QSqlDatabase& db)
{
    const QHash<qint64, Categoria> porId = categorias(db);
    const QHash<qint64, QList<InstrumentoTitular>> instrumentos = TDmFonogramaTitular(db).InstrumentosPorLinha();
    QHash<qint64, std::vector<LinhaTitular>> porFonograma;
    QSqlQuery q = Sql::run(db, QStringLiteral("SELECT id_fonograma, id_fonograma_titular, id_titular, id_categoria,"
                                              "       id_coletivo, pct_participacao, IND_CALC_AUTO"
                                              "  FROM ISRC_fonograma_titular_tb WHERE is_deleted = 0"));
    while (q.next()) {
        const auto categoria = porId.constFind(q.value(3).toLongLong());
        // Skipping here means the row is neither recalculated nor written, while the rest of its
        // phonogram still is.
        if (categoria == porId.cend())
            continue; // a row of no known category belongs to no group
        LinhaTitular l;
        l.idFonogramaTitular = q.value(1).toLongLong();
        l.idTitular = q.value(2).toLongLong();
        l.idCategoria = categoria.key();
        l.codCategoria = categoria->codigo;
        l.pctMax = categoria->pctMax;
        l.idColetivo = q.value(4).toLongLong();
        const QVariant pct = q.value(5);
        l.pctNulo = pct.isNull();
        l.pct = pct.toDouble();
        l.calcAuto = Sql::isSet(q.value(6));
        l.instrumentos = instrumentos.value(l.idFonogramaTitular);
        // operator[] creates the phonogram's vector on its first row.
        porFonograma[q.value(0).toLongLong()].push_back(std::move(l));
    }
    return porFonograma;
}

} // namespace

ResultadoCorrecao CorrecaoPercentuais::Executa(const std::function<void(int, int)>& progresso)
{
    ResultadoCorrecao resultado;
    QSqlDatabase banco = db();
    try {
        const QList<qint64> ids = fonogramas(banco);
        resultado.total = static_cast<int>(ids.size());
        // Reported before the holder rows are loaded, so the caller has the total while the bulk
        // read runs.
        if (progresso)
            progresso(0, resultado.total);
        QHash<qint64, std::vector<LinhaTitular>> porFonograma = linhasPorFonograma(banco);

        GravacaoPercentuais gravacao(banco);
        for (qsizetype inicio = 0; inicio < ids.size(); inicio += lote) {
            Transaction transacao(banco);
            QString falha;
            // With 4500 ids the batches are [0,2000), [2000,4000) and [4000,4500); the min keeps
            // the last one inside the list.
            const qsizetype fim = std::min<qsizetype>(inicio + lote, ids.size());
            int feitosNoLote = 0;
            int alteradosNoLote = 0;
            for (qsizetype i = inicio; i < fim; ++i) {
                const qint64 id = ids.at(i);
                // take moves the rows out of the hash, so memory shrinks as the run advances; an
                // id with no live rows yields an empty vector.
                CalculoPercentual calculo(porFonograma.take(id));
                calculo.CalcularPercentual();
                const std::vector<LinhaTitular> alteradas = calculo.alteradas();
                // A phonogram whose recalculation changes nothing is not written but still counts
                // as done.
                if (!alteradas.empty()) {
                    // Each phonogram inside a guard of its own: a refused
                    // write takes back only that phonogram's rows.
                    Transaction fonograma(banco);
                    try {
                        gravacao.grava(alteradas);
                    } catch (const DatabaseError& erro) {
                        falha = erro.text();
                        resultado.idFalhou = id;
                        // The break comes before feitosNoLote is counted, so corrigidos covers
                        // only the phonograms before the failed one; the nested guard is left
                        // without commitOrThrow.
                        break;
                    }
                    // This commit sits outside the inner try, so if it throws the outer catch
                    // handles it and idFalhou stays unset.
                    fonograma.commitOrThrow();
                    ++alteradosNoLote;
                }
                ++feitosNoLote;
                if (progresso)
                    progresso(resultado.corrigidos + feitosNoLote, resultado.total);
            }
            // The batch is committed even after a failure, so the phonograms before the failed one
            // keep their new shares. A throw here reaches the outer catch before this batch is
            // added to corrigidos and alterados.
            transacao.commitOrThrow();
            resultado.corrigidos += feitosNoLote;
            resultado.alterados += alteradosNoLote;
            if (!falha.isEmpty()) {
                resultado.erro = falha;
                return resultado;
            }
        }
    } catch (const DatabaseError& erro) {
        // Any DatabaseError from the initial reads or a commit ends the run; the counts already
        // added stay as they are.
        resultado.erro = erro.text();
    }
    return resultado;
}
