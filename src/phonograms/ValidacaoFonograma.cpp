/*
 * Runs the checks behind saving a phonogram. EntradaFonograma holds the form values and
 * ConsultaFonograma answers database questions. Each check appends FalhaFonograma items to an
 * Execucao and reports whether it failed. ValidaDados walks the numbered rule table in a fixed
 * order. validaFonograma chains ValidaDados, licensing, aggregator prefix, performing musician and
 * category checks, and returns the first non-empty list. A failure that carries a Pergunta ends a
 * run early so the caller can ask the user and validate again with the answer filled in.
 */
#include "phonograms/ValidacaoFonograma.h"

#include "core/Clock.h"
#include "phonograms/Categorias.h"

#include <functional>

namespace {

// Countries are compared by name after trimming and upper-casing, so " brasil" matches.
const QString brasil = QStringLiteral("BRASIL");
const QString atencao = QStringLiteral("Atenção");
const QString atencaoExclamacao = QStringLiteral("Atenção!");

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
    // The two-digit ISRC year is compared with today's two digits: with today in 2025, "24" gives
    // 2024 and "30" gives 1930. Letters in those positions make toInt fail.
    const int valor = ((ano > atual ? QStringLiteral("19") : QStringLiteral("20")) + ano).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return valor;
}

// One run of the checks over an input: what they found so far.
struct Execucao
{
    // Execucao keeps references to the input and the query object, so it is only built on the
    // stack of a function that holds both.
    const EntradaFonograma& e;
    const ConsultaFonograma& c;
    // Failures gather in order. ValidaDados looks at the last one to see whether it asks a
    // question.
    QList<FalhaFonograma> falhas;

    // Most rules attach the field to focus. campo() later picks the last one that has one.
    void falha(const QString& regra, const QString& titulo, const QString& mensagem,
               CampoFonograma campo = CampoFonograma::Nenhum)
    {
        falhas.append({regra, titulo, mensagem, campo});
    }
    // Counts the holders of a category on this phonogram through the query object.
    int qtd(const QString& categoria) const { return c.qtdCategoria(e.idFonograma, categoria); }
    bool prefixoBrasileiro() const
    {
        // True when the ISRC country code, typed or taken from the producer's prefix, is a valid
        // code for "BR".
        return c.radicalValido(ValidacaoFonograma::prefixo(e, c), QStringLiteral("BR"));
    }
    // The lines of a country rule as one message; true when there is none.
    bool listas(const QString& regra, const QStringList& linhas)
    {
        // An empty list means the country rule passed and nothing is recorded. Otherwise all the
        // lines go out as one message with CRLF breaks and no field.
        if (linhas.isEmpty())
            return true;
        QString texto;
        for (const QString& linha : linhas)
            texto += linha + QStringLiteral("\r\n");
        falha(regra, atencaoExclamacao, texto);
        return false;
    }
};

bool validaPublicacaoSimultanea(Execucao& v);
bool validaPaises(Execucao& v);

// The rules of ValidaDados, in their order. Rules 1 to 27 run only while no
// earlier rule failed, 28 and 29 always, 30 to 32 again only while nothing
// failed. Each answers true when it failed (and recorded its outcome).
struct RegrasFonograma
{
    // SemFalha rules are skipped once any earlier rule failed, while Sempre rules run regardless.
    enum class Quando { SemFalha, Sempre };
    struct Regra
    {
        QString numero;
        Quando quando;
        // Returns true when the rule failed, after it has recorded its own FalhaFonograma.
        std::function<bool(Execucao&)> falhou;
    };

    static const QList<Regra>& tabela();
};

