#pragma once

#include "core/Linhas.h"

#include <QSqlDatabase>
#include <QString>

// Data module of the instruments a musician plays on a phonogram
// (ISRC_fono_titular_instru_tb).
class TDmFonogramaTitularInstru
{
public:
    explicit TDmFonogramaTitularInstru(QSqlDatabase db = QSqlDatabase());

    // Live instrument rows of holder row `iId`, with the instrument's name as `instrumento`.
    Linhas MostraDados(int iId);
    // Live instruments of groups that take part in the musicians' share, by name.
    Linhas MostraInstrumento();
    int NewId();
    // False when the database refuses (the window says so).
    bool Excluir(int iId);
    // The holder row already has that instrument; with an operation other
    // than "I" the row `pIdFonoTitInstru` itself is not counted.
    bool JaExisteInstrumento(int pIdFonogramaTitular, int pIdInstrumento, int pIdFonoTitInstru,
                             const QString& pTpOperacao);
    // Insert (new key, dt_inclusao now) or change (dt_alteracao now); both stamp usuario.
    int Incluir(int idFonogramaTitular, int idInstrumento);
    void Alterar(int idFonoTitularInstru, int idInstrumento);

private:
    QSqlDatabase db();
    QSqlDatabase m_db;
};
