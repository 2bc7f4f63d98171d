/*
 * Defines the version command, which takes no options and prints the product name, the program
 * version and the linked SQLite library version, exiting with 0.
 */
#include "CliCommand.h"
#include "core/Versao.h"

#include <sqlite3.h>

CliCommand cmdVersion()
{
    return {QStringLiteral("version"), QStringLiteral("Mostra a versão do programa e do banco de dados suportado."),
            {}, [](QCommandLineParser&) {},
            [](const QCommandLineParser&, QTextStream& out, QTextStream&) {
                out << Versao::nomeProduto() << " " << Versao::sistema() << " (SQLite " << sqlite3_libversion()
                    << ")\n";
                return 0;
            }};
}
