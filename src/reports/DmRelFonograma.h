#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// A phonogram as the ISRC report prints it.
struct FonogramaRel
{
    int id = 0;
    QString obs;
    QDate dtGravOriginal;
    QString codIsrc;
    QDate dtLancamento;
    QString codGra;
    QString numCatalogo;
    QDate dtEmissao;
    QString procedencia;
    QString instrumental;
    QString genero;
    QString classificacao;
    QString tipoMidia;
    QString arranjo;
    QString agregadora;
    QString complementoArranjo;
};

// The recorded work or medley.
struct ObraRel
{
    QString titulo;
    QString subtitulo;
    QString versao;
    QString duracao;
    QString coletivo;
    bool poutporrit = false;

    // The title, with the subtitle in brackets, or the medley's name marked as one.
    QString campoFormatado() const;
};

// How a holder is identified on the report: the CPF/CNPJ, else the office code.
struct IdentificacaoTitular
{
    QString tpCod;
    // Masked when it is a CPF or CNPJ; the office code as it is.
    QString documento;

    static IdentificacaoTitular de(const QString& cpfCnpj, const QString& codKemo, const QVariant& tpCpf, bool nacional,
                                   const QString& tpPessoa);
};

// One row of a holder list; each list fills the columns it prints.
struct TitularRel
{
    QString obra;
    QString nome;
    QString categoria;
    IdentificacaoTitular identificacao;
    QString pseudonimo;
    QString coletivo;
    QString instrumento;
    QString omb;
    QVariant pct;
};

struct ColetivoRel
{
    QString nome;
    QString pseudonimo;
};

struct PromptRel
{
    QString elemento;
    QString prompt;
};

// Data module of the ISRC report and its selection list.
class TDmRelFonograma : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    enum class Filtro { Titulo = 0, Gra = 1, Isrc = 2, Nenhum = 3 };

    // Phonograms of works and of medleys: id_fonograma, cod_gra, cod_isrc, titulo.
    // An empty (trimmed) text lists every phonogram.
    Linhas PesquisaFonogramas(const QString& texto, Filtro filtro);
    // The phonogram of a row of PesquisaFonogramas.
    static int idFonograma(const QSqlRecord& linha);

    // The live phonogram with the ISRC `codigo` (stored form), if any.
    std::optional<int> IdPorIsrc(const QString& codigo);

    // The phonograms of `ids` that still exist, in the order of `ids`.
    QList<FonogramaRel> RelMostraFono(const QList<int>& ids);
    std::optional<ObraRel> MontaQryObra(int idFonograma);
    QList<TitularRel> RelMostraTitObra(int idFonograma);
    QList<TitularRel> RelMostraTitFonoIP(int idFonograma);
    QList<TitularRel> RelMostraTitFonoMA(int idFonograma);
    QList<ColetivoRel> RelMostraColetivos(int idFonograma);
    QList<PromptRel> RelMostraPrompts(int idFonograma);
    // Publishers and sub-publishers of the recorded work(s), joined with " / ".
    QString RetornaResponsavel(int idFonograma);
    // "element/tools" of each AI element of the phonogram, joined with " - ".
    QString UsoIag(int idFonograma);
};
