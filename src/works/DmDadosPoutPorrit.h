#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>
#include <optional>

// One medley as its window shows and writes it.
struct PoutPorrit
{
    int idPoutPorrit = 0; // 0 for a new medley
    int codPoutPorrit = 0;
    QString nome;
    QString codIWC;
};

// Data module of one medley (ISRC_poutporrit_tb) and of its deletion with its
// list of works.
class TDmDadosPoutPorrit : public ModuloDados
{
public:
    explicit TDmDadosPoutPorrit(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The medley `iId`; no row for an id below 1.
    Linhas MostraDados(int iId);
    // The medley `iId` as a record; none when there is no such row.
    std::optional<PoutPorrit> Le(int iId);
    // A row of MostraDados as a record.
    static PoutPorrit registro(const QSqlRecord& linha);
    int NewId();
    int NewCodPoutPorrit();

    // Stores the medley: a new one (idPoutPorrit 0) draws its id and code
    // inside the save's transaction, so a failed save uses up nothing the
    // caller keeps; answers the medley as stored. Throws DatabaseError;
    // RegistroExcluido when the stored medley is gone.
    PoutPorrit Grava(const PoutPorrit& poutPorrit);

    // Deletes the medley and its works in one transaction. False, with
    // nothing deleted, while a phonogram refers to the medley. Throws
    // DatabaseError; RegistroExcluido when the medley is gone.
    bool Excluir(int iId);
    // True when some phonogram (a temporary one included) refers to the medley.
    bool EmUso(int iId);
};
