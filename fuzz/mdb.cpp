// The Access reader over a file of unknown origin: it either refuses the
// file with a DatabaseError or reads every table's rows.
#include "Entrada.h"
#include "core/Errors.h"
#include "store/FonteMdb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString caminho = fuzz::arquivo(QStringLiteral("entrada.mdb"), data, size);
    try {
        FonteMdb fonte(caminho);
        fonte.versaoJet();
        for (const TabelaFonte& tabela : fonte.tabelas()) {
            qint64 linhas = 0;
            fonte.leLinhas(tabela, [&](const QVariantList& linha) {
                if (linha.size() != tabela.colunas.size())
                    fuzz::falha(QStringLiteral("linha de %1 com %2 valores para %3 colunas")
                                    .arg(tabela.nome)
                                    .arg(linha.size())
                                    .arg(tabela.colunas.size()));
                ++linhas;
            });
        }
        fonte.diagnostico();
    } catch (const DatabaseError&) {
    }
    return 0;
}
