/*
 * Tests the phonogram validation: which rule fails first, its caption and message, the field it
 * focuses, and the questions it asks. The fixture fixes the clock, seeds the reference data and a
 * complete temporary phonogram, and builds entries from a valid one. mostra plays failures through
 * the scripted dialogs as the window would and stores answers in the entry, so a second validation
 * run sees them. RegraTest trips each numbered rule in turn. The other tests cover country rules,
 * licensing, the aggregator prefix, the emission year, the default musician, and a run against
 * ConsultaFalsa with no database.
 */
#include "phonograms/ValidacaoFonograma.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "FonogramaCompleto.h"
#include "ScriptedDialogs.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/Sql.h"
#include "phonograms/Categorias.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/EdicaoFonograma.h"
#include "phonograms/ConsultaFonogramaDm.h"

#include <gtest/gtest.h>

namespace {

// The two captions differ only by the exclamation mark. Rules 15–17, 27b, 27c and the licensing
// checks use the second one.
const QString atencao = QStringLiteral("Atenção");
const QString atencaoExclamacao = QStringLiteral("Atenção!");

class ValidacaoFonogramaTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // The clock is fixed at 15/06/2026 noon, so 16/06/2026 is tomorrow for rules 11 and 15,
        // and code year 26 is the current year.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        m_pessoas = FonogramaCompleto::referencias(db());
        // IncluiTemporario returns the phonogram's temporary id, which RegraTest asserts is
        // negative.
        m_id = m_dm.IncluiTemporario();
        // Fills holders, instruments and AI rows for that id so the entry from entradaValida
        // passes every check.
        FonogramaCompleto::completa(db(), m_id, m_pessoas);
    }
    EntradaFonograma entrada() { return FonogramaCompleto::entradaValida(m_id); }
    // A recording of third parties with a typed code.
    EntradaFonograma terceiros(const QString& codigo)
    {
        // A third-party recording with a typed code: nothing is generated, and the code given
        // (possibly empty) is checked as typed.
        EntradaFonograma e = entrada();
        e.gravacaoPropria = false;
        e.gerarIsrc = false;
        e.codIsrc = codigo;
        return e;
    }
    EntradaFonograma estrangeiro(const QString& codigo, const QString& origem, const QString& publicacao)
    {
        EntradaFonograma e = terceiros(codigo);
        e.estrangeiro = true;
        e.paisOrigem = origem;
        e.paisPublicacao = publicacao;
        return e;
    }
    // Removes only this phonogram's holder rows in the category whose trimmed code matches, so a
    // rule that needs a category can be tripped.
    void apagaCategoria(const QString& codigo)
    {
        Sql::run(db(),
                 QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :id AND id_categoria IN"
                                " (SELECT id_categoria FROM ISRC_categoria_tb WHERE trim(cod_categoria) = :c)"),
                 {{QStringLiteral(":id"), m_id}, {QStringLiteral(":c"), codigo}});
    }

    // The checks' outcomes shown as the window shows them: the messages in
    // order, then the question, whose answer is recorded in `e`.
    QList<FalhaFonograma> mostra(const QList<FalhaFonograma>& falhas, EntradaFonograma* e = nullptr)
    {
        // A failure with no question and an empty message shows nothing, which is how a declined
        // question ends the run silently.
        for (const FalhaFonograma& f : falhas) {
            if (f.pergunta == Pergunta::Nenhuma && !f.mensagem.isEmpty())
                Dialogs::warning(f.titulo, f.mensagem);
            if (f.pergunta == Pergunta::Nenhuma)
                continue;
            // Every question pops up one ask dialog, whose scripted answer becomes Sim or Nao.
            const Resposta r = Dialogs::ask(f.titulo, f.mensagem) ? Resposta::Sim : Resposta::Nao;
            // The answer goes to cadastraColetivo for the collective question and to
            // incluiMusicoPadrao for any other question. Without an entry it is asked but not
            // kept.
            if (e)
                (f.pergunta == Pergunta::CadastraColetivo ? e->cadastraColetivo : e->incluiMusicoPadrao) = r;
        }
        return falhas;
    }

    // Declared before m_consulta, so m_dm already exists when m_consulta is built on it.
    TDmDadosFonograma m_dm{{}, FonogramaCompleto::codKemoMusico};
    ConsultaFonogramaDm m_consulta{m_dm};
    FonogramaCompleto::Pessoas m_pessoas;
    int m_id = 0;
};

