/*
 * Checks a phonogram selection before export and writes what it finds to the summary. The
 * selection's shape is checked first: an interval needs both ISRC ends and a list needs at least
 * one code, and either failure returns at once without querying. Each phonogram the query returns
 * is then named in the summary, with an indented line under it for every registration check that
 * reports a gap. Any single gap marks the whole result as failed, with one shared message.
 */
#include "export/ValidacaoExportacao.h"

#include <QSqlQuery>

ResultadoValidacao ValidaExportacao(TDmExportaFono& dm, const SelecaoExportacao& selecao, const SaidaResumo& resumo)
{
    ResultadoValidacao resultado;
    resumo.limpa();
    resumo.linha(QStringLiteral("Validando os Fonogramas. Aguarde!"));
    resumo.linha({});

    if (selecao.intervalo) {
        if (selecao.primeiro.trimmed().isEmpty() || selecao.ultimo.trimmed().isEmpty())
            return {false, QStringLiteral("Preencha corretamente o intervalo de ISRCs!"), true};
    } else if (selecao.codigos.isEmpty()) {
        return {false, QStringLiteral("Selecione corretamente os fonogramas!"), false};
    }

    QSqlQuery fonogramas = dm.BuscaFON_Fonograma(selecao);
    bool algum = false;
    const QString pendencias =
        QStringLiteral("Fonogramas com pendências de cadastro. Verifique o Resumo da Exportação!");
    // Every check runs for every phonogram, so the summary lists all gaps rather than stopping at
    // the first; the message depends only on whether any gap was found.
    const auto pendente = [&](bool condicao, const QString& linha) {
        if (!condicao)
            return;
        resumo.linha(linha);
        resultado.ok = false;
        resultado.mensagem = pendencias;
    };
    while (fonogramas.next()) {
        algum = true;
        const int id = fonogramas.value(QStringLiteral("id_fonograma")).toInt();
        resumo.linha(QStringLiteral("Analisando Fonograma: ") +
                     fonogramas.value(QStringLiteral("Cod_ISRC")).toString());
        const int idObra = fonogramas.value(QStringLiteral("id_obra")).toInt();
        // A phonogram without a work (id 0 or below) is checked through its pout-pourri instead.
        if (idObra <= 0)
            pendente(dm.PoutSemObra(fonogramas.value(QStringLiteral("id_poutporrit")).toInt()),
                     QStringLiteral("   Pout-Pourrit sem obra."));
        else
            pendente(dm.ObraSemAutor(idObra), QStringLiteral("   Obra sem autor."));
        pendente(dm.FonoSemPF(id), QStringLiteral("   Fonograma sem Produtor Fonográfico."));
        pendente(dm.FonoEstrangeiroSemLI(id),
                 QStringLiteral("   Fonograma Estrangeiro sem Produtor Fonográfico Licenciado."));
        pendente(dm.FonoEstrangeiroSemPF(id),
                 QStringLiteral("   Fonograma Estrangeiro sem Produtor Fonográfico Original."));
        pendente(dm.FonoEstrangeiroComPF_LI_Duplicado(id),
                 QStringLiteral(" Fonograma Estrangeiro com mesmo titular para Produtor Fonográfico e Licenciado."));
        pendente(dm.FonoSemInterprete(id), QStringLiteral("   Fonograma sem intérprete."));
        pendente(dm.MusicoSemInstrumento(id), QStringLiteral("   Músico(s) sem instrumento(s)."));
        pendente(dm.FonoSemDadosIAG(id), QStringLiteral("   Fonograma IAG sem Dados de IAG."));
    }
    // An empty result is only a warning in the summary: resultado stays ok.
    if (!algum) {
        resumo.linha({});
        resumo.linha(QStringLiteral("ATENÇÃO!! Exportação sem Fonogramas."));
        resumo.linha({});
    }
    return resultado;
}
