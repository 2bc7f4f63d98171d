/*
 * Decides at startup whether first-run setup has anything to do. A TUVRA_INI setting or an
 * existing INI ends it at once. Databases already in the data folder get only an INI that names
 * that folder. Otherwise TDmInicializacao builds the databases and the INI in that folder.
 */
#include "store/PrimeiraExecucao.h"

#include "core/Configuracao.h"
#include "core/IniFile.h"
#include "store/DmInicializacao.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString PrimeiraExecucao::pastaDados()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tuvra"));
}

PrimeiraExecucao::Resultado PrimeiraExecucao::preparar(QString* erro)
{
    // Checked before the default INI path, so when TUVRA_INI is set no INI is ever created here,
    // even if the file it names is missing.
    if (!qEnvironmentVariableIsEmpty("TUVRA_INI"))
        return Resultado::NadaAFazer;
    const QString arquivoIni = Configuracao::caminhoIni();
    if (QFileInfo::exists(arquivoIni))
        return Resultado::NadaAFazer;

    const QDir pasta(pastaDados());
    // An INI lost beside the user's databases names them again; they are never replaced.
    if (QFileInfo::exists(pasta.filePath(TDmInicializacao::nomeBanco())) ||
        QFileInfo::exists(pasta.filePath(TDmInicializacao::nomeBancoLookup()))) {
        // mkpath comes first because the INI's folder may not exist yet on a first run. The folder
        // is written in native form with a trailing separator.
        if (!QDir().mkpath(QFileInfo(arquivoIni).absolutePath()) ||
            !IniFile(arquivoIni)
                 .setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"),
                           QDir::toNativeSeparators(pasta.absolutePath() + QLatin1Char('/')))) {
            *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(arquivoIni));
            return Resultado::Falhou;
        }
        return Resultado::IniGravado;
    }

    OpcoesInicializacao opcoes;
    opcoes.pasta = pasta.path();
    opcoes.arquivoIni = arquivoIni;
    TDmInicializacao inicializacao(opcoes);
    return inicializacao.executar(erro) ? Resultado::PastaCriada : Resultado::Falhou;
}