TEST_F(ValidacaoFonogramaTest, ACompleteNationalOwnRecordingPassesEveryCheck)
{
    ScriptedDialogs dialogs;
    EntradaFonograma e = entrada();
    // validaFonograma is the full run, beyond ValidaDados, and on a complete national own
    // recording it yields no failure and shows nothing.
    EXPECT_TRUE(mostra(validaFonograma(e, m_consulta)).isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Declared ahead because each Caso's entry factory takes a RegraTest&.
class RegraTest;

// One rule case: a name, a factory that may change the database before it builds the entry, the
// rule id, caption and message expected first, and the field it focuses.
struct Caso
{
    const char* nome;
    std::function<EntradaFonograma(RegraTest&)> entrada;
    QString regra;
    QString titulo;
    QString mensagem;
    CampoFonograma foco;
    // Only rule 17's case sets it, to "28": rule 28 still runs after rule 17 fails and adds a
    // second failure.
    QString depois = {}; // a rule that runs after any failure and trips too
};

// Names a failing case by its nome instead of dumping the std::function.
void PrintTo(const Caso& caso, std::ostream* os)
{
    *os << caso.nome;
}

// For each rule the smallest change of a valid phonogram that trips it: the
// first message must be that rule's (so every rule before it passed), with
// its caption and the control it focuses.
class RegraTest : public ValidacaoFonogramaTest, public testing::WithParamInterface<Caso>
{
public:
    using ValidacaoFonogramaTest::apagaCategoria;
    using ValidacaoFonogramaTest::db;
    using ValidacaoFonogramaTest::entrada;
    using ValidacaoFonogramaTest::estrangeiro;
    using ValidacaoFonogramaTest::terceiros;
    // Exposes the temporary id to factories that delete rows of this phonogram.
    int id() const { return m_id; }
};

// Takes the entry by value, applies the change and returns the copy, so each factory starts from a
// fresh valid entry.
EntradaFonograma com(EntradaFonograma e, const std::function<void(EntradaFonograma&)>& muda)
{
    muda(e);
    return e;
}

// Builds a factory that applies corpo to the valid entry; corpo may hold several statements joined
// by semicolons.
#define ENTRADA(corpo) [](RegraTest& t) { return com(t.entrada(), [](EntradaFonograma& e) { corpo; }); }

// One case per rule, in rule order. Each makes the smallest change that trips its rule, so the
// first failure reported shows every earlier rule passed.
const QList<Caso> casosRegras{
    {"r01_aggregatorWithoutCode",
     [](RegraTest& t) {
         // An aggregator is chosen while the typed code is empty.
         return com(t.terceiros(QString()), [](EntradaFonograma& e) { e.agregadora = QStringLiteral("AGREG NAC"); });
     },
     QStringLiteral("1"), atencao,
     QStringLiteral("Se uma Agregadora estiver selecionada, torna-se obrigatório informar o Código ISRC !"),
     CampoFonograma::CodIsrc},
    {"r02_unknownAggregator",
     [](RegraTest& t) {
         // An aggregator name with no registration, so its ISRC rights cannot be read.
         return com(t.terceiros(QStringLiteral("BRABC2600001")),
                    [](EntradaFonograma& e) { e.agregadora = QStringLiteral("SEM CADASTRO"); });
     },
     QStringLiteral("2"), atencao, QStringLiteral("Não foi possível obter as atribuições de ISRC da Agregadora."),
     CampoFonograma::CodIsrc},
    {"r03_nationalAggregatorOnAForeignPhonogram",
     [](RegraTest& t) {
         // A foreign phonogram whose aggregator holds only national rights.
         return com(
             t.estrangeiro(QStringLiteral("BRABC2600001"), QStringLiteral("REINO UNIDO"), QStringLiteral("BRASIL")),
             [](EntradaFonograma& e) { e.agregadora = QStringLiteral("AGREG NAC"); });
     },
     QStringLiteral("3"), atencao,
     QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas estrangeiros."),
     CampoFonograma::CodIsrc},
    {"r04_foreignAggregatorOnANationalPhonogram",
     [](RegraTest& t) {
         // A national phonogram whose aggregator holds only foreign rights.
         return com(t.terceiros(QStringLiteral("BRABC2600001")),
                    [](EntradaFonograma& e) { e.agregadora = QStringLiteral("AGREG EST"); });
     },
     QStringLiteral("4"), atencao,
     QStringLiteral("Agregadora não possui permissão para atribuir ISRC a fonogramas nacionais."),
     CampoFonograma::CodIsrc},
    {"r05_neitherWorkNorMedley", ENTRADA(e.codObra.clear()), QStringLiteral("5"), atencao,
     QStringLiteral("Selecione uma Obra ou um Pout Pourrit !"), CampoFonograma::CodObra},
    {"r05_bothWorkAndMedley", ENTRADA(e.codPoutPorrit = QStringLiteral("7")), QStringLiteral("5"), atencao,
     QStringLiteral("Selecione uma Obra ou um Pout Pourrit !"), CampoFonograma::CodObra},
    {"r06_deletedWork", ENTRADA(e.codObra = QStringLiteral("6")), QStringLiteral("6"), atencao,
     QStringLiteral("Código da obra inválido!"), CampoFonograma::CodObra},
    {"r07_unknownMedley", ENTRADA(e.codObra.clear(); e.codPoutPorrit = QStringLiteral("99")), QStringLiteral("7"),
     atencao, QStringLiteral("Código do Pout Pourrit inválido!"), CampoFonograma::CodPoutPorrit},
    {"r08_shortGra", ENTRADA(e.codGra = QStringLiteral("1234567 ")), QStringLiteral("8"), atencao,
     QStringLiteral("GRA deve ter 8 dígitos!"), CampoFonograma::CodGra},
    {"r09_blankEmission", ENTRADA(e.emissao = QStringLiteral("  /  /    ")), QStringLiteral("9"), atencao,
     QStringLiteral("Data de Emissão obrigatória !"), CampoFonograma::Emissao},
    {"r10_emissionNoDate", ENTRADA(e.emissao = QStringLiteral("31/02/2026")), QStringLiteral("10"), atencao,
     QStringLiteral("Informe uma Data de Emissão válida!"), CampoFonograma::Emissao},
    {"r10_isrcYearNoNumber", [](RegraTest& t) { return t.terceiros(QStringLiteral("BRABCX600001")); },
     QStringLiteral("10"), atencao, QStringLiteral("Informe uma Data de Emissão válida!"),
     CampoFonograma::Emissao},
    {"r11_emissionTomorrow", ENTRADA(e.emissao = QStringLiteral("16/06/2026")), QStringLiteral("11"), atencao,
     QStringLiteral("Data de Emissão não pode ser maior que data atual!"), CampoFonograma::Emissao},
    {"r12_emissionBeforeTheIsrcYear",
     [](RegraTest& t) {
         // Code year 26 against an emission in 2025: the emission falls before the code's year.
         return com(t.terceiros(QStringLiteral("BRABC2600001")),
                    [](EntradaFonograma& e) { e.emissao = QStringLiteral("31/12/2025"); });
     },
     QStringLiteral("12"), atencao, QStringLiteral("O ano do código ISRC não corresponde ao de Emissão do Fonograma"),
     CampoFonograma::Emissao},
    {"r13_noRecordingDate", ENTRADA(e.gravacao.clear()), QStringLiteral("13"), atencao,
     QStringLiteral("Data de Gravação obrigatória !"), CampoFonograma::Gravacao},
    {"r14_noReleaseDate", ENTRADA(e.lancamento = QStringLiteral("  /  /    ")), QStringLiteral("14"), atencao,
     QStringLiteral("Data de Lançamento obrigatória !"), CampoFonograma::Lancamento},
    {"r15_recordedTomorrow",
     ENTRADA(e.gravacao = QStringLiteral("16/06/2026"); e.lancamento = QStringLiteral("16/06/2026")),
     QStringLiteral("15"), atencaoExclamacao, QStringLiteral("Data de Gravação não pode ser maior que a data de hoje!"),
     CampoFonograma::Gravacao},
    {"r16_recordedIn1900", ENTRADA(e.gravacao = QStringLiteral("31/12/1900")), QStringLiteral("16"), atencaoExclamacao,
     QStringLiteral("Data de Gravação não pode ser menor que '01/01/1901'"), CampoFonograma::Gravacao},
    {"r17_releasedIn1900",
     ENTRADA(e.gravacao = QStringLiteral("01/01/1901"); e.lancamento = QStringLiteral("31/12/1900")),
     QStringLiteral("17"), atencaoExclamacao, QStringLiteral("Data de Lançamento não pode ser menor que '01/01/1901'"),
     CampoFonograma::Lancamento, QStringLiteral("28")},
    {"r18_noDuration", ENTRADA(e.minutos = QStringLiteral("0"); e.segundos.clear()), QStringLiteral("18"), atencao,
     QStringLiteral("Tempo Duração obrigatório !"), CampoFonograma::Minutos},
    {"r19_noGenre", ENTRADA(e.genero.clear()), QStringLiteral("19"), atencao,
     QStringLiteral("Gênero do Fonograma obrigatório !"), CampoFonograma::Genero},
    {"r20_noClassification", ENTRADA(e.classificacao.clear()), QStringLiteral("20"), atencao,
     QStringLiteral("Classificação do Fonograma obrigatória !"), CampoFonograma::Classificacao},
    {"r21_trackWithoutArrangement", ENTRADA(e.classificacao = QStringLiteral("TRILHA")), QStringLiteral("21"), atencao,
     QStringLiteral("Arranjo do Fonograma obrigatório !"), CampoFonograma::Arranjo},
    {"r22_libraryWithoutPack", ENTRADA(e.classificacao = QStringLiteral("BIBLIOTECA")), QStringLiteral("22"), atencao,
     QStringLiteral("Pacote do Fonograma obrigatório !"), CampoFonograma::Pacote},
    {"r23_otherArrangementWithoutComplement",
     ENTRADA(e.classificacao = QStringLiteral("TRILHA"); e.codArranjo = 2), QStringLiteral("23"),
     atencao, QStringLiteral("Complemento do Arranjo do Fonograma obrigatório !"), CampoFonograma::Complemento},
    {"r24_noMedia", ENTRADA(e.tipoMidia.clear()), QStringLiteral("24"), atencao,
     QStringLiteral("Tipo de Mídia do Fonograma obrigatório !"), CampoFonograma::TipoMidia},
    {"r25_foreignFromBrazilToBrazil",
     [](RegraTest& t) {
         // The lower-case "brasil" origin still counts as Brazil, so the country comparison
         // ignores case.
         return t.estrangeiro(QStringLiteral("GBABC2600001"), QStringLiteral("brasil"), QStringLiteral("BRASIL"));
     },
     QStringLiteral("25"), atencao,
     QStringLiteral("Fonograma estrangeiro não pode ter BRASIL como País de Origem e País de Publicação!"), CampoFonograma::Nenhum},
    {"r26_noOrigin", ENTRADA(e.paisOrigem.clear()), QStringLiteral("26"), atencao,
     QStringLiteral("Informe o País de Origem!"), CampoFonograma::PaisOrigem},
    {"r26_noPublication", ENTRADA(e.paisPublicacao.clear()), QStringLiteral("26"), atencao,
     QStringLiteral("Informe o País de Publicação!"), CampoFonograma::PaisPublicacao},
    {"r26_noAiAnswer", ENTRADA(e.usaIag = -1), QStringLiteral("26"), atencao,
     QStringLiteral("Informe se o Fonograma Usa IAG!"), CampoFonograma::UsaIag},
    {"r27a_unknownCountryPrefix", [](RegraTest& t) { return t.terceiros(QStringLiteral("ZZABC2600001")); },
     QStringLiteral("27a"), atencao, QStringLiteral("País/Radical do ISRC não existe."), CampoFonograma::CodIsrc},
    {"r27b_nationalSimultaneous", ENTRADA(e.publicacaoSimultanea = true), QStringLiteral("27b"), atencaoExclamacao,
     QStringLiteral("Não é permitido o cadastro de fonogramas nacionais por publicação simultânea\r\n"), CampoFonograma::Nenhum},
    {"r27b_foreignSimultaneousBrazilianPrefix",
     [](RegraTest& t) {
         // The BX prefix counts as Brazilian here, and with simultaneous publication both the
         // origin and the publication lines are reported.
         return com(t.estrangeiro(QStringLiteral("BXABC2600001"), QStringLiteral("REINO UNIDO"),
                                  QStringLiteral("ESTADOS UNIDOS")),
                    [](EntradaFonograma& e) { e.publicacaoSimultanea = true; });
     },
     QStringLiteral("27b"), atencaoExclamacao,
     QStringLiteral("- País de Origem não deve ser signatário da convenção de Roma.\r\n"
                    "- País de publicação deve ser Brasil.\r\n"),
     CampoFonograma::Nenhum},
    {"r27b_foreignSimultaneousBrazilianPrefixFromBrazil",
     [](RegraTest& t) {
         // Origin in Brazil, so the first line asks for an origin other than Brazil instead of a
         // non-signatory.
         return com(
             t.estrangeiro(QStringLiteral("BRABC2600001"), QStringLiteral("BRASIL"), QStringLiteral("REINO UNIDO")),
             [](EntradaFonograma& e) { e.publicacaoSimultanea = true; });
     },
     QStringLiteral("27b"), atencaoExclamacao,
     QStringLiteral("- País de Origem deve ser diferente de Brasil.\r\n- País de publicação deve ser Brasil.\r\n"),
     CampoFonograma::Nenhum},
    {"r27b_foreignSimultaneousOtherPrefix",
     [](RegraTest& t) {
         // With a non-Brazilian prefix the publication must be in a signatory country, not in
         // Brazil.
         return com(t.estrangeiro(QStringLiteral("GBABC2600001"), QStringLiteral("REINO UNIDO"),
                                  QStringLiteral("ESTADOS UNIDOS")),
                    [](EntradaFonograma& e) { e.publicacaoSimultanea = true; });
     },
     QStringLiteral("27b"), atencaoExclamacao,
     QStringLiteral("- País de origem não deve ser signatário da convenção de Roma.\r\n"
                    "- País de publicação deve signatário da convenção de Roma.\r\n"),
     CampoFonograma::Nenhum},
    {"r27c_nationalFromAbroad", ENTRADA(e.paisOrigem = QStringLiteral("ARGENTINA")), QStringLiteral("27c"),
     atencaoExclamacao, QStringLiteral("- País de origem deve ser Brasil.\r\n"), CampoFonograma::Nenhum},
    {"r27c_nationalPublishedAbroad", ENTRADA(e.paisPublicacao = QStringLiteral("ARGENTINA")), QStringLiteral("27c"),
     atencaoExclamacao, QStringLiteral("- País de publicação deve ser Brasil.\r\n"), CampoFonograma::Nenhum},
    {"r27c_foreignWithoutCode",
     [](RegraTest& t) { return t.estrangeiro(QString(), QStringLiteral("REINO UNIDO"), QStringLiteral("ARGENTINA")); },
     QStringLiteral("27c"), atencaoExclamacao,
     QStringLiteral("- Fonograma estrangeiro sem publicação simultânea deve possuir um ISRC.\r\n"), CampoFonograma::Nenhum},
    {"r27c_foreignBrazilianPrefixPublishedAbroad",
     [](RegraTest& t) {
         // Not simultaneous, a Brazilian prefix and publication abroad: only the publication line
         // is reported.
         return t.estrangeiro(QStringLiteral("BXABC2600001"), QStringLiteral("REINO UNIDO"),
                              QStringLiteral("ARGENTINA"));
     },
     QStringLiteral("27c"), atencaoExclamacao, QStringLiteral("- País de publicação deve ser Brasil.\r\n"), CampoFonograma::Nenhum},
    {"r27c_foreignBrazilianPrefixFromANonSignatory",
     [](RegraTest& t) {
         // Published in Brazil, but the origin is not a signatory.
         return t.estrangeiro(QStringLiteral("BKABC2600001"), QStringLiteral("ESTADOS UNIDOS"),
                              QStringLiteral("BRASIL"));
     },
     QStringLiteral("27c"), atencaoExclamacao,
     QStringLiteral("- País de origem deve signatário da convenção de Roma.\r\n"), CampoFonograma::Nenhum},
    {"r27c_foreignOtherPrefixNonSignatories",
     [](RegraTest& t) {
         // Neither country is a signatory, so both lines are reported, each ending in CRLF.
         return t.estrangeiro(QStringLiteral("GBABC2600001"), QStringLiteral("ESTADOS UNIDOS"),
                              QStringLiteral("ESTADOS UNIDOS"));
     },
     QStringLiteral("27c"), atencaoExclamacao,
     QStringLiteral("- País de origem deve ser signatário da convenção de Roma.\r\n"
                    "- País de publicação deve ser signatário da convenção de Roma.\r\n"),
     CampoFonograma::Nenhum},
    {"r27d_noInterpreter",
     [](RegraTest& t) {
         // Removes every interpreter row before the entry is built, so rule 27d reads a phonogram
         // without one.
         t.apagaCategoria(QStringLiteral("I"));
         return t.entrada();
     },
     QStringLiteral("27d"), atencao,
     QStringLiteral("É obrigatório no mínimo, um titular cadastrado na categoria INTERPRETE !"), CampoFonograma::Nenhum},
    {"r27e_shortTypedCode", [](RegraTest& t) { return t.terceiros(QStringLiteral("BRABC260001")); },
     QStringLiteral("27e"), atencao, QStringLiteral("Código ISRC informado está inválido!"), CampoFonograma::Nenhum},
    {"r27f_typedCodeTaken",
     [](RegraTest& t) {
         // Registers a phonogram that already holds the same code, so rule 27f finds it taken.
         Cadastro::fonograma(t.db(), QStringLiteral("BRABC2600009"));
         return t.terceiros(QStringLiteral("BRABC2600009"));
     },
     QStringLiteral("27f"), atencao, QStringLiteral("Código ISRC informado já está cadastrado no sistema!"), CampoFonograma::Nenhum},
    {"r28_releasedBeforeRecorded", ENTRADA(e.lancamento = QStringLiteral("31/12/2019")), QStringLiteral("28"), atencao,
     QStringLiteral("Data de lançamento não pode ser menor que a data de gravação!"), CampoFonograma::Nenhum},
    {"r30_musicianWithoutInstrument",
     [](RegraTest& t) {
         // Deletes every instrument row while the musician rows stay, so a musician plays nothing.
         Sql::run(t.db(), QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb"));
         return t.entrada();
     },
     QStringLiteral("30"), atencao, QStringLiteral("Existe músico executante sem instrumento!"), CampoFonograma::Nenhum},
    {"r31_aiRowsOfATemporaryPhonogramButNo", ENTRADA(e.usaIag = 0), QStringLiteral("31"), atencao,
     QStringLiteral("O Fonograma possui elementos de IAG cadastrados. Remova os elementos antes de indicar que ele "
                    "não usa IAG."),
     CampoFonograma::Nenhum},
    {"r32_totalWithoutAiRows",
     [](RegraTest& t) {
         // Removes the temporary phonogram's AI elements, so answering total AI has no data behind
         // it.
         Sql::run(t.db(), QStringLiteral("DELETE FROM ISRC_fonograma_elemento_tb WHERE id_fonograma = :id"),
                  {{QStringLiteral(":id"), t.id()}});
         // 2 is the answer that demands AI data, matching the case name.
         return com(t.entrada(), [](EntradaFonograma& e) { e.usaIag = 2; });
     },
     QStringLiteral("32"), atencao,
     QStringLiteral("No caso de IAG Parcial ou Total, é obrigatório informar Dados da IAG!"), CampoFonograma::Nenhum},
};

TEST_P(RegraTest, TripsItsRuleWithItsMessageAndFocus)
{
    const Caso& caso = GetParam();
    // Every rule case reads the phonogram under its temporary id; a non-negative id means the
    // fixture did not set that up.
    ASSERT_LT(id(), 0) << "the rules run under the temporary id";
    // Built before the scripted dialogs exist, so any database change made by the factory happens
    // first.
    const EntradaFonograma e = caso.entrada(*this);
    ScriptedDialogs dialogs;
    // Only ValidaDados runs here, so licensing, the default musician and the share checks stay out
    // of these cases.
    const QList<FalhaFonograma> falhas = mostra(ValidacaoFonograma::ValidaDados(e, m_consulta));
    EXPECT_FALSE(falhas.isEmpty());
    // One failure, or two when a later rule such as 28 also runs after an earlier failure.
    ASSERT_EQ(falhas.size(), caso.depois.isEmpty() ? 1 : 2);
    if (!caso.depois.isEmpty()) {
        EXPECT_EQ(falhas.at(1).regra, caso.depois);
    }
    const FalhaFonograma& falha = falhas.first();
    EXPECT_EQ(falha.regra, caso.regra);
    EXPECT_EQ(falha.titulo, caso.titulo);
    EXPECT_EQ(falha.mensagem, caso.mensagem);
    // For rule 17 with rule 28 behind it, the focus is still Lancamento, from rule 17.
    EXPECT_EQ(ValidacaoFonograma::campo(falhas), caso.foco);
    // No rule case asks a question, so each failure is shown as exactly one warning.
    ASSERT_EQ(dialogs.shown().size(), falhas.size());
    EXPECT_EQ(dialogs.shown().first().text, caso.mensagem);
    EXPECT_EQ(dialogs.shown().first().caption, caso.titulo);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Warning);
}

// Names each instance after its case so a failure points at the rule.
INSTANTIATE_TEST_SUITE_P(Regras, RegraTest, testing::ValuesIn(casosRegras),
                         [](const testing::TestParamInfo<Caso>& caso) { return std::string(caso.param.nome); });

TEST_F(ValidacaoFonogramaTest, TheCountryRulesLetThroughWhatTheOfficeAllows)
{
    ScriptedDialogs dialogs;
    // Foreign with a Brazilian group prefix, a signatory origin and publication in Brazil.
    EntradaFonograma e =
        estrangeiro(QStringLiteral("BXABC2600001"), QStringLiteral("REINO UNIDO"), QStringLiteral("BRASIL"));
    // A foreign phonogram with a Brazilian group prefix passes when the origin is a signatory and
    // the publication is in Brazil.
    EXPECT_TRUE(mostra(ValidacaoFonograma::ValidaDados(e, m_consulta)).isEmpty());
    // Foreign, not simultaneous, a code to be issued from the parameters' BR prefix.
    e = entrada();
    e.estrangeiro = true;
    e.paisOrigem = QStringLiteral("ARGENTINA");
    EXPECT_TRUE(mostra(ValidacaoFonograma::ValidaDados(e, m_consulta)).isEmpty());
    // A deleted phonogram's code is free again.
    Cadastro::fonograma(db(), QStringLiteral("BRABC2600009"), true);
    EXPECT_TRUE(
        mostra(ValidacaoFonograma::ValidaDados(terceiros(QStringLiteral("BRABC2600009")), m_consulta)).isEmpty());
    // None of the three entries produced a dialog.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ValidacaoFonogramaTest, RulesTwentyEightAndTwentyNineRunAfterAnEarlierFailure)
{
    // Adds a second interpreter row, the musician, so the phonogram has more than one interpreter.
    Titulares::linha(db(), m_id, m_pessoas.musico, QStringLiteral("I"), 10.0);
    // Clears the collective on every holder row, so rule 29 has a reason to ask.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET id_coletivo = NULL"));
    EntradaFonograma e = entrada();
    // An empty genre trips 19, and a release date before the recording date trips 28, as in the
    // r28 case.
    e.genero.clear();
    e.lancamento = QStringLiteral("01/01/2019");
    ScriptedDialogs dialogs;
    // The yes answers the collective question that the first run ends on.
    dialogs.answerNext(true);
    int aberturas = 0;
    // Asked, then checked again with the answer: the collective window instead of the save.
    mostra(ValidacaoFonograma::ValidaDados(e, m_consulta), &e);
    // Run again with the yes answer, the same three rules still come back, so the answer does not
    // clear rule 29.
    const QList<FalhaFonograma> falhas = ValidacaoFonograma::ValidaDados(e, m_consulta);
    EXPECT_FALSE(falhas.isEmpty());
    QStringList regras;
    for (const FalhaFonograma& f : falhas)
        regras << f.regra;
    EXPECT_EQ(regras, QStringList({QStringLiteral("19"), QStringLiteral("28"), QStringLiteral("29")}));
    EXPECT_EQ(ValidacaoFonograma::campo(falhas), CampoFonograma::Genero);
    EdicaoFonograma edicao(m_dm);
    // aberturas counts the times Salva asks for the collective window; with the stored yes it must
    // do so once.
    if (edicao.Salva(e).abreColetivo)
        ++aberturas;
    EXPECT_EQ(aberturas, 1);
    // All three dialogs come from the first mostra: warnings 19 and 28 and then the question. The
    // second ValidaDados call is not shown.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown().at(2).question);
    EXPECT_EQ(dialogs.shown().at(2).text,
              QStringLiteral("O Fonograma possui mais de um Intérprete e não possui coletivo cadastrado. Deseja "
                             "cadastrar?"));

    // Answered No, the question lets the save go on.
    ScriptedDialogs outra;
    // The first dialog answers No, and the rest of this block runs on the valid entry plus that
    // answer.
    outra.answerNext(false);
    EntradaFonograma semColetivo = entrada();
    mostra(ValidacaoFonograma::ValidaDados(semColetivo, m_consulta), &semColetivo);
    EXPECT_EQ(semColetivo.cadastraColetivo, Resposta::Nao);
    // A No to the question clears rule 29, and nothing else fails on the valid entry.
    EXPECT_TRUE(ValidacaoFonograma::ValidaDados(semColetivo, m_consulta).isEmpty());
    EXPECT_EQ(aberturas, 1);
    // Only the question was shown, and no further collective window opened.
    EXPECT_EQ(outra.shown().size(), 1);
}

TEST_F(ValidacaoFonogramaTest, AiRowsOfATemporaryPhonogramCount)
{
    ScriptedDialogs dialogs;
    ASSERT_LT(m_id, 0);
    // AI data filed under a negative temporary id still counts as present.
    EXPECT_TRUE(m_dm.possuiDadosIAG(m_id));
    EntradaFonograma e = entrada();
    // The answer 2 needs AI data, and the temporary phonogram's rows satisfy it.
    e.usaIag = 2;
    EXPECT_TRUE(mostra(ValidacaoFonograma::ValidaDados(e, m_consulta)).isEmpty());
}

TEST_F(ValidacaoFonogramaTest, Licensing)
{
    // Each case lists the producer categories to add, whether publication is simultaneous and the
    // message expected; an empty message means the check passes.
    struct
    {
        QStringList categorias;
        bool simultanea;
        QString mensagem;
    } casos[] = {
        {{},
         false,
         QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas estrangeiros com ISRC BR")},
        {{},
         true,
         QStringLiteral("É obrigatório um produtor fonográfico licenciado para fonogramas estrangeiros com publicação "
                        "simultânea e ISRC BR")},
        {{QStringLiteral("LI"), QStringLiteral("PL")},
         false,
         QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas estrangeiros com ISRC "
                        "BR")},
        {{QStringLiteral("LI"), QStringLiteral("PL")},
         true,
         QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas estrangeiros com "
                        "publicação simultânea e ISRC BR")},
        {{QStringLiteral("LI")}, false, QString()},
    };
    for (const auto& caso : casos) {
        // Each case starts with no LI or PL rows, so the categories of one case do not carry into
        // the next.
        apagaCategoria(QStringLiteral("LI"));
        apagaCategoria(QStringLiteral("PL"));
        for (const QString& categoria : caso.categorias)
            Titulares::linha(db(), m_id, m_pessoas.produtor, categoria, 10.0);
        // A foreign phonogram with a BR code, a signatory origin and publication in Brazil, which
        // is the setting these messages name.
        EntradaFonograma e =
            estrangeiro(QStringLiteral("BRABC2600001"), QStringLiteral("REINO UNIDO"), QStringLiteral("BRASIL"));
        e.publicacaoSimultanea = caso.simultanea;
        ScriptedDialogs dialogs;
        // lastText is compared even when nothing is shown, and it must then match the empty
        // message.
        EXPECT_EQ(mostra(ValidacaoFonograma::ValidaLicenciamento(e, m_consulta)).isEmpty(), caso.mensagem.isEmpty());
        EXPECT_EQ(dialogs.lastText(), caso.mensagem);
    }
    // A national phonogram may not have both either.
    Titulares::linha(db(), m_id, m_pessoas.produtor, QStringLiteral("PL"), 10.0);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(mostra(ValidacaoFonograma::ValidaLicenciamento(entrada(), m_consulta)).isEmpty());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Não é permitido um fonograma conter um produtor fonográfico "
                                                 "licenciante e um produtor fonográfico licenciado"));
    EXPECT_EQ(dialogs.shown().first().caption, atencaoExclamacao);
}

