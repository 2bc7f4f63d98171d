/*
 * Copies every table that a FonteBanco reader lists into a SQLite database, inside one
 * transaction. For each table, copia builds a CREATE TABLE from the columns whose types map, adds
 * the first copiable primary key and each copiable unique index, then inserts every row the reader
 * hands over, converting each value for its column. It then checks the rows read and written
 * against the count the source reports. After all tables it adds the index that the counter upsert
 * needs and, for a file already at the program's version, the program's indexes, and only then
 * commits. importa wraps copia only to add the reader's diagnostic to a failure.
 */
#include "store/DmImportaJet.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Versao.h"
#include "store/DecodificaJet.h"
#include "store/DmValidaVersao.h"
#include "store/Estrutura.h"
#include "store/Schema.h"

#include <set>

namespace {

using Tipo = ColunaFonte::Tipo;

// Jet compares text without regard to case; the copy keeps that.
QString tipoSqlite(Tipo tipo)
{
    // Each supported Jet type maps to a SQLite column type. NaoSuportado falls through to an empty
    // string, but copia skips those columns before it ever calls this.
    switch (tipo) {
    case Tipo::SimNao:
    case Tipo::Byte:
    case Tipo::Inteiro:
    case Tipo::Longo:
        return QStringLiteral("INTEGER");
    case Tipo::Moeda:
    case Tipo::Simples:
    case Tipo::Duplo:
    case Tipo::Numerico:
        return QStringLiteral("REAL");
    case Tipo::DataHora:
        return QStringLiteral("TEXT");
    case Tipo::Texto:
    case Tipo::Memo:
        // With NOCASE, a unique index on such a column treats "ABC" and "abc" as one value; SQLite
        // folds case only for ASCII letters.
        return QStringLiteral("TEXT COLLATE NOCASE");
    case Tipo::NaoSuportado:
        break;
    }
    return {};
}

// Names come from the file's catalog: they are quoted, and refused when they
// hold characters no Jet name can.
QString nomeSeguro(const QString& nome)
{
    // An empty name throws, and so does any character below 0x20, such as a tab or newline. Every
    // other name, spaces and quotes included, goes to Estrutura::citado for quoting.
    if (nome.isEmpty())
        throw DatabaseError(QStringLiteral("O arquivo tem uma tabela ou coluna sem nome."));
    for (const QChar c : nome) {
        if (c.unicode() < 0x20)
            throw DatabaseError(QStringLiteral("O nome \"%1\" do arquivo não é válido.").arg(nome));
    }
    return Estrutura::citado(nome);
}

// Turns one raw value from the reader into what is bound for its column. A missing or null value
// stays null, except in a Yes/No column, where it is stored as the false flag.
QVariant converte(const ColunaFonte& coluna, const QVariant& valor, const QString& tabela)
{
    if (!valor.isValid() || valor.isNull())
        return coluna.tipo == Tipo::SimNao ? QVariant(Sql::flag(false)) : QVariant();
    switch (coluna.tipo) {
    case Tipo::SimNao:
        return Sql::flag(valor.toBool());
    case Tipo::Byte:
    case Tipo::Inteiro:
    case Tipo::Longo:
        return valor.toLongLong();
    case Tipo::Moeda:
        // Currency arrives as an integer, and DecodificaJet::moeda turns it into the number that
        // is stored.
        return DecodificaJet::moeda(valor.toLongLong());
    case Tipo::Simples:
        return DecodificaJet::simples(valor.toFloat());
    case Tipo::Duplo:
        return valor.toDouble();
    case Tipo::DataHora: {
        const QString texto = DecodificaJet::textoDataHora(valor.toDouble());
        // An empty text means the number could not be turned into a date. The whole import fails
        // rather than store a wrong date.
        if (texto.isEmpty())
            throw DatabaseError(QStringLiteral("A coluna %1 da tabela %2 tem uma data inválida (%3).")
                                    .arg(coluna.nome, tabela)
                                    .arg(valor.toDouble()));
        return texto;
    }
    case Tipo::Numerico: {
        bool ok = false;
        // Numeric values go through their text form. Text that does not parse as a double aborts
        // the import, naming the column, the table and the value.
        const double numero = valor.toString().toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("A coluna %1 da tabela %2 tem um número inválido (%3).")
                                    .arg(coluna.nome, tabela, valor.toString()));
        return numero;
    }
    case Tipo::Texto:
    case Tipo::Memo:
        return valor.toString();
    case Tipo::NaoSuportado:
        break;
    }
    return {};
}

} // namespace

