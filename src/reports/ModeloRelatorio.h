#pragma once

#include "Pagina.h"
#include "reports/DmModeloRelatorio.h"

#include <QDateTime>
#include <QStringList>

// A vertical slice of a page: items placed from the left margin and the
// slice's top, and the height it takes. Reports build their bands as blocks.
struct Bloco
{
    double altura = 0;
    QList<ItemPagina> itens;

    void texto(double x, double y, double largura, double alturaTexto, const QString& texto, const Fonte& fonte,
               int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    void linha(double x1, double y1, double x2, double y2, double espessura = 0.2);
    void imagem(const QRectF& area, const QImage& imagem);
    // Puts `outro` below what is already here.
    void junta(const Bloco& outro);
    // Text wrapped to `largura`, one item a line, from `y`; answers the height used.
    double paragrafo(double x, double y, double largura, const QString& texto, const Fonte& fonte,
                     int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
};

// A list with a heading, column captions and rows whose cells wrap.
class TabelaRelatorio
{
public:
    struct Coluna
    {
        QString titulo;
        double largura = 0;
        int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };

    TabelaRelatorio(const QString& titulo, const QList<Coluna>& colunas);

    // Heading, captions and a rule below them.
    Bloco cabecalho() const;
    Bloco linha(const QStringList& valores) const;

    static Fonte fonteTitulo() { return Fonte::arial(9, true); }
    static Fonte fonteColunas() { return Fonte::arial(7.5, true); }
    static Fonte fonteLinhas() { return Fonte::arial(7.5); }

private:
    QString m_titulo;
    QList<Coluna> m_colunas;
};

// What the template prints in every page's header and footer, read from the
// producer's parameters when the report is prepared.
struct DadosModelo
{
    QString versao;
    QImage logo;
    QDateTime impressao;
};

// The template every report fills: A4 portrait, 10 mm margins; on every page
// the header (logo at the top left, the title centred, an optional line under
// it and the report's own header lines) and the footer (system name and
// version, "Página n de N", the print date and time). Reports add their bands
// as blocks; a block that does not fit goes to a new page.
class TqrModeloRelatorio
{
public:
    TqrModeloRelatorio();
    virtual ~TqrModeloRelatorio() = default;

    static constexpr double margem = 10;
    static constexpr double larguraUtil = 190;

    // Reads the producer, the version, the logo (when the file exists) and
    // the time for the header and footer; `QuickRepBeforePrint` then uses them.
    void configuraParametro(const QString& arquivoLogo);
    void QuickRepBeforePrint(const DadosModelo& dados);
    const std::optional<ProdutorRelatorio>& produtor() const { return m_produtor; }

    QString titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo) { m_titulo = titulo; }
    // A centred line under the title.
    void setSubtitulo(const QString& subtitulo) { m_subtitulo = subtitulo; }
    // Printed below the title on every page, followed by a rule.
    void setCabecalhoExtra(const Bloco& bloco) { m_cabecalhoExtra = bloco; }
    // Printed above the footer's rule on every page.
    void setRodapeExtra(const Bloco& bloco) { m_rodapeExtra = bloco; }
    // Text before the print time in the footer.
    void setPrefixoDataHora(const QString& prefixo) { m_prefixoDataHora = prefixo; }

    // "TUVRA for Windows - Versão:" followed by the version, the PDF's creator.
    QString criador() const;
    QString dataHora() const;

    // Starts a new page unless the current one is still empty.
    void novaPagina();
    // Room left on the current page, in millimetres.
    double espacoRestante() const;
    // Room for bands on a whole page, between header and footer.
    double capacidadePagina() const;
    void adiciona(const Bloco& bloco);
    // Adds `bloco`, moving to a new page first unless `reserva` more millimetres fit after it.
    void adicionaJunto(const Bloco& bloco, double reserva);
    // A list: its heading (title and column captions) kept with the first row,
    // and printed again at the top of every page the rows run onto.
    void adicionaLista(const Bloco& cabecalho, const QList<Bloco>& linhas);

    // The pages laid out so far with the header and footer on each.
    DocumentoRelatorio documento() const;

private:
    Bloco cabecalho() const;
    Bloco rodape(int pagina, int paginas) const;
    // Slices of `bloco` no taller than `capacidade`, cut between its lines.
    static QList<Bloco> fatias(const Bloco& bloco, double capacidade);
    // Opens a page, starting it with the captions of the list being laid out.
    void abrePagina();
    // Places `bloco` at the current position of the last page.
    void coloca(const Bloco& bloco);
    double topoConteudo() const;
    double baseConteudo() const;

    QString m_titulo;
    QString m_subtitulo;
    Bloco m_cabecalhoExtra;
    Bloco m_rodapeExtra;
    QString m_prefixoDataHora;
    DadosModelo m_dados;
    std::optional<ProdutorRelatorio> m_produtor;
    QList<Pagina> m_paginas;
    // The heading of the list being laid out (empty outside a list).
    Bloco m_cabecalhoLista;
    double m_y = 0;
    bool m_paginaVazia = false;
};
