#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"
#include "core/Operacao.h"
#include "core/SqlPreparada.h"
#include "phonograms/CalculoPercentual.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// What the holder window writes for one row of ISRC_fonograma_titular_tb.
struct FonogramaTitular
{
    int idFonogramaTitular = 0; // 0 for a new row
    int idFonograma = 0;
    int idTitular = 0;
    int idCategoria = 0;
    int idPseudonimo = 0; // 0: none (stored as NULL)
    std::optional<double> pct;
    QDate iniContrato; // null: none
    QDate fimContrato;
    bool calcAuto = false; // typed in the window; true for a row the program attaches itself
    // Read with the row; Incluir and Alterar leave them alone.
    int idColetivo = 0; // the collective that brought the holder in (0: none)
    int idPessoa = 0;   // the holder's person
};

// A holder that may be attached to a phonogram, with the pseudonym it is shown by.
struct TitularFonograma
{
    int idTitular = 0;
    int idPessoa = 0;
    QString nome;
    int idPseudonimo = 0; // 0: the holder has no principal pseudonym
    QString pseudonimo;
};

// A phonogram holder category.
struct CategoriaFonograma
{
    int idCategoria = 0;
    QString codigo; // as stored (may carry blanks)
    QString descricao;
    double pctMax = 0;
};

// Writes recalculated shares (pct, IND_CALC_AUTO, dt_alteracao of one
// moment) row after row with one prepared statement.
class GravacaoPercentuais
{
public:
    explicit GravacaoPercentuais(const QSqlDatabase& db);
    // Throws DatabaseError at the first row refused.
    void grava(const std::vector<LinhaTitular>& alteradas);

private:
    Sql::Prepared m_update;
    QVariant m_agora;
};

// Data module of a phonogram's holders and their shares. Counting and sums
// leave out rows marked deleted. The calculation loads a phonogram's rows at
// once, computes in memory (CalculoPercentual) and writes only the rows that
// changed, all in one transaction.
class TDmFonogramaTitular : public ModuloDados
{
public:
    // An invalid connection means the program's main one.
    explicit TDmFonogramaTitular(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // --- The holder list and its look-ups

    // Live rows of the phonogram with category, holder, person, collective
    // name (NOME_COLETIVO) and pseudonym, by category and collective.
    Linhas MostraDados(int iId);
    // One row of MostraDados as the holder window edits it.
    static FonogramaTitular registro(const QSqlRecord& linha);
    // The phonogram holder categories, by description.
    Linhas MostraCategoria();
    static CategoriaFonograma categoria(const QSqlRecord& linha);
    // The holder when it may be attached: live holder and person that is an
    // interpreter, musician or phonographic producer; with the pseudonym asked
    // for (only when it is the holder's) or the principal one for 0.
    Linhas MostraTitular(int prIdTitular, int prIdPseudonimo);
    // MostraTitular's holder; nothing when it may not be attached.
    std::optional<TitularFonograma> LeTitular(int idTitular, int idPseudonimo);
    QString PegaNomeTitular(int prIdTitular, int prIdPseudonimo);
    bool TitularEhCategoria(int iIdFonograma, int iIdTitular, int iIdCategoria);
    // The holder already holds that category on the phonogram; in an
    // alteration the row `pIdFonogramaTitular` itself is not counted.
    bool VerificaDuplicidadePF_LI(int pIdFonogramaTitular, int pIdFonograma, int pIdTitular, const QString& pCategoria,
                                  Operacao operacao);
    bool VerificaCpfCnpj(int iId);
    bool RetornaIdProdutor(const QString& iId);
    // The same test by holder: its person is the parameters' producer.
    bool TitularEhProdutor(int idTitular);
    bool ExisteMASemInstrumento(int pIdFonograma);
    int RetornaIdCategoria(const QString& codigo);

    int NewId();
    // Insert (new key, dt_inclusao now) or change
    // (dt_alteracao now, IND_CALC_AUTO false); answers the row key. Throws DatabaseError.
    // Alterar throws RegistroExcluido when the row is gone.
    int Incluir(const FonogramaTitular& linha);
    void Alterar(const FonogramaTitular& linha);
    void RemInstrumentosMA(int codTitular);

    // The holder window's saves, each all or nothing. A new row other than an
    // accompanying musician, then the licensee rule below:
    int GravaInclusao(const FonogramaTitular& linha);
    // A changed row, then its instruments (removed unless it stays a
    // musician, whose group is then recalculated) and the licensee rule.
    void GravaAlteracao(const FonogramaTitular& linha, bool musico);
    // After a new musician's instruments: the musicians, then the licensee rule.
    void RecalculaMusicos(int idFonograma);
    // With a licensee on the phonogram, the producer group is recalculated
    // (pool 50 without musicians, else 41.7).
    void RegraLicenciado(int idFonograma);
    // The musicians of each phonogram recalculated on `db`, inside the
    // caller's transaction: what the instrument synchronization runs after
    // changing the instruments musicians play.
    static void RecalculaFonogramas(const QSqlDatabase& banco, const QList<int>& fonogramas);
    // Attaches the default musician (holder `idTitularMusico`) to the
    // phonogram in the undeclared-musician category with 16.6; answers the row key.
    int IncluiMusicoPadrao(int idFonograma, int idTitularMusico);
    // The row's instruments and the row, in one transaction. Throws DatabaseError
    // (RegistroExcluido when the row is gone).
    void Excluir(int iId);

    // --- Counting and shares (codes as CalculoPercentual takes them)

    int QtdCategoria(const QString& categoria, int idFonograma);
    int QtdCompoeColetivo(int idColetivo, int idFonograma);
    double PctCategoria(const QString& sglCat, int idFonograma);
    int RetornaTotalTitularCategoriaMA(int iIdFonograma);
    int DescobreFatorPctTitularMA(int pCodFonograma, int pCodTitular, int pCodCategoria);

    void CalcProdFono(int idFonograma, double pctTot);
    void CalcInterprete(int idFonograma, double pct);
    void CalcMusicoAcomp(int idFonograma);
    void CalcularPercentual(int idFonograma);
    // The calculation window's run: the ticked groups with pools of 50, or
    // 41.7 when the phonogram has musicians (the musicians only then), in one transaction.
    void CalculaGrupos(int idFonograma, bool produtor, bool interprete, bool musico);
    void AcertaResiduoPorCat(const QString& sglCategoria, int idFonograma, double pctTotal);

    // The save check's totals; the window shows mensagens() of what fails.
    ValidacaoCategorias ValidarCategorias(int iIdFonograma);
    static QStringList mensagens(const ValidacaoCategorias& validacao);
    static QString tituloPercentualInvalido() { return QStringLiteral("Percentual Inválido"); }

    // The live rows of a phonogram as the calculation takes them.
    std::vector<LinhaTitular> CarregaLinhas(int idFonograma);
    // The live instruments of the live holder rows (of one phonogram, or of
    // every one), by holder row.
    QHash<qint64, QList<InstrumentoTitular>> InstrumentosPorLinha(std::optional<int> idFonograma = std::nullopt);

private:
    template <typename Passo> void calcula(int idFonograma, Passo passo);
    void gravaAlteradas(const std::vector<LinhaTitular>& alteradas);
};
