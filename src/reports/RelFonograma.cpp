/*
 * Builds the ISRC report, one page group per phonogram. The constructor sets the title, the prefix
 * of the issue date and a footer legend for the TP CÓD codes. RelMostraFono reads the phonograms,
 * puts the producer in the page header once, and then, for each phonogram in the order read,
 * starts a new page and lays out a group. grupo asks the data module for the work, the responsible
 * party, the holders, the collectives, the use of generative AI and the prompts, and adds label
 * grids and tables. rodapeGrupo closes each group with the observation and three signature blocks.
 * campos builds every label and value grid.
 */
#include "RelFonograma.h"

#include "FormatosRelatorio.h"
#include "PintorPagina.h"
#include "core/Utilitarios.h"

namespace {

using Coluna = TabelaRelatorio::Coluna;

const Fonte fonteRotulo = Fonte::arial(8, true);
const Fonte fonteValor = Fonte::arial(8);

double alturaTexto(const Fonte& fonte)
{
    return PintorPagina::alturaLinha(fonte) + 0.6;
}

// "Label: value" pairs in `colunas` columns, each value wrapping inside its cell.
Bloco campos(const QList<std::pair<QString, QString>>& pares, int colunas,
             double larguraTotal = TqrModeloRelatorio::larguraUtil)
{
    Bloco bloco;
    // Each cell gets an equal share of the width. With 3 columns, each cell is a third of
    // larguraTotal.
    const double largura = larguraTotal / colunas;
    // Each pass takes `colunas` pairs as one row, and the last row may be short. For example, 15
    // pairs in 3 columns give 5 full rows, and 4 pairs in 3 columns give one row of 3 and one of
    // 1.
    for (qsizetype inicio = 0; inicio < pares.size(); inicio += colunas) {
        Bloco linha;
        for (int c = 0; c < colunas && inicio + c < pares.size(); ++c) {
            const auto& [rotulo, valor] = pares.at(inicio + c);
            const double x = c * largura;
            // The label is as wide as its measured text plus 2. The value gets the rest of the
            // cell, less 1.5 as a gap before the next cell.
            const double larguraRotulo = PintorPagina::largura(rotulo, fonteRotulo) + 2;
            linha.texto(x, 0, larguraRotulo, alturaTexto(fonteRotulo), rotulo, fonteRotulo);
            linha.paragrafo(x + larguraRotulo, 0, largura - larguraRotulo - 1.5, valor, fonteValor);
        }
        // Each row gets 0.6 of spacing before it is stacked under the previous one.
        linha.altura += 0.6;
        bloco.junta(linha);
    }
    return bloco;
}

QStringList identificacao(const TitularRel& t)
{
    // These are the two cells that fill the TP CÓD and CPF/CNPJ/KEMO columns of every holder
    // table.
    return {t.identificacao.tpCod, t.identificacao.documento};
}

} // namespace

TRelFonograma::TRelFonograma(bool exibePrompt) : m_exibePrompt(exibePrompt)
{
    setTitulo(QStringLiteral("Relatório de Cadastro de Fonogramas"));
    setPrefixoDataHora(QStringLiteral("Emitido em:"));
    Bloco legenda;
    const Fonte fonte = Fonte::arial(7);
    // The footer repeats the same text the public legendaTpCod returns, so the key to the TP CÓD
    // column sits on every page.
    legenda.texto(0, 0, larguraUtil, alturaTexto(fonte), legendaTpCod(), fonte);
    setRodapeExtra(legenda);
}

QString TRelFonograma::legendaTpCod()
{
    return QStringLiteral("TP CÓD:  0 = CNPJ   1 = CPF PRÓPRIO    2 = CPF FILIAÇÃO    3 = CPF RESPONSÁVEL   "
                          "4 = ESTRANGEIRO    E = CÓDIGO KEMO");
}

