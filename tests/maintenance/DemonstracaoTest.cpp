/*
 * Tests the demonstration data folder that Demonstracao::criaPasta makes. The registry must be
 * internally coherent and pass the program's own checks, the same seed must give the same
 * registry, the command line must refuse an existing folder, and the folder must appear whole with
 * nothing left beside it. Demo builds a folder in a temporary directory, points TUVRA_INI at its
 * configuration while it lives, and opens it through TDmCnxMain the way the program does. It
 * restores the previous variable afterward. The phonogram count, the seed and a fixed day go into
 * criaPasta, so runs repeat.
 */
#include "maintenance/Demonstracao.h"

#include "core/DmCnxMain.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "export/DmExportaFono.h"
#include "export/ValidacaoExportacao.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/DmFonogramaTitular.h"
#include "phonograms/Isrc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed day instead of the clock, so the year inside each ISRC code checked below is the same on
// every run.
const QDate hoje(2026, 6, 15);

// The data folder the command line would make, opened as the program opens it.
class Demo
{
public:
    explicit Demo(int fonogramas, quint32 semente = 7)
    {
        m_pasta = m_dir.filePath(QStringLiteral("demo"));
        m_ini = QDir(m_pasta).filePath(QStringLiteral("TUVRA.ini"));
        QString erro;
        m_ok = Demonstracao::criaPasta(m_pasta, m_ini, {fonogramas, semente, hoje}, &m_resumo, &erro);
        // EXPECT rather than ASSERT, since ASSERT's early return cannot be used in a constructor.
        EXPECT_TRUE(m_ok) << erro.toStdString();
        // The old value is kept so the destructor can put it back.
        m_iniAnterior = qgetenv("TUVRA_INI");
        qputenv("TUVRA_INI", m_ini.toLocal8Bit());
        // Created after TUVRA_INI is set, so the connection opens this demo's configuration.
        m_cnx = std::make_unique<TDmCnxMain>();
    }
    ~Demo()
    {
        // The connection goes first, before the variable is restored and before m_dir deletes the
        // folder.
        m_cnx.reset();
        qputenv("TUVRA_INI", m_iniAnterior);
    }
    QSqlDatabase db() { return m_cnx->CnxMain(); }
    const ResumoDemonstracao& resumo() const { return m_resumo; }
    QString pasta() const { return m_pasta; }

    // A NULL result, such as max over an empty table, becomes 0.
    int inteiro(const QString& sql) { return Sql::value(db(), sql).toInt(); }

    // The registry's content without the moment it was written.
    QByteArray impressao()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* sql :
             {"SELECT id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, is_autor, is_interprete, is_musico"
              " FROM ISRC_pessoa_tb ORDER BY 1",
              "SELECT id_pseudonimo, id_titular, pseudonimo, is_principal FROM ISRC_titular_pseudonimo_tb ORDER BY 1",
              "SELECT id_obra, titulo_original, id_genero, tip_iag FROM ISRC_obra_tb ORDER BY 1",
              "SELECT id_obra, id_titular, id_categoria, pct_autoral FROM ISRC_obra_titular_tb ORDER BY 1",
              "SELECT id_fonograma, Cod_ISRC, id_obra, id_poutporrit, is_nacional, dt_emissao, cod_agregadora"
              " FROM ISRC_fonograma_tb ORDER BY 1",
              "SELECT id_fonograma_titular, id_fonograma, id_titular, id_categoria, id_coletivo, pct_participacao"
              " FROM ISRC_fonograma_titular_tb ORDER BY 1",
              "SELECT id_fonograma_titular, id_instrumento FROM ISRC_fono_titular_instru_tb ORDER BY 1",
              "SELECT * FROM ISRC_fonograma_elemento_tb ORDER BY 1, 2"}) {
            // ORDER BY keeps row order fixed, so equal registries give equal hashes.
            QSqlQuery q = Sql::run(db(), QString::fromUtf8(sql));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(q.value(i).toString().toUtf8().append('\x1f'));
        }
        return hash.result();
    }

private:
    // Declared first and so destroyed last: the folder outlives the connection.
    QTemporaryDir m_dir;
    QString m_pasta;
    QString m_ini;
    QByteArray m_iniAnterior;
    ResumoDemonstracao m_resumo;
    bool m_ok = false;
    std::unique_ptr<TDmCnxMain> m_cnx;
};

