#include "phonograms/DmIsrc.h"

#include "core/Sql.h"

#include <QSet>
#include <QSqlQuery>

ProximoIsrc TDmIsrc::Proximo(bool avancaContador)
{
    QSqlDatabase db = this->db();
    // The first row of the table, deleted or not, as the counter has always been read.
    QSqlQuery parametro = Sql::run(db, QStringLiteral("SELECT P.sgl_radical_IFPI, P.sgl_IFPI, P.ano_base, P.seq_ISRC"
                                                      "  FROM ISRC_parametro_tb P"
                                                      " ORDER BY P.id_parametro"
                                                      " LIMIT 1"));
    if (!parametro.next())
        return {};
    const QString pais = parametro.value(0).toString();
    const QString registrante = parametro.value(1).toString();
    const int anoBase = parametro.value(2).toInt();
    const qint64 seq = parametro.value(3).toLongLong();

    // The codes already held under this prefix and year, read once: the same
    // answers as asking Existe for each candidate, without one query per step.
    // The prefix is what the row's parts make, whatever their lengths, so that
    // no designation digit falls into it; candidates are then matched whole.
    const QString prefixo = Isrc::monta(pais, registrante, anoBase, 0).chopped(5);
    QSqlQuery tomados =
        Sql::run(db,
                 QStringLiteral("SELECT upper(Cod_ISRC) FROM ISRC_fonograma_tb"
                                " WHERE is_deleted = 0 AND upper(substr(Cod_ISRC, 1, :tamanho)) = :prefixo"),
                 {{QStringLiteral(":tamanho"), prefixo.size()}, {QStringLiteral(":prefixo"), prefixo}});
    QSet<QString> ocupados;
    while (tomados.next())
        ocupados.insert(tomados.value(0).toString());

    qint64 n = seq + 1;
    QString candidato = Isrc::monta(pais, registrante, anoBase, n);
    int saltos = 0;
    // The designation wraps after 99999, so the candidates repeat after
    // 100000 steps: by then every one of them was found taken.
    while (ocupados.contains(candidato.toUpper())) {
        if (saltos == Isrc::maiorDesignacao)
            return {QString(), std::nullopt, true, anoBase};
        ++n;
        ++saltos;
        candidato = Isrc::monta(pais, registrante, anoBase, n);
    }
    if (avancaContador && saltos > 0)
        Sql::run(db, QStringLiteral("UPDATE ISRC_parametro_tb SET seq_ISRC = coalesce(seq_ISRC, 0) + :saltos"),
                 {{QStringLiteral(":saltos"), saltos}});
    return {candidato, Isrc::parse(candidato), false, anoBase};
}

bool TDmIsrc::Existe(const QString& codigo, int excetoFonograma)
{
    if (codigo.isEmpty())
        return false;
    QString consulta =
        QStringLiteral("SELECT Cod_ISRC FROM ISRC_fonograma_tb WHERE is_deleted = 0 AND Cod_ISRC = :codigo");
    QVariantMap valores{{QStringLiteral(":codigo"), codigo}};
    if (excetoFonograma != 0) {
        consulta += QStringLiteral(" AND id_fonograma <> :id");
        valores.insert(QStringLiteral(":id"), excetoFonograma);
    }
    return Sql::exists(db(), consulta, valores);
}

bool TDmIsrc::ValidaRadical(const QString& radical, const QString& pais)
{
    QString consulta = QStringLiteral("SELECT count(*) AS qtde"
                                      "  FROM ISRC_pais_tb AS p"
                                      "  LEFT JOIN ISRC_pais_grupo_tb AS pg"
                                      "    ON p.sigla = pg.sgl_pais"
                                      " WHERE (p.sigla = :radical OR pg.sgl_pais_grupo = :radical)");
    QVariantMap valores{{QStringLiteral(":radical"), radical}};
    if (!pais.isEmpty()) {
        consulta += QStringLiteral(" AND p.sigla = :pais");
        valores.insert(QStringLiteral(":pais"), pais);
    }
    return Sql::value(db(), consulta, valores).toInt() > 0;
}

int TDmIsrc::AnoBase()
{
    return Sql::value(db(), QStringLiteral("SELECT P.ano_base FROM ISRC_parametro_tb P WHERE P.is_deleted = 0"))
        .toInt();
}

QString TDmIsrc::mensagemEsgotado(int anoBase)
{
    return QStringLiteral("Não há mais códigos ISRC livres para o ANO BASE %1 !").arg(anoBase);
}