bool TRelFonograma::RelMostraFono(const QList<int>& ids, const QString& arquivoLogo)
{
    const QList<FonogramaRel> fonogramas = m_dm.RelMostraFono(ids);
    // When none of the ids is found, no header or page is made and the caller gets false.
    if (fonogramas.isEmpty())
        return false;
    configuraParametro(arquivoLogo);
    // The producer header is set once, before any page, so every page shares it.
    cabecalhoProdutor();
    for (const FonogramaRel& fonograma : fonogramas) {
        // Each phonogram starts on a page of its own.
        novaPagina();
        grupo(fonograma);
    }
    return true;
}

void TRelFonograma::cabecalhoProdutor()
{
    // When there is no producer, an empty one is used, so the header still shows its labels with
    // blank values.
    const ProdutorRelatorio p = produtor().value_or(ProdutorRelatorio{});
    // The header sits right of the logo, so its columns are narrower than the page's.
    const double largura = larguraUtil - 29;
    // trimmed drops the joining space when the area code or the number is empty, so both empty
    // give an empty value.
    const QString telefone = (p.ddd + u' ' + p.telefone).trimmed();
    // Four pairs in 2 columns make two rows: name beside CPF/CNPJ, then address beside telephone.
    const Bloco bloco = campos({{QStringLiteral("Produtor Fonográfico: "), p.nome},
                                {QStringLiteral("CPF/CNPJ:"), MascaraCPFCNPJ(p.cpfCnpj, p.tpPessoa)},
                                {QStringLiteral("Endereço:"), p.endereco},
                                {QStringLiteral("Telefone:"), telefone}},
                               2, largura);
    setCabecalhoExtra(bloco);
}

void TRelFonograma::tabela(const TabelaRelatorio& tabela, const QList<QStringList>& linhas)
{
    QList<Bloco> blocos;
    for (const QStringList& linha : linhas)
        blocos << tabela.linha(linha);
    // The header goes along even when `linhas` is empty, so a table with no rows still shows its
    // title and column heads.
    adicionaLista(tabela.cabecalho(), blocos);
}

