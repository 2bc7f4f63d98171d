#include "phonograms/ValidacaoFonograma.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Transaction.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/DmFonogramaTitular.h"

#include <optional>

namespace {

const QString brasil = QStringLiteral("BRASIL");
const QString atencaoExclamacao = QStringLiteral("Atenção!");

// Fixed ids of the delivered data: the library classification needs a pack,
// and interpreters are category 2.
constexpr int classificacaoBiblioteca = 543;
constexpr int categoriaInterprete = 2;

bool ehBrasil(const QString& pais)
{
    return pais.trimmed().toUpper() == brasil;
}

// The year of an ISRC text as the emission check reads it; nullopt when it
// is no number.
std::optional<int> anoIsrc(const QString& codIsrc)
{
    const QString ano = codIsrc.mid(5, 2);
    const QString atual = Clock::today().toString(QStringLiteral("yy"));
    bool ok = false;
    const int valor = ((ano > atual ? QStringLiteral("19") : QStringLiteral("20")) + ano).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return valor;
}

} // namespace

// The rules of ValidaDados, in their order. Rules 1 to 27 run only while no
// earlier rule failed, 28 and 29 always, 30 to 32 again only while nothing
// failed. Each answers true when it failed (and has shown its message).
struct RegrasFonograma
{
    enum class Quando { SemFalha, Sempre };
    struct Regra
    {
        QString numero;
        Quando quando;
        std::function<bool(ValidacaoFonograma&)> falhou;
    };

    static const QList<Regra>& tabela();
};

