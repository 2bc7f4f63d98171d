#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

// One instrument played by a musician on a phonogram, as the weight rule sees it.
struct InstrumentoTitular
{
    qint64 idGrupo = 0;
    bool grupoParticipa = false; // the group's ind_part_calc_musico_acomp is 'S'
};

// One live holder row of a phonogram (ISRC_fonograma_titular_tb with its category).
struct LinhaTitular
{
    qint64 idFonogramaTitular = 0;
    qint64 idTitular = 0;
    qint64 idCategoria = 0;
    QString codCategoria; // trimmed, upper case
    double pctMax = 0;    // the category's pool
    qint64 idColetivo = 0; // 0 (or null in the table) when the row is not a collective member
    double pct = 0;
    bool pctNulo = false; // a member row not calculated yet
    bool calcAuto = true;
    QList<InstrumentoTitular> instrumentos;
};

// The three group totals against their pools, as the save check sees them.
struct ValidacaoCategorias
{
    double produtor = 0;
    double interprete = 0;
    double musico = 0;
    double poolProdutorInterprete = 50;
    double poolMusico = 0; // 16.6 when the phonogram has musicians, 0 otherwise
    bool temMusicos = false;
    bool produtorOk = true;
    bool interpreteOk = true;
    bool musicoOk = true;
    bool ok() const { return produtorOk && interpreteOk && musicoOk; }
};

// The division of a phonogram's 100 percent among its holders: producer,
// interpreter and musician pools, each split by its own rule, rounded to 8
// decimals, with the rounding residue settled one unit of 0.00000001 at a
// time over the group's rows so that each pool adds up exactly. Works on the
// rows of one phonogram held in memory; the data module loads and writes them.
class CalculoPercentual
{
public:
    explicit CalculoPercentual(std::vector<LinhaTitular> linhas);

    // Producer pool: LI and PL share it when there is a licensee (PF gets 0),
    // else PF and PL do.
    void CalcProdFono(double pctTot);
    // Interpreter pool: each interpreter alone and each collective take one
    // part; a collective's members divide theirs.
    void CalcInterprete(double pct);
    // Musician pool, by the musicians' instrument weights.
    void CalcMusicoAcomp();
    // All three: pools of 41.7 when there is a musician, else 50.
    void CalcularPercentual();

    // Rows without collective of a code; "COL": distinct collectives among the
    // interpreters; "MA": the whole musician group.
    int QtdCategoria(const QString& categoria) const;
    int QtdCompoeColetivo(qint64 idColetivo) const;
    // Sum of the 8-decimal shares of a code (same codes as QtdCategoria).
    double PctCategoria(const QString& codigo) const;
    int RetornaTotalTitularCategoriaMA() const;
    // Weight of one musician in one category (0: every musician category).
    int DescobreFatorPctTitularMA(qint64 idTitular, qint64 idCategoria) const;
    void AcertaResiduoPorCat(const QString& grupo, double pctTotal);
    ValidacaoCategorias ValidarCategorias() const;

    const std::vector<LinhaTitular>& linhas() const { return m_linhas; }
    // The rows whose share or automatic flag differs from what was given.
    std::vector<LinhaTitular> alteradas() const;

    // x rounded to 8 decimals from the exact value of the double, halves away from zero.
    static double r8(double x);
    // The same rounding, as a signed number of units of 0.00000001.
    static qint64 unidades8(double x);
    // x rounded to 4 decimals, halves to even, as a number of units of 0.0001.
    static qint64 unidades4(double x);

    static constexpr double poolSemMusicos = 50.0;
    static constexpr double poolComMusicos = 41.7;

private:
    void grava(LinhaTitular& linha, double valor);
    std::vector<LinhaTitular> m_linhas;
    std::vector<LinhaTitular> m_originais;
};