void TRelFonograma::grupo(const FonogramaRel& f)
{
    // A missing work gives a default ObraRel, whose poutporrit flag is taken below to choose the
    // plain author table.
    const ObraRel obra = m_dm.MontaQryObra(f.id).value_or(ObraRel{});

    // A single column gives each long label the full width.
    adiciona(
        campos({{QStringLiteral("Responsável pela autorização da reprodução da obra:"), m_dm.RetornaResponsavel(f.id)},
                {QStringLiteral("Título da Obra:"), obra.campoFormatado()},
                {QStringLiteral("Título da Versão:"), obra.versao},
                {QStringLiteral("Subtítulo:"), obra.subtitulo}},
               1));
    Bloco espaco;
    espaco.altura = 2;
    adiciona(espaco);
    // These 15 pairs in 3 columns lay out as 5 rows of three.
    adiciona(campos({{QStringLiteral("ISRC:"), f.codIsrc},
                     {QStringLiteral("GRA:"), f.codGra},
                     {QStringLiteral("Lançamento:"), FormatosRelatorio::data(f.dtLancamento)},
                     {QStringLiteral("Procedência:"), f.procedencia},
                     {QStringLiteral("Gênero:"), f.genero},
                     {QStringLiteral("Gravação Original:"), FormatosRelatorio::data(f.dtGravOriginal)},
                     {QStringLiteral("Duração:"), obra.duracao},
                     {QStringLiteral("Classificação:"), f.classificacao},
                     {QStringLiteral("Tipo de Mídia:"), f.tipoMidia},
                     {QStringLiteral("Emissão:"), FormatosRelatorio::data(f.dtEmissao)},
                     {QStringLiteral("Arranjo:"), f.arranjo},
                     {QStringLiteral("Compl:"), f.complementoArranjo},
                     {QStringLiteral("Instrumental:"), f.instrumental},
                     {QStringLiteral("Catálogo:"), f.numCatalogo},
                     {QStringLiteral("Agregadora:"), f.agregadora}},
                    3));
    adiciona(campos({{QStringLiteral("Uso de IAG:"), m_dm.UsoIag(f.id)}}, 1));

    // The kind of the recorded title chooses the list, so a work without holders still shows its heading.
    const QString autoral = QStringLiteral("TITULARES - ÁREA AUTORAL");
    QList<QStringList> linhas;
    const QList<TitularRel> autores = m_dm.RelMostraTitObra(f.id);
    // A medley adds a first column naming which of its works each holder belongs to, so its row
    // has 7 cells against 6 for a plain work. In every table here the column widths add up to 190,
    // so a changed column must give its width to or take it from another.
    if (obra.poutporrit) {
        for (const TitularRel& t : autores)
            linhas << QStringList{t.obra, t.nome, t.categoria} + identificacao(t) +
                          QStringList{t.pseudonimo, FormatosRelatorio::percentual(t.pct)};
        tabela(TabelaRelatorio(autoral, {{QStringLiteral("OBRAS DO POUT PORRIT"), 34},
                                         {QStringLiteral("NOME CIVIL"), 42},
                                         {QStringLiteral("CATEGORIA"), 28},
                                         {QStringLiteral("TP CÓD"), 12},
                                         {QStringLiteral("CPF/CNPJ/KEMO"), 28},
                                         {QStringLiteral("PSEUDÔNIMO"), 30},
                                         {QStringLiteral("PART(%)"), 16, Qt::AlignRight | Qt::AlignVCenter}}),
               linhas);
    } else {
        for (const TitularRel& t : autores)
            linhas << QStringList{t.nome, t.categoria} + identificacao(t) +
                          QStringList{t.pseudonimo, FormatosRelatorio::percentual(t.pct)};
        tabela(TabelaRelatorio(autoral, {{QStringLiteral("NOME CIVIL"), 56},
                                         {QStringLiteral("CATEGORIA"), 34},
                                         {QStringLiteral("TP CÓD"), 12},
                                         {QStringLiteral("CPF/CNPJ/KEMO"), 32},
                                         {QStringLiteral("PSEUDÔNIMO"), 40},
                                         {QStringLiteral("PART(%)"), 16, Qt::AlignRight | Qt::AlignVCenter}}),
               linhas);
    }

    // The same list is reused for each table, so it is emptied before it is filled again.
    linhas.clear();
    // The cells of each row follow the order of that table's columns, with identificacao filling
    // the TP CÓD and CPF/CNPJ/KEMO pair.
    for (const TitularRel& t : m_dm.RelMostraTitFonoIP(f.id))
        linhas << QStringList{t.categoria, t.nome} + identificacao(t) +
                      QStringList{t.pseudonimo, t.coletivo, FormatosRelatorio::percentual(t.pct)};
    tabela(TabelaRelatorio(QStringLiteral("TITULARES - ÁREA CONEXA (INTÉRPRETES E PRODUTORES)"),
                           {{QStringLiteral("CATEGORIA"), 30},
                            {QStringLiteral("NOME CIVIL"), 42},
                            {QStringLiteral("TP CÓD"), 12},
                            {QStringLiteral("CPF/CNPJ/KEMO"), 28},
                            {QStringLiteral("PSEUDÔNIMO"), 30},
                            {QStringLiteral("COLETIVO"), 32},
                            {QStringLiteral("PART(%)"), 16, Qt::AlignRight | Qt::AlignVCenter}}),
           linhas);

    linhas.clear();
    for (const TitularRel& t : m_dm.RelMostraTitFonoMA(f.id))
        linhas << QStringList{t.instrumento, t.nome} + identificacao(t) + QStringList{t.pseudonimo, t.omb};
    tabela(TabelaRelatorio(QStringLiteral("TITULARES - ÁREA CONEXA (MÚSICOS EXECUTANTES)"),
                           {{QStringLiteral("INSTRUMENTO"), 36},
                            {QStringLiteral("NOME CIVIL"), 50},
                            {QStringLiteral("TP CÓD"), 12},
                            {QStringLiteral("CPF/CNPJ/KEMO"), 32},
                            {QStringLiteral("PSEUDÔNIMO"), 36},
                            {QStringLiteral("OMB"), 24}}),
           linhas);

    linhas.clear();
    for (const ColetivoRel& c : m_dm.RelMostraColetivos(f.id))
        linhas << QStringList{c.nome, c.pseudonimo};
    tabela(TabelaRelatorio(QStringLiteral("COLETIVOS DO FONOGRAMA"),
                           {{QStringLiteral("NOME"), 95}, {QStringLiteral("PSEUDÔNIMO"), 95}}),
           linhas);

    // Unlike the other tables, the prompt table appears only when the report was built to show
    // prompts and the phonogram has at least one.
    if (m_exibePrompt) {
        linhas.clear();
        for (const PromptRel& p : m_dm.RelMostraPrompts(f.id))
            linhas << QStringList{p.elemento, p.prompt};
        if (!linhas.isEmpty())
            tabela(TabelaRelatorio(QStringLiteral("PROMPTS DOS ELEMENTOS DE IAG"),
                                   {{QStringLiteral("ELEMENTO"), 40}, {QStringLiteral("PROMPT"), 150}}),
                   linhas);
    }
    // The observation and signatures always come after every table of the group.
    rodapeGrupo(f);
}

