#pragma once

#include "core/Operacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// What the holder window holds when the user saves a row.
struct EntradaFonogramaTitular
{
    Operacao operacao = Operacao::Inclusao; // a new row, or Alteracao of the current row
    int idFonograma = 0;
    int idFonogramaTitular = 0; // the row under change
    QString codigoTitular;      // the code field's text
    int idPseudonimo = 0;
    int idCategoria = 0;   // chosen category; 0 none
    QString descCategoria; // its description as shown
    QString codCategoria;  // its code, trimmed and upper case
    int idCategoriaAtual = 0;  // the row's category before the change
    int idColetivoAtual = 0;   // the row's collective (0 none)
    QDate iniContrato;
    QDate fimContrato;
    bool estrangeiro = false;
    bool publicacaoSimultanea = false;
    bool geraIsrc = false;
    QString codIsrc;
    int idMusicoPadrao = 0; // holder id of the default musician
};

struct FalhaFonogramaTitular
{
    enum class Campo { Nenhum, Categoria, Titular, Contrato };
    QString titulo;
    QString mensagem;
    Campo campo = Campo::Nenhum;
};

// The data module's look-ups the checks ask.
struct ConsultaFonogramaTitular
{
    // ExisteTitular: an eligible holder row for that code and pseudonym.
    std::function<bool(int idTitular, int idPseudonimo)> existeTitular;
    // The holder's person is the phonographic producer of the parameters.
    std::function<bool(int idTitular)> produtorDosParametros;
    std::function<bool(int idTitular)> verificaCpfCnpj;
    std::function<bool(int idFonogramaTitular, int idFonograma, int idTitular, const QString& categoria,
                       Operacao operacao)>
        duplicidadePF_LI;
    std::function<int(const QString& categoria)> qtdCategoria;
    // The next ISRC the parameters would issue.
    std::function<QString()> proximoIsrc;
    std::function<bool(int idFonograma, int idTitular, int idCategoria)> titularEhCategoria;
};

// The holder window's save checks, each group in its order and wording.
namespace ValidacaoFonogramaTitular {

// Every failing check of the row itself (all are shown).
QList<FalhaFonogramaTitular> ValidaDados(const EntradaFonogramaTitular& e, const ConsultaFonogramaTitular& c);
// Licensor and licensee: the first failure, if any.
QList<FalhaFonogramaTitular> ValidaRegraProdutores(const EntradaFonogramaTitular& e,
                                                   const ConsultaFonogramaTitular& c);
// The same holder twice in one category.
QList<FalhaFonogramaTitular> ValidaTitularCategoria(const EntradaFonogramaTitular& e,
                                                    const ConsultaFonogramaTitular& c);
// The three in order; the first group that fails stops the save.
QList<FalhaFonogramaTitular> valida(const EntradaFonogramaTitular& e, const ConsultaFonogramaTitular& c);

// The holder code as a number; -1 when it is not one.
int idTitular(const QString& codigo);

// A share is a percentage: 0 to 100.
bool percentualValido(double pct);

} // namespace ValidacaoFonogramaTitular
