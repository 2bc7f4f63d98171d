#pragma once

#include <QDir>
#include <QWidget>

// With TUVRA_CAPTURAS naming a folder, keeps a picture of the window there, to look at it.
inline void capturaJanela(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TUVRA_CAPTURAS");
    if (pasta.isEmpty() || !janela)
        return;
    QDir().mkpath(pasta);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
