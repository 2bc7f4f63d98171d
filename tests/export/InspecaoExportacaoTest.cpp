// The inspector reads back what the writer wrote, and names what is wrong in
// a damaged file; the command line runs the same checks and writer.
#include "export/InspecaoExportacao.h"

#include "FixtureDados.h"
#include "FixtureExportacao.h"
#include "core/Clock.h"
#include "export/DmExportaFono.h"
#include "export/EscritorExportacao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal to QString, so the expected Portuguese messages, accents included,
// compare exactly with what the inspector and the tool report.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Each test starts from the fixture registry and one export written from it. The written bytes
// stay in `conteudo`, so a test can damage a copy and inspect it, and the command-line test can
// compare the tool's file with them.
class InspecaoExportacaoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // Fills the fixture tables before the writer reads them; without this step the interval
        // below selects no phonograms and the writer has nothing to write.
        FixtureExportacao::monta(m_banco.db());
        EscritorExportacao escritor(dm, {});
        // The date is fixed so the file's bytes are the same on every run, and equal to those of
        // the command-line export that is given --date 2024-03-05.
        const ResultadoExportacao r = escritor.GeraArquivo(
            pasta.path(), SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")), QDate(2024, 3, 5));
        ASSERT_TRUE(r.gerado);
        arquivo = r.arquivo;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo = f.readAll();
    }

    // Runs tuvra-cli; answers its exit status, with its output in `saida`.
    int cli(const QStringList& argumentos, QString* saida = nullptr)
    {
        QProcess p;
        // stdout and stderr are read separately and then joined, so a message is matched whichever
        // channel the tool used.
        p.start(QStringLiteral(TUVRA_CLI), argumentos);
        // Waits at most 60 s. On a timeout the expectation fails, but the exit code is still read
        // and returned.
        EXPECT_TRUE(p.waitForFinished(60000));
        if (saida)
            *saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    TDmExportaFono dm;
    QTemporaryDir pasta;
    QString arquivo;
    QByteArray conteudo;
};

TEST_F(InspecaoExportacaoTest, AWrittenFileReadsBackWithoutProblems)
{
    const InspecaoArquivo i = inspecionaExportacao(conteudo);
    EXPECT_TRUE(i.todosProblemas().isEmpty()) << i.todosProblemas().join(u("\n")).toStdString();
    // Each count is taken twice: once from the body and once from what the file trailer declares.
    // Equal pairs mean the trailer agrees with the body.
    EXPECT_EQ(i.detalhes, 44);
    EXPECT_EQ(i.detalhesRodape, 44);
    EXPECT_EQ(i.grupos, 12);
    EXPECT_EQ(i.gruposRodape, 12);
    // A FON type 2 record, field by field.
    const RegistroInspecionado& fon2 = i.registros.at(55);
    EXPECT_EQ(fon2.secao, u("FON"));
    EXPECT_EQ(fon2.tipo, u("2"));
    bool achou = false;
    for (const CampoInspecionado& c : fon2.campos) {
        if (c.nome == u("pct_participacao")) {
            achou = true;
            EXPECT_EQ(c.posicao, 148);
            EXPECT_EQ(c.largura, 10);
            EXPECT_EQ(c.valor, u("4170000000"));
        }
    }
    EXPECT_TRUE(achou);
}

// Each case replaces the first occurrence of `de` with `para` in a copy of the file. It then
// expects the named problem among everything the inspector reports.
TEST_F(InspecaoExportacaoTest, DamageIsNamedWithItsLine)
{
    struct Caso
    {
        const char* de;
        const char* para;
        const char* problema;
    };
    const Caso casos[] = {
        // One character missing from the first FON type 2 record.
        {"ABC1FON20000000000000000000001000000000000501", "ABC1FON2000000000000000000001000000000000501",
         "Linha 55: tamanho 261, esperado 262"},
        // A fixed field changed.
        {"INDEFINIDO", "INDEFINID0", "Linha 53, fixo_INDEFINIDO (posição 230): esperado \"INDEFINIDO\""},
        // One group trailer fewer than the trailer counts.
        {"ABC9POP0BR\r\n", "", "O rodapé declara 12 grupos; o arquivo tem 11."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.para);
        QByteArray danificado = conteudo;
        ASSERT_TRUE(danificado.contains(caso.de));
        // indexOf finds the first occurrence, so only that one is changed; any later occurrence
        // stays intact.
        danificado.replace(danificado.indexOf(caso.de), static_cast<qsizetype>(qstrlen(caso.de)), caso.para);
        const QStringList problemas = inspecionaExportacao(danificado).todosProblemas();
        EXPECT_TRUE(problemas.contains(u(caso.problema))) << problemas.join(u("\n")).toStdString();
    }
    // The file's last record must have no CRLF after it, so appending one must be named as a
    // problem.
    EXPECT_TRUE(inspecionaExportacao(conteudo + "\r\n")
                    .todosProblemas()
                    .contains(u("O último registro (rodapé) não deve terminar com quebra de linha.")));
}

TEST_F(InspecaoExportacaoTest, CommandLineExportAndInspect)
{
    QTemporaryDir destino;
    QString saida;
    // One ISRC is given with dashes, the other in lowercase. The bytes are compared below with the
    // fixture's interval export, so both forms must select the same two phonograms.
    ASSERT_EQ(cli({u("export"), u("--isrc"), u("BR-ABC-24-00001"), u("brabc2400002"), u("--dir"), destino.path(),
                   u("--date"), u("2024-03-05")},
                  &saida),
              0)
        << saida.toStdString();
    // The tool's file name differs from the fixture's only in its number, and the bytes carry that
    // number too. Swapping it back must therefore give identical content.
    const QString caminho = QDir(destino.path()).filePath(u("ABC0000000002.IMP"));
    EXPECT_TRUE(saida.contains(u("Analisando Fonograma: BRABC2400002")));
    // The written file's path is the last thing the tool prints.
    EXPECT_TRUE(saida.trimmed().endsWith(caminho)) << saida.toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    bytes.replace("ABC0000000002", "ABC0000000001");
    EXPECT_EQ(bytes, conteudo);

    EXPECT_EQ(cli({u("export-inspect"), caminho}, &saida), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u("Nenhum problema encontrado.")));

    // Pending registrations: exit 1 and nothing written.
    FixtureExportacao::executa(m_banco.db(), u("DELETE FROM ISRC_fono_titular_instru_tb"));
    // With the instruments deleted, validation finds a pending registration: the exit status is 1
    // and the check's summary line appears in the output.
    EXPECT_EQ(
        cli({u("export"), u("--interval"), u("BRABC2400001"), u("BRABC2400002"), u("--dir"), destino.path()}, &saida),
        1);
    EXPECT_TRUE(saida.contains(u("   Músico(s) sem instrumento(s).")));
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files).size(), 3);

    // A refusal: exit 2.
    FixtureExportacao::executa(m_banco.db(), u("UPDATE ISRC_parametro_tb SET sgl_IFPI = NULL"));
    FixtureExportacao::executa(m_banco.db(), u("UPDATE ISRC_fonograma_tb SET tip_iag = NULL"));
    EXPECT_EQ(cli({u("export"), u("--isrc"), u("BRABC2400002"), u("--dir"), destino.path()}, &saida), 2)
        << saida.toStdString();
}

} // namespace
