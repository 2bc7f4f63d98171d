/*
 * Google Test checks of the report layer. They cover the shared page template's layout, the
 * producer header, holder identification, number formats, text search, the phonogram-registration
 * report and its selection list, and the period report with its spreadsheet and command-line PDF.
 * RelatorioTest gives each test a temporary database with reference rows, a fixed clock and one
 * company registered as producer. RelatorioIsrcTest and RelatorioPeriodoTest add their own rows on
 * top through the Cadastro and Fonogramas helpers. Most checks read the in-memory
 * DocumentoRelatorio; when the PDF tools or unzip are installed, the written files are also read
 * back and compared with it.
 */
#include "Cadastro.h"
#include "Fonogramas.h"
#include "Pdf.h"
#include "TempDatabase.h"
#include "Xlsx.h"
#include "core/Clock.h"
#include "core/Sql.h"
#include "phonograms/Logotipo.h"
#include "reports/DmModeloRelatorio.h"
#include "reports/DmRelFonograma.h"
#include "reports/FormatosRelatorio.h"
#include "reports/PintorPagina.h"
#include "reports/PlanilhaPeriodo.h"
#include "reports/RelFonoCadPeriodo.h"
#include "reports/RelFonograma.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failures.
void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
// Google Test prints lists in failure messages through this. Joining with " | " keeps empty items
// visible, so {"a", "", "b"} prints as [a |  | b].
void PrintTo(const QStringList& textos, std::ostream* os)
{
    *os << '[' << textos.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

using namespace Fonogramas;

// Decodes UTF-8 literals so that accented text compares equal to what the reports produce.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Texts of the items on the same line as the first item reading `texto`.
QStringList linhaDe(const Pagina& pagina, const QString& texto)
{
    // topo stays −1 when no text item reads texto, and then the result is empty unless some text
    // item sits at −1.
    double topo = -1;
    for (const ItemPagina& item : pagina.itens) {
        if (item.tipo == ItemPagina::Tipo::Texto && item.texto == texto) {
            topo = item.area.top();
            break;
        }
    }
    QStringList textos;
    for (const ItemPagina& item : pagina.itens) {
        // Tops within 0.01 count as the same line, which absorbs floating-point error. Texts come
        // in the page's item order, and the row comparisons rely on that order.
        if (item.tipo == ItemPagina::Tipo::Texto && std::abs(item.area.top() - topo) < 0.01)
            textos << item.texto;
    }
    return textos;
}

int imagens(const Pagina& pagina)
{
    // The template test uses this count to see whether the logo was drawn on a page.
    return int(std::count_if(pagina.itens.cbegin(), pagina.itens.cend(),
                             [](const ItemPagina& i) { return i.tipo == ItemPagina::Tipo::Imagem; }));
}

// The print time changes between runs; everything else must match.
QStringList semHorario(QStringList palavras)
{
    // The anchored patterns replace whole words only. A dd/mm/yyyy word becomes DATA and an hh:mm
    // word becomes HORA, while neighbouring words such as "-" are kept.
    static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d$"));
    for (QString& p : palavras) {
        if (data.match(p).hasMatch())
            p = QStringLiteral("DATA");
        else if (hora.match(p).hasMatch())
            p = QStringLiteral("HORA");
    }
    return palavras;
}

class RelatorioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed clock makes printed issue stamps predictable; TearDown resets it so later
        // tests see the real time again.
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 7)));
        referencias(db.db());
        // The company inserted here becomes the producer through Cadastro::parametro. It heads
        // every report, and its CNPJ is printed masked on each page.
        idProdutor = Cadastro::pessoa(db.db(), {{QStringLiteral("nome_razao"), s("GRAVADORA AÇAÍ LTDA")},
                                                {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                                {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")}});
        Cadastro::parametro(db.db(), idProdutor);
    }
    void TearDown() override { Clock::reset(); }

    // A person with its holder row; answers the holder key.
    int titular(const QString& nome, const QVariantMap& pessoa = {}, bool nacional = true)
    {
        // Copies the extra columns and forces the name. Cadastro::pessoa fills idTitular with the
        // holder key, whose national flag is then written through Sql::flag, so callers pass false
        // for a foreign holder.
        QVariantMap colunas = pessoa;
        colunas.insert(QStringLiteral("nome_razao"), nome);
        int idTitular = 0;
        Cadastro::pessoa(db.db(), colunas, &idTitular);
        Sql::run(db.db(), QStringLiteral("UPDATE ISRC_titular_tb SET is_nacional = :n WHERE id_titular = :t"),
                 {{QStringLiteral(":n"), Sql::flag(nacional)}, {QStringLiteral(":t"), idTitular}});
        return idTitular;
    }

    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }

    // Each fixture gets its own database and temporary folder, so rows and files never carry over
    // between tests.
    TempDatabase db;
    QTemporaryDir pasta;
    int idProdutor = 0;
};

Bloco linhaDeTexto(const QString& texto)
{
    Bloco bloco;
    bloco.texto(0, 0, 100, 5, texto, Fonte::arial(10));
    return bloco;
}

TEST_F(RelatorioTest, TemplatePrintsHeaderAndFooterOnEveryPageAndTheLogoOnlyWhenItsFileExists)
{
    // Runs the same checks twice, first with no logo file and then with one saved at
    // Logotipo::caminho. Each page must carry as many images as there are logo files, 0 or 1.
    for (bool comLogo : {false, true}) {
        SCOPED_TRACE(comLogo ? "with logo.bmp" : "without logo.bmp");
        if (comLogo) {
            QImage logo(40, 40, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            ASSERT_TRUE(logo.save(Logotipo::caminho(), "BMP"));
        }
        TqrModeloRelatorio modelo;
        modelo.configuraParametro(Logotipo::caminho());
        // 120 rows must spread over at least three pages, so the header, the footer and the
        // "Página i de N" counter are checked across page breaks.
        for (int i = 0; i < 120; ++i)
            modelo.adiciona(linhaDeTexto(QStringLiteral("LINHA %1").arg(i)));
        const DocumentoRelatorio documento = modelo.documento();
        ASSERT_GE(documento.paginas.size(), 3);
        for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
            const QString texto = documento.paginas.at(i).texto();
            EXPECT_TRUE(texto.contains(s("TESTE DO MODELO DE RELATÓRIO")));
            // Label and value are separate items, and the page text joins them with a newline.
            EXPECT_TRUE(texto.contains(s("TUVRA for Windows - Versão:\n2.1.03")));
            EXPECT_TRUE(texto.contains(QStringLiteral("\nPágina %1 de %2\n").arg(i + 1).arg(documento.paginas.size())));
            // Every page's text ends with the issue stamp taken from the fixed clock.
            EXPECT_TRUE(texto.endsWith(QStringLiteral("04/05/2026 - 09:07")));
            EXPECT_EQ(imagens(documento.paginas.at(i)), comLogo ? 1 : 0);
        }
        // Every line laid out, none lost at a page break.
        EXPECT_EQ(documento.localiza(QStringLiteral("LINHA 119"), Qt::CaseSensitive).size(), 1);
        EXPECT_EQ(documento.criador, s("TUVRA for Windows - Versão:2.1.03"));

        // Without the PDF tools, the in-memory checks still run in both iterations and only the
        // file checks are skipped.
        if (!Pdf::ferramentasPresentes())
            continue;
        const QString pdf = arquivo(QStringLiteral("modelo.pdf"));
        QString erro;
        ASSERT_TRUE(PintorPagina::gravaPdf(documento, pdf, &erro)) << erro.toStdString();
        EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Title")), s("TESTE DO MODELO DE RELATÓRIO"));
        EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Subject")), s("TESTE DO MODELO DE RELATÓRIO"));
        EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Creator")), s("TUVRA for Windows - Versão:2.1.03"));
        EXPECT_TRUE(Pdf::info(pdf, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
        // When the logo file exists, the PDF holds one image on every page.
        EXPECT_EQ(Pdf::imagens(pdf), comLogo ? int(documento.paginas.size()) : 0);
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, so the piece count equals the page count.
        const QStringList paginas = Pdf::texto(pdf).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(paginas.size(), documento.paginas.size());
        for (qsizetype i = 0; i < paginas.size(); ++i)
            EXPECT_TRUE(paginas.at(i).contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size()))) << i;
    }
}

TEST_F(RelatorioTest, ABandTallerThanAPageGoesOnOverTheNextPagesClearOfTheFooter)
{
    TqrModeloRelatorio modelo;
    modelo.configuraParametro(QString());
    modelo.adiciona(linhaDeTexto(QStringLiteral("ANTES")));
    Bloco longo;
    QStringList nomes;
    for (int i = 0; i < 150; ++i)
        nomes << QStringLiteral("NOME%1").arg(i);
    // 150 words in a paragraph 20 wide make a band taller than one page's capacity, and the ASSERT
    // confirms this before the layout is checked.
    longo.paragrafo(0, 0, 20, nomes.join(u' '), Fonte::arial(10));
    ASSERT_GT(longo.altura, modelo.capacidadePagina());
    modelo.adiciona(longo);
    modelo.adiciona(linhaDeTexto(QStringLiteral("DEPOIS")));
    const DocumentoRelatorio documento = modelo.documento();
    ASSERT_GE(documento.paginas.size(), 3);
    // 297 is the A4 height in millimetres; minus the margin and 10 more, it marks the line every
    // piece of the band must end above.
    const double rodape = 297 - TqrModeloRelatorio::margem - 10;
    int vistos = 0;
    for (const Pagina& pagina : documento.paginas) {
        for (const ItemPagina& item : pagina.itens) {
            if (!item.texto.startsWith(QLatin1String("NOME")))
                continue;
            ++vistos;
            EXPECT_LT(item.area.bottom(), rodape) << item.texto.toStdString();
        }
    }
    // All 150 words are printed once each, and the band added after the long one lands on the last
    // page.
    EXPECT_EQ(vistos, 150);
    EXPECT_EQ(documento.localiza(QStringLiteral("NOME149"), Qt::CaseSensitive).size(), 1);
    EXPECT_EQ(documento.localiza(QStringLiteral("DEPOIS"), Qt::CaseSensitive),
              QList<int>{int(documento.paginas.size())});
}

TEST_F(RelatorioTest, AListsCaptionsHeadEveryPageItsRowsRunOntoEvenWhenARowIsTallerThanAPage)
{
    TqrModeloRelatorio modelo;
    modelo.configuraParametro(QString());
    Bloco longo;
    QStringList nomes;
    for (int i = 0; i < 150; ++i)
        nomes << QStringLiteral("NOME%1").arg(i);
    longo.paragrafo(0, 0, 20, nomes.join(u' '), Fonte::arial(10));
    ASSERT_GT(longo.altura, modelo.capacidadePagina());
    // adicionaLista takes the caption band and its rows; the middle row alone is taller than a
    // page.
    modelo.adicionaLista(linhaDeTexto(QStringLiteral("COLUNAS")),
                         {linhaDeTexto(QStringLiteral("PRIMEIRA")), longo, linhaDeTexto(QStringLiteral("ULTIMA"))});
    // Enough after the list to need pages of its own, which carry no captions.
    for (int i = 0; i < 80; ++i)
        modelo.adiciona(linhaDeTexto(QStringLiteral("DEPOIS %1").arg(i)));
    const DocumentoRelatorio documento = modelo.documento();

    // At least two pages must hold the long row, so the captions get repeated at least once.
    const QList<int> comNomes = documento.localiza(QStringLiteral("NOME"), Qt::CaseSensitive);
    ASSERT_GE(comNomes.size(), 2);
    // Every page holding a row of the list, and only those, starts with its captions.
    QList<int> daLista = comNomes;
    // The list's pages are the union of pages holding NOME, PRIMEIRA or ULTIMA, sorted and
    // deduplicated. COLUNAS must appear on exactly those pages, so the 80 following lines, which
    // need pages of their own, must not bring the captions along.
    for (const QString& linha : {QStringLiteral("PRIMEIRA"), QStringLiteral("ULTIMA")})
        daLista += documento.localiza(linha, Qt::CaseSensitive);
    std::sort(daLista.begin(), daLista.end());
    daLista.erase(std::unique(daLista.begin(), daLista.end()), daLista.end());
    EXPECT_EQ(documento.localiza(QStringLiteral("COLUNAS"), Qt::CaseSensitive), daLista);
    const double rodape = 297 - TqrModeloRelatorio::margem - 10;
    int vistos = 0;
    for (const int numero : comNomes) {
        const Pagina& pagina = documento.paginas.at(numero - 1);
        double colunas = -1;
        for (const ItemPagina& item : pagina.itens) {
            if (item.texto == QLatin1String("COLUNAS"))
                colunas = item.area.bottom();
            if (!item.texto.startsWith(QLatin1String("NOME")))
                continue;
            ++vistos;
            // colunas is set only when the caption item comes before the row in item order, so
            // captions emitted after their rows fail here.
            EXPECT_GT(colunas, 0) << "captions after " << item.texto.toStdString() << " on page " << numero;
            // The 0.01 tolerance covers a row that starts right at the caption's bottom edge.
            EXPECT_GE(item.area.top(), colunas - 0.01) << item.texto.toStdString();
            EXPECT_LT(item.area.bottom(), rodape) << item.texto.toStdString();
        }
    }
    EXPECT_EQ(vistos, 150);
    const QList<int> depois = documento.localiza(QStringLiteral("DEPOIS 79"), Qt::CaseSensitive);
    ASSERT_EQ(depois.size(), 1);
    // The lines added after the list begin after its last page.
    EXPECT_GT(depois.first(), daLista.last());
}

TEST_F(RelatorioTest, ProducerHeaderWithoutAddressOrPhoneAndItsAddressChosenDeterministically)
{
    // With no address or phone rows for the producer, those fields stay empty.
    auto produtor = TDmModeloRelatorio().MontaQryParametro();
    ASSERT_TRUE(produtor);
    EXPECT_EQ(produtor->nome, s("GRAVADORA AÇAÍ LTDA"));
    EXPECT_EQ(produtor->versao, QStringLiteral("2.1.03"));
    EXPECT_TRUE(produtor->endereco.isEmpty());
    EXPECT_TRUE(produtor->telefone.isEmpty());

    Cadastro::endereco(db.db(), idProdutor, {{QStringLiteral("endereco"), QStringLiteral("RUA A")}});
    Cadastro::endereco(db.db(), idProdutor, {{QStringLiteral("endereco"), QStringLiteral("RUA B")}});
    // Between two plain addresses, RUA A, the first one added, is expected.
    EXPECT_EQ(TDmModeloRelatorio().MontaQryParametro()->endereco, QStringLiteral("RUA A"));
    Cadastro::endereco(
        db.db(), idProdutor,
        {{QStringLiteral("endereco"), QStringLiteral("RUA C")}, {QStringLiteral("is_correspondencia"), 1}});
    Cadastro::telefone(db.db(), idProdutor, QStringLiteral("21"), QStringLiteral("5555-0001"));
    Cadastro::telefone(db.db(), idProdutor, QStringLiteral("11"), QStringLiteral("5555-0002"));
    produtor = TDmModeloRelatorio().MontaQryParametro();
    // An address flagged for correspondence wins over the plain ones.
    EXPECT_EQ(produtor->endereco, QStringLiteral("RUA C"));
    // The phone added first is expected even though its area code 21 sorts after 11, so the choice
    // does not follow ascending area code.
    EXPECT_EQ(produtor->ddd + u' ' + produtor->telefone, QStringLiteral("21 5555-0001"));
}

TEST(IdentificacaoTitular, TheOfficeCodeIsPrintedAsItIsAndOnlyARealNumberIsMasked)
{
    // Each case feeds in the two numbers, tp_cpf, the national flag and the person type, and
    // expects the code type and the printed document back.
    struct Caso
    {
        const char* nome;
        QString cpfCnpj, codKemo;
        QVariant tpCpf;
        bool nacional;
        QString tpPessoa, tpCod, documento;
    };
    // A real CPF or CNPJ is masked, and its code type follows tp_cpf (1 or 0), even when an office
    // code is present. With only an office code the type is "E" and the code prints as stored,
    // with a blank CPF counted as absent. A foreigner without a number gets "4", and a national
    // holder without one gets nothing.
    const QList<Caso> casos = {
        {"own CPF",
         QStringLiteral("52998224725"),
         {},
         1,
         true,
         QStringLiteral("F"),
         QStringLiteral("1"),
         QStringLiteral("529.982.247-25")},
        {"CNPJ", QStringLiteral("11222333000181"), QStringLiteral("777"), 0, true, QStringLiteral("J"),
         QStringLiteral("0"), QStringLiteral("11.222.333/0001-81")},
        {"office code",
         {},
         QStringLiteral("14132870"),
         {},
         true,
         QStringLiteral("F"),
         QStringLiteral("E"),
         QStringLiteral("14132870")},
        {"office code of a company",
         QStringLiteral(" "),
         QStringLiteral("998877"),
         {},
         false,
         QStringLiteral("J"),
         QStringLiteral("E"),
         QStringLiteral("998877")},
        {"foreign without number", {}, {}, {}, false, QStringLiteral("F"), QStringLiteral("4"), {}},
        {"national without number", {}, {}, {}, true, QStringLiteral("F"), {}, {}},
    };
    for (const Caso& c : casos) {
        const IdentificacaoTitular id = IdentificacaoTitular::de(c.cpfCnpj, c.codKemo, c.tpCpf, c.nacional, c.tpPessoa);
        EXPECT_EQ(id.tpCod, c.tpCod) << c.nome;
        EXPECT_EQ(id.documento, c.documento) << c.nome;
    }
}

TEST(FormatosRelatorio, CodesDatesAndShares)
{
    // A 12-character ISRC is split 2-3-2-5 with hyphens, and an empty code stays empty.
    EXPECT_EQ(FormatosRelatorio::isrc(QStringLiteral("BRABC2500001")), QStringLiteral("BR-ABC-25-00001"));
    EXPECT_EQ(FormatosRelatorio::isrc(QString()), QString());
    EXPECT_EQ(FormatosRelatorio::data(QDate(2025, 3, 9)), QStringLiteral("09/03/2025"));
    // Shares use a decimal comma and drop trailing zeros: 100.0 prints "100", 41.7 prints "41,7",
    // and all eight decimals of 16.66666667 are kept. A null variant prints nothing.
    EXPECT_EQ(FormatosRelatorio::percentual(41.7), QStringLiteral("41,7"));
    EXPECT_EQ(FormatosRelatorio::percentual(100.0), QStringLiteral("100"));
    EXPECT_EQ(FormatosRelatorio::percentual(16.66666667), QStringLiteral("16,66666667"));
    EXPECT_EQ(FormatosRelatorio::percentual(QVariant()), QString());
}

TEST(DocumentoRelatorio, SearchFindsThePagesWithAndWithoutTheCaseBox)
{
    DocumentoRelatorio documento;
    // Every page holds a "Título:" label item followed by a value item.
    for (const QString& texto : {s("Olhos d'água"), s("OLHOS D'ÁGUA"), QStringLiteral("outra")}) {
        Pagina pagina;
        ItemPagina rotulo;
        rotulo.texto = QStringLiteral("Título:");
        ItemPagina valor;
        valor.texto = texto;
        pagina.itens << rotulo << valor;
        documento.paginas << pagina;
    }
    // Case-sensitive "d'água" matches page 1 only; ignoring case also matches "D'ÁGUA" on page 2,
    // so accented capitals fold too.
    EXPECT_EQ(documento.localiza(s("d'água"), Qt::CaseSensitive), QList<int>{1});
    EXPECT_EQ(documento.localiza(s("d'água"), Qt::CaseInsensitive), (QList<int>{1, 2}));
    // Consecutive items are searched as if joined by a space, so the label and the value together
    // match "Título: OLHOS".
    EXPECT_EQ(documento.localiza(s("Título: OLHOS"), Qt::CaseSensitive), QList<int>{2});
    EXPECT_TRUE(documento.localiza(QStringLiteral("nada"), Qt::CaseInsensitive).isEmpty());
    // An empty search finds no page rather than every page.
    EXPECT_TRUE(documento.localiza(QString(), Qt::CaseInsensitive).isEmpty());
}

class RelatorioIsrcTest : public RelatorioTest
{
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        const QSqlDatabase b = db.db();
        // A work with subtitle and holders by CPF, by office code and foreign without number.
        const int obra = Fonogramas::obra(b, s("ÁGUA DE BEBER"),
                                          {{QStringLiteral("subtitulo"), QStringLiteral("AO VIVO")},
                                           {QStringLiteral("versao"), QStringLiteral("WATER TO DRINK")}});
        const int autor = titular(s("JOÃO DA SILVA"), {{QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                                                       {QStringLiteral("tp_cpf"), 1},
                                                       {QStringLiteral("is_interprete"), 1}});
        const int editora =
            titular(QStringLiteral("EDITORA MUSICAL"), {{QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                                        {QStringLiteral("cod_kemo"), QStringLiteral("998877")}});
        const int estrangeiro = titular(QStringLiteral("JOHN SMITH"), {}, false);
        // Author shares are 50, 25 and 25. The foreigner's row carries a pseudonym, which the
        // report prints in its own column.
        titularObra(b, obra, autor, QStringLiteral("CA"), 50);
        titularObra(b, obra, editora, QStringLiteral("E"), 25);
        titularObra(
            b, obra, estrangeiro, QStringLiteral("A"), 25,
            {{QStringLiteral("id_pseudonimo"), Cadastro::pseudonimo(b, estrangeiro, QStringLiteral("JOHNNY"), true)}});

        // Flags use −1 for yes, which prints "Instrumental: SIM", and 3 minutes 5 seconds prints
        // "03:05".
        idObra = fonograma(b, QStringLiteral("BRABC2500001"),
                           {{QStringLiteral("id_obra"), obra},
                            {QStringLiteral("cod_gra"), QStringLiteral("0000001")},
                            {QStringLiteral("is_instrumental"), -1},
                            {QStringLiteral("is_nacional"), -1},
                            {QStringLiteral("tmp_duracao_min"), 3},
                            {QStringLiteral("tmp_duracao_seg"), 5},
                            {QStringLiteral("dt_emissao"), QStringLiteral("2025-03-10 14:30:00")},
                            {QStringLiteral("obs"), s("GRAVADO NO ESTÚDIO")}});
        const int banda = coletivo(b, QStringLiteral("BANDA AZUL"), QStringLiteral("OS AZUIS"));
        // The related-rights holders are the performer tied to the collective, the company as
        // producer, a musician with one instrument and the foreigner with a zero share.
        titularFonograma(b, idObra, autor, QStringLiteral("I"), 41.7, {{QStringLiteral("id_coletivo"), banda}});
        titularFonograma(b, idObra, editora, QStringLiteral("PF"), 41.7);
        const int musico =
            titular(QStringLiteral("ANA MUSICISTA"), {{QStringLiteral("cod_kemo"), QStringLiteral("555")}});
        instrumento(b, titularFonograma(b, idObra, musico, QStringLiteral("MA"), 16.6), s("VIOLÃO"));
        titularFonograma(b, idObra, estrangeiro, QStringLiteral("MR"), 0, {});
        coletivoFonograma(b, idObra, banda);
        // One AI element has a prompt and the other a null one, so only the first should reach the
        // prompts section.
        elemento(b, idObra, QStringLiteral("VOCAIS"), QStringLiteral("SUNO"), QStringLiteral("voz suave"));
        elemento(b, idObra, QStringLiteral("ARRANJO"), QStringLiteral("UDIO"), QVariant());

        // A medley of two works, each with its holder.
        const int um = Fonogramas::obra(b, QStringLiteral("OBRA UM"));
        const int dois = Fonogramas::obra(b, QStringLiteral("OBRA DOIS"));
        // Each work of the medley has one holder, under categories A and SE.
        titularObra(b, um, autor, QStringLiteral("A"), 100);
        titularObra(b, dois, editora, QStringLiteral("SE"), 100);
        idMedley =
            fonograma(b, QStringLiteral("BRABC2500002"),
                      {{QStringLiteral("id_poutporrit"), poutporrit(b, QStringLiteral("SUCESSOS"), {um, dois})}});

        // A work nobody holds yet.
        idSemTitulares = fonograma(b, QStringLiteral("BRABC2500003"),
                                   {{QStringLiteral("id_obra"), Fonogramas::obra(b, QStringLiteral("SEM DONOS"))}});
    }

    DocumentoRelatorio relatorio(const QList<int>& ids, bool prompts)
    {
        TRelFonograma rel(prompts);
        // EXPECT lets the test go on, and the document built so far is still returned when
        // RelMostraFono fails. prompts decides whether the AI prompts section is printed.
        EXPECT_TRUE(rel.RelMostraFono(ids, Logotipo::caminho()));
        return rel.documento();
    }

    int idObra = 0;
    int idMedley = 0;
    int idSemTitulares = 0;
};

TEST_F(RelatorioIsrcTest, EachPhonogramStartsItsOwnPagesInTheOrderOfTheSelection)
{
    const DocumentoRelatorio doc = relatorio({idSemTitulares, idObra, idMedley}, true);
    const auto primeira = [&](const char* isrc) {
        // value(0) gives 0 when the ISRC is not found, so a missing phonogram fails the
        // comparisons below instead of crashing.
        return doc.localiza(QStringLiteral("ISRC: ") + QString::fromLatin1(isrc), Qt::CaseSensitive).value(0);
    };
    // The selection order is kept, so the phonogram listed first opens page 1.
    EXPECT_EQ(primeira("BRABC2500003"), 1);
    EXPECT_GT(primeira("BRABC2500001"), 1);
    EXPECT_GT(primeira("BRABC2500002"), primeira("BRABC2500001"));
    EXPECT_EQ(doc.titulo, s("Relatório de Cadastro de Fonogramas"));
    for (const Pagina& pagina : doc.paginas) {
        // Every page repeats the producer header with the masked CNPJ, the code-type legend and
        // the issue stamp.
        EXPECT_TRUE(pagina.texto().contains(s("Produtor Fonográfico: \nGRAVADORA AÇAÍ LTDA")));
        EXPECT_TRUE(pagina.texto().contains(QStringLiteral("CPF/CNPJ:\n11.222.333/0001-81")));
        EXPECT_TRUE(pagina.texto().contains(TRelFonograma::legendaTpCod()));
        EXPECT_TRUE(pagina.texto().contains(QStringLiteral("Emitido em: 04/05/2026 - 09:07")));
    }
    // An id that matches no phonogram makes RelMostraFono answer false.
    EXPECT_TRUE(TRelFonograma(false).RelMostraFono({idObra + 1000}, QString()) == false);
}

TEST_F(RelatorioIsrcTest, WorkPhonogramWithItsHoldersCollectiveAndAiElements)
{
    const DocumentoRelatorio doc = relatorio({idObra}, true);
    ASSERT_EQ(doc.paginas.size(), 1);
    const Pagina& p = doc.paginas.first();
    const QString texto = p.texto();
    EXPECT_TRUE(texto.contains(s("Título da Obra:\nÁGUA DE BEBER (AO VIVO)")));
    EXPECT_TRUE(texto.contains(s("Título da Versão:\nWATER TO DRINK")));
    EXPECT_TRUE(texto.contains(s("Responsável pela autorização da reprodução da obra:\nEDITORA MUSICAL")));
    EXPECT_TRUE(texto.contains(s("Instrumental:\nSIM")));
    EXPECT_TRUE(texto.contains(s("Duração:\n03:05")));
    EXPECT_TRUE(texto.contains(s("Emissão:\n10/03/2025")));
    EXPECT_TRUE(texto.contains(s("Uso de IAG:\nVOCAIS/SUNO - ARRANJO/UDIO")));
    EXPECT_TRUE(texto.contains(s("OBSERVAÇÃO:\nGRAVADO NO ESTÚDIO")));

    // Author rows read name, category, code type, document, pseudonym and share.
    EXPECT_EQ(linhaDe(p, s("AUTOR E COMPOSITOR")),
              (QStringList{s("JOÃO DA SILVA"), s("AUTOR E COMPOSITOR"), QStringLiteral("1"),
                           QStringLiteral("529.982.247-25"), QString(), QStringLiteral("50")}));
    EXPECT_EQ(linhaDe(p, QStringLiteral("EDITORA")),
              (QStringList{QStringLiteral("EDITORA MUSICAL"), QStringLiteral("EDITORA"), QStringLiteral("E"),
                           QStringLiteral("998877"), QString(), QStringLiteral("25")}));
    // The exact label "AUTOR" picks the foreigner's row and not the "AUTOR E COMPOSITOR" row.
    EXPECT_EQ(linhaDe(p, QStringLiteral("AUTOR")),
              (QStringList{QStringLiteral("JOHN SMITH"), QStringLiteral("AUTOR"), QStringLiteral("4"), QString(),
                           QStringLiteral("JOHNNY"), QStringLiteral("25")}));
    // Performer rows start with the category, then give name, code type, document, pseudonym,
    // collective and a share with a decimal comma.
    EXPECT_EQ(linhaDe(p, QStringLiteral("INTERPRETE")),
              (QStringList{QStringLiteral("INTERPRETE"), s("JOÃO DA SILVA"), QStringLiteral("1"),
                           QStringLiteral("529.982.247-25"), QString(), QStringLiteral("BANDA AZUL"),
                           QStringLiteral("41,7")}));
    // The musician's row leads with the instrument, and code type "E" prints the office code as
    // stored.
    EXPECT_EQ(linhaDe(p, s("VIOLÃO")), (QStringList{s("VIOLÃO"), QStringLiteral("ANA MUSICISTA"), QStringLiteral("E"),
                                                    QStringLiteral("555"), QString(), QString()}));
    // The holder with category MR appears on a row labelled REGENTE.
    EXPECT_EQ(linhaDe(p, QStringLiteral("REGENTE")).value(1), QStringLiteral("JOHN SMITH"));
    EXPECT_EQ(linhaDe(p, QStringLiteral("OS AZUIS")),
              (QStringList{QStringLiteral("BANDA AZUL"), QStringLiteral("OS AZUIS")}));

    // Prompts only when asked, and only the elements that have one.
    EXPECT_TRUE(texto.contains(QStringLiteral("PROMPTS DOS ELEMENTOS DE IAG\nELEMENTO\nPROMPT")));
    // Only the element with a prompt gets a row, shown as its name followed by " :".
    EXPECT_EQ(linhaDe(p, QStringLiteral("VOCAIS :")),
              (QStringList{QStringLiteral("VOCAIS :"), QStringLiteral("voz suave")}));
    EXPECT_FALSE(texto.contains(QStringLiteral("ARRANJO :")));
    EXPECT_FALSE(relatorio({idObra}, false).texto().contains(QStringLiteral("PROMPTS DOS ELEMENTOS DE IAG")));
}

TEST_F(RelatorioIsrcTest, MedleyListsTheHoldersOfItsWorksAndAWorkWithoutHoldersKeepsItsHeadings)
{
    const DocumentoRelatorio doc = relatorio({idMedley, idSemTitulares}, false);
    ASSERT_EQ(doc.paginas.size(), 2);
    const Pagina& medley = doc.paginas.at(0);
    // A medley's title carries the {Pout-Pourrit} mark, and its author table gains a column of
    // work titles that starts each row.
    EXPECT_TRUE(medley.texto().contains(s("Título da Obra:\nSUCESSOS {Pout-Pourrit}")));
    EXPECT_TRUE(medley.texto().contains(s("TITULARES - ÁREA AUTORAL\nOBRAS DO POUT")));
    EXPECT_EQ(linhaDe(medley, QStringLiteral("OBRA DOIS")).mid(0, 4),
              (QStringList{QStringLiteral("OBRA DOIS"), QStringLiteral("EDITORA MUSICAL"), QStringLiteral("SUBEDITORA"),
                           QStringLiteral("E")}));
    EXPECT_EQ(linhaDe(medley, QStringLiteral("OBRA UM")).value(1), s("JOÃO DA SILVA"));
    EXPECT_TRUE(medley.texto().contains(s("Responsável pela autorização da reprodução da obra:\nEDITORA MUSICAL")));
    // With no AI elements, the label is followed by an empty value.
    EXPECT_TRUE(medley.texto().contains(s("Uso de IAG:\n\n")));

    const QString vazio = doc.paginas.at(1).texto();
    // The phonogram without holders still prints every section heading, and its instrumental field
    // defaults to "NÃO".
    for (const char* titulo :
         {"TITULARES - ÁREA AUTORAL\nNOME CIVIL", "TITULARES - ÁREA CONEXA (INTÉRPRETES E PRODUTORES)",
          "TITULARES - ÁREA CONEXA (MÚSICOS EXECUTANTES)", "COLETIVOS DO FONOGRAMA", "Instrumental:\nNÃO",
          "RUBRICA DO KEMO:"})
        EXPECT_TRUE(vazio.contains(s(titulo))) << titulo;
}

TEST_F(RelatorioIsrcTest, ALongMusicianListRepeatsItsCaptionsOnThePageItRunsOntoAndPagesCountTheTotal)
{
    const QSqlDatabase b = db.db();
    const int idFono = fonograma(b, QStringLiteral("BRABC2500009"),
                                 {{QStringLiteral("id_obra"), Fonogramas::obra(b, QStringLiteral("SINFONIA"))}});
    // One musician gets a single instrument and the other 90, which pushes the musicians' list
    // onto a second page.
    instrumento(b, titularFonograma(b, idFono, titular(QStringLiteral("BRUNO")), QStringLiteral("MA"), 8.3),
                QStringLiteral("APITO"));
    const int alvaro = titularFonograma(b, idFono, titular(s("ÁLVARO")), QStringLiteral("MA"), 8.3);
    // arg(i, 2, 10, '0') pads to two digits, so i = 7 gives "FLAUTA 07" and the names sort in
    // number order.
    for (int i = 1; i <= 90; ++i)
        instrumento(b, alvaro, QStringLiteral("FLAUTA %1").arg(i, 2, 10, QLatin1Char('0')));

    const DocumentoRelatorio doc = relatorio({idFono}, false);
    ASSERT_EQ(doc.paginas.size(), 2);
    const QStringList colunas = {QStringLiteral("INSTRUMENTO"),
                                 QStringLiteral("NOME CIVIL"),
                                 s("TP CÓD"),
                                 QStringLiteral("CPF/CNPJ/KEMO"),
                                 s("PSEUDÔNIMO"),
                                 QStringLiteral("OMB")};
    int flautas = 0;
    for (qsizetype i = 0; i < doc.paginas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Pagina& p = doc.paginas.at(i);
        EXPECT_TRUE(p.texto().contains(s("TITULARES - ÁREA CONEXA (MÚSICOS EXECUTANTES)\nINSTRUMENTO\nNOME CIVIL")));
        // The captions repeat on both pages in the same column order, and the counter shows the
        // final total of 2.
        EXPECT_EQ(linhaDe(p, QStringLiteral("INSTRUMENTO")), colunas);
        EXPECT_TRUE(p.texto().contains(QStringLiteral("\nPágina %1 de 2\n").arg(i + 1)));
        double captions = -1;
        for (const ItemPagina& item : p.itens) {
            if (item.texto == QLatin1String("INSTRUMENTO"))
                captions = item.area.bottom();
            if (item.texto.startsWith(QLatin1String("FLAUTA "))) {
                ++flautas;
                // captions is set only when the caption item precedes the flute in item order, and
                // each flute must start below it.
                EXPECT_GT(item.area.top(), captions) << item.texto.toStdString();
            }
        }
    }
    EXPECT_EQ(flautas, 90);
    // The last instrument lands on page 2.
    EXPECT_EQ(doc.localiza(QStringLiteral("FLAUTA 90"), Qt::CaseSensitive), QList<int>{2});
    // Only the list that runs over repeats its heading.
    EXPECT_EQ(doc.localiza(s("TITULARES - ÁREA AUTORAL"), Qt::CaseSensitive), QList<int>{1});
    // The collectives heading follows the list onto page 2.
    EXPECT_EQ(doc.localiza(QStringLiteral("COLETIVOS DO FONOGRAMA"), Qt::CaseSensitive), QList<int>{2});
    // Musicians in Portuguese order: the accented name comes before "BRUNO".
    EXPECT_EQ(linhaDe(doc.paginas.first(), QStringLiteral("FLAUTA 01")).value(1), s("ÁLVARO"));
    // The accented name sorts first, so the other musician's single instrument lands on page 2
    // after all 90 flutes.
    EXPECT_EQ(doc.localiza(QStringLiteral("APITO"), Qt::CaseSensitive), QList<int>{2});
}

TEST_F(RelatorioIsrcTest, PdfTextIsThePageModelsText)
{
    if (!Pdf::ferramentasPresentes())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) not installed";
    const DocumentoRelatorio doc = relatorio({idObra, idMedley}, true);
    const QString pdf = arquivo(QStringLiteral("isrc.pdf"));
    QString erro;
    ASSERT_TRUE(PintorPagina::gravaPdf(doc, pdf, &erro)) << erro.toStdString();
    EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Title")), s("Relatório de Cadastro de Fonogramas"));
    EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Subject")), s("Relatório de Cadastro de Fonogramas"));
    EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    // Word lists are compared so that line breaks and spacing chosen by pdftotext do not matter;
    // the two phonograms give two pages.
    EXPECT_EQ(Pdf::palavras(Pdf::texto(pdf)), Pdf::palavras(doc.texto()));
}

TEST_F(RelatorioIsrcTest, SelectionListFiltersAreBoundAndAnEmptyFilterListsEverythingNewestFirst)
{
    const QSqlDatabase b = db.db();
    // Adds a visible phonogram with an accented title and a recording code, a deleted one, and one
    // with id −7 and no ISRC. The last two must appear in no listing.
    fonograma(b, QStringLiteral("BRABC2500004"),
              {{QStringLiteral("id_obra"), Fonogramas::obra(b, s("OLHOS D'ÁGUA"))},
               {QStringLiteral("cod_gra"), QStringLiteral("1234567")}});
    fonograma(b, QStringLiteral("BRABC2500005"), {{QStringLiteral("id_obra"), 1}, {QStringLiteral("is_deleted"), -1}});
    fonograma(b, QString(), {{QStringLiteral("id_fonograma"), -7}, {QStringLiteral("id_obra"), 1}});

    const auto isrcs = [](const Linhas& linhas) {
        QStringList codigos;
        for (const QSqlRecord& r : linhas)
            codigos << r.value(QStringLiteral("cod_isrc")).toString();
        return codigos;
    };
    TDmRelFonograma dm;
    using F = TDmRelFonograma::Filtro;
    // A blank filter lists every visible phonogram, from the last created to the first.
    EXPECT_EQ(isrcs(dm.PesquisaFonogramas(QStringLiteral("   "), F::Titulo)),
              (QStringList{QStringLiteral("BRABC2500004"), QStringLiteral("BRABC2500003"),
                           QStringLiteral("BRABC2500002"), QStringLiteral("BRABC2500001")}));
    // Title matching ignores case, and "CESSO" matches the medley's title, so medley titles are
    // searched too.
    EXPECT_EQ(isrcs(dm.PesquisaFonogramas(s("d'água"), F::Titulo)), QStringList{QStringLiteral("BRABC2500004")});
    EXPECT_EQ(isrcs(dm.PesquisaFonogramas(QStringLiteral("CESSO"), F::Titulo)),
              QStringList{QStringLiteral("BRABC2500002")});
    // The recording-code and ISRC filters match part of the stored code.
    EXPECT_EQ(isrcs(dm.PesquisaFonogramas(QStringLiteral("123"), F::Gra)), QStringList{QStringLiteral("BRABC2500004")});
    EXPECT_EQ(isrcs(dm.PesquisaFonogramas(QStringLiteral("BRABC25000"), F::Isrc)).size(), 4);
    // A quote-laden filter finds nothing, so the text is bound as a value and not spliced into the
    // SQL.
    EXPECT_TRUE(dm.PesquisaFonogramas(QStringLiteral("X' OR '1'='1"), F::Titulo).isEmpty());
}

TEST_F(RelatorioIsrcTest, SelectionListSortsTitlesInPortugueseOrderAcrossWorksAndMedleys)
{
    const QSqlDatabase b = db.db();
    // Work and medley titles interleave in Portuguese order. Á and É sort with A and E, so ÁGUA
    // precedes AREIA, and the medley BAILE falls between AREIA and ÉDEN.
    const QStringList titulos = {s("ZEBRA DO MAR"), s("ÁGUA DO MAR"), s("ÉDEN DO MAR"), s("AREIA DO MAR")};
    for (qsizetype i = 0; i < titulos.size(); ++i)
        fonograma(b, QStringLiteral("BRABC250001%1").arg(i),
                  {{QStringLiteral("id_obra"), Fonogramas::obra(b, titulos.at(i))}});
    fonograma(b, QStringLiteral("BRABC2500020"),
              {{QStringLiteral("id_poutporrit"),
                poutporrit(b, s("BAILE DO MAR"), {Fonogramas::obra(b, QStringLiteral("VALSA"))})}});
    QStringList lidos;
    for (const QSqlRecord& r :
         TDmRelFonograma().PesquisaFonogramas(QStringLiteral("DO MAR"), TDmRelFonograma::Filtro::Titulo))
        lidos << r.value(QStringLiteral("titulo")).toString();
    EXPECT_EQ(lidos, (QStringList{s("ÁGUA DO MAR"), s("AREIA DO MAR"), s("BAILE DO MAR"), s("ÉDEN DO MAR"),
                                  s("ZEBRA DO MAR")}));
}

class RelatorioPeriodoTest : public RelatorioTest
{
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        const QSqlDatabase b = db.db();
        // The performer category under an id other than the distributed one.
        Sql::run(b, QStringLiteral("UPDATE ISRC_categoria_tb SET id_categoria = 77 WHERE trim(cod_categoria) = 'I'"));
        const int obra = Fonogramas::obra(b, QStringLiteral("CANTO"));
        const int cantora = titular(QStringLiteral("CANTORA"), {{QStringLiteral("is_interprete"), 1}});
        const int naoInterprete = titular(QStringLiteral("PRODUTOR"), {{QStringLiteral("is_interprete"), 0}});
        const int ultimoDia = fonograma(b, QStringLiteral("BRABC2500003"),
                                        {{QStringLiteral("id_obra"), obra},
                                         {QStringLiteral("is_gravacao_propria"), -1},
                                         {QStringLiteral("dt_emissao"), QStringLiteral("2025-03-31 18:45:00")}});
        titularFonograma(b, ultimoDia, cantora, QStringLiteral("I"), 50);
        titularFonograma(b, ultimoDia, naoInterprete, QStringLiteral("I"), 50);
        coletivoFonograma(b, ultimoDia, coletivo(b, QStringLiteral("TRIO"), QString()));
        fonograma(b, QStringLiteral("BRABC2500002"),
                  {{QStringLiteral("id_obra"), obra},
                   {QStringLiteral("is_gravacao_propria"), 0},
                   {QStringLiteral("dt_emissao"), QStringLiteral("2025-03-15")}});
        fonograma(b, QStringLiteral("BRABC2500001"),
                  {{QStringLiteral("id_poutporrit"), poutporrit(b, s("POUT-POURRI DO VERÃO"), {obra})},
                   {QStringLiteral("is_gravacao_propria"), -1},
                   {QStringLiteral("dt_emissao"), QStringLiteral("2025-03-01")}});
        // The first instant of the next month falls just outside a range that ends on the 31st.
        fonograma(b, QStringLiteral("BRABC2500004"),
                  {{QStringLiteral("id_obra"), obra},
                   {QStringLiteral("is_gravacao_propria"), -1},
                   {QStringLiteral("dt_emissao"), QStringLiteral("2025-04-01 00:00:00")}});
    }
};