bool TDmImportaJet::tabelaDoPrograma(const QString& tabela)
{
    // A name counts as the program's when it starts with ISRC_ in any case, e.g. "isrc_pessoa_tb",
    // or when Schema has a definition for it.
    return tabela.startsWith(QLatin1String("ISRC_"), Qt::CaseInsensitive) || !Schema::definicaoTabela(tabela).isEmpty();
}

ResultadoImportacao TDmImportaJet::importa(const QSqlDatabase& db, const ProgressoImportacao& progresso)
{
    // Only DatabaseError is caught; any other exception passes through unchanged. When the reader
    // gave no diagnostic the error is rethrown as it is; otherwise its text gets the diagnostic on
    // a new line.
    try {
        return copia(db, progresso);
    } catch (const DatabaseError& falha) {
        // What the reader reported on the way is the only clue to a damaged file.
        const QString detalhe = m_fonte.diagnostico();
        if (detalhe.isEmpty())
            throw;
        throw DatabaseError(falha.text() + QLatin1Char('\n') + detalhe);
    }
}

ResultadoImportacao TDmImportaJet::copia(const QSqlDatabase& db, const ProgressoImportacao& progresso)
{
    ResultadoImportacao resultado;
    const QList<TabelaFonte> tabelas = m_fonte.tabelas();
    Transaction transacao(db);
    int indice = 0;
    for (const TabelaFonte& tabela : tabelas) {
        ++indice;
        // indice is 1-based and is reported before each table is copied: with 12 tables the
        // callback sees 1 to 12, each of 12.
        if (progresso)
            progresso(tabela.nome, indice, static_cast<int>(tabelas.size()));
        const bool doPrograma = tabelaDoPrograma(tabela.nome);
        QStringList definicoes, nomes, marcadores;
        QList<int> copiadas;
        std::set<QString> presentes;
        for (int i = 0; i < tabela.colunas.size(); ++i) {
            const ColunaFonte& coluna = tabela.colunas.at(i);
            // In a program table an unsupported type aborts the whole import. In any other table
            // the column is dropped and listed in colunasIgnoradas.
            if (coluna.tipo == Tipo::NaoSuportado) {
                if (doPrograma)
                    throw DatabaseError(
                        QStringLiteral("A coluna %1 da tabela %2 é do tipo %3, que o TUVRA não usa. O arquivo não "
                                       "parece ser um banco de dados do TUVRA para Windows; nada foi convertido.")
                            .arg(coluna.nome, tabela.nome, coluna.nomeTipo));
                resultado.colunasIgnoradas
                    << QStringLiteral("%1.%2 (%3)").arg(tabela.nome, coluna.nome, coluna.nomeTipo);
                continue;
            }
            const QString nome = nomeSeguro(coluna.nome);
            definicoes << nome + QLatin1Char(' ') + tipoSqlite(coluna.tipo);
            nomes << nome;
            // Placeholders are numbered by position among the copied columns, not in the source.
            // If source column 2 was skipped, source column 3 binds to :v2, and copiadas maps each
            // placeholder back to its source index.
            marcadores << QStringLiteral(":v%1").arg(copiadas.size());
            copiadas << i;
            // presentes holds the lower-cased names of the columns actually created, so the index
            // checks below match regardless of case.
            presentes.insert(coluna.nome.toLower());
        }
        // An index is copied only when every one of its columns was created. An index over a
        // dropped column is left out instead of failing the import.
        const auto indiceCopiavel = [&presentes](const IndiceFonte& ix) {
            for (const QString& c : ix.colunas) {
                if (!presentes.count(c.toLower()))
                    return false;
            }
            return true;
        };
        const auto listaColunas = [](const IndiceFonte& ix) {
            QStringList lista;
            for (const QString& c : ix.colunas)
                lista << nomeSeguro(c);
            return lista.join(QStringLiteral(", "));
        };
        // Only the first primary index whose columns all survived becomes the PRIMARY KEY, written
        // inside the CREATE TABLE; any later primary index is ignored.
        for (const IndiceFonte& ix : tabela.indices) {
            if (ix.primario && indiceCopiavel(ix)) {
                definicoes << QStringLiteral("PRIMARY KEY (%1)").arg(listaColunas(ix));
                break;
            }
        }
        const QString nomeTabela = nomeSeguro(tabela.nome);
        Sql::run(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(nomeTabela, definicoes.join(QStringLiteral(", "))));
        for (const IndiceFonte& ix : tabela.indices) {
            // Non-unique indexes are not copied. A unique one is named from its table and index,
            // so table Faixa with index Codigo gives ux_Faixa_Codigo, quoted like any other name.
            if (ix.primario || !ix.unico || !indiceCopiavel(ix))
                continue;
            Sql::run(db, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                             .arg(nomeSeguro(QStringLiteral("ux_%1_%2").arg(tabela.nome, ix.nome)), nomeTabela,
                                  listaColunas(ix)));
        }

        const QString insercao =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(nomeTabela, nomes.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
        TabelaImportada contagem;
        contagem.tabela = tabela.nome;
        // The reader calls this once per row. A row whose width differs from the full column list,
        // skipped columns included, aborts the import.
        m_fonte.leLinhas(tabela, [&](const QVariantList& valores) {
            if (valores.size() != tabela.colunas.size())
                throw DatabaseError(QStringLiteral("Uma linha da tabela %1 não pôde ser lida.").arg(tabela.nome));
            QVariantMap binds;
            for (int k = 0; k < copiadas.size(); ++k) {
                const int i = copiadas.at(k);
                binds.insert(QStringLiteral(":v%1").arg(k), converte(tabela.colunas.at(i), valores.at(i), tabela.nome));
            }
            Sql::run(db, insercao, binds);
            ++contagem.lidas;
        });
        // gravadas is counted from the new table, so it checks what SQLite actually holds. lidas
        // and gravadas must both equal the source's row count: 500 in the source with 499 read is
        // a failure.
        contagem.gravadas = Sql::value(db, QStringLiteral("SELECT count(*) FROM %1").arg(nomeTabela)).toLongLong();
        if (contagem.lidas != tabela.linhas || contagem.gravadas != contagem.lidas)
            throw DatabaseError(QStringLiteral("A tabela %1 tem %2 linhas no arquivo original; %3 foram lidas e %4 "
                                               "gravadas. Nada foi convertido.")
                                    .arg(tabela.nome)
                                    .arg(tabela.linhas)
                                    .arg(contagem.lidas)
                                    .arg(contagem.gravadas));
        resultado.tabelas << contagem;
    }

    // The start-up draws counters (the default musician) before the upgrade
    // runs, and a draw is an upsert on the counter's name.
    if (Estrutura::existeTabela(db, QStringLiteral("ISRC_sq_objeto_tb"))) {
        // Creating the index fails if two counters share a name, and that error is reworded to
        // name the counter table.
        try {
            Sql::run(db, QStringLiteral(
                             "CREATE UNIQUE INDEX IF NOT EXISTS ux_sq_objeto_nome ON ISRC_sq_objeto_tb (nome_objeto)"));
        } catch (const DatabaseError& falha) {
            throw DatabaseError(
                QStringLiteral("A tabela de contadores (ISRC_sq_objeto_tb) tem nomes repetidos: %1").arg(falha.text()));
        }
    }
    // A file of the last release needs no upgrade step, and only the steps create the program's indexes.
    if (Estrutura::existeTabela(db, QStringLiteral("ISRC_parametro_tb")) &&
        TDmValidaVersao(ContextoAtualizacao{db, 0, {}, {}}).VersaoAtual() == Versao::sistema())
        Schema::criarIndices(db);
    transacao.commitOrThrow();
    return resultado;
}
