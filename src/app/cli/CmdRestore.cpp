/*
 * Implements restore without opening a database connection. It reads DATABASEDIR/DATABASE from the
 * configuration file, taken from --ini or from Configuracao::caminhoIni. It then passes the backup
 * path and that folder to TDmBackupRestore::Restore, which checks the copy and replaces the
 * database. Code 2 means a missing argument; code 1 means a missing configuration or a failed
 * restore.
 */
#include "CliCommand.h"
#include "core/Configuracao.h"
#include "core/IniFile.h"
#include "maintenance/DmBackupRestore.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString descricao = QStringLiteral(
    "Põe o banco de dados guardado em ARQUIVO (uma cópia de segurança) no lugar do isrc_db.mdb da pasta\n"
    "que o arquivo de configuração indica. Só a entrada isrc_db.mdb é lida; ela é conferida antes de\n"
    "substituir o banco, que fica intacto quando a cópia está danificada ou não é do TUVRA. Feche o\n"
    "programa antes: o banco não pode estar em uso.");

const QString ini = QStringLiteral("ini");

void declarar(QCommandLineParser& parser)
{
    declaraOpcaoIni(parser);
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo da cópia (.bak)."));
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    if (parser.positionalArguments().size() != 1) {
        err << "Informe o arquivo da cópia de segurança." << Qt::endl;
        return 2;
    }
    const QString origem = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    // No connection: a database that no longer opens is the one most in need of its backup.
    const QString arquivoIni =
        parser.isSet(ini) ? QFileInfo(parser.value(ini)).absoluteFilePath() : Configuracao::caminhoIni();
    const IniFile configuracao(arquivoIni);
    // A missing configuration file ends with code 1 before the backup is opened.
    if (!configuracao.exists()) {
        err << "Arquivo de configuração não encontrado: " << QDir::toNativeSeparators(arquivoIni) << Qt::endl;
        return 1;
    }
    const QString pasta = configuracao.value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"));
    QString erro;
    if (!TDmBackupRestore().Restore(origem, pasta, &erro)) {
        err << "Não foi possível restaurar a cópia de segurança!" << Qt::endl << erro << Qt::endl;
        return 1;
    }
    // The folder and the database name are joined with no separator added, so this relies on
    // DATABASEDIR ending in one, as import-mdb writes it.
    out << "Cópia de segurança restaurada em " << QDir::toNativeSeparators(pasta + TDmBackupRestore::nomeBanco()) << "."
        << Qt::endl;
    return 0;
}

} // namespace

CliCommand cmdRestore()
{
    return {QStringLiteral("restore"), QStringLiteral("Restaura o banco de dados de uma cópia de segurança."),
            descricao, declarar, executar};
}
