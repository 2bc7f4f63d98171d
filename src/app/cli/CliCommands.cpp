#include "CliCommand.h"

QList<CliCommand> cliCommands()
{
    return {
        cmdVersion(),
        cmdInit(),
        cmdExport(),
        cmdExportInspect(),
    };
}
