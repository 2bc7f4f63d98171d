/*
 * Builds the percentual command inline. Its option declarer adds only the configuration option.
 * The runner connects, runs CorrecaoPercentuais::Executa with a throttled progress callback
 * writing to err, and reports the totals on out, returning 1 on a failed phonogram.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "phonograms/CorrecaoPercentuais.h"

#include <QElapsedTimer>

// The auto-correction run without a window: every phonogram's shares
// recalculated, progress on stderr.
CliCommand cmdPercentual()
{
    return {QStringLiteral("percentual"),
            QStringLiteral("Recalcula os percentuais dos titulares de todos os fonogramas (Auto-Correção)."),
            QStringLiteral("Cada fonograma é gravado inteiro ou não é gravado; no primeiro erro a execução para\n"
                           "e os fonogramas já corrigidos mantêm os novos percentuais."),
            [](QCommandLineParser& parser) { declaraOpcaoIni(parser); },
            [](const QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
                // A null result means conectaBanco has already written the reason to err; conexoes
                // keeps the connection open until this lambda returns.
                std::unique_ptr<TDmCnxMain> conexoes = conectaBanco(parser, err);
                if (!conexoes)
                    return 1;
                CorrecaoPercentuais correcao; // on the connection just opened
                QElapsedTimer relogio;
                relogio.start();
                int ultimo = -1;
                const ResultadoCorrecao r = correcao.Executa([&](int feitos, int total) {
                    // About once a second, and at the start and the end.
                    if (feitos == 0 || feitos == total || relogio.elapsed() / 1000 != ultimo) {
                        ultimo = static_cast<int>(relogio.elapsed() / 1000);
                        err << "Fonogramas: " << feitos << "/" << total << Qt::endl;
                    }
                });
                if (!r.ok()) {
                    err << "Erro no fonograma " << r.idFalhou << ": " << r.erro << Qt::endl;
                    // corrigidos counts the phonograms saved before the failure, which keep their
                    // new shares.
                    err << "Corrigidos: " << r.corrigidos << " de " << r.total << Qt::endl;
                    return 1;
                }
                out << "Fonogramas: " << r.total << ", alterados: " << r.alterados << Qt::endl;
                return 0;
            }};
}
