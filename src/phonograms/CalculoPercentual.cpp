/*
 * Splits one phonogram's holder shares among the producer, interpreter and musician groups, and
 * checks the group totals. The constructor sorts the rows by row key and keeps a copy, so ties
 * always fall the same way and alteradas can compare row by row. CalcularPercentual picks one pool
 * for producers and interpreters. Each Calc step then writes shares rounded to 8 decimals through
 * grava and hands the gap between the pool and the rounded sum to AcertaResiduoPorCat, which
 * spreads it one unit of 0.00000001 at a time. Counting and summing go through pertence, so every
 * step sees the same rows under each code.
 */
#include "phonograms/CalculoPercentual.h"

#include "phonograms/Categorias.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// 128-bit arithmetic for arredonda: the mantissa times 10^8 stays under 2^80, and a left shift of
// at most 40 stays under 2^120.
__extension__ typedef __int128 Int128;

// A share never leaves 0..100 percent, whatever the data.
constexpr qint64 unidadesMaximas = 10'000'000'000LL;

// Only a positive id marks a collective member; 0 and negative ids count as none.
bool temColetivo(const LinhaTitular& linha)
{
    return linha.idColetivo > 0;
}

// Rows counted and summed under a code: "COL" the interpreters of a collective,
// "MA" the musician group, any other code its rows; always without collective
// except for "COL".
bool pertence(const LinhaTitular& linha, const QString& codigo)
{
    if (codigo == Categoria::Coletivo)
        return temColetivo(linha) && linha.codCategoria == Categoria::Interprete;
    // A collective member counts under no code but COL, not even under its own category.
    if (temColetivo(linha))
        return false;
    if (codigo == Categoria::MusicoAcompanhante)
        return Categoria::ehMusico(linha.codCategoria);
    return linha.codCategoria == codigo;
}

// |x| rounded at `escala` (10^8 or 10^4) from the exact binary value of x.
qint64 arredonda(double x, qint64 escala, bool metadeParaPar)
{
    // Zero, infinities and NaN all give 0 units.
    if (x == 0 || !std::isfinite(x))
        return 0;
    const bool negativo = x < 0;
    int expoente = 0;
    // frexp gives a fraction in [0.5, 1) and a power of two, so scaling the fraction by 2^53 below
    // loses no bit.
    const double fracao = std::frexp(std::fabs(x), &expoente);
    // |x| = mantissa * 2^expoente exactly, with a 53-bit whole mantissa.
    const auto mantissa = static_cast<qint64>(std::ldexp(fracao, 53));
    expoente -= 53;
    // produto divided by 2^deslocamento is exactly |x| times escala; the shift below truncates it,
    // and the remainder decides the rounding.
    const Int128 produto = static_cast<Int128>(mantissa) * escala;
    Int128 q = 0;
    if (expoente >= 0) {
        // Far beyond any share; saturate instead of overflowing.
        q = expoente > 40 ? static_cast<Int128>(INT64_MAX) : produto << expoente;
    } else if (-expoente < 100) {
        const int deslocamento = -expoente;
        q = produto >> deslocamento;
        const Int128 resto = produto - (q << deslocamento);
        const Int128 metade = static_cast<Int128>(1) << (deslocamento - 1);
        // Worked: 0.001953125 (1/512) at 10^8 is exactly 195312.5, a tie that unidades8 rounds
        // away to 195313; 0.03125 at 10^4 is exactly 312.5, and with halves to even q stays 312.
        if (resto > metade || (resto == metade && (!metadeParaPar || (q & 1) != 0)))
            ++q;
    }
    if (q > INT64_MAX)
        q = INT64_MAX;
    const auto unidades = static_cast<qint64>(q);
    return negativo ? -unidades : unidades;
}

double deUnidades(qint64 unidades)
{
    // One correctly rounded division: the double nearest the 8-decimal value.
    return static_cast<double>(unidades) / 1e8;
}

} // namespace

qint64 CalculoPercentual::unidades8(double x)
{
    // Halves go away from zero, because arredonda rounds the magnitude and restores the sign
    // afterwards.
    return arredonda(x, 100'000'000LL, false);
}