TEST_F(RelatorioPeriodoTest, BothEndsIncludedWhateverTheTimeAndTheKindFilter)
{
    using T = TDmRelFonoPeriodo::Tipo;
    const struct
    {
        T tipo;
        QStringList isrcs;
    } casos[] = {
        {T::Ambas, {QStringLiteral("BRABC2500001"), QStringLiteral("BRABC2500002"), QStringLiteral("BRABC2500003")}},
        {T::Propria, {QStringLiteral("BRABC2500001"), QStringLiteral("BRABC2500003")}},
        {T::Terceiros, {QStringLiteral("BRABC2500002")}},
    };
    // Both ends are included whatever the time of day, and midnight of the next day is excluded.
    // Propria keeps rows with is_gravacao_propria at −1, and Terceiros keeps those at 0.
    for (const auto& caso : casos) {
        QStringList isrcs;
        for (const FonogramaPeriodo& f :
             TDmRelFonoPeriodo().MontaQryFonoCadPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31), caso.tipo))
            isrcs << f.isrc;
        EXPECT_EQ(isrcs, caso.isrcs) << int(caso.tipo);
    }
    // A month with no phonograms gives an empty list.
    EXPECT_TRUE(TDmRelFonoPeriodo()
                    .MontaQryFonoCadPeriodo(QDate(2025, 2, 1), QDate(2025, 2, 28), TDmRelFonoPeriodo::Tipo::Ambas)
                    .isEmpty());
}

