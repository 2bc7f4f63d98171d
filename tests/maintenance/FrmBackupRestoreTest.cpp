/*
 * Drives the backup and restore window through FixtureJanela, which opens the window and records
 * every message box and file dialog. Each test sets controls by object name, queues file-dialog
 * choices or question answers, and clicks the action button. It then checks the dialog texts and
 * icons, the bytes on disk, whether the main connection is up and whether Termination was
 * requested. init gives every test one registered person and an empty temporary directory for
 * copies. cleanup clears Termination and Clock, so an exit request or a fixed time does not carry
 * into the next test.
 */
#include "maintenance/FrmBackupRestore.h"

#include "ArquivosZip.h"
#include "Cadastro.h"
#include "FixtureJanela.h"
#include "FonogramaCompleto.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Termination.h"
#include "maintenance/DmBackupRestore.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/EdicaoFonograma.h"
#include "phonograms/FrmDadosFonograma.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// People in the database file, read on a connection of its own.
int pessoasNoArquivo(const QString& banco)
{
    // The name differs from the fixture's connection, so the check reads the file directly even
    // while the main connection is closed; -1 means the file could not be opened.
    const QString nome = QStringLiteral("FrmBackupRestoreTest-leitura");
    int total = -1;
    {
        QString erro;
        // ArquivoDeveExistir keeps the check from creating a blank database where the file is
        // missing, which would count as 0.
        QSqlDatabase db = SqliteDatabase::open(nome, banco, SqliteDatabase::Criacao::ArquivoDeveExistir, &erro);
        if (db.isOpen())
            total = Cadastro::conta(db, QStringLiteral("ISRC_pessoa_tb"));
    }
    // The inner block has already destroyed the QSqlDatabase handle, so no copy of it is alive
    // when the named connection is dropped.
    SqliteDatabase::close(nome);
    return total;
}

} // namespace

class FrmBackupRestoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void escolheOArquivoDeCadaAcao();
    void semArquivoPedeOArquivo();
    void backupSobreArquivoExistente_data();
    void backupSobreArquivoExistente();
    void arquivoExistenteEscolhidoPerguntaUmaVez();
    void backupSobreArquivoDoProgramaRecusado_data();
    void backupSobreArquivoDoProgramaRecusado();
    void restauraEEncerraSemPerguntar();
    void restauracaoRecusadaReabreOBanco();
    void restauracaoComFonogramaEmEdicao_data();
    void restauracaoComFonogramaEmEdicao();

private:
    TfrmBackupRestore* abre();
    // Goes through the fixture's connection, so after a restore it throws DatabaseError instead of
    // counting.
    int pessoas() { return Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_pessoa_tb")); }
    // A control of the open window, by object name.
    template <typename T> T* c(const char* nome) const { return controle<T>(m_janela, QString::fromLatin1(nome)); }

    // Rebuilt in init for every test, so each test starts with a fresh database holding one
    // person.
    std::unique_ptr<FixtureJanela> m_fx;
    // Removed with its contents on reset, so copies written by one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_saida;
    // Becomes null by itself if the window is deleted.
    QPointer<TfrmBackupRestore> m_janela;
};

void FrmBackupRestoreTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmBackupRestoreTest::init()
{
    // Cleared before the fixture is built, so a request left by an earlier run cannot make restore
    // checks pass.
    Termination::clear();
    m_fx = std::make_unique<FixtureJanela>();
    // Every count check starts from this single person.
    Cadastro::pessoa(m_fx->db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
    m_saida = std::make_unique<QTemporaryDir>();
}

void FrmBackupRestoreTest::cleanup()
{
    m_fx.reset();
    m_saida.reset();
    Termination::clear();
    // Undoes Clock::setFixed from restauracaoComFonogramaEmEdicao.
    Clock::reset();
}

TfrmBackupRestore* FrmBackupRestoreTest::abre()
{
    m_janela = m_fx->abre(new TfrmBackupRestore());
    return m_janela;
}

void FrmBackupRestoreTest::escolheOArquivoDeCadaAcao()
{
    abre();
    // Backup is the default action, and the group box asks for a directory.
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Cópia de Segurança - TUVRA Database"));
    QVERIFY(c<QRadioButton>("rdbAcaoBackup")->isChecked());
    QCOMPARE(c<QGroupBox>("grbConsulta")->title(), QStringLiteral("Informe o diretório"));
    // The save dialog adds its default extension.
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("copia")));
    // The queued name "copia" comes back as "copia.bak" in txtDir.
    c<QToolButton>("btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("copia.bak")));

    c<QRadioButton>("rdbAcaoRestore")->click();
    // Switching to restore changes the group title, and the queued .zip path is kept as chosen,
    // with no extension added.
    QCOMPARE(c<QGroupBox>("grbConsulta")->title(), QStringLiteral("Informe o arquivo a restaurar"));
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("outra.zip")));
    c<QToolButton>("btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("outra.zip")));
    // Choosing files shows no message box.
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void FrmBackupRestoreTest::semArquivoPedeOArquivo()
{
    abre();
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("copia.bak")));
    // With txtDir empty the click warns first and then opens the save dialog, which uses the
    // queued path.
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Informe o diretório/arquivo da cópia de segurança!")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("copia.bak")));
    // Choosing the file does not start the operation.
    QVERIFY(!QFile::exists(m_saida->filePath(QStringLiteral("copia.bak"))));
}

void FrmBackupRestoreTest::backupSobreArquivoExistente_data()
{
    QTest::addColumn<bool>("sobrescreve");
    QTest::newRow("Não") << false;
    QTest::newRow("Sim") << true;
}

// Runs once with a "No" and once with a "Yes" answer to the overwrite question about an existing
// file.
void FrmBackupRestoreTest::backupSobreArquivoExistente()
{
    QFETCH(bool, sobrescreve);
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    QFile antiga(copia);
    QVERIFY(antiga.open(QIODevice::WriteOnly));
    antiga.write("cópia antiga");
    antiga.close();

    abre();
    c<QLineEdit>("txtDir")->setText(copia);
    m_fx->dialogs().answerNext(sobrescreve);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Atenção!"));
    QCOMPARE(m_fx->dialogs().shown().first().text, QStringLiteral("Arquivo já existe. Deseja sobrescrevê-lo?"));
    QVERIFY(m_fx->dialogs().shown().first().question);
    // The connection stays up whatever the answer; only a restore closes it.
    QVERIFY(m_fx->banco().cnx().conectado());
    if (!sobrescreve) {
        // On "No" the question is the only dialog, and the old bytes are untouched.
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QCOMPARE(conteudo(copia), QByteArray("cópia antiga"));
        return;
    }
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    // The copy is a zip archive with exactly one entry.
    QCOMPARE(ArquivosZip::nomes(copia), QStringList{QStringLiteral("isrc_db.mdb")});
}

void FrmBackupRestoreTest::arquivoExistenteEscolhidoPerguntaUmaVez()
{
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    QFile antiga(copia);
    QVERIFY(antiga.open(QIODevice::WriteOnly));
    antiga.write("cópia antiga");
    antiga.close();

    abre();
    m_fx->dialogs().chooseNextFile(copia);
    c<QToolButton>("btnBuscaDir")->click();
    // The file dialog leaves the question to the backup, which asks it when it is about to write.
    QCOMPARE(m_fx->dialogs().saveDialogAsksOverwrite(), std::optional<bool>(false));
    m_fx->dialogs().answerNext(true);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Arquivo já existe. Deseja sobrescrevê-lo?"),
                                                   QStringLiteral("Cópia de segurança gerada com sucesso!")}));
    QCOMPARE(ArquivosZip::nomes(copia), QStringList{QStringLiteral("isrc_db.mdb")});
}

void FrmBackupRestoreTest::backupSobreArquivoDoProgramaRecusado_data()
{
    QTest::addColumn<QString>("caso");
    // Three targets that must never receive a copy: the main database, a symbolic link to it, and
    // the ini file.
    QTest::newRow("banco") << QStringLiteral("banco");
    QTest::newRow("ligação para o banco") << QStringLiteral("ligacao");
    QTest::newRow("configuração") << QStringLiteral("ini");
}

