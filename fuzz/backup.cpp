// The restore of a backup up to, not including, the rename over the live
// database: the archive's entry is extracted and checked the way the restore
// does it. Any archive either yields a database the program opens or a
// refusal with its reason; nothing crashes, nothing is left behind.
#include "Entrada.h"
#include "maintenance/Compacta.h"
#include "maintenance/DmBackupRestore.h"

#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString origem = fuzz::arquivo(QStringLiteral("entrada.bak"), data, size);
    QString erro;
    {
        QTemporaryFile extraido(QDir(fuzz::pasta()).filePath(QStringLiteral(".isrc_db.mdb.XXXXXX")));
        if (!extraido.open())
            fuzz::falha(QStringLiteral("sem arquivo temporário"));
        if (TCompacta::extraiEntrada(origem, TDmBackupRestore::nomeBanco(), extraido, &erro)) {
            extraido.close();
            if (!TDmBackupRestore().bancoValido(extraido.fileName(), &erro) && erro.isEmpty())
                fuzz::falha(QStringLiteral("cópia recusada sem motivo"));
        } else if (erro.isEmpty()) {
            fuzz::falha(QStringLiteral("arquivo recusado sem motivo"));
        }
    }
    const QStringList sobras = QDir(fuzz::pasta()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (sobras != QStringList{QStringLiteral("entrada.bak")})
        fuzz::falha(QStringLiteral("sobraram arquivos: ") + sobras.join(u' '));
    return 0;
}
