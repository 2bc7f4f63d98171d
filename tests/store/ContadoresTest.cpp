// Named counters drawn through TDmCnxMain::RetSeqObj on the schema's counter table.
#include "Apoio.h"
#include "BancoAntigo.h"
#include "TempDatabase.h"
#include "core/SequenciaObjeto.h"
#include "core/Transaction.h"
#include "store/DmInicializacao.h"
#include "store/Estrutura.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

namespace {

// Counts the rows for a name as the column's collation compares it.
qint64 linhasDoContador(TempDatabase& temp, const QString& nome)
{
    return apoio::contar(temp.db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_sq_objeto_tb WHERE nome_objeto = :n"),
                         {{QStringLiteral(":n"), nome}});
}

TEST(Contadores, primeiroUsoDaUmECriaALinha)
{
    TempDatabase temp;
    // No row exists before the first draw. The first draw creates the row at 1 and returns 1, and
    // the second returns 2.
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("id_obra")), 0);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_obra")), 1);
    EXPECT_EQ(
        Sql::value(temp.db(), QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = 'id_obra'"))
            .toInt(),
        1);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_obra")), 2);
    // Another name is another counter; the export files have one of their own.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("cod_obra")), 1);
    // The export-file counter is stored as one row named "ArqExportacao".
    EXPECT_EQ(temp.cnx().RetSeqArqExportacao(), 1);
    EXPECT_EQ(temp.cnx().RetSeqArqExportacao(), 2);
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("ArqExportacao")), 1);
}

TEST(Contadores, nomesQueSoDiferemNaCaixaSaoOMesmoContador)
{
    TempDatabase temp;
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_categoria")), 1);
    // Three spellings advance the same counter, 1, 2 then 3, and leave a single row.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("ID_CATEGORIA")), 2);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("Id_Categoria")), 3);
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("id_categoria")), 1);
}

// A counter table whose name column compares with case (an old database
// converted from Access): every counter operation still finds the one row.
TEST(Contadores, nomesSemDistincaoDeCaixaNumaTabelaQueDistingue)
{
    BancoAntigo banco(BancoAntigo::Texto::DistingueCaixa);
    const QSqlDatabase db = banco.db();
    // The row is stored in upper case at 5, so a case-sensitive match on the lower-case name would
    // miss it.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('ID_OBRA', 5)"));
    // lower() finds the row whatever the column's collation, and shows whether a second row
    // appeared.
    const auto valor = [&db] {
        return Sql::value(db, QStringLiteral("SELECT group_concat(nome_objeto || ':' || sequencial) FROM "
                                             "ISRC_sq_objeto_tb WHERE lower(nome_objeto) = 'id_obra'"))
            .toString();
    };
    // Draws 6 from the existing 5 instead of starting a new counter at 1.
    EXPECT_EQ(SequenciaObjeto::proximo(db, QStringLiteral("id_obra")), 6);
    EXPECT_EQ(valor(), QStringLiteral("ID_OBRA:6"));
    // elevaContador only raises: 10 is set, then 3 leaves 10. avancaContador adds 2, giving 12,
    // and defineContador sets 4 even though it is lower.
    const struct
    {
        void (*operacao)(const QSqlDatabase&, const QString&, qint64);
        const char* nome;
        qint64 argumento;
        const char* esperado;
    } casos[] = {
        {&Estrutura::elevaContador, "Id_Obra", 10, "ID_OBRA:10"},
        {&Estrutura::elevaContador, "id_obra", 3, "ID_OBRA:10"},
        {&Estrutura::avancaContador, "id_OBRA", 2, "ID_OBRA:12"},
        {&Estrutura::defineContador, "id_obra", 4, "ID_OBRA:4"},
    };
    for (const auto& caso : casos) {
        caso.operacao(db, QString::fromLatin1(caso.nome), caso.argumento);
        EXPECT_EQ(valor(), QString::fromLatin1(caso.esperado)) << caso.nome << " " << caso.argumento;
    }
    EXPECT_TRUE(Estrutura::existeContador(db, QStringLiteral("iD_oBrA")));
    // After the counter was set to 4, the next draw is 5, still on the one upper-case row.
    EXPECT_EQ(SequenciaObjeto::proximo(db, QStringLiteral("Id_obra")), 5);
    EXPECT_EQ(valor(), QStringLiteral("ID_OBRA:5"));
}

TEST(Contadores, transacaoDesfeitaDevolveOsValores)
{
    TempDatabase temp;
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pessoa")), 1);
    {
        // The transaction is never committed, so leaving the block undoes both draws.
        Transaction transacao(temp.db());
        EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pessoa")), 2);
        EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_titular")), 1);
    } // rolled back
    // The undone increment gives 2 again, and the id_titular row created inside the transaction is
    // gone.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pessoa")), 2);
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("id_titular")), 0);
}

// An edit cancelled after its id was drawn consumes the id: the next insert
// takes the following one and the numbers keep a gap.
TEST(Contadores, insercaoCanceladaDeixaUmBuraco)
{
    TempDatabase temp;
    const auto inserirGenero = [&](int id) {
        Sql::run(temp.db(),
                 QStringLiteral("INSERT INTO ISRC_genero_tb (id_genero, cod_genero, nome) VALUES (:id, :id, :nome)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":nome"), QStringLiteral("G%1").arg(id)}});
    };
    // Draws 1, 2 is thrown away and 3 is drawn, so the stored ids read "1,3".
    inserirGenero(temp.cnx().RetSeqObj(QStringLiteral("id_genero")));
    temp.cnx().RetSeqObj(QStringLiteral("id_genero")); // drawn for an insert the user cancelled
    inserirGenero(temp.cnx().RetSeqObj(QStringLiteral("id_genero")));
    EXPECT_EQ(Sql::value(temp.db(), QStringLiteral("SELECT group_concat(id_genero) FROM (SELECT id_genero FROM "
                                                   "ISRC_genero_tb ORDER BY id_genero)"))
                  .toString(),
              QStringLiteral("1,3"));
}

// In a folder made by init, the counter of every seeded table continues after its highest value.
TEST(Contadores, tabelasSemeadasContinuamAcimaDoMaiorValor)
{
    QTemporaryDir dir;
    // The data folder and INI path live in the temporary folder, and the third option is left
    // empty.
    OpcoesInicializacao opcoes{dir.filePath(QStringLiteral("dados")), dir.filePath(QStringLiteral("TUVRA.ini")), {}};
    TDmInicializacao init(opcoes);
    init.setArquivoLookup(apoio::arquivoLookup(dir));
    QString erro;
    ASSERT_TRUE(init.executar(&erro)) << erro.toStdString();

    // The variable is set before TDmCnxMain is built so it opens the folder init just made. The
    // connection lives in its own block so it is gone before the variable is removed for later
    // tests.
    qputenv("TUVRA_INI", opcoes.arquivoIni.toLocal8Bit());
    {
        TDmCnxMain cnx;
        for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
            for (const Schema::Contador& contador : tabela.contadores) {
                // The highest value init seeded into the counter's column; the next draw must be
                // exactly one above it.
                const int maior =
                    Sql::value(cnx.CnxMain(),
                               QStringLiteral("SELECT MAX(%1) FROM %2").arg(contador.coluna, tabela.tabela))
                        .toInt();
                EXPECT_GT(maior, 0) << tabela.tabela.toStdString();
                // Drawn in upper case, as some callers spell it.
                EXPECT_EQ(cnx.RetSeqObj(contador.nome.toUpper()), maior + 1) << contador.nome.toStdString();
            }
        }
    }
    qunsetenv("TUVRA_INI");
}

} // namespace
