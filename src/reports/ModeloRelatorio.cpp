/*
 * Lays reports out on A4 pages, all sizes in millimetres. A Bloco holds items in its own
 * coordinates and a height that grows to its lowest item; TabelaRelatorio builds a list's heading
 * and rows as blocks; TqrModeloRelatorio stacks blocks down the pages, tracking the position m_y,
 * whether the last page is still empty and the captions of the list being laid out. Header and
 * footer are added only in documento(), once the page count is known, from what configuraParametro
 * stored.
 */
#include "ModeloRelatorio.h"

#include "PintorPagina.h"
#include "core/Clock.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The bands' sizes: the header is 124 px at 96 dpi, the logo 95 px, the footer 40 px.
constexpr double alturaLogo = 25;
// Least room kept for the footer when the content's bottom is worked out.
constexpr double alturaRodape = 10.5;
// Extra gap added to every wrapped line's height in paragrafo.
constexpr double folgaLinha = 0.6;

ItemPagina deslocado(ItemPagina item, double dx, double dy)
{
    item.area.translate(dx, dy);
    return item;
}

} // namespace

void Bloco::texto(double x, double y, double largura, double alturaTexto, const QString& texto, const Fonte& fonte,
                  int alinhamento)
{
    ItemPagina item;
    item.tipo = ItemPagina::Tipo::Texto;
    item.area = QRectF(x, y, largura, alturaTexto);
    item.texto = texto;
    item.fonte = fonte;
    item.alinhamento = alinhamento;
    itens << item;
    // A block's height is its lowest item's bottom, not a sum, so items drawn higher do not add to
    // it.
    altura = std::max(altura, y + alturaTexto);
}

void Bloco::linha(double x1, double y1, double x2, double y2, double espessura)
{
    ItemPagina item;
    item.tipo = ItemPagina::Tipo::Linha;
    item.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.espessura = espessura;
    itens << item;
    altura = std::max(altura, std::max(y1, y2));
}

void Bloco::imagem(const QRectF& area, const QImage& imagem)
{
    ItemPagina item;
    item.tipo = ItemPagina::Tipo::Imagem;
    item.area = area;
    item.imagem = imagem;
    itens << item;
    altura = std::max(altura, area.bottom());
}

void Bloco::junta(const Bloco& outro)
{
    // Items of outro move down by this block's height: with altura 10, an item at y 2 lands at 12.
    for (const ItemPagina& item : outro.itens)
        itens << deslocado(item, 0, altura);
    altura += outro.altura;
}

double Bloco::paragrafo(double x, double y, double largura, const QString& texto, const Fonte& fonte, int alinhamento)
{
    // Each line takes the font's line height plus the gap; three lines of height 4 return 12.
    const double h = PintorPagina::alturaLinha(fonte) + folgaLinha;
    const QStringList linhas = PintorPagina::quebra(texto, fonte, largura);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        this->texto(x, y + double(i) * h, largura, h, linhas.at(i), fonte, alinhamento);
    return double(linhas.size()) * h;
}

TabelaRelatorio::TabelaRelatorio(const QString& titulo, const QList<Coluna>& colunas)
    : m_titulo(titulo), m_colunas(colunas)
{}

Bloco TabelaRelatorio::cabecalho() const
{
    Bloco bloco;
    const double hTitulo = PintorPagina::alturaLinha(fonteTitulo()) + 1.5;
    bloco.texto(0, 1, TqrModeloRelatorio::larguraUtil, hTitulo, m_titulo, fonteTitulo());
    double y = 1 + hTitulo;
    double x = 0;
    double altura = 0;
    for (const Coluna& coluna : m_colunas) {
        Bloco celula;
        // Each caption wraps within its column less 1 so neighbours keep a gap; the caption row is
        // as tall as its tallest caption.
        celula.paragrafo(0, 0, coluna.largura - 1, coluna.titulo, fonteColunas(), coluna.alinhamento);
        for (const ItemPagina& item : celula.itens)
            bloco.itens << deslocado(item, x, y);
        altura = std::max(altura, celula.altura);
        x += coluna.largura;
    }
    y += altura + 0.3;
    bloco.linha(0, y, TqrModeloRelatorio::larguraUtil, y, 0.15);
    bloco.altura = y + 0.5;
    return bloco;
}