TEST_F(RelatorioPeriodoTest, ReportListsPerformersAndCollectivesUnderTheirHeadings)
{
    TRelFonoCadPeriodo rel;
    // The date texts given here are the ones printed in the period line.
    rel.SetDatIni(QStringLiteral("01/03/2025"));
    rel.SetDatFim(QStringLiteral("31/03/2025"));
    ASSERT_TRUE(
        rel.MontaQryFonoCadPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31), TDmRelFonoPeriodo::Tipo::Ambas, QString()));
    const DocumentoRelatorio doc = rel.documento();
    ASSERT_EQ(doc.paginas.size(), 1);
    const QString texto = doc.paginas.first().texto();
    EXPECT_EQ(doc.titulo, s("Relatório de Fonogramas Cadastrados por Período"));
    EXPECT_TRUE(texto.contains(s("Período de 01/03/2025 até 31/03/2025")));
    // The medley has no performers or collectives, so its two headings follow each other with
    // nothing between them.
    EXPECT_TRUE(texto.contains(s("ISRC\nTítulo da Obra/Pout Porrit\nData do Cadastro\n"
                                 "BR-ABC-25-00001\nPOUT-POURRI DO VERÃO\n01/03/2025\n"
                                 "Intérprete(s)\nColetivo(s)\n")));
    EXPECT_TRUE(texto.contains(s("BR-ABC-25-00003\nCANTO\n31/03/2025\nIntérprete(s)\nCANTORA\nColetivo(s)\nTRIO")));
    // The holder without the performer flag is absent, although he is registered under category I.
    EXPECT_FALSE(texto.contains(QStringLiteral("PRODUTOR")));

    TRelFonoCadPeriodo vazio;
    // An empty period makes MontaQryFonoCadPeriodo answer false.
    EXPECT_FALSE(
        vazio.MontaQryFonoCadPeriodo(QDate(2024, 1, 1), QDate(2024, 1, 2), TDmRelFonoPeriodo::Tipo::Ambas, QString()));
}

