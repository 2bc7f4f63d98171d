// The INI reader takes files written by hand or by the Windows releases (ANSI
// code page, CRLF, quotes). Reading never fails, and a value written is read
// back as written while the file's other values stay as they were.
#include "Entrada.h"
#include "core/IniFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString caminho = fuzz::arquivo(QStringLiteral("TUVRA.ini"), data, size);
    IniFile ini(caminho);
    const QStringList chaves[] = {{QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")},
                                  {QStringLiteral("DATABASEDIR"), QStringLiteral("TEMP")},
                                  {QStringLiteral("Geral"), QStringLiteral("Usuario")}};
    const QString antes = ini.value(chaves[1][0], chaves[1][1], QStringLiteral("<ausente>"));
    for (const QStringList& chave : chaves)
        ini.value(chave[0], chave[1]);

    const QString novo = QStringLiteral("/dados/tuvra/");
    if (!ini.setValue(chaves[0][0], chaves[0][1], novo))
        return 0;
    const QString lido = ini.value(chaves[0][0], chaves[0][1]);
    if (lido != novo)
        fuzz::falha(QStringLiteral("valor gravado volta como '%1'").arg(lido));
    const QString depois = ini.value(chaves[1][0], chaves[1][1], QStringLiteral("<ausente>"));
    if (depois != antes)
        fuzz::falha(QStringLiteral("outro valor mudou: '%1' virou '%2'").arg(antes, depois));
    return 0;
}
