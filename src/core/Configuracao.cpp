/*
 * Locates the configuration file and reads or writes single values in it. caminhoIni tries the
 * environment override, then the executable's folder, then the user's config folder, each folder
 * matched without regard to case by arquivoIniEm. When no file exists anywhere, it still answers
 * the path in the user folder, which then names a file that does not exist yet. AcessaIni uses
 * that path and neither reads nor writes when the file is absent.
 */
#include "core/Configuracao.h"

#include "core/Dialogs.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The configuration file in `pasta`, its name spelt in any case (a Windows
// folder brought over may hold TUVRA.INI); null when there is none.
QString arquivoIniEm(const QDir& pasta)
{
    // The exact name is tried first, so the folder is listed only when that file is missing.
    if (const QString exato = pasta.filePath(Configuracao::nomeArquivoIni()); QFileInfo(exato).isFile())
        return exato;
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden)) {
        if (nome.compare(Configuracao::nomeArquivoIni(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    }
    return {};
}

} // namespace

QString Configuracao::caminhoIni()
{
    if (const QString fromEnvironment = qEnvironmentVariable("TUVRA_INI"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    // applicationDirPath needs an application object; without one, the executable's folder is
    // skipped.
    if (QCoreApplication::instance()) {
        if (const QString besideExecutable = arquivoIniEm(QDir(QCoreApplication::applicationDirPath()));
            !besideExecutable.isNull())
            return besideExecutable;
    }
    const QDir pastaUsuario(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                .filePath(QStringLiteral("tuvra")));
    if (const QString doUsuario = arquivoIniEm(pastaUsuario); !doUsuario.isNull())
        return doUsuario;
    return pastaUsuario.filePath(nomeArquivoIni());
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
    // After a write the value is read back, so the answer is whatever the file now holds for that
    // key.
    if (mode == QLatin1String("E"))
        ini.setValue(secao, chave, valor);
    return ini.value(secao, chave);
}