TEST(Demonstracao, SmallRegistryIsCoherent)
{
    Demo demo(50);
    ASSERT_EQ(demo.resumo().fonogramas, 50);
    QSqlDatabase db = demo.db();

    // Every key at or below its counter, so the next one drawn is free.
    struct Chave
    {
        const char* tabela;
        const char* coluna;
        const char* contador;
    };
    const Chave chaves[] = {
        {"ISRC_pessoa_tb", "id_pessoa", "id_pessoa"},
        {"ISRC_pessoa_tb", "cod_pessoa", "cod_pessoa"},
        {"ISRC_titular_tb", "id_titular", "id_titular"},
        {"ISRC_titular_pseudonimo_tb", "id_pseudonimo", "id_pseudonimo"},
        {"ISRC_endereco_tb", "id_endereco", "id_endereco"},
        {"ISRC_telefone_tb", "id_telefone", "id_telefone"},
        {"ISRC_contato_tb", "id_contato", "id_contato"},
        {"ISRC_coletivo_tb", "id_coletivo", "id_coletivo"},
        {"ISRC_coletivo_tb", "cod_coletivo", "cod_coletivo"},
        {"ISRC_titular_coletivo_tb", "id_titular_coletivo", "id_titular_coletivo"},
        {"ISRC_obra_tb", "id_obra", "id_obra"},
        {"ISRC_obra_tb", "cod_obra", "cod_obra"},
        {"ISRC_obra_titular_tb", "id_obra_titular", "id_obra_titular"},
        {"ISRC_poutporrit_tb", "id_poutporrit", "id_poutporrit"},
        {"ISRC_poutporrit_tb", "cod_poutporrit", "cod_poutporrit"},
        {"ISRC_poutporrit_obra_tb", "id_poutporrit_obra", "id_poutporrit_obra"},
        {"ISRC_fonograma_tb", "id_fonograma", "id_fonograma"},
        {"ISRC_fonograma_titular_tb", "id_fonograma_titular", "id_fonograma_titular"},
        {"ISRC_fono_titular_instru_tb", "id_fono_titular_instru", "id_fono_titular_instru"},
        {"FONOGRAMA_COLETIVO", "ID_FONOGRAMA_COLETIVO", "id_fonograma_coletivo"},
        {"ISRC_parametro_tb", "id_parametro", "id_parametro"},
    };
    // For example, a table with max id 50 needs a counter of at least 50; a counter of 49 would
    // hand out 50 again.
    for (const Chave& c : chaves) {
        const int maior = demo.inteiro(
            QStringLiteral("SELECT max(%1) FROM %2").arg(QString::fromUtf8(c.coluna), QString::fromUtf8(c.tabela)));
        // A missing counter row reads as 0 and fails the check below.
        const QVariant contador =
            Sql::value(db, QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = :nome"),
                       {{QStringLiteral(":nome"), QString::fromUtf8(c.contador)}});
        // This also shows that each table received at least one row.
        EXPECT_GT(maior, 0) << c.tabela;
        EXPECT_GE(contador.toInt(), maior) << c.tabela << "." << c.coluna;
    }

    // Every holder row points at a live holder of a live person.
    for (const char* tabela : {"ISRC_fonograma_titular_tb", "ISRC_obra_titular_tb", "ISRC_titular_coletivo_tb",
                               "ISRC_titular_pseudonimo_tb"}) {
        // Counts rows whose id_titular has no undeleted holder belonging to an undeleted person.
        EXPECT_EQ(
            demo.inteiro(QStringLiteral("SELECT count(*) FROM %1 X WHERE NOT EXISTS (SELECT 1"
                                        " FROM ISRC_titular_tb T JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa"
                                        " WHERE T.id_titular = X.id_titular AND T.is_deleted = 0"
                                        " AND P.is_deleted = 0)")
                             .arg(QString::fromUtf8(tabela))),
            0)
            << tabela;
    }
    // Instruments hang on holder rows, collectives on credited phonograms.
    EXPECT_EQ(demo.inteiro(QStringLiteral("SELECT count(*) FROM ISRC_fono_titular_instru_tb I WHERE NOT EXISTS"
                                          " (SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                                          " WHERE FT.id_fonograma_titular = I.id_fonograma_titular)")),
              0);

    // Every phonogram's shares pass the save check; no work gives away more than 100 %.
    TDmFonogramaTitular titulares(db);
    QSqlQuery fonogramas = Sql::run(db, QStringLiteral("SELECT id_fonograma, Cod_ISRC FROM ISRC_fonograma_tb"));
    QSet<QString> codigos;
    int quantos = 0;
    while (fonogramas.next()) {
        ++quantos;
        const int id = fonogramas.value(0).toInt();
        EXPECT_TRUE(titulares.ValidarCategorias(id).ok()) << "phonogram " << id;
        // Parsing and printing back must give the stored text, so each stored code is already in
        // its parsed form.
        const std::optional<Isrc> isrc = Isrc::parse(fonogramas.value(1).toString());
        ASSERT_TRUE(isrc) << fonogramas.value(1).toString().toStdString();
        EXPECT_EQ(isrc->codigo(), fonogramas.value(1).toString());
        EXPECT_EQ(isrc->pais() + isrc->registrante(), QStringLiteral("BRDMO"));
        EXPECT_EQ(isrc->ano(), QStringLiteral("26"));
        codigos.insert(isrc->codigo());
    }
    EXPECT_EQ(quantos, 50);
    // The set has 50 members only if no two phonograms share a code.
    EXPECT_EQ(codigos.size(), 50);
    // Rounding to 4 decimals keeps float noise just above 100 from counting as over 100.
    EXPECT_EQ(demo.inteiro(QStringLiteral("SELECT count(*) FROM (SELECT id_obra FROM ISRC_obra_titular_tb"
                                          " GROUP BY id_obra HAVING round(sum(pct_autoral), 4) > 100)")),
              0);

    // The ISRC counter ends where issuing them one by one leaves it: the next code is the 51st.
    EXPECT_EQ(TDmDadosFonograma(db).RetornaISRC(0).codigo, QStringLiteral("BRDMO2600051"));

    // Each kind the registry promises is in it.
    const std::pair<const char*, const char*> presentes[] = {
        {"foreign", "SELECT count(*) FROM ISRC_fonograma_tb WHERE is_nacional = 0"},
        {"simultaneous", "SELECT count(*) FROM ISRC_fonograma_tb WHERE is_publsimult <> 0"},
        {"third-party", "SELECT count(*) FROM ISRC_fonograma_tb WHERE is_gravacao_propria = 0"},
        {"aggregator", "SELECT count(*) FROM ISRC_fonograma_tb WHERE cod_agregadora IS NOT NULL"},
        {"medley", "SELECT count(*) FROM ISRC_fonograma_tb WHERE id_poutporrit IS NOT NULL"},
        {"AI phonogram",
         "SELECT count(*) FROM ISRC_fonograma_elemento_tb WHERE dsc_prompt LIKE '%' || char(10) || '%'"},
        {"AI work", "SELECT count(*) FROM ISRC_obra_elemento_tb"},
        {"licensee", "SELECT count(*) FROM ISRC_fonograma_titular_tb WHERE id_categoria = 11"},
        {"licensor", "SELECT count(*) FROM ISRC_fonograma_titular_tb WHERE id_categoria = 12"},
        {"collective", "SELECT count(*) FROM FONOGRAMA_COLETIVO"},
        {"group 3", "SELECT count(*) FROM ISRC_fono_titular_instru_tb FTI JOIN ISRC_instrumento_tb I"
                    " ON I.id_instrumento = FTI.id_instrumento WHERE I.id_grupo_instrumento = 3"},
        {"pseudonym", "SELECT count(*) FROM ISRC_titular_pseudonimo_tb WHERE is_principal = 1"},
        {"company", "SELECT count(*) FROM ISRC_pessoa_tb WHERE tp_pessoa = 'J' AND cpf_cnpj GLOB '*[A-Z]*'"},
        {"address", "SELECT count(*) FROM ISRC_endereco_tb"},
        {"contact", "SELECT count(*) FROM ISRC_contato_tb"},
    };
    // Each query must find at least one row. The AI phonogram query looks for a newline, char(10),
    // inside a prompt.
    for (const auto& [oque, sql] : presentes)
        EXPECT_GT(demo.inteiro(QString::fromUtf8(sql)), 0) << oque;

    // The pre-export checks find nothing pending.
    TDmExportaFono exporta;
    QStringList resumo;
    // The range 00001 to 00050 covers every code the 50 phonograms received. Summary lines are
    // collected only to print them if validation fails.
    const ResultadoValidacao validacao = ValidaExportacao(
        exporta, SelecaoExportacao::porIntervalo(QStringLiteral("BRDMO2600001"), QStringLiteral("BRDMO2600050")),
        SaidaResumo{[] {}, [&](const QString& linha) { resumo << linha; }});
    EXPECT_TRUE(validacao.ok) << resumo.join(u'\n').toStdString();
}

TEST(Demonstracao, SameSeedSameRegistry)
{
    QByteArray primeira;
    QByteArray outraSemente;
    {
        // Each Demo lives in its own block, so its folder is removed and TUVRA_INI restored before
        // the next one is built.
        Demo demo(20, 3);
        primeira = demo.impressao();
    }
    {
        Demo demo(20, 4);
        outraSemente = demo.impressao();
    }
    Demo demo(20, 3);
    EXPECT_EQ(demo.impressao(), primeira);
    // Seed 4 must give a different registry, which shows the seed steers the data.
    EXPECT_NE(outraSemente, primeira);
}

TEST(Demonstracao, CommandLineRefusesAnExistingFolder)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("existente"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile marca(QDir(pasta).filePath(QStringLiteral("leia-me.txt")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();

    QProcess cli;
    cli.start(QStringLiteral(TUVRA_CLI), {QStringLiteral("demo"), QStringLiteral("--dir"), pasta,
                                          QStringLiteral("--phonograms"), QStringLiteral("5")});
    // Up to 60 s, since the command builds a whole registry.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("Já existe")));
    // The refused command leaves the existing folder with only its marker file.
    EXPECT_EQ(QDir(pasta).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("leia-me.txt")});

    // A new folder is made and named in its configuration.
    const QString nova = dir.filePath(QStringLiteral("nova"));
    cli.start(QStringLiteral(TUVRA_CLI),
              {QStringLiteral("demo"), QStringLiteral("--dir"), nova, QStringLiteral("--phonograms"),
               QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("9")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The new folder holds both the database and its configuration.
    EXPECT_TRUE(QFile::exists(QDir(nova).filePath(QStringLiteral("isrc_db.mdb"))));
    EXPECT_TRUE(QFile::exists(QDir(nova).filePath(QStringLiteral("TUVRA.ini"))));
}

TEST(Demonstracao, TheFolderArrivesWholeWithTheUsualPermissionsAndNothingBesideIt)
{
    // Built in a hidden folder beside it and renamed: nothing of the work stays.
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("demo"));
    // A configuration path outside the data folder, in a config folder that does not exist yet.
    const QString iniFora = dir.filePath(QStringLiteral("config/TUVRA.ini"));
    QString erro;
    ASSERT_TRUE(Demonstracao::criaPasta(pasta, iniFora, {3, 1, hoje}, nullptr, &erro)) << erro.toStdString();
    // Hidden entries are included, so no hidden work folder may remain beside demo.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("config"), QStringLiteral("demo")}));
    // Only the database and the lookup file; the configuration went to config, outside the folder.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("isrc_db.mdb"), QStringLiteral("isrc_db_lookup.mdb")}));
    const QFile::Permissions outros = QFile::ReadOther | QFile::ExeOther;
    QDir().mkdir(dir.filePath(QStringLiteral("comum")));
    // Compared with a folder just made by mkdir, so the demo folder must carry the same read and
    // execute bits for others as any new folder.
    EXPECT_EQ(QFileInfo(pasta).permissions() & outros,
              QFileInfo(dir.filePath(QStringLiteral("comum"))).permissions() & outros);
    // DATABASE holds the folder's absolute path with native separators and a trailing separator.
    EXPECT_EQ(IniFile(iniFora).value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              QDir::toNativeSeparators(QDir(pasta).absolutePath() + QLatin1Char('/')));

    // Inside the folder, the configuration arrives with it and names it.
    const QString outra = dir.filePath(QStringLiteral("outra"));
    // This time the configuration path lies inside the folder being created.
    ASSERT_TRUE(Demonstracao::criaPasta(outra, QDir(outra).filePath(QStringLiteral("TUVRA.ini")), {3, 1, hoje},
                                        nullptr, &erro))
        << erro.toStdString();
    EXPECT_EQ(IniFile(QDir(outra).filePath(QStringLiteral("TUVRA.ini")))
                  .value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              QDir::toNativeSeparators(QDir(outra).absolutePath() + QLatin1Char('/')));
}

} // namespace
