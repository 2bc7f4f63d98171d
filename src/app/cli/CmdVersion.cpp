#include "CliCommand.h"
#include "core/Versao.h"

#include <sqlite3.h>

CliCommand cmdVersion()
{
    return {QStringLiteral("version"), QStringLiteral("Mostra a versão do programa e do banco de dados suportado."),
            QStringLiteral("tuvra-cli version"), [](const QStringList&, QTextStream& out, QTextStream&) {
                out << Versao::nomeProduto() << " " << Versao::sistema() << " (SQLite " << sqlite3_libversion()
                    << ")\n";
                return 0;
            }};
}