void FrmBackupRestoreTest::backupSobreArquivoDoProgramaRecusado()
{
    QFETCH(QString, caso);
    const QString banco = m_fx->banco().mainDatabasePath();
    QString destino = caso == u"ini" ? m_fx->banco().iniPath() : banco;
    // Taken before destino is replaced by the link, so the byte check below always looks at the
    // real file.
    const QString protegido = destino;
    if (caso == u"ligacao") {
        destino = m_saida->filePath(QStringLiteral("copia.bak"));
        QVERIFY(QFile::link(banco, destino));
    }
    // Read before the click so any write to the protected file shows as a difference.
    const QByteArray antes = conteudo(protegido);

    abre();
    c<QLineEdit>("txtDir")->setText(destino);
    c<QPushButton>("btnExportar")->click();
    // One plain warning, with no overwrite question, even though every target already exists.
    QCOMPARE(m_fx->dialogs().shown().size(), 1);
    QVERIFY(!m_fx->dialogs().shown().first().question);
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QVERIFY2(m_fx->dialogs().lastText().startsWith(QStringLiteral("A cópia de segurança não pode ser gravada sobre")),
             qPrintable(m_fx->dialogs().lastText()));
    QCOMPARE(conteudo(protegido), antes);
    // The link is still a link and was not replaced by a regular file.
    QVERIFY(QFileInfo(destino).isSymLink() == (caso == u"ligacao"));
    // The database is still open and intact.
    QCOMPARE(pessoas(), 1);
}

void FrmBackupRestoreTest::restauraEEncerraSemPerguntar()
{
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    abre();
    // The same path is used later for the restore, because txtDir keeps its text when the action
    // changes.
    c<QLineEdit>("txtDir")->setText(copia);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    // A person added after the backup, so the restore must bring the count back to 1.
    Cadastro::pessoa(m_fx->db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    QCOMPARE(pessoas(), 2);

    // Cleared so the list below holds only the restore's messages.
    m_fx->dialogs().clear();
    c<QRadioButton>("rdbAcaoRestore")->click();
    c<QPushButton>("btnExportar")->click();
    // A single success message: the restore asks no confirmation question.
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Cópia de segurança restaurada com sucesso! O sistema "
                                        "precisa ser reiniciado! Clique em OK para sair do sistema")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QVERIFY(Termination::requested());
    QVERIFY(!m_fx->banco().cnx().conectado());
    // Until the program ends nothing reaches the restored file, which holds the backup's data.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_fx->db());
    // Reading the file on its own connection shows the backup's single person.
    QCOMPARE(pessoasNoArquivo(m_fx->banco().mainDatabasePath()), 1);
}

void FrmBackupRestoreTest::restauracaoRecusadaReabreOBanco()
{
    // Not a zip file, so the restore must refuse it.
    const QString copia = m_saida->filePath(QStringLiteral("lixo.bak"));
    QFile lixo(copia);
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é uma cópia");
    lixo.close();
    const QByteArray antes = conteudo(m_fx->banco().mainDatabasePath());

    abre();
    c<QRadioButton>("rdbAcaoRestore")->click();
    c<QLineEdit>("txtDir")->setText(copia);
    c<QPushButton>("btnExportar")->click();
    // The error uses the Error icon, unlike the warnings the window shows on success.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não foi possível restaurar a cópia de segurança!")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Error);
    QVERIFY(!Termination::requested());
    // After the refusal the main connection is open again, and the database bytes are the same as
    // before.
    QVERIFY(m_fx->banco().cnx().conectado());
    QCOMPARE(conteudo(m_fx->banco().mainDatabasePath()), antes);
}

void FrmBackupRestoreTest::restauracaoComFonogramaEmEdicao_data()
{
    // "Novo" opens the phonogram window on a new record (id 0); "Alterar" first saves a phonogram,
    // then edits it.
    QTest::addColumn<bool>("altera");
    QTest::newRow("Novo") << false;
    QTest::newRow("Alterar") << true;
}

