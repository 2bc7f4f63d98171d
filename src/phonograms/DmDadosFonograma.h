#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"
#include "phonograms/CalculoPercentual.h"
#include "phonograms/DmIsrc.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The phonogram's own columns as a save writes them. Ids of 0 and empty
// texts are stored as NULL.
struct DadosFonograma
{
    QString codGra;
    QString numCatalogo;
    QDate emissao;
    bool gravacaoPropria = true;
    bool nacional = true;
    bool instrumental = false;
    bool publicacaoSimultanea = false;
    std::optional<int> minutos;
    std::optional<int> segundos;
    QDate gravacao;
    QDate lancamento;
    QString obs;
    int idGenero = 0;
    int idTipoFonograma = 0;
    int idTipoMidia = 0;
    int idPaisOrigem = 0;
    int idPaisPublicacao = 0;
    int codArranjo = 0;
    QString complementoArranjo;
    int idPacote = 0;
    int idObra = 0;
    int idPoutPorrit = 0;
    int codAgregadora = 0;
    QString tipIag; // "N", "P", "T" or empty

    friend bool operator==(const DadosFonograma&, const DadosFonograma&) = default;
};

// A phonogram as stored: its columns as a save writes them, with the values
// as they are (texts untrimmed), its code and whether it was ever saved.
struct FonogramaGravado
{
    DadosFonograma dados;
    QString codIsrc;
    bool existe = false;   // the row is there
    bool incluido = false; // dt_inclusao set: saved at least once

    friend bool operator==(const FonogramaGravado&, const FonogramaGravado&) = default;
};

// Phonogram data module: the phonogram row and the reference lists it draws
// on, the holders attached by the program itself, and the temporary identity
// of a phonogram being entered (ISRC issuing is TDmIsrc's). It never shows a
// box: refusals come back as values, database failures as DatabaseError.
class TDmDadosFonograma : public ModuloDados
{
public:
    explicit TDmDadosFonograma(QSqlDatabase db = {}, int codKemoMusico = 0)
        : ModuloDados(std::move(db)), fCodKemoMusico(codKemoMusico)
    {}

    // Office code of the default musician, handed down by the phonogram window.
    int fCodKemoMusico = 0;

    // --- The row and the reference lists

    Linhas MostraDados(int iId);
    // True while the phonogram's row exists (another window may delete it).
    bool Existe(int iId);
    // The phonogram's row; a phonogram without a row reads as all empty
    // (flags off, no ids, no dates).
    FonogramaGravado Le(int iId);
    static FonogramaGravado registro(const QSqlRecord& linha);
    Linhas MostraGenero();
    // Only active classifications when `novos`.
    Linhas MostraClassificacao(bool novos);
    Linhas MostraPais();
    Linhas MostraTipoMidia();
    Linhas MostraArranjos();
    Linhas MostraPacotes();
    // With `situacao` and `nacionalidade` spelled out.
    Linhas MostraAgregadora();
    // The live work or medley of that code (no row when there is none).
    Linhas MostraObra(int iIdObra);
    Linhas MostraPoutPorrit(const QString& iIdPoutPorrit);
    QString PegaTituloObra(const QString& iId);
    // The live work's title, the live medley's name; nothing when there is none.
    std::optional<QString> TituloObra(int idObra);
    std::optional<QString> NomePoutPorrit(int idPoutPorrit);
    QString PegaTituloPoutPorrit(const QString& iId);

    // Look-ups of a combo's text in its list (trimmed, without regard to case;
    // genres, classifications and media types also without regard to accents).
    struct Classificacao
    {
        int id = 0;
        QString indTrilha;
    };
    struct Arranjo
    {
        int cod = 0;
        QString indComplemento;
    };
    struct Pais
    {
        int id = 0;
        bool convRoma = false;
    };
    struct Agregadora
    {
        int cod = 0;
        QString nacionalidade; // "NACIONAL", "ESTRANGEIRO", "AMBOS" or "NAO INFORMADO"
    };
    std::optional<Classificacao> ClassificacaoPorNome(const QString& texto);
    std::optional<Pais> PaisPorNome(const QString& texto);
    std::optional<Agregadora> AgregadoraPorNome(const QString& texto);
    // 0 when the text matches no item.
    int IdGenero(const QString& texto);
    int IdTipoMidia(const QString& texto);

