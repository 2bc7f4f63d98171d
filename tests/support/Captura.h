#pragma once

#include <QDir>
#include <QWidget>

// With TUVRA_CAPTURAS naming a folder, saves a picture of the window there,
// for looking at the windows as a user would.
inline void capturaJanela(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TUVRA_CAPTURAS");
    if (pasta.isEmpty() || !janela)
        return;
    QDir().mkpath(pasta);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