// Rounding through whole units means two doubles with the same 8-decimal value give the identical
// double.
double CalculoPercentual::r8(double x)
{
    return deUnidades(unidades8(x));
}

qint64 CalculoPercentual::unidades4(double x)
{
    // ValidarCategorias compares group totals at this coarser precision, with halves to even.
    return arredonda(x, 10'000LL, true);
}

CalculoPercentual::CalculoPercentual(std::vector<LinhaTitular> linhas) : m_linhas(std::move(linhas))
{
    // "The order of the table": the row key decides every tie the same way.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const LinhaTitular& a, const LinhaTitular& b) {
        return a.idFonogramaTitular < b.idFonogramaTitular;
    });
    // Copied after the sort, so alteradas pairs each row with its own original by index.
    m_originais = m_linhas;
}

void CalculoPercentual::grava(LinhaTitular& linha, double valor)
{
    // Clamped to 0..100; every write marks the row as calculated and automatic, which alteradas
    // then reports.
    linha.pct = std::clamp(valor, 0.0, 100.0);
    linha.pctNulo = false;
    linha.calcAuto = true;
}

int CalculoPercentual::QtdCategoria(const QString& categoria) const
{
    // The asked code is trimmed and upper-cased, while the rows' codes are compared as stored.
    const QString codigo = categoria.trimmed().toUpper();
    // Worked: one solo interpreter plus two members of collective 5 give QtdCategoria("I") = 1 and
    // QtdCategoria("COL") = 1, because the set drops the repeated collective id.
    if (codigo == Categoria::Coletivo) {
        std::set<qint64> coletivos;
        for (const LinhaTitular& linha : m_linhas)
            if (pertence(linha, Categoria::Coletivo))
                coletivos.insert(linha.idColetivo);
        return static_cast<int>(coletivos.size());
    }
    return static_cast<int>(std::count_if(m_linhas.begin(), m_linhas.end(),
                                          [&](const LinhaTitular& linha) { return pertence(linha, codigo); }));
}

int CalculoPercentual::QtdCompoeColetivo(qint64 idColetivo) const
{
    return static_cast<int>(std::count_if(m_linhas.begin(), m_linhas.end(), [&](const LinhaTitular& linha) {
        // Counts members whatever pertence says; the asking row is itself one of them, so
        // CalcInterprete never divides by zero here.
        return linha.codCategoria == Categoria::Interprete && linha.idColetivo == idColetivo;
    }));
}

double CalculoPercentual::PctCategoria(const QString& codigo) const
{
    const QString c = codigo.trimmed().toUpper();
    // Each share is rounded before it is added and the sum again afterwards, so stray low bits in
    // stored shares do not reach the totals.
    double soma = 0;
    for (const LinhaTitular& linha : m_linhas)
        if (pertence(linha, c))
            soma += r8(linha.pct);
    return r8(soma);
}

void CalculoPercentual::CalcProdFono(double pctTot)
{
    const int nPF = QtdCategoria(Categoria::ProdutorFonografico);
    const int nLI = QtdCategoria(Categoria::Licenciado);
    const int nPL = QtdCategoria(Categoria::Licenciante);
    for (LinhaTitular& linha : m_linhas) {
        const QString& c = linha.codCategoria;
        if (!Categoria::ehProdutor(c))
            continue;
        // Worked, pctTot 50: one PF, one LI and one PL give PF 0 and LI and PL 25 each. With no
        // LI, one PF and two PL get 16.66666667 each, 50.00000001 in all, and the residue step
        // takes one unit back.
        if (nLI > 0)
            grava(linha, c == Categoria::ProdutorFonografico ? 0.0 : r8(pctTot / (nLI + nPL)));
        else if (nPF + nPL > 0)
            grava(linha, r8(pctTot / (nPF + nPL)));
    }
    AcertaResiduoPorCat(Categoria::ProdutorFonografico, pctTot);
}

