#include "store/DmValidaVersao.h"

#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "store/Estrutura.h"
#include "store/Schema.h"

#include <QRegularExpression>

namespace {

using Evento = ProgressoAtualizacao::Evento;
using Situacao = ResultadoAtualizacao::Situacao;

void avisa(const RelatoAtualizacao& relato, Evento evento, int linha)
{
    if (relato)
        relato({evento, linha, {}, {}});
}

// Marks, in the counter table that every version has, that the reference
// data still waits for its synchronization: written with each step's version
// stamp and removed in the synchronization's own transaction, so a failed one
// is tried again by the next run.
const QString sincronizacaoPendente = QStringLiteral("sincronizacao_pendente");

// Counter names compare without case, as they did where the registry began;
// a table converted with a column that compares with case may hold one
// counter under several spellings: they become one row, the first one's name
// with the highest value. Then the unique index on the name that a new
// database has.
void preparaContadores(const QSqlDatabase& db)
{
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_sq_objeto_tb SET sequencial = (SELECT MAX(O.sequencial) FROM "
                            "ISRC_sq_objeto_tb O WHERE O.nome_objeto = ISRC_sq_objeto_tb.nome_objeto COLLATE "
                            "NOCASE) WHERE EXISTS (SELECT 1 FROM ISRC_sq_objeto_tb O WHERE O.nome_objeto = "
                            "ISRC_sq_objeto_tb.nome_objeto COLLATE NOCASE AND O.rowid <> ISRC_sq_objeto_tb.rowid)"));
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_sq_objeto_tb WHERE EXISTS (SELECT 1 FROM ISRC_sq_objeto_tb O "
                                "WHERE O.nome_objeto = ISRC_sq_objeto_tb.nome_objeto COLLATE NOCASE "
                                "AND O.rowid < ISRC_sq_objeto_tb.rowid)"));
    Sql::run(db,
             QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_sq_objeto_nome ON ISRC_sq_objeto_tb (nome_objeto)"));
}