// A phonogram window left editing would, on the way out, discard its new
// phonogram or put its snapshot back: the restore waits until it is closed,
// and a restored file is out of reach of whatever this run still holds.
void FrmBackupRestoreTest::restauracaoComFonogramaEmEdicao()
{
    QFETCH(bool, altera);
    // Fixed for the phonogram save; cleanup resets it.
    Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    const FonogramaCompleto::Pessoas pessoasFono = FonogramaCompleto::referencias(m_fx->db());
    int id = 0;
    if (altera) {
        TDmDadosFonograma dm{{}, FonogramaCompleto::codKemoMusico};
        EdicaoFonograma edicao{dm};
        // A temporary record is filled in and saved through EdicaoFonograma; the resulting id is
        // what the window opens.
        const int temporario = dm.IncluiTemporario();
        FonogramaCompleto::completa(m_fx->db(), temporario, pessoasFono);
        const EdicaoFonograma::Gravacao g = edicao.Salva(FonogramaCompleto::entradaValida(temporario));
        QVERIFY2(g.ok, qPrintable(m_fx->dialogs().texts().join(u'\n')));
        id = g.idFonograma;
    }
    QPointer<TfrmDadosFonograma> fono = new TfrmDadosFonograma();
    fono->fCodKemoMusico = FonogramaCompleto::codKemoMusico;
    fono->iId_Fonograma = id;
    // The sub-window openers are replaced with no-ops, so no other window joins the open set.
    fono->abreTitulares = [](QWidget*, const AberturaTitulares&) {};
    fono->abreColetivo = [](QWidget*, int, Operacao) {};
    fono->abreDadosIAG = [](QWidget*, int, Operacao) {};
    m_fx->abre(fono.data());
    if (altera) {
        controle<QAction>(fono.data(), QStringLiteral("actAlterar"))->trigger();
        // What a sub-window does meanwhile; the snapshot still holds the collective.
        Sql::run(m_fx->db(), QStringLiteral("DELETE FROM FONOGRAMA_COLETIVO"));
    }
    QCOMPARE(fono->operacao(), altera ? Operacao::Alteracao : Operacao::Inclusao);
    m_fx->dialogs().clear();

    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    QString erro;
    // The backup is made through the data module, not the window, so no dialog is added.
    QVERIFY2(TDmBackupRestore().Backup(copia, &erro), qPrintable(erro));
    const QString banco = m_fx->banco().mainDatabasePath();
    const QByteArray antes = conteudo(banco);

    abre();
    c<QRadioButton>("rdbAcaoRestore")->click();
    c<QLineEdit>("txtDir")->setText(copia);
    c<QPushButton>("btnExportar")->click();
    // The window refuses to restore while the phonogram window is open, and the message names that
    // window by its title.
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Feche a janela abaixo antes de restaurar a cópia de segurança:\n\n"
                                        "Dados do Fonograma")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QVERIFY(!Termination::requested());
    QCOMPARE(conteudo(banco), antes);
    // The refusal leaves the file, the exit request and the edit state unchanged.
    QCOMPARE(fono->operacao(), altera ? Operacao::Alteracao : Operacao::Inclusao);

    // A restore made all the same: the window going away (the program
    // quitting) cannot write its edit into the restored file.
    m_fx->dialogs().clear();
    // The data module restores without the window's check for open windows.
    QVERIFY2(TDmBackupRestore().Restore(copia, m_fx->banco().folder(), &erro), qPrintable(erro));
    const QByteArray restaurado = conteudo(banco);
    // Deleting the window runs its cancel path, which must not change the restored bytes.
    delete fono.data();
    QCOMPARE(conteudo(banco), restaurado);
    // Its cancel path met the closed connection and said so, after its own
    // word on what it could not undo.
    const QStringList textos = m_fx->dialogs().texts();
    // Exactly one message: the window's own text, then a blank line and TDmCnxMain's
    // replaced-database text.
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().endsWith(QStringLiteral("\n\n") + TDmCnxMain::mensagemBancoSubstituido()),
             qPrintable(textos.first()));
}

QTEST_MAIN(FrmBackupRestoreTest)
#include "FrmBackupRestoreTest.moc"