TEST_F(ValidacaoFonogramaTest, AggregatorPrefix)
{
    ScriptedDialogs dialogs;
    EntradaFonograma e = terceiros(QStringLiteral("ZZABC2600001"));
    e.agregadora = QStringLiteral("AGREG AMBOS");
    // With an aggregator, the ZZ prefix is refused and QM is accepted. With no aggregator the
    // check passes even for ZZ.
    EXPECT_FALSE(mostra(ValidacaoFonograma::ValidaRadicalAgregadora(e, m_consulta, QStringLiteral("ZZ"))).isEmpty());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Sigla Radical ISRC inválido !"));
    EXPECT_TRUE(mostra(ValidacaoFonograma::ValidaRadicalAgregadora(e, m_consulta, QStringLiteral("QM"))).isEmpty());
    e.agregadora.clear();
    EXPECT_TRUE(mostra(ValidacaoFonograma::ValidaRadicalAgregadora(e, m_consulta, QStringLiteral("ZZ"))).isEmpty());
}

TEST_F(ValidacaoFonogramaTest, EmissionYearAgainstTheCodeYear)
{
    struct
    {
        const char* isrc;
        const char* emissao;
        bool passa;
    } casos[] = {
        {"", "01/01/2020", true}, // a code to be issued
        {"BRABC2600001", "01/01/2026", true},
        {"BRABC2600001", "31/12/2025", false},
        {"BRABC9900001", "01/01/2000", true}, // 99 is later than this year: 1999
    };
    for (const auto& caso : casos) {
        EntradaFonograma e = terceiros(QString::fromLatin1(caso.isrc));
        e.emissao = QString::fromLatin1(caso.emissao);
        EXPECT_EQ(ValidacaoFonograma::ValidaAnoEmissao(e), caso.passa) << caso.isrc << " " << caso.emissao;
    }
}

