// Named counters drawn through TDmCnxMain::RetSeqObj on the schema's counter table.
#include "Apoio.h"
#include "TempDatabase.h"
#include "core/Transaction.h"
#include "store/DmInicializacao.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

namespace {

qint64 linhasDoContador(TempDatabase& temp, const QString& nome)
{
    return apoio::contar(temp.db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_sq_objeto_tb WHERE nome_objeto = :n"),
                         {{QStringLiteral(":n"), nome}});
}

TEST(Contadores, primeiroUsoDaUmECriaALinha)
{
    TempDatabase temp;
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("id_obra")), 0);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_obra")), 1);
    EXPECT_EQ(
        Sql::value(temp.db(), QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = 'id_obra'"))
            .toInt(),
        1);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_obra")), 2);
    // Another name is another counter; the export files have one of their own.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("cod_obra")), 1);
    EXPECT_EQ(temp.cnx().RetSeqArqExportacao(), 1);
    EXPECT_EQ(temp.cnx().RetSeqArqExportacao(), 2);
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("ArqExportacao")), 1);
}

TEST(Contadores, nomesQueSoDiferemNaCaixaSaoOMesmoContador)
{
    TempDatabase temp;
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_categoria")), 1);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("ID_CATEGORIA")), 2);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("Id_Categoria")), 3);
    EXPECT_EQ(linhasDoContador(temp, QStringLiteral("id_categoria")), 1);
}

TEST(Contadores, transacaoDesfeitaDevolveOsValores)
{
    TempDatabase temp;
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pessoa")), 1);
    {
        Transaction transacao(temp.db());
        EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pessoa")), 2);
        EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_titular")), 1);
    } // rolled back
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
    OpcoesInicializacao opcoes{dir.filePath(QStringLiteral("dados")), dir.filePath(QStringLiteral("TUVRA.ini")), {}};
    TDmInicializacao init(opcoes);
    init.setArquivoLookup(apoio::arquivoLookup(dir));
    QString erro;
    ASSERT_TRUE(init.executar(&erro)) << erro.toStdString();

    qputenv("TUVRA_INI", opcoes.arquivoIni.toLocal8Bit());
    {
        TDmCnxMain cnx;
        for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
            for (const Schema::Contador& contador : tabela.contadores) {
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