// The table is a function-local static, so it is built on the first call and shared by every later
// run. The lambdas read only the Execucao they are given.
const QList<RegrasFonograma::Regra>& RegrasFonograma::tabela()
{
    using V = Execucao;
    namespace VF = ValidacaoFonograma;
    const auto semFalha = Quando::SemFalha;
    static const QList<Regra> regras{
        {QStringLiteral("1"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.e;
             // The rule applies only to a third-party recording (not gravacaoPropria) with an
             // aggregator chosen, no ISRC typed and no ISRC to be generated.
             if (e.gravacaoPropria || e.agregadora.trimmed().isEmpty() || !e.codIsrc.trimmed().isEmpty() || e.gerarIsrc)
                 return false;
             v.falha(QStringLiteral("1"), atencao,
                     QStringLiteral("Se uma Agregadora estiver selecionada, torna-se obrigatório informar o Código "
                                    "ISRC !"),
                     CampoFonograma::CodIsrc);
             return true;
         }},
        {QStringLiteral("2-4"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.e;
             if (e.agregadora.trimmed().isEmpty() || e.gerarIsrc || e.codIsrc.trimmed().isEmpty() || e.gravacaoPropria)
                 return false;
             // An empty optional means the aggregator's ISRC permissions could not be read, and
             // that blocks the save as rule 2. Otherwise a NACIONAL aggregator cannot code a
             // foreign phonogram and an ESTRANGEIRO one cannot code a national phonogram.
             const auto nacionalidade = v.c.nacionalidadeAgregadora(e.agregadora);
             if (!nacionalidade) {
                 v.falha(QStringLiteral("2"), atencao,
                         QStringLiteral("Não foi possível obter as atribuições de ISRC da Agregadora."),
                         CampoFonograma::CodIsrc);
                 return true;
             }
             if (e.estrangeiro && *nacionalidade == QLatin1String("NACIONAL")) {
                 v.falha(QStringLiteral("3"), atencao,
                         QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas "
                                        "estrangeiros."),
                         CampoFonograma::CodIsrc);
                 return true;
             }
             if (!e.estrangeiro && *nacionalidade == QLatin1String("ESTRANGEIRO")) {
                 v.falha(QStringLiteral("4"), atencao,
                         QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas nacionais."),
                         CampoFonograma::CodIsrc);
                 return true;
             }
             return false;
         }},
        {QStringLiteral("5"), semFalha,
         [=](V& v) {
             const bool obra = !v.e.codObra.trimmed().isEmpty();
             const bool poutPorrit = !v.e.codPoutPorrit.trimmed().isEmpty();
             // Exactly one of work and medley must be filled. Both empty or both filled fail.
             if (obra != poutPorrit)
                 return false;
             v.falha(QStringLiteral("5"), atencao, QStringLiteral("Selecione uma Obra ou um Pout Pourrit !"),
                     CampoFonograma::CodObra);
             return true;
         }},
        {QStringLiteral("6"), semFalha,
         [=](V& v) {
             const QString codigo = v.e.codObra.trimmed();
             if (codigo.isEmpty())
                 return false;
             bool numero = false;
             // A code that is not a number fails just as an unknown work id does.
             const int id = codigo.toInt(&numero);
             if (numero && v.c.obraExiste(id))
                 return false;
             v.falha(QStringLiteral("6"), atencao, QStringLiteral("Código da obra inválido!"),
                     CampoFonograma::CodObra);
             return true;
         }},
        {QStringLiteral("7"), semFalha,
         [=](V& v) {
             const QString codigo = v.e.codPoutPorrit.trimmed();
             if (codigo.isEmpty() || v.c.poutPorritExiste(codigo))
                 return false;
             v.falha(QStringLiteral("7"), atencao, QStringLiteral("Código do Pout Pourrit inválido!"),
                     CampoFonograma::CodPoutPorrit);
             return true;
         }},
        {QStringLiteral("8"), semFalha,
         [=](V& v) {
             const QString gra = v.e.codGra.trimmed();
             // Empty is allowed here. Otherwise seven or fewer characters fail, so "1234567" is
             // rejected and "12345678" is accepted.
             if (gra.isEmpty() || gra.size() >= 8)
                 return false;
             v.falha(QStringLiteral("8"), atencao, QStringLiteral("GRA deve ter 8 dígitos!"),
                     CampoFonograma::CodGra);
             return true;
         }},
        {QStringLiteral("9"), semFalha,
         [=](V& v) {
             // dataVazia also treats the bare "/  /" of an empty date mask as missing.
             if (!VF::dataVazia(v.e.emissao))
                 return false;
             v.falha(QStringLiteral("9"), atencao, QStringLiteral("Data de Emissão obrigatória !"),
                     CampoFonograma::Emissao);
             return true;
         }},
        // Rule 10 also catches what would break rules 11 and 12: an ISRC
        // whose year is no number.
        {QStringLiteral("10"), semFalha,
         [=](V& v) {
             if (VF::data(v.e.emissao).isValid() && anoIsrc(v.e.codIsrc))
                 return false;
             v.falha(QStringLiteral("10"), atencao, QStringLiteral("Informe uma Data de Emissão válida!"),
                     CampoFonograma::Emissao);
             return true;
         }},
        {QStringLiteral("11"), semFalha,
         [=](V& v) {
             // Rule 10 has already made sure the date parses, so this is a real comparison with
             // today.
             if (VF::data(v.e.emissao) <= Clock::today())
                 return false;
             v.falha(QStringLiteral("11"), atencao,
                     QStringLiteral("Data de Emissão não pode ser maior que data atual!"),
                     CampoFonograma::Emissao);
             return true;
         }},
        {QStringLiteral("12"), semFalha,
         [=](V& v) {
             // Fails when the emission year is earlier than the year read from the ISRC (see
             // ValidaAnoEmissao).
             if (VF::ValidaAnoEmissao(v.e))
                 return false;
             v.falha(QStringLiteral("12"), atencao,
                     QStringLiteral("O ano do código ISRC não corresponde ao de Emissão do Fonograma"),
                     CampoFonograma::Emissao);
             return true;
         }},
        {QStringLiteral("13"), semFalha,
         [=](V& v) {
             if (!VF::dataVazia(v.e.gravacao))
                 return false;
             v.falha(QStringLiteral("13"), atencao, QStringLiteral("Data de Gravação obrigatória !"),
                     CampoFonograma::Gravacao);
             return true;
         }},
        {QStringLiteral("14"), semFalha,
         [=](V& v) {
             if (!VF::dataVazia(v.e.lancamento))
                 return false;
             v.falha(QStringLiteral("14"), atencao, QStringLiteral("Data de Lançamento obrigatória !"),
                     CampoFonograma::Lancamento);
             return true;
         }},
        {QStringLiteral("15"), semFalha,
         [=](V& v) {
             if (VF::data(v.e.gravacao) <= Clock::today())
                 return false;
             v.falha(QStringLiteral("15"), atencaoExclamacao,
                     QStringLiteral("Data de Gravação não pode ser maior que a data de hoje!"),
                     CampoFonograma::Gravacao);
             return true;
         }},
        {QStringLiteral("16"), semFalha,
         [=](V& v) {
             // A date before 1901-01-01 fails, and 1901-01-01 itself passes.
             if (VF::data(v.e.gravacao) >= QDate(1901, 1, 1))
                 return false;
             v.falha(QStringLiteral("16"), atencaoExclamacao,
                     QStringLiteral("Data de Gravação não pode ser menor que '01/01/1901'"),
                     CampoFonograma::Gravacao);
             return true;
         }},
        {QStringLiteral("17"), semFalha,
         [=](V& v) {
             if (VF::data(v.e.lancamento) >= QDate(1901, 1, 1))
                 return false;
             v.falha(QStringLiteral("17"), atencaoExclamacao,
                     QStringLiteral("Data de Lançamento não pode ser menor que '01/01/1901'"),
                     CampoFonograma::Lancamento);
             return true;
         }},
        {QStringLiteral("18"), semFalha,
         [=](V& v) {
             // Only an all-zero duration fails: "0" minutes with "30" seconds passes. Text that is
             // not a number reads as 0.
             if (v.e.minutos.trimmed().toInt() != 0 || v.e.segundos.trimmed().toInt() != 0)
                 return false;
             v.falha(QStringLiteral("18"), atencao, QStringLiteral("Tempo Duração obrigatório !"),
                     CampoFonograma::Minutos);
             return true;
         }},
        {QStringLiteral("19"), semFalha,
         [=](V& v) {
             // Typed text must name an item of the list, or nothing would be stored.
             if (v.c.idGenero(v.e.genero) != 0)
                 return false;
             v.falha(QStringLiteral("19"), atencao, QStringLiteral("Gênero do Fonograma obrigatório !"),
                     CampoFonograma::Genero);
             return true;
         }},
        {QStringLiteral("20"), semFalha,
         [=](V& v) {
             // An empty optional from the lookup means no classification was recognised.
             if (v.c.classificacao(v.e.classificacao))
                 return false;
             v.falha(QStringLiteral("20"), atencao, QStringLiteral("Classificação do Fonograma obrigatória !"),
                     CampoFonograma::Classificacao);
             return true;
         }},
        {QStringLiteral("21"), semFalha,
         [=](V& v) {
             const auto classificacao = v.c.classificacao(v.e.classificacao);
             // Arranjo is required only when the recognised classification has pedeArranjo set,
             // and codArranjo 0 means none was chosen.
             if (!classificacao || !classificacao->pedeArranjo || v.e.codArranjo != 0)
                 return false;
             v.falha(QStringLiteral("21"), atencao, QStringLiteral("Arranjo do Fonograma obrigatório !"),
                     CampoFonograma::Arranjo);
             return true;
         }},
        {QStringLiteral("22"), semFalha,
         [=](V& v) {
             const auto classificacao = v.c.classificacao(v.e.classificacao);
             // Whether a package is required depends on Classificacao::pedePacote for the
             // classification id, and idPacote 0 means none was chosen.
             if (!classificacao || !::Classificacao::pedePacote(classificacao->id) || v.e.idPacote != 0)
                 return false;
             v.falha(QStringLiteral("22"), atencao, QStringLiteral("Pacote do Fonograma obrigatório !"),
                     CampoFonograma::Pacote);
             return true;
         }},
        {QStringLiteral("23"), semFalha,
         [=](V& v) {
             if (v.e.codArranjo == 0 || !v.e.complemento.trimmed().isEmpty())
                 return false;
             // An arrangement whose flag cannot be read is treated as not needing a complemento.
             if (!v.c.arranjoPedeComplemento(v.e.codArranjo).value_or(false))
                 return false;
             v.falha(QStringLiteral("23"), atencao, QStringLiteral("Complemento do Arranjo do Fonograma obrigatório !"),
                     CampoFonograma::Complemento);
             return true;
         }},
        {QStringLiteral("24"), semFalha,
         [=](V& v) {
             // Type text that maps to id 0 fails, as with genre in rule 19.
             if (v.c.idTipoMidia(v.e.tipoMidia) != 0)
                 return false;
             v.falha(QStringLiteral("24"), atencao, QStringLiteral("Tipo de Mídia do Fonograma obrigatório !"),
                     CampoFonograma::TipoMidia);
             return true;
         }},
        {QStringLiteral("25"), semFalha,
         [=](V& v) {
             // Only a foreign phonogram with BRASIL as both origin and publication fails. One of
             // the two is allowed here, and rule 27c handles it further.
             if (!v.e.estrangeiro || !ehBrasil(v.e.paisOrigem) || !ehBrasil(v.e.paisPublicacao))
                 return false;
             v.falha(QStringLiteral("25"), atencao,
                     QStringLiteral("Fonograma estrangeiro não pode ter BRASIL como País de Origem e País de "
                                    "Publicação!"));
             return true;
         }},
        {QStringLiteral("26"), semFalha,
         [=](V& v) {
             // The three questions are asked in this order, and only the first missing one is
             // reported, all under rule 26.
             if (v.e.paisOrigem.trimmed().isEmpty())
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe o País de Origem!"),
                         CampoFonograma::PaisOrigem);
             else if (v.e.paisPublicacao.trimmed().isEmpty())
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe o País de Publicação!"),
                         CampoFonograma::PaisPublicacao);
             else if (v.e.usaIag < 0)
                 v.falha(QStringLiteral("26"), atencao, QStringLiteral("Informe se o Fonograma Usa IAG!"),
                         CampoFonograma::UsaIag);
             else
                 return false;
             return true;
         }},
        {QStringLiteral("27a"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.e;
             // Only a new phonogram with a typed code is checked. The first two characters must be
             // a country code that exists for some country.
             if (e.operacao != Operacao::Inclusao || e.gerarIsrc || e.codIsrc.trimmed().isEmpty() ||
                 v.c.radicalValido(e.codIsrc.left(2), QString()))
                 return false;
             v.falha(QStringLiteral("27a"), atencao, QStringLiteral("País/Radical do ISRC não existe."),
                     CampoFonograma::CodIsrc);
             return true;
         }},
        {QStringLiteral("27b"), semFalha, [](V& v) { return !validaPublicacaoSimultanea(v); }},
        {QStringLiteral("27c"), semFalha, [](V& v) { return !validaPaises(v); }},
        {QStringLiteral("27d"), semFalha,
         [=](V& v) {
             // Zero interpreters fails. A phonogram must have at least one interpreter.
             if (v.c.interpretes(v.e.idFonograma) != 0)
                 return false;
             v.falha(QStringLiteral("27d"), atencao,
                     QStringLiteral("É obrigatório no mínimo, um titular cadastrado na categoria INTERPRETE !"));
             return true;
         }},
        {QStringLiteral("27e"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.e;
             // On inclusion without generation, any code of 11 characters or fewer after trimming
             // fails, and that includes an empty one.
             if (e.operacao != Operacao::Inclusao || e.gerarIsrc || e.codIsrc.trimmed().size() > 11)
                 return false;
             v.falha(QStringLiteral("27e"), atencao, QStringLiteral("Código ISRC informado está inválido!"));
             return true;
         }},
        {QStringLiteral("27f"), semFalha,
         [=](V& v) {
             const EntradaFonograma& e = v.e;
             const QString codigo = e.codIsrc.trimmed();
             // A duplicate is looked up only for a full 12-character code on inclusion, so a code
             // being generated is never checked here.
             if (e.operacao != Operacao::Inclusao || e.gerarIsrc || codigo.size() != 12 ||
                 !v.c.isrcCadastrado(codigo))
                 return false;
             v.falha(QStringLiteral("27f"), atencao,
                     QStringLiteral("Código ISRC informado já está cadastrado no sistema!"));
             return true;
         }},
        {QStringLiteral("28"), Quando::Sempre,
         [=](V& v) {
             const QDate lancamento = VF::data(v.e.lancamento);
             const QDate gravacao = VF::data(v.e.gravacao);
             // Runs even after earlier failures. It needs both dates to parse, and fails only when
             // the release date is strictly before the recording date, so a release on the
             // recording day passes.
             if (!lancamento.isValid() || !gravacao.isValid() || lancamento >= gravacao)
                 return false;
             v.falha(QStringLiteral("28"), atencao,
                     QStringLiteral("Data de lançamento não pode ser menor que a data de gravação!"));
             return true;
         }},
        {QStringLiteral("29"), Quando::Sempre,
         [=](V& v) {
             // Asks only when there is no collective and at least two interpreters.
             if (v.qtd(Categoria::Coletivo) != 0 || v.qtd(Categoria::Interprete) <= 1)
                 return false;
             // A No answer lets the save go on without a collective.
             if (v.e.cadastraColetivo == Resposta::Nao)
                 return false;
             // Answered Yes: the save stops for the collective window.
             if (v.e.cadastraColetivo == Resposta::Sim)
                 v.falha(QStringLiteral("29"), atencao, QString());
             else
                 v.falhas.append({QStringLiteral("29"), atencao,
                                  QStringLiteral("O Fonograma possui mais de um Intérprete e não possui coletivo "
                                                 "cadastrado. Deseja cadastrar?"),
                                  CampoFonograma::Nenhum, Pergunta::CadastraColetivo});
             return true;
         }},
        {QStringLiteral("30"), semFalha,
         [=](V& v) {
             if (!v.c.musicoSemInstrumento(v.e.idFonograma))
                 return false;
             v.falha(QStringLiteral("30"), atencao, QStringLiteral("Existe músico executante sem instrumento!"));
             return true;
         }},
        {QStringLiteral("31"), semFalha,
         [=](V& v) {
             // usaIag 0 (not used) together with stored IAG data fails. The data has to be removed
             // first.
             if (v.e.usaIag != 0 || !v.c.possuiDadosIag(v.e.idFonograma))
                 return false;
             v.falha(QStringLiteral("31"), atencao,
                     QStringLiteral("O Fonograma possui elementos de IAG cadastrados. Remova os elementos antes de "
                                    "indicar que ele não usa IAG."));
             return true;
         }},
        {QStringLiteral("32"), semFalha,
         [=](V& v) {
             // usaIag 1 or 2 (partial or total IAG) without stored IAG data fails.
             if ((v.e.usaIag != 1 && v.e.usaIag != 2) || v.c.possuiDadosIag(v.e.idFonograma))
                 return false;
             v.falha(QStringLiteral("32"), atencao,
                     QStringLiteral("No caso de IAG Parcial ou Total, é obrigatório informar Dados da IAG!"));
             return true;
         }},
    };
    return regras;
}