void CalculoPercentual::CalcInterprete(double pct)
{
    // Worked, 41.7 with one solo interpreter and a collective of two: partes is 2, the solo gets
    // 20.85 and each member gets 10.425.
    const int partes = QtdCategoria(Categoria::Interprete) + QtdCategoria(Categoria::Coletivo);
    // With no interpreter, the rows stay as they are and no residue is settled.
    if (partes == 0)
        return;
    for (LinhaTitular& linha : m_linhas) {
        if (linha.codCategoria != Categoria::Interprete)
            continue;
        if (temColetivo(linha))
            grava(linha, r8(pct / partes / QtdCompoeColetivo(linha.idColetivo)));
        else
            grava(linha, r8(pct / partes));
    }
    // The target is rounded too, so the residue is measured between two 8-decimal values.
    AcertaResiduoPorCat(Categoria::Interprete, r8(pct));
}

int CalculoPercentual::DescobreFatorPctTitularMA(qint64 idTitular, qint64 idCategoria) const
{
    int fator = 0;
    bool contouGrupo3 = false;
    bool contouGrupo7ou8 = false;
    for (const LinhaTitular& linha : m_linhas) {
        if (linha.idTitular != idTitular)
            continue;
        // idCategoria 0 matches every musician category of the holder.
        if (idCategoria == 0 ? !Categoria::ehMusico(linha.codCategoria) : linha.idCategoria != idCategoria)
            continue;
        // A row without instruments weighs 1; any other non-MA musician row weighs its instrument
        // count.
        if (linha.instrumentos.isEmpty()) {
            fator += 1;
            continue;
        }
        if (linha.codCategoria != Categoria::MusicoAcompanhante) {
            fator += static_cast<int>(linha.instrumentos.size());
            continue;
        }
        // In MA rows only instruments whose group takes part add weight. Group 3 adds once, and
        // groups 7 and 8 together add once, over all the holder's rows in this call. Worked:
        // participating groups 3, 3 and 5 give 2. An MA row whose instruments all stay out weighs
        // 0.
        for (const InstrumentoTitular& instrumento : linha.instrumentos) {
            if (!instrumento.grupoParticipa)
                continue;
            if (instrumento.idGrupo == 3) {
                fator += contouGrupo3 ? 0 : 1;
                contouGrupo3 = true;
            } else if (instrumento.idGrupo == 7 || instrumento.idGrupo == 8) {
                fator += contouGrupo7ou8 ? 0 : 1;
                contouGrupo7ou8 = true;
            } else {
                fator += 1;
            }
        }
    }
    return fator;
}

int CalculoPercentual::RetornaTotalTitularCategoriaMA() const
{
    int total = 0;
    for (const LinhaTitular& linha : m_linhas) {
        if (!Categoria::ehMusico(linha.codCategoria))
            continue;
        // MA rows bring their holder-and-category weight; every other musician row brings 1.
        total += linha.codCategoria == Categoria::MusicoAcompanhante
                     ? DescobreFatorPctTitularMA(linha.idTitular, linha.idCategoria)
                     : 1;
    }
    return total;
}

void CalculoPercentual::CalcMusicoAcomp()
{
    const int total = RetornaTotalTitularCategoriaMA();
    // Each musician once per category; its share goes to its first row there.
    std::vector<std::size_t> primeiras;
    std::set<std::pair<qint64, qint64>> vistos;
    // The rows are in row-key order, so the first row of each holder and category is the one with
    // the lowest key.
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaTitular& linha = m_linhas[i];
        if (Categoria::ehMusico(linha.codCategoria) && vistos.insert({linha.idTitular, linha.idCategoria}).second)
            primeiras.push_back(i);
    }
    double soma = 0;
    double unidade = 0;
    double pool = 0;
    for (std::size_t i : primeiras) {
        LinhaTitular& linha = m_linhas[i];
        const int peso = DescobreFatorPctTitularMA(linha.idTitular, linha.idCategoria);
        // pool ends as the pctMax of the last row handled, and the residue is settled against that
        // value.
        pool = linha.pctMax;
        // With total 0, unidade stays 0 and every first row gets 0.
        if (total != 0)
            unidade = pool / total;
        // Worked, pctMax 16.6 and total 3 from three weight-1 musicians: each gets 5.53333333,
        // 16.59999999 in all, and the residue gives one unit to the first eligible row.
        const double valor = r8(peso * unidade);
        grava(linha, valor);
        soma += linha.pct;
    }
    // The residue step may still find the gap below half a unit and change nothing.
    if (!primeiras.empty() && soma != pool && total != 0)
        AcertaResiduoPorCat(Categoria::MusicoAcompanhante, pool);
}