TEST_F(ValidacaoFonogramaTest, TheDefaultMusicianIsOfferedToANationalPhonogramWithoutMusicians)
{
    // With the MA rows gone, a national phonogram has no accompanying musician.
    apagaCategoria(QStringLiteral("MA"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerNext(false);
        EntradaFonograma e = entrada();
        mostra(ValidacaoFonograma::VerificaMusicoExecutante(e, m_consulta), &e);
        // After the No, the check still fails, but it asks nothing again: only one dialog was
        // shown.
        EXPECT_FALSE(ValidacaoFonograma::VerificaMusicoExecutante(e, m_consulta).isEmpty());
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
    ScriptedDialogs dialogs;
    // Declared outside the block, so the count at the end covers both the question and the later
    // rerun.
    dialogs.answerNext(true);
    {
        EntradaFonograma e = entrada();
        mostra(ValidacaoFonograma::VerificaMusicoExecutante(e, m_consulta), &e);
        ASSERT_EQ(e.incluiMusicoPadrao, Resposta::Sim);
        EdicaoFonograma edicao(m_dm);
        // Adding the default musician satisfies the check on the next run without a second
        // question.
        EXPECT_TRUE(edicao.IncluiMusicoPadrao(m_id).ok);
        EXPECT_TRUE(ValidacaoFonograma::VerificaMusicoExecutante(e, m_consulta).isEmpty());
    }
    EXPECT_EQ(dialogs.shown().size(), 1);
    // In the undeclared-musician category (25 here, found by its code), with the pools of a phonogram with musicians.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT id_categoria, pct_participacao FROM ISRC_fonograma_titular_tb"
                                          " WHERE id_fonograma = :f AND id_titular = :t"),
                           {{QStringLiteral(":f"), m_id}, {QStringLiteral(":t"), m_pessoas.musicoPadrao}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 25);
    // A foreign phonogram is not asked.
    ScriptedDialogs nenhum;
    // Removes the ND rows as well before the foreign check, which must return no failure and ask
    // nothing.
    apagaCategoria(QStringLiteral("ND"));
    EntradaFonograma e =
        estrangeiro(QStringLiteral("GBABC2600001"), QStringLiteral("REINO UNIDO"), QStringLiteral("REINO UNIDO"));
    EXPECT_TRUE(mostra(ValidacaoFonograma::VerificaMusicoExecutante(e, m_consulta)).isEmpty());
    EXPECT_TRUE(nenhum.shown().isEmpty());
}

// The checks over answers given by hand: no registry behind them.
class ConsultaFalsa final : public ConsultaFonograma
{
public:
    // One interpreter and one accompanying musician by default, so the collective and musician
    // checks pass. A category missing from the map counts 0.
    QHash<QString, int> categorias{{Categoria::Interprete, 1}, {Categoria::MusicoAcompanhante, 1}};
    // Each string becomes one share failure, reported after every other check.
    QStringList falhasDeCategorias;
    bool semInstrumento = false;
    bool iag = true;

    // No aggregator has a nationality, so the aggregator rules never find one to compare.
    std::optional<QString> nacionalidadeAgregadora(const QString&) const override { return std::nullopt; }
    // Work 5 is the only one that exists, and no medley does.
    bool obraExiste(int idObra) const override { return idObra == 5; }
    bool poutPorritExiste(const QString&) const override { return false; }
    // POP is the only known genre and CD the only known media; any other text maps to id 0 and
    // trips its rule.
    int idGenero(const QString& texto) const override { return texto == u"POP" ? 1 : 0; }
    int idTipoMidia(const QString& texto) const override { return texto == u"CD" ? 1 : 0; }
    // NORMAL is a plain classification and BIBLIOTECA a library one; any other text has none.
    std::optional<Classificacao> classificacao(const QString& texto) const override
    {
        if (texto == u"NORMAL")
            return Classificacao{1, false};
        if (texto == u"BIBLIOTECA")
            return Classificacao{::Classificacao::Biblioteca, false};
        return std::nullopt;
    }
    std::optional<bool> arranjoPedeComplemento(int) const override { return std::nullopt; }
    // Every country counts as a signatory, so the country rules pass unless the entry breaks them.
    std::optional<bool> paisSignatario(const QString&) const override { return true; }
    // BR is the only valid prefix, and it is also the one issued.
    bool radicalValido(const QString& prefixo, const QString&) const override { return prefixo == u"BR"; }
    QString prefixoEmitido() const override { return QStringLiteral("BR"); }
    bool isrcCadastrado(const QString&) const override { return false; }
    int qtdCategoria(int, const QString& categoria) const override { return categorias.value(categoria); }
    int interpretes(int) const override { return categorias.value(Categoria::Interprete); }
    bool musicoSemInstrumento(int) const override { return semInstrumento; }
    bool possuiDadosIag(int) const override { return iag; }
    QStringList falhasCategorias(int) const override { return falhasDeCategorias; }
    QString tituloFalhaCategorias() const override { return QStringLiteral("Percentual"); }
};

TEST(ValidacaoPuraTest, EachInputMeetsItsFirstFailureAndQuestionsEndTheRun)
{
    // validaFonograma compares dates with the clock, so it is fixed here and reset at the end.
    Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    struct CasoPuro
    {
        const char* nome;
        std::function<void(EntradaFonograma&, ConsultaFalsa&)> muda;
        QStringList regras; // in order; empty: the save may go on
        CampoFonograma campo;
        Pergunta pergunta;
    };
    const auto nada = [](EntradaFonograma&, ConsultaFalsa&) {};
    // Each case lists in order the rule ids that validaFonograma must return, with the focused
    // field and the question the run ends on.
    const QList<CasoPuro> casos{
        {"valid", nada, {}, CampoFonograma::Nenhum, Pergunta::Nenhuma},
        {"library without pack", [](EntradaFonograma& e, ConsultaFalsa&) { e.classificacao = QStringLiteral("BIBLIOTECA"); },
         {QStringLiteral("22")}, CampoFonograma::Pacote, Pergunta::Nenhuma},
        {"unknown genre, then 28 and 29 asked",
         [](EntradaFonograma& e, ConsultaFalsa& c) {
             // ROCK is unknown, the early release trips 28, and two interpreters with no
             // collective make 29 a question that ends the run.
             e.genero = QStringLiteral("ROCK");
             e.lancamento = QStringLiteral("01/01/2019");
             c.categorias[Categoria::Interprete] = 2;
         },
         {QStringLiteral("19"), QStringLiteral("28"), QStringLiteral("29")}, CampoFonograma::Genero,
         Pergunta::CadastraColetivo},
        {"collective declined: the run goes on",
         [](EntradaFonograma& e, ConsultaFalsa& c) {
             // A stored No to the collective question lets the run reach the instrument check,
             // which then trips 30.
             c.categorias[Categoria::Interprete] = 2;
             e.cadastraColetivo = Resposta::Nao;
             c.semInstrumento = true;
         },
         {QStringLiteral("30")}, CampoFonograma::Nenhum, Pergunta::Nenhuma},
        {"no musician: asked",
         [](EntradaFonograma&, ConsultaFalsa& c) { c.categorias.remove(Categoria::MusicoAcompanhante); },
         {QStringLiteral("VerificaMusicoExecutante")}, CampoFonograma::Nenhum, Pergunta::IncluiMusicoPadrao},
        {"no musician, declined: a silent refusal",
         [](EntradaFonograma& e, ConsultaFalsa& c) {
             // With the default musician declined, the failure stays but has neither question nor
             // message, which 1028 checks.
             c.categorias.remove(Categoria::MusicoAcompanhante);
             e.incluiMusicoPadrao = Resposta::Nao;
         },
         {QStringLiteral("VerificaMusicoExecutante")}, CampoFonograma::Nenhum, Pergunta::Nenhuma},
        {"both producers", [](EntradaFonograma&, ConsultaFalsa& c) { c.categorias[Categoria::Licenciado] = c.categorias[Categoria::Licenciante] = 1; },
         {QStringLiteral("ValidaLicenciamento")}, CampoFonograma::Nenhum, Pergunta::Nenhuma},
        {"shares after every other check",
         [](EntradaFonograma&, ConsultaFalsa& c) { c.falhasDeCategorias = {QStringLiteral("a"), QStringLiteral("b")}; },
         {QStringLiteral("ValidarCategorias"), QStringLiteral("ValidarCategorias")}, CampoFonograma::Nenhum,
         Pergunta::Nenhuma},
    };
    for (const CasoPuro& caso : casos) {
        // A temporary id and ConsultaFalsa, so no database is touched.
        EntradaFonograma e = FonogramaCompleto::entradaValida(-1);
        ConsultaFalsa consulta;
        caso.muda(e, consulta);
        const QList<FalhaFonograma> falhas = validaFonograma(e, consulta);
        QStringList regras;
        for (const FalhaFonograma& f : falhas)
            regras << f.regra;
        EXPECT_EQ(regras, caso.regras) << caso.nome;
        EXPECT_EQ(ValidacaoFonograma::campo(falhas), caso.campo) << caso.nome;
        // When the run ends on a question, the last failure carries it.
        EXPECT_EQ(falhas.isEmpty() ? Pergunta::Nenhuma : falhas.last().pergunta, caso.pergunta) << caso.nome;
        // The const char* name is compared through std::string, by content and not by pointer.
        if (caso.nome == std::string("no musician, declined: a silent refusal")) {
            EXPECT_TRUE(falhas.last().mensagem.isEmpty());
        }
    }
    // Resets the clock so the fixed date does not carry into later tests.
    Clock::reset();
}

} // namespace