const QList<RegrasFonograma::Regra>& RegrasFonograma::tabela()
{
    using V = ValidacaoFonograma;
    const auto semFalha = Quando::SemFalha;
    const auto atencao = captionAtencao();
    static const QList<Regra> regras{
        {QStringLiteral("1"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.m_e;
             if (e.gravacaoPropria || e.agregadora.trimmed().isEmpty() || !e.codIsrc.trimmed().isEmpty() || e.gerarIsrc)
                 return false;
             v.falha(QStringLiteral("1"), atencao,
                     QStringLiteral("Se uma Agregadora estiver selecionada, torna-se obrigatório informar o Código "
                                    "ISRC !"),
                     QStringLiteral("txtCodISRC"));
             return true;
         }},
        {QStringLiteral("2-4"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.m_e;
             if (e.agregadora.trimmed().isEmpty() || e.gerarIsrc || e.codIsrc.trimmed().isEmpty() || e.gravacaoPropria)
                 return false;
             const auto agregadora = v.m_dm.AgregadoraPorNome(e.agregadora);
             if (!agregadora) {
                 v.falha(QStringLiteral("2"), atencao,
                         QStringLiteral("Não foi possível obter as atribuições de ISRC da Agregadora."),
                         QStringLiteral("txtCodISRC"));
                 return true;
             }
             if (e.estrangeiro && agregadora->nacionalidade == QLatin1String("NACIONAL")) {
                 v.falha(QStringLiteral("3"), atencao,
                         QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas "
                                        "estrangeiros."),
                         QStringLiteral("txtCodISRC"));
                 return true;
             }
             if (!e.estrangeiro && agregadora->nacionalidade == QLatin1String("ESTRANGEIRO")) {
                 v.falha(QStringLiteral("4"), atencao,
                         QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas nacionais."),
                         QStringLiteral("txtCodISRC"));
                 return true;
             }
             return false;
         }},
        {QStringLiteral("5"), semFalha,
         [=](V& v) {
             const bool obra = !v.m_e.codObra.trimmed().isEmpty();
             const bool poutPorrit = !v.m_e.codPoutPorrit.trimmed().isEmpty();
             if (obra != poutPorrit)
                 return false;
             v.falha(QStringLiteral("5"), atencao, QStringLiteral("Selecione uma Obra ou um Pout Pourrit !"),
                     QStringLiteral("txtCodObra"));
             return true;
         }},
        {QStringLiteral("6"), semFalha,
         [=](V& v) {
             const QString codigo = v.m_e.codObra.trimmed();
             if (codigo.isEmpty())
                 return false;
             bool numero = false;
             const int id = codigo.toInt(&numero);
             if (numero && !v.m_dm.MostraObra(id).isEmpty())
                 return false;
             v.falha(QStringLiteral("6"), atencao, QStringLiteral("Código da obra inválido!"),
                     QStringLiteral("txtCodObra"));
             return true;
         }},
        {QStringLiteral("7"), semFalha,
         [=](V& v) {
             const QString codigo = v.m_e.codPoutPorrit.trimmed();
             if (codigo.isEmpty() || !v.m_dm.MostraPoutPorrit(codigo).isEmpty())
                 return false;
             v.falha(QStringLiteral("7"), atencao, QStringLiteral("Código do Pout Pourrit inválido!"),
                     QStringLiteral("txtCodPoutPorrit"));
             return true;
         }},
        {QStringLiteral("8"), semFalha,
         [=](V& v) {
             const QString gra = v.m_e.codGra.trimmed();
             if (gra.isEmpty() || gra.size() >= 8)
                 return false;
             v.falha(QStringLiteral("8"), atencao, QStringLiteral("GRA deve ter 8 dígitos!"),
                     QStringLiteral("txtCodGRA"));
             return true;
         }},
        {QStringLiteral("9"), semFalha,
         [=](V& v) {
             if (!V::dataVazia(v.m_e.emissao))
                 return false;
             v.falha(QStringLiteral("9"), atencao, QStringLiteral("Data de Emissão obrigatória !"),
                     QStringLiteral("txtDatEmissaoGRA"));
             return true;
         }},
        // Rule 10 also catches what would break rules 11 and 12: an ISRC
        // whose year is no number.
        {QStringLiteral("10"), semFalha,
         [=](V& v) {
             if (V::data(v.m_e.emissao).isValid() && anoIsrc(v.m_e.codIsrc))
                 return false;
             v.falha(QStringLiteral("10"), atencao, QStringLiteral("Informe uma Data de Emissão válida!"),
                     QStringLiteral("txtDatEmissaoGRA"));
             return true;
         }},
        {QStringLiteral("11"), semFalha,
         [=](V& v) {
             if (V::data(v.m_e.emissao) <= Clock::today())
                 return false;
             v.falha(QStringLiteral("11"), atencao,
                     QStringLiteral("Data de Emissão não pode ser maior que data atual!"),
                     QStringLiteral("txtDatEmissaoGRA"));
             return true;
         }},
        {QStringLiteral("12"), semFalha,
         [=](V& v) {
             if (v.ValidaAnoEmissao())
                 return false;
             v.falha(QStringLiteral("12"), atencao,
                     QStringLiteral("O ano do código ISRC não corresponde ao de Emissão do Fonograma"),
                     QStringLiteral("txtDatEmissaoGRA"));
             return true;
         }},
        {QStringLiteral("13"), semFalha,
         [=](V& v) {
             if (!V::dataVazia(v.m_e.gravacao))
                 return false;
             v.falha(QStringLiteral("13"), atencao, QStringLiteral("Data de Gravação obrigatória !"),
                     QStringLiteral("txtDtGravacaoOriginal"));
             return true;
         }},
        {QStringLiteral("14"), semFalha,
         [=](V& v) {
             if (!V::dataVazia(v.m_e.lancamento))
                 return false;
             v.falha(QStringLiteral("14"), atencao, QStringLiteral("Data de Lançamento obrigatória !"),
                     QStringLiteral("txtDtLancamento"));
             return true;
         }},
        {QStringLiteral("15"), semFalha,
         [=](V& v) {
             if (V::data(v.m_e.gravacao) <= Clock::today())
                 return false;
             v.falha(QStringLiteral("15"), atencaoExclamacao,
                     QStringLiteral("Data de Gravação não pode ser maior que a data de hoje!"),
                     QStringLiteral("txtDtGravacaoOriginal"));
             return true;
         }},
        {QStringLiteral("16"), semFalha,
         [=](V& v) {
             if (V::data(v.m_e.gravacao) >= QDate(1901, 1, 1))
                 return false;
             v.falha(QStringLiteral("16"), atencaoExclamacao,
                     QStringLiteral("Data de Gravação não pode ser menor que '01/01/1901'"),
                     QStringLiteral("txtDtGravacaoOriginal"));
             return true;
         }},
        {QStringLiteral("17"), semFalha,
         [=](V& v) {
             if (V::data(v.m_e.lancamento) >= QDate(1901, 1, 1))
                 return false;
             v.falha(QStringLiteral("17"), atencaoExclamacao,
                     QStringLiteral("Data de Lançamento não pode ser menor que '01/01/1901'"),
                     QStringLiteral("txtDtLancamento"));
             return true;
         }},
        {QStringLiteral("18"), semFalha,
         [=](V& v) {
             if (v.m_e.minutos.trimmed().toInt() != 0 || v.m_e.segundos.trimmed().toInt() != 0)
                 return false;
             v.falha(QStringLiteral("18"), atencao, QStringLiteral("Tempo Duração obrigatório !"),
                     QStringLiteral("txtTmpDuracaoMin"));
             return true;
         }},
        {QStringLiteral("19"), semFalha,
         [=](V& v) {
             // Typed text must name an item of the list, or nothing would be stored.
             if (v.m_dm.IdGenero(v.m_e.genero) != 0)
                 return false;
             v.falha(QStringLiteral("19"), atencao, QStringLiteral("Gênero do Fonograma obrigatório !"),
                     QStringLiteral("cbxGenero"));
             return true;
         }},
        {QStringLiteral("20"), semFalha,
         [=](V& v) {
             if (v.m_dm.ClassificacaoPorNome(v.m_e.classificacao))
                 return false;
             v.falha(QStringLiteral("20"), atencao, QStringLiteral("Classificação do Fonograma obrigatória !"),
                     QStringLiteral("cbxClassificacao"));
             return true;
         }},
        {QStringLiteral("21"), semFalha,
         [=](V& v) {
             const auto classificacao = v.m_dm.ClassificacaoPorNome(v.m_e.classificacao);
             if (!classificacao || classificacao->indTrilha != QLatin1String("S") || !v.m_e.arranjo.trimmed().isEmpty())
                 return false;
             v.falha(QStringLiteral("21"), atencao, QStringLiteral("Arranjo do Fonograma obrigatório !"),
                     QStringLiteral("cbxArranjos"));
             return true;
         }},
        {QStringLiteral("22"), semFalha,
         [=](V& v) {
             const auto classificacao = v.m_dm.ClassificacaoPorNome(v.m_e.classificacao);
             if (!classificacao || classificacao->id != classificacaoBiblioteca || !v.m_e.pacote.trimmed().isEmpty())
                 return false;
             v.falha(QStringLiteral("22"), atencao, QStringLiteral("Pacote do Fonograma obrigatório !"),
                     QStringLiteral("cbxPacotes"));
             return true;
         }},
        {QStringLiteral("23"), semFalha,
         [=](V& v) {
             if (v.m_e.arranjo.trimmed().isEmpty() || !v.m_e.complemento.trimmed().isEmpty())
                 return false;
             const auto arranjo = v.m_dm.ArranjoPorNome(v.m_e.arranjo);
             if (!arranjo || arranjo->indComplemento != QLatin1String("S"))
                 return false;
             v.falha(QStringLiteral("23"), atencao, QStringLiteral("Complemento do Arranjo do Fonograma obrigatório !"),
                     QStringLiteral("edtComplemento"));
             return true;
         }},
        {QStringLiteral("24"), semFalha,
         [=](V& v) {
             if (v.m_dm.IdTipoMidia(v.m_e.tipoMidia) != 0)
                 return false;
             v.falha(QStringLiteral("24"), atencao, QStringLiteral("Tipo de Mídia do Fonograma obrigatório !"),
                     QStringLiteral("cbxTipoMidia"));
             return true;
         }},
        {QStringLiteral("25"), semFalha,
         [=](V& v) {
             if (!v.m_e.estrangeiro || !ehBrasil(v.m_e.paisOrigem) || !ehBrasil(v.m_e.paisPublicacao))
                 return false;
             v.falha(QStringLiteral("25"), atencao,
                     QStringLiteral("Fonograma estrangeiro não pode ter BRASIL como País de Origem e País de "
                                    "Publicação!"));
             return true;
         }},
        {QStringLiteral("26"), semFalha,
         [=](V& v) {
             if (v.m_e.paisOrigem.trimmed().isEmpty())
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe o País de Origem!"),
                         QStringLiteral("cbxPaisOrigem"));
             else if (v.m_e.paisPublicacao.trimmed().isEmpty())
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe o País de Publicação!"),
                         QStringLiteral("cbxPaisPublicacao"));
             else if (v.m_e.usaIag < 0)
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe se o Fonograma Usa IAG!"),
                         QStringLiteral("cbxUsaIAG"));
             else
                 return false;
             return true;
         }},
        {QStringLiteral("27a"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.m_e;
             if (e.operacao != QLatin1String("I") || e.gerarIsrc || e.codIsrc.trimmed().isEmpty() ||
                 v.m_dm.ValidaPaisISRC(e.codIsrc.left(2)))
                 return false;
             v.falha(QStringLiteral("27a"), atencao, QStringLiteral("País/Radical do ISRC não existe."),
                     QStringLiteral("txtCodISRC"));
             return true;
         }},
        {QStringLiteral("27b"), semFalha, [](V& v) { return !v.ValidaPublicacaoSimultanea(); }},
        {QStringLiteral("27c"), semFalha, [](V& v) { return !v.ValidaPaises(); }},
        {QStringLiteral("27d"), semFalha,
         [=](V& v) {
             if (v.m_dm.RetornaTotalTitularCategoria(v.m_e.idFonograma, categoriaInterprete) != 0)
                 return false;
             v.falha(QStringLiteral("27d"), atencao,
                     QStringLiteral("É obrigatório no mínimo, um titular cadastrado na categoria INTERPRETE !"));
             return true;
         }},
        {QStringLiteral("27e"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.m_e;
             if (e.operacao != QLatin1String("I") || e.gerarIsrc || e.codIsrc.trimmed().size() > 11)
                 return false;
             v.falha(QStringLiteral("27e"), atencao, QStringLiteral("Código ISRC informado está inválido!"));
             return true;
         }},
        {QStringLiteral("27f"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.m_e;
             const QString codigo = e.codIsrc.trimmed();
             if (e.operacao != QLatin1String("I") || e.gerarIsrc || codigo.size() != 12 ||
                 !v.m_dm.ExisteISRC(codigo, 0))
                 return false;
             v.falha(QStringLiteral("27f"), atencao,
                     QStringLiteral("Código ISRC informado já está cadastrado no sistema!"));
             return true;
         }},
        {QStringLiteral("28"), Quando::Sempre,
         [=](V& v) {
             const QDate lancamento = V::data(v.m_e.lancamento);
             const QDate gravacao = V::data(v.m_e.gravacao);
             if (!lancamento.isValid() || !gravacao.isValid() || lancamento >= gravacao)
                 return false;
             v.falha(QStringLiteral("28"), atencao,
                     QStringLiteral("Data de lançamento não pode ser menor que a data de gravação!"));
             return true;
         }},
        {QStringLiteral("29"), Quando::Sempre,
         [=](V& v) {
             if (v.qtd(QStringLiteral("COL")) != 0 || v.qtd(QStringLiteral("I")) <= 1)
                 return false;
             if (!Dialogs::ask(atencao, QStringLiteral("O Fonograma possui mais de um Intérprete e não possui "
                                                       "coletivo cadastrado. Deseja cadastrar?")))
                 return false;
             v.m_falhas.append({QStringLiteral("29"), atencao, QString(), QString()});
             if (v.m_abreColetivo)
                 v.m_abreColetivo();
             return true;
         }},
        {QStringLiteral("30"), semFalha,
         [=](V& v) {
             if (!TDmFonogramaTitular(v.m_dm.db()).ExisteMASemInstrumento(v.m_e.idFonograma))
                 return false;
             v.falha(QStringLiteral("30"), atencao, QStringLiteral("Existe músico executante sem instrumento!"));
             return true;
         }},
        {QStringLiteral("31"), semFalha,
         [=](V& v) {
             if (v.m_e.usaIag != 0 || !v.m_dm.possuiDadosIAG(v.m_e.idFonograma))
                 return false;
             v.falha(QStringLiteral("31"), atencao,
                     QStringLiteral("O Fonograma possui elementos de IAG cadastrados. Remova os elementos antes de "
                                    "indicar que ele não usa IAG."));
             return true;
         }},
        {QStringLiteral("32"), semFalha,
         [=](V& v) {
             if ((v.m_e.usaIag != 1 && v.m_e.usaIag != 2) || v.m_dm.possuiDadosIAG(v.m_e.idFonograma))
                 return false;
             v.falha(QStringLiteral("32"), atencao,
                     QStringLiteral("No caso de IAG Parcial ou Total, é obrigatório informar Dados da IAG!"));
             return true;
         }},
    };
    return regras;
}