void CalculoPercentual::CalcularPercentual()
{
    // Interpreters use the same pool as producers; any musician without a collective switches both
    // pools to 41.7.
    const double pool = QtdCategoria(Categoria::MusicoAcompanhante) > 0 ? poolComMusicos : poolSemMusicos;
    CalcProdFono(pool);
    CalcInterprete(pool);
    CalcMusicoAcomp();
}

void CalculoPercentual::AcertaResiduoPorCat(const QString& grupo, double pctTotal)
{
    // The group code is upper-cased here but not trimmed.
    const QString g = grupo.toUpper();
    double total = 0;
    if (g == Categoria::ProdutorFonografico)
        total = PctCategoria(Categoria::ProdutorFonografico) + PctCategoria(Categoria::Licenciado) +
                PctCategoria(Categoria::Licenciante);
    else if (g == Categoria::Interprete)
        total = PctCategoria(Categoria::Interprete) + PctCategoria(Categoria::Coletivo);
    else if (g == Categoria::MusicoAcompanhante)
        total = PctCategoria(Categoria::MusicoAcompanhante);
    else
        return; // no rows take part for any other code
    // Worked: a pool of 50 against 50.00000001 gives -1 unit; a gap below half a unit ends the
    // method here.
    const qint64 unidades = unidades8(pctTotal - total);
    if (unidades == 0)
        return;

    std::vector<std::size_t> ordem;
    // With a licensee, PF rows take no residue, just as CalcProdFono gave them 0.
    const bool licenciado = g == Categoria::ProdutorFonografico && QtdCategoria(Categoria::Licenciado) != 0;
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaTitular& linha = m_linhas[i];
        const QString& c = linha.codCategoria;
        bool participa = false;
        if (g == Categoria::ProdutorFonografico)
            participa = !temColetivo(linha) &&
                        (licenciado ? (c == Categoria::Licenciado || c == Categoria::Licenciante)
                                    : (c == Categoria::ProdutorFonografico || c == Categoria::Licenciante));
        else if (g == Categoria::Interprete)
            participa = c == Categoria::Interprete;
        else
            // The default musician never takes the residue.
            participa = !temColetivo(linha) && Categoria::ehMusico(c) && c != Categoria::NaoDefinido;
        // Rows at 0 never take a unit, even when units are being added.
        if (participa && linha.pct > 0)
            ordem.push_back(i);
    }
    if (g == Categoria::Interprete) {
        // Rows without collective first, then by collective; the row key breaks ties.
        std::stable_sort(ordem.begin(), ordem.end(), [this](std::size_t a, std::size_t b) {
            const qint64 ca = std::max<qint64>(m_linhas[a].idColetivo, 0);
            const qint64 cb = std::max<qint64>(m_linhas[b].idColetivo, 0);
            if (ca != cb)
                return ca < cb;
            return m_linhas[a].idFonogramaTitular < m_linhas[b].idFonogramaTitular;
        });
    }

    // One unit at a time round the rows, placed here in whole rounds: the same
    // result in time bounded by the rows. A row stops taking units at 0 or 100.
    const qint64 passo = unidades > 0 ? 1 : -1;
    // Units are counted as a magnitude; passo carries the direction.
    qint64 restantes = unidades > 0 ? unidades : -unidades;
    struct Vaga
    {
        std::size_t indice;
        qint64 atual;
        qint64 folga;
    };
    std::vector<Vaga> vagas;
    for (std::size_t i : ordem) {
        const qint64 atual = unidades8(m_linhas[i].pct);
        // The room is how far the row can move before reaching 100 (when adding) or 0 (when taking
        // away); a row with no room is left out.
        const qint64 folga = passo > 0 ? unidadesMaximas - atual : atual;
        if (folga > 0)
            vagas.push_back({i, atual, folga});
    }
    std::vector<Vaga> tocadas;
    while (restantes > 0 && !vagas.empty()) {
        const auto k = static_cast<qint64>(vagas.size());
        qint64 menorFolga = vagas.front().folga;
        for (const Vaga& v : vagas)
            menorFolga = std::min(menorFolga, v.folga);
        // Whole rounds, bounded so that no row passes its limit. Worked: +5 units over 3 rows with
        // room gives one round of +1 each; the 2 units left go to the first two rows, for +2, +2
        // and +1.
        const qint64 rodadas = std::min(restantes / k, menorFolga);
        // When fewer units than rows remain, the first restantes rows of the ring, in order, take
        // one more each.
        if (rodadas == 0) {
            for (qint64 j = 0; j < restantes; ++j) {
                vagas[static_cast<std::size_t>(j)].atual += passo;
                vagas[static_cast<std::size_t>(j)].folga -= 1;
            }
            restantes = 0;
            break;
        }
        for (Vaga& v : vagas) {
            v.atual += passo * rodadas;
            v.folga -= rodadas;
        }
        restantes -= rodadas * k;
        // Rows out of room leave the ring; erase keeps the order of the others.
        for (auto it = vagas.begin(); it != vagas.end();) {
            if (it->folga == 0) {
                tocadas.push_back(*it);
                it = vagas.erase(it);
            } else {
                ++it;
            }
        }
    }
    // If every row runs out of room, the units still left are not placed.
    tocadas.insert(tocadas.end(), vagas.begin(), vagas.end());
    for (const Vaga& v : tocadas) {
        LinhaTitular& linha = m_linhas[v.indice];
        // Only rows whose units changed are rewritten, so grava marks no untouched row as
        // automatic.
        if (v.atual != unidades8(linha.pct))
            grava(linha, deUnidades(v.atual));
    }
}

