// `tuvra-cli upgrade` on the data folder that an INI names.
#include "Apoio.h"
#include "BancoAntigo.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Result of one CLI run: the exit code plus standard output and standard error, each decoded as
// UTF-8.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao upgrade(const QString& ini)
{
    QProcess processo;
    processo.start(QStringLiteral(TUVRA_CLI), {QStringLiteral("upgrade"), QStringLiteral("--ini"), ini});
    processo.waitForFinished(120000);
    // A run that did not end normally, such as a crash, reports -1 instead of an exit code.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}

TEST(UpgradeCli, atualizaMostraOAndamentoENaSegundaVezNaoTemOQueFazer)
{
    BancoAntigo banco;
    // The test's own connections are closed so that the separate process works on the database
    // files alone.
    banco.fechaConexoes();

    // Starting from 1.3.0, the run writes progress lines for each step to standard error and puts
    // only the one-line summary on standard output.
    const Execucao primeira = upgrade(banco.arquivoIni());
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    EXPECT_TRUE(primeira.erros.contains(QStringLiteral("Atualizando da versão 1.3.0 para a versão 1.4.1")))
        << primeira.erros.toStdString();
    EXPECT_TRUE(primeira.erros.contains(QStringLiteral("Atualizando da versão 2.1.02 para a versão 2.1.03")));
    EXPECT_EQ(primeira.saida, QStringLiteral("Base de dados atualizada da versão 1.3.0 para a versão 2.1.03.\n"));

    // The second run finds the version current, exits with 0 and writes nothing to standard error.
    const Execucao segunda = upgrade(banco.arquivoIni());
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    EXPECT_EQ(segunda.saida, QStringLiteral("A base de dados já está na versão 2.1.03.\n"));
    EXPECT_TRUE(segunda.erros.isEmpty()) << segunda.erros.toStdString();
}

TEST(UpgradeCli, versaoDanificadaTerminaComErroEAMensagem)
{
    BancoAntigo banco;
    // Brings the database to 1.4.1, then stamps a version no step knows, so the CLI must fail,
    // quote that version in its error and print no summary.
    ASSERT_EQ(banco.avancaAte(QStringLiteral("1.4.1")).situacao, ResultadoAtualizacao::Situacao::Atualizada);
    Sql::run(banco.db(), QStringLiteral("UPDATE ISRC_parametro_tb SET versao = '9.9.9'"));
    banco.fechaConexoes();

    const Execucao execucao = upgrade(banco.arquivoIni());
    EXPECT_NE(execucao.codigo, 0);
    EXPECT_TRUE(execucao.erros.contains(QStringLiteral("\"9.9.9\""))) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.saida.isEmpty());
}

// A synchronization that failed is done by the next run, though no step is left.
TEST(UpgradeCli, sincronizacaoQueFalhouEhFeitaNaExecucaoSeguinte)
{
    BancoAntigo banco;
    // Hiding the lookup table ISRC_pais_grupo_tb makes the reference-table synchronization fail,
    // so the run exits nonzero with nothing on standard output.
    Sql::run(banco.lookup(), QStringLiteral("ALTER TABLE ISRC_pais_grupo_tb RENAME TO guardada"));
    banco.fechaConexoes();

    const Execucao primeira = upgrade(banco.arquivoIni());
    EXPECT_NE(primeira.codigo, 0);
    EXPECT_TRUE(primeira.erros.contains(QStringLiteral("não foram sincronizadas"))) << primeira.erros.toStdString();
    EXPECT_TRUE(primeira.saida.isEmpty()) << primeira.saida.toStdString();

    // The failed synchronization stays pending, so the run fails again even though no version step
    // is left.
    const Execucao aindaFalha = upgrade(banco.arquivoIni());
    EXPECT_NE(aindaFalha.codigo, 0);
    EXPECT_TRUE(aindaFalha.erros.contains(QStringLiteral("não foram sincronizadas"))) << aindaFalha.erros.toStdString();

    // With the table back, the pending synchronization runs and the summary reports it.
    Sql::run(banco.lookup(), QStringLiteral("ALTER TABLE guardada RENAME TO ISRC_pais_grupo_tb"));
    banco.fechaConexoes();
    const Execucao segunda = upgrade(banco.arquivoIni());
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    EXPECT_EQ(segunda.saida, QStringLiteral("A base de dados já está na versão 2.1.03; as tabelas de referência "
                                            "foram sincronizadas.\n"));
    {
        // Kept in its own scope so the connection is closed before the next run; a count above 100
        // countries shows that the reference data arrived.
        const apoio::Conexao conexao(QStringLiteral("upgrade-cli-sincronizada"), banco.arquivoBanco());
        EXPECT_GT(apoio::contar(conexao.db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb")), 100);
    }

    // Once synchronized, nothing is pending and the plain up-to-date message returns.
    const Execucao terceira = upgrade(banco.arquivoIni());
    EXPECT_EQ(terceira.codigo, 0);
    EXPECT_EQ(terceira.saida, QStringLiteral("A base de dados já está na versão 2.1.03.\n"));
}

TEST(UpgradeCli, semArquivoDeConfiguracaoTerminaComErro)
{
    QTemporaryDir dir;
    // The file name sits in a fresh temporary folder, so the INI cannot exist.
    const Execucao execucao = upgrade(dir.filePath(QStringLiteral("nao-existe.ini")));
    EXPECT_NE(execucao.codigo, 0);
    EXPECT_TRUE(execucao.erros.contains(QStringLiteral("não encontrado"))) << execucao.erros.toStdString();
}

} // namespace