    // --- Holders the program attaches itself

    enum class ResultadoPF { Incluido, SemCategoria, SemProdutor, DadosIncompletos };
    // The parameters' producer as PF (LI for a foreign phonogram) with 50.
    ResultadoPF InserePF(int iId, bool ehEstrangeiro);
    // Holders (with the instruments of MA rows) and collective associations
    // of another phonogram, in one transaction; false when it has no holder.
    bool CopiaTitularConexo(int iId_Fonograma, int iId_Fono_CopiaConexo);
    // The default musician of fCodKemoMusico in the undeclared-musician
    // category; false when that musician does not exist.
    bool IncluiMusicoPadrao(int iId_Fonograma);
    // Rows of the category (deleted ones too); only zero or not zero matters.
    int RetornaTotalTitularCategoria(int iId, int iIdCategoria);
    // At least one AI element row, whatever the sign of the id.
    bool possuiDadosIAG(int iId_Fonograma);
    int RetornaIdProdutor();
    int RetornaIdPseudonimo(int iIdTitular);

    // --- Counters

    int NewId();
    // The counter "id_fonograma_tmp" negated: -1, -2, ... never reused.
    int NewIdTmp();
    int NewIdFonogramaTitular();
    int NewIdFonoTitularInstru();

    // --- The phonogram's life

    // A new phonogram's row under a new temporary id; answers the id.
    int IncluiTemporario();
    // Moves a temporary phonogram and all that hangs on it to the next
    // permanent id; answers it. Inside the caller's transaction when there is
    // one, else in its own.
    int PromoveFonograma(int idTmp);
    // Removes a temporary phonogram with everything it owns, in one transaction.
    void DescartaFonograma(int idTmp);
    // When the phonogram's row is gone (deleted by another window), removes
    // the rows still hanging from its id, in one transaction, and answers
    // true; a phonogram that exists is left alone (false).
    bool DescartaSeExcluido(int iId);
    // Every phonogram left under a negative id (by a program that stopped
    // while entering one), in one transaction; answers how many.
    int DescartaTemporarios();
    // The phonogram and everything it owns, in one transaction. Throws
    // RegistroExcluido, deleting nothing, when its row is already gone.
    bool Excluir(int iId);

    // Writes the phonogram's columns: a new one gets dt_inclusao and its
    // code, a stored one dt_alteracao (its code is never rewritten). Both
    // throw RegistroExcluido when the row is gone; run them inside the
    // save's transaction.
    void GravaNovo(int iId, const DadosFonograma& dados, const QString& codIsrc);
    void GravaAlteracao(int iId, const DadosFonograma& dados);

    // --- What the snapshot of an alteration reads and writes back

    // The five tables of a phonogram, each read and written whole: every
    // column, with the type each value has in the database and NULLs kept.
    enum class Tabela { Fonograma, Titular, TitInstru, Coletivo, Elemento };
    static const QStringList& colunas(Tabela tabela);
    // The phonogram's rows of one table, by key.
    QList<QVariantList> LeLinhas(Tabela tabela, int idFonograma);
    // Deletes the phonogram's rows of one table (for Fonograma, its row).
    void LimpaLinhas(Tabela tabela, int idFonograma);
    void InsereLinha(Tabela tabela, const QVariantList& valores);
    bool ExisteColetivo(int idColetivo);
    // The collective's name; empty when it is gone.
    QString NomeColetivo(int idColetivo);

    // The category check of the shares, on the holder module.
    ValidacaoCategorias ValidarCategorias(int iId_Fonograma);

    // --- ISRC issuing and checks: forwards to TDmIsrc on this module's connection

    using ProximoIsrc = ::ProximoIsrc;
    // TDmIsrc::Proximo, advancing the counter with operacao 1.
    ProximoIsrc RetornaISRC(int operacao);

    bool ExisteISRC(const QString& codigo, int iId);
    bool ValidaRadical(const QString& pRadical, const QString& pRadicalBR);
    bool ValidaPaisISRC(const QString& pRadical);
    int RetornaAnoBase();
    static QString mensagemIsrcEsgotado(int anoBase);

    // --- Look-ups of a combo's item by its id

    // The live arrangement of that code; nothing for none.
    std::optional<Arranjo> ArranjoPorCodigo(int codArranjo);
};