Bloco TabelaRelatorio::linha(const QStringList& valores) const
{
    Bloco bloco;
    double x = 0;
    for (qsizetype i = 0; i < m_colunas.size(); ++i) {
        const Coluna& coluna = m_colunas.at(i);
        // Missing values give empty cells and values beyond the columns are ignored; the row is as
        // tall as its tallest cell.
        const QString valor = i < valores.size() ? valores.at(i) : QString();
        Bloco celula;
        celula.paragrafo(0, 0, coluna.largura - 1, valor, fonteLinhas(), coluna.alinhamento);
        for (const ItemPagina& item : celula.itens)
            bloco.itens << deslocado(item, x, 0);
        bloco.altura = std::max(bloco.altura, celula.altura);
        x += coluna.largura;
    }
    return bloco;
}

TqrModeloRelatorio::TqrModeloRelatorio() : m_titulo(QStringLiteral("TESTE DO MODELO DE RELATÓRIO")) {}

void TqrModeloRelatorio::configuraParametro(const QString& arquivoLogo)
{
    m_produtor = TDmModeloRelatorio().MontaQryParametro();
    DadosModelo dados;
    // With no producer parameters the version prints empty.
    dados.versao = m_produtor ? m_produtor->versao : QString();
    // A missing logo is no error: the header prints without it.
    if (!arquivoLogo.isEmpty() && QFileInfo(arquivoLogo).isFile())
        dados.logo.load(arquivoLogo);
    // The print time is taken once here, so every page shows the same time.
    dados.impressao = Clock::now();
    QuickRepBeforePrint(dados);
}

void TqrModeloRelatorio::QuickRepBeforePrint(const DadosModelo& dados)
{
    m_dados = dados;
}

QString TqrModeloRelatorio::criador() const
{
    return QStringLiteral("TUVRA for Windows - Versão:") + m_dados.versao;
}

QString TqrModeloRelatorio::dataHora() const
{
    return m_dados.impressao.toString(QStringLiteral("dd/MM/yyyy - HH:mm"));
}

Bloco TqrModeloRelatorio::cabecalho() const
{
    Bloco bloco;
    if (!m_dados.logo.isNull())
        bloco.imagem(QRectF(0, 0, alturaLogo, alturaLogo), m_dados.logo);
    const Fonte fonteTitulo = Fonte::arial(12, true);
    // The title keeps clear of the logo on both sides so it stays centred on the page.
    const double larguraTitulo = larguraUtil - 2 * (alturaLogo + 2);
    double y = 2;
    y += bloco.paragrafo(alturaLogo + 2, y, larguraTitulo, m_titulo, fonteTitulo, Qt::AlignCenter);
    if (!m_subtitulo.isEmpty()) {
        y += 1;
        y += bloco.paragrafo(alturaLogo + 2, y, larguraTitulo, m_subtitulo, Fonte::arial(10), Qt::AlignCenter);
    }
    if (!m_cabecalhoExtra.itens.isEmpty()) {
        y += 2;
        for (const ItemPagina& item : m_cabecalhoExtra.itens)
            bloco.itens << deslocado(item, alturaLogo + 4, y);
        y += m_cabecalhoExtra.altura;
    }
    // The rule goes under the lower of text and logo: text ending at 12 still puts it at 26.5.
    y = std::max(y, alturaLogo) + 1.5;
    bloco.linha(0, y, larguraUtil, y, 0.3);
    bloco.altura = y + 2;
    return bloco;
}

Bloco TqrModeloRelatorio::rodape(int pagina, int paginas) const
{
    Bloco bloco;
    const Fonte fonte = Fonte::arial(8);
    const double h = PintorPagina::alturaLinha(fonte) + 1;
    double y = 0;
    if (!m_rodapeExtra.itens.isEmpty()) {
        // The extra footer goes first and the rule 0.5 under it; without one the rule is the
        // footer's top.
        bloco.junta(m_rodapeExtra);
        y = bloco.altura + 0.5;
    }
    bloco.linha(0, y, larguraUtil, y, 0.3);
    y += 1.5;
    const QString nome = QStringLiteral("TUVRA for Windows - Versão:");
    const double larguraNome = PintorPagina::largura(nome, fonte) + 0.5;
    bloco.texto(0, y, larguraNome, h, nome, fonte);
    bloco.texto(larguraNome + 1, y, 30, h, m_dados.versao, fonte);
    bloco.texto(larguraUtil / 2 - 20, y, 40, h, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas), fonte,
                Qt::AlignCenter);
    const QString data = m_prefixoDataHora.isEmpty() ? dataHora() : m_prefixoDataHora + u' ' + dataHora();
    bloco.texto(larguraUtil - 60, y, 60, h, data, fonte, Qt::AlignRight | Qt::AlignVCenter);
    bloco.altura = y + h;
    return bloco;
}

double TqrModeloRelatorio::topoConteudo() const
{
    return margem + cabecalho().altura;
}

