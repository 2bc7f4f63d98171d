/*
 * Collects every subcommand in one list; the order written here is the order --help shows.
 */
#include "CliCommand.h"

QList<CliCommand> cliCommands()
{
    return {
        cmdVersion(),
        cmdInit(),
        cmdPercentual(),
        cmdBackup(),
        cmdRestore(),
        cmdSincronizaInstrumentos(),
        cmdUpgrade(),
        cmdImportMdb(),
        cmdReport(),
        cmdExport(),
        cmdExportInspect(),
        cmdDemo(),
    };
}
