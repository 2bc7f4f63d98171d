#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

// One line of the holder picker: the holder and the line's pseudonym.
struct TitularListado
{
    int idTitular = 0;
    int idPseudonimo = 0; // 0 when the line has none
    QString nomeRazao;
    QString pseudonimo;
};

// Data module of the holder picker: live holders of live persons, one line per
// pseudonym (one line with an empty pseudonym for a holder without any).
// Columns: id_titular, id_pseudonimo, pseudonimo, nome_razao.
class TdmListaTitulares : public ModuloDados
{
public:
    explicit TdmListaTitulares(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Filter kinds.
    enum Filtro { PorNome = 1, PorPseudonimo = 2, Todos = 3, PorCodigo = 4 };
    // Holder kind 1: authors and publishers; any other: performers, musicians
    // and phonographic producers.
    enum Tipo { Autoral = 1, Conexo = 2 };

    // `cFiltro` is the text for PorNome/PorPseudonimo (contained, any case)
    // and the holder code for PorCodigo (a text that is no number finds
    // nobody). Ordered by name. Throws DatabaseError.
    Linhas MostraTitular(int iFiltro, const QString& cFiltro, int iTp);
    // One row of MostraTitular.
    static TitularListado registro(const QSqlRecord& linha);

    // The statement MostraTitular runs and its bound values.
    static QString montaSql(int iFiltro, const QString& cFiltro, int iTp, QVariantMap* valores);
};
