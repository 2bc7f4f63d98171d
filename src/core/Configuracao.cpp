#include "core/Configuracao.h"

#include "core/Dialogs.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString Configuracao::caminhoIni()
{
    if (const QString fromEnvironment = qEnvironmentVariable("TUVRA_INI"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance()) {
        const QString besideExecutable = QDir(QCoreApplication::applicationDirPath()).filePath(nomeArquivoIni());
        if (QFileInfo(besideExecutable).isFile())
            return besideExecutable;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tuvra/") + nomeArquivoIni());
}

QString AcessaIni(const QString& modo, const QString& secao, const QString& chave, const QString& valor)
{
    const QString mode = modo.toUpper();
    if (mode != QLatin1String("L") && mode != QLatin1String("E"))
        return {};

    IniFile ini(Configuracao::caminhoIni());
    if (!ini.exists()) {
        Dialogs::information(captionAtencao(), Configuracao::mensagemIniAusente());
        return {};
    }
    if (mode == QLatin1String("E"))
        ini.setValue(secao, chave, valor);
    return ini.value(secao, chave);
}
