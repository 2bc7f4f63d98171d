/*
 * The backup subcommand takes one destination argument and opens the database named by the INI. It
 * refuses the program's own files and, without --overwrite, any existing file, then hands the copy
 * to TDmBackupRestore. Exit status 2 is a usage error, 1 any refusal or failure, 0 a written copy.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "maintenance/DmBackupRestore.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString descricao =
    QStringLiteral("Grava em ARQUIVO uma cópia de segurança do banco de dados (isrc_db.mdb) que o arquivo de\n"
                   "configuração indica: um arquivo ZIP com a única entrada isrc_db.mdb. A cópia é tirada com o banco\n"
                   "aberto. Um ARQUIVO existente só é substituído com --overwrite, e só quando a nova cópia está\n"
                   "completa. O banco de dados, o banco de consulta e o arquivo de configuração nunca são\n"
                   "substituídos.");

const QString overwrite = QStringLiteral("overwrite");

void declarar(QCommandLineParser& parser)
{
    declaraOpcaoIni(parser);
    parser.addOption({overwrite, QStringLiteral("Substitui ARQUIVO quando ele já existe.")});
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo da cópia (.bak)."));
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    if (parser.positionalArguments().size() != 1) {
        err << "Informe o arquivo da cópia de segurança." << Qt::endl;
        return 2;
    }
    // Made absolute against the current directory, so both destination checks and the final
    // message use the full path.
    const QString destino = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    // The connection opens before the destination is looked at, so a missing INI or an unopenable
    // database is reported ahead of any destination problem.
    const auto conexoes = conectaBanco(parser, err);
    if (!conexoes)
        return 1;
    // The program's own files are never a destination, --overwrite or not.
    if (const QString proibido = TDmBackupRestore::destinoProibido(destino); !proibido.isEmpty()) {
        err << proibido << Qt::endl;
        return 1;
    }
    // Without --overwrite an existing file stops the command here; with it, replacing the file is
    // left to Backup.
    if (QFileInfo::exists(destino) && !parser.isSet(overwrite)) {
        err << "Arquivo já existe: " << QDir::toNativeSeparators(destino) << " (use --overwrite para substituí-lo)."
            << Qt::endl;
        return 1;
    }
    QString erro;
    // Backup puts its reason in erro, which is printed under the fixed headline.
    if (!TDmBackupRestore().Backup(destino, &erro)) {
        err << "Não foi possível gerar a cópia de segurança!" << Qt::endl << erro << Qt::endl;
        return 1;
    }
    out << "Cópia de segurança gravada em " << QDir::toNativeSeparators(destino) << "." << Qt::endl;
    return 0;
}

} // namespace

CliCommand cmdBackup()
{
    return {QStringLiteral("backup"), QStringLiteral("Grava uma cópia de segurança do banco de dados."), descricao,
            declarar, executar};
}
