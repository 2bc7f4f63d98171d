#pragma once

#include "core/Sql.h"
#include "store/FonteBanco.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>

// A source shaped like the Windows releases' tables, read from a SQLite
// database built by the real upgrade chain: integers as Long, REAL as
// Double, dates (dt_ and dat_ columns) as Jet day numbers, the rest as text.
// Only primary keys are reported, as a Jet file of an old release has no
// unique index on the counters' names.
class FonteSqlite : public FonteBanco
{
public:
    explicit FonteSqlite(QSqlDatabase db) : m_db(std::move(db)) {}

    QList<TabelaFonte> tabelas() override
    {
        QList<TabelaFonte> resultado;
        QSqlQuery nomes = Sql::run(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                        "name NOT LIKE 'sqlite%' ORDER BY name"));
        while (nomes.next()) {
            TabelaFonte tabela;
            tabela.nome = nomes.value(0).toString();
            IndiceFonte chave;
            chave.primario = chave.unico = true;
            QSqlQuery colunas =
                Sql::run(m_db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:t) ORDER BY cid"),
                         {{QStringLiteral(":t"), tabela.nome}});
            while (colunas.next()) {
                ColunaFonte coluna;
                coluna.nome = colunas.value(0).toString();
                const QString tipo = colunas.value(1).toString().toUpper();
                if (coluna.nome.startsWith(QLatin1String("dt_"), Qt::CaseInsensitive) ||
                    coluna.nome.startsWith(QLatin1String("dat_"), Qt::CaseInsensitive))
                    coluna.tipo = ColunaFonte::Tipo::DataHora;
                else if (tipo.contains(QLatin1String("INT")))
                    coluna.tipo = ColunaFonte::Tipo::Longo;
                else if (tipo.contains(QLatin1String("REAL")))
                    coluna.tipo = ColunaFonte::Tipo::Duplo;
                else
                    coluna.tipo = ColunaFonte::Tipo::Texto;
                if (colunas.value(2).toInt() > 0)
                    chave.colunas << coluna.nome;
                tabela.colunas << coluna;
            }
            if (!chave.colunas.isEmpty())
                tabela.indices << chave;
            tabela.linhas =
                Sql::value(m_db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabela.nome)).toLongLong();
            resultado << tabela;
        }
        return resultado;
    }

    void leLinhas(const TabelaFonte& tabela, const std::function<void(const QVariantList&)>& linha) override
    {
        QSqlQuery linhas = Sql::run(m_db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela.nome));
        while (linhas.next()) {
            QVariantList valores;
            for (int i = 0; i < tabela.colunas.size(); ++i) {
                QVariant valor = linhas.value(i);
                if (tabela.colunas.at(i).tipo == ColunaFonte::Tipo::DataHora && !valor.isNull()) {
                    const QDateTime momento = Sql::toDateTime(valor);
                    // Jet counts the days back before 1899-12-30 and the time of day forward.
                    const double dias = static_cast<double>(QDate(1899, 12, 30).daysTo(momento.date()));
                    const double fracao = momento.time().msecsSinceStartOfDay() / 86400000.0;
                    valor = dias < 0 ? dias - fracao : dias + fracao;
                }
                valores << valor;
            }
            linha(valores);
        }
    }

private:
    QSqlDatabase m_db;
};