bool validaPublicacaoSimultanea(Execucao& v)
{
    const EntradaFonograma& e = v.e;
    // Returning true means passed. The rule applies only when simultaneous publication is marked.
    if (!e.publicacaoSimultanea)
        return true;
    if (!e.estrangeiro)
        return v.listas(QStringLiteral("27b"), {QStringLiteral("Não é permitido o cadastro de fonogramas nacionais "
                                                               "por publicação simultânea")});
    // An unknown country (empty optional) counts as not signatory for origin. For publication in
    // the other branch, an unknown country raises no line.
    const std::optional<bool> origem = v.c.paisSignatario(e.paisOrigem);
    const std::optional<bool> publicacao = v.c.paisSignatario(e.paisPublicacao);
    QStringList linhas;
    // With a BR prefix, the origin must not be Brazil and, if known to be signatory, is rejected,
    // while publication must be Brazil. Without a BR prefix, a signatory origin and a known
    // non-signatory publication country are each rejected. All lines found are reported together.
    if (v.prefixoBrasileiro()) {
        if (ehBrasil(e.paisOrigem))
            linhas << QStringLiteral("- País de Origem deve ser diferente de Brasil.");
        else if (origem.value_or(false))
            linhas << QStringLiteral("- País de Origem não deve ser signatário da convenção de Roma.");
        if (!ehBrasil(e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
    } else {
        if (origem.value_or(false))
            linhas << QStringLiteral("- País de origem não deve ser signatário da convenção de Roma.");
        if (publicacao && !*publicacao)
            linhas << QStringLiteral("- País de publicação deve signatário da convenção de Roma.");
    }
    return v.listas(QStringLiteral("27b"), linhas);
}

bool validaPaises(Execucao& v)
{
    const EntradaFonograma& e = v.e;
    // Simultaneous publication is left to validaPublicacaoSimultanea, so the two country rules
    // never both apply.
    if (e.publicacaoSimultanea)
        return true;
    QStringList linhas;
    // A national phonogram needs Brazil as both origin and publication. Example: origin Portugal
    // and publication Brasil gives one line.
    if (!e.estrangeiro) {
        if (!ehBrasil(e.paisOrigem))
            linhas << QStringLiteral("- País de origem deve ser Brasil.");
        if (!ehBrasil(e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
        return v.listas(QStringLiteral("27c"), linhas);
    }
    // A foreign phonogram without simultaneous publication needs an ISRC, typed or to be
    // generated.
    if (e.codIsrc.trimmed().isEmpty() && !e.gerarIsrc)
        linhas << QStringLiteral("- Fonograma estrangeiro sem publicação simultânea deve possuir um ISRC.");
    const std::optional<bool> origem = v.c.paisSignatario(e.paisOrigem);
    const std::optional<bool> publicacao = v.c.paisSignatario(e.paisPublicacao);
    if (v.prefixoBrasileiro()) {
        if (ehBrasil(e.paisOrigem))
            linhas << QStringLiteral("- País de Origem deve ser diferente de Brasil.");
        else if (origem && !*origem)
            linhas << QStringLiteral("- País de origem deve signatário da convenção de Roma.");
        if (!ehBrasil(e.paisPublicacao))
            linhas << QStringLiteral("- País de publicação deve ser Brasil.");
    } else {
        if (origem && !*origem)
            linhas << QStringLiteral("- País de origem deve ser signatário da convenção de Roma.");
        if (publicacao && !*publicacao)
            linhas << QStringLiteral("- País de publicação deve ser signatário da convenção de Roma.");
    }
    return v.listas(QStringLiteral("27c"), linhas);
}

} // namespace

namespace ValidacaoFonograma {

QList<FalhaFonograma> ValidaDados(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    // Each call starts with an empty list, so results from earlier runs never carry over.
    Execucao v{e, c, {}};
    bool falhou = false;
    for (const RegrasFonograma::Regra& regra : RegrasFonograma::tabela()) {
        // After the first failure only the Sempre rules (28 and 29) still run. Rules 30 to 32 are
        // skipped if anything failed before them, including rule 28 or 29.
        if (falhou && regra.quando == RegrasFonograma::Quando::SemFalha)
            continue;
        if (regra.falhou(v))
            falhou = true;
        // A failure that asks a question ends the run, and it is the last item of the list the
        // caller gets.
        if (!v.falhas.isEmpty() && v.falhas.last().pergunta != Pergunta::Nenhuma)
            break;
    }
    return v.falhas;
}

// ValidaPublicacaoSimultanea and ValidaPaises run a country rule on its own, returning its lines
// as one failure or an empty list.
QList<FalhaFonograma> ValidaPublicacaoSimultanea(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    Execucao v{e, c, {}};
    validaPublicacaoSimultanea(v);
    return v.falhas;
}

QList<FalhaFonograma> ValidaPaises(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    Execucao v{e, c, {}};
    validaPaises(v);
    return v.falhas;
}

QList<FalhaFonograma> ValidaLicenciamento(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    Execucao v{e, c, {}};
    // pl counts licensors and li counts licensees.
    const int pl = v.qtd(Categoria::Licenciante);
    const int li = v.qtd(Categoria::Licenciado);
    const QString regra = QStringLiteral("ValidaLicenciamento");
    // A foreign phonogram with a BR prefix needs a licensee and may not have a licensor, and each
    // case returns at once. Example: li 0 gives the "obrigatório" message, whose wording depends
    // on simultaneous publication.
    if (e.estrangeiro && v.prefixoBrasileiro()) {
        if (li == 0) {
            v.falha(regra, atencaoExclamacao,
                    e.publicacaoSimultanea
                        ? QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas "
                                         "estrangeiros com publicação simultânea e ISRC BR")
                        : QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas "
                                         "estrangeiros com ISRC BR"));
            return v.falhas;
        }
        if (pl > 0) {
            v.falha(regra, atencaoExclamacao,
                    e.publicacaoSimultanea
                        ? QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                         "estrangeiros com publicação simultânea e ISRC BR")
                        : QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                         "estrangeiros com ISRC BR"));
            return v.falhas;
        }
    }
    // For every phonogram, a licensor and a licensee together fail. Example: pl 1 and li 1.
    if (pl > 0 && li > 0)
        v.falha(regra, atencaoExclamacao,
                QStringLiteral("Não é permitido um fonograma conter um produtor fonográfico licenciante e um "
                               "produtor fonográfico licenciado"));
    return v.falhas;
}

