#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The phonogram holder categories by their codes in ISRC_categoria_tb, and
// the groups the share calculation and the export know them by.
namespace Categoria {

inline const QString ProdutorFonografico = QStringLiteral("PF");
inline const QString Licenciado = QStringLiteral("LI");
inline const QString Licenciante = QStringLiteral("PL");
inline const QString Interprete = QStringLiteral("I");
inline const QString MusicoAcompanhante = QStringLiteral("MA");
inline const QString Regente = QStringLiteral("MR");
inline const QString Arranjador = QStringLiteral("MJ");
inline const QString CoroVoz = QStringLiteral("CV");
// The default musician's category, the only one it may hold.
inline const QString NaoDefinido = QStringLiteral("ND");
// Not a category: the interpreter rows that belong to a collective.
inline const QString Coletivo = QStringLiteral("COL");

// Every phonogram holder category: the producers, the interpreter, the musicians.
inline const QStringList& todas()
{
    static const QStringList codigos = {ProdutorFonografico, Licenciado, Licenciante, Interprete, MusicoAcompanhante,
                                        Regente, Arranjador, CoroVoz, NaoDefinido};
    return codigos;
}

// The musician group: MA, MR, MJ, CV and ND.
inline bool ehMusico(QStringView codigo)
{
    return codigo == MusicoAcompanhante || codigo == Regente || codigo == Arranjador || codigo == CoroVoz ||
           codigo == NaoDefinido;
}

// The producer group: PF, LI and PL.
inline bool ehProdutor(QStringView codigo)
{
    return codigo == ProdutorFonografico || codigo == Licenciado || codigo == Licenciante;
}

} // namespace Categoria

// Phonogram classifications (ISRC_tipo_fonograma_tb) that carry a rule.
namespace Classificacao {

// "BIBLIOTECA": the only classification whose phonograms name a package.
constexpr int Biblioteca = 543;

// "TRILHA": the soundtrack classification; its rule is the row's ind_trilha.
constexpr int Trilha = 544;

inline bool pedePacote(int idClassificacao)
{
    return idClassificacao == Biblioteca;
}

} // namespace Classificacao
