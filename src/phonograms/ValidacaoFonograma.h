#pragma once

#include "core/Dialogs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDmDadosFonograma;
class TDmFonogramaTitular;

// What the phonogram window holds when the user saves, as typed and chosen.
struct EntradaFonograma
{
    QString operacao = QStringLiteral("I"); // "I" new phonogram, "A" alteration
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
    QString arranjo;
    QString complemento;
    QString pacote;
    QString tipoMidia;
    QString paisOrigem;
    QString paisPublicacao;
    int usaIag = 0; // item of "Usa IAG": 0 NÃO, 1 PARCIAL, 2 TOTAL, -1 none
    bool estrangeiro = false;
    bool instrumental = false;
    bool publicacaoSimultanea = false;
    QString obs;
};

// One message a save check showed: its rule, caption, text and the control
// (object name) that gets the focus, empty for none.
struct FalhaFonograma
{
    QString regra; // "1" ... "32", "27a" ..., or the check's name
    QString titulo;
    QString mensagem;
    QString foco;
};

// The save checks of the phonogram window over its inputs. Each check shows
// its messages and asks its questions through Dialogs as it runs (so a save
// shows them in their order) and records what it showed in falhas().
class ValidacaoFonograma
{
public:
    // `abreColetivo` opens the phonogram's collective window, as its button
    // does.
    ValidacaoFonograma(TDmDadosFonograma& dm, EntradaFonograma entrada, std::function<void()> abreColetivo = {});

    // The main rule chain; false when a rule failed.
    bool ValidaDados();
    bool ValidaPaises();
    bool ValidaPublicacaoSimultanea();
    bool ValidaLicenciamento();
    // Offers the default musician to a national phonogram without an MA row.
    bool VerificaMusicoExecutante();
    bool ValidaRadicalAgregadora(const QString& prefixo);
    bool ValidaAnoEmissao();
    // The share totals of the phonogram's categories.
    bool ValidarCategorias();

    // Every check of a save, in the order of its operation; the first that
    // fails ends the run.
    bool validaGravacao();

    const QList<FalhaFonograma>& falhas() const { return m_falhas; }
    // The control the last message with one named; empty for none.
    QString foco() const;

    // The prefix the country rules test: the typed code's first two
    // characters, or those of the code that would be issued.
    QString prefixo();
    bool prefixoBrasileiro();

    static bool dataVazia(const QString& texto);
    static QDate data(const QString& texto);

private:
    friend struct RegrasFonograma;
    void falha(const QString& regra, const QString& titulo, const QString& mensagem, const QString& foco = {});
    bool emiteListas(const QString& regra, const QStringList& linhas);
    int qtd(const QString& categoria);

    TDmDadosFonograma& m_dm;
    const EntradaFonograma m_e;
    std::function<void()> m_abreColetivo;
    QList<FalhaFonograma> m_falhas;
    QString m_prefixo;
    bool m_prefixoLido = false;
};