QList<FalhaFonograma> VerificaMusicoExecutante(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    // Only a national phonogram with no accompanying musician is checked.
    if (e.estrangeiro || c.qtdCategoria(e.idFonograma, Categoria::MusicoAcompanhante) > 0)
        return {};
    const QString regra = QStringLiteral("VerificaMusicoExecutante");
    // A No answer still blocks, with an empty message and no question, so the caller can stop
    // without showing a dialog.
    if (e.incluiMusicoPadrao == Resposta::Nao)
        return {{regra, atencaoExclamacao, QString()}};
    return {{regra, atencaoExclamacao,
             QStringLiteral("Para Fonograma Nacional é obrigatória a inclusão de Músico Executante. Deseja que seja "
                            "incluído automaticamente o Músico Executante Padrão?"),
             CampoFonograma::Nenhum, Pergunta::IncluiMusicoPadrao}};
}

QList<FalhaFonograma> ValidaRadicalAgregadora(const EntradaFonograma& e, const ConsultaFonograma& c,
                                              const QString& prefixo)
{
    // Applies only when an aggregator is chosen and the ISRC is typed. Then the given prefix must
    // be a known country code for some country.
    if (e.agregadora.trimmed().isEmpty() || e.gerarIsrc || c.radicalValido(prefixo, QString()))
        return {};
    return {{QStringLiteral("ValidaRadicalAgregadora"), atencao, QStringLiteral("Sigla Radical ISRC inválido !")}};
}

