#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>
#include <memory>

class TDmCnxMain;

// One subcommand of tuvra-cli. `declara` adds the command's options and
// positional arguments to a parser of its own; `run` gets the parsed line and
// answers the process exit status. Results go to `out`, errors to `err`;
// a command never prompts.
struct CliCommand
{
    QString name;
    QString summary;
    // Shown by "tuvra-cli COMANDO --help" after the generated option list.
    QString description;
    std::function<void(QCommandLineParser& parser)> declara;
    std::function<int(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)> run;
};

// Every subcommand, in the order --help lists them.
QList<CliCommand> cliCommands();

// Commands that work on an existing data folder name it as the program does:
// "--ini ARQUIVO", else TUVRA_INI, else the usual places.
void declaraOpcaoIni(QCommandLineParser& parser);
// Opens the connections on the database that the INI names; nullptr after
// printing the reason on `err`.
std::unique_ptr<TDmCnxMain> conectaBanco(const QCommandLineParser& parser, QTextStream& err);

// Each subcommand lives in a file of its own.
CliCommand cmdVersion();
CliCommand cmdInit();
CliCommand cmdPercentual();
CliCommand cmdBackup();
CliCommand cmdRestore();
CliCommand cmdSincronizaInstrumentos();
CliCommand cmdUpgrade();
CliCommand cmdImportMdb();
CliCommand cmdReport();
CliCommand cmdExport();
CliCommand cmdExportInspect();
CliCommand cmdDemo();