TEST_F(RelatorioPeriodoTest, SpreadsheetHasAHeaderAndOneTypedRowPerPhonogram)
{
    if (!Xlsx::unzipPresente())
        GTEST_SKIP() << "unzip not installed";
    const QString planilha = arquivo(QStringLiteral("periodo.xlsx"));
    QString erro;
    ASSERT_TRUE(PlanilhaPeriodo::grava(TDmRelFonoPeriodo().MontaQryFonoCadPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31),
                                                                                  TDmRelFonoPeriodo::Tipo::Ambas),
                                       planilha, &erro))
        << erro.toStdString();
    const auto serial = [](int ano, int mes, int dia) {
        // Spreadsheet dates are day serials counted from 1899-12-30, so 2025-03-01 gives 45717.
        return QString::number(QDate(1899, 12, 30).daysTo(QDate(ano, mes, dia)));
    };
    // Rows without performers or collectives hold only three cells.
    const QList<QStringList> esperado = {
        PlanilhaPeriodo::cabecalho(),
        {QStringLiteral("BR-ABC-25-00001"), s("POUT-POURRI DO VERÃO"), serial(2025, 3, 1)},
        {QStringLiteral("BR-ABC-25-00002"), QStringLiteral("CANTO"), serial(2025, 3, 15)},
        {QStringLiteral("BR-ABC-25-00003"), QStringLiteral("CANTO"), serial(2025, 3, 31), QStringLiteral("CANTORA"),
         QStringLiteral("TRIO")},
    };
    EXPECT_EQ(Xlsx::linhas(planilha), esperado);
    const QString folha = Xlsx::folha(planilha);
    EXPECT_TRUE(folha.contains(QStringLiteral("state=\"frozen\""))) << folha.toStdString();
    // The header row is frozen, and the filter covers A1:E4: five columns over the header and
    // three rows.
    EXPECT_TRUE(folha.contains(QStringLiteral("<autoFilter ref=\"A1:E4\"/>"))) << folha.toStdString();
    // The dates carry a date format of their own, unlike the texts around them.
    EXPECT_GT(Xlsx::estilo(planilha, QStringLiteral("C2")), 0);
    // Both date cells share one style index, while the text cell B2 has none (−1).
    EXPECT_EQ(Xlsx::estilo(planilha, QStringLiteral("C2")), Xlsx::estilo(planilha, QStringLiteral("C4")));
    EXPECT_EQ(Xlsx::estilo(planilha, QStringLiteral("B2")), -1);

    // A folder that does not exist is reported, not written.
    EXPECT_FALSE(PlanilhaPeriodo::grava({}, arquivo(QStringLiteral("nao/existe.xlsx")), &erro));
    // The failure leaves a message in erro.
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(RelatorioPeriodoTest, CommandLineWritesThePdfOfThePageModel)
{
    if (!Pdf::ferramentasPresentes())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) not installed";
    struct Caso
    {
        QStringList argumentos;
        int status;
        QString mensagem;
    };
    const QString pdf = arquivo(QStringLiteral("periodo.pdf"));
    // The program reads the test database through db.iniPath() and writes the PDF compared at the
    // end.
    const QStringList base = {QStringLiteral("report"), QStringLiteral("periodo"),
                              QStringLiteral("--ini"),  db.iniPath(),
                              QStringLiteral("--pdf"),  pdf};
    // Exit status 0 means success, 2 a missing end date, and 1 an empty period or an unknown ISRC;
    // the message goes to stderr.
    const QList<Caso> casos = {
        {base + QStringList{QStringLiteral("--de"), QStringLiteral("01/03/2025"), QStringLiteral("--ate"),
                            QStringLiteral("31/03/2025"), QStringLiteral("--tipo"), QStringLiteral("propria")},
         0,
         {}},
        {base + QStringList{QStringLiteral("--de"), QStringLiteral("01/03/2025")}, 2,
         s("É obrigatório o preenchimento das datas!")},
        {base + QStringList{QStringLiteral("--de"), QStringLiteral("01/01/2024"), QStringLiteral("--ate"),
                            QStringLiteral("31/01/2024")},
         1, s("Não há registros de fonogramas para este período!")},
        {{QStringLiteral("report"), QStringLiteral("isrc"), QStringLiteral("--ini"), db.iniPath(),
          QStringLiteral("--pdf"), pdf, QStringLiteral("--isrc"), QStringLiteral("BR-ABC-25-99999")},
         1,
         s("ISRC não encontrado: BR-ABC-25-99999")},
    };
    for (const Caso& caso : casos) {
        QProcess cli;
        // The build-defined macro gives the path of the command-line program.
        cli.start(QStringLiteral(TUVRA_CLI), caso.argumentos);
        ASSERT_TRUE(cli.waitForFinished(60000));
        const QString erro = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitCode(), caso.status) << erro.toStdString();
        // An empty message means only the exit status is checked.
        if (!caso.mensagem.isEmpty()) {
            EXPECT_TRUE(erro.contains(caso.mensagem)) << erro.toStdString();
        }
    }

    // Rebuilds in this process the report of the first case, with the same period and kind, to
    // compare with the PDF the program wrote. semHorario masks date and time words, because the
    // child process prints with the real clock and not this process's fixed one.
    TRelFonoCadPeriodo rel;
    rel.SetDatIni(QStringLiteral("01/03/2025"));
    rel.SetDatFim(QStringLiteral("31/03/2025"));
    ASSERT_TRUE(rel.MontaQryFonoCadPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31), TDmRelFonoPeriodo::Tipo::Propria,
                                           Logotipo::caminho()));
    EXPECT_EQ(semHorario(Pdf::palavras(Pdf::texto(pdf))), semHorario(Pdf::palavras(rel.documento().texto())));
    EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Creator")), s("TUVRA for Windows - Versão:2.1.03"));
    EXPECT_EQ(Pdf::info(pdf, QStringLiteral("Subject")), s("Relatório de Fonogramas Cadastrados por Período"));
}

} // namespace