ValidacaoCategorias CalculoPercentual::ValidarCategorias() const
{
    ValidacaoCategorias v;
    v.produtor = PctCategoria(Categoria::ProdutorFonografico) + PctCategoria(Categoria::Licenciado) +
                 PctCategoria(Categoria::Licenciante);
    v.interprete = PctCategoria(Categoria::Interprete) + PctCategoria(Categoria::Coletivo);
    v.musico = PctCategoria(Categoria::MusicoAcompanhante);
    v.temMusicos = QtdCategoria(Categoria::MusicoAcompanhante) > 0;
    v.poolProdutorInterprete = v.temMusicos ? poolComMusicos : poolSemMusicos;
    v.poolMusico = v.temMusicos ? 16.6 : 0.0;
    // Worked: totals of 50.00000001 and 49.99999999 both read 500000 units at 4 decimals, equal to
    // a pool of 50.
    const qint64 poolPI = unidades4(v.poolProdutorInterprete);
    v.produtorOk = unidades4(v.produtor) == poolPI;
    v.interpreteOk = unidades4(v.interprete) == poolPI;
    // With no musicians, the musician group always passes.
    v.musicoOk = !v.temMusicos || unidades4(v.musico) == unidades4(v.poolMusico);
    return v;
}

std::vector<LinhaTitular> CalculoPercentual::alteradas() const
{
    std::vector<LinhaTitular> resultado;
    // The indexes line up because m_linhas keeps its order after construction, and m_originais was
    // copied from it after sorting.
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaTitular& nova = m_linhas[i];
        const LinhaTitular& antiga = m_originais[i];
        // Bit-for-bit: a share that merely looks equal is still rewritten when
        // its stored double differs.
        if (nova.pctNulo != antiga.pctNulo || nova.calcAuto != antiga.calcAuto || nova.pct != antiga.pct)
            resultado.push_back(nova);
    }
    return resultado;
}
