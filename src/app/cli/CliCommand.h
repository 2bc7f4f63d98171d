#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// One subcommand of tuvra-cli. `run` gets the arguments after the command's
// name and answers the process exit status; it prints results on `out` and
// errors on `err`, and never prompts.
struct CliCommand
{
    QString name;
    QString summary;
    QString usage;
    std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)> run;
};

// Every subcommand, in the order --help lists them.
QList<CliCommand> cliCommands();

// Each subcommand lives in a file of its own.
CliCommand cmdVersion();
CliCommand cmdInit();
