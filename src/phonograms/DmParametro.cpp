/*
 * Reads and writes the producer's parameter row in ISRC_parametro_tb, and lists the producers and
 * countries the parameters window picks from. MostraDados, RetornaIdProdutor and avisoAnoBase look
 * only at live rows (is_deleted = 0), while isJaExiste counts any row, deleted ones included.
 * MostraProdutor uses isJaExiste to choose between the stored producer and every person marked as
 * producer. Grava updates the row named by idParametro and builds its SET list from the parts the
 * change carries, so absent optional parts leave their columns as stored.
 */
#include "phonograms/DmParametro.h"

#include "core/Clock.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

// With several live rows, the one with the lowest id_parametro is the one read; the others are
// ignored.
std::optional<Parametro> TDmParametro::MostraDados()
{
    QSqlQuery consulta = Sql::run(
        db(),
        QStringLiteral("SELECT id_parametro, id_produtor_fonografico, id_pais, sgl_radical_IFPI, sgl_IFPI, ano_base,"
                       " seq_ISRC FROM ISRC_parametro_tb WHERE is_deleted = 0 ORDER BY id_parametro"));
    // No live row gives nullopt even when deleted rows exist, which is the case where isJaExiste
    // is still true.
    if (!consulta.next())
        return std::nullopt;
    Parametro p;
    p.idParametro = consulta.value(0).toInt();
    p.idProdutorFonografico = consulta.value(1).toInt();
    p.idPais = consulta.value(2).toInt();
    p.sglRadicalIfpi = consulta.value(3).toString();
    p.sglIfpi = consulta.value(4).toString();
    p.anoBase = consulta.value(5).toInt();
    p.seqIsrc = consulta.value(6).toInt();
    return p;
}

Linhas TDmParametro::MostraProdutor()
{
    // The join branch follows isJaExiste, so a table holding only a deleted parameter row still
    // lists the producer joined to that row. The join does not filter PAR.is_deleted.
    const QString consulta =
        isJaExiste() ? QStringLiteral("SELECT PES.id_pessoa, PES.nome_razao, PES.cpf_cnpj"
                                      "  FROM ISRC_pessoa_tb PES"
                                      " INNER JOIN ISRC_parametro_tb PAR ON PES.id_pessoa = PAR.id_produtor_fonografico"
                                      " WHERE PES.is_deleted = 0"
                                      " ORDER BY PES.nome_razao COLLATE PTBR")
                     : QStringLiteral("SELECT PES.id_pessoa, PES.nome_razao, PES.cpf_cnpj"
                                      "  FROM ISRC_pessoa_tb PES"
                                      " WHERE PES.is_deleted = 0 AND PES.is_produtor_fono = 1"
                                      " ORDER BY PES.nome_razao COLLATE PTBR");
    return lerLinhas(Sql::run(db(), consulta));
}

Linhas TDmParametro::MostraPais()
{
    return lerLinhas(Sql::run(
        db(), QStringLiteral(
                  "SELECT id_pais, sigla, nome FROM ISRC_pais_tb WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR")));
}

// Reads by column name, so the record must come from a select with MostraPais's column names.
TDmParametro::Pais TDmParametro::pais(const QSqlRecord& linha)
{
    return {linha.value(QStringLiteral("id_pais")).toInt(), linha.value(QStringLiteral("sigla")).toString(),
            linha.value(QStringLiteral("nome")).toString()};
}

int TDmParametro::NewId(const QString& sId)
{
    return proximoId(sId);
}

bool TDmParametro::isJaExiste()
{
    // Has no is_deleted filter, unlike the other readers here.
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_parametro_tb"));
}

int TDmParametro::RetornaIdProdutor()
{
    return Sql::value(
               db(), QStringLiteral("SELECT P.id_produtor_fonografico FROM ISRC_parametro_tb P WHERE P.is_deleted = 0"))
        .toInt();
}

// Radical, sigla, base year, timestamp and user are always written. For example, with
// zeraSequencia set, idPais 5 and no producer, the SET list ends "usuario = :usuario, seq_ISRC =
// 0, id_pais = :pais".
void TDmParametro::Grava(const AlteracaoParametro& alteracao)
{
    // Columns whose value could not be located keep what is stored.
    QString atribuicoes = QStringLiteral("sgl_radical_IFPI = :radical, sgl_IFPI = :sigla, ano_base = :ano,"
                                         " dt_alteracao = :agora, usuario = :usuario");
    // The WHERE matches id_parametro alone, so a deleted row with that id is updated too.
    QVariantMap valores{
        {QStringLiteral(":radical"), alteracao.sglRadicalIfpi},
        {QStringLiteral(":sigla"), alteracao.sglIfpi},
        {QStringLiteral(":ano"), alteracao.anoBase},
        {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
        {QStringLiteral(":usuario"), RetornaUsuario()},
        {QStringLiteral(":id"), alteracao.idParametro},
    };
    // seq_ISRC is reset as a literal, not a bound value, and only when the base year changes.
    if (alteracao.zeraSequencia)
        atribuicoes += QStringLiteral(", seq_ISRC = 0");
    if (alteracao.idProdutorFonografico) {
        atribuicoes += QStringLiteral(", id_produtor_fonografico = :produtor");
        valores.insert(QStringLiteral(":produtor"), *alteracao.idProdutorFonografico);
    }
    if (alteracao.idPais) {
        atribuicoes += QStringLiteral(", id_pais = :pais");
        valores.insert(QStringLiteral(":pais"), *alteracao.idPais);
    }
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_parametro_tb SET ") + atribuicoes +
                 QStringLiteral(" WHERE id_parametro = :id"),
             valores);
}

QString TDmParametro::avisoAnoBase(const QDate& hoje)
{
    // Start-up asks this before the schema upgrade, so only a column every version of the table has is read.
    QSqlQuery parametro =
        Sql::run(db(), QStringLiteral("SELECT ano_base FROM ISRC_parametro_tb WHERE is_deleted = 0 "
                                                       "ORDER BY id_parametro"));
    // Both a missing live row and a base year equal to the year of hoje give the empty answer. A
    // base year one behind today's year gives the warning.
    if (!parametro.next() || parametro.value(0).toInt() == hoje.year())
        return {};
    return QStringLiteral("Favor atualizar ANO BASE no menu Administração!");
}
