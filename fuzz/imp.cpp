// The .IMP inspector reads any file the user points it at: it reports, never
// crashes, and each problem it finds names its line.
#include "Entrada.h"
#include "export/InspecaoExportacao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InspecaoArquivo inspecao = inspecionaExportacao(fuzz::bytes(data, size));
    relatorioInspecao(inspecao);
    for (const RegistroInspecionado& registro : inspecao.registros) {
        if (registro.linha < 1)
            fuzz::falha(QStringLiteral("registro sem linha"));
        for (const CampoInspecionado& campo : registro.campos) {
            if (campo.largura < 0 || campo.posicao < 0)
                fuzz::falha(QStringLiteral("campo fora do registro: ") + campo.nome);
        }
    }
    inspecao.todosProblemas();
    return 0;
}
