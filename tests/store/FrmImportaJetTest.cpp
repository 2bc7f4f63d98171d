// The conversion window the program shows when its database is a Jet file.
#include "store/FrmImportaJet.h"

#include "ScriptedDialogs.h"
#include "core/Errors.h"
#include "core/Termination.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path formed at compile time from TUVRA_JET_FIXTURES; the conversion test skips when the file is
// absent.
const QString fixture = QStringLiteral(TUVRA_JET_FIXTURES "/DateTestDatabase.mdb");

// Whole contents of a file, or an empty array when it cannot be opened, so comparing with a
// missing file fails instead of throwing.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class FrmImportaJetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // For table 3 of 20, the bar's maximum is the table count and its value is 2, the tables
    // finished before the one shown.
    void mostraATabelaEmCopia()
    {
        TfrmImportaJet janela;
        janela.show();
        janela.mostraTabela(QStringLiteral("ISRC_pessoa_tb"), 3, 20);
        QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("lblTabela"))->text(),
                 QStringLiteral("Tabela 3 de 20: ISRC_pessoa_tb"));
        auto* barra = janela.findChild<QProgressBar*>(QStringLiteral("pgbTabelas"));
        QCOMPARE(barra->maximum(), 20);
        QCOMPARE(barra->value(), 2);
    }

    // Converts a copy of the fixture in place. Afterwards the original path holds an SQLite file,
    // and the Jet bytes sit unchanged beside it as isrc_db.jet.mdb. One information message
    // reports the table and row counts and that path.
    void converteEDizOndeFicouOOriginal()
    {
        if (!QFileInfo::exists(fixture))
            QSKIP("Arquivo de teste ausente (a pasta ../shared/fixtures/jet não existe aqui)");
        QTemporaryDir dir;
        const QString banco = dir.filePath(QStringLiteral("isrc_db.mdb"));
        QVERIFY(QFile::copy(fixture, banco));
        ScriptedDialogs dialogs;
        TfrmImportaJet::executa(banco, BancoJet::Papel::Principal);
        QCOMPARE(dialogs.shown().size(), 1);
        const ScriptedDialogs::Shown& aviso = dialogs.shown().first();
        QCOMPARE(aviso.icon, Dialogs::Icon::Information);
        QCOMPARE(aviso.caption, captionAtencao());
        QVERIFY2(aviso.text.contains(QStringLiteral("(1 tabelas, 6 linhas)")), qPrintable(aviso.text));
        QVERIFY2(aviso.text.contains(dir.filePath(QStringLiteral("isrc_db.jet.mdb"))), qPrintable(aviso.text));
        QVERIFY(conteudo(banco).startsWith("SQLite format 3"));
        QCOMPARE(conteudo(dir.filePath(QStringLiteral("isrc_db.jet.mdb"))), conteudo(fixture));
    }

    // A file that opens as Jet but holds nothing behind its header must make executa show one
    // error, request termination and throw SilentAbort. The file must stay byte for byte as it
    // was, with no other file left in the folder.
    void falhaMostraOMotivoEEncerraSemTocarNoArquivo()
    {
        // A Jet header and nothing behind it.
        QByteArray jet(4096 * 2, '\0');
        jet.replace(0, 4, QByteArrayLiteral("\x00\x01\x00\x00"));
        jet.replace(4, 15, QByteArrayLiteral("Standard Jet DB"));
        jet[0x14] = 1;
        QTemporaryDir dir;
        const QString banco = dir.filePath(QStringLiteral("isrc_db.mdb"));
        {
            QFile f(banco);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(jet);
        }
        ScriptedDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(SilentAbort, TfrmImportaJet::executa(banco, BancoJet::Papel::Principal));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().icon, Dialogs::Icon::Error);
        QVERIFY(dialogs.lastText().startsWith(
            QStringLiteral("Não foi possível converter o banco de dados da versão para Windows.")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral("não foi alterado.")));
        QVERIFY(Termination::requested());
        // Cleared so the termination request does not carry into later tests.
        Termination::clear();
        QCOMPARE(conteudo(banco), jet);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("isrc_db.mdb")});
    }
};

QTEST_MAIN(FrmImportaJetTest)
#include "FrmImportaJetTest.moc"
