/*
 * Declares the registry-backed ConsultaFonograma. Each override reads through a TDmDadosFonograma
 * held by reference, so that data module must outlive the object. Its only state of its own is the
 * cached issued prefix, which is mutable so that the const query can fill it on first use.
 */
#pragma once

#include "phonograms/ValidacaoFonograma.h"

class TDmDadosFonograma;

// The facts the save checks read, from the registry.
class ConsultaFonogramaDm final : public ConsultaFonograma
{
public:
    // Keeps a reference only; the data module is neither copied nor owned.
    explicit ConsultaFonogramaDm(TDmDadosFonograma& dm) : m_dm(dm) {}

    std::optional<QString> nacionalidadeAgregadora(const QString& nome) const override;
    bool obraExiste(int idObra) const override;
    bool poutPorritExiste(const QString& codigo) const override;
    int idGenero(const QString& texto) const override;
    int idTipoMidia(const QString& texto) const override;
    std::optional<Classificacao> classificacao(const QString& texto) const override;
    std::optional<bool> arranjoPedeComplemento(int codArranjo) const override;
    std::optional<bool> paisSignatario(const QString& nome) const override;
    bool radicalValido(const QString& prefixo, const QString& pais) const override;
    // Const, yet fills the cached prefix on its first call.
    QString prefixoEmitido() const override;
    bool isrcCadastrado(const QString& codigo) const override;
    int qtdCategoria(int idFonograma, const QString& categoria) const override;
    int interpretes(int idFonograma) const override;
    bool musicoSemInstrumento(int idFonograma) const override;
    bool possuiDadosIag(int idFonograma) const override;
    QStringList falhasCategorias(int idFonograma) const override;
    QString tituloFalhaCategorias() const override;

private:
    TDmDadosFonograma& m_dm;
    // The next code is read once per check run at most.
    mutable std::optional<QString> m_prefixoEmitido;
};