// Columns an upgrade adds come last in their table and their definitions
// differ in form; a table that has the columns of the current schema is
// rebuilt from the current definition, so an upgraded database and a new one
// read alike, column for column.
void alinhaTabelas(const QSqlDatabase& db)
{
    const QString provisoria = QStringLiteral("tuvra_tabela_alinhada");
    // The name in a definition comes from the schema file, never from the database.
    static const QRegularExpression criacao(QStringLiteral("^(\\s*CREATE\\s+TABLE\\s+)(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> tabelas;
    QSqlQuery consulta = Sql::run(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                                     "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (consulta.next())
        tabelas.append({consulta.value(0).toString(), consulta.value(1).toString()});
    for (const auto& [tabela, sql] : tabelas) {
        const QString definicao = Schema::definicaoTabela(tabela);
        if (definicao.isEmpty() || definicao == sql)
            continue;
        const QRegularExpressionMatch nome = criacao.match(definicao);
        const QString nomeAtual = nome.captured(2);
        Sql::run(db, QString(definicao).replace(nome.capturedStart(2), nome.capturedLength(2), provisoria));
        const QStringList esperadas = Estrutura::colunas(db, provisoria);
        Sql::run(db, QStringLiteral("DROP TABLE %1").arg(provisoria));
        QStringList atuais = Estrutura::colunas(db, nomeAtual), previstas = esperadas;
        for (QString& coluna : atuais)
            coluna = coluna.toLower();
        for (QString& coluna : previstas)
            coluna = coluna.toLower();
        atuais.sort();
        previstas.sort();
        // A table with other columns than the current ones is left as it is.
        if (atuais != previstas)
            continue;
        QStringList colunas;
        for (const QString& coluna : esperadas)
            colunas << Estrutura::citado(coluna);
        const QString lista = colunas.join(QStringLiteral(", "));
        Sql::run(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nomeAtual, provisoria));
        Sql::run(db, definicao);
        Sql::run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(nomeAtual, lista, provisoria));
        Sql::run(db, QStringLiteral("DROP TABLE %1").arg(provisoria));
    }
}

// One reference table brought in line with the lookup database.
class Sincronizacao
{
public:
    Sincronizacao(const QSqlDatabase& db, const QSqlDatabase& lookup, const Schema::TabelaReferencia& tabela)
        : m_db(db), m_lookup(lookup), m_tabela(tabela)
    {
        // A text key (a country's code) matches without regard to case, as the registry always compared it.
        const QString tipo =
            Sql::value(db,
                       QStringLiteral("SELECT upper(type) FROM pragma_table_info(:tabela) WHERE name = :chave "
                                      "COLLATE NOCASE"),
                       {{QStringLiteral(":tabela"), tabela.tabela}, {QStringLiteral(":chave"), tabela.chave}})
                .toString();
        if (tipo.contains(QLatin1String("CHAR")) || tipo.contains(QLatin1String("TEXT")))
            m_comparacao = QStringLiteral(" COLLATE NOCASE");
    }

    void executa()
    {
        adiciona();
        retira();
        for (const Schema::Contador& contador : m_tabela.contadores) {
            // Above the highest key, so a row the user adds later never meets an inserted one.
            Estrutura::elevaContador(
                m_db, contador.nome,
                Sql::value(m_db,
                           QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(contador.coluna, m_tabela.tabela))
                    .toLongLong());
        }
    }

private:
    // Rows of the lookup database whose key the main table lacks, inserted
    // by column name: the two tables may hold their columns in other orders
    // (columns added by an upgrade come last), and only the columns both
    // have are copied.
    void adiciona()
    {
        const QStringList principais = Estrutura::colunas(m_db, m_tabela.tabela);
        QStringList comuns;
        for (const QString& coluna : Estrutura::colunas(m_lookup, m_tabela.tabela)) {
            if (principais.contains(coluna, Qt::CaseInsensitive))
                comuns << coluna;
        }
        const int chave = indice(comuns, m_tabela.chave);
        if (chave < 0)
            throw DatabaseError(
                QStringLiteral("A tabela %1 não tem a coluna %2.").arg(m_tabela.tabela, m_tabela.chave));
        // Countries and states are matched on their code and numbered after the highest id of this database.
        const int idNovo =
            m_tabela.chave.compare(QLatin1String("sigla"), Qt::CaseInsensitive) == 0 && !m_tabela.contadores.isEmpty()
                ? indice(comuns, m_tabela.contadores.first().coluna)
                : -1;

        QStringList nomes, valores;
        for (int i = 0; i < comuns.size(); ++i) {
            nomes << Estrutura::citado(comuns.at(i));
            valores << (i == idNovo ? QStringLiteral("(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2)")
                                          .arg(Estrutura::citado(comuns.at(i)), m_tabela.tabela)
                                    : QStringLiteral(":v%1").arg(i));
        }
        const QString insercao =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_tabela.tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        const QString existe =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :chave%3").arg(m_tabela.tabela, m_tabela.chave, m_comparacao);

        QSqlQuery linhas = Sql::run(
            m_lookup,
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(nomes.join(QStringLiteral(", ")), m_tabela.tabela));
        while (linhas.next()) {
            const QVariant valorChave = linhas.value(chave);
            if (valorChave.isNull() || Sql::exists(m_db, existe, {{QStringLiteral(":chave"), valorChave}}))
                continue;
            QVariantMap binds;
            for (int i = 0; i < comuns.size(); ++i) {
                if (i != idNovo)
                    binds.insert(QStringLiteral(":v%1").arg(i), linhas.value(i));
            }
            Sql::run(m_db, insercao, binds);
        }
    }

    // Office rows the lookup database no longer holds are withdrawn, never
    // deleted. A row the user created (another user than 'KEMO') stays as it
    // is; tables without a withdrawal column are left alone.
    void retira()
    {
        QString marca;
        if (m_tabela.tabela.compare(QLatin1String("ISRC_tipo_fonograma_tb"), Qt::CaseInsensitive) == 0)
            marca = QStringLiteral("IND_SITUACAO = 'I'");
        else if (Estrutura::existeColuna(m_db, m_tabela.tabela, QStringLiteral("is_deleted")))
            marca = QStringLiteral("is_deleted = -1");
        else
            return;
        const QString filtro = Estrutura::existeColuna(m_db, m_tabela.tabela, QStringLiteral("usuario"))
                                   ? QStringLiteral(" WHERE trim(usuario) = 'KEMO' COLLATE NOCASE")
                                   : QString();
        const QString existe =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :chave%3").arg(m_tabela.tabela, m_tabela.chave, m_comparacao);
        const QString atualizacao = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave%4")
                                        .arg(m_tabela.tabela, marca, m_tabela.chave, m_comparacao);

        QVariantList ausentes;
        QSqlQuery linhas =
            Sql::run(m_db, QStringLiteral("SELECT %1 FROM %2%3").arg(m_tabela.chave, m_tabela.tabela, filtro));
        while (linhas.next()) {
            const QVariant valorChave = linhas.value(0);
            if (!valorChave.isNull() && !Sql::exists(m_lookup, existe, {{QStringLiteral(":chave"), valorChave}}))
                ausentes << valorChave;
        }
        for (const QVariant& valorChave : ausentes) {
            Sql::run(m_db,
                     atualizacao +
                         (filtro.isEmpty() ? QString() : QStringLiteral(" AND trim(usuario) = 'KEMO' COLLATE NOCASE")),
                     {{QStringLiteral(":chave"), valorChave}});
        }
    }

    static int indice(const QStringList& colunas, const QString& nome)
    {
        for (int i = 0; i < colunas.size(); ++i) {
            if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QSqlDatabase m_db;
    QSqlDatabase m_lookup;
    const Schema::TabelaReferencia& m_tabela;
    QString m_comparacao;
};

} // namespace

TDmValidaVersao::TDmValidaVersao(ContextoAtualizacao contexto) : m_contexto(std::move(contexto)) {}

ContextoAtualizacao TDmValidaVersao::contextoPrograma(int codKemoMusico)
{
    ContextoAtualizacao contexto;
    contexto.db = DmCnxMain().CnxMain();
    contexto.codKemoMusico = codKemoMusico;
    contexto.lookup = [] { return DmCnxMain().cnxBaseLookup(); };
    contexto.historico = [] { return DmCnxMain().cnxBaseAuxiliar(); };
    return contexto;
}

QString TDmValidaVersao::VersaoAtual() const
{
    const QSqlDatabase& db = m_contexto.db;
    QString versao;
    if (!Estrutura::existeColuna(db, QStringLiteral("ISRC_parametro_tb"), QStringLiteral("versao")))
        versao = QStringLiteral("1.4.0");
    else
        versao =
            Sql::value(db, QStringLiteral("SELECT versao FROM ISRC_parametro_tb ORDER BY rowid LIMIT 1")).toString();
    if (!Estrutura::existeTabela(db, QStringLiteral("ISRC_titular_pseudonimo_tb")))
        versao = QStringLiteral("1.3.0");
    return versao;
}

bool TDmValidaVersao::ValidaVersao(const QString& versaoAplicacao) const
{
    try {
        return VersaoAtual() == versaoAplicacao;
    } catch (const DatabaseError&) {
        return false;
    }
}

int TDmValidaVersao::numeroVersao(const QString& versao)
{
    QString digitos = versao;
    digitos.remove(QLatin1Char('.'));
    bool ok = false;
    const int numero = digitos.toInt(&ok);
    return ok ? numero : 0;
}

int TDmValidaVersao::quantidadeTabelasSincronizadas(int codVersao)
{
    if (codVersao >= 80)
        return 15;
    if (codVersao >= 72)
        return 14;
    if (codVersao >= 61)
        return 12;
    return 11;
}

void TDmValidaVersao::executaPasso(const PassoAtualizacao& passo)
{
    const QSqlDatabase& db = m_contexto.db;
    Transaction transacao(db);
    preparaContadores(db);
    passo.executa(m_contexto);
    const QSqlQuery carimbo = Sql::run(db, QStringLiteral("UPDATE ISRC_parametro_tb SET versao = :versao"),
                                       {{QStringLiteral(":versao"), passo.para}});
    // A stamp that changes nothing would leave the version where it was and the chain would never end.
    if (carimbo.numRowsAffected() < 1)
        throw DatabaseError(
            QStringLiteral("A versão %1 não pôde ser gravada: não há linha de parâmetros.").arg(passo.para));
    Estrutura::defineContador(db, sincronizacaoPendente, 1);
    if (!transacao.commit())
        throw DatabaseError(QStringLiteral("O banco de dados recusou a atualização para a versão %1.").arg(passo.para));
}

ResultadoAtualizacao TDmValidaVersao::executaCadeia(const QString& ate, const RelatoAtualizacao& relato)
{
    ResultadoAtualizacao resultado;
    try {
        resultado.versaoInicial = VersaoAtual();
        resultado.versaoFinal = resultado.versaoInicial;
        if (resultado.versaoInicial.isEmpty()) {
            resultado.situacao = Situacao::SemVersao;
            return resultado;
        }
        // Each step moves forward, so the chain ends within as many steps as there are.
        for (qsizetype restantes = passosAtualizacao().size(); resultado.versaoFinal != ate; --restantes) {
            const PassoAtualizacao* passo = passoDe(resultado.versaoFinal);
            if (!passo || restantes == 0) {
                resultado.situacao = Situacao::VersaoSemPasso;
                resultado.erro =
                    QStringLiteral("Nenhuma etapa de atualização parte da versão \"%1\".").arg(resultado.versaoFinal);
                return resultado;
            }
            if (relato)
                relato({Evento::Passo, 2, passo->de, passo->para});
            executaPasso(*passo);
            const QString nova = VersaoAtual();
            if (nova == resultado.versaoFinal)
                throw DatabaseError(QStringLiteral("A etapa %1 → %2 não mudou a versão.").arg(passo->de, passo->para));
            resultado.versaoFinal = nova;
            ++resultado.passos;
        }
        resultado.situacao = resultado.passos > 0 ? Situacao::Atualizada : Situacao::JaAtualizada;
    } catch (const DatabaseError& falha) {
        resultado.situacao = Situacao::Falha;
        resultado.erro = falha.text();
    }
    return resultado;
}

ResultadoAtualizacao TDmValidaVersao::AtualizaBase(const QString& versaoAplicacao, const RelatoAtualizacao& relato)
{
    avisa(relato, Evento::Inicio, 1);
    ResultadoAtualizacao resultado;
    try {
        resultado.versaoInicial = VersaoAtual();
    } catch (const DatabaseError& falha) {
        resultado.situacao = Situacao::Falha;
        resultado.erro = falha.text();
        avisa(relato, Evento::Erro, 1);
        return resultado;
    }
    resultado.versaoFinal = resultado.versaoInicial;
    if (resultado.versaoInicial.isEmpty()) {
        resultado.situacao = Situacao::SemVersao;
        avisa(relato, Evento::Erro, 1);
        return resultado;
    }
    if (numeroVersao(versaoAplicacao) < numeroVersao(resultado.versaoInicial)) {
        resultado.situacao = Situacao::MaisNova;
        avisa(relato, Evento::Ok, 1);
        avisa(relato, Evento::Erro, 2);
        avisa(relato, Evento::Erro, 3);
        return resultado;
    }
    avisa(relato, Evento::Ok, 1);
    avisa(relato, Evento::Inicio, 2);

    resultado = executaCadeia(versaoAplicacao, relato);
    if (resultado.situacao == Situacao::Atualizada || resultado.situacao == Situacao::JaAtualizada) {
        try {
            // After steps that ran now, or when a synchronization that failed before still waits.
            if (resultado.situacao == Situacao::Atualizada ||
                Estrutura::existeContador(m_contexto.db, sincronizacaoPendente)) {
                Transaction transacao(m_contexto.db);
                alinhaTabelas(m_contexto.db);
                Schema::criarIndices(m_contexto.db);
                // Work tables an interrupted instrument synchronization left behind; the next one creates them anew.
                Sql::run(m_contexto.db, QStringLiteral("DROP TABLE IF EXISTS GRUPO_INSTRU_TEMP"));
                Sql::run(m_contexto.db, QStringLiteral("DROP TABLE IF EXISTS INSTRUMENTO_TEMP"));
                if (!transacao.commit())
                    throw DatabaseError(QStringLiteral("O banco de dados recusou a criação dos índices."));
                resultado.sincronizou = SincronizaLookup();
            }
        } catch (const DatabaseError& falha) {
            resultado.sincronizacaoFalhou = true;
            resultado.erro = falha.text();
        }
    }
    if (!resultado.sucesso()) {
        avisa(relato, Evento::Erro, 2);
        avisa(relato, Evento::Erro, 3);
        return resultado;
    }
    avisa(relato, Evento::Ok, 2);
    avisa(relato, Evento::Inicio, 3);
    avisa(relato, Evento::Ok, 3);
    return resultado;
}

int TDmValidaVersao::codigoVersao(const QString& versao) const
{
    if (!m_contexto.historico)
        throw DatabaseError(QStringLiteral("O banco de histórico não está disponível."));
    return Sql::value(m_contexto.historico(),
                      QStringLiteral("SELECT COD_VERSAO\n"
                                     "  FROM VERSOES\n"
                                     " WHERE DSC_VERSAO = :DSC_VERSAO"),
                      {{QStringLiteral(":DSC_VERSAO"), versao}})
        .toInt();
}

bool TDmValidaVersao::SincronizaLookup()
{
    // Without a lookup database there is nothing to bring in line with; the mark stays for a run that has one.
    if (!m_contexto.lookup)
        return false;
    const QSqlDatabase lookup = m_contexto.lookup();
    const QSqlDatabase& db = m_contexto.db;
    const int quantidade = quantidadeTabelasSincronizadas(codigoVersao(VersaoAtual()));
    Transaction transacao(db);
    preparaContadores(db);
    const QList<Schema::TabelaReferencia>& tabelas = Schema::tabelasReferencia();
    for (int i = 0; i < quantidade && i < tabelas.size(); ++i)
        Sincronizacao(db, lookup, tabelas.at(i)).executa();
    Sql::run(db, QStringLiteral("UPDATE ISRC_categoria_tb SET desc_categoria = 'MÚSICO EXECUTANTE' "
                                "WHERE cod_categoria = 'MA' COLLATE NOCASE"));
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_sq_objeto_tb WHERE nome_objeto = :nome COLLATE NOCASE"),
             {{QStringLiteral(":nome"), sincronizacaoPendente}});
    if (!transacao.commit())
        throw DatabaseError(QStringLiteral("O banco de dados recusou a sincronização das tabelas de referência."));
    return true;
}
