#pragma once

#include "ModeloRelatorio.h"
#include "reports/DmRelFonograma.h"

// The ISRC report: one page group per phonogram with its codes and dates, the
// recorded work or medley, its holders by area, its collectives, the use of
// generative AI (with the prompts when asked) and the signature blocks.
class TRelFonograma : public TqrModeloRelatorio
{
public:
    explicit TRelFonograma(bool exibePrompt);

    // Reads the producer and lays out the phonograms of `ids` in that order;
    // false when none of them exists any more.
    bool RelMostraFono(const QList<int>& ids, const QString& arquivoLogo);

    static QString legendaTpCod();

private:
    void cabecalhoProdutor();
    void grupo(const FonogramaRel& fonograma);
    void tabela(const TabelaRelatorio& tabela, const QList<QStringList>& linhas);
    void rodapeGrupo(const FonogramaRel& fonograma);

    bool m_exibePrompt;
    TDmRelFonograma m_dm;
};