bool ValidaAnoEmissao(const EntradaFonograma& e)
{
    // The emission text is dd/MM/yyyy, so characters 6 to 9 are the year: "15/03/2024" gives 2024,
    // and an ISRC year "24" gives 2024, which passes because it is greater or equal.
    const int anoEmissao = e.emissao.trimmed().mid(6, 4).toInt();
    const std::optional<int> ano = anoIsrc(e.codIsrc);
    return ano && anoEmissao >= *ano;
}

QList<FalhaFonograma> ValidarCategorias(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    QList<FalhaFonograma> falhas;
    // Each message from the query object becomes its own failure, and all of them share the
    // object's title.
    for (const QString& mensagem : c.falhasCategorias(e.idFonograma))
        falhas.append({QStringLiteral("ValidarCategorias"), c.tituloFalhaCategorias(), mensagem});
    return falhas;
}

QString prefixo(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    // The typed country code takes precedence. Only when none was typed and the code will be
    // generated is the prefix the query object reports used.
    const QString digitado = e.codIsrc.left(2).trimmed();
    if (digitado.isEmpty() && e.gerarIsrc)
        return c.prefixoEmitido();
    return digitado;
}

CampoFonograma campo(const QList<FalhaFonograma>& falhas)
{
    // The scan runs from the end, so the field of the latest failure that names one wins.
    for (auto it = falhas.crbegin(); it != falhas.crend(); ++it)
        if (it->campo != CampoFonograma::Nenhum)
            return it->campo;
    return CampoFonograma::Nenhum;
}

