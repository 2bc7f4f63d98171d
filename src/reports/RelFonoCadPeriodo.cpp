/*
 * Lays out the list of phonograms issued in a period. MontaQryFonoCadPeriodo reads the rows, stops
 * with false when there are none, then sets the logo and a subtitle built from the texts given to
 * SetDatIni and SetDatFim, so those two must be set before it runs. Each phonogram becomes one
 * Bloco from fonograma: a rule, a label row, a value row whose title may wrap, then the performer
 * and collective lists joined below. Each block goes to the page flow in query order.
 */
#include "RelFonoCadPeriodo.h"

#include "FormatosRelatorio.h"
#include "PintorPagina.h"

namespace {

const Fonte fonteRotulo = Fonte::arial(8, true);
const Fonte fonteValor = Fonte::arial(9);
constexpr double recuo = 8;

double altura(const Fonte& fonte)
{
    // The 0.6 added to the font's line height gives each text row a little air, the same spacing
    // the other reports use.
    return PintorPagina::alturaLinha(fonte) + 0.6;
}

Bloco lista(const QString& titulo, const QStringList& nomes)
{
    Bloco bloco;
    // The heading is indented by `recuo` and the names below it by twice that, so the names read
    // as items under it.
    bloco.texto(recuo, 0, 60, altura(fonteRotulo), titulo, fonteRotulo);
    double y = altura(fonteRotulo);
    for (const QString& nome : nomes)
        y += bloco.paragrafo(2 * recuo, y, TqrModeloRelatorio::larguraUtil - 2 * recuo, nome, fonteValor);
    // With no names the block is only the heading plus 0.5, so an empty list still shows its
    // heading.
    bloco.altura = y + 0.5;
    return bloco;
}

} // namespace

TRelFonoCadPeriodo::TRelFonoCadPeriodo()
{
    setTitulo(QStringLiteral("Relatório de Fonogramas Cadastrados por Período"));
}

bool TRelFonoCadPeriodo::MontaQryFonoCadPeriodo(const QDate& inicio, const QDate& fim, TDmRelFonoPeriodo::Tipo tipo,
                                                const QString& arquivoLogo)
{
    m_fonogramas = TDmRelFonoPeriodo().MontaQryFonoCadPeriodo(inicio, fim, tipo);
    // No rows means nothing is laid out and the caller gets false, with no pages made.
    if (m_fonogramas.isEmpty())
        return false;
    configuraParametro(arquivoLogo);
    setSubtitulo(QStringLiteral("Período de ") + m_datIni + QStringLiteral(" até ") + m_datFim);
    for (const FonogramaPeriodo& f : m_fonogramas) {
        const Bloco bloco = fonograma(f);
        // A phonogram stays on one page when it fits on one.
        if (bloco.altura > espacoRestante() && bloco.altura <= capacidadePagina())
            novaPagina();
        adiciona(bloco);
    }
    return true;
}

Bloco TRelFonoCadPeriodo::fonograma(const FonogramaPeriodo& f) const
{
    constexpr double larguraIsrc = 36;
    constexpr double larguraData = 30;
    // The title column takes whatever width is left after the fixed ISRC and date columns.
    const double larguraTitulo = larguraUtil - larguraIsrc - larguraData;
    Bloco bloco;
    bloco.linha(0, 1, larguraUtil, 1, 0.2);
    const double y = 1.5;
    bloco.texto(0, y, larguraIsrc, altura(fonteRotulo), QStringLiteral("ISRC"), fonteRotulo);
    bloco.texto(larguraIsrc, y, larguraTitulo, altura(fonteRotulo), QStringLiteral("Título da Obra/Pout Porrit"),
                fonteRotulo);
    bloco.texto(larguraUtil - larguraData, y, larguraData, altura(fonteRotulo), QStringLiteral("Data do Cadastro"),
                fonteRotulo, Qt::AlignRight | Qt::AlignVCenter);
    const double yValor = y + altura(fonteRotulo);
    bloco.texto(0, yValor, larguraIsrc, altura(fonteValor), FormatosRelatorio::isrc(f.isrc), fonteValor);
    // The title is the only value that may wrap; 2 is kept back so it never runs into the date
    // column.
    const double alturaTitulo = bloco.paragrafo(larguraIsrc, yValor, larguraTitulo - 2, f.titulo, fonteValor);
    bloco.texto(larguraUtil - larguraData, yValor, larguraData, altura(fonteValor),
                FormatosRelatorio::data(f.dtEmissao), fonteValor, Qt::AlignRight | Qt::AlignVCenter);
    // The block's height is set from the title's paragraph height before the lists are joined, so
    // they start below the title.
    bloco.altura = yValor + alturaTitulo + 1;
    bloco.junta(lista(QStringLiteral("Intérprete(s)"), f.interpretes));
    bloco.junta(lista(QStringLiteral("Coletivo(s)"), f.coletivos));
    // An extra 1.5 separates this phonogram from the next one's rule.
    bloco.altura += 1.5;
    return bloco;
}
