/*
 * Implements sincroniza-instrumentos. It connects, reads the master list from the auxiliary
 * connection, and registers TDmFonogramaTitular::RecalculaFonogramas as the recalculation step. It
 * then runs Sincroniza, printing each non-empty progress line to out, and finishes with the number
 * of pending instruments. Failures in reading or synchronising are both reported after linhaErro,
 * with code 1.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "phonograms/DmFonogramaTitular.h"
#include "reference/DmSincronizacaoInstrumentos.h"

namespace {

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const std::unique_ptr<TDmCnxMain> conexoes = conectaBanco(parser, err);
    if (!conexoes)
        return 1;
    MestreInstrumentos mestre;
    try {
        // A failed read of the master list surfaces as a DatabaseError, whereas Sincroniza reports
        // failure through its return value and erro.
        mestre = TDmSincronizacaoInstrumentos::LeMestre(conexoes->cnxBaseAuxiliar());
    } catch (const DatabaseError& falha) {
        err << TDmSincronizacaoInstrumentos::linhaErro() << falha.text() << Qt::endl;
        return 1;
    }
    // The recalculation function is registered before Sincroniza runs, so it is in place for the
    // whole run.
    TDmSincronizacaoInstrumentos::registraRecalculo(&TDmFonogramaTitular::RecalculaFonogramas);
    TDmSincronizacaoInstrumentos dm;
    QString erro;
    const bool ok = dm.Sincroniza(
        mestre,
        [&out](const QString& linha, int) {
            // Empty progress lines are dropped, and the integer argument is not used.
            if (!linha.isEmpty())
                out << linha << Qt::endl;
        },
        &erro);
    if (!ok) {
        err << TDmSincronizacaoInstrumentos::linhaErro() << erro << Qt::endl;
        return 1;
    }
    out << dm.MostraPendentes().size() << " instrumento(s) pendente(s)." << Qt::endl;
    return 0;
}

} // namespace

CliCommand cmdSincronizaInstrumentos()
{
    return {QStringLiteral("sincroniza-instrumentos"),
            QStringLiteral("Sincroniza grupos e instrumentos com a lista mestre do escritório."),
            QStringLiteral("Junta instrumentos de nome repetido, inclui grupos e instrumentos novos, muda\n"
                           "instrumentos de grupo e retira os que a lista mestre não tem, tudo em uma transação.\n"
                           "Os instrumentos retirados ficam pendentes até serem substituídos no programa."),
            declaraOpcaoIni, executar};
}