bool dataVazia(const QString& texto)
{
    const QString t = texto.trimmed();
    // "/  /" is what an empty date mask leaves behind, so it counts as empty.
    return t.isEmpty() || t == QLatin1String("/  /");
}

QDate data(const QString& texto)
{
    if (dataVazia(texto))
        return {};
    // Text that does not fit dd/MM/yyyy gives an invalid QDate, which rule 10 tests for emission.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace ValidacaoFonograma

QList<FalhaFonograma> validaFonograma(const EntradaFonograma& e, const ConsultaFonograma& c)
{
    using namespace ValidacaoFonograma;
    using Passo = std::function<QList<FalhaFonograma>()>;
    // Unlike prefixo(), this takes the first two characters as typed, without trimming and without
    // the generated prefix.
    const QString radical = e.codIsrc.left(2);
    const Passo dados = [&] { return ValidaDados(e, c); };
    const Passo licenciamento = [&] { return ValidaLicenciamento(e, c); };
    const Passo agregadora = [&] { return ValidaRadicalAgregadora(e, c, radical); };
    const Passo musico = [&] { return VerificaMusicoExecutante(e, c); };
    const Passo categorias = [&] { return ValidarCategorias(e, c); };
    // On inclusion the aggregator prefix is checked right after licensing. On other operations it
    // is checked last. Every step is a lambda, so later steps run only if earlier ones pass.
    const QList<Passo> passos = e.operacao == Operacao::Inclusao
                                    ? QList<Passo>{dados, licenciamento, agregadora, musico, categorias}
                                    : QList<Passo>{dados, licenciamento, musico, categorias, agregadora};
    for (const Passo& passo : passos) {
        const QList<FalhaFonograma> falhas = passo();
        // Only the first failing step's list is returned, so the user fixes one group of problems
        // at a time.
        if (!falhas.isEmpty())
            return falhas;
    }
    return {};
}