void TRelFonograma::rodapeGrupo(const FonogramaRel& f)
{
    Bloco obs;
    // The starting height of 3, with the texts placed at y 3, leaves a gap between the last table
    // and the observation.
    obs.altura = 3;
    const double larguraRotulo = PintorPagina::largura(QStringLiteral("OBSERVAÇÃO:"), fonteRotulo) + 1.5;
    obs.texto(0, 3, larguraRotulo, alturaTexto(fonteRotulo), QStringLiteral("OBSERVAÇÃO:"), fonteRotulo);
    obs.paragrafo(larguraRotulo, 3, larguraUtil - larguraRotulo, f.obs, fonteValor);
    adiciona(obs);

    // Three signature blocks side by side, kept together.
    Bloco assinaturas;
    // The three signature blocks share the width in equal thirds.
    const double largura = larguraUtil / 3;
    const Fonte fonte = Fonte::arial(7, true);
    const double h = alturaTexto(fonte);
    const QList<QStringList> legendas = {
        {QStringLiteral("PRODUTOR RESPONSÁVEL PELAS"), QStringLiteral("INFORMAÇÕES CONTIDAS NESTE FONOGRAMA:")},
        {QStringLiteral("ASSOCIAÇÃO RESPONSÁVEL PELO"), QStringLiteral("ENCAMINHAMENTO DESTE FONOGRAMA:")},
        {QStringLiteral("RUBRICA DO KEMO:")}};
    for (int i = 0; i < 3; ++i) {
        // Each block is inset 2 on the left and ends 4 short of its third, which keeps a gap
        // between neighbours.
        const double x = i * largura + 2;
        const double w = largura - 6;
        double y = 6;
        for (const QString& legenda : legendas.at(i)) {
            assinaturas.texto(x, y, w, h, legenda, fonte);
            y += h;
        }
        // The signature line sits below room for two legend lines plus 12 for the signature.
        // Because of this, the third block, with a one-line legend, still has its line level with
        // the other two.
        const double linha = 6 + 2 * h + 12;
        assinaturas.linha(x, linha, x + w, linha, 0.2);
        assinaturas.texto(x, linha + 0.5, w, h, QStringLiteral("NOME E ASSINATURA"), fonte, Qt::AlignCenter);
        // The blank date goes 2 below the "NOME E ASSINATURA" caption.
        assinaturas.texto(x, linha + 0.5 + h + 2, w, h, QStringLiteral("_____/_____/__________"), fonteValor,
                          Qt::AlignCenter);
    }
    // The 2 added at the end spaces the signatures from whatever follows.
    assinaturas.altura += 2;
    adiciona(assinaturas);
}