ValidacaoFonograma::ValidacaoFonograma(TDmDadosFonograma& dm, EntradaFonograma entrada,
                                       std::function<void()> abreColetivo)
    : m_dm(dm), m_e(std::move(entrada)), m_abreColetivo(std::move(abreColetivo))
{}

void ValidacaoFonograma::falha(const QString& regra, const QString& titulo, const QString& mensagem,
                               const QString& foco)
{
    m_falhas.append({regra, titulo, mensagem, foco});
    Dialogs::warning(titulo, mensagem);
}

QString ValidacaoFonograma::foco() const
{
    for (auto it = m_falhas.crbegin(); it != m_falhas.crend(); ++it)
        if (!it->foco.isEmpty())
            return it->foco;
    return {};
}

bool ValidacaoFonograma::dataVazia(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/  /");
}

QDate ValidacaoFonograma::data(const QString& texto)
{
    if (dataVazia(texto))
        return {};
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

int ValidacaoFonograma::qtd(const QString& categoria)
{
    return TDmFonogramaTitular(m_dm.db()).QtdCategoria(categoria, m_e.idFonograma);
}

QString ValidacaoFonograma::prefixo()
{
    if (!m_prefixoLido) {
        m_prefixo = m_e.codIsrc.left(2).trimmed();
        if (m_prefixo.isEmpty() && m_e.gerarIsrc)
            m_prefixo = m_dm.RetornaISRC(0).codigo.left(2);
        m_prefixoLido = true;
    }
    return m_prefixo;
}

bool ValidacaoFonograma::prefixoBrasileiro()
{
    return m_dm.ValidaRadical(prefixo(), QStringLiteral("BR"));
}

bool ValidacaoFonograma::ValidaDados()
{
    bool falhou = false;
    for (const RegrasFonograma::Regra& regra : RegrasFonograma::tabela()) {
        if (falhou && regra.quando == RegrasFonograma::Quando::SemFalha)
            continue;
        if (regra.falhou(*this))
            falhou = true;
    }
    return !falhou;
}

bool ValidacaoFonograma::emiteListas(const QString& regra, const QStringList& linhas)
{
    if (linhas.isEmpty())
        return true;
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    falha(regra, atencaoExclamacao, texto);
    return false;
}

bool ValidacaoFonograma::ValidaPublicacaoSimultanea()
{
    if (!m_e.publicacaoSimultanea)
        return true;
    if (!m_e.estrangeiro)
        return emiteListas(QStringLiteral("27b"),
                           {QStringLiteral("Não é permitido o cadastro de fonogramas nacionais por publicação "
                                           "simultânea")});
    const auto origem = m_dm.PaisPorNome(m_e.paisOrigem);
    const auto publicacao = m_dm.PaisPorNome(m_e.paisPublicacao);
    QStringList linhas;
    if (prefixoBrasileiro()) {
        if (ehBrasil(m_e.paisOrigem))
            linhas << QStringLiteral("- País de Origem deve ser diferente de Brasil.");
        else if (origem && origem->convRoma)
            linhas << QStringLiteral("- País de Origem não deve ser signatário da convenção de Roma.");
        if (!ehBrasil(m_e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
    } else {
        if (origem && origem->convRoma)
            linhas << QStringLiteral("- País de origem não deve ser signatário da convenção de Roma.");
        if (publicacao && !publicacao->convRoma)
            linhas << QStringLiteral("- País de publicação deve signatário da convenção de Roma.");
    }
    return emiteListas(QStringLiteral("27b"), linhas);
}

bool ValidacaoFonograma::ValidaPaises()
{
    if (m_e.publicacaoSimultanea)
        return true;
    QStringList linhas;
    if (!m_e.estrangeiro) {
        if (!ehBrasil(m_e.paisOrigem))
            linhas << QStringLiteral("- País de origem deve ser Brasil.");
        if (!ehBrasil(m_e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
        return emiteListas(QStringLiteral("27c"), linhas);
    }
    if (m_e.codIsrc.trimmed().isEmpty() && !m_e.gerarIsrc)
        linhas << QStringLiteral("- Fonograma estrangeiro sem publicação simultânea deve possuir um ISRC.");
    const auto origem = m_dm.PaisPorNome(m_e.paisOrigem);
    const auto publicacao = m_dm.PaisPorNome(m_e.paisPublicacao);
    if (prefixoBrasileiro()) {
        if (ehBrasil(m_e.paisOrigem))
            linhas << QStringLiteral("- País de Origem deve ser diferente de Brasil.");
        else if (origem && !origem->convRoma)
            linhas << QStringLiteral("- País de origem deve signatário da convenção de Roma.");
        if (!ehBrasil(m_e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
    } else {
        if (origem && !origem->convRoma)
            linhas << QStringLiteral("- País de origem deve ser signatário da convenção de Roma.");
        if (publicacao && !publicacao->convRoma)
            linhas << QStringLiteral("- País de publicação deve ser signatário da convenção de Roma.");
    }
    return emiteListas(QStringLiteral("27c"), linhas);
}

bool ValidacaoFonograma::ValidaLicenciamento()
{
    const int pl = qtd(QStringLiteral("PL"));
    const int li = qtd(QStringLiteral("LI"));
    const QString regra = QStringLiteral("ValidaLicenciamento");
    if (m_e.estrangeiro && prefixoBrasileiro()) {
        if (li == 0) {
            falha(regra, atencaoExclamacao,
                  m_e.publicacaoSimultanea
                      ? QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas estrangeiros "
                                       "com publicação simultânea e ISRC BR")
                      : QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas estrangeiros "
                                       "com ISRC BR"));
            return false;
        }
        if (pl > 0) {
            falha(regra, atencaoExclamacao,
                  m_e.publicacaoSimultanea
                      ? QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                       "estrangeiros com publicação simultânea e ISRC BR")
                      : QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                       "estrangeiros com ISRC BR"));
            return false;
        }
    }
    if (pl > 0 && li > 0) {
        falha(regra, atencaoExclamacao,
              QStringLiteral("Não é permitido um fonograma conter um produtor fonográfico licenciante e um produtor "
                             "fonográfico licenciado"));
        return false;
    }
    return true;
}

bool ValidacaoFonograma::VerificaMusicoExecutante()
{
    if (m_e.estrangeiro || qtd(QStringLiteral("MA")) > 0)
        return true;
    if (!Dialogs::ask(atencaoExclamacao,
                      QStringLiteral("Para Fonograma Nacional é obrigatória a inclusão de Músico Executante. Deseja "
                                     "que seja incluído automaticamente o Músico Executante Padrão?"))) {
        m_falhas.append({QStringLiteral("VerificaMusicoExecutante"), atencaoExclamacao, QString(), QString()});
        return false;
    }
    const int id = m_e.idFonograma;
    // The musician and the new shares together, or neither.
    bool incluido = false;
    try {
        Transaction transacao(m_dm.db());
        incluido = m_dm.IncluiMusicoPadrao(id);
        if (incluido) {
            TDmFonogramaTitular titulares(m_dm.db());
            titulares.CalcProdFono(id, CalculoPercentual::poolComMusicos);
            titulares.CalcInterprete(id, CalculoPercentual::poolComMusicos);
            titulares.CalcMusicoAcomp(id);
            transacao.commitOrThrow();
        }
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
        incluido = false;
    }
    if (!incluido) {
        falha(QStringLiteral("VerificaMusicoExecutante"), captionAtencao(),
              QStringLiteral("Ocorreu um erro ao gravar o músico!"));
        return false;
    }
    return true;
}

bool ValidacaoFonograma::ValidaRadicalAgregadora(const QString& prefixo)
{
    if (m_e.agregadora.trimmed().isEmpty() || m_e.gerarIsrc || m_dm.ValidaRadical(prefixo, QString()))
        return true;
    falha(QStringLiteral("ValidaRadicalAgregadora"), captionAtencao(), QStringLiteral("Sigla Radical ISRC inválido !"));
    return false;
}

bool ValidacaoFonograma::ValidaAnoEmissao()
{
    const int anoEmissao = m_e.emissao.trimmed().mid(6, 4).toInt();
    const std::optional<int> ano = anoIsrc(m_e.codIsrc);
    return ano && anoEmissao >= *ano;
}

bool ValidacaoFonograma::ValidarCategorias()
{
    const QStringList mensagens = TDmFonogramaTitular::mensagens(m_dm.ValidarCategorias(m_e.idFonograma));
    for (const QString& mensagem : mensagens)
        falha(QStringLiteral("ValidarCategorias"), TDmFonogramaTitular::tituloPercentualInvalido(), mensagem);
    return mensagens.isEmpty();
}

bool ValidacaoFonograma::validaGravacao()
{
    const QString radical = m_e.codIsrc.left(2);
    if (!ValidaDados() || !ValidaLicenciamento())
        return false;
    if (m_e.operacao == QLatin1String("I"))
        return ValidaRadicalAgregadora(radical) && VerificaMusicoExecutante() && ValidarCategorias();
    return VerificaMusicoExecutante() && ValidarCategorias() && ValidaRadicalAgregadora(radical);
}
