/*
 * Answers the save checks' questions about a phonogram by reading the registry through a
 * TDmDadosFonograma. Most methods forward to one data-module query and reshape its result into
 * what ConsultaFonograma asks for: a record found becomes a value, one not found becomes
 * std::nullopt, and "S" flags become true. The category count and the musician-without-instrument
 * check build a TDmFonogramaTitular on the same database at each call. The issued prefix is cached
 * once it has been read.
 */
#include "phonograms/ConsultaFonogramaDm.h"

#include "phonograms/DmDadosFonograma.h"
#include "phonograms/DmFonogramaTitular.h"

namespace {

// Interpreters are category 2 of the delivered data.
constexpr int categoriaInterprete = 2;

} // namespace

std::optional<QString> ConsultaFonogramaDm::nacionalidadeAgregadora(const QString& nome) const
{
    const auto agregadora = m_dm.AgregadoraPorNome(nome);
    // A name not found gives nullopt, so callers can tell it apart from a found aggregator with an
    // empty nationality.
    if (!agregadora)
        return std::nullopt;
    return agregadora->nacionalidade;
}

bool ConsultaFonogramaDm::obraExiste(int idObra) const
{
    // The work counts as existing when the lookup returns a non-empty result.
    return !m_dm.MostraObra(idObra).isEmpty();
}

bool ConsultaFonogramaDm::poutPorritExiste(const QString& codigo) const
{
    return !m_dm.MostraPoutPorrit(codigo).isEmpty();
}

int ConsultaFonogramaDm::idGenero(const QString& texto) const
{
    return m_dm.IdGenero(texto);
}

int ConsultaFonogramaDm::idTipoMidia(const QString& texto) const
{
    return m_dm.IdTipoMidia(texto);
}

std::optional<ConsultaFonograma::Classificacao> ConsultaFonogramaDm::classificacao(const QString& texto) const
{
    const auto c = m_dm.ClassificacaoPorNome(texto);
    if (!c)
        return std::nullopt;
    // Only a flag of exactly "S" marks a soundtrack; lowercase or padded text reads as false.
    return Classificacao{c->id, c->indTrilha == QLatin1String("S")};
}

std::optional<bool> ConsultaFonogramaDm::arranjoPedeComplemento(int codArranjo) const
{
    const auto arranjo = m_dm.ArranjoPorCodigo(codArranjo);
    if (!arranjo)
        return std::nullopt;
    return arranjo->indComplemento == QLatin1String("S");
}

std::optional<bool> ConsultaFonogramaDm::paisSignatario(const QString& nome) const
{
    const auto pais = m_dm.PaisPorNome(nome);
    if (!pais)
        return std::nullopt;
    // A known country answers with its convRoma flag, and an unknown one gives nullopt, so the
    // caller can tell the two apart.
    return pais->convRoma;
}

bool ConsultaFonogramaDm::radicalValido(const QString& prefixo, const QString& pais) const
{
    return m_dm.ValidaRadical(prefixo, pais);
}

QString ConsultaFonogramaDm::prefixoEmitido() const
{
    // The first call reads RetornaISRC(0) and keeps the first two characters of its code; later
    // calls on the same object reuse them without reading again.
    if (!m_prefixoEmitido)
        m_prefixoEmitido = m_dm.RetornaISRC(0).codigo.left(2);
    return *m_prefixoEmitido;
}

bool ConsultaFonogramaDm::isrcCadastrado(const QString& codigo) const
{
    return m_dm.ExisteISRC(codigo, 0);
}

int ConsultaFonogramaDm::qtdCategoria(int idFonograma, const QString& categoria) const
{
    // A fresh data module on the same database at each call; nothing of it is kept.
    return TDmFonogramaTitular(m_dm.db()).QtdCategoria(categoria, idFonograma);
}

int ConsultaFonogramaDm::interpretes(int idFonograma) const
{
    // Counts holders of the interpreter category by its numeric id rather than by its code.
    return m_dm.RetornaTotalTitularCategoria(idFonograma, categoriaInterprete);
}

bool ConsultaFonogramaDm::musicoSemInstrumento(int idFonograma) const
{
    return TDmFonogramaTitular(m_dm.db()).ExisteMASemInstrumento(idFonograma);
}

bool ConsultaFonogramaDm::possuiDadosIag(int idFonograma) const
{
    return m_dm.possuiDadosIAG(idFonograma);
}

QStringList ConsultaFonogramaDm::falhasCategorias(int idFonograma) const
{
    // The data module's category totals are turned into user messages by TDmFonogramaTitular.
    return TDmFonogramaTitular::mensagens(m_dm.ValidarCategorias(idFonograma));
}

QString ConsultaFonogramaDm::tituloFalhaCategorias() const
{
    return TDmFonogramaTitular::tituloPercentualInvalido();
}
