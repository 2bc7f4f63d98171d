#pragma once

#include "core/Operacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The inputs of the phonogram window a check may point the user to.
enum class CampoFonograma {
    Nenhum,
    CodIsrc,
    CodObra,
    CodPoutPorrit,
    CodGra,
    Emissao,
    Gravacao,
    Lancamento,
    Minutos,
    Genero,
    Classificacao,
    Arranjo,
    Complemento,
    Pacote,
    TipoMidia,
    PaisOrigem,
    PaisPublicacao,
    UsaIag,
};

// What the user answered to a question of the save; a save that meets an
// unanswered one stops and hands the question back.
enum class Resposta { NaoPerguntada, Sim, Nao };

// What the phonogram window holds when the user saves, as typed and chosen,
// with the answers the user already gave to this save's questions.
struct EntradaFonograma
{
    Operacao operacao = Operacao::Inclusao; // Inclusao or Alteracao
    int idFonograma = 0;
    bool gravacaoPropria = true;
    bool gerarIsrc = true;
    QString codIsrc; // the 12 characters, without separators; empty when nothing was typed
    QString agregadora;
    QString codObra;
    QString codPoutPorrit;
    QString codGra;
    QString numCatalogo;
    QString emissao; // dd/MM/yyyy; empty or the blank mask when empty
    QString gravacao;
    QString lancamento;
    QString minutos;
    QString segundos;
    QString genero;
    QString classificacao;
    int codArranjo = 0; // 0: none chosen
    QString complemento;
    int idPacote = 0;
    QString tipoMidia;
    QString paisOrigem;
    QString paisPublicacao;
    int usaIag = 0; // item of "Usa IAG": 0 NÃO, 1 PARCIAL, 2 TOTAL, -1 none
    bool estrangeiro = false;
    bool instrumental = false;
    bool publicacaoSimultanea = false;
    QString obs;

    // More than one interpreter and no collective: register one now?
    Resposta cadastraColetivo = Resposta::NaoPerguntada;
    // A national phonogram without musicians: attach the default musician?
    Resposta incluiMusicoPadrao = Resposta::NaoPerguntada;
};

// A question a save puts to the user before it can go on.
enum class Pergunta { Nenhuma, CadastraColetivo, IncluiMusicoPadrao };

// One outcome of a check: its rule, caption and text, and the input it
// points to. A question (pergunta set) ends the list: what follows depends on
// the answer. An empty text is a refusal the user already knows of (he
// answered a question) and shows nothing.
struct FalhaFonograma
{
    QString regra; // "1" ... "32", "27a" ..., or the check's name
    QString titulo;
    QString mensagem;
    CampoFonograma campo = CampoFonograma::Nenhum;
    Pergunta pergunta = Pergunta::Nenhuma;
};

// The stored facts the checks read, answered by the registry in production.
class ConsultaFonograma
{
public:
    virtual ~ConsultaFonograma() = default;

    struct Classificacao
    {
        int id = 0;
        bool pedeArranjo = false; // a soundtrack classification
    };
    // "NACIONAL", "ESTRANGEIRO", "AMBOS" or "NAO INFORMADO"; nothing for an unknown name.
    virtual std::optional<QString> nacionalidadeAgregadora(const QString& nome) const = 0;
    virtual bool obraExiste(int idObra) const = 0;
    virtual bool poutPorritExiste(const QString& codigo) const = 0;
    // 0 when the text names no item of the list.
    virtual int idGenero(const QString& texto) const = 0;
    virtual int idTipoMidia(const QString& texto) const = 0;
    virtual std::optional<Classificacao> classificacao(const QString& texto) const = 0;
    // Whether the arrangement asks for a complement; nothing for an unknown one.
    virtual std::optional<bool> arranjoPedeComplemento(int codArranjo) const = 0;
    // Whether the country signed the Rome convention; nothing for an unknown one.
    virtual std::optional<bool> paisSignatario(const QString& nome) const = 0;
    // `prefixo` is an ISRC country prefix of `pais` (any country when empty).
    virtual bool radicalValido(const QString& prefixo, const QString& pais) const = 0;
    // The first two characters of the code the parameters would issue next.
    virtual QString prefixoEmitido() const = 0;
    virtual bool isrcCadastrado(const QString& codigo) const = 0;
    // Holder rows of the phonogram by category code (Categorias.h; "COL"
    // counts collectives, "MA" the whole musician group).
    virtual int qtdCategoria(int idFonograma, const QString& categoria) const = 0;
    // Rows in the interpreter category, deleted ones too.
    virtual int interpretes(int idFonograma) const = 0;
    virtual bool musicoSemInstrumento(int idFonograma) const = 0;
    virtual bool possuiDadosIag(int idFonograma) const = 0;
    // The messages of the share check of the categories; none when it passes.
    virtual QStringList falhasCategorias(int idFonograma) const = 0;
    virtual QString tituloFalhaCategorias() const = 0;
};

// Every check of a save, in the order of its operation: the rule chain, the
// licensing, the aggregator's prefix, the default musician and the shares.
// The first check that fails ends the run; an unanswered question too.
QList<FalhaFonograma> validaFonograma(const EntradaFonograma& e, const ConsultaFonograma& c);

// The steps of validaFonograma, each answering its failures.
namespace ValidacaoFonograma {

// The main rule chain: rules 1 to 27 stop at the first failure, 28 and 29
// run always, 30 to 32 only while nothing failed.
QList<FalhaFonograma> ValidaDados(const EntradaFonograma& e, const ConsultaFonograma& c);
QList<FalhaFonograma> ValidaPaises(const EntradaFonograma& e, const ConsultaFonograma& c);
QList<FalhaFonograma> ValidaPublicacaoSimultanea(const EntradaFonograma& e, const ConsultaFonograma& c);
QList<FalhaFonograma> ValidaLicenciamento(const EntradaFonograma& e, const ConsultaFonograma& c);
// A national phonogram without an MA row: the default musician's question,
// or a silent refusal when it was answered No.
QList<FalhaFonograma> VerificaMusicoExecutante(const EntradaFonograma& e, const ConsultaFonograma& c);
QList<FalhaFonograma> ValidaRadicalAgregadora(const EntradaFonograma& e, const ConsultaFonograma& c,
                                              const QString& prefixo);
QList<FalhaFonograma> ValidarCategorias(const EntradaFonograma& e, const ConsultaFonograma& c);
bool ValidaAnoEmissao(const EntradaFonograma& e);

// The prefix the country rules test: the typed code's first two characters,
// or those of the code that would be issued.
QString prefixo(const EntradaFonograma& e, const ConsultaFonograma& c);

// The input the last failure that names one points to.
CampoFonograma campo(const QList<FalhaFonograma>& falhas);

bool dataVazia(const QString& texto);
QDate data(const QString& texto);

} // namespace ValidacaoFonograma
