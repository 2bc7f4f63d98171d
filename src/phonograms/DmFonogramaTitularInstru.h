#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"
#include "core/Operacao.h"

#include <QSqlDatabase>
#include <QString>

// One instrument a musician plays on a phonogram.
struct FonogramaTitularInstru
{
    int idFonoTitularInstru = 0; // 0 for a new row
    int idFonogramaTitular = 0;
    int idInstrumento = 0;
    QString instrumento; // its name, read with the row
};

// Data module of the instruments a musician plays on a phonogram
// (ISRC_fono_titular_instru_tb).
class TDmFonogramaTitularInstru : public ModuloDados
{
public:
    // An invalid connection means the program's main one.
    explicit TDmFonogramaTitularInstru(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Live instrument rows of holder row `iId`, with the instrument's name as `instrumento`.
    Linhas MostraDados(int iId);
    // One row of MostraDados.
    static FonogramaTitularInstru registro(const QSqlRecord& linha);
    // Live instruments of groups that take part in the musicians' share, by name.
    Linhas MostraInstrumento();
    int NewId();
    // Throws DatabaseError.
    void Excluir(int iId);
    // The holder row already has that instrument; outside an inclusion the
    // row `pIdFonoTitInstru` itself is not counted.
    bool JaExisteInstrumento(int pIdFonogramaTitular, int pIdInstrumento, int pIdFonoTitInstru, Operacao operacao);
    // Insert (new key, dt_inclusao now) or change (dt_alteracao now); both stamp usuario.
    int Incluir(int idFonogramaTitular, int idInstrumento);
    void Alterar(int idFonoTitularInstru, int idInstrumento);
};
