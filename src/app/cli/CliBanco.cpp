/*
 * Shared by the subcommands that work on an existing data folder. declaraOpcaoIni adds --ini to a
 * command's own parser. conectaBanco then points TUVRA_INI at the chosen file, registers how
 * Access databases of the Windows releases are converted, and opens the main connections; any
 * refusal becomes a null result.
 */
#include "CliCommand.h"
#include "core/BancoJet.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "store/DmConversaoJet.h"

#include <QFileInfo>

namespace {
const QString nomeOpcaoIni = QStringLiteral("ini");
}

void declaraOpcaoIni(QCommandLineParser& parser)
{
    parser.addOption({nomeOpcaoIni, QStringLiteral("Arquivo de configuração (padrão: TUVRA_INI ou TUVRA.ini)."),
                      QStringLiteral("ARQUIVO")});
}

std::unique_ptr<TDmCnxMain> conectaBanco(const QCommandLineParser& parser, QTextStream& err)
{
    if (parser.isSet(nomeOpcaoIni)) {
        // Made absolute against the current directory before the existence check, so the message
        // and TUVRA_INI both carry the full path.
        const QString ini = QFileInfo(parser.value(nomeOpcaoIni)).absoluteFilePath();
        if (!QFileInfo::exists(ini)) {
            err << "Arquivo de configuração não encontrado: " << ini << Qt::endl;
            return nullptr;
        }
        // The connection module finds the file the way the program does.
        qputenv("TUVRA_INI", QFile::encodeName(ini));
    }
    // A folder of the Windows releases is converted as the program converts it at its first start.
    BancoJet::registraConversor([](const QString& arquivo, BancoJet::Papel papel) {
        // The callback receives no stream, so its notice goes straight to stderr rather than to
        // the command's err.
        QTextStream avisos(stderr);
        // The role picks the conversion: a lookup database goes through substituiLookup, any other
        // through a full converte(); either way the path of the kept original is reported.
        const QString original = papel == BancoJet::Papel::Consulta ? TDmConversaoJet::substituiLookup(arquivo)
                                                                    : TDmConversaoJet(arquivo).converte().original;
        avisos << "Banco de dados do Access convertido: " << arquivo << "; o original foi guardado em " << original
               << "." << Qt::endl;
    });
    auto conexoes = std::make_unique<TDmCnxMain>();
    try {
        // A SilentAbort returns nullptr without printing anything; a DatabaseError prints its text
        // on err first.
        conexoes->CnxMain();
    } catch (const SilentAbort&) {
        return nullptr;
    } catch (const DatabaseError& error) {
        err << error.text() << Qt::endl;
        return nullptr;
    }
    return conexoes;
}