double TqrModeloRelatorio::baseConteudo() const
{
    // Measured as page 1 of 1, since only the height matters; a footer under 10.5 ends content at
    // 275.5.
    return 297 - margem - std::max(alturaRodape, rodape(1, 1).altura) - 1;
}

void TqrModeloRelatorio::novaPagina()
{
    // An open page that is still empty is reused, so a break leaves no blank page.
    if (!m_paginas.isEmpty() && m_paginaVazia)
        return;
    abrePagina();
}

void TqrModeloRelatorio::abrePagina()
{
    m_paginas << Pagina{};
    m_y = topoConteudo();
    m_paginaVazia = true;
    if (!m_cabecalhoLista.itens.isEmpty())
        coloca(m_cabecalhoLista);
}

void TqrModeloRelatorio::coloca(const Bloco& bloco)
{
    // Items move right by the margin and down to m_y, giving page coordinates; a page must already
    // exist.
    for (const ItemPagina& item : bloco.itens)
        m_paginas.last().itens << deslocado(item, margem, m_y);
    m_y += bloco.altura;
    m_paginaVazia = false;
}

double TqrModeloRelatorio::capacidadePagina() const
{
    return baseConteudo() - topoConteudo();
}

double TqrModeloRelatorio::espacoRestante() const
{
    return m_paginas.isEmpty() ? baseConteudo() - topoConteudo() : baseConteudo() - m_y;
}

QList<Bloco> TqrModeloRelatorio::fatias(const Bloco& bloco, double capacidade)
{
    QList<ItemPagina> itens = bloco.itens;
    // Sorting by top lets cuts be found in one pass, keeping equal tops in order.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemPagina& a, const ItemPagina& b) { return a.area.top() < b.area.top(); });
    QList<Bloco> partes{Bloco{}};
    double inicio = 0;
    for (const ItemPagina& item : itens) {
        if (item.area.bottom() - inicio > capacidade && item.area.top() > inicio) {
            partes.last().altura = item.area.top() - inicio;
            partes << Bloco{};
            inicio = item.area.top();
        }
        partes.last().itens << deslocado(item, 0, -inicio);
    }
    partes.last().altura = bloco.altura - inicio;
    return partes;
}

void TqrModeloRelatorio::adiciona(const Bloco& bloco)
{
    // A band taller than a page (a long list of names or prompts) goes on over
    // the next pages, each of which may start with a list's captions.
    const double capacidade = capacidadePagina() - m_cabecalhoLista.altura;
    if (bloco.altura > capacidade) {
        const QList<Bloco> partes = fatias(bloco, capacidade);
        // One part means no cut was possible; the block is then placed whole.
        if (partes.size() > 1) {
            for (const Bloco& parte : partes)
                adiciona(parte);
            return;
        }
    }
    // An empty page takes the block even when it is too tall, so no block opens page after page.
    if (m_paginas.isEmpty() || (!m_paginaVazia && bloco.altura > espacoRestante()))
        abrePagina();
    coloca(bloco);
}

void TqrModeloRelatorio::adicionaJunto(const Bloco& bloco, double reserva)
{
    if (!m_paginas.isEmpty() && !m_paginaVazia && bloco.altura + reserva > espacoRestante())
        novaPagina();
    adiciona(bloco);
}

void TqrModeloRelatorio::adicionaLista(const Bloco& cabecalho, const QList<Bloco>& linhas)
{
    // The heading never stays alone at the foot of a page.
    adicionaJunto(cabecalho, linhas.isEmpty() ? 0 : linhas.first().altura);
    // Set only after the heading is placed, so it is not printed twice on its own page, and
    // cleared after the rows.
    m_cabecalhoLista = cabecalho;
    for (const Bloco& linha : linhas)
        adiciona(linha);
    m_cabecalhoLista = Bloco{};
}

DocumentoRelatorio TqrModeloRelatorio::documento() const
{
    DocumentoRelatorio documento;
    documento.titulo = m_titulo;
    documento.assunto = m_titulo;
    documento.criador = criador();
    documento.paginas = m_paginas;
    // A report with nothing in it still shows its template.
    if (documento.paginas.isEmpty())
        documento.paginas << Pagina{};
    const Bloco topo = cabecalho();
    for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
        Pagina& pagina = documento.paginas[i];
        QList<ItemPagina> itens;
        for (const ItemPagina& item : topo.itens)
            itens << deslocado(item, margem, margem);
        itens << pagina.itens;
        const Bloco base = rodape(int(i + 1), int(documento.paginas.size()));
        for (const ItemPagina& item : base.itens)
            itens << deslocado(item, margem, 297 - margem - base.altura);
        pagina.itens = itens;
    }
    return documento;
}
